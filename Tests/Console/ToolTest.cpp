// End-to-end tests of tessaro moves, think and bench, and of the help.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using tessaro_test::linesOf;
using tessaro_test::runTool;
using tessaro_test::ToolResult;
typedef std::vector<std::string> Args;

// The white gold on 1d gives check and covers 2d and 2e, and the pawn on 1c guards it, so the king
// on 1e has no legal move.
const char* const MATED_BLACK = "k4/5/4p/4g/4K b - 1";

TEST(MovesTool, PrintsTheMovesTheDieAllowsAsRecordLines) {
    const struct {
        Args args;
        const char* out;
    } s_tblCases[] = {
        {{"moves", "--die", "1"},
         "1512  R (x p) \n1513  R (x--) \n2514  B (x--) \n1514  R (x--) \n"},
        {{"moves", "--die", "2"}, "3524  S (x--) \n"},
        // No move lands on column 3: every move is allowed.
        {{"moves", "--sfen", "k4/5/5/5/4K b - 1", "--die", "3"},
         "1514  K (x--) \n1524  K (x--) \n1525  K (x--) \n"},
        {{"moves", "--sfen", "k4/5/5/5/4K w p 1", "--die", "3"},
         "p*31    (x--) \np*32    (x--) \np*33    (x--) \np*34    (x--) \n"},
        {{"moves", "--sfen", MATED_BLACK}, ""},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        // Status 0 holds for the mated position too: an empty list is a valid answer here, while
        // think ends with 1 there.
        EXPECT_EQ(0, res.status) << res.err;
        EXPECT_EQ(c.out, res.out);
        EXPECT_EQ("", res.err);
    }
}

TEST(MovesTool, DefaultDieAllowsEveryMove) {
    const ToolResult res = runTool({"moves"});
    EXPECT_EQ(0, res.status);
    EXPECT_EQ(14u, linesOf(res.out).size());
    // Six is no column of the 5x5 board: it lifts the restriction, so leaving the die out must
    // print the same text.
    EXPECT_EQ(res.out, runTool({"moves", "--die", "6"}).out);
}

TEST(ThinkTool, PrintsTheChoiceOfAFreshPlayer) {
    // A fresh level 0 player draws 3510405877 first: entry 13 of the 14
    // opening moves.
    ToolResult res = runTool({"think", "--engine", "level0"});
    EXPECT_EQ(0, res.status);
    // 3510405877 divided by 14 leaves 13, which counted from zero is the last of the 14 moves.
    EXPECT_EQ("5453  P (x--) \n", res.out);
    EXPECT_EQ("", res.err);

    // A single allowed move is played without a trace.
    res = runTool({"think", "--engine", "level3", "--die", "2"});
    EXPECT_EQ("3524  S (x--) \n", res.out);
    EXPECT_EQ("", res.err);
}

TEST(ThinkTool, TraceOnStandardErrorNamesTheChosenCandidate) {
    const ToolResult res = runTool({"think", "--engine", "level3"});
    ASSERT_EQ(0, res.status);
    const std::vector<std::string> vTrace = linesOf(res.err);
    // At least one line must come before the one that names the selected index.
    ASSERT_GT(vTrace.size(), 1u);
    for (const std::string& line : vTrace) {
        EXPECT_EQ(0u, line.find("# INFO : ")) << line;
    }
    const std::string prefix = "# INFO : Select Index = ";
    ASSERT_EQ(0u, vTrace.back().find(prefix));
    // The rest of the line after the prefix starts with the index; std::stoul throws if no digit
    // is there, which fails the test.
    const std::size_t index = std::stoul(vTrace.back().substr(prefix.size()));
    // The index counts from zero into the list that moves prints for the same default position and
    // die, so both commands must keep the same move order.
    const std::vector<std::string> vMoves = linesOf(runTool({"moves"}).out);
    ASSERT_LT(index, vMoves.size());
    EXPECT_EQ(vMoves[index] + "\n", res.out);
}

TEST(ThinkTool, AnswersNoneWithoutALegalMove) {
    const ToolResult res = runTool({"think", "--engine", "level2", "--sfen", MATED_BLACK});
    // Status 1 sets a position without a legal move apart from bad arguments, which give 2.
    EXPECT_EQ(1, res.status);
    EXPECT_EQ("none\n", res.out);
}

TEST(ThinkTool, UnknownEngineIsReportedByTheFactory) {
    const ToolResult res = runTool({"think", "--engine", "Level3"});
    EXPECT_EQ(2, res.status);
    EXPECT_EQ("", res.out);
    // The whole text is compared, so a prefix such as the command's name would fail here. Engine
    // names are case-sensitive: level3 is known, Level3 is not.
    EXPECT_EQ("Invalid Engine Name [Level3]\n", res.err);
}

