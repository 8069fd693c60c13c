#include "Interface/TurnRule.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/MersenneTwister.h"
#include "Engine/EngineBase.h"
#include "Interface/ControllerFixture.h"

namespace {

using namespace tessaro_ns;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;

class TurnRuleTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::EngineBase::setTraceStream(nullptr); }

    GameController m_gcCtrl;
};

// The window game seeds its dice with 13579: its first automatic dice are
// these, on every run, and the terminal game and self-play draw the same.
TEST_F(TurnRuleTest, DrawnDiceFollowTheStreamOfTheWindowGame) {
    const std::vector<TDiceValue> vExpected = {1, 1, 2, 1, 5, 1, 6, 3, 1, 1, 1, 1,
                                               3, 5, 5, 3, 6, 4, 3, 4, 6, 6, 3, 1};
    Common::MersenneTwister rndGen(13579);
    std::vector<TDiceValue> vDrawn;
    for (std::size_t i = 0; i < vExpected.size(); ++i) {
        vDrawn.push_back(Interface::drawDieValue(rndGen));
    }
    EXPECT_EQ(vExpected, vDrawn);
}

// A side in check plays with 6 and leaves the stream untouched; any other
// side draws the next die of the stream.
TEST_F(TurnRuleTest, TurnDieIsSixInCheckWithoutDrawing) {
    const struct {
        const char* sfen;
        bool flgCheck;
    } s_tblCases[] = {
        {"rbsgk/4p/5/P4/KGSBR b - 1", false},
        {"rbsgk/4p/5/P4/KGSBR w - 1", false},
        {"k4/5/5/5/r3K b - 1", true},  // the rook on 55 attacks along the bottom row
        {"k3R/5/5/5/4K w - 1", true},  // the rook on 11 attacks along the top row
    };
    for (const auto& c : s_tblCases) {
        tessaro_test::loadPosition(m_gcCtrl, c.sfen);
        Common::MersenneTwister rndGen(13579);
        Common::MersenneTwister rndTwin(13579);
        const TDiceValue die = Interface::rollTurnDie(m_gcCtrl, rndGen);
        if (c.flgCheck) {
            EXPECT_EQ(Common::DICE_ANY_MOVE, die) << c.sfen;
        } else {
            EXPECT_EQ(Interface::drawDieValue(rndTwin), die) << c.sfen;
        }
        // Both generators must now be at the same point of the stream.
        EXPECT_EQ(rndTwin.getNext(), rndGen.getNext()) << c.sfen;
    }
}

TEST_F(TurnRuleTest, PlayedActionPassesTheTurnWithTheDieUnset) {
    m_gcCtrl.resetGame();
    m_gcCtrl.setConstraint(5);
    ActionViewList actList;
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actList));
    ASSERT_EQ((std::vector<std::string>{"2552", "5453"}),
              tessaro_test::moveTexts(m_gcCtrl, actList));

    ASSERT_EQ(ERR_SUCCESS, Interface::playTurnAction(m_gcCtrl, actList[1]));
    EXPECT_EQ(Common::PLAYER_WHITE, m_gcCtrl.getCurrentPlayer());
    EXPECT_EQ(Common::DICE_DEFAULT_VALUE, m_gcCtrl.getConstraint());
    ActionViewList vHistory;
    m_gcCtrl.writeActionList(vHistory);
    ASSERT_EQ(1u, vHistory.size());
    EXPECT_TRUE(GameController::isEquals(actList[1], vHistory[0]));
    EXPECT_EQ(Common::FIELD_BLACK_PAWN, m_gcCtrl.getFieldPiece(4, 2));

    // White's answer hands the turn back to black, again with the die unset.
    m_gcCtrl.setConstraint(1);
    ASSERT_EQ(ERR_SUCCESS, m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actList));
    ASSERT_FALSE(actList.empty());
    ASSERT_EQ(ERR_SUCCESS, Interface::playTurnAction(m_gcCtrl, actList[0]));
    EXPECT_EQ(Common::PLAYER_BLACK, m_gcCtrl.getCurrentPlayer());
    EXPECT_EQ(Common::DICE_DEFAULT_VALUE, m_gcCtrl.getConstraint());
    EXPECT_EQ(2u, m_gcCtrl.getHistorySize());
}

