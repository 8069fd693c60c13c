#ifndef TESSARO_GAME_POSITION_CHECK_H
#define TESSARO_GAME_POSITION_CHECK_H

#include <string>

#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {

// Tells whether a position read from outside could arise in a game: no kind
// more often than the game has it (2, one king per side), each side with its
// king, the side not to move not in check, no unpromoted pawn on its last
// rank and no two unpromoted pawns of one side on a file. On a fault returns
// false and puts into error what is wrong and where (squares as in USI:
// "3a" is file 3, top rank). Every position reader calls it before handing a
// position on; the rules themselves accept any position.
bool checkReachablePosition(const BoardState::InternState& state, PlayerIndex turn,
                            std::string& error);

}  // namespace Game
}  // namespace tessaro_ns

#endif
