// What the board layer draws beside and over the pieces: the counts in hand,
// the coordinates, the turned pictures, a dragged piece, and the promotion
// panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChoiceScreen.h"
#include "GameWindowTestSupport.h"
#include "TextMask.h"

namespace {

using namespace game_window_test;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::PixelMatrix;
using tessaro_ns::Win32::BitmapImage;
using tessaro_ns::Win32::PromotionScreen;
using tessaro_ns::Win32::TextMask;

const Colour kBadge = {60, 30, 20};
const Colour kLabel = {70, 40, 10};

// Pixels of a badge cell: the dark square, and white where the digit is.
struct BadgeLook {
    int dark, white;
};

BadgeLook badgeAt(const PixelMatrix& frame, int x, int y) {
    BadgeLook look = {0, 0};
    const int left = (x + 1) * 64 + 45, top = (y + 1) * 64 + 43;
    for (int dy = 0; dy < 17; ++dy) {
        for (int dx = 0; dx < 17; ++dx) {
            const Colour c = colourAt(frame, left + dx, top + dy);
            look.dark += c == kBadge;
            look.white += c == (Colour{255, 255, 255});
        }
    }
    return look;
}

TEST_F(BoardWithSheets, AHandPieceHeldTwiceShowsItsCount) {
    // Black holds two golds and a bishop, white two silvers.
    setupSfen(m_scr, "r3k/4p/5/P4/K3R b 2GB2s 1");
    for (bool turned : {false, true}) {
        m_scr.setBoardTurned(turned);
        m_scr.drawScreenLayer(&m_frame);
        const int black = m_scr.handRow(0), white = m_scr.handRow(1);
        const BadgeLook gold = badgeAt(m_frame, 2, black);
        EXPECT_GT(gold.dark, 150) << turned;  // most of the 17 x 17 square
        EXPECT_GT(gold.white, 4) << turned;   // the digit
        EXPECT_GT(badgeAt(m_frame, 1, white).dark, 150) << turned;
        EXPECT_EQ(0, badgeAt(m_frame, 3, black).dark) << turned;  // one bishop: no count
        EXPECT_FALSE(cellIsEmpty(3, black)) << turned;
        EXPECT_EQ(0, badgeAt(m_frame, 2, white).dark) << turned;  // nothing held
    }

    // On the selected cell the badge stays as it is: drawn over the green.
    m_scr.setBoardTurned(false);
    m_scr.drawScreenLayer(&m_frame);
    const BadgeLook plain = badgeAt(m_frame, 2, 6);
    m_scr.onLButtonDown(0, cellPixelX(2), cellPixelY(6));
    m_scr.drawScreenLayer(&m_frame);
    const BadgeLook selected = badgeAt(m_frame, 2, 6);
    EXPECT_EQ(plain.dark, selected.dark);
    EXPECT_EQ(plain.white, selected.white);

    // Dragging one gold away leaves one: the count goes.
    m_scr.onMouseMove(0, 300, 300);
    m_scr.drawScreenLayer(&m_frame);
    EXPECT_EQ(0, badgeAt(m_frame, 2, 6).dark);
    EXPECT_FALSE(cellIsEmpty(2, 6));
}

// Whether a text stands centred at (cx, cy) as the board centres it: its
// fully covered pixels, and only those around it, have the label colour
// (a partly covered pixel is a blend, never the colour itself).
bool showsText(const PixelMatrix& frame, const TextMask& mask, int cx, int cy) {
    const int x0 = cx - mask.getWidth() / 2, y0 = cy - mask.getHeight() / 2;
    int full = 0;
    for (int y = 0; y < mask.getHeight(); ++y) {
        for (int x = 0; x < mask.getWidth(); ++x) {
            if (mask.getCoverage(x, y) == 255) {
                ++full;
                if (colourAt(frame, x0 + x, y0 + y) != kLabel) {
                    return false;
                }
            }
        }
    }
    int coloured = 0;
    for (int y = y0 - 3; y < y0 + mask.getHeight() + 3; ++y) {
        for (int x = x0 - 3; x < x0 + mask.getWidth() + 3; ++x) {
            coloured += colourAt(frame, x, y) == kLabel;
        }
    }
    return full > 0 && coloured == full;
}

TEST_F(BoardWithSheets, CoordinatesStandBesideTheGridAndTurnWithIt) {
    const wchar_t* const files[5] = {L"１", L"２", L"３", L"４", L"５"};
    const wchar_t* const ranks[5] = {L"一", L"二", L"三", L"四", L"五"};
    TextMask fileMask[5], rankMask[5];
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(fileMask[i].render(files[i], 13, true));
        ASSERT_TRUE(rankMask[i].render(ranks[i], 18, true));
    }
    for (bool turned : {false, true}) {
        m_scr.setBoardTurned(turned);
        m_scr.drawScreenLayer(&m_frame);
        for (int k = 0; k < 5; ++k) {
            // Unturned: file 5 at the left and rank 1 at the top.
            const int file = turned ? k + 1 : 5 - k;
            const int rank = turned ? 5 - k : k + 1;
            // Files in the top right corner of the top row's squares.
            const int fx = (k + 1) * 64 + 56, fy = 2 * 64 + 12;
            EXPECT_TRUE(showsText(m_frame, fileMask[file - 1], fx, fy)) << turned << " " << k;
            const int other = file == 1 ? 2 : 1;  // some other number is not there
            EXPECT_FALSE(showsText(m_frame, fileMask[other - 1], fx, fy)) << turned << " " << k;
            // Ranks on the wood right of the grid.
            const int ry = (k + 2) * 64 + 32;
            EXPECT_TRUE(showsText(m_frame, rankMask[rank - 1], 401, ry)) << turned << " " << k;
            const int otherRank = rank == 1 ? 2 : 1;
            EXPECT_FALSE(showsText(m_frame, rankMask[otherRank - 1], 401, ry)) << turned;
        }
    }
}