// Plays numActions actions of the initial position, each under the die
// dice[i] (set when it is not 0), recording the dice as a window would.
void playRecordedTurns(GameController& gcCtrl, Interface::TurnDice& tdDice,
                       const std::vector<TDiceValue>& dice) {
    tessaro_test::loadPosition(gcCtrl, "rbsgk/4p/5/P4/KGSBR b - 1");
    tdDice.clear();
    for (std::size_t ply = 0; ply < dice.size(); ++ply) {
        gcCtrl.setConstraint(dice[ply] != 0 ? dice[ply] : TDiceValue(Common::DICE_DEFAULT_VALUE));
        ActionViewList actList;
        ASSERT_EQ(ERR_SUCCESS, gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION,
                                                          gcCtrl.getConstraint(), actList));
        ASSERT_FALSE(actList.empty());
        tdDice.recordDie(ply, gcCtrl.getConstraint(), dice[ply] != 0);
        ASSERT_EQ(ERR_SUCCESS, Interface::playTurnAction(gcCtrl, actList.front()));
    }
}

// Against a computer that starts by itself a take-back undoes its reply and
// the player's move; between people, or against a computer that waits for
// its button, one move; never more than the game holds.
TEST_F(TurnRuleTest, TakeBackUndoesTheComputersReplyWithThePlayersMove) {
    const struct {
        const char* name;
        std::size_t numPlayed;
        bool flgBlackStarts, flgWhiteStarts;
        std::size_t numExpected;
    } s_tblCases[] = {
        {"nothing played", 0, false, true, 0},
        {"two people", 2, false, false, 1},
        {"white's computer replied", 2, false, true, 2},
        {"white's computer yet to reply", 1, false, true, 1},
        {"black's computer replied", 3, true, false, 2},
        {"black's computer made the only move", 1, true, false, 1},
        {"both computers", 4, true, true, 2},
    };
    for (const auto& c : s_tblCases) {
        Interface::TurnDice tdDice;
        playRecordedTurns(m_gcCtrl, tdDice, std::vector<TDiceValue>(c.numPlayed, 6));
        const bool flgStarts[Common::NUM_PLAYERS] = {c.flgBlackStarts, c.flgWhiteStarts};
        EXPECT_EQ(c.numExpected, Interface::countTakeBackActions(m_gcCtrl, flgStarts)) << c.name;
    }
}

// The restored turn plays with the die it was played with, never a new one;
// a turn played before its die was set gets it unset again.
TEST_F(TurnRuleTest, TakenBackTurnKeepsItsDie) {
    const struct {
        std::size_t numTaken;
        std::size_t numLeft;
        PlayerIndex side;
        bool flgSet;
        TDiceValue die;
    } s_tblCases[] = {
        {1, 3, Common::PLAYER_WHITE, false, 6},
        {2, 2, Common::PLAYER_BLACK, true, 4},
        {3, 1, Common::PLAYER_WHITE, true, 2},
        {9, 0, Common::PLAYER_BLACK, true, 3},
    };
    for (const auto& c : s_tblCases) {
        Interface::TurnDice tdDice;
        // The fourth move was played before its die was chosen.
        playRecordedTurns(m_gcCtrl, tdDice, {3, 2, 4, 0});
        bool flgDieSet = false;
        EXPECT_EQ(ERR_SUCCESS, Interface::takeBackTurns(m_gcCtrl, c.numTaken, tdDice, &flgDieSet));
        EXPECT_EQ(c.numLeft, m_gcCtrl.getHistorySize()) << c.numTaken;
        EXPECT_EQ(c.side, m_gcCtrl.getCurrentPlayer()) << c.numTaken;
        EXPECT_EQ(c.flgSet, flgDieSet) << c.numTaken;
        EXPECT_EQ(c.die, m_gcCtrl.getConstraint()) << c.numTaken;
    }
    // With nothing to take back nothing changes.
    Interface::TurnDice tdDice;
    playRecordedTurns(m_gcCtrl, tdDice, {});
    bool flgDieSet = true;
    EXPECT_EQ(ERR_FAILURE, Interface::takeBackTurns(m_gcCtrl, 1, tdDice, &flgDieSet));
    EXPECT_FALSE(flgDieSet);
    EXPECT_EQ(Common::PLAYER_BLACK, m_gcCtrl.getCurrentPlayer());
}

