#ifndef TESSARO_GAME_PIECE_MOVES_H
#define TESSARO_GAME_PIECE_MOVES_H

// How each internal piece code moves, stated once for the rule tables and
// the fast generator.

#include "Game/RuleTables.h"

namespace tessaro_ns {
namespace Game {
namespace PieceMoves {

// Steps on a 7 x 7 grid that pads the board with a one-square border, so a
// step off the board lands on a border cell instead of wrapping. North is
// towards row 0, west towards column 4.
enum Direction { N = -1, S = 1, W = 7, E = -7, NW = 6, NE = -8, SW = 8, SE = -6 };

// The column and row change of a step.
constexpr int stepColumn(int step) {
    return step >= NW ? 1 : (step <= SE ? -1 : 0);
}
constexpr int stepRow(int step) {
    return step - 7 * stepColumn(step);
}

// The same step seen from the other side of the board: north and south
// swap.
constexpr int mirroredStep(int step) {
    return 7 * stepColumn(step) - stepRow(step);
}

// Direction lists of every internal piece code. Each list holds its steps
// in falling order and is ended by 0.
struct DirsTables {
    RuleTables::TDirsTable dirs[RuleTables::NUM_PIECE_TYPES];
};

// Completes black's lists (codes 0..10) with white's (codes 11..20), which
// are black's mirrored north to south.
constexpr DirsTables withWhiteMirrored(DirsTables tbl) {
    for (int code = 11; code < RuleTables::NUM_PIECE_TYPES; ++code) {
        const RuleTables::TDirsTable& black = tbl.dirs[code - 10];
        RuleTables::TDirsTable& white = tbl.dirs[code];
        int n = 0;
        for (; black[n] != 0; ++n) {
            // Insertion keeps the falling order.
            int i = n;
            for (const int step = mirroredStep(black[n]); i > 0 && white[i - 1] < step; --i) {
                white[i] = white[i - 1];
            }
            white[i] = mirroredStep(black[n]);
        }
        white[n] = 0;
    }
    return tbl;
}

// Single steps of each internal piece code.
inline constexpr DirsTables s_tblWalkDirs = withWhiteMirrored({{
    {0},
    {N, 0},
    {SW, NW, N, SE, NE, 0},
    {W, NW, S, N, E, NE, 0},
    {0},
    {0},
    {SW, W, NW, S, N, SE, E, NE, 0},
    {W, NW, S, N, E, NE, 0},
    {W, NW, S, N, E, NE, 0},
    {W, S, N, E, 0},
    {SW, NW, SE, NE, 0},
}});

// Slide directions of each internal piece code.
inline constexpr DirsTables s_tblJumpDirs = withWhiteMirrored({{
    {0},
    {0},
    {0},
    {0},
    {SW, NW, SE, NE, 0},
    {W, S, N, E, 0},
    {0},
    {0},
    {0},
    {SW, NW, SE, NE, 0},
    {W, S, N, E, 0},
}});

inline constexpr const RuleTables::TDirsTable (&g_tblWalkDir)[RuleTables::NUM_PIECE_TYPES] =
    s_tblWalkDirs.dirs;
inline constexpr const RuleTables::TDirsTable (&g_tblJumpDir)[RuleTables::NUM_PIECE_TYPES] =
    s_tblJumpDirs.dirs;

// Whether a direction list holds the step.
constexpr bool hasStep(const RuleTables::TDirsTable& tblDirs, int step) {
    for (int d = 0; tblDirs[d] != 0; ++d) {
        if (tblDirs[d] == step) {
            return true;
        }
    }
    return false;
}

}  // namespace PieceMoves
}  // namespace Game
}  // namespace tessaro_ns

#endif
