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

// The opening of a game of level 3 (black) against level 5. At move 15
// black's die 2 allowed a silver drop on 2b; its rook went there instead and
// white's bishop came to 3b, after which black's chance fell from 0.76 to
// 0.43. No move before it loses 0.10.
const char* const BLUNDER_KIF =
    "#KIF version=2.0 encoding=UTF-8\n"
    "手合割：5五将棋\n"
    "先手：level3\n"
    "後手：level5\n"
    "手数----指手---------消費時間--\n"
    "   1 ３四金(45)\n*ダイス：3\n"
    "   2 ４二銀(31)\n*ダイス：4\n"
    "   3 ２四金(34)\n*ダイス：6\n"
    "   4 ２二玉(11)\n*ダイス：2\n"
    "   5 ４四銀(35)\n*ダイス：4\n"
    "   6 ４三銀(42)\n*ダイス：4\n"
    "   7 ３三金(24)\n*ダイス：3\n"
    "   8 ３一玉(22)\n*ダイス：6\n"
    "   9 ４三銀(44)\n*ダイス：4\n"
    "  10 ３二金(21)\n*ダイス：3\n"
    "  11 １二飛(15)\n*ダイス：6\n"
    "  12 ５二飛(51)\n*ダイス：5\n"
    "  13 同　銀(43)\n*ダイス：5\n"
    "  14 ３三金(32)\n*ダイス：3\n"
    "  15 ２二飛(12)\n*ダイス：2\n"
    "  16 ３二角(41)\n*ダイス：3\n";

// The same game as a CSA record.
const char* const BLUNDER_CSA =
    "V2.2\nPI\n+\n"
    "+4534KI\n'die 3\n-3142GI\n'die 4\n+3424KI\n'die 6\n-1122OU\n'die 2\n"
    "+3544GI\n'die 4\n-4243GI\n'die 4\n+2433KI\n'die 3\n-2231OU\n'die 6\n"
    "+4443GI\n'die 4\n-2132KI\n'die 3\n+1512HI\n'die 6\n-5152HI\n'die 5\n"
    "+4352GI\n'die 5\n-3233KI\n'die 3\n+1222HI\n'die 2\n-4132KA\n'die 3\n";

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

// The rook to 2b gets "??", and no other move a mark; the node limit makes
// the analysis the same on every run and for either format of the record,
// and the graph labels the blunder alone.
TEST(AnalyseTool, MarksTheBlunderOfAShortRecord) {
    const std::string kif = writeScratch("blunder.kifu", BLUNDER_KIF);
    const std::string csa = writeScratch("blunder.csa", BLUNDER_CSA);
    const std::string svg = scratchPath("blunder.svg");
    std::remove(svg.c_str());
    const ToolResult res = runTool({"analyse", kif, "--nodes", "20000", "--svg", svg});
    ASSERT_EQ(0, res.status) << res.err;
    EXPECT_EQ(0u, res.out.find("analyse " + kif +
                               ": 16 moves, not over; level5, 20000 nodes a "
                               "search\n"))
        << res.out;
    const std::vector<std::string> vLines = moveLines(res.out);
    ASSERT_EQ(16u, vLines.size()) << res.out;
    EXPECT_EQ(0u, vLines[14].find("   15  black    2  1222    S*22  ")) << vLines[14];
    EXPECT_EQ("??", vLines[14].substr(vLines[14].size() - 2)) << vLines[14];
    EXPECT_EQ(0u, vLines[15].find("   16  white    3  4132    4132  ")) << vLines[15];
    for (std::size_t i = 0; i < vLines.size(); ++i) {
        if (i != 14) {
            EXPECT_EQ(std::string::npos, vLines[i].find('?')) << vLines[i];
        }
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
    // The label is drawn twice, a white halo under the coloured text.
    EXPECT_NE(std::string::npos, graph.find(">15\?\?</text>")) << graph;
    std::size_t labels = 0;
    for (std::size_t at = graph.find("?</text>"); at != std::string::npos;
         at = graph.find("?</text>", at + 1)) {
        ++labels;
    }
    EXPECT_EQ(2u, labels) << graph;
    EXPECT_EQ("</svg>", linesOf(graph).back());
    for (const std::string& path : {kif, csa, svg}) {
        std::remove(path.c_str());
    }
}

TEST(AnalyseTool, BadRecordsAndArgumentsGetAMessageAndStatusTwo) {
    const std::string bad =
        writeScratch("bad.kifu", std::string(BLUNDER_KIF) + "  17 ５一玉(55)\n");
    const std::string missing = scratchPath("no-such-record.kifu");
    std::remove(missing.c_str());
    const struct {
        Args args;
        std::string message;
    } s_tblCases[] = {
        {{"analyse", bad},
         "tessaro analyse: " + bad + ": line 38: '５一玉(55)' is not a legal move for black here"},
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
