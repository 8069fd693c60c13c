#ifndef TESSARO_ENGINE_ENGINE_LEVEL1_H
#define TESSARO_ENGINE_ENGINE_LEVEL1_H

#include "Common/MersenneTwister.h"
#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

// Level 1: the action leaving the rival the fewest replies, blurred by a
// random factor between 8 and 12; an action leaving no reply is taken at once.
// Its generator is seeded with 4357 on creation and never again, so a new
// engine replays the same choices for the same positions and dice.
class EngineLevel1 : public EngineImplements {
public:
    EngineLevel1();
    virtual ~EngineLevel1();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);

private:
    typedef Common::MersenneTwister RandomGenerator;

    // A generator word masked to 28 bits and scaled to 0.0 .. 4.0.
    enum { RANDOM_MAX_VALUE = 0x0FFFFFFF };
    typedef Common::MersenneTwister::TResultInt RandResult;

    EngineLevel1(const EngineLevel1&);
    EngineLevel1& operator=(const EngineLevel1&);

    RandomGenerator m_rndGen;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
