// The status line's texts: the turn, the die, check, every ending in the
// record's words, the hint and the past position shown.

#include "StatusLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/EngineBase.h"
#include "GameWindowTestSupport.h"
#include "Interface/GraphicalInterface.h"

namespace {

using namespace game_window_test;
using tessaro_ns::Interface::GameRecord;
using tessaro_ns::Interface::GraphicalInterface;
using tessaro_ns::Win32::StatusState;
using tessaro_ns::Win32::StatusText;
typedef std::vector<std::string> Lines;

StatusState freshState() {
    StatusState st = {};
    st.sideLabels[0] = "No Name";
    st.sideLabels[1] = "Level 3";
    st.winPercent = -1;
    st.shownPly = -1;
    return st;
}

// The texts of the state joined per row with " | ".
Lines rowsOf(const StatusState& st) {
    Lines vRows;
    for (const StatusText& t : tessaro_ns::Win32::makeStatusTexts(st)) {
        if (vRows.size() <= size_t(t.row)) {
            vRows.resize(size_t(t.row) + 1);
        }
        vRows[size_t(t.row)] += (vRows[size_t(t.row)].empty() ? "" : " | ") + t.text;
    }
    return vRows;
}

Lines rowsOfGame(GraphicalInterface& gc, const std::string& sfen, const Lines& vMoves) {
    tessaro_ns::Game::SfenPosition pos;
    std::string error;
    EXPECT_TRUE(tessaro_ns::Game::parseSfen(sfen, pos, error)) << error;
    tessaro_ns::Common::ViewBuffer bufView = {};
    tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, bufView);
    gc.setupPosition(bufView, pos.turn);
    playMoves(gc, vMoves);
    StatusState st = freshState();
    tessaro_ns::Win32::readGameStatus(gc, st);
    return rowsOf(st);
}

TEST(StatusLine, TellsTheTurnTheDieAndCheck) {
    GraphicalInterface gc;
    EXPECT_EQ(Lines({"手番：▲先手 No Name", "ダイス待ち"}),
              rowsOfGame(gc, tessaro_ns::Game::INITIAL_SFEN, {}));
    StatusState st = freshState();
    tessaro_ns::Win32::readGameStatus(gc, st);
    st.flgDieSet = true;
    st.die = 3;
    EXPECT_EQ(Lines({"手番：▲先手 No Name", "ダイス：3"}), rowsOf(st));
    // White in check plays with a 6 whatever the die box shows.
    EXPECT_EQ(Lines({"手番：△後手 Level 3", "ダイス：6 | 王手"}),
              rowsOfGame(gc, "4k/5/4R/5/K4 w - 1", {}));
}

TEST(StatusLine, NamesTheWinnerOfEveryEnding) {
    GraphicalInterface gc;
    const struct {
        const char* what;
        const char* sfen;
        Lines moves;
        const char* expected;
    } cases[] = {
        // A gold dropped beside the king that guards it: white is mated,
        // whether a person or a computer plays it.
        {"white mated", "4k/5/3K1/5/5 b G 1", {"G*22"}, "詰み | まで1手で先手の勝ち"},
        {"black mated", "5/5/1k3/5/K4 w g 1", {"g*54"}, "詰み | まで1手で後手の勝ち"},
        // White's king has no square and no check: the side without a
        // move wins.
        {"white without a move",
         "4k/2G2/5/3K1/5 b - 1",
         {"2423"},
         "指せる手なし | まで1手で後手の勝ち"},
    };
    for (const auto& c : cases) {
        const Lines vRows = rowsOfGame(gc, c.sfen, c.moves);
        ASSERT_FALSE(vRows.empty()) << c.what;
        EXPECT_EQ(c.expected, vRows[0]) << c.what;
        EXPECT_EQ(1u, vRows.size()) << c.what << ": no turn or die once the game is over";
    }
}

TEST(StatusLine, ShowsTheHintWithItsEstimateAndThePastPosition) {
    GraphicalInterface gc;
    gc.resetGame();
    playMoves(gc, {"5453"});
    // The hint is named against the last move: a capture on its square is "同".
    tessaro_ns::Interface::GameController::ActionViewList actList;
    gc.makeLegalActionList(tessaro_ns::Common::ALF_LEGAL_ACTION, 6, actList);
    std::vector<std::string> vHints;
    for (const auto& actView : actList) {
        vHints.push_back(tessaro_ns::Win32::makeHintText(gc, actView));
    }
    EXPECT_NE(vHints.end(), std::find(vHints.begin(), vHints.end(), "△同　飛"));
    EXPECT_NE(vHints.end(), std::find(vHints.begin(), vHints.end(), "△２二銀"));

    StatusState st = freshState();
    tessaro_ns::Win32::readGameStatus(gc, st);
    st.hint = "△同　飛";
    EXPECT_EQ("ヒント：△同　飛", rowsOf(st).at(2));
    st.winPercent = 62;
    EXPECT_EQ("ヒント：△同　飛 | 勝率 62%", rowsOf(st).at(2));
    st.shownPly = 0;
    EXPECT_EQ("開始局面を表示中（End / Esc で戻る）", rowsOf(st).at(3));
    st.shownPly = 12;
    EXPECT_EQ("12手目の局面を表示中（End / Esc で戻る）", rowsOf(st).at(3));

    // The mark beside the board names the same position, and is empty for
    // the game.
    const auto mark = tessaro_ns::Win32::makePastPositionMark(12);
    ASSERT_EQ(3u, mark.size());
    EXPECT_EQ("過去の局面", mark[0].text);
    EXPECT_EQ("12手目", mark[1].text);
    EXPECT_EQ("開始局面", tessaro_ns::Win32::makePastPositionMark(0).at(1).text);
    EXPECT_TRUE(tessaro_ns::Win32::makePastPositionMark(-1).empty());
}

TEST(StatusLine, TheHintCarriesTheEstimateOfALevelThatMakesOne) {
    GraphicalInterface gc;
    gc.resetGame();
    const struct {
        const char* level;
        bool flgEstimates;
    } cases[] = {{"level3", false}, {"level5", true}};
    for (const auto& c : cases) {
        ASSERT_EQ(tessaro_ns::ERR_SUCCESS, gc.setComputerEngine(0, c.level));
        // A depth limit makes the search a function of the position alone.
        tessaro_ns::Engine::SearchLimits limits;
        limits.depthLimit = 2;
        gc.getComputerEngine(0)->setSearchLimits(limits);
        EXPECT_EQ(-1, tessaro_ns::Win32::readWinPercent(gc, 0)) << c.level << " before its answer";
        tessaro_ns::Common::ActionView actView = {};
        ASSERT_EQ(tessaro_ns::ERR_SUCCESS, gc.computeBestAction(actView)) << c.level;
        const int percent = tessaro_ns::Win32::readWinPercent(gc, 0);
        if (c.flgEstimates) {
            EXPECT_GE(percent, 0);
            EXPECT_LE(percent, 100);
        } else {
            EXPECT_EQ(-1, percent) << c.level;
        }
    }
}

}  // namespace
