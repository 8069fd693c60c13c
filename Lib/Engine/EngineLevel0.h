#ifndef TESSARO_ENGINE_ENGINE_LEVEL0_H
#define TESSARO_ENGINE_ENGINE_LEVEL0_H

#include "Common/MersenneTwister.h"
#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

// Level 0: a uniformly random choice among the actions the die allows.
// Its generator is seeded with 4357 on creation and never again, so a new
// engine replays the same choices for the same positions and dice.
class EngineLevel0 : public EngineImplements {
public:
    EngineLevel0();
    virtual ~EngineLevel0();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);

private:
    typedef Common::MersenneTwister RandomGenerator;

    EngineLevel0(const EngineLevel0&);
    EngineLevel0& operator=(const EngineLevel0&);

    RandomGenerator m_rndGen;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
