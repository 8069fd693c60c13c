// Pixels the board layer, the overlays and the banners draw, at the
// coordinates the game gives them, with the real sprite sheets.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "BoardScreen.h"
#include "ChoiceScreen.h"
#include "GameWindowTestSupport.h"
#include "TessaroApp.h"
#include "Win32/BitmapImage.h"
#include "Win32/GdiScope.h"

namespace {

using namespace game_window_test;
using tessaro_ns::BOOL_FALSE;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::PixelMatrix;
using tessaro_ns::Win32::BitmapImage;
using tessaro_ns::Win32::DiceScreen;
using tessaro_ns::Win32::PromotionScreen;
using tessaro_ns::Win32::TessaroApp;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb pixelAt(const PixelMatrix& img, int x, int y) {
    const std::uint8_t* p = img.getPixels(x, y);
    return {p[2], p[1], p[0]};
}

// The blend of the drawing code: the old pixel keeps 128 of 256.
Rgb halfBlend(const Rgb& old, const Rgb& col) {
    return {(old.r * 128 + col.r * 128) / 256, (old.g * 128 + col.g * 128) / 256,
            (old.b * 128 + col.b * 128) / 256};
}

// The board with the real sheets, and the background under its pixels.
class WithSheets : public BoardWithSheets {
protected:
    // The board background under a board square's pixel.
    Rgb back(int x, int y) const { return pixelAt(s_app->getBackBitmap(), x, y); }
};

TEST_F(WithSheets, DarkeningSelectionAndPointerBlendOverTheBoard) {
    // Black's pawn (view cell 0, 4) selected and dragged over (0, 3): the
    // pawn's square and its target are lit, every other square darkened.
    m_scr.onLButtonDown(0, cellPixelX(0), cellPixelY(4));
    m_scr.onMouseMove(0, cellPixelX(0), cellPixelY(3));
    ASSERT_EQ(ERR_SUCCESS, m_scr.drawScreenLayer(&m_frame));

    const int px = 64 + 3, py = 4 * 64 + 3;  // a corner of the empty square (1, 3)
    EXPECT_EQ(halfBlend(back(px + 64, py), {0, 0, 0}), pixelAt(m_frame, px + 64, py));
    // The pointer cell, lit, gets the blue blend only.
    EXPECT_EQ(halfBlend(back(px, py), {0, 0, 255}), pixelAt(m_frame, px, py));
    // The selected cell: the green blend over the piece picture's corner.
    const Rgb under = pixelAt(m_frame, 64 + 1, 5 * 64 + 1);
    m_scr.clearSelection();
    m_scr.drawScreenLayer(&m_frame);
    EXPECT_EQ(halfBlend(pixelAt(m_frame, 64 + 1, 5 * 64 + 1), {0, 255, 0}), under);
}

TEST_F(WithSheets, LastMoveMarksAreRedAndOnePixelApart) {
    // Black's pawn 5d-5c: source cell (0, 4), target (0, 3).
    ASSERT_EQ(ERR_SUCCESS, m_scr.setActionInput(0, 4, 0, 3, 0));
    m_scr.drawScreenLayer(&m_frame);
    // Marks are red frames 3 pixels wide starting 2 pixels in; the source is
    // 60 wide, the target 61. They are drawn over the darkening, at full
    // strength on every square, and leave the piece picture (12 pixels in
    // from the sides) as it is.
    const struct { int x, y, width; } marks[] = {{0, 4, 60}, {0, 3, 61}};
    const Rgb red = {255, 0, 0};
    for (const auto& m : marks) {
        const int left = (m.x + 1) * 64, top = (m.y + 1) * 64;
        EXPECT_EQ(red, pixelAt(m_frame, left + 2, top + 2));
        EXPECT_EQ(red, pixelAt(m_frame, left + 1 + m.width, top + 2));
        EXPECT_EQ(red, pixelAt(m_frame, left + 4, top + 32));
        EXPECT_EQ(red, pixelAt(m_frame, left + 32, top + 1 + m.width));
        EXPECT_NE(red, pixelAt(m_frame, left + 2 + m.width, top + 2));
        EXPECT_NE(red, pixelAt(m_frame, left + 1, top + 2));
        EXPECT_NE(red, pixelAt(m_frame, left + 2, top + 1));
        EXPECT_NE(red, pixelAt(m_frame, left + 5, top + 32));  // inside the frame
    }
    // The pawn on its target shows as it does unmarked.
    BitmapImage plain;
    plain.createBitmap(832, 640, 24);
    BoardScreen other;
    other.setApplicationInstance(*s_app);
    other.setupBitmapImages(*s_app);
    setupSfen(other, "rbsgk/4p/P4/5/KGSBR w - 1");
    other.drawScreenLayer(&plain);
    const bool lit = m_scr.isHighLighted(0, 2) == BOOL_TRUE;
    ASSERT_EQ(lit, other.isHighLighted(0, 2) == BOOL_TRUE);
    for (int dy = 8; dy < 56; dy += 4) {
        EXPECT_EQ(pixelAt(plain, 64 + 32, 4 * 64 + dy), pixelAt(m_frame, 64 + 32, 4 * 64 + dy));
    }
}

TEST_F(WithSheets, HandPiecesKeepTheFrameLineUnderTheirWhite) {
    // Black holds a silver; its hand cell (1, 6) shows the piece with the
    // white of the picture keyed out, so the background stays around it.
    setupSfen(m_scr, "rb1gk/4p/5/P4/KGSBR b S 1");
    m_scr.drawScreenLayer(&m_frame);
    const int hx = 2 * 64, hy = 7 * 64;
    const Rgb corner = pixelAt(s_app->getPieceBitmap(), 3 * 64, 0);  // silver, top-left
    ASSERT_EQ((Rgb{255, 255, 255}), corner);
    EXPECT_EQ(back(hx, hy), pixelAt(m_frame, hx, hy));
}

TEST_F(WithSheets, StillBannerBelowTheBoardInCheckAndMate) {
    const struct {
        const char* sfen;
        int srcY, height;
    } cases[] = {
        {"4k/5/4R/5/K4 w - 1", 128, 64},     // white in check
        {"3Gk/3G1/5/5/K4 w - 1", 192, 128},  // white checkmated
    };
    for (const auto& c : cases) {
        setupSfen(m_scr, c.sfen);
        m_scr.drawScreenLayer(&m_frame);
        for (int dy : {0, c.height - 1}) {
            EXPECT_EQ(pixelAt(s_app->getIconsBitmap(), 160, c.srcY + dy),
                      pixelAt(m_frame, 64 + 160, 512 + dy))
                << c.sfen << " row " << dy;
        }
    }
}

TEST_F(WithSheets, OverlaysDrawTheirCells) {
    DiceScreen dice(224, 128, 384, 384);
    dice.setupBitmapImages(*s_app);
    dice.setSelectionList(1);
    BitmapImage work;
    work.createBitmap(832, 640, 24);
    ASSERT_EQ(ERR_SUCCESS, dice.drawScreenLayer(&work));
    // Cell 4 of the grid (row 1, column 1) is white's face 5: sheet cell 10.
    const PixelMatrix& sheet = s_app->getDiceBitmap();
    EXPECT_EQ(pixelAt(sheet, 4 * 128 + 60, 1 * 128 + 60), pixelAt(work, 128 + 60, 128 + 60));
    // Cell 8 is the take-back button: sheet cell 14.
    EXPECT_EQ(pixelAt(sheet, 2 * 128 + 60, 2 * 128 + 70), pixelAt(work, 256 + 60, 256 + 70));

    // Promotion: the two pieces at x 0 and 64, the rest of the band cleared.
    PromotionScreen prom(0, 0, 640, 128);
    prom.setupBitmapImages(*s_app);
    work.drawRectangle(0, 0, 832, 640, 9, 9, 9);
    prom.setSelectionList(std::vector<int>{4, 12});
    ASSERT_EQ(ERR_SUCCESS, prom.drawScreenLayer(&work));
    const PixelMatrix& pieces = s_app->getPieceBitmap();
    EXPECT_EQ(pixelAt(pieces, 3 * 64 + 32, 32), pixelAt(work, 32, 32));
    EXPECT_EQ(pixelAt(pieces, 11 * 64 + 32, 32), pixelAt(work, 64 + 32, 32));
    EXPECT_EQ((Rgb{0, 0, 0}), pixelAt(work, 200, 100));
    EXPECT_EQ((Rgb{9, 9, 9}), pixelAt(work, 700, 10));  // outside the band

    // Eleven codes wrap after ten: the eleventh at (0, 64).
    std::vector<int> codes(10, 1);
    codes.push_back(22);
    prom.setSelectionList(codes);
    prom.drawScreenLayer(&work);
    EXPECT_EQ(pixelAt(pieces, 7 * 64 + 32, 64 + 32), pixelAt(work, 32, 64 + 32));
}

}  // namespace

