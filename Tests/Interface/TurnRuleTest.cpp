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

}  // namespace
