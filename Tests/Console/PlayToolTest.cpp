// End-to-end tests of tessaro play, driven by piped input.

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
typedef std::vector<std::string> Lines;

// A move is four digits, file and rank of the start and then of the target: 1512 goes from file 1
// rank 5 to file 1 rank 2. The line is compared as a whole, so the order of the moves counts too.
const char* const ALL_OPENING_MOVES =
    "Moves allowed now: 1512 1513 2514 1514 3524 3534 4534 2534 2543 3544 4544 5544 2552 5453";

// Hands each test a record path of its own through --record, so that play() does not write to
// Kifu.txt in the working folder. The result of the removal is ignored, as some tests never create
// the file.
class PlayTool : public ::testing::Test {
protected:
    void SetUp() override { m_record = scratchPath("Kifu.txt"); }
    void TearDown() override { std::remove(m_record.c_str()); }

    // Plays with manual dice, so the person's die stays 6 (any move) unless
    // the input sets it.
    ToolResult play(const std::string& input, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"play", "--dice", "manual", "--record", m_record};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTool(args, input);
    }

    // The lines of the output that start with a prefix, without it.
    static Lines linesAfter(const std::string& out, const std::string& prefix) {
        Lines vFound;
        for (const std::string& line : linesOf(out)) {
            // The prefix may stand anywhere in the line. Piped input is not echoed, so an answer
            // follows the prompt on the same line, as in "your move> Die 1: a move onto file 1.";
            // a test for the start of the line would miss it.
            const std::size_t at = line.find(prefix);
            if (at != std::string::npos) {
                vFound.push_back(line.substr(at + prefix.size()));
            }
        }
        return vFound;
    }

    std::string m_record;
};

// The board is compared as one block, so a change in spacing, in the order of the files (5 down to
// 1) or in the line about the die fails here.
TEST_F(PlayTool, DrawsTheBoardWithHandsLastMoveTurnAndDie) {
    const ToolResult res = play("quit\n");
    EXPECT_EQ(0, res.status) << res.err;
    const std::string board =
        "White's hand: -\n"
        "  5  4  3  2  1\n"
        "+---------------+\n"
        "| r  b  s  g  k | 1\n"
        "| .  .  .  .  p | 2\n"
        "| .  .  .  .  . | 3\n"
        "| P  .  .  .  . | 4\n"
        "| K  G  S  B  R | 5\n"
        "+---------------+\n"
        "Black's hand: -\n"
        "Last move: none\n"
        "Black to move (you). Die not rolled: any move (type 'die N' to set it).\n";
    EXPECT_NE(std::string::npos, res.out.find(board)) << res.out;
    // Quitting before the first move leaves no line in the record.
    EXPECT_EQ("", readTextFile(m_record));
}

