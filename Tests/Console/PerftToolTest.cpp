// End-to-end tests of tessaro perft.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using tessaro_test::linesOf;
using tessaro_test::runTool;
using tessaro_test::ToolResult;

TEST(PerftTool, CountsLeaves) {
    const ToolResult res = runTool({"perft", "3"});
    EXPECT_EQ(0, res.status) << res.err;
    EXPECT_EQ("nodes 2512\n", res.out);
    EXPECT_EQ("", res.err);

    // Black holds a pawn here, so the count goes through drops from the first move on.
    const ToolResult hands = runTool({"perft", "--sfen", "k4/5/G4/5/1R2K b P 1", "2"});
    EXPECT_EQ("nodes 10\n", hands.out);
}

TEST(PerftTool, DivideListsEveryRootMoveThenTheTotal) {
    const ToolResult res = runTool({"perft", "--divide", "2"});
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> lines = linesOf(res.out);
    // Fourteen root moves and the total. The size is asserted, not just expected, because
    // lines[13] and lines[14] are read next.
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ("1e1b: 2", lines[0]);
    EXPECT_EQ("5d5c: 13", lines[13]);
    EXPECT_EQ("nodes 181", lines[14]);
    long total = 0;
    // The bound leaves out the last line, which is the total. From "1e1b: 2" the text after ": "
    // is "2"; the root counts added up this way must come to the printed 181.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        total += std::stol(lines[i].substr(lines[i].find(": ") + 2));
    }
    EXPECT_EQ(181, total);

    // A side without a move: no root lines, zero leaves.
    EXPECT_EQ("nodes 0\n",
              runTool({"perft", "--sfen", "4k/3G1/3G1/5/K4 w - 1", "--divide", "3"}).out);
}

// A refusal means status 2, the message on standard error and nothing on standard output. Messages
// are looked up as fragments, so a case may give just the part that matters, such as "not '13'"
// for the first depth above the limit of 12.
TEST(PerftTool, RefusesBadArgumentsWithStatusTwo) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"perft"}, "tessaro perft: missing DEPTH"},
        {{"perft", "x"}, "DEPTH must be a whole number from 0 to 12, not 'x'"},
        {{"perft", "-1"}, "DEPTH must be a whole number from 0 to 12, not '-1'"},
        {{"perft", "13"}, "not '13'"},
        {{"perft", "2", "3"}, "unexpected argument '3'"},
        {{"perft", "--fast", "2"}, "unknown option '--fast'"},
        {{"perft", "2", "--sfen"}, "--sfen needs a position"},
        {{"perft", "--sfen", "rbsgk/4p/5/P4/KGSBR x - 1", "1"},
         "bad position: the side to move must be 'b' or 'w', not 'x'"},
        {{"perft", "--sfen", "rbsgk/4p/5/P4 b - 1", "1"},
         "bad position: the board has 4 ranks, expected 5"},
    };
    for (const auto& c : cases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_EQ("", res.out);
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
    }
}

// Help that was asked for is a success: it goes to standard output with status 0, unlike the
// refusals above.
TEST(PerftTool, HelpTellsTheUsage) {
    const ToolResult res = runTool({"perft", "--help"});
    EXPECT_EQ(0, res.status);
    EXPECT_NE(std::string::npos, res.out.find("perft [--sfen SFEN] [--divide] DEPTH"));
}

}  // namespace
