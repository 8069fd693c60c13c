#ifndef TESSARO_GAME_RULE_TABLES_H
#define TESSARO_GAME_RULE_TABLES_H

#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Game {

// Precomputed geometry of the pieces, built once during static
// initialisation and read-only afterwards.
//
// s_tblMoveFrom[target][code]: the squares from which a piece of that
//     internal code, alone on the board, reaches the target in one move.
// s_tblPin[code][a][b]: for a sliding piece, the squares strictly between a
//     and b when a lies on one of the piece's slide lines through b; else 0.
// A square set is one word, bit f standing for square number x * 5 + y.
class RuleTables {
public:
    enum {
        POS_NUM_ROWS = 5,
        POS_NUM_COLS = 5,
        FIELD_SIZE = 25,
        NUM_PIECE_TYPES = 21,
        NUM_HAND_TYPES = 13,
        MAX_DIRECTIONS = 9
    };

    typedef TSR_UInt32 BitBoardVal;
    typedef int TDirsTable[MAX_DIRECTIONS];
    typedef TSR_UInt32 TMoveTable[FIELD_SIZE];
    typedef TSR_UInt32 TPinsTable[FIELD_SIZE][FIELD_SIZE];

    RuleTables();
    ~RuleTables();

    // Building the tables
    static ErrCode setupRuleTables();
    static ErrCode expandDirTable(const TDirsTable& tblWalk, const TDirsTable& tblJump,
                                  TMoveTable& tblMove, TPinsTable& tblPins);

    // Reading them
    static BitBoardVal getPinMask(PieceIndex piMove, FieldIndex fiTrg, FieldIndex fiSrc) {
        return s_tblPin[piMove][fiTrg][fiSrc];
    }

    static TSR_UInt32 s_tblMoveFrom[FIELD_SIZE][NUM_PIECE_TYPES];
    static TSR_UInt32 s_tblPin[NUM_PIECE_TYPES][FIELD_SIZE][FIELD_SIZE];

private:
    RuleTables(const RuleTables&);
    RuleTables& operator=(const RuleTables&);
};

}  // namespace Game
}  // namespace tessaro_ns

#endif
