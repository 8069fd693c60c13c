#include "Game/RuleTables.h"

#include "Game/BitSet.h"
#include "PieceMoves.h"

namespace tessaro_ns {
namespace Game {

TSR_UInt32 RuleTables::s_tblMoveFrom[FIELD_SIZE][NUM_PIECE_TYPES];
TSR_UInt32 RuleTables::s_tblPin[NUM_PIECE_TYPES][FIELD_SIZE][FIELD_SIZE];

using PieceMoves::g_tblJumpDir;
using PieceMoves::g_tblWalkDir;

namespace {

// Square number to padded index: 7 * (x + 1) + (y + 1).
const int g_tblConvPos[25] = {8,  9,  10, 11, 12, 15, 16, 17, 18, 19, 22, 23, 24,
                              25, 26, 29, 30, 31, 32, 33, 36, 37, 38, 39, 40};

// Padded index to square number, -1 on the border.
const int g_tblInvPos[49] = {-1, -1, -1, -1, -1, -1, -1, -1, 0,  1,  2,  3,  4,  -1, -1, 5,  6,
                             7,  8,  9,  -1, -1, 10, 11, 12, 13, 14, -1, -1, 15, 16, 17, 18, 19,
                             -1, -1, 20, 21, 22, 23, 24, -1, -1, -1, -1, -1, -1, -1, -1};

}  // namespace

RuleTables::RuleTables() {
    setupRuleTables();
}

RuleTables::~RuleTables() {}

// Builds the move-from and pin tables of every piece code.
ErrCode RuleTables::setupRuleTables() {
    for (int k = 0; k < FIELD_SIZE; ++k) {
        for (int i = 0; i < NUM_PIECE_TYPES; ++i) {
            s_tblMoveFrom[k][i] = 0;
        }
    }
    for (int i = 0; i < NUM_PIECE_TYPES; ++i) {
        // Negated directions are the ones from which the piece arrives.
        TDirsTable tblWalk;
        TDirsTable tblJump;
        for (int d = 0; d < MAX_DIRECTIONS; ++d) {
            tblWalk[d] = -g_tblWalkDir[i][d];
            tblJump[d] = -g_tblJumpDir[i][d];
        }
        TMoveTable tblMove;
        expandDirTable(tblWalk, tblJump, tblMove, s_tblPin[i]);
        for (int k = 0; k < FIELD_SIZE; ++k) {
            s_tblMoveFrom[k][i] = tblMove[k];
        }
    }
    return ERR_SUCCESS;
}

// Expands one piece's direction lists into its per-square sets.
ErrCode RuleTables::expandDirTable(const TDirsTable& tblWalk, const TDirsTable& tblJump,
                                   TMoveTable& tblMove, TPinsTable& tblPins) {
    for (int s = 0; s < FIELD_SIZE; ++s) {
        BitSet bsMove;
        const int t0 = g_tblConvPos[s];
        for (int d = 0; tblWalk[d] != 0; ++d) {
            const int u = g_tblInvPos[t0 + tblWalk[d]];
            if (u >= 0) {
                bsMove.setBitValue(u);
            }
        }
        for (int d = 0; tblJump[d] != 0; ++d) {
            // The walk ends at the first border cell; occupancy plays no part.
            BitSet bsPin;
            for (int t = t0 + tblJump[d]; g_tblInvPos[t] >= 0; t += tblJump[d]) {
                const int u = g_tblInvPos[t];
                bsMove.setBitValue(u);
                tblPins[u][s] = bsPin.getValueBlock();
                bsPin.setBitValue(u);
            }
        }
        tblMove[s] = bsMove.getValueBlock();
    }
    return ERR_SUCCESS;
}

}  // namespace Game
}  // namespace tessaro_ns
