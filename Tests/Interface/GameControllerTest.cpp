/*
 * Checks a game controller on a 5x5 board through its public calls, mostly from the opening
 * position that the fixture resets to before each test. Moves are compared as text, so a failed
 * check shows readable squares. The first tests set a die and look at which legal moves it leaves,
 * the next ones let a computer player choose under that die, and the later ones play moves, take
 * them back and ask for the result. A move is taken back without passing the turn, so a caller
 * that undoes a whole turn has to pass it too.
 */
#include "Interface/GameController.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/MersenneTwister.h"
#include "Engine/EngineBase.h"
#include "Interface/ControllerFixture.h"
#include "Interface/TurnRule.h"

namespace {

using namespace tessaro_ns;
using tessaro_test::ActionView;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;
using tessaro_test::loadPosition;
using tessaro_test::moveTexts;
// Moves in coordinate text: old column, old row, new column, new row, each counted from 1. "3524"
// goes from 35 to 24, so the third digit is the column a die is compared with.
typedef std::vector<std::string> Texts;

const char* const INITIAL = "rbsgk/4p/5/P4/KGSBR b - 1";

// Black to move; the silver on 24 is pinned against the king on 15 by the
// bishop on 42, so its moves off that diagonal leave the king attacked.
const char* const PINNED_SILVER = "k4/1b3/5/3S1/3GK b - 1";

// Holds one controller per test. Tests that need another position load it over the opening one;
// the rest rely on black being to move in the opening position.
class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineBase::setTraceStream(nullptr);
        m_gcCtrl.resetGame();
    }

    // Turns one legal move query into text, keeping the order of the list. The status is checked
    // with EXPECT because the ASSERT macros return without a value and cannot be used in a
    // function that returns one. A negative die asks for the die stored in the controller.
    Texts allowed(ActionFlag fLegals, int vCons) const {
        ActionViewList actList;
        EXPECT_EQ(ERR_SUCCESS, m_gcCtrl.makeLegalActionList(fLegals, vCons, actList));
        return moveTexts(m_gcCtrl, actList);
    }

    GameController m_gcCtrl;
};

TEST_F(GameControllerTest, DieKeepsTheMovesLandingOnItsColumnInGenerationOrder) {
    // The five lists hold 4 + 1 + 3 + 4 + 2 = 14 moves, the whole opening list split by
    // destination column. Vector comparison also checks the order inside each list.
    const struct {
        int die;
        Texts moves;
    } s_tblCases[] = {
        {1, {"1512", "1513", "2514", "1514"}}, {2, {"3524"}},         {3, {"3534", "4534", "2534"}},
        {4, {"2543", "3544", "4544", "5544"}}, {5, {"2552", "5453"}},
    };
    for (const auto& c : s_tblCases) {
        EXPECT_EQ(c.moves, allowed(0, c.die)) << "die " << c.die;
    }
}

TEST_F(GameControllerTest, DieOutsideTheColumnsAllowsEveryMove) {
    // The board has five columns, so 6 matches none of them and leaves the full list of 14. The
    // loop below expects the same list, in the same order, for 0, 7 and 100.
    const Texts vAll = allowed(0, 6);
    ASSERT_EQ(14u, vAll.size());
    EXPECT_EQ("1512", vAll.front());
    EXPECT_EQ("5453", vAll.back());
    for (int die : {0, 7, 100}) {
        EXPECT_EQ(vAll, allowed(0, die)) << "die " << die;
    }
}

TEST_F(GameControllerTest, NegativeDieMeansTheCurrentDie) {
    // Die 2 leaves the one opening move that lands on column 2. Changing the stored die to 6 must
    // widen the next query at once, with no reset in between.
    m_gcCtrl.setConstraint(2);
    EXPECT_EQ(Texts({"3524"}), allowed(0, -1));
    m_gcCtrl.setConstraint(6);
    EXPECT_EQ(14u, allowed(0, -1).size());
}

