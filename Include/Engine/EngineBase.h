#ifndef TESSARO_ENGINE_ENGINE_BASE_H
#define TESSARO_ENGINE_ENGINE_BASE_H

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Common/ViewBuffer.h"

namespace tessaro_ns {
namespace Engine {

// How long a searching player may think: milliseconds of wall time, a
// number of searched positions and a depth in plies; 0 means no limit of
// that kind. Without a time limit the answer depends on the position, side,
// die and limits alone.
struct SearchLimits {
    int moveTimeMs = 0;
    unsigned long long nodeLimit = 0;
    int depthLimit = 0;
};

// The think time of a searching player given no limits: the window's.
enum { DEFAULT_SEARCH_MOVE_TIME_MS = 200 };

// What a searching player reports after each finished depth and after a
// cut depth that found its answer: the chance of winning of the side to move under its die (0 to
// 1), the same on the centipawn scale of USI front ends, and the expected
// line, first the chosen move (play coordinates, display coordinates 0).
struct SearchReport {
    int depth;
    unsigned long long nodes;
    int timeMs;
    double winRate;
    int scoreCp;
    std::vector<Common::ActionView> pv;
};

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

    // Searching players (level 5) think within the limits last given and
    // keep the chance of winning their last answer expects; the other levels
    // ignore limits and listeners and have no estimate (BOOL_FALSE).
    virtual void setSearchLimits(const SearchLimits& limits);
    virtual Boolean getLastEstimate(double& winRate) const;
    // Called on the searching thread after each finished depth, and once
    // more when a depth cut short by the limits found the answer; the last
    // report's line starts with the answer. An empty function stops them.
    virtual void setSearchListener(const std::function<void(const SearchReport&)>& listener);

    // The factory: the names of the level table (Engine/EngineLevels.h) and
    // "default" for level 3. Any other name writes "Invalid Engine Name [name]" to the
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
