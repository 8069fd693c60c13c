/*
 * Picks a move that tends to leave the rival few legal replies. openDecision settles zero or one
 * candidate; otherwise each is played on its own copy of the position, and scoreMobility blurs its
 * reply count with a draw from the engine's generator, so a choice also depends on earlier calls.
 */
#include "EngineLevel1.h"

namespace tessaro_ns {
namespace Engine {

EngineLevel1::EngineLevel1() : m_rndGen() {
    m_rndGen.setSeedValue(4357);
}

EngineLevel1::~EngineLevel1() {}

// Scores each candidate by the rival's reply count times a random factor,
// lower being better; a candidate that leaves no reply ends the search.
ErrCode EngineLevel1::computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                        TConstraint vCons, ActionView& actRet) {
    BoardState bsCur;
    ActionViewList actList;
    ErrCode errRet = ERR_SUCCESS;
    if (openDecision(vbCur, piTurn, vCons, bsCur, actList, actRet, &errRet)) {
        return errRet;
    }
    const size_t numActs = actList.size();

    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    size_t idxBest = 0;
    // Each reply weighs 8 to 12, so 20 replies score 160 to 240 and 30 score 240 to 360, far below
    // this start.
    double scrBest = 100000.0;
    ActionList actReplies;
    for (size_t r = 0; r < numActs; ++r) {
        InternState stNew = bsCur.getInternState();
        ActionData actData;
        BoardState::encodeActionData(actList[r], &actData);
        BoardState::playForward(actData, stNew);

        actReplies.clear();
        BoardState::makeLegalActionList(stNew, piRival, 0, actReplies);
        const size_t numReplies = actReplies.size();
        // No check test is made here: a stuck rival ends the loop like a mated one, without a
        // draw.
        if (numReplies == 0) {
            idxBest = r;
            break;
        }

        const double scrCur =
            scoreMobility(m_rndGen, RANDOM_MAX_VALUE, static_cast<double>(numReplies));
        if (scrBest > scrCur) {
            idxBest = r;
            scrBest = scrCur;
        }
    }

    actRet = actList[idxBest];
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