TEST_F(GameControllerTest, ColumnWithOnlyFlaggedActionsCountsAsEmpty) {
    loadPosition(m_gcCtrl, PINNED_SILVER);
    const Texts vLegal = allowed(0, 6);
    const Texts vFlagged = allowed(Common::ALF_IGNORE_CHECK, 6);
    // Without a flagged move in the second list both lists would be equal, and the checks below
    // could not tell whether flagged moves are left out or brought along.
    ASSERT_GT(vFlagged.size(), vLegal.size());

    // Column 2 holds only the pinned silver's step forward, which is flagged.
    EXPECT_EQ(vLegal, allowed(0, 2));
    // The flag changes what is listed but not whether the column counts as empty: the die falls
    // back to all moves in both queries, and here the fallback includes the flagged ones.
    EXPECT_EQ(vFlagged, allowed(Common::ALF_IGNORE_CHECK, 2));

    // Column 3 has fully legal actions, so its flagged one comes along.
    EXPECT_EQ(Texts({"2433", "2534", "2435", "2535"}), allowed(Common::ALF_IGNORE_CHECK, 3));
    // Only 2435 drops out. It leaves the diagonal 15-24-33-42, while 2433 stays on it and still
    // shields the king; the other two are moves of the gold on 25.
    EXPECT_EQ(Texts({"2433", "2534", "2535"}), allowed(0, 3));
}

TEST_F(GameControllerTest, FlippedColumnsReadTheDieAndShowMovesMirrored) {
    // With flipped columns a displayed column is 6 minus the play column. Die 2 is read as a
    // displayed column, so it selects play column 4 and its four opening moves. Rows stay as they
    // are.
    m_gcCtrl.setShowFlag(GameController::SCF_FLIP_COLUMNS);
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(0, 2, actList);
    ASSERT_EQ(4u, actList.size());
    for (const ActionView& actView : actList) {
        EXPECT_EQ(4, actView.xPlayNewCol);
        EXPECT_EQ(2, actView.xDispNewCol);
        EXPECT_EQ(6 - actView.xPlayOldCol, actView.xDispOldCol);
        EXPECT_EQ(actView.yPlayOldRow, actView.yDispOldRow);
    }
    // Die 6 names no column and must not be mirrored, since 6 - 6 = 0 would be a different value.
    EXPECT_EQ(14u, allowed(0, 6).size());

    // With flags 1 the die is mirrored: 2 gives 4 and 5 gives 1. Values beyond the columns come
    // back as 6, so 9 gives 6. Flags 2 alone change nothing, and flags 3 mirror again: 1 gives 5.
    const struct {
        int flags, die, expected;
    } s_tblConvert[] = {{0, 2, 2}, {1, 2, 4}, {1, 5, 1}, {1, 6, 6},
                        {1, 9, 6}, {2, 2, 2}, {3, 1, 5}};
    for (const auto& c : s_tblConvert) {
        EXPECT_EQ(c.expected, GameController::convertConstraintCoord(c.flags, c.die))
            << "flags " << c.flags << " die " << c.die;
    }
}

TEST_F(GameControllerTest, ComputerPlayerChoosesUnderTheDieInPlayColumns) {
    // Die 4 in flipped display columns is play column 2: only the silver's
    // step 35-24 lands there.
    m_gcCtrl.setShowFlag(GameController::SCF_FLIP_COLUMNS);
    m_gcCtrl.setConstraint(4);
    // A single candidate makes the choice forced, so the expected squares do not depend on how the
    // player weighs or draws its moves.
    ActionView actBest = {};
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.computeBestAction(actBest));
    EXPECT_EQ(3, actBest.xPlayOldCol);
    EXPECT_EQ(2, actBest.xPlayNewCol);
    EXPECT_EQ(3, actBest.xDispOldCol);
    EXPECT_EQ(4, actBest.xDispNewCol);
    EXPECT_EQ(Common::FIELD_BLACK_SILVER, actBest.fpMoved);
    // Choosing a move does not play it: the history stays empty until the caller plays the
    // returned record.
    EXPECT_EQ(0u, m_gcCtrl.getHistorySize());
}

TEST_F(GameControllerTest, ComputerPlayerWithoutActionFails) {
    // Black's king on 15 is mated: the gold on 14 is covered by the pawn on 13 and itself attacks
    // 24 and 25. With nothing to choose the call reports an error instead of returning a move.
    loadPosition(m_gcCtrl, "k4/5/4p/4g/4K b - 1");
    ActionView actBest = {};
    EXPECT_EQ(ERR_ILLEGAL_ACTION, m_gcCtrl.computeBestAction(actBest));
}

