#ifndef TESSARO_COMMON_ACTION_VIEW_H
#define TESSARO_COMMON_ACTION_VIEW_H

#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Common {

// One move or drop as seen outside the rules.
//
// Play coordinates are 1..5 (column 1 at black's right, row 1 white's back
// rank); a drop has play origin (0, 0), fpMoved FIELD_EMPTY_SQUARE and a
// non-zero hpiDrop. Piece fields hold EFieldPiece codes, hpiDrop an
// EHandPiece code. Display coordinates are what the user sees and types.
struct ActionView {
    PosCol xPlayNewCol;
    PosRow yPlayNewRow;
    PosCol xPlayOldCol;
    PosRow yPlayOldRow;
    PieceIndex fpAfter;
    PieceIndex fpMoved;
    PieceIndex fpCatch;
    PieceIndex hpiDrop;
    ActionFlag fLegals;
    PosCol xDispNewCol;
    PosRow yDispNewRow;
    PosCol xDispOldCol;
    PosRow yDispOldRow;
};

}  // namespace Common
}  // namespace tessaro_ns

#endif
