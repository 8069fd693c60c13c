/*
 * Feeds move text to parseActionText and checks the squares, pieces and error codes that come
 * back. The parser looks up moved and captured pieces in the current position, so the fixture
 * resets the game before each test. The round-trip test loads positions of its own, writes each
 * listed legal action as a record line and reads it back under the same show flag.
 */
#include "Interface/ConsoleInterface.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Interface/ControllerFixture.h"

namespace {

using namespace tessaro_ns;
using Interface::ConsoleInterface;
using tessaro_test::ActionView;
using tessaro_test::ActionViewList;
using tessaro_test::loadPosition;

// GoogleTest builds a new fixture object for each test, so a show flag set in one test does not
// carry over to the next.
class ConsoleInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { m_gcCtrl.resetGame(); }

    ConsoleInterface m_gcCtrl;
};

// A move is old column, old row, new column, new row, with columns counted from the right. Reading
// does not apply the rules of the game: "1112" puts a king on a pawn of its own side, and "3333"
// yields piece 0 from an empty square. In a drop, an upper-case letter means Black and a
// lower-case one White.
TEST_F(ConsoleInterfaceTest, ReadsMovesAndDrops) {
    using namespace Common;
    const struct {
        const char* text;
        int xOld, yOld, xNew, yNew, fpMoved, fpAfter, fpCatch, hpiDrop;
    } s_tblCases[] = {
        {"5453", 5, 4, 5, 3, FIELD_BLACK_PAWN, FIELD_BLACK_PAWN, 0, 0},
        {"1512", 1, 5, 1, 2, FIELD_BLACK_ROOK, FIELD_BLACK_ROOK, FIELD_WHITE_PAWN, 0},
        {"5453+", 5, 4, 5, 3, FIELD_BLACK_PAWN, FIELD_BLACK_PR_PAWN, 0, 0},
        {"4544+", 4, 5, 4, 4, FIELD_BLACK_GOLD, FIELD_BLACK_GOLD, 0, 0},
        {"5453x", 5, 4, 5, 3, FIELD_BLACK_PAWN, FIELD_BLACK_PAWN, 0, 0},
        {"1112", 1, 1, 1, 2, FIELD_WHITE_KING, FIELD_WHITE_KING, FIELD_WHITE_PAWN, 0},
        {"P*34", 0, 0, 3, 4, 0, FIELD_BLACK_PAWN, 0, HAND_BLACK_PAWN},
        {"p*34", 0, 0, 3, 4, 0, FIELD_WHITE_PAWN, 0, HAND_WHITE_PAWN},
        {"r*11+", 0, 0, 1, 1, 0, FIELD_WHITE_PR_ROOK, FIELD_WHITE_KING, HAND_WHITE_ROOK},
        {"3333", 3, 3, 3, 3, 0, 0, 0, 0},
    };
    for (const auto& c : s_tblCases) {
        ActionView actView = {};
        ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.parseActionText(c.text, &actView)) << c.text;
        const ActionView actExpected = {c.xNew,    c.yNew,    c.xOld,    c.yOld, c.fpAfter,
                                        c.fpMoved, c.fpCatch, c.hpiDrop, 0,      c.xNew,
                                        c.yNew,    c.xOld,    c.yOld};
        EXPECT_TRUE(ConsoleInterface::isEquals(actExpected, actView)) << c.text;
        EXPECT_EQ(c.xNew, actView.xDispNewCol) << c.text;
        EXPECT_EQ(c.xOld, actView.xDispOldCol) << c.text;
    }
}

TEST_F(ConsoleInterfaceTest, RefusesUnreadableText) {
    // The code depends on which part is bad. An unusable target square or drop letter gives
    // ERR_INVALID_COMMAND, while a bad starting square, as in "0453" or "5653", gives ERR_FAILURE.
    const struct {
        const char* text;
        ErrCode err;
    } s_tblCases[] = {
        {"", ERR_INVALID_COMMAND},     {"545", ERR_INVALID_COMMAND},  {"5403", ERR_INVALID_COMMAND},
        {"5460", ERR_INVALID_COMMAND}, {"54a3", ERR_INVALID_COMMAND}, {"W*34", ERR_INVALID_COMMAND},
        {"X*34", ERR_INVALID_COMMAND}, {"**34", ERR_INVALID_COMMAND}, {"0453", ERR_FAILURE},
        {"5653", ERR_FAILURE},         {"x453", ERR_FAILURE},
    };
    for (const auto& c : s_tblCases) {
        ActionView actView = {};
        EXPECT_EQ(c.err, m_gcCtrl.parseActionText(c.text, &actView)) << "'" << c.text << "'";
    }
    // A text too short to hold a move leaves the record alone.
    ActionView actView = {};
    // 9 is no column of the 5 x 5 board, so it can only survive if the parser left the field
    // alone.
    actView.xPlayNewCol = 9;
    m_gcCtrl.parseActionText("54", &actView);
    EXPECT_EQ(9, actView.xPlayNewCol);
}

TEST_F(ConsoleInterfaceTest, FlippedColumnsAreReadMirrored) {
    m_gcCtrl.setShowFlag(ConsoleInterface::SCF_FLIP_COLUMNS);
    ActionView actView = {};
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.parseActionText("1423", &actView));
    // The played column is 6 minus the typed one, so 1 becomes 5 and 2 becomes 4. The display
    // columns stay as typed, and rows are not mirrored.
    EXPECT_EQ(5, actView.xPlayOldCol);
    EXPECT_EQ(4, actView.xPlayNewCol);
    EXPECT_EQ(1, actView.xDispOldCol);
    EXPECT_EQ(2, actView.xDispNewCol);
    EXPECT_EQ(3, actView.yPlayNewRow);
    EXPECT_EQ(Common::FIELD_BLACK_PAWN, actView.fpMoved);
}

// Every legal action, written as a game record line, reads back as itself:
// board moves, captures, both promotion choices and drops of both sides,
// with and without mirrored columns.
TEST_F(ConsoleInterfaceTest, RecordLinesReadBackAsTheirActions) {
    const char* const s_tblPositions[] = {
        "rbsgk/4p/5/P4/KGSBR b - 1",     "r1s1k/5/1B1bg/P4/K1S2 b Prg 1",
        "r1s1k/5/1B1bg/P4/K1S2 w Prg 1", "1b2k/1K2p/2b2/G4/4R w RGSPs 1",
        "2S1k/1P3/5/1s3/K4 b - 1",
    };
    int numChecked = 0;
    for (int flgShow : {ConsoleInterface::SCF_NORMAL_SHOW, ConsoleInterface::SCF_FLIP_COLUMNS}) {
        m_gcCtrl.setShowFlag(flgShow);
        for (const char* sfen : s_tblPositions) {
            loadPosition(m_gcCtrl, sfen);
            ActionViewList actList;
            m_gcCtrl.makeLegalActionList(0, 6, actList);
            for (const ActionView& actLegal : actList) {
                std::ostringstream out;
                m_gcCtrl.writeActionViewSfen(actLegal, BOOL_TRUE, out);
                ActionView actRead = {};
                ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.parseActionText(out.str(), &actRead)) << out.str();
                EXPECT_TRUE(ConsoleInterface::isEquals(actLegal, actRead))
                    << sfen << ": '" << out.str() << "'";
                ++numChecked;
            }
        }
    }
    // Empty action lists would let the loops pass without checking anything; this count rules that
    // out.
    EXPECT_GT(numChecked, 200);
}

}  // namespace