TEST_F(GameControllerTest, ReplacingAPlayerStartsAFreshOne) {
    // A fresh level 0 player's first draw, 3510405877, picks entry 13 of the
    // 14 opening moves: the pawn's step.
    ActionView actFirst = {};
    ActionView actAgain = {};
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.setComputerEngine(Common::PLAYER_BLACK, "level0"));
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.computeBestAction(actFirst));
    // Setting the same name again must build a new player. A player kept from before would go on
    // with its second draw, whereas a fresh one repeats the first: entry 13, counted from zero, is
    // the last of the list, 5453.
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.setComputerEngine(Common::PLAYER_BLACK, "level0"));
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.computeBestAction(actAgain));
    EXPECT_EQ(Texts({"5453", "5453"}), moveTexts(m_gcCtrl, {actFirst, actAgain}));
}

TEST_F(GameControllerTest, UnknownEngineNameKeepsThePlayerInPlace) {
    // Names are case-sensitive: "level3" is accepted elsewhere in these tests, "Level3" throws.
    // The computeBestAction call below shows that the earlier player survives the exception.
    EXPECT_THROW(m_gcCtrl.setComputerEngine(Common::PLAYER_BLACK, "Level3"), std::runtime_error);
    m_gcCtrl.setConstraint(2);
    ActionView actBest = {};
    EXPECT_EQ(ERR_SUCCESS, m_gcCtrl.computeBestAction(actBest));
}

TEST_F(GameControllerTest, TakingBackOneMoveRestoresThePosition) {
    // A copy, not a reference: the controller's state changes with the moves below, and the byte
    // comparisons need the values from before.
    const Game::BoardState::InternState stStart = m_gcCtrl.getBoardState().getInternState();
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(0, 1, actList);
    const ActionView actCapture = actList.front();  // the rook takes the pawn on 12
    ASSERT_EQ(Common::FIELD_WHITE_PAWN, actCapture.fpCatch);

    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.playForward(actCapture));
    EXPECT_EQ(1u, m_gcCtrl.getHistorySize());
    // These coordinates count from 0, so (0, 1) is the square written 12.
    EXPECT_EQ(Common::FIELD_BLACK_ROOK, m_gcCtrl.getFieldPiece(0, 1));

    // Taking back by record restores the squares but keeps the history.
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.playBackward(actCapture));
    EXPECT_EQ(0,
              std::memcmp(&stStart, &m_gcCtrl.getBoardState().getInternState(), sizeof(stStart)));
    EXPECT_EQ(1u, m_gcCtrl.getHistorySize());

    // The undo of the history takes its last record back, turn untouched.
    m_gcCtrl.playForward(actCapture);
    // The record left over from the first play and the new one make two; the undo below must
    // remove only the newer.
    ASSERT_EQ(2u, m_gcCtrl.getHistorySize());
    EXPECT_EQ(ERR_SUCCESS, m_gcCtrl.playBackward());
    EXPECT_EQ(1u, m_gcCtrl.getHistorySize());
    EXPECT_EQ(0,
              std::memcmp(&stStart, &m_gcCtrl.getBoardState().getInternState(), sizeof(stStart)));
    EXPECT_EQ(Common::PLAYER_BLACK, m_gcCtrl.getCurrentPlayer());
}

TEST_F(GameControllerTest, TakingBackWithEmptyHistoryChangesNothing) {
    const Game::BoardState::InternState stStart = m_gcCtrl.getBoardState().getInternState();
    EXPECT_EQ(ERR_INVALID_COMMAND, m_gcCtrl.playBackward());
    EXPECT_EQ(0,
              std::memcmp(&stStart, &m_gcCtrl.getBoardState().getInternState(), sizeof(stStart)));
    EXPECT_EQ(Common::PLAYER_BLACK, m_gcCtrl.getCurrentPlayer());
}

