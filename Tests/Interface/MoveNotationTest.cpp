/*
 * Checks the text written for moves in two notations, and the copies of the history and the
 * position that the controller hands out. The writers take their squares from the display fields
 * of an ActionView, so the same move reads differently once the columns are flipped. Hand-built
 * records test the writers alone; the history test plays real moves and feeds the listed records
 * through the same helpers.
 */
#include "Interface/GameController.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "Engine/EngineBase.h"
#include "Interface/ControllerFixture.h"

namespace {

using namespace tessaro_ns;
using tessaro_test::ActionView;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;

// Builds a record whose display coordinates equal its play coordinates.
ActionView actionOf(int xOld, int yOld, int xNew, int yNew, int fpMoved, int fpAfter, int fpCatch,
                    int hpiDrop) {
    // The record wants the new square before the old and the piece after the move before the moved
    // one, the reverse of the parameters. All are plain ints, so a swapped pair would still
    // compile.
    return ActionView{xNew,    yNew, xOld, yOld, fpAfter, fpMoved, fpCatch,
                      hpiDrop, 0,    xNew, yNew, xOld,    yOld};
}

class MoveNotationTest : public ::testing::Test {
protected:
    // Comparing addresses checks that the writer returns the very stream it was given, so calls
    // can be chained.
    std::string sfenText(const ActionView& actView, Boolean flgName) const {
        std::ostringstream out;
        EXPECT_EQ(&out, &m_gcCtrl.writeActionViewSfen(actView, flgName, out));
        return out.str();
    }
    std::string csaText(const ActionView& actView) const {
        std::ostringstream out;
        EXPECT_EQ(&out, &m_gcCtrl.writeActionViewCsa(actView, out));
        return out.str();
    }

    GameController m_gcCtrl;
};

TEST_F(MoveNotationTest, WritesEachActionInBothNotations) {
    using namespace Common;
    // The short form has five characters, the last being + or a blank. The long form adds the
    // moved piece, left blank for a drop, and the captured one; capitals are black's. CSA names
    // the piece as it stands after the move, so the silver promoting on 21 gives 2221NG, and a
    // drop starts from 00.
    const struct {
        const char* what;
        ActionView act;
        const char* withNames;
        const char* withoutNames;
        const char* csa;
    } s_tblCases[] = {
        {"pawn step", actionOf(5, 4, 5, 3, FIELD_BLACK_PAWN, FIELD_BLACK_PAWN, 0, 0),
         "5453  P (x--) ", "5453 ", "5453FU"},
        {"rook takes pawn",
         actionOf(1, 5, 1, 2, FIELD_BLACK_ROOK, FIELD_BLACK_ROOK, FIELD_WHITE_PAWN, 0),
         "1512  R (x p) ", "1512 ", "1512HI"},
        {"silver promotes", actionOf(2, 2, 2, 1, FIELD_BLACK_SILVER, FIELD_BLACK_PR_SILVER, 0, 0),
         "2221+ S (x--) ", "2221+", "2221NG"},
        {"gold takes promoted rook",
         actionOf(3, 3, 3, 2, FIELD_BLACK_GOLD, FIELD_BLACK_GOLD, FIELD_WHITE_PR_ROOK, 0),
         "3332  G (x+r) ", "3332 ", "3332KI"},
        {"black pawn drop", actionOf(0, 0, 3, 4, 0, FIELD_BLACK_PAWN, 0, HAND_BLACK_PAWN),
         "P*34    (x--) ", "P*34 ", "0034FU"},
        {"white silver drop", actionOf(0, 0, 2, 2, 0, FIELD_WHITE_SILVER, 0, HAND_WHITE_SILVER),
         "s*22    (x--) ", "s*22 ", "0022GI"},
        {"white pawn promotes taking a rook",
         actionOf(4, 4, 4, 5, FIELD_WHITE_PAWN, FIELD_WHITE_PR_PAWN, FIELD_BLACK_ROOK, 0),
         "4445+ p (x R) ", "4445+", "4445TO"},
    };
    for (const auto& c : s_tblCases) {
        EXPECT_EQ(c.withNames, sfenText(c.act, BOOL_TRUE)) << c.what;
        EXPECT_EQ(c.withoutNames, sfenText(c.act, BOOL_FALSE)) << c.what;
        EXPECT_EQ(c.csa, csaText(c.act)) << c.what;
    }
}

TEST_F(MoveNotationTest, WritesDisplayCoordinates) {
    ActionView actView =
        actionOf(5, 4, 5, 3, Common::FIELD_BLACK_PAWN, Common::FIELD_BLACK_PAWN, 0, 0);
    // Flipping turns column 5 into 6 - 5 = 1 and leaves the rows alone.
    GameController::setupActionDisplayCoord(GameController::SCF_FLIP_COLUMNS, &actView);
    EXPECT_EQ("1413 ", sfenText(actView, BOOL_FALSE));
    EXPECT_EQ("1413FU", csaText(actView));
}

TEST_F(MoveNotationTest, HistoryListsPlayedActionsOldestFirst) {
    m_gcCtrl.resetGame();
    // Three entries to begin with, so the empty result shows that old contents are dropped.
    ActionViewList vHistory(3);
    EXPECT_EQ(ERR_SUCCESS, m_gcCtrl.writeActionList(vHistory));
    EXPECT_TRUE(vHistory.empty());

    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(0, 1, actList);
    // The expected texts rest on the order of the generated list: its first entry must be 1512
    // here and 2112 below.
    m_gcCtrl.playForward(actList.front());
    // Playing a move does not pass the turn; without this call the second list would not hold
    // white's moves.
    m_gcCtrl.setPlayerToNext();
    m_gcCtrl.makeLegalActionList(0, 1, actList);
    m_gcCtrl.playForward(actList.front());

    // Set after both moves were played, yet the listed records follow it, so display squares are
    // worked out when the list is made: 1512 reads 5552.
    m_gcCtrl.setShowFlag(GameController::SCF_FLIP_COLUMNS);
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.writeActionList(vHistory));
    ASSERT_EQ(2u, vHistory.size());
    // 1512 (the rook takes the pawn), then 2112 (the gold takes the rook).
    EXPECT_EQ("5552  R (x p) ", sfenText(vHistory[0], BOOL_TRUE));
    EXPECT_EQ("4152  g (x R) ", sfenText(vHistory[1], BOOL_TRUE));
}

TEST_F(MoveNotationTest, SnapshotIsThePosition) {
    m_gcCtrl.resetGame();
    Common::ViewBuffer bufView = {};
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.writeToViewBuffer(bufView));
    // The board is indexed row first, from the top left of the normal view: [0][0] is 51 and
    // [4][0] is 55.
    EXPECT_EQ(Common::FIELD_WHITE_ROOK, bufView.fpBoard[0][0]);
    EXPECT_EQ(Common::FIELD_BLACK_KING, bufView.fpBoard[4][0]);
    // The hands are empty after a reset, so this counts kinds of piece, not pieces held.
    EXPECT_EQ(6, bufView.numHandTypes[Common::PLAYER_WHITE]);
}

}  // namespace
