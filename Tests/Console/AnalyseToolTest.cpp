// End-to-end tests of tessaro analyse.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using tessaro_test::linesOf;
using tessaro_test::readTextFile;
using tessaro_test::runTool;
using tessaro_test::scratchPath;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Args;

// Black's rook takes the pawn on 1b under die 1 and the king takes it back:
// a rook for a pawn, where the die also allowed the bishop to 1d.
const char* const BLUNDER_KIF =
    "#KIF version=2.0 encoding=UTF-8\n"
    "手合割：5五将棋\n"
    "先手：level1\n"
    "後手：level0\n"
    "手数----指手---------消費時間--\n"
    "   1 １二飛(15)\n"
    "*ダイス：1\n"
    "   2 同　玉(11)\n"
    "*ダイス：6\n"
    "   3 １三歩打\n"
    "*ダイス：1\n";

// The same game as a CSA record.
const char* const BLUNDER_CSA = "V2.2\nPI\n+\n+1512HI\n'die 1\n-1112OU\n'die 6\n+0013FU\n'die 1\n";

std::string writeScratch(const std::string& stem, const std::string& text) {
    const std::string path = scratchPath(stem);
    std::ofstream(path.c_str(), std::ios::binary) << text;
    return path;
}

// The table's move lines, without the header that names the file.
std::vector<std::string> moveLines(const std::string& out) {
    std::vector<std::string> vLines;
    for (const std::string& line : linesOf(out)) {
        if (line.size() > 5 && line[0] == ' ' && line.compare(0, 5, " move") != 0) {
            vLines.push_back(line);
        }
    }
    return vLines;
}

// The rook given for a pawn gets "??", and no other move a mark; the node
// limit makes the analysis the same on every run and for either format of
// the record, and the graph labels the blunder.
TEST(AnalyseTool, MarksTheBlunderOfAShortRecord) {
    const std::string kif = writeScratch("blunder.kifu", BLUNDER_KIF);
    const std::string csa = writeScratch("blunder.csa", BLUNDER_CSA);
    const std::string svg = scratchPath("blunder.svg");
    std::remove(svg.c_str());
    const ToolResult res = runTool({"analyse", kif, "--nodes", "20000", "--svg", svg});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(0u, res.out.find("analyse " + kif +
                               ": 3 moves, not over; level5, 20000 nodes a "
                               "search\n"))
        << res.out;
    const std::vector<std::string> vLines = moveLines(res.out);
    ASSERT_EQ(3u, vLines.size()) << res.out;
    EXPECT_EQ(0u, vLines[0].find("    1  black    1  1512    ")) << vLines[0];
    EXPECT_EQ("??", vLines[0].substr(vLines[0].size() - 2)) << vLines[0];
    EXPECT_EQ(0u, vLines[1].find("    2  white    6  1112    1112  ")) << vLines[1];
    for (std::size_t i = 1; i < vLines.size(); ++i) {
        EXPECT_EQ(std::string::npos, vLines[i].find('?')) << vLines[i];
    }
    EXPECT_NE(std::string::npos, res.out.find("marks: black 0 ?, 1 ??, white 0 ?, 0 ??"))
        << res.out;

    const ToolResult resAgain = runTool({"analyse", kif});
    EXPECT_EQ(res.out, resAgain.out) << "the default is the same node limit";
    const ToolResult resCsa = runTool({"analyse", csa});
    ASSERT_EQ(0, resCsa.status) << resCsa.err;
    EXPECT_EQ(vLines, moveLines(resCsa.out));

    const std::string graph = readTextFile(svg);
    EXPECT_EQ(0u, graph.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "));
    EXPECT_NE(std::string::npos, graph.find("<polyline ")) << graph;
    EXPECT_NE(std::string::npos, graph.find(">1\?\?</text>")) << graph;
    EXPECT_EQ(std::string::npos, graph.find(">2?")) << graph;
    EXPECT_EQ("</svg>", linesOf(graph).back());
    for (const std::string& path : {kif, csa, svg}) {
        std::remove(path.c_str());
    }
}

TEST(AnalyseTool, BadRecordsAndArgumentsGetAMessageAndStatusTwo) {
    const std::string bad =
        writeScratch("bad.kifu", std::string(BLUNDER_KIF) + "   4 ５一玉(55)\n");
    const std::string missing = scratchPath("no-such-record.kifu");
    std::remove(missing.c_str());
    const struct {
        Args args;
        std::string message;
    } s_tblCases[] = {
        {{"analyse", bad},
         "tessaro analyse: " + bad + ": line 12: '５一玉(55)' is not a legal move for white here"},
        {{"analyse", missing}, "cannot read the record '" + missing + "'"},
        {{"analyse"}, "needs the record to analyse, FILE"},
        {{"analyse", bad, "--nodes", "0"}, "--nodes must be a whole number from 1"},
        {{"analyse", bad, "--movetime", "soon"}, "--movetime must be a whole number from 1"},
        {{"analyse", bad, "--svg"}, "--svg needs a file name"},
        {{"analyse", bad, "--deep"}, "unknown option '--deep'"},
        {{"analyse", bad, bad}, "unexpected argument"},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        EXPECT_EQ("", res.out) << c.message;
    }
    std::remove(bad.c_str());
}

}  // namespace
