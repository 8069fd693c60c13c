#include "EngineLevel4.h"

#include "CandidateJudge.h"

namespace tessaro_ns {
namespace Engine {

EngineLevel4::EngineLevel4() {}

EngineLevel4::~EngineLevel4() {}

// Lists the allowed candidates and, from two on, judges them one move deep.
ErrCode EngineLevel4::computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                        TConstraint vCons, ActionView& actRet) {
    BoardState bsCur;
    ActionViewList actList;
    ErrCode errRet = ERR_SUCCESS;
    if (openDecision(vbCur, piTurn, vCons, bsCur, actList, actRet, &errRet)) {
        return errRet;
    }

    actRet = actList[judgeCandidates(bsCur.getInternState(), piTurn, actList)];
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
