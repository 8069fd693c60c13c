/*
 * Exercises the reading and writing of SFEN position texts and the writing of moves in USI
 * notation. Good texts go through parseSfen and are compared with a reset board or with the text
 * writeSfen makes from the result. Bad texts must be refused with a given message, and those that
 * are only unreachable must still pass parseSfenLayout. The tests share no state: each fills its
 * own SfenPosition and error string.
 */
#include "Game/Sfen.h"

#include <gtest/gtest.h>

#include <string>

#include "Game/BoardState.h"

namespace {

using tessaro_ns::Game::BoardState;
using tessaro_ns::Game::parseSfen;
using tessaro_ns::Game::SfenPosition;
using tessaro_ns::Game::writeSfen;

TEST(SfenTest, InitialPositionReadsAsTheResetBoard) {
    SfenPosition pos;
    std::string error;
    // ASSERT rather than EXPECT, so that a failed read ends the test before the comparisons use a
    // position that was never filled in.
    ASSERT_TRUE(parseSfen(tessaro_ns::Game::INITIAL_SFEN, pos, error)) << error;
    BoardState board;
    board.resetGameBoard();
    for (int s = 0; s < BoardState::BOARD_SIZE; ++s) {
        EXPECT_EQ(pos.state.m_bsField[s], board.getInternState().m_bsField[s]) << s;
    }
    EXPECT_EQ(pos.turn, 0);
    EXPECT_EQ(pos.moveNumber, 1);
}

TEST(SfenTest, WritesBackWhatItReads) {
    // Each text must already be in the writer's own form, or the comparison fails even when the
    // reading is right: black's hand before white's, pieces in the order R, B, G, S, P, a count
    // only from two up, single spaces and an explicit move number.
    const char* const texts[] = {
        "rbsgk/4p/5/P4/KGSBR b - 1",
        "+P1s1k/K1B2/3s1/p1r2/5 w Rb2g 7",
        "1+r1+s1/4k/+B4/2+b2/K4 b RGS2Pg 12",
        "5/3kB/2R2/5/K4 w RB2G2S2P 1",
    };
    for (const char* text : texts) {
        SfenPosition pos;
        std::string error;
        ASSERT_TRUE(parseSfen(text, pos, error)) << text << ": " << error;
        EXPECT_EQ(writeSfen(pos.state, pos.turn, pos.moveNumber), text);
    }
    SfenPosition pos;
    std::string error;
    // Leading, repeated and trailing spaces are skipped, and a missing move number reads as 1.
    // Such a text cannot be in the table above, since writeSfen would not give it back unchanged.
    ASSERT_TRUE(parseSfen("  rbsgk/4p/5/P4/KGSBR   w  - ", pos, error)) << error;
    EXPECT_EQ(pos.turn, 1);
    EXPECT_EQ(pos.moveNumber, 1);
}

TEST(SfenTest, RefusesMalformedTextsSayingWhatAndWhere) {
    struct Case {
        const char* text;
        // Only a part of the expected error, looked up with find, so a row may leave out the
        // wording around it.
        const char* message;
    };
    // Piece totals count board and hands together: with one silver per side on the board, "3s"
    // gives 2 + 3 = 5. The longest pawn count does not fit in 64 bits, so its message quotes the
    // digits as held in hand instead of a sum. A trailing slash opens a sixth, empty rank.
    const Case cases[] = {
        {"", "expected 'BOARD SIDE HANDS [MOVE]', got 0 field(s)"},
        {"rbsgk/4p/5/P4/KGSBR b", "got 2 field(s)"},
        {"rbsgk/4p/5/P4/KGSBR b - 1 x", "got 5 field(s)"},
        {"rbsgk/4p/5/P4 b - 1", "the board has 4 ranks, expected 5"},
        {"rbsgk/4p/5/P4/KGSBR/ b - 1", "the board has 6 ranks, expected 5"},
        {"rbsgk/3p/5/P4/KGSBR b - 1", "rank 2 has 4 squares, expected 5"},
        {"rbsgk/4p/6/P4/KGSBR b - 1", "rank 3 has 6 squares, expected 5"},
        {"rbsgk/4p/5/P4/KGSBRP b - 1", "rank 5 has 6 squares, expected 5"},
        {"rbsgk/4p/5/L4/KGSBR b - 1", "unknown piece letter 'L' in rank 4"},
        {"rbs+gk/4p/5/P4/KGSBR b - 1", "a promotion mark on 'g' in rank 1"},
        {"rbsg+k/4p/5/P4/KGSBR b - 1", "a promotion mark on 'k' in rank 1"},
        {"rbsgk/4p/4+/P4/KGSBR b - 1", "a promotion mark without a piece at the end of rank 3"},
        {"rbsgk/4p/5/P4/KGSBR x - 1", "the side to move must be 'b' or 'w', not 'x'"},
        {"rbsgk/4p/5/P4/KGSBR B - 1", "the side to move must be 'b' or 'w', not 'B'"},
        {"rbsgk/4p/5/5/KGSBR b 0P 1", "bad hand count '0' in the hands '0P'"},
        {"rbsgk/4p/5/5/KGSBR b 2 1", "bad hand count '2' in the hands '2'"},
        {"rbsgk/4p/5/5/KGSBR b 000P 1", "bad hand count '000' in the hands '000P'"},
        {"rbsgk/4p/5/5/KGSBR b Px 1", "unknown piece letter 'x' in the hands 'Px'"},
        {"rbsg1/4p/5/5/KGSBR b k 1", "a king cannot be held in hand"},
        {"rbsgk/4p/5/P4/KGSBR b P 1", "too many pawns: 3 (the game has 2)"},
        {"rbsgk/4p/5/P4/KGSBR b 99999999R 1", "too many rooks"},
        {"rbsgk/4p/5/P4/KGSBR b 3s 1", "too many silvers: 5 (the game has 2)"},
        {"rbsgk/4p/5/K4/KGSBR b - 1", "black has 2 kings (one per side)"},
        {"rbsgk/4p/5/P4/KGSBR b 999999999999999999999P 1",
         "too many pawns: 999999999999999999999 in hand (the game has 2)"},
        {"rbsgk/4p/5/P4/KGSBR b - 0", "the move number must be a positive integer, not '0'"},
        {"rbsgk/4p/5/P4/KGSBR b - x1", "the move number must be a positive integer, not 'x1'"},
    };
    for (const Case& c : cases) {
        SfenPosition pos = {};
        // No row has 42 as its move number, so a changed value shows that a refused text was
        // partly stored.
        pos.moveNumber = 42;
        std::string error;
        EXPECT_FALSE(parseSfen(c.text, pos, error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.text << "\n  got: " << error << "\n  want: " << c.message;
        EXPECT_EQ(pos.moveNumber, 42) << "a refused text must leave the position alone";
    }
}

// Positions that are well written but that no game reaches are refused by
// the reader, and read as written by the layout reader that tests of the
// rules use.
TEST(SfenTest, RefusesPositionsNoGameReaches) {
    struct Case {
        const char* text;
        // The whole error text here, compared for equality, unlike the fragments of the malformed
        // texts.
        const char* message;
    };
    // Files count from the right and ranks from the top, so the first letter of a text is square
    // 5a. In the black two-pawn row the rook on 1e also attacks the king on 1a along an open file,
    // yet the pawns are what must be reported.
    const Case cases[] = {
        {"5/5/5/5/5 b - 1", "black has no king (one per side)"},
        {"k4/5/5/5/5 b R 1", "black has no king (one per side)"},
        {"5/5/5/5/4K w - 1", "white has no king (one per side)"},
        {"kbsgk/4p/5/P4/KGSBR b - 1", "white has 2 kings (one per side)"},
        // Black could take the king with the rook, hold it and drop it.
        {"rbsgk/5/5/P4/KGSBR b p 1",
         "white, not to move, is in check from 1e (black could take the king)"},
        {"rbsgk/4p/5/P4/K3r w BGS 1",
         "black, not to move, is in check from 1e (white could take the king)"},
        {"Pbsgk/4p/5/5/KGSBR b r 1", "black's unpromoted pawn on 5a stands on its last rank"},
        {"rbsgk/5/5/P4/KGSp1 b R 1", "white's unpromoted pawn on 2e stands on its last rank"},
        {"rbsgk/5/P4/P4/KGSBR b - 1", "black has two unpromoted pawns on file 5 (5c and 5d)"},
        {"rbsgk/4p/4p/5/KGSBR w - 1", "white has two unpromoted pawns on file 1 (1b and 1c)"},
    };
    for (const Case& c : cases) {
        SfenPosition pos = {};
        std::string error;
        EXPECT_FALSE(parseSfen(c.text, pos, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
        // Shows that the text itself is well formed, so the refusal above can only come from the
        // position.
        EXPECT_TRUE(tessaro_ns::Game::parseSfenLayout(c.text, pos, error))
            << c.text << ": " << error;
    }
    // Unusual but reachable: a promoted pawn beside a pawn on its file, the
    // side to move in check, promoted pawns on the last rank.
    for (const char* text : {"rbs1k/5/+P3g/P4/KGSBR b - 1", "k4/5/5/4r/4K b - 1",
                             "+Pbsgk/4p/5/5/KGSBR b r 1", "rbsgk/5/5/P4/KGSB+p w R 1"}) {
        // In the first text the gold on 1c shields white's king from the rook on 1e; without it
        // the position would be refused, as black is to move.
        SfenPosition pos;
        std::string error;
        EXPECT_TRUE(parseSfen(text, pos, error)) << text << ": " << error;
    }
}

TEST(SfenTest, UsiMovesOfBoardMovesPromotionsAndDrops) {
    typedef BoardState::ActionData ActionData;
    // The target comes first, then the source, both counted from zero: column 4, row 2 is 5c and
    // column 4, row 3 is 5d, hence "5d5c".
    const ActionData pawnStep = {4, 2, 4, 3, 0, 1, 1, 0, 0};
    const ActionData promotion = {4, 0, 4, 1, 0, 2, 8, 0, 0};
    // A drop has no source square, so both source values are -1. The piece letter is a capital for
    // either side, as the white rook's "R*1e" shows.
    const ActionData blackDrop = {2, 2, -1, -1, 0, 0, 1, 1, 0};
    const ActionData whiteDrop = {0, 4, -1, -1, 0, 0, 15, 11, 0};
    EXPECT_EQ(tessaro_ns::Game::writeUsiAction(pawnStep), "5d5c");
    EXPECT_EQ(tessaro_ns::Game::writeUsiAction(promotion), "5b5a+");
    EXPECT_EQ(tessaro_ns::Game::writeUsiAction(blackDrop), "P*3c");
    EXPECT_EQ(tessaro_ns::Game::writeUsiAction(whiteDrop), "R*1e");
}

}  // namespace
