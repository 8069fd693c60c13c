// The board seen from either side: the one mapping between squares and view
// cells, and the input, lighting and drawing that follow it.

#include <gtest/gtest.h>

#include <vector>

#include "BoardScreen.h"
#include "GameWindowTestSupport.h"

namespace {

using namespace game_window_test;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Common::ActionView;
namespace Common = tessaro_ns::Common;

TEST(BoardMapping, SquaresAndCellsFromEitherSide) {
    BoardScreen scr;
    scr.resetGame();
    const struct {
        bool turned;
        int file, rank, x, y;
    } cases[] = {
        {false, 5, 1, 0, 1}, {false, 1, 1, 4, 1}, {false, 5, 5, 0, 5},
        {false, 3, 3, 2, 3}, {true, 5, 1, 4, 5},  {true, 1, 1, 0, 5},
        {true, 5, 5, 4, 1},  {true, 3, 3, 2, 3},  {true, 4, 2, 3, 4},
    };
    for (const auto& c : cases) {
        scr.setBoardTurned(c.turned);
        int x = -1, y = -1;
        scr.squareToCell(c.file, c.rank, &x, &y);
        EXPECT_EQ(c.x, x) << c.turned << " " << c.file << c.rank;
        EXPECT_EQ(c.y, y) << c.turned << " " << c.file << c.rank;
    }
    // Every square comes back from its cell, as the mouse builder reads it.
    for (bool turned : {false, true}) {
        scr.setBoardTurned(turned);
        for (int file = 1; file <= 5; ++file) {
            for (int rank = 1; rank <= 5; ++rank) {
                int x = -1, y = -1, f = 0, r = 0;
                scr.squareToCell(file, rank, &x, &y);
                scr.cellToSquare(x, y, &f, &r);
                EXPECT_EQ(file * 10 + rank, f * 10 + r) << turned;
            }
        }
    }
}

TEST(BoardMapping, HandsChangeRowsWithTheTurn) {
    BoardScreen scr;
    scr.resetGame();
    EXPECT_FALSE(scr.isBoardTurned());
    EXPECT_EQ(6, scr.handRow(Common::PLAYER_BLACK));
    EXPECT_EQ(0, scr.handRow(Common::PLAYER_WHITE));
    int x = -1, y = -1;
    scr.handCell(Common::HAND_WHITE_GOLD, &x, &y);
    EXPECT_EQ(2, x);
    EXPECT_EQ(0, y);

    scr.setBoardTurned(true);
    EXPECT_TRUE(scr.isBoardTurned());
    EXPECT_EQ(0, scr.handRow(Common::PLAYER_BLACK));
    EXPECT_EQ(6, scr.handRow(Common::PLAYER_WHITE));
    scr.handCell(Common::HAND_WHITE_GOLD, &x, &y);
    EXPECT_EQ(2, x);
    EXPECT_EQ(6, y);
    scr.handCell(Common::HAND_BLACK_ROOK, &x, &y);
    EXPECT_EQ(4, x);
    EXPECT_EQ(0, y);
    scr.handCell(Common::HAND_EMPTY_PIECE, &x, &y);
    EXPECT_EQ(-1, x);
}

std::vector<ActionView> history(BoardScreen& scr) {
    std::vector<ActionView> hist;
    scr.getGameController().writeActionList(hist);
    return hist;
}

TEST(TurnedBoardInput, DragsAndClicksLandOnTheTurnedSquares) {
    BoardScreen scr;
    scr.resetGame();
    scr.setBoardTurned(true);
    // Black's pawn on 5d is seen at cell (4, 2); a drag one cell down is 5c.
    scr.onLButtonDown(0, cellPixelX(4), cellPixelY(2));
    scr.onMouseMove(0, cellPixelX(4), cellPixelY(3));
    scr.onLButtonUp(0, cellPixelX(4), cellPixelY(3));
    std::vector<ActionView> hist = history(scr);
    ASSERT_EQ(1u, hist.size());
    EXPECT_EQ(54, hist[0].xPlayOldCol * 10 + hist[0].yPlayOldRow);
    EXPECT_EQ(53, hist[0].xPlayNewCol * 10 + hist[0].yPlayNewRow);

    // White's pawn on 1b, seen at cell (0, 4), goes to 1c by clicks.
    scr.onLButtonDown(0, cellPixelX(0), cellPixelY(4));
    scr.onLButtonUp(0, cellPixelX(0), cellPixelY(4));
    scr.onLButtonUp(0, cellPixelX(0), cellPixelY(3));
    scr.onLButtonUp(0, cellPixelX(0), cellPixelY(3));
    hist = history(scr);
    ASSERT_EQ(2u, hist.size());
    EXPECT_EQ(12, hist[1].xPlayOldCol * 10 + hist[1].yPlayOldRow);
    EXPECT_EQ(13, hist[1].xPlayNewCol * 10 + hist[1].yPlayNewRow);
}

TEST(TurnedBoardInput, DropsComeFromTheHandRowOfTheirSide) {
    BoardScreen scr;
    setupSfen(scr, "4k/5/5/P4/K4 w g 1");  // white holds a gold
    scr.setBoardTurned(true);
    // White's hand is the bottom row: the gold (column 2) onto 3c, cell (2, 3).
    EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(2, 6, 2, 3, 0));
    const std::vector<ActionView> hist = history(scr);
    ASSERT_EQ(1u, hist.size());
    EXPECT_EQ(Common::HAND_WHITE_GOLD, hist[0].hpiDrop);
    EXPECT_EQ(33, hist[0].xPlayNewCol * 10 + hist[0].yPlayNewRow);
    // The top row is black's hand, which holds nothing.
    setupSfen(scr, "4k/5/5/P4/K4 w g 1");
    EXPECT_NE(ERR_SUCCESS, scr.setActionInput(2, 0, 2, 3, 0));
}

