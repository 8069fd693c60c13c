#ifndef TESSARO_GAME_PIECE_TABLES_H
#define TESSARO_GAME_PIECE_TABLES_H

// Conversion tables of the internal piece and hand codes, shared by the
// sources of the rules library, and the arithmetic of those codes.

#include "Common/TessaroConst.h"
#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {
namespace PieceTables {

// The six kinds of piece, in the order of the codes: the unpromoted black
// board code and the black hand code of a kind are both the kind plus 1.
// A side has ten board codes, the six kinds and then the promoted pawn,
// silver, bishop and rook; white's codes are black's plus 10 on the board
// and plus 6 in hand.
enum PieceKind {
    KIND_PAWN,
    KIND_SILVER,
    KIND_GOLD,
    KIND_BISHOP,
    KIND_ROOK,
    KIND_KING,
    NUM_PIECE_KINDS
};
enum { NUM_SIDE_CODES = 10 };

// Black's promoted code of each kind; 0 for gold and king, which do not
// promote.
inline constexpr int s_tblPromotedBlack[NUM_PIECE_KINDS] = {
    BoardState::BOARD_BLACK_PR_PAWN,   BoardState::BOARD_BLACK_PR_SILVER, 0,
    BoardState::BOARD_BLACK_PR_BISHOP, BoardState::BOARD_BLACK_PR_ROOK,   0};

// The board code of side's piece of a kind, unpromoted.
constexpr int pieceCode(PlayerIndex side, int kind) {
    return side * NUM_SIDE_CODES + BoardState::BOARD_BLACK_PAWN + kind;
}

// The board code of side's promoted piece of a kind that promotes.
constexpr int promotedCode(PlayerIndex side, int kind) {
    return side * NUM_SIDE_CODES + s_tblPromotedBlack[kind];
}

// The hand code of side's pieces of a kind.
constexpr int handCode(PlayerIndex side, int kind) {
    return side * NUM_PIECE_KINDS + BoardState::IHAND_BLACK_PAWN + kind;
}

// The kind of a hand code other than 0.
constexpr int kindOfHand(int hand) {
    return (hand - BoardState::IHAND_BLACK_PAWN) % NUM_PIECE_KINDS;
}

// Whether a board code other than 0 is a promoted piece.
constexpr bool isPromotedCode(int code) {
    return (code - 1) % NUM_SIDE_CODES + 1 >= BoardState::BOARD_BLACK_PR_PAWN;
}

// Indexed by internal board code 0..20.
inline constexpr int s_tblDecodeField[21] = {0,  1,  4,  5,  6,  7,  8,  9,  12, 13, 14,
                                             15, 18, 19, 20, 21, 22, 23, 26, 27, 28};
inline constexpr int s_tblPromNew[21] = {-1, 7,  8,  -1, 9,  10, -1, -1, -1, -1, -1,
                                         17, 18, -1, 19, 20, -1, -1, -1, -1, -1};
inline constexpr int s_tblPieceOwner[21] = {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            1,  1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr int s_tblCatchToHand[21] = {0, 7, 8, 9, 10, 11, 12, 7, 8, 10, 11,
                                             1, 2, 3, 4, 5,  6,  1,  2, 4, 5};
// The kind of each board code, a promoted piece counting as its kind; -1
// for the empty square.
inline constexpr int s_tblCodeKind[21] = {-1, 0, 1, 2, 3, 4, 5, 0, 1, 3, 4,
                                          0,  1, 2, 3, 4, 5, 0, 1, 3, 4};

static_assert(pieceCode(Common::PLAYER_WHITE, KIND_KING) == BoardState::BOARD_WHITE_KING &&
                  promotedCode(Common::PLAYER_WHITE, KIND_ROOK) ==
                      BoardState::BOARD_WHITE_PR_ROOK &&
                  handCode(Common::PLAYER_WHITE, KIND_KING) == BoardState::IHAND_WHITE_KING,
              "the code arithmetic follows the code enumerations");

// Indexed by internal hand code 0..12.
inline constexpr int s_tblDecodeHands[13] = {0, 1, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16};
inline constexpr int s_tblHandsOwner[13] = {-1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
inline constexpr int s_tblHandConv[13] = {0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16};

// Indexed by the shared codes; lance and knight codes map to 0.
inline constexpr int s_tblEncodeField[29] = {0,  1, 0, 0,  2,  3,  4,  5,  6,  7, 0, 0,  8,  9, 10,
                                             11, 0, 0, 12, 13, 14, 15, 16, 17, 0, 0, 18, 19, 20};
inline constexpr int s_tblEncodeHands[17] = {0, 1, 0, 0, 2, 3, 4, 5, 6, 7, 0, 0, 8, 9, 10, 11, 12};

// Applies an action to a position; the record alone defines the change.
inline void applyAction(const BoardState::ActionData& actFwd, BoardState::InternState& curStat) {
    if (actFwd.fpMoved != 0) {
        curStat.m_bsField[BoardState::getMatrixPos(actFwd.xOldCol, actFwd.yOldRow)] =
            BoardState::BOARD_EMPTY_SQUARE;
    }
    curStat.m_bsField[BoardState::getMatrixPos(actFwd.xNewCol, actFwd.yNewRow)] = actFwd.fpAfter;
    if (actFwd.fpCatch != 0) {
        ++curStat.m_hcHands[s_tblCatchToHand[actFwd.fpCatch]];
    }
    if (actFwd.hpiDrop != 0) {
        --curStat.m_hcHands[actFwd.hpiDrop];
    }
}

}  // namespace PieceTables
}  // namespace Game
}  // namespace tessaro_ns

#endif