// Plays a whole game between two computer players through the controller
// with random dice, as the board screen does, then takes it back move by
// move down to the initial position.
TEST_F(GameControllerTest, WholeGamePlaysThroughTheControllerAndTakesBackToTheStart) {
    m_gcCtrl.setComputerEngine(Common::PLAYER_BLACK, "level3");
    m_gcCtrl.setComputerEngine(Common::PLAYER_WHITE, "level1");
    Common::MersenneTwister rndDice(13579);
    std::vector<Game::BoardState::InternState> vBefore;
    ActionViewList vPlayed;

    // The limit keeps a game that never ends from looping forever. Reaching it is caught after the
    // loop, where the side to move would still have moves.
    for (int ply = 0; ply < 200; ++ply) {
        const int die = Interface::rollTurnDie(m_gcCtrl, rndDice);
        // The die has to be stored before the player is asked, because computeBestAction takes it
        // from the controller. The list made with -1 below then uses the same die.
        m_gcCtrl.setConstraint(die);
        ActionView actView = {};
        if (m_gcCtrl.computeBestAction(actView) != ERR_SUCCESS) {
            break;
        }
        ActionViewList actAllowed;
        m_gcCtrl.makeLegalActionList(0, -1, actAllowed);
        bool flgAllowed = false;
        for (const ActionView& actLegal : actAllowed) {
            flgAllowed = flgAllowed || GameController::isEquals(actLegal, actView);
        }
        ASSERT_TRUE(flgAllowed) << "ply " << ply << " die " << die;

        // Saved before the move is played, so vBefore[i] is the position in which vPlayed[i] was
        // chosen.
        vBefore.push_back(m_gcCtrl.getBoardState().getInternState());
        vPlayed.push_back(actView);
        ASSERT_EQ(ERR_SUCCESS, Interface::playTurnAction(m_gcCtrl, actView));
    }

    // The game ended because the side to move has no action left.
    const PlayerIndex side = m_gcCtrl.getCurrentPlayer();
    ActionViewList actLeft;
    m_gcCtrl.makeLegalActionList(0, 6, actLeft);
    ASSERT_TRUE(actLeft.empty()) << "still running after " << vPlayed.size() << " plies";
    EXPECT_EQ(Common::GAME_IS_OVER, m_gcCtrl.testGameStateResult());
    const bool flgMated = m_gcCtrl.isCheckMateState(side) != BOOL_FALSE;
    // A mated side loses, but a side that cannot move without being in check wins. Black mated
    // gives true == true, so white won; black stuck gives true == false, so black won.
    const GameResultVals gWinner = ((side == Common::PLAYER_BLACK) == flgMated)
                                       ? Common::GAME_WHITE_WON
                                       : Common::GAME_BLACK_WON;
    // The mask keeps only the winner, since the result also tells checkmate from stalemate.
    EXPECT_EQ(gWinner,
              m_gcCtrl.getGameResult() & (Common::GAME_BLACK_WON | Common::GAME_WHITE_WON));

    ActionViewList vHistory;
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.writeActionList(vHistory));
    ASSERT_EQ(vPlayed.size(), vHistory.size());
    for (std::size_t i = 0; i < vPlayed.size(); ++i) {
        EXPECT_TRUE(GameController::isEquals(vPlayed[i], vHistory[i])) << "ply " << i;
    }

    // Counts down from the last ply to 0. The test comes before the decrement, so the unsigned
    // index is never used below zero and an empty game skips the loop.
    for (std::size_t i = vPlayed.size(); i-- > 0;) {
        ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.playBackward());
        // playBackward leaves the turn alone. With two sides, passing to the next one also gives
        // the turn back to the one that made the move.
        m_gcCtrl.setPlayerToNext();
        ASSERT_EQ(0, std::memcmp(&vBefore[i], &m_gcCtrl.getBoardState().getInternState(),
                                 sizeof(vBefore[i])))
            << "after taking back ply " << i;
    }
    EXPECT_EQ(0u, m_gcCtrl.getHistorySize());
    EXPECT_EQ(Common::PLAYER_BLACK, m_gcCtrl.getCurrentPlayer());
    EXPECT_EQ(ERR_INVALID_COMMAND, m_gcCtrl.playBackward());
}

