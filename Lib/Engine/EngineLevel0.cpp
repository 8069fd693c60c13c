#include "EngineLevel0.h"

namespace tessaro_ns {
namespace Engine {

EngineLevel0::EngineLevel0() : m_rndGen() {
    m_rndGen.setSeedValue(4357);
}

EngineLevel0::~EngineLevel0() {}

// Picks one allowed action at random; a lone candidate costs no draw.
ErrCode EngineLevel0::computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                        TConstraint vCons, ActionView& actRet) {
    BoardState bsCur;
    ActionViewList actList;
    ErrCode errRet = ERR_SUCCESS;
    if (openDecision(vbCur, piTurn, vCons, bsCur, actList, actRet, &errRet)) {
        return errRet;
    }
    const TSR_UInt32 numActs = static_cast<TSR_UInt32>(actList.size());

    actRet = actList[m_rndGen.getNext() % numActs];
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