TEST_F(BoardWithSheets, ATurnedBoardShowsEachPictureGivenAHalfTurn) {
    m_scr.setBoardTurned(true);
    m_scr.drawScreenLayer(&m_frame);
    const PixelMatrix& sheet = s_app->getPieceBitmap();
    // Black's king (sheet cell 7 of row 0) on 5e is seen at cell (4, 1);
    // white's king (cell 7 of row 1) on 1a at cell (0, 5). The middle of a
    // piece picture is neither white nor darkened there when lit.
    const struct {
        int cellX, cellY, sheetX, sheetY;
    } kings[] = {{4, 1, 7 * 64, 0}, {0, 5, 7 * 64, 64}};
    for (const auto& k : kings) {
        const bool lit = m_scr.isHighLighted(k.cellX, k.cellY - 1) == tessaro_ns::BOOL_TRUE;
        int same = 0, total = 0;
        for (int dy = 16; dy < 48; dy += 2) {
            for (int dx = 16; dx < 48; dx += 2) {
                Colour want = colourAt(sheet, k.sheetX + 63 - dx, k.sheetY + 63 - dy);
                if (want == (Colour{255, 255, 255})) {
                    continue;  // keyed out: the board shows through
                }
                if (!lit) {
                    want = {want.r / 2, want.g / 2, want.b / 2};
                }
                ++total;
                same += colourAt(m_frame, (k.cellX + 1) * 64 + dx, (k.cellY + 1) * 64 + dy) == want;
            }
        }
        EXPECT_GT(total, 100);
        EXPECT_EQ(total, same) << k.cellX << "," << k.cellY;
    }
    // The promotion panel takes the board's sheet: the turned pictures.
    EXPECT_NE(&sheet, &m_scr.getPieceSheet());
    m_scr.setBoardTurned(false);
    EXPECT_EQ(&sheet, &m_scr.getPieceSheet());
}