TEST_F(GameControllerTest, GameOverTestNamesWinnerAndEnding) {
    // In the stalemate case the king on 15 is not attacked, but the gold on 23 covers 14 and 24
    // and the silver on 34 covers 25.
    const struct {
        const char* sfen;
        GameStateFlags state;
        GameResultVals result;
    } s_tblCases[] = {
        {INITIAL, Common::GAME_IS_RUNNING, 0},
        {"k4/5/4p/4g/4K b - 1", Common::GAME_IS_OVER, Common::GAME_WHITE_WON_CHECKMATE},
        {"k4/G4/P4/5/4K w - 1", Common::GAME_IS_OVER, Common::GAME_BLACK_WON_CHECKMATE},
        // Black cannot move but is not in check: recorded as black's win.
        {"k4/5/3g1/2s2/4K b - 1", Common::GAME_IS_OVER, Common::GAME_BLACK_WON_STALEMATE},
    };
    for (const auto& c : s_tblCases) {
        loadPosition(m_gcCtrl, c.sfen);
        EXPECT_EQ(c.state, m_gcCtrl.testGameStateResult()) << c.sfen;
        EXPECT_EQ(c.state, m_gcCtrl.getGameStateFlags()) << c.sfen;
        EXPECT_EQ(c.result, m_gcCtrl.getGameResult()) << c.sfen;
    }
    // Both sides are examined, whoever is to move.
    loadPosition(m_gcCtrl, "k4/5/4p/4g/4K w - 1");
    // White is to move here, yet black's king is the mated one, so a test of the moving side alone
    // would miss the ending.
    m_gcCtrl.testGameStateResult();
    EXPECT_EQ(Common::GAME_WHITE_WON_CHECKMATE, m_gcCtrl.getGameResult());
    m_gcCtrl.resetGame();
    EXPECT_EQ(0, m_gcCtrl.getGameResult());
    EXPECT_EQ(Common::GAME_IS_RUNNING, m_gcCtrl.getGameStateFlags());
}

TEST_F(GameControllerTest, SetupPositionStartsAFreshGame) {
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(0, 6, actList);
    m_gcCtrl.playForward(actList.front());
    loadPosition(m_gcCtrl, "k4/G4/P4/5/4K w - 1");
    EXPECT_EQ(0u, m_gcCtrl.getHistorySize());
    EXPECT_EQ(Common::PLAYER_WHITE, m_gcCtrl.getCurrentPlayer());
    // The loaded position has a gold on 52 next to the white king on 51, which shows that check is
    // judged on the new board.
    EXPECT_EQ(BOOL_TRUE, m_gcCtrl.isCheckState(Common::PLAYER_WHITE));
    EXPECT_EQ(BOOL_FALSE, m_gcCtrl.isCheckState(Common::PLAYER_BLACK));
}

TEST(GameControllerRecordTest, SameMoveIgnoresFlagsAndDisplayCoordinates) {
    const ActionView actBase = {1, 2, 1, 5, 7, 7, 15, 0, 0, 1, 2, 1, 5};
    const struct {
        const char* what;
        // A pointer to a member lets the loop change one field per case and leave the others equal
        // to the base record.
        int ActionView::*field;
        bool same;
    } s_tblFields[] = {
        {"fLegals", &ActionView::fLegals, true},
        {"xDispNewCol", &ActionView::xDispNewCol, true},
        {"yDispNewRow", &ActionView::yDispNewRow, true},
        {"xDispOldCol", &ActionView::xDispOldCol, true},
        {"yDispOldRow", &ActionView::yDispOldRow, true},
        {"xPlayNewCol", &ActionView::xPlayNewCol, false},
        {"yPlayNewRow", &ActionView::yPlayNewRow, false},
        {"xPlayOldCol", &ActionView::xPlayOldCol, false},
        {"yPlayOldRow", &ActionView::yPlayOldRow, false},
        {"fpAfter", &ActionView::fpAfter, false},
        {"fpMoved", &ActionView::fpMoved, false},
        {"fpCatch", &ActionView::fpCatch, false},
        {"hpiDrop", &ActionView::hpiDrop, false},
    };
    for (const auto& f : s_tblFields) {
        ActionView actOther = actBase;
        // Adding 3 makes the chosen field differ whatever its base value is, including those that
        // are 0.
        actOther.*f.field += 3;
        EXPECT_EQ(f.same, GameController::isEquals(actBase, actOther)) << f.what;
    }
}

}  // namespace
