#ifndef TESSARO_GAME_FAST_MOVE_GEN_H
#define TESSARO_GAME_FAST_MOVE_GEN_H

#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {
namespace FastMoveGen {

// The fully legal actions of one side, worked out on square sets and pins
// instead of one trial move per candidate. The generator takes positions
// where each side has exactly one king on the board; for any other it
// answers false and does nothing, and the caller uses the table-built list.
// It calls nothing above the position record and its code tables.

enum { MAX_ACTIONS = 512 };

// The actions of one position in generation order: board moves by piece
// code and origin, each promotion twin after its unpromoted option, then
// drops by hand code and square.
struct ActionBuffer {
    BoardState::ActionData actions[MAX_ACTIONS];
    int count;
};

// Appends the actions of cPlayer in the board state's order (by
// destination square, in generation order within a square).
bool appendLegalActions(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                        BoardState::ActionList& actList);

// Fills actBuf with the actions of cPlayer in generation order.
bool generateLegalActions(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                          ActionBuffer& actBuf);

// Fills actBuf with the actions of cPlayer in generation order, or with its
// captures alone when capturesOnly is set and cPlayer is not in check; sets
// bit x of columns for each column x some action lands on, and tells
// whether cPlayer is in check.
bool generateActions(const BoardState::InternState& curStat, PlayerIndex cPlayer, bool capturesOnly,
                     ActionBuffer& actBuf, unsigned& columns, bool& inCheck);

// Counts the actions of cPlayer without keeping them.
bool countLegalActions(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                       unsigned long long& count);

// Whether cPlayer's king is attacked; false for a position without exactly
// one king a side.
bool isInCheck(const BoardState::InternState& curStat, PlayerIndex cPlayer);

// The squares (bit x * 5 + y) a piece of internal code p standing on square
// s reaches with the squares of occ occupied, before legality.
TSR_UInt32 pieceAttacks(int p, int s, TSR_UInt32 occ);

// The squares each side's pieces other than its king reach, and those its
// king reaches, with the squares of occ (those of the board's pieces)
// occupied.
void sideAttacks(const BoardState::InternState& curStat, TSR_UInt32 occ, TSR_UInt32 attacks[2],
                 TSR_UInt32 kingReach[2]);

}  // namespace FastMoveGen
}  // namespace Game
}  // namespace tessaro_ns

#endif
