#ifndef TESSARO_INTERFACE_TURN_RULE_H
#define TESSARO_INTERFACE_TURN_RULE_H

#include <cstddef>
#include <vector>

#include "Common/ConfiguredTessaro.h"
#include "Common/TessaroConst.h"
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

// Whether the side to move plays with 6 whatever die it chose or rolled:
// it is in check.
bool isTurnDieForced(const GameController& gcCtrl);

// The die the side to move plays with when it chose or rolled die: 6 for a
// side in check, else die.
TDiceValue turnDie(const GameController& gcCtrl, TDiceValue die);

// The die the side to move plays under, as a record keeps it: the
// controller's die with its column counted in play coordinates, whichever
// way the board is shown.
TDiceValue recordedDie(const GameController& gcCtrl);

// The die of a turn rolled automatically: 6 for a side in check (nothing is
// drawn), else drawDieValue.
TDiceValue rollTurnDie(const GameController& gcCtrl, Common::MersenneTwister& rndGen);

// Plays an action and ends the turn: the controller plays it, passes the
// turn and the next side starts with the die unset (6). An action the
// controller refuses changes nothing and its error is returned.
ErrCode playTurnAction(GameController& gcCtrl, const Common::ActionView& actFwd);

// Taking back. The side to move again after one action is taken back is the
// side that played it; when that side is a computer that starts by itself,
// it would only play again at once, so its action and the one before it (the
// player's move) are taken back together. Between two people one action is
// taken back. A take-back is never a way to roll again: the restored turn
// plays with the die that was rolled for it.

// The die of each turn of a game, kept for the take-backs.
class TurnDice {
public:
    // Forgets every die: a new game.
    void clear();
    // Keeps the die under which action number ply (from 0) was played, and
    // whether it had been set (rolled or chosen) or was the unset 6; the
    // dice of later actions, taken back since, are dropped.
    void recordDie(std::size_t ply, TDiceValue die, bool flgSet);
    // The die the turn of action number ply had; false when it had none set.
    bool getDie(std::size_t ply, TDiceValue* pDie) const;

private:
    struct Entry {
        TDiceValue die;
        bool flgSet;
    };
    std::vector<Entry> m_vDice;
};

// How many actions a take-back undoes, given whether each side's computer
// starts by itself: 0 when the game has none, else 1 or 2 (see above).
std::size_t countTakeBackActions(const GameController& gcCtrl,
                                 const bool flgStartsByItself[Common::NUM_PLAYERS]);

// Takes back numActions actions (no more than the game holds): the side that
// played the first of them is to move again, with the die its turn had in
// tdDice, or the die unset (6) when it had none. Returns ERR_SUCCESS when at
// least one action was taken back.
ErrCode takeBackTurns(GameController& gcCtrl, std::size_t numActions, const TurnDice& tdDice,
                      bool* pflgDieSet);

// How a game stands for the side to move: it goes on while the side has an
// action under some die; without one it is checkmated when in check, and
// otherwise has no move.
enum GameEnding { GAME_GOES_ON, GAME_CHECKMATE, GAME_NO_MOVE };
GameEnding judgeGameEnding(const GameController& gcCtrl);

// Decides who won when the side to move has no action at all: without an
// action in check it is checkmated; outside check the controller's
// game-over test records the side that cannot move as the winner. Returns
// the winning side.
PlayerIndex winnerWithoutAction(GameController& gcCtrl, PlayerIndex side);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