TEST(Tool, BadArgumentsGetAMessageAndStatusTwo) {
    // Each row breaks one rule. The empty --sfen depends on runTool quoting its words, or the
    // empty argument would vanish from the command line. In the position with the white king on 1a
    // and the black rook on 1e, column 1 is open between them, so the side not to move stands in
    // check. The row with two pawns has them on 5c and 5d.
    const struct {
        Args args;
        const char* message;
    } s_tblCases[] = {
        {{"moves", "--die", "0"}, "the die must be 1 to 5"},
        {{"moves", "--die", "x"}, "the die must be 1 to 5"},
        {{"moves", "--die"}, "--die needs"},
        {{"moves", "--sfen", "rbsgk/4p/5 b - 1"}, "bad position"},
        {{"moves", "--sfen", ""}, "bad position: expected 'BOARD SIDE HANDS [MOVE]', got 0"},
        {{"perft", "--sfen", "5/5/5/5/5 b - 1", "2"}, "bad position: black has no king"},
        {{"think", "--engine", "level0", "--sfen", "rbsgk/5/5/P4/KGSBR b p 1"},
         "bad position: white, not to move, is in check from 1e"},
        {{"moves", "--sfen", "rbsgk/5/P4/P4/KGSBR b - 1"}, "two unpromoted pawns on file 5"},
        {{"moves", "--colour", "black"}, "unexpected argument '--colour'"},
        {{"think", "--die", "3"}, "missing --engine"},
        {{"think", "--engine", "level1", "--die", "7"}, "the die must be 1 to 5"},
        {{"bench", "extra"}, "takes no argument or a searching level (level5), not 'extra'"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = runTool(c.args);
        EXPECT_EQ(2, res.status) << c.args[0] << " " << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
        // A wrong argument must end in a usage message, not in the tool's fatal error path.
        EXPECT_EQ(std::string::npos, res.err.find("# FATAL ERROR")) << res.err;
        EXPECT_EQ("", res.out);
    }
}

TEST(Tool, HelpListsEveryCommand) {
    const ToolResult res = runTool({"--help"});
    EXPECT_EQ(0, res.status);
    for (const char* name : {"perft", "moves", "think", "match", "play", "bench"}) {
        const std::string entry = std::string("\n  ") + name;
        const std::size_t at = res.out.find(entry);
        ASSERT_NE(std::string::npos, at) << name;
        // The character after the name must end the word; otherwise an entry such as "player"
        // would pass for "play".
        EXPECT_TRUE(res.out[at + entry.size()] == ' ' || res.out[at + entry.size()] == '\n')
            << name;
    }
    const ToolResult resMatch = runTool({"match", "--help"});
    EXPECT_EQ(0, resMatch.status);
    EXPECT_EQ(0u, resMatch.out.find("usage: tessaro match ENGINE_A ENGINE_B"));
}

// The signature of the whole core. A change that alters behaviour on
// purpose updates it in the same commit and says why.
TEST(BenchTool, SignatureIsPinned) {
    const ToolResult res = runTool({"bench"});
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> vLines = linesOf(res.out);
    ASSERT_GE(vLines.size(), 2u);
    // The time varies from run to run, so it has a line of its own and stays out of the pinned
    // last line.
    EXPECT_EQ(0u, vLines[vLines.size() - 2].find("time: "));
    EXPECT_EQ("bench 15380511439110083560", vLines.back());
}

// Level 5's own signature: it thinks a fixed number of positions a move,
// so the figure is the same on every platform and run.
TEST(BenchTool, Level5SignatureIsPinned) {
    const ToolResult res = runTool({"bench", "level5"});
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> vLines = linesOf(res.out);
    ASSERT_GE(vLines.size(), 2u);
    EXPECT_EQ("bench 13400894646721942897", vLines.back());
}

// Level 5 takes a node limit or a think time, answers the same under the
// same node limit, and prints its chance of winning after the move.
TEST(ThinkTool, Level5SearchesWithinItsLimitsAndPrintsItsEstimate) {
    const Args args = {"think", "--engine", "level5", "--die", "3", "--nodes", "3000"};
    const ToolResult res = runTool(args);
    ASSERT_EQ(0, res.status) << res.err;
    const std::vector<std::string> vLines = linesOf(res.out);
    // The first line is the move, the second the estimate.
    ASSERT_EQ(2u, vLines.size()) << res.out;
    EXPECT_EQ(0u, vLines[1].find("winrate 0."));
    // The whole output must repeat, the estimate as well as the move.
    EXPECT_EQ(res.out, runTool(args).out);
    EXPECT_EQ(0u, res.err.find("# INFO : depth ")) << res.err;
    // With 3000 nodes the trace is a single depth line.
    EXPECT_EQ(1u, linesOf(res.err).size()) << res.err;

    // Only the status is checked, since the move found within 20 ms may differ between machines.
    EXPECT_EQ(0, runTool({"think", "--engine", "level5", "--movetime", "20"}).status);
    // A zero limit, a limit that is no number and a limit without its value must each be refused
    // under the command's own name.
    for (const Args& bad : {Args{"think", "--engine", "level5", "--nodes", "0"},
                            Args{"think", "--engine", "level5", "--movetime", "x"},
                            Args{"think", "--engine", "level5", "--nodes"}}) {
        const ToolResult resBad = runTool(bad);
        EXPECT_EQ(2, resBad.status) << bad.back();
        EXPECT_NE(std::string::npos, resBad.err.find("tessaro think: ")) << resBad.err;
    }
}

}  // namespace