TEST_F(BoardWithSheets, ADraggedPieceFollowsThePointerAndLeavesItsSquareEmpty) {
    // Black's pawn on 5d, view cell (0, 4), dragged to a point between cells.
    m_scr.onLButtonDown(0, cellPixelX(0), cellPixelY(4));
    EXPECT_NE(ERR_SUCCESS, m_scr.drawDraggedPiece(&m_frame));  // not dragging yet
    EXPECT_EQ(tessaro_ns::Win32::ScreenLayer::EH_RESULT_REDRAW, m_scr.onMouseMove(0, 250, 200));
    // Every move of a drag redraws, also within one cell.
    EXPECT_EQ(tessaro_ns::Win32::ScreenLayer::EH_RESULT_REDRAW, m_scr.onMouseMove(0, 251, 201));
    m_scr.drawScreenLayer(&m_frame);
    // The source shows the board under the selection's green, no pawn.
    for (int d = 16; d < 48; d += 4) {
        const Colour back = colourAt(s_app->getBackBitmap(), 64 + d, 5 * 64 + d);
        const Colour green = {back.r * 128 / 256, (back.g * 128 + 255 * 128) / 256,
                              back.b * 128 / 256};
        EXPECT_EQ(green, colourAt(m_frame, 64 + d, 5 * 64 + d)) << d;
    }

    BitmapImage screen;
    screen.createBitmap(832, 640, 24);
    screen.drawRectangle(0, 0, 832, 640, 0, 0, 0);
    ASSERT_EQ(ERR_SUCCESS, m_scr.drawDraggedPiece(&screen));
    // The pawn's picture (sheet cell 0) is centred on the pointer.
    const PixelMatrix& sheet = s_app->getPieceBitmap();
    EXPECT_EQ(colourAt(sheet, 32, 32), colourAt(screen, 251, 201));
    EXPECT_EQ(colourAt(sheet, 32, 20), colourAt(screen, 251, 189));
    EXPECT_EQ((Colour{0, 0, 0}), colourAt(screen, 251 - 32, 201 - 32));  // keyed out

    // Released on a legal target: the pawn stands there, the drag is over.
    m_scr.onMouseMove(0, cellPixelX(0), cellPixelY(3));
    m_scr.onLButtonUp(0, cellPixelX(0), cellPixelY(3));
    EXPECT_NE(ERR_SUCCESS, m_scr.drawDraggedPiece(&screen));
    m_scr.drawScreenLayer(&m_frame);
    EXPECT_FALSE(cellIsEmpty(0, 3));
}

TEST_F(BoardWithSheets, ThePromotionPanelFitsItsPromptAndPictures) {
    PromotionScreen prom;
    prom.setupBitmapImages(*s_app);
    prom.setSelectionList(std::vector<int>{4, 12});
    prom.setPrompt(L"成りますか？");
    const int w = prom.getFittedWidth(), h = prom.getFittedHeight();
    // Two pictures and a margin, the prompt above them: far less than the
    // old 640 x 128 band.
    EXPECT_GE(w, 128);
    EXPECT_LT(w, 200);
    EXPECT_GE(h, 64 + 16);
    EXPECT_LT(h, 128);
    prom.setLeft(100);
    prom.setTop(200);
    prom.setWidth(w);
    prom.setHeight(h);

    BitmapImage work;
    work.createBitmap(832, 640, 24);
    ASSERT_EQ(ERR_SUCCESS, prom.drawScreenLayer(&work));
    const int cx = prom.getCellsLeft(), cy = prom.getCellsTop();
    EXPECT_GT(cy, 12);  // room for the prompt
    const PixelMatrix& pieces = s_app->getPieceBitmap();
    EXPECT_EQ(colourAt(pieces, 3 * 64 + 32, 32), colourAt(work, cx + 32, cy + 32));
    EXPECT_EQ(colourAt(pieces, 11 * 64 + 32, 32), colourAt(work, cx + 64 + 32, cy + 32));
    // The prompt is drawn: dark ink in the band above the pictures.
    int ink = 0;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = colourAt(work, x, y);
            ink += c.r < 100 && c.g < 100 && c.b < 100;
        }
    }
    EXPECT_GT(ink, 20);

    // Clicks in window coordinates: each picture, then the prompt, the
    // margin and outside, which choose nothing.
    const struct {
        int x, y, index;
    } clicks[] = {
        {100 + cx + 10, 200 + cy + 10, 0}, {100 + cx + 64 + 60, 200 + cy + 60, 1},
        {100 + cx + 10, 200 + 4, -1},      {100 + cx - 2, 200 + cy + 10, -1},
        {100 + w + 5, 200 + cy + 10, -1},  {99, 200 + cy + 10, -1},
    };
    for (const auto& c : clicks) {
        prom.dispatchLButtonUp(0, c.x, c.y);
        EXPECT_EQ(c.index, prom.getUserSelect()) << c.x << "," << c.y;
    }
}

}  // namespace
