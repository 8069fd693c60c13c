#ifndef TESSARO_ENGINE_ENGINE_LEVEL3_H
#define TESSARO_ENGINE_ENGINE_LEVEL3_H

#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

// Level 3: judges every candidate the die allows one move deep (mate, a
// stuck rival, mate threats, then captures, mobility and promotion) and
// traces each one. Deterministic and stateless: the same position, side and
// die always give the same action.
class EngineLevel3 : public EngineImplements {
public:
    EngineLevel3();
    virtual ~EngineLevel3();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);

private:
    EngineLevel3(const EngineLevel3&);
    EngineLevel3& operator=(const EngineLevel3&);
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
