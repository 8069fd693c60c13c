#ifndef TESSARO_ENGINE_ENGINE_LEVEL4_H
#define TESSARO_ENGINE_ENGINE_LEVEL4_H

#include "EngineImplements.h"

namespace tessaro_ns {
namespace Engine {

// Level 4: judges every candidate the die allows one move deep (mate, a
// stuck rival, mate threats, then captures, mobility and promotion) and
// traces each one. Deterministic and stateless: the same position, side and
// die always give the same action.
// Plays and traces exactly as level 3.
class EngineLevel4 : public EngineImplements {
public:
    EngineLevel4();
    virtual ~EngineLevel4();

    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet);

private:
    EngineLevel4(const EngineLevel4&);
    EngineLevel4& operator=(const EngineLevel4&);
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
