#ifndef TESSARO_COMMON_VIEW_BUFFER_H
#define TESSARO_COMMON_VIEW_BUFFER_H

#include "Common/DefaultShogiPieces.h"
#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Common {

// Snapshot of a position as seen outside the rules.
//
// fpBoard[row][col]: row 0 is the top row (white's back rank), column 0 the
// left-most column as black sees the board, so fpBoard[r][c] is the square
// with play coordinates (5 - c, r + 1). Only the first numRows x numCols
// squares, numPlayers sides and numHandTypes[p] hand entries carry meaning.
struct ViewBuffer {
    PlayerIndex numPlayers;
    PosRow numRows;
    PosCol numCols;
    int numHandTypes[MAX_NUM_PLAYERS];
    EFieldPiece fpBoard[MAX_FIELD_ROWS][MAX_FIELD_COLS];
    EHandPiece hpIndex[MAX_NUM_PLAYERS][MAX_HAND_TYPES];
    int hpCount[MAX_NUM_PLAYERS][MAX_HAND_TYPES];
};

}  // namespace Common
}  // namespace tessaro_ns

#endif
