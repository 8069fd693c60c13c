#include "Game/DieFilter.h"

#include "Common/TessaroConst.h"

namespace tessaro_ns {
namespace Game {

PosCol getDieColumn(TDiceValue vCons) {
    return (vCons >= 1 && vCons <= BoardState::POS_NUM_COLS) ? vCons - 1 : -1;
}

// Walks to the first action on the column, then over the run, counting the
// fully legal ones; flagged actions alone do not hold the die to a column.
void findDieColumnRun(const BoardState::ActionList& actList, PosCol xCol, ActionListIter& itrHead,
                      ActionListIter& itrTail) {
    const ActionListIter itrEnd = actList.end();
    itrHead = actList.begin();
    while (itrHead != itrEnd && itrHead->xNewCol < xCol) {
        ++itrHead;
    }
    itrTail = itrHead;
    int cntLegs = 0;
    while (itrTail != itrEnd && itrTail->xNewCol == xCol) {
        if (itrTail->fLegals == Common::ALF_LEGAL_ACTION) {
            ++cntLegs;
        }
        ++itrTail;
    }
    if (cntLegs == 0) {
        itrHead = actList.begin();
        itrTail = itrEnd;
    }
}

}  // namespace Game
}  // namespace tessaro_ns
