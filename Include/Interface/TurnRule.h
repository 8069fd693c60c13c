#ifndef TESSARO_INTERFACE_TURN_RULE_H
#define TESSARO_INTERFACE_TURN_RULE_H

#include "Common/ConfiguredTessaro.h"
#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Common {
class MersenneTwister;
struct ActionView;
}  // namespace Common

namespace Interface {

class GameController;

// The turn of a game, the same for the window, the terminal game and
// self-play: a turn starts with the die unset (6); an automatic die is
// drawn from the generator, except for a side in check, which plays with 6
// and draws nothing; after the move the turn passes and the die is unset
// again.

// The die of an automatic roll: the low 28 bits of the generator's next
// output scaled to 1..6.
TDiceValue drawDieValue(Common::MersenneTwister& rndGen);

// The die of a turn rolled automatically: 6 for a side in check (nothing is
// drawn), else drawDieValue.
TDiceValue rollTurnDie(const GameController& gcCtrl, Common::MersenneTwister& rndGen);

// Plays an action and ends the turn: the controller plays it, passes the
// turn and the next side starts with the die unset (6). An action the
// controller refuses changes nothing and its error is returned.
ErrCode playTurnAction(GameController& gcCtrl, const Common::ActionView& actFwd);

// Decides who won when the side to move has no action at all: without an
// action in check it is checkmated; outside check the controller's
// game-over test records the side that cannot move as the winner. Returns
// the winning side.
PlayerIndex winnerWithoutAction(GameController& gcCtrl, PlayerIndex side);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
