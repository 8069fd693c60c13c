#include "Engine/EngineBase.h"

#include <iostream>
#include <stdexcept>

#include "Engine/EngineLevels.h"

namespace tessaro_ns {
namespace Engine {

namespace {

// Each thread's trace destination; null until the thread chooses one.
thread_local std::ostream* g_ptrTrace = nullptr;
thread_local bool g_flgTraceSet = false;
// Each thread's candidate limit; null for none.
thread_local const std::vector<EngineBase::ActionView>* g_ptrCandidateLimit = nullptr;

// Returns the stream without a buffer that stands for discarded traces.
// Writers look at its buffer and write nothing to it, so threads sharing it
// never touch its state. It is not thread_local: MinGW's emulated TLS runs
// the destructors of such objects unreliably at thread exit.
std::ostream& discardStream() {
    static std::ostream s_outDiscard(nullptr);
    return s_outDiscard;
}

}  // namespace

// Answers the calling thread's trace stream: std::cerr unless it chose one.
std::ostream& EngineBase::traceStream() {
    if (!g_flgTraceSet) {
        return std::cerr;
    }
    return g_ptrTrace != nullptr ? *g_ptrTrace : discardStream();
}

// Sends this thread's traces to out, or drops them when out is null.
void EngineBase::setTraceStream(std::ostream* out) {
    g_ptrTrace = out;
    g_flgTraceSet = true;
}

void EngineBase::setCandidateLimit(const std::vector<ActionView>* ptrMoves) {
    g_ptrCandidateLimit = ptrMoves;
}

const std::vector<EngineBase::ActionView>* EngineBase::candidateLimit() {
    return g_ptrCandidateLimit;
}

void EngineBase::setSearchLimits(const SearchLimits&) {}

Boolean EngineBase::getLastEstimate(double&) const {
    return BOOL_FALSE;
}

void EngineBase::setSearchListener(const std::function<void(const SearchReport&)>&) {}

// Creates the engine a name designates; an unknown name is a program error.
EngineBase* EngineBase::createEngine(const std::string& engName) {
    const int level = findEngineLevel(engName);
    if (level >= 0) {
        return engineLevels()[level].create();
    }
    const std::string strError = "Invalid Engine Name [" + engName + "]";
    std::ostream& out = traceStream();
    if (out.rdbuf() != nullptr) {
        out << strError << std::endl;
    }
    throw std::runtime_error(strError);
}

// Releases an engine made by createEngine; a null pointer is left as it is.
ErrCode EngineBase::destroyEngine(EngineBase*& ptrEng) {
    delete ptrEng;
    ptrEng = nullptr;
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
