/*
 * Checks the board's conversions to and from view form, its play and undo of action records, and
 * its report when a king is missing. Positions come from SFEN text or resetGameBoard, go through
 * playForward and playBackward, and are then compared byte by byte with a copy taken beforehand.
 * Internal squares count from zero with column 0 at the right edge, so an SFEN row runs from
 * column 4 down to 0.
 */
#include "Game/BoardState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Common/DefaultShogiPieces.h"
#include "Support/SfenFixture.h"

namespace {

using namespace tessaro_ns::Common;
using tessaro_ns::Game::BoardState;
typedef BoardState::ActionData ActionData;
typedef BoardState::InternState InternState;

// Compares raw bytes, so hand entry 0 has to match as well, although it holds no piece count.
bool sameState(const InternState& a, const InternState& b) {
    return std::memcmp(&a, &b, sizeof(InternState)) == 0;
}

// The number is column * 5 + row, so (1, 0) gives 5 and (4, 4) gives 4 * 5 + 4 = 24.
TEST(BoardStateTest, SquareNumbersRunColumnByColumn) {
    EXPECT_EQ(BoardState::getMatrixPos(0, 0), 0);
    EXPECT_EQ(BoardState::getMatrixPos(0, 4), 4);
    EXPECT_EQ(BoardState::getMatrixPos(1, 0), 5);
    EXPECT_EQ(BoardState::getMatrixPos(4, 4), 24);
}

TEST(BoardStateTest, InitialPositionSnapshot) {
    BoardState board;
    board.resetGameBoard();
    ViewBuffer view;
    std::memset(&view, 0, sizeof(view));
    board.copyToViewBuffer(view);
    EXPECT_EQ(view.numPlayers, 2);
    EXPECT_EQ(view.numRows, 5);
    EXPECT_EQ(view.numCols, 5);
    // Column 0 of the view is the left edge, internally column 4, so these rows read in the same
    // order as SFEN.
    const EFieldPiece top[5] = {FIELD_WHITE_ROOK, FIELD_WHITE_BISHOP, FIELD_WHITE_SILVER,
                                FIELD_WHITE_GOLD, FIELD_WHITE_KING};
    const EFieldPiece bottom[5] = {FIELD_BLACK_KING, FIELD_BLACK_GOLD, FIELD_BLACK_SILVER,
                                   FIELD_BLACK_BISHOP, FIELD_BLACK_ROOK};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(view.fpBoard[0][c], top[c]);
        EXPECT_EQ(view.fpBoard[4][c], bottom[c]);
    }
    EXPECT_EQ(view.fpBoard[1][4], FIELD_WHITE_PAWN);
    EXPECT_EQ(view.fpBoard[3][0], FIELD_BLACK_PAWN);
    const EHandPiece blackHand[6] = {HAND_BLACK_PAWN,   HAND_BLACK_SILVER, HAND_BLACK_GOLD,
                                     HAND_BLACK_BISHOP, HAND_BLACK_ROOK,   HAND_BLACK_KING};
    for (int p = 0; p < 2; ++p) {
        ASSERT_EQ(view.numHandTypes[p], 6);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(view.hpIndex[p][k], blackHand[k] + (p == 0 ? 0 : 8));
            EXPECT_EQ(view.hpCount[p][k], 0);
        }
    }
}

TEST(BoardStateTest, SnapshotRoundTripAndPartialHands) {
    const InternState st = tessaro_test::stateOf("1+r1sk/4b/2S2/P4/K4 w PGbg 1");
    ViewBuffer view;
    BoardState::copyToViewBuffer(st, view);
    InternState back;
    // The 0x55 fill exposes skipped fields: a square or counter that the encoder left alone would
    // keep the pattern and fail the comparison.
    std::memset(&back, 0x55, sizeof(back));
    BoardState::encodeFromViewBuffer(view, back);
    back.m_hcHands[0] = 0;  // entry 0 is never used
    EXPECT_TRUE(sameState(st, back));

    // A buffer that lists no hand entries leaves the counters as they were.
    view.numHandTypes[0] = 0;
    view.numHandTypes[1] = 0;
    InternState kept = st;
    kept.m_hcHands[BoardState::IHAND_WHITE_ROOK] = 2;
    BoardState::encodeFromViewBuffer(view, kept);
    EXPECT_EQ(kept.m_hcHands[BoardState::IHAND_WHITE_ROOK], 2);
    EXPECT_EQ(kept.m_hcHands[BoardState::IHAND_BLACK_PAWN], 1);
}

TEST(BoardStateTest, CapturingAPromotedRookAndTakingItBack) {
    InternState st = tessaro_test::stateOf("k4/5/2+r2/2G2/4K b - 1");
    const InternState before = st;
    // Fields in order: destination column and row, origin column and row, captured piece, piece
    // before and after the move, hand piece dropped, flags. The capture keeps its promoted code
    // because the hand counter records a plain rook, from which undo could not tell that the piece
    // had been promoted.
    const ActionData act = {2,
                            2,
                            2,
                            3,
                            BoardState::BOARD_WHITE_PR_ROOK,
                            BoardState::BOARD_BLACK_GOLD,
                            BoardState::BOARD_BLACK_GOLD,
                            0,
                            0};
    BoardState::playForward(act, st);
    EXPECT_EQ(st.m_hcHands[BoardState::IHAND_BLACK_ROOK], 1);
    EXPECT_EQ(BoardState::getFieldPiece(st, 2, 2), BoardState::BOARD_BLACK_GOLD);
    EXPECT_EQ(BoardState::getFieldPiece(st, 2, 3), BoardState::BOARD_EMPTY_SQUARE);
    BoardState::playBackward(act, st);
    EXPECT_TRUE(sameState(st, before));
}

