#ifndef TESSARO_ENGINE_ENGINE_LEVEL2_H
#define TESSARO_ENGINE_ENGINE_LEVEL2_H

#include "Common/MersenneTwister.h"
#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

// Level 2: level 1's mobility rule with three tactical tests per candidate:
// a mate is played at once, a move leaving the rival stuck outside check is
// avoided, and a mate threat beats any mobility score. Each candidate is
// traced, one line each.
// Its generator is seeded with 4357 on creation and never again, so a new
// engine replays the same choices for the same positions and dice.
class EngineLevel2 : public EngineImplements {
public:
    EngineLevel2();
    virtual ~EngineLevel2();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);

private:
    typedef Common::MersenneTwister RandomGenerator;

    // A generator word masked to 28 bits and scaled to 0.0 .. 4.0.
    enum { RANDOM_MAX_VALUE = 0x0FFFFFFF };
    typedef Common::MersenneTwister::TResultInt RandResult;

    EngineLevel2(const EngineLevel2&);
    EngineLevel2& operator=(const EngineLevel2&);

    RandomGenerator m_rndGen;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
