#ifndef TESSARO_GAME_DIE_FILTER_H
#define TESSARO_GAME_DIE_FILTER_H

#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {

// The die filter, the one rule for the person's moves and the computer
// players' candidates: a die naming a column allows the actions landing on
// it, or every action when no fully legal one lands there; any other value
// (6 above all) allows every action. It works on a legal action list as
// BoardState::makeLegalActionList gives it: sorted by destination column,
// so the actions landing on one column form one run.

typedef BoardState::ActionList::const_iterator ActionListIter;

// The 0-based destination column a die value 1..5 names; -1 for any other
// value.
PosCol getDieColumn(TDiceValue vCons);

// Sets [itrHead, itrTail) to the run of actList that lands on column xCol
// (0-based), or to the whole list when no fully legal action lands there
// or xCol is outside 0..4.
void findDieColumnRun(const BoardState::ActionList& actList, PosCol xCol, ActionListIter& itrHead,
                      ActionListIter& itrTail);

}  // namespace Game
}  // namespace tessaro_ns

#endif