TEST(TurnedBoardInput, LightingAndAPendingPromotionFollowTheTurn) {
    BoardScreen scr;
    // Black's silver on 4b may go to 4a promoted or not.
    setupSfen(scr, "4k/1S3/5/5/K4 b - 1");
    scr.onLButtonDown(0, cellPixelX(1), cellPixelY(2));  // the silver, unturned
    EXPECT_EQ(BOOL_TRUE, scr.isHighLighted(1, 0));       // 4a, unturned
    scr.setBoardTurned(true);
    int selX = 0, selY = 0;
    scr.getSelectedCell(&selX, &selY);
    EXPECT_EQ(-1, selX);                                 // turning clears the selection
    scr.onLButtonDown(0, cellPixelX(3), cellPixelY(4));  // the silver, turned
    EXPECT_EQ(BOOL_TRUE, scr.isHighLighted(3, 4));       // 4a, turned
    EXPECT_NE(BOOL_TRUE, scr.isHighLighted(1, 0));

    // The promotion is asked on the turned board and chosen on the unturned one.
    scr.clearSelection();
    ASSERT_EQ(ERR_SUCCESS, scr.setActionInput(3, 4, 3, 5, 0));
    ASSERT_EQ(BoardScreen::BSLS_SHOW_PROMOTION, scr.getCurrentState());
    scr.setBoardTurned(false);
    ASSERT_EQ(ERR_SUCCESS, scr.setPromotionOption(0));
    const std::vector<ActionView> hist = history(scr);
    ASSERT_EQ(1u, hist.size());
    EXPECT_EQ(41, hist[0].xPlayNewCol * 10 + hist[0].yPlayNewRow);
}

TEST_F(BoardWithSheets, TurnedBoardPiecesHandsAndMarksStandOnTheirTurnedCells) {
    // Black holds a pawn, white a silver.
    setupSfen(m_scr, "rb1gk/5/5/P4/K1SRB w Ps 1");
    m_scr.setBoardTurned(true);
    m_scr.drawScreenLayer(&m_frame);
    for (int file = 1; file <= 5; ++file) {
        for (int rank = 1; rank <= 5; ++rank) {
            const bool occupied =
                (rank == 1 && file != 3) || (rank == 4 && file == 5) || (rank == 5 && file != 4);
            int x = -1, y = -1;
            m_scr.squareToCell(file, rank, &x, &y);
            EXPECT_EQ(!occupied, cellIsEmpty(x, y)) << file << rank;
        }
    }
    // Hands: black's pawn in the top row, white's silver in the bottom row.
    EXPECT_FALSE(cellIsEmpty(0, 0));
    EXPECT_TRUE(cellIsEmpty(1, 0));
    EXPECT_FALSE(cellIsEmpty(1, 6));
    EXPECT_TRUE(cellIsEmpty(0, 6));

    // A move's red marks follow the squares when the board turns back.
    m_scr.setBoardTurned(false);
    ASSERT_EQ(ERR_SUCCESS, m_scr.setActionInput(0, 1, 0, 2, 0));  // white rook 5a-5b
    for (bool turned : {false, true}) {
        m_scr.setBoardTurned(turned);
        m_scr.drawScreenLayer(&m_frame);
        int x = -1, y = -1;
        m_scr.squareToCell(5, 2, &x, &y);
        const int left = (x + 1) * 64, top = (y + 1) * 64;
        EXPECT_EQ((Colour{255, 0, 0}), colourAt(m_frame, left + 2, top + 2)) << turned;
    }
}

}  // namespace
