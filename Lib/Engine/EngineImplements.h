#ifndef TESSARO_ENGINE_ENGINE_IMPLEMENTS_H
#define TESSARO_ENGINE_ENGINE_IMPLEMENTS_H

#include <vector>

#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Engine {

// The services every playing level builds on: the die-filtered list of
// candidate actions and the mate-in-one tests.
class EngineImplements : public EngineBase {
public:
    EngineImplements();
    virtual ~EngineImplements();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet) = 0;

protected:
    typedef Game::BoardState BoardState;
    typedef BoardState::InternState InternState;
    typedef BoardState::ActionData ActionData;
    typedef BoardState::ActionList ActionList;
    typedef BoardState::TBitBoard TBitBoard;
    typedef std::vector<ActionView> ActionViewList;
    typedef ActionList::const_iterator ActIter;
    typedef ActionViewList::const_iterator ActViewIter;
    typedef int ActionCount;

    // A count array has one entry per die face: entries 0 to 4 for the
    // destination columns 0 to 4 (faces 1 to 5), this entry for face 6.
    enum { ENGINE_IDICE_ANY_MOVE = 5 };

    // The die filter: the legal actions landing in play column vCons (1..5),
    // or every legal action when none lands there or vCons is outside 1..5.
    static ErrCode makeLegalActionList(const BoardState& curStat, PlayerIndex piTurn,
                                       TConstraint vCons, ActionViewList& actList);

    // The same filter on internal records; vCons is a 0-based column here.
    static ErrCode makeLegalActionList(const InternState& curStat, PlayerIndex piTurn,
                                       TConstraint vCons, ActionList& actList);

    // Mate in one: per die face, how many actions of actList mate the rival
    // (nCounts has six entries); returns how many faces allow a mate.
    static ActionCount findCheckMateActions(const InternState& curStat, PlayerIndex piTurn,
                                            const ActionList& actList, ActionCount* nCounts);

    // Mate in one: the first action of actList that mates, or the end.
    static Boolean findCheckMateAction(const InternState& curStat, PlayerIndex piTurn,
                                       const ActionViewList& actList, ActViewIter* itrRet);

    // Whether piTurn is in check without a legal action, whatever the die.
    static Boolean isCheckMateState(const InternState& curStat, PlayerIndex piTurn);

    // The mobility score of levels 1 and 2, lower being better: the rival's
    // reply count times a random factor from 8.0 to 12.0, drawn from one
    // generator word masked with maxValue and scaled by it.
    static double scoreMobility(Common::MersenneTwister& rndGen, TSR_UInt32 maxValue,
                                double numReplies);

    // The opening every level shares: reads the snapshot into bsCur, lists
    // the candidates the die allows and settles the choice when there are
    // fewer than two: none gives ERR_ILLEGAL_ACTION with actRet untouched,
    // a lone one is played without a trace or a random draw. Returns
    // BOOL_TRUE when *pResult (and actRet) hold the answer.
    static Boolean openDecision(const ViewBuffer& vbCur, PlayerIndex piTurn, TConstraint vCons,
                                BoardState& bsCur, ActionViewList& actList, ActionView& actRet,
                                ErrCode* pResult);

private:
    EngineImplements(const EngineImplements&);
    EngineImplements& operator=(const EngineImplements&);
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
