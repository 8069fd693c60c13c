#ifndef TESSARO_ENGINE_DICE_SEARCH_H
#define TESSARO_ENGINE_DICE_SEARCH_H

#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Common/ViewBuffer.h"
#include "Engine/EngineBase.h"

namespace tessaro_ns {
namespace Engine {

// The search of level 5 for analysis: each call starts from an empty
// transposition table, so with no time limit the same arguments always
// give the same answer.

// One side's turn searched under its die.
struct TurnSearch {
    Boolean found;                       // BOOL_FALSE: the side has no legal move
    Common::ActionView bestMove;         // play coordinates, display coordinates 0
    double winRate;                      // the side's chance of winning after it
    int depth;                           // plies of the last finished depth
    unsigned long long nodes;            // positions searched
    std::vector<Common::ActionView> pv;  // the expected line, bestMove first
};

// The best move of side to move in view and its chance of winning, with die
// 1..5 (a column) or 6 (any move); a side in check plays with 6 whatever
// the die. Without a legal move, found is BOOL_FALSE and winRate is the
// game's verdict: 0 when in check, 1 when not (the side wins).
TurnSearch searchTurn(const Common::ViewBuffer& view, PlayerIndex side, TDiceValue die,
                      const SearchLimits& limits);

// The chance of winning of side to move before its die is rolled: the mean
// of searchTurn over the faces 1 to 6 (a face whose column has no move
// plays as 6), or the 6 alone for a side in check.
double estimateBeforeRoll(const Common::ViewBuffer& view, PlayerIndex side,
                          const SearchLimits& limits);

// A chance of winning on the centipawn scale of USI front ends (0.5 is 0),
// held within +-30000.
int winRateToCp(double winRate);

}  // namespace Engine
}  // namespace tessaro_ns

#endif
