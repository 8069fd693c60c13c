#include "EngineLevel2.h"

#include "EngineTrace.h"

namespace tessaro_ns {
namespace Engine {

namespace {

typedef Game::BoardState BoardState;

// Counts the mover's actions in the new position after which the rival has
// no legal action at all: the mates the mover threatens if it moved again.
int countThreatenedMates(const BoardState::InternState& stNew, PlayerIndex piTurn,
                         BoardState::ActionList& actOwn, BoardState::ActionList& actReplies) {
    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    actOwn.clear();
    BoardState::makeLegalActionList(stNew, piTurn, 0, actOwn);
    int numMates = 0;
    for (size_t s = 0; s < actOwn.size(); ++s) {
        BoardState::InternState stTry = stNew;
        BoardState::playForward(actOwn[s], stTry);
        actReplies.clear();
        BoardState::makeLegalActionList(stTry, piRival, 0, actReplies);
        if (actReplies.empty()) {
            ++numMates;
        }
    }
    return numMates;
}

}  // namespace

EngineLevel2::EngineLevel2() : m_rndGen() {
    m_rndGen.setSeedValue(4357);
}

EngineLevel2::~EngineLevel2() {}

// Tests each candidate for mate, a stuck rival and a mate threat, and scores
// the rest by the rival's mobility times a random factor, lower being better.
ErrCode EngineLevel2::computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                        TConstraint vCons, ActionView& actRet) {
    BoardState bsCur;
    ActionViewList actList;
    ErrCode errRet = ERR_SUCCESS;
    if (openDecision(vbCur, piTurn, vCons, bsCur, actList, actRet, &errRet)) {
        return errRet;
    }
    const int numActs = static_cast<int>(actList.size());

    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    int idxBest = 0;
    double scrBest = 100000.0;
    ActionList actReplies, actOwn, actFollow;
    TBitBoard bbFrom;
    TraceLine trcLine;
    for (int r = 0; r < numActs; ++r) {
        InternState stNew = bsCur.getInternState();
        ActionData actData;
        BoardState::encodeActionData(actList[r], &actData);
        BoardState::playForward(actData, stNew);
        actReplies.clear();
        BoardState::makeLegalActionList(stNew, piRival, 0, actReplies);
        int numReplies = static_cast<int>(actReplies.size());
        trcLine.candidateHeader(r, actData);

        const bool flgCheck = BoardState::isCheckState(stNew, piRival, bbFrom) != 0;
        if (flgCheck && numReplies == 0) {
            trcLine << " CHECK MATE";
            trcLine.endLine();
            actRet = actList[r];
            return ERR_SUCCESS;
        }
        if (!flgCheck && numReplies == 0) {
            // Leaving the rival without a move outside check is no win.
            trcLine << "STALE MATE";
            trcLine.endLine();
            continue;
        }
        if (!flgCheck) {
            const int numMates = countThreatenedMates(stNew, piTurn, actOwn, actFollow);
            if (numMates > 0) {
                const double scrCur = -numMates;
                if (scrBest > scrCur) {
                    idxBest = r;
                    scrBest = scrCur;
                }
                trcLine << "TUMERO.";
                trcLine.endLine();
                continue;
            }
        }

        // A check counts the rival's replies three times over.
        if (flgCheck) {
            trcLine << "CHECK.";
            numReplies *= 3;
        }
        const double scrCur =
            scoreMobility(m_rndGen, RANDOM_MAX_VALUE, static_cast<double>(numReplies));
        if (scrBest > scrCur) {
            idxBest = r;
            scrBest = scrCur;
        }
        trcLine << "@ " << scrCur << " / " << scrBest;
        trcLine.endLine();
    }

    trcLine << "# INFO : Select Index = " << idxBest;
    trcLine.endLine();
    actRet = actList[idxBest];
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
