#include "EngineImplements.h"

#include "Game/DieFilter.h"

namespace tessaro_ns {
namespace Engine {

namespace {

bool isSameMove(const Common::ActionView& avLhs, const Common::ActionView& avRhs) {
    return avLhs.xPlayNewCol == avRhs.xPlayNewCol && avLhs.yPlayNewRow == avRhs.yPlayNewRow &&
           avLhs.xPlayOldCol == avRhs.xPlayOldCol && avLhs.yPlayOldRow == avRhs.yPlayOldRow &&
           avLhs.fpMoved == avRhs.fpMoved && avLhs.fpAfter == avRhs.fpAfter &&
           avLhs.hpiDrop == avRhs.hpiDrop && avLhs.fpCatch == avRhs.fpCatch;
}

// Keeps the candidates the thread's candidate limit names; when it names
// none of them, all stay.
void applyCandidateLimit(std::vector<Common::ActionView>& actList) {
    const std::vector<Common::ActionView>* ptrLimit = EngineBase::candidateLimit();
    if (ptrLimit == nullptr) {
        return;
    }
    std::vector<Common::ActionView> actKept;
    for (const Common::ActionView& actView : actList) {
        for (const Common::ActionView& actLimit : *ptrLimit) {
            if (isSameMove(actView, actLimit)) {
                actKept.push_back(actView);
                break;
            }
        }
    }
    if (!actKept.empty()) {
        actList.swap(actKept);
    }
}

}  // namespace

EngineImplements::EngineImplements() {}

EngineImplements::~EngineImplements() {}

// Keeps the legal actions the die allows and decodes them.
ErrCode EngineImplements::makeLegalActionList(const BoardState& curStat, PlayerIndex piTurn,
                                              TConstraint vCons, ActionViewList& actList) {
    ActionList actFull;
    const ErrCode retErr = curStat.makeLegalActionList(piTurn, 0, actFull);
    actList.clear();
    actList.reserve(actFull.size());
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }

    ActIter itHead, itTail;
    Game::findDieColumnRun(actFull, Game::getDieColumn(vCons), itHead, itTail);
    actList.resize(itTail - itHead);
    for (size_t i = 0; itHead != itTail; ++itHead, ++i) {
        BoardState::decodeActionData(*itHead, &actList[i]);
    }
    return ERR_SUCCESS;
}

// Keeps the internal records the die allows; a column outside 0..4 keeps all.
ErrCode EngineImplements::makeLegalActionList(const InternState& curStat, PlayerIndex piTurn,
                                              TConstraint vCons, ActionList& actList) {
    ActionList actFull;
    const ErrCode retErr = BoardState::makeLegalActionList(curStat, piTurn, 0, actFull);
    actList.clear();
    if (vCons < 0 || vCons > 4) {
        actList.swap(actFull);
        return retErr;
    }
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }

    ActIter itHead, itTail;
    Game::findDieColumnRun(actFull, vCons, itHead, itTail);
    actList.assign(itHead, itTail);
    return ERR_SUCCESS;
}

// Counts, per die face, the actions after which the rival is checkmated.
EngineImplements::ActionCount EngineImplements::findCheckMateActions(const InternState& curStat,
                                                                     PlayerIndex piTurn,
                                                                     const ActionList& actList,
                                                                     ActionCount* nCounts) {
    for (int i = 0; i < ENGINE_IDICE_ANY_MOVE; ++i) {
        nCounts[i] = -1;
    }
    nCounts[ENGINE_IDICE_ANY_MOVE] = 0;

    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    for (ActIter itr = actList.begin(); itr != actList.end(); ++itr) {
        InternState stNext = curStat;
        BoardState::playForward(*itr, stNext);
        const int nx = itr->xNewCol;
        if (nCounts[nx] < 0) {
            nCounts[nx] = 0;
        }
        if (isCheckMateState(stNext, piRival) == BOOL_TRUE) {
            ++nCounts[nx];
            ++nCounts[ENGINE_IDICE_ANY_MOVE];
        }
    }

    // A column no action lands on lets the die allow every action.
    ActionCount numFaces = 0;
    for (int i = 0; i <= ENGINE_IDICE_ANY_MOVE; ++i) {
        if (nCounts[i] < 0) {
            nCounts[i] = nCounts[ENGINE_IDICE_ANY_MOVE];
        }
        if (nCounts[i] > 0) {
            ++numFaces;
        }
    }
    return numFaces;
}

// Finds the first action of the list that checkmates the rival.
Boolean EngineImplements::findCheckMateAction(const InternState& curStat, PlayerIndex piTurn,
                                              const ActionViewList& actList, ActViewIter* itrRet) {
    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    for (ActViewIter itr = actList.begin(); itr != actList.end(); ++itr) {
        InternState stNext = curStat;
        ActionData actData;
        BoardState::encodeActionData(*itr, &actData);
        BoardState::playForward(actData, stNext);
        if (isCheckMateState(stNext, piRival) == BOOL_TRUE) {
            *itrRet = itr;
            return BOOL_TRUE;
        }
    }
    *itrRet = actList.end();
    return BOOL_FALSE;
}

// Tells whether piTurn is in check and has no legal action at all: the
// board state's checkmate, which no die changes.
Boolean EngineImplements::isCheckMateState(const InternState& curStat, PlayerIndex piTurn) {
    return BoardState::isCheckMateState(curStat, piTurn);
}

// Scores a candidate by the rival's mobility blurred by one random draw.
double EngineImplements::scoreMobility(Common::MersenneTwister& rndGen, TSR_UInt32 maxValue,
                                       double numReplies) {
    const double fRand = (rndGen.getNext() & maxValue) * 4.0 / maxValue;
    return numReplies * (fRand + 8.0);
}

// Lists the candidates the die allows and settles zero or one of them.
Boolean EngineImplements::openDecision(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                       TConstraint vCons, BoardState& bsCur,
                                       ActionViewList& actList, ActionView& actRet,
                                       ErrCode* pResult) {
    bsCur.encodeFromViewBuffer(vbCur);
    actList.clear();
    makeLegalActionList(bsCur, piTurn, vCons, actList);
    applyCandidateLimit(actList);
    if (actList.empty()) {
        *pResult = ERR_ILLEGAL_ACTION;
        return BOOL_TRUE;
    }
    if (actList.size() == 1) {
        actRet = actList[0];
        *pResult = ERR_SUCCESS;
        return BOOL_TRUE;
    }
    return BOOL_FALSE;
}

}  // namespace Engine
}  // namespace tessaro_ns