TEST(BoardStateTest, PromotionAndDropRecordsRoundTrip) {
    InternState st = tessaro_test::stateOf("4k/P4/5/5/K4 b S 1");
    const InternState before = st;
    const ActionData promote = {
        4, 0, 4, 1, 0, BoardState::BOARD_BLACK_PAWN, BoardState::BOARD_BLACK_PR_PAWN, 0, 0};
    // A drop has no origin: both old coordinates are -1 and the moved piece is 0, while the
    // dropped piece stands in fpAfter and its hand counter in hpiDrop.
    const ActionData drop = {
        2, 3, -1, -1, 0, 0, BoardState::BOARD_BLACK_SILVER, BoardState::IHAND_BLACK_SILVER, 0};
    BoardState::playForward(promote, st);
    BoardState::playForward(drop, st);
    EXPECT_EQ(BoardState::getFieldPiece(st, 4, 0), BoardState::BOARD_BLACK_PR_PAWN);
    EXPECT_EQ(BoardState::getFieldPiece(st, 2, 3), BoardState::BOARD_BLACK_SILVER);
    EXPECT_EQ(st.m_hcHands[BoardState::IHAND_BLACK_SILVER], 0);
    BoardState::playBackward(drop, st);
    BoardState::playBackward(promote, st);
    EXPECT_TRUE(sameState(st, before));

    ActionView view;
    BoardState::decodeActionData(drop, &view);
    // The view counts from 1, so the missing origin -1 becomes 0 and the destination (2, 3)
    // becomes (3, 4).
    EXPECT_EQ(view.xPlayOldCol, 0);
    EXPECT_EQ(view.yPlayOldRow, 0);
    EXPECT_EQ(view.xPlayNewCol, 3);
    EXPECT_EQ(view.yPlayNewRow, 4);
    EXPECT_EQ(view.fpMoved, FIELD_EMPTY_SQUARE);
    EXPECT_EQ(view.fpAfter, FIELD_BLACK_SILVER);
    EXPECT_EQ(view.hpiDrop, HAND_BLACK_SILVER);
    ActionData again;
    BoardState::encodeActionData(view, &again);
    EXPECT_EQ(std::memcmp(&again, &drop, sizeof(drop)), 0);
}

// Minishogi has no lances or knights, so their codes turn into 0, the value for an empty square or
// no drop. The record starts uninitialised, so the encoder itself has to write these zeros.
TEST(BoardStateTest, LanceAndKnightCodesEncodeToEmpty) {
    ActionView view = {};
    view.fpMoved = FIELD_BLACK_LANCE;
    view.fpAfter = FIELD_WHITE_PR_KNIGHT;
    view.hpiDrop = HAND_WHITE_LANCE;
    ActionData act;
    BoardState::encodeActionData(view, &act);
    EXPECT_EQ(act.fpMoved, 0);
    EXPECT_EQ(act.fpAfter, 0);
    EXPECT_EQ(act.hpiDrop, 0);
}

// Plays random legal games forward, then takes every action back.
TEST(BoardStateTest, RandomGamesPlayBackToTheStart) {
    std::mt19937 rng(20261221);
    for (int game = 0; game < 50; ++game) {
        BoardState board;
        board.resetGameBoard();
        const InternState start = board.getInternState();
        BoardState::ActionList played;
        for (int ply = 0; ply < 60; ++ply) {
            BoardState::ActionList moves;
            board.makeLegalActionList(ply % 2, 0, moves);
            if (moves.empty()) {
                break;
            }
            played.push_back(moves[rng() % moves.size()]);
            board.playForward(played.back());
        }
        // Last action first, because later plies may have changed the squares that an earlier
        // record names.
        for (auto it = played.rbegin(); it != played.rend(); ++it) {
            board.playBackward(*it);
        }
        ASSERT_TRUE(sameState(board.getInternState(), start)) << "game " << game;
    }
}

TEST(BoardStateTest, EmptyBoardReportsTheMissingKing) {
    BoardState board;
    // The 7 is a leftover entry that isCheckState has to clear even when it finds no king.
    BoardState::TBitBoard from = {7};
    testing::internal::CaptureStderr();
    const unsigned int checks = board.isCheckState(0, from);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(checks, 0u);
    EXPECT_TRUE(from.empty());
    const std::string row = " 0,  0,  0,  0,  0, \n";
    EXPECT_EQ(report, "# FATAL ERROR : No King :6\n" + row + row + row + row + row);
}

// Each report line is a row read from column 4 to column 0, so the white rook (15) comes first and
// the white king (16) last. The 6 in the heading is the code of the black king that was looked
// for.
TEST(BoardStateTest, MissingKingReportShowsTheBoardFromColumnFour) {
    const InternState st = tessaro_test::stateOf("r3k/5/5/5/4P b - 1");
    BoardState::TBitBoard from;
    testing::internal::CaptureStderr();
    BoardState::isCheckState(st, 0, from);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "# FATAL ERROR : No King :6\n"
              "15,  0,  0,  0, 16, \n"
              " 0,  0,  0,  0,  0, \n"
              " 0,  0,  0,  0,  0, \n"
              " 0,  0,  0,  0,  0, \n"
              " 0,  0,  0,  0,  1, \n");
}

}  // namespace
