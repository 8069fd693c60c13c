#include "Interface/GameSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Interface/ControllerFixture.h"

namespace {

using namespace tessaro_ns;
using tessaro_test::ActionViewList;
using tessaro_test::GameController;

#ifdef _WIN32
const char* const LINE_END = "\r\n";
#else
const char* const LINE_END = "\n";
#endif

class GameSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::EngineBase::setTraceStream(nullptr);
        m_path = ::testing::TempDir() + "tessaro-session-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    }
    void TearDown() override { std::remove(m_path.c_str()); }

    // Plays the move of that text under the die, through the session;
    // returns what the session said of its line.
    std::string play(const std::string& move, TDiceValue die = Common::DICE_ANY_MOVE) {
        m_gcCtrl.setConstraint(die);
        ActionViewList actList;
        m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actList);
        const std::vector<std::string> vTexts = tessaro_test::moveTexts(m_gcCtrl, actList);
        std::string error;
        for (std::size_t i = 0; i < vTexts.size(); ++i) {
            if (vTexts[i] == move) {
                EXPECT_EQ(ERR_SUCCESS, m_gsSession.playTurn(m_gcCtrl, actList[i], error)) << move;
                return error;
            }
        }
        ADD_FAILURE() << move << " is not legal";
        return error;
    }

    std::string fileText() const {
        std::ifstream in(m_path.c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::string m_path;
    GameController m_gcCtrl;
    Interface::GameSession m_gsSession;
};

// Each move is one line the moment it is played; a later game's lines
// follow the earlier ones after one empty line, even when a game between
// them had no move.
TEST_F(GameSessionTest, WritesAMoveALineAndKeepsGamesApart) {
    std::string error;
    ASSERT_TRUE(m_gsSession.openRecordFile(m_path, error)) << error;
    m_gcCtrl.resetGame();
    m_gsSession.startGame(0);
    EXPECT_EQ("", play("5453"));
    const std::string first = fileText();
    ASSERT_EQ(1, std::count(first.begin(), first.end(), '\n')) << first;
    EXPECT_EQ("", play("2122"));

    const std::string lines = fileText();
    m_gcCtrl.resetGame();
    m_gsSession.startGame(0);  // a game without a move
    m_gcCtrl.resetGame();
    m_gsSession.startGame(0);
    EXPECT_EQ(lines, fileText()) << "a new game writes nothing until it has a move";
    EXPECT_EQ("", play("5453"));
    EXPECT_EQ(lines + LINE_END + first, fileText());
    EXPECT_FALSE(m_gsSession.hasRecordFailed());
}

// The KIF record hears the die each move was played under.
TEST_F(GameSessionTest, KeepsTheDieOfEachMoveForTheKifRecord) {
    std::string error;
    ASSERT_TRUE(m_gsSession.openRecordFile(m_path, error)) << error;
    m_gcCtrl.resetGame();
    m_gsSession.startGame(0);
    EXPECT_EQ("", play("5453", 5));
    EXPECT_EQ("", play("2122", 6));
    const std::string kif = m_gsSession.getRecordSaver().makeKifText(m_gcCtrl);
    const std::size_t five = kif.find("*ダイス：5");
    EXPECT_NE(std::string::npos, five) << kif;
    EXPECT_NE(std::string::npos, kif.find("*ダイス：6", five)) << kif;
}

#ifndef _WIN32
// A line that cannot be written is told once; the game goes on and no more
// lines are tried.
TEST_F(GameSessionTest, AFailedLineIsToldOnceAndTheGameGoesOn) {
    std::string error;
    ASSERT_TRUE(m_gsSession.openRecordFile("/dev/full", error)) << error;
    m_gcCtrl.resetGame();
    m_gsSession.startGame(0);
    EXPECT_NE("", play("5453"));
    EXPECT_TRUE(m_gsSession.hasRecordFailed());
    EXPECT_EQ("", play("2122"));
    EXPECT_EQ(2u, m_gcCtrl.getHistorySize());
}
#endif

}  // namespace
