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
    collectCandidates(vbCur, piTurn, vCons, bsCur, actList);
    const TSR_UInt32 numActs = static_cast<TSR_UInt32>(actList.size());
    if (numActs == 0) {
        return ERR_ILLEGAL_ACTION;
    }
    if (numActs == 1) {
        actRet = actList[0];
        return ERR_SUCCESS;
    }

    actRet = actList[m_rndGen.getNext() % numActs];
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
