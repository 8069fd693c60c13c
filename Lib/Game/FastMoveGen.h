#ifndef TESSARO_GAME_FAST_MOVE_GEN_H
#define TESSARO_GAME_FAST_MOVE_GEN_H

#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {
namespace FastMoveGen {

// Appends the fully legal actions of cPlayer in the board state's order
// (by destination square; board moves by piece code and origin, each
// promotion twin after its unpromoted option; then drops by hand code).
// Works on square sets and pins instead of one trial move per candidate.
// Returns false, appending nothing, for a position it does not take: a side
// without exactly one king, which the table-driven generator answers.
bool appendLegalActions(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                        BoardState::ActionList& actList);

// Counts the leaves of the legal action tree of the given depth from
// cPlayer's move; the last ply is counted, not played.
unsigned long long countLeafNodes(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                                  int depth);

}  // namespace FastMoveGen
}  // namespace Game
}  // namespace tessaro_ns

#endif
