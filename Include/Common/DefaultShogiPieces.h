#ifndef TESSARO_COMMON_DEFAULT_SHOGI_PIECES_H
#define TESSARO_COMMON_DEFAULT_SHOGI_PIECES_H

namespace tessaro_ns {
namespace Common {

// Board piece codes shared by every subsystem: two runs of 14, black then
// white (white = black + 14). Lance and knight codes never occur on a 5 x 5
// board of this game.
enum EFieldPiece {
    FIELD_EMPTY_SQUARE = 0,
    FIELD_BLACK_PAWN = 1,
    FIELD_BLACK_LANCE = 2,
    FIELD_BLACK_KNIGHT = 3,
    FIELD_BLACK_SILVER = 4,
    FIELD_BLACK_GOLD = 5,
    FIELD_BLACK_BISHOP = 6,
    FIELD_BLACK_ROOK = 7,
    FIELD_BLACK_KING = 8,
    FIELD_BLACK_PR_PAWN = 9,
    FIELD_BLACK_PR_LANCE = 10,
    FIELD_BLACK_PR_KNIGHT = 11,
    FIELD_BLACK_PR_SILVER = 12,
    FIELD_BLACK_PR_BISHOP = 13,
    FIELD_BLACK_PR_ROOK = 14,
    FIELD_WHITE_PAWN = 15,
    FIELD_WHITE_LANCE = 16,
    FIELD_WHITE_KNIGHT = 17,
    FIELD_WHITE_SILVER = 18,
    FIELD_WHITE_GOLD = 19,
    FIELD_WHITE_BISHOP = 20,
    FIELD_WHITE_ROOK = 21,
    FIELD_WHITE_KING = 22,
    FIELD_WHITE_PR_PAWN = 23,
    FIELD_WHITE_PR_LANCE = 24,
    FIELD_WHITE_PR_KNIGHT = 25,
    FIELD_WHITE_PR_SILVER = 26,
    FIELD_WHITE_PR_BISHOP = 27,
    FIELD_WHITE_PR_ROOK = 28,
    NUM_FIELD_PIECE_TYPES = 29
};

// Kinds of piece held in a hand; captured pieces come back unpromoted, so
// there are no promoted hand codes.
enum EHandPiece {
    HAND_EMPTY_PIECE = 0,
    HAND_BLACK_PAWN = 1,
    HAND_BLACK_LANCE = 2,
    HAND_BLACK_KNIGHT = 3,
    HAND_BLACK_SILVER = 4,
    HAND_BLACK_GOLD = 5,
    HAND_BLACK_BISHOP = 6,
    HAND_BLACK_ROOK = 7,
    HAND_BLACK_KING = 8,
    HAND_WHITE_PAWN = 9,
    HAND_WHITE_LANCE = 10,
    HAND_WHITE_KNIGHT = 11,
    HAND_WHITE_SILVER = 12,
    HAND_WHITE_GOLD = 13,
    HAND_WHITE_BISHOP = 14,
    HAND_WHITE_ROOK = 15,
    HAND_WHITE_KING = 16,
    NUM_HAND_TYPES = 17
};

}  // namespace Common
}  // namespace tessaro_ns

#endif