// The input plays 1512 twice with an undo between, and the computer answers both times. That makes
// two replies and four recorded moves, although only the last two still stand on the board.
TEST_F(PlayTool, RecordsEveryMovePlayedAndUndoTakesBackBothSides) {
    const ToolResult res = play("1512\nundo\n1512\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const Lines vReplies = linesAfter(res.out, "White (default) plays ");
    ASSERT_EQ(2u, vReplies.size()) << res.out;
    EXPECT_EQ(Lines({"1512  R (x p)", "1512  R (x p)"}), linesAfter(res.out, "You play "));
    EXPECT_NE(std::string::npos,
              res.out.find("Took back your last move and the computer's reply.\n"));

    // Undo removes nothing from the record: it lists all four moves played.
    const Lines vRecord = linesOf(readTextFile(m_record));
    ASSERT_EQ(4u, vRecord.size());
    EXPECT_EQ("1512  R (x p) ", vRecord[0]);
    // The record may carry more text after the move than the screen does, so only as many
    // characters as the reply has are compared.
    EXPECT_EQ(vReplies[0], vRecord[1].substr(0, vReplies[0].size()));
    EXPECT_EQ("1512  R (x p) ", vRecord[2]);
    EXPECT_EQ(vReplies[1], vRecord[3].substr(0, vReplies[1].size()));

    // After the take-back the board is the opening one again.
    EXPECT_EQ(Lines({"none", "1512  R (x p)", vReplies[0], "none", "1512  R (x p)", vReplies[1]}),
              linesAfter(res.out, "Last move: "));
}

// One input for each kind of refusal: an illegal move, unreadable text, a legal move that misses
// the file of the die, a die out of range and an undo with nothing to undo. Once the die is 1, the
// list shrinks from fourteen moves to the four whose third digit is 1. The input then runs out
// without a quit, which still ends with status 0.
TEST_F(PlayTool, RefusedInputListsTheMovesTheDieAllows) {
    const ToolResult res = play("5452\nxyz\ndie 1\n5453\ndie 9\nundo\n");
    ASSERT_EQ(0, res.status) << res.err;
    const Lines vOut = linesOf(res.out);
    const Lines vExpected = {
        "your move> '5452' is not a legal move here.",
        ALL_OPENING_MOVES,
        "your move> Cannot read 'xyz' as a move; type 'help' for the notation.",
        ALL_OPENING_MOVES,
        "your move> Die 1: a move onto file 1.",
        "your move> '5453' does not land on file 1, which die 1 asks for.",
        "Moves allowed now: 1512 1513 2514 1514",
        "your move> The die is 1 to 5 (a column) or 6 (any move), not '9'.",
        "your move> Nothing to take back: you have not moved yet.",
        "your move> ",
        "End of input: game left unfinished.",
    };
    // Without this check a short output would put the start of the range below before the
    // beginning of the vector.
    ASSERT_GE(vOut.size(), vExpected.size());
    // Only the tail is compared, because the board is drawn before the first prompt.
    EXPECT_EQ(vExpected, Lines(vOut.end() - vExpected.size(), vOut.end()));
    EXPECT_EQ("", readTextFile(m_record));
}

// The first case ends by a move, the other two in the starting position, so they need no input and
// record nothing. In the last one the gold and the silver cover each square the king could go to
// without attacking the king itself; a side left without a move in this way wins.
TEST_F(PlayTool, GameEndsWhenTheSideToMoveHasNoAction) {
    const struct {
        const char* sfen;
        const char* input;
        const char* record;
        const char* message;
    } s_tblCases[] = {
        // The person mates with a drop; the drop letter's case follows the side.
        {"4k/5/4G/5/K4 b G 1", "g*12\n", "G*12    (x--) \n",
         "Checkmate: White has no legal move. Black wins: you win."},
        {"k4/5/4p/4g/4K b - 1", "", "",
         "Checkmate: Black has no legal move. White wins: the computer wins."},
        {"k4/5/3g1/2s2/4K b - 1", "", "",
         "Black has no legal move and is not in check. Black wins (stalemate): you win."},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = play(c.input, {"--sfen", c.sfen});
        EXPECT_EQ(0, res.status) << res.err;
        EXPECT_EQ(c.message, linesOf(res.out).back()) << c.sfen;
        EXPECT_EQ(c.record, readTextFile(m_record)) << c.sfen;
    }
}

// The rook stands right in front of black's king, so the game starts in check. Setting the die to
// 3 must be refused, since a move onto one file might not answer the check.
TEST_F(PlayTool, CheckKeepsTheDieAtSix) {
    const ToolResult res = play("die 3\n", {"--sfen", "k4/5/5/4r/4K b - 1"});
    EXPECT_NE(std::string::npos, res.out.find("Black to move (you). Check! Die 6: any move.\n"));
    EXPECT_NE(std::string::npos, res.out.find("You are in check: the die stays 6 (any move).\n"));
}

// One exact move can be expected because no --seed is given and the default seed is fixed.
TEST_F(PlayTool, HintAsksAFreshPlayerOfThePersonsSide) {
    const ToolResult res = play("hint\nquit\n", {"--engine", "level0"});
    EXPECT_EQ(Lines({"5453  P (x--)"}), linesAfter(res.out, "Hint: "));
}

// Calls runTool directly, as play() would add --dice manual and no die would be rolled.
TEST_F(PlayTool, AutomaticDiceRollFromTheSeedAsTheWindowGameDoes) {
    // Seeded with 13579, the first roll of the window game is a 1.
    const ToolResult res = runTool({"play", "--record", m_record}, "quit\n");
    EXPECT_NE(std::string::npos, res.out.find("Black to move (you). Die 1: a move onto file 1.\n"));
}

// The computer has black here and must move before the first prompt, so one move is both shown and
// recorded although the person only quits.
TEST_F(PlayTool, ComputerOpensWhenThePersonPlaysWhite) {
    const ToolResult res = play("quit\n", {"--side", "white"});
    const Lines vMoves = linesAfter(res.out, "Black (default) plays ");
    ASSERT_EQ(1u, vMoves.size());
    // at(0) throws on an empty record, which fails the test instead of reading past the end.
    EXPECT_EQ(vMoves[0], linesOf(readTextFile(m_record)).at(0).substr(0, vMoves[0].size()));
    EXPECT_NE(std::string::npos, res.out.find("White to move (you)."));
}

// Arguments have to be checked before the record file is touched: play() names the existing file
// in each case, and its text must come through them all. Engine names are case-sensitive, so
// "Level3" is refused, and undo is a word for the prompt, not an option.
TEST_F(PlayTool, BadArgumentsLeaveTheRecordAlone) {
    {
        // The inner block closes the stream, so the text is on disk before the tool starts.
        std::ofstream out(m_record.c_str());
        out << "earlier game\n";
    }
    const struct {
        std::vector<std::string> args;
        const char* message;
    } s_tblCases[] = {
        {{"--side", "purple"}, "bad value 'purple' for --side"},
        {{"--dice", "sometimes"}, "bad value 'sometimes' for --dice"},
        {{"--seed", "-3"}, "bad value '-3' for --seed"},
        {{"--engine", "Level3"}, "Invalid Engine Name [Level3]"},
        {{"--sfen", "5/5/5/5/5 x - 1"}, "bad position"},
        {{"--undo"}, "unexpected argument '--undo'"},
    };
    for (const auto& c : s_tblCases) {
        const ToolResult res = play("quit\n", c.args);
        EXPECT_EQ(2, res.status) << c.message;
        EXPECT_NE(std::string::npos, res.err.find(c.message)) << res.err;
    }
    EXPECT_EQ("earlier game\n", readTextFile(m_record));
}

// A record that cannot even be opened stops the tool with status 2. Failing later, while the game
// is on, is only reported and gives status 1, as the next test shows.
TEST_F(PlayTool, RecordThatCannotBeOpenedIsRefused) {
    const ToolResult res =
        runTool({"play", "--record", "no-such-folder/deeper/Kifu.txt"}, "quit\n");
    EXPECT_EQ(2, res.status);
    EXPECT_NE(std::string::npos,
              res.err.find("cannot open the record file 'no-such-folder/deeper/Kifu.txt'"));
}

TEST_F(PlayTool, FailedRecordWriteIsReportedOnceAndTheGameGoesOn) {
    // A full disk: the file opens, every write fails.
    const ToolResult res =
        runTool({"play", "--dice", "manual", "--record", "/dev/full"}, "1512\nundo\n1512\nquit\n");
    EXPECT_EQ(1, res.status);
    // Comparing all of standard error proves the single report: two moves and two replies were to
    // be recorded, yet one line comes out.
    EXPECT_EQ(Lines({"tessaro play: cannot write to the record file '/dev/full': No space left on "
                     "device; the game goes on, the record ends here"}),
              linesOf(res.err));
    EXPECT_EQ(Lines({"1512  R (x p)", "1512  R (x p)"}), linesAfter(res.out, "You play "));
    EXPECT_EQ(2u, linesAfter(res.out, "White (default) plays ").size());
    EXPECT_NE(std::string::npos, res.out.find("Game left unfinished."));
}

TEST_F(PlayTool, DefaultRecordIsKifuInTheWorkingFolder) {
    // Without --record the path is relative, so this relies on the tool running in the same
    // working folder as the test.
    const ToolResult res = runTool({"play", "--dice", "manual"}, "5453\nquit\n");
    ASSERT_EQ(0, res.status) << res.err;
    const Lines vRecord = linesOf(readTextFile("Kifu.txt"));
    // Removed before the size is asserted, since a failed assertion leaves the test at once.
    std::remove("Kifu.txt");
    ASSERT_EQ(2u, vRecord.size());
    EXPECT_EQ("5453  P (x--) ", vRecord[0]);
}

}  // namespace
