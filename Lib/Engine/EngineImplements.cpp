#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

namespace {

// Finds the run of entries whose destination column equals vCons in a list
// sorted by destination column; an empty run widens to the whole list.
template <typename Iter, typename ColumnOf>
void selectColumnRun(Iter itBegin, Iter itEnd, int vCons, ColumnOf columnOf, Iter& itHead,
                     Iter& itTail) {
    itHead = itBegin;
    while (itHead != itEnd && columnOf(*itHead) < vCons) {
        ++itHead;
    }
    itTail = itHead;
    while (itTail != itEnd && columnOf(*itTail) == vCons) {
        ++itTail;
    }
    if (itHead == itTail) {
        itHead = itBegin;
        itTail = itEnd;
    }
}

}  // namespace

EngineImplements::EngineImplements() {}

EngineImplements::~EngineImplements() {}

// Decodes the legal actions and keeps those the die allows.
ErrCode EngineImplements::makeLegalActionList(const BoardState& curStat, PlayerIndex piTurn,
                                              TConstraint vCons, ActionViewList& actList) {
    ActionList actFull;
    const ErrCode retErr = curStat.makeLegalActionList(piTurn, 0, actFull);
    actList.clear();
    actList.reserve(actFull.size());
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }

    ActionViewList actViews(actFull.size());
    for (size_t i = 0; i < actFull.size(); ++i) {
        BoardState::decodeActionData(actFull[i], &actViews[i]);
    }
    ActViewIter itHead, itTail;
    selectColumnRun(
        actViews.cbegin(), actViews.cend(), vCons,
        [](const ActionView& act) { return act.xPlayNewCol; }, itHead, itTail);
    actList.assign(itHead, itTail);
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
    selectColumnRun(
        actFull.cbegin(), actFull.cend(), vCons, [](const ActionData& act) { return act.xNewCol; },
        itHead, itTail);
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

// Tells whether piTurn is in check and has no legal action at all.
Boolean EngineImplements::isCheckMateState(const InternState& curStat, PlayerIndex piTurn) {
    TBitBoard bbFrom;
    if (BoardState::isCheckState(curStat, piTurn, bbFrom) == 0) {
        return BOOL_FALSE;
    }
    ActionList actList;
    BoardState::makeLegalActionList(curStat, piTurn, 0, actList);
    return actList.empty() ? BOOL_TRUE : BOOL_FALSE;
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
