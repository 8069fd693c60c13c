#ifndef TESSARO_ENGINE_ENGINE_BASE_H
#define TESSARO_ENGINE_ENGINE_BASE_H

#include <iosfwd>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Common/ViewBuffer.h"

namespace tessaro_ns {
namespace Engine {

// A computer player: given a snapshot, the side to move and the die (in
// play columns: 1..5 a destination column, anything else every move), it
// picks one action of the die-filtered legal list.
class EngineBase {
public:
    typedef Common::ActionView ActionView;
    typedef Common::ViewBuffer ViewBuffer;
    typedef int TConstraint;

    EngineBase() {}
    virtual ~EngineBase() {}

    // Fills actRet with the chosen action (legality flags and display
    // coordinates 0) and returns ERR_SUCCESS, or ERR_ILLEGAL_ACTION when the
    // side to move has no legal action, leaving actRet unchanged.
    virtual ErrCode computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                      TConstraint vCons, ActionView& actRet) = 0;

    // The factory: "default", "level4", "level3", "level2", "level1",
    // "level0". Any other name writes "Invalid Engine Name [name]" to the
    // standard error stream and throws std::runtime_error.
    static EngineBase* createEngine(const std::string& engName);
    static ErrCode destroyEngine(EngineBase*& ptrEng);

    // Trace output. Engines of levels 2 to 4 explain each candidate, one
    // flushed line at a time, and the factory reports a rejected name, all
    // through traceStream(): the calling thread's trace stream, which is
    // std::cerr until that thread calls setTraceStream. setTraceStream(out)
    // sends this thread's traces to *out (the caller keeps it alive while
    // engines run); setTraceStream(nullptr) discards them, so games run side
    // by side on threads stay silent and never share std::cerr;
    // setTraceStream(&std::cerr) restores the default.
    static std::ostream& traceStream();
    static void setTraceStream(std::ostream* out);

    // Candidate limit. setCandidateLimit(&vMoves) makes the engines that
    // this thread runs choose only among those of their die-allowed
    // candidates that are in vMoves (the same move: play coordinates and
    // piece codes), or among all of them when none is; the caller keeps
    // vMoves alive while engines run. setCandidateLimit(nullptr) lifts it.
    static void setCandidateLimit(const std::vector<ActionView>* ptrMoves);
    static const std::vector<ActionView>* candidateLimit();

private:
    EngineBase(const EngineBase&);
    EngineBase& operator=(const EngineBase&);
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
