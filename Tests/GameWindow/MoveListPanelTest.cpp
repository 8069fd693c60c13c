// The move list: its rows in KIF words, following the game, and browsing
// past positions with keys, the wheel and clicks; its pixels.

#include "MoveListPanel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "Interface/GraphicalInterface.h"
#include "Win32/BitmapImage.h"

namespace {

using namespace game_window_test;
using tessaro_ns::TDiceValue;
using tessaro_ns::Interface::GraphicalInterface;
using tessaro_ns::Win32::BitmapImage;
using tessaro_ns::Win32::MoveListPanel;
using tessaro_ns::Win32::ScreenLayer;
typedef std::vector<std::string> Lines;

// The panel where the window puts it.
const int PANEL_LEFT = 584, PANEL_TOP = 200, PANEL_WIDTH = 240, PANEL_HEIGHT = 304;

// Black's rook and white's rook step out and back: plies without an end.
Lines shuffles(int rounds) {
    Lines vMoves;
    for (int i = 0; i < rounds; ++i) {
        vMoves.insert(vMoves.end(), {"1514", "5152", "1415", "5251"});
    }
    return vMoves;
}

class MoveList : public ::testing::Test {
protected:
    void SetUp() override {
        m_gc.resetGame();
        m_panel.setLeft(PANEL_LEFT);
        m_panel.setTop(PANEL_TOP);
        m_panel.setWidth(PANEL_WIDTH);
        m_panel.setHeight(PANEL_HEIGHT);
    }
    Lines rows() const {
        Lines vRows;
        for (int r = 0; r < m_panel.getNumRows(); ++r) {
            vRows.push_back(m_panel.getRowText(r));
        }
        return vRows;
    }
    // A release on the middle of a visible row, in window coordinates.
    ScreenLayer::EventResult clickRow(int row) {
        const int y = PANEL_TOP + MoveListPanel::HEADER_HEIGHT +
                      (row - m_panel.getTopRow()) * MoveListPanel::ROW_HEIGHT + 10;
        return m_panel.dispatchLButtonUp(0, PANEL_LEFT + 100, y);
    }

    GraphicalInterface m_gc;
    MoveListPanel m_panel;
};

TEST_F(MoveList, RowsNameEveryMoveWithItsMarkAndDie) {
    playMoves(m_gc, {"5453", "5153", "4554", "5354"});
    EXPECT_TRUE(m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6, 4, 6}));
    EXPECT_EQ(
        Lines({"開始局面", "1 ▲５三歩 [5]", "2 △同　飛 [6]", "3 ▲５四金 [4]", "4 △同　飛 [6]"}),
        rows());
    EXPECT_EQ(4, m_panel.getLatestRow());
    // Nothing changed: nothing to draw anew. Dice of moves taken back, or
    // none known, change the rows only where they belong.
    EXPECT_FALSE(m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6, 4, 6}));
    EXPECT_FALSE(m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6, 4, 6, 2, 3}))
        << "dice beyond the moves belong to no row";
    EXPECT_TRUE(m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6}));
    EXPECT_EQ("4 △同　飛", m_panel.getRowText(4));

    // A take-back and a new game show at once.
    m_gc.playBackward();
    m_gc.setPlayerToNext();
    EXPECT_TRUE(m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6, 4}));
    EXPECT_EQ(3, m_panel.getLatestRow());
    tessaro_ns::Game::SfenPosition pos;
    std::string error;
    ASSERT_TRUE(tessaro_ns::Game::parseSfen(tessaro_ns::Game::INITIAL_SFEN, pos, error));
    tessaro_ns::Common::ViewBuffer bufView = {};
    tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, bufView);
    m_gc.setupPosition(bufView, pos.turn);
    EXPECT_TRUE(m_panel.updateGame(m_gc, std::vector<TDiceValue>()));
    EXPECT_EQ(Lines({"開始局面"}), rows());
}