namespace {

// The picture of a piece code in the sheet, at a point of its cell.
Rgb piecePixel(const TessaroApp& app, int fp, int dx, int dy) {
    return pixelAt(app.getPieceBitmap(), tessaro_ns::Win32::pieceCellLeft(fp) + dx,
                   tessaro_ns::Win32::pieceCellTop(fp) + dy);
}

TEST_F(WithSheets, APastPositionShowsItsPiecesAndMarksAndTakesNoMove) {
    // Black's pawn 5d-5c, white's rook takes it, black's gold 4e-5d.
    playMoves(m_scr.getGameController(), {"5453", "5153", "4554"});
    m_scr.setShownPly(1);
    ASSERT_EQ(ERR_SUCCESS, m_scr.drawScreenLayer(&m_frame));
    const int dx = 32, dy = 44;  // a point of the pictures off their white
    const Rgb pawn = piecePixel(*s_app, 1, dx, dy), rook = piecePixel(*s_app, 21, dx, dy);
    const Rgb bishop = piecePixel(*s_app, 6, dx, dy);
    ASSERT_NE((Rgb{255, 255, 255}), pawn);
    // After move 1: the pawn on 5c (cell 0, 3), white's rook still on 5a,
    // black's bishop still on 2e (cell 3, 5); no square darkened.
    EXPECT_EQ(pawn, pixelAt(m_frame, 64 + dx, 4 * 64 + dy));
    EXPECT_EQ(rook, pixelAt(m_frame, 64 + dx, 2 * 64 + dy));
    EXPECT_EQ(bishop, pixelAt(m_frame, 4 * 64 + dx, 6 * 64 + dy));
    EXPECT_EQ(back(5 * 64 + 3, 3 * 64 + 3), pixelAt(m_frame, 5 * 64 + 3, 3 * 64 + 3));
    // The marks of move 1: from 5d to 5c.
    EXPECT_EQ((Rgb{255, 0, 0}), pixelAt(m_frame, 64 + 2, 5 * 64 + 2));
    EXPECT_EQ((Rgb{255, 0, 0}), pixelAt(m_frame, 64 + 2, 4 * 64 + 2));
    EXPECT_NE((Rgb{255, 0, 0}), pixelAt(m_frame, 3 * 64 + 2, 4 * 64 + 2)) << "no mark of move 3";

    // The start: nothing marked, the pawn home on 5d.
    m_scr.setShownPly(0);
    m_scr.drawScreenLayer(&m_frame);
    EXPECT_EQ(pawn, pixelAt(m_frame, 64 + dx, 5 * 64 + dy));
    EXPECT_NE((Rgb{255, 0, 0}), pixelAt(m_frame, 64 + 2, 5 * 64 + 2));

    // While it is shown, a legal drag of white's (rook 5c-5d) plays nothing;
    // back at the game the same drag plays.
    m_scr.setShownPly(2);
    const auto drag = [&] {
        m_scr.onLButtonDown(0, cellPixelX(0), cellPixelY(3));
        m_scr.onMouseMove(0, cellPixelX(0), cellPixelY(4));
        m_scr.onLButtonUp(0, cellPixelX(0), cellPixelY(4));
    };
    drag();
    EXPECT_EQ(3u, m_scr.getGameController().getHistorySize());
    m_scr.setShownPly(BoardScreen::SHOW_GAME);
    drag();
    EXPECT_EQ(4u, m_scr.getGameController().getHistorySize());
}

TEST_F(WithSheets, APastPositionTurnsWithTheBoard) {
    playMoves(m_scr.getGameController(), {"5453", "5153"});
    ASSERT_EQ(ERR_SUCCESS, m_scr.setBoardTurned(true));
    m_scr.setShownPly(1);
    m_scr.drawScreenLayer(&m_frame);
    const auto cellPoint = [&](int file, int rank, int dx, int dy) {
        BoardScreen::BoardCoord x = -1, y = -1;
        m_scr.squareToCell(file, rank, &x, &y);
        return std::make_pair((x + 1) * 64 + dx, (y + 1) * 64 + dy);
    };
    // After move 1 a piece stands on 5c (the pawn) and on 5a (white's
    // rook), in the cells the turned board gives their squares, and 5b is
    // empty; move 1 (5d to 5c) is marked there.
    for (const auto& sq : {std::make_pair(5, 3), std::make_pair(5, 1)}) {
        const auto pt = cellPoint(sq.first, sq.second, 32, 32);
        EXPECT_NE(back(pt.first, pt.second), pixelAt(m_frame, pt.first, pt.second))
            << "no piece on " << sq.first << sq.second;
    }
    const auto empty = cellPoint(5, 2, 32, 32);
    EXPECT_EQ(back(empty.first, empty.second), pixelAt(m_frame, empty.first, empty.second));
    for (const int rank : {3, 4}) {
        const auto pt = cellPoint(5, rank, 2, 2);
        EXPECT_EQ((Rgb{255, 0, 0}), pixelAt(m_frame, pt.first, pt.second)) << "mark on 5" << rank;
    }
}

}  // namespace
