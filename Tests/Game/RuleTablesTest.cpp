/*
 * Checks the precomputed rule tables, which hold sets of squares as 32-bit masks with one bit per
 * square. One table gives, for a destination and a piece code, the squares the piece can come
 * from; the other gives the squares between two points that must be empty for a sliding move.
 * Selected entries are compared with hand-written sets, then the tables are swept for properties
 * that hold throughout.
 */
#include "Game/RuleTables.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Game/BoardState.h"

namespace {

using tessaro_ns::Game::BoardState;
using tessaro_ns::Game::RuleTables;

// Bit numbers follow getMatrixPos, so the cell (2, 3) sets bit 2 * 5 + 3 = 13.
TSR_UInt32 squares(std::initializer_list<std::pair<int, int>> cells) {
    TSR_UInt32 set = 0;
    for (const auto& c : cells) {
        set |= TSR_UInt32(1) << BoardState::getMatrixPos(c.first, c.second);
    }
    return set;
}

TEST(RuleTablesTest, MoveFromTheCentreSquare) {
    struct Case {
        int code;
        TSR_UInt32 from;
    };
    // These are origins, not targets: black moves towards row 0, so its pawn reaches (2, 2) from
    // (2, 3). Sliders list distant squares too, such as (2, 0) for the rook, as this table ignores
    // blocking pieces.
    const Case cases[] = {
        {BoardState::BOARD_BLACK_PAWN, squares({{2, 3}})},
        {BoardState::BOARD_WHITE_PAWN, squares({{2, 1}})},
        {BoardState::BOARD_BLACK_GOLD, squares({{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}, {3, 3}})},
        {BoardState::BOARD_BLACK_SILVER, squares({{1, 1}, {1, 3}, {2, 3}, {3, 1}, {3, 3}})},
        {BoardState::BOARD_WHITE_GOLD, squares({{1, 2}, {1, 1}, {2, 1}, {2, 3}, {3, 2}, {3, 1}})},
        {BoardState::BOARD_BLACK_ROOK,
         squares({{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 3}, {2, 4}, {3, 2}, {4, 2}})},
        {BoardState::BOARD_WHITE_BISHOP,
         squares({{0, 0}, {1, 1}, {3, 3}, {4, 4}, {0, 4}, {1, 3}, {3, 1}, {4, 0}})},
        {BoardState::BOARD_BLACK_PR_ROOK, squares({{0, 2},
                                                   {1, 2},
                                                   {2, 0},
                                                   {2, 1},
                                                   {2, 3},
                                                   {2, 4},
                                                   {3, 2},
                                                   {4, 2},
                                                   {1, 1},
                                                   {1, 3},
                                                   {3, 1},
                                                   {3, 3}})},
        {BoardState::BOARD_EMPTY_SQUARE, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RuleTables::s_tblMoveFrom[12][c.code], c.from) << "piece code " << c.code;
    }
}

// These squares are row 4 of each column; a black pawn would have to come from a row 5, which does
// not exist.
TEST(RuleTablesTest, BlackPawnNeverArrivesOnTheBottomRow) {
    for (const int k : {4, 9, 14, 19, 24}) {
        EXPECT_EQ(RuleTables::s_tblMoveFrom[k][BoardState::BOARD_BLACK_PAWN], 0u) << k;
    }
}

// Squares 0 and 4 are the ends of column 0, so bits 1, 2 and 3 lie between them, giving 0xE in
// either direction. The long diagonal from 0 to 24 passes 6, 12 and 18.
TEST(RuleTablesTest, PinMasksHoldTheSquaresBetween) {
    EXPECT_EQ(RuleTables::getPinMask(BoardState::BOARD_BLACK_ROOK, 0, 4), 0xEu);
    EXPECT_EQ(RuleTables::getPinMask(BoardState::BOARD_BLACK_ROOK, 4, 0), 0xEu);
    EXPECT_EQ(RuleTables::getPinMask(BoardState::BOARD_BLACK_BISHOP, 0, 24),
              (1u << 6) | (1u << 12) | (1u << 18));
    // Adjacent squares and stepping pieces need nothing empty.
    EXPECT_EQ(RuleTables::getPinMask(BoardState::BOARD_BLACK_ROOK, 0, 1), 0u);
    EXPECT_EQ(RuleTables::getPinMask(BoardState::BOARD_BLACK_PR_BISHOP, 0, 5), 0u);
}

TEST(RuleTablesTest, EverySetStaysOnTheBoardAndPinsAreSymmetric) {
    // Bits 25 to 31 match no square, so a set one would mean a move computed past the edge.
    const TSR_UInt32 offBoard = ~((TSR_UInt32(1) << 25) - 1);
    // The codes skipped here, such as 15 for the white rook, belong to pieces that slide and so
    // can have squares in between.
    const int steppers[] = {1, 2, 3, 6, 7, 8, 11, 12, 13, 16, 17, 18};
    for (int p = 0; p < RuleTables::NUM_PIECE_TYPES; ++p) {
        for (int a = 0; a < 25; ++a) {
            EXPECT_EQ(RuleTables::s_tblMoveFrom[a][p] & offBoard, 0u);
            for (int b = 0; b < 25; ++b) {
                EXPECT_EQ(RuleTables::s_tblPin[p][a][b] & offBoard, 0u);
                EXPECT_EQ(RuleTables::s_tblPin[p][a][b], RuleTables::s_tblPin[p][b][a]);
            }
        }
    }
    for (const int p : steppers) {
        for (int a = 0; a < 25; ++a) {
            for (int b = 0; b < 25; ++b) {
                ASSERT_EQ(RuleTables::s_tblPin[p][a][b], 0u) << p;
            }
        }
    }
}

}  // namespace