TEST_F(MoveList, FollowsTheGameAndStepsThroughIt) {
    playMoves(m_gc, shuffles(8));
    m_panel.updateGame(m_gc, std::vector<TDiceValue>(32, 6));
    const int visible = m_panel.getVisibleRows();
    ASSERT_EQ(14, visible);
    EXPECT_EQ(33 - visible, m_panel.getTopRow()) << "the latest move is the bottom row";
    EXPECT_FALSE(m_panel.isBrowsing());

    // Each step: the key or notch, then the ply shown (-1 the game).
    const struct {
        const char* what;
        UINT key;
        int wheel;
        int shown;
    } steps[] = {
        {"Left", VK_LEFT, 0, 31},
        {"Left", VK_LEFT, 0, 30},
        {"Right", VK_RIGHT, 0, 31},
        {"Right", VK_RIGHT, 0, -1},
        {"Right at the game", VK_RIGHT, 0, -1},
        {"Home", VK_HOME, 0, 0},
        {"Left at the start", VK_LEFT, 0, 0},
        {"wheel down", 0, -120, 1},
        {"wheel up", 0, 120, 0},
        {"End", VK_END, 0, -1},
        {"wheel up 2", 0, 240, 30},
        {"Escape", VK_ESCAPE, 0, -1},
        {"a letter", 'A', 0, -1},
    };
    for (const auto& s : steps) {
        if (s.key != 0) {
            m_panel.onKeyDown(s.key);
        } else {
            m_panel.onMouseWheel(s.wheel);
        }
        EXPECT_EQ(s.shown, m_panel.getShownPly()) << s.what;
        // The shown row, or the latest, stays in view.
        const int focus = s.shown < 0 ? m_panel.getLatestRow() : s.shown;
        EXPECT_LE(m_panel.getTopRow(), focus) << s.what;
        EXPECT_GT(m_panel.getTopRow() + visible, focus) << s.what;
    }
}

TEST_F(MoveList, ClickingARowShowsItsPositionAndTheLatestReturns) {
    playMoves(m_gc, shuffles(8));
    m_panel.updateGame(m_gc, std::vector<TDiceValue>(32, 6));
    EXPECT_EQ(ScreenLayer::EH_RESULT_REDRAW, clickRow(25));
    EXPECT_EQ(25, m_panel.getShownPly());
    EXPECT_EQ(ScreenLayer::EH_RESULT_SUCCESS,
              m_panel.dispatchLButtonUp(0, PANEL_LEFT + 100, PANEL_TOP + 5))
        << "the header is no row";
    EXPECT_EQ(25, m_panel.getShownPly());
    clickRow(32);
    EXPECT_FALSE(m_panel.isBrowsing()) << "the latest move is the game itself";

    // A game that changes under a browse ends it.
    m_panel.onKeyDown(VK_HOME);
    ASSERT_TRUE(m_panel.isBrowsing());
    playMoves(m_gc, {"1514"});
    m_panel.updateGame(m_gc, std::vector<TDiceValue>(33, 6));
    EXPECT_FALSE(m_panel.isBrowsing());
    EXPECT_EQ(34 - m_panel.getVisibleRows(), m_panel.getTopRow());
}

// Pixels of the panel image.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
Rgb pixelAt(const BitmapImage& img, int x, int y) {
    const std::uint8_t* p = img.getPixels(x, y);
    return {p[2], p[1], p[0]};
}
// Pixels of a box that differ from the colour at its top-left corner.
int inkIn(const BitmapImage& img, int x0, int y0, int w, int h) {
    const Rgb back = pixelAt(img, x0, y0);
    int n = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            n += pixelAt(img, x, y) == back ? 0 : 1;
        }
    }
    return n;
}

TEST_F(MoveList, DrawsRowsWithTheLatestAndTheShownOneMarked) {
    playMoves(m_gc, {"5453", "5153", "4554"});
    m_panel.updateGame(m_gc, std::vector<TDiceValue>{5, 6, 4});
    BitmapImage img;
    img.createBitmap(832, 640, 24);
    ASSERT_EQ(tessaro_ns::ERR_SUCCESS, m_panel.drawScreenLayer(&img));
    const int rowTop = MoveListPanel::HEADER_HEIGHT;
    const auto rowY = [&](int row) { return rowTop + row * MoveListPanel::ROW_HEIGHT; };
    const Rgb latest = {40, 70, 140}, shown = {235, 150, 30}, back = {24, 24, 24};
    EXPECT_EQ(latest, pixelAt(img, 3, rowY(3) + 1));
    EXPECT_EQ(back, pixelAt(img, 3, rowY(2) + 1));
    // Every row has ink in its number, move and die columns.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_GT(inkIn(img, 2, rowY(row), 36, 20), 10) << "number of row " << row;
        EXPECT_GT(inkIn(img, 42, rowY(row), 100, 20), 60) << "move of row " << row;
        EXPECT_GT(inkIn(img, PANEL_WIDTH - 34, rowY(row), 28, 20), 10) << "die of row " << row;
    }
    EXPECT_EQ(0, inkIn(img, 2, rowY(5), PANEL_WIDTH - 4, 20)) << "no row below the last";

    // Browsing marks the shown row and turns the header.
    m_panel.onKeyDown(VK_LEFT);
    m_panel.drawScreenLayer(&img);
    EXPECT_EQ(shown, pixelAt(img, 3, rowY(2) + 1));
    EXPECT_EQ(latest, pixelAt(img, 3, rowY(3) + 1));
    EXPECT_EQ(shown, pixelAt(img, 2, 2));
}

}  // namespace
