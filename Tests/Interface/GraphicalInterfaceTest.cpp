/*
 * Checks how mouse cells on the 5 by 5 board become move and drop records. The builders turn
 * zero-based display cells into play coordinates counted from 1, fill an ActionView, and list the
 * piece codes that may stand on the target square. The fixture resets the game before each test,
 * so the expected pieces are those of the starting position unless the test plays a move first.
 * The controller's show flag decides from which corner the cells are read.
 */
#include "Interface/GraphicalInterface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tessaro_ns;
using Interface::GraphicalInterface;
typedef GraphicalInterface::ActionView ActionView;
typedef GraphicalInterface::PromoteList PromoteList;

class GraphicalInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { m_gcCtrl.resetGame(); }

    GraphicalInterface m_gcCtrl;
};

TEST_F(GraphicalInterfaceTest, BuildsMovesFromCellsWithPromotionCandidates) {
    using namespace Common;
    // In the normal view a cell is column 5 - x and row y + 1, so (0, 4) is square 55 and (1, 3)
    // is 44. The pawn stepping to 53 already gets its promoted form as second candidate, so the
    // list does not depend on how far the piece has advanced. King and gold fill both places with
    // the same code.
    const struct {
        int xOld, yOld, xNew, yNew;
        ErrCode err;
        int xPlayOld, yPlayOld, xPlayNew, yPlayNew, fpMoved, fpCatch;
        PromoteList proms;
    } s_tblCases[] = {
        {0,
         4,
         1,
         3,
         ERR_SUCCESS,
         5,
         5,
         4,
         4,
         FIELD_BLACK_KING,
         0,
         {FIELD_BLACK_KING, FIELD_BLACK_KING}},
        {0,
         3,
         0,
         2,
         ERR_SUCCESS,
         5,
         4,
         5,
         3,
         FIELD_BLACK_PAWN,
         0,
         {FIELD_BLACK_PAWN, FIELD_BLACK_PR_PAWN}},
        {4,
         4,
         4,
         1,
         ERR_SUCCESS,
         1,
         5,
         1,
         2,
         FIELD_BLACK_ROOK,
         FIELD_WHITE_PAWN,
         {FIELD_BLACK_ROOK, FIELD_BLACK_PR_ROOK}},
        {3,
         0,
         2,
         1,
         ERR_SUCCESS,
         2,
         1,
         3,
         2,
         FIELD_WHITE_GOLD,
         0,
         {FIELD_WHITE_GOLD, FIELD_WHITE_GOLD}},
        {2, 2, 2, 3, ERR_FAILURE, 3, 3, 3, 4, 0, 0, {}},
        // Cells off the board read as empty squares.
        {7, 2, 2, 3, ERR_FAILURE, -2, 3, 3, 4, 0, 0, {}},
    };
    for (const auto& c : s_tblCases) {
        ActionView actView = {};
        // The 99 shows that the builder replaces the list: the failing cases must leave it empty,
        // not merely untouched.
        PromoteList vProms = {99};
        EXPECT_EQ(c.err, m_gcCtrl.setupMoveActionFromMouse(c.xOld, c.yOld, c.xNew, c.yNew, &vProms,
                                                           &actView))
            << c.xOld << c.yOld << c.xNew << c.yNew;
        // The coordinates are filled in even when the call fails: cell column 7 gives 5 - 7 = -2.
        EXPECT_EQ(c.xPlayOld, actView.xPlayOldCol);
        EXPECT_EQ(c.yPlayOld, actView.yPlayOldRow);
        EXPECT_EQ(c.xPlayNew, actView.xPlayNewCol);
        EXPECT_EQ(c.yPlayNew, actView.yPlayNewRow);
        EXPECT_EQ(c.fpMoved, actView.fpMoved);
        // The record itself stays unpromoted; picking the second candidate is left to the caller.
        EXPECT_EQ(c.fpMoved, actView.fpAfter);
        EXPECT_EQ(c.fpCatch, actView.fpCatch);
        EXPECT_EQ(0, actView.hpiDrop);
        EXPECT_EQ(c.proms, vProms);
        // The display coordinates are the raw cells.
        EXPECT_EQ(c.xOld, actView.xDispOldCol);
        EXPECT_EQ(c.yNew, actView.yDispNewRow);
    }
}

