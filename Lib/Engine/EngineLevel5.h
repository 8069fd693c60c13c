#ifndef TESSARO_ENGINE_ENGINE_LEVEL5_H
#define TESSARO_ENGINE_ENGINE_LEVEL5_H

#include <functional>
#include <memory>

#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

class DiceSearcher;

// Level 5: searches ahead through the rival's dice (DiceSearcher) within
// its search limits, by default DEFAULT_SEARCH_MOVE_TIME_MS, and keeps
// the chance of winning of its last answer. One trace line per answer.
// Each answer starts from an empty transposition table, so without a time
// limit the same position, side, die and limits give the same action.
class EngineLevel5 : public EngineImplements {
public:
    EngineLevel5();
    virtual ~EngineLevel5();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);
    virtual void setSearchLimits(const SearchLimits& limits);
    virtual Boolean getLastEstimate(double& winRate) const;
    virtual void setSearchListener(const std::function<void(const SearchReport&)>& listener);

private:
    EngineLevel5(const EngineLevel5&);
    EngineLevel5& operator=(const EngineLevel5&);

    std::unique_ptr<DiceSearcher> m_ptrSearcher;
    SearchLimits m_limits;
    std::function<void(const SearchReport&)> m_listener;
    bool m_flgEstimate;
    double m_lastEstimate;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