// The die a side plays with is the one it chose, except in check: then 6.
TEST_F(TurnRuleTest, ASideInCheckPlaysWithSixWhateverItChose) {
    const struct {
        const char* sfen;
        bool flgCheck;
    } s_tblCases[] = {
        {"rbsgk/4p/5/P4/KGSBR b - 1", false},
        {"k4/5/5/5/r3K b - 1", true},
        {"k3R/5/5/5/4K w - 1", true},
    };
    for (const auto& c : s_tblCases) {
        tessaro_test::loadPosition(m_gcCtrl, c.sfen);
        EXPECT_EQ(c.flgCheck, Interface::isTurnDieForced(m_gcCtrl)) << c.sfen;
        for (TDiceValue die = 1; die <= 6; ++die) {
            EXPECT_EQ(c.flgCheck ? TDiceValue(Common::DICE_ANY_MOVE) : die,
                      Interface::turnDie(m_gcCtrl, die))
                << c.sfen << " die " << die;
        }
    }
}

// The record keeps a die in play columns, however the columns are shown.
TEST_F(TurnRuleTest, RecordedDieCountsColumnsInPlayCoordinates) {
    m_gcCtrl.resetGame();
    const struct {
        GameController::ShowCoordFlags flgShow;
        TDiceValue shown;
        TDiceValue recorded;
    } s_tblCases[] = {
        {GameController::SCF_NORMAL_SHOW, 2, 2},  {GameController::SCF_NORMAL_SHOW, 6, 6},
        {GameController::SCF_FLIP_COLUMNS, 2, 4}, {GameController::SCF_FLIP_COLUMNS, 5, 1},
        {GameController::SCF_FLIP_COLUMNS, 6, 6},
    };
    for (const auto& c : s_tblCases) {
        m_gcCtrl.setShowFlag(c.flgShow);
        m_gcCtrl.setConstraint(c.shown);
        EXPECT_EQ(c.recorded, Interface::recordedDie(m_gcCtrl))
            << "show " << c.flgShow << " die " << c.shown;
    }
}

// A game ends when the side to move has no action under any die: mated in
// check, and otherwise out of moves, which the side that cannot move wins.
TEST_F(TurnRuleTest, JudgesTheEndOfAGameAndItsWinner) {
    const struct {
        const char* sfen;
        Interface::GameEnding ending;
        PlayerIndex winner;  // when the game is over
    } s_tblCases[] = {
        {"rbsgk/4p/5/P4/KGSBR b - 1", Interface::GAME_GOES_ON, -1},
        {"k4/5/5/5/r3K b - 1", Interface::GAME_GOES_ON, -1},  // in check, but the king can step
        // The gold on 12, guarded by the silver on 23, mates the king on 11.
        {"4k/4G/3S1/5/K4 w - 1", Interface::GAME_CHECKMATE, Common::PLAYER_BLACK},
        {"4k/2G2/3K1/5/5 w - 1", Interface::GAME_NO_MOVE, Common::PLAYER_WHITE},
    };
    for (const auto& c : s_tblCases) {
        tessaro_test::loadPosition(m_gcCtrl, c.sfen);
        EXPECT_EQ(c.ending, Interface::judgeGameEnding(m_gcCtrl)) << c.sfen;
        if (c.ending != Interface::GAME_GOES_ON) {
            EXPECT_EQ(c.winner,
                      Interface::winnerWithoutAction(m_gcCtrl, m_gcCtrl.getCurrentPlayer()))
                << c.sfen;
        }
    }
}

}  // namespace