TEST_F(GraphicalInterfaceTest, PromotedPieceHasOneCandidate) {
    using namespace Common;
    // Black's pawn stands promoted on 53 after 5453+.
    ActionView actPromote = {5, 3, 5, 4, FIELD_BLACK_PR_PAWN, FIELD_BLACK_PAWN, 0, 0, 0,
                             5, 3, 5, 4};
    m_gcCtrl.playForward(actPromote);
    PromoteList vProms;
    // Cell (0, 2) is square 53. The record pointer may be null when just the candidates are
    // wanted.
    EXPECT_EQ(ERR_SUCCESS, m_gcCtrl.setupMoveActionFromMouse(0, 2, 0, 1, &vProms, nullptr));
    // A single entry here, unlike king and gold, so the length of the list does not tell whether a
    // piece can promote.
    EXPECT_EQ(PromoteList({FIELD_BLACK_PR_PAWN}), vProms);
}

TEST_F(GraphicalInterfaceTest, BuildsDropsFromCells) {
    using namespace Common;
    ActionView actView = {};
    PromoteList vProms;
    ASSERT_EQ(ERR_SUCCESS,
              m_gcCtrl.setupPutActionFromMouse(2, 2, HAND_WHITE_SILVER, &vProms, &actView));
    // A drop has no origin: the old square and the moved piece are 0, while the fifth value
    // carries the piece that will stand on 33.
    const ActionView actExpected = {3, 3, 0, 0, FIELD_WHITE_SILVER, 0, 0, HAND_WHITE_SILVER, 0,
                                    2, 2, 0, 0};
    EXPECT_TRUE(GraphicalInterface::isEquals(actExpected, actView));
    EXPECT_EQ(2, actView.xDispNewCol);
    EXPECT_EQ(0, actView.xDispOldCol);
    EXPECT_EQ(PromoteList({FIELD_WHITE_SILVER}), vProms);

    // A drop onto an occupied cell records what stands there.
    ASSERT_EQ(ERR_SUCCESS,
              m_gcCtrl.setupPutActionFromMouse(0, 0, HAND_BLACK_PAWN, &vProms, nullptr));
    ASSERT_EQ(ERR_SUCCESS,
              m_gcCtrl.setupPutActionFromMouse(0, 0, HAND_BLACK_PAWN, &vProms, &actView));
    // Cell (0, 0) is square 51, where white's rook starts. The call still succeeds, so success
    // says nothing about the drop being legal.
    EXPECT_EQ(FIELD_WHITE_ROOK, actView.fpCatch);
}

TEST_F(GraphicalInterfaceTest, TurnedBoardReadsCellsFromTheOppositeCorner) {
    // Turning the board gives column x + 1 and row 5 - y, so cell (1, 3) is 22 instead of 44.
    // Flipping the columns alone leaves the reading as in the normal view, and adding it to the
    // turn changes nothing either.
    const struct {
        int flags, xCell, yCell, xPlay, yPlay;
    } s_tblCases[] = {
        {GraphicalInterface::SCF_NORMAL_SHOW, 0, 0, 5, 1},
        {GraphicalInterface::SCF_NORMAL_SHOW, 4, 4, 1, 5},
        {GraphicalInterface::SCF_ROTATE_BOARD, 0, 0, 1, 5},
        {GraphicalInterface::SCF_ROTATE_BOARD, 4, 4, 5, 1},
        {GraphicalInterface::SCF_ROTATE_BOARD, 1, 3, 2, 2},
        {GraphicalInterface::SCF_FLIP_COLUMNS, 1, 3, 4, 4},
        {GraphicalInterface::SCF_ROTATE_FLIP, 1, 3, 2, 2},
    };
    for (const auto& c : s_tblCases) {
        PosCol xPlay = 0;
        PosRow yPlay = 0;
        GraphicalInterface::convertCoordsFromMouse(c.flags, c.xCell, c.yCell, &xPlay, &yPlay);
        EXPECT_EQ(c.xPlay, xPlay) << "flags " << c.flags << " cell " << c.xCell << c.yCell;
        EXPECT_EQ(c.yPlay, yPlay) << "flags " << c.flags << " cell " << c.xCell << c.yCell;
    }
    // The move builder reads the turned board too: cell (0, 4) is white's
    // king on 11.
    m_gcCtrl.setShowFlag(GraphicalInterface::SCF_ROTATE_BOARD);
    PromoteList vProms;
    ActionView actView = {};
    // In the normal view this cell would hold black's king on 55, so the expected piece tells the
    // two readings apart.
    m_gcCtrl.setupMoveActionFromMouse(0, 4, 0, 3, &vProms, &actView);
    EXPECT_EQ(Common::FIELD_WHITE_KING, actView.fpMoved);
}

}  // namespace
