#ifndef TESSARO_ENGINE_ENGINE_TRACE_H
#define TESSARO_ENGINE_ENGINE_TRACE_H

#include <sstream>

#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Engine {

// One line of an engine's reasoning, collected piece by piece and written
// whole, with a flush, to the thread's trace stream. Numbers take the
// stream's default format (plain decimal; doubles with six significant
// digits). While traces are discarded nothing is formatted at all.
class TraceLine {
public:
    TraceLine();

    // Building the line
    TraceLine& operator<<(const char* text);
    TraceLine& operator<<(int value);
    TraceLine& operator<<(double value);

    // "# INFO : [r] <from>-><to>=<piece>..." for candidate r, with the
    // origin 0 0 for a drop and the internal code standing on the target.
    TraceLine& candidateHeader(int index, const Game::BoardState::ActionData& actData);

    // "[<from><to><piece>] " for a follow-up move, all figures back to back.
    TraceLine& followUp(const Game::BoardState::ActionData& actData);

    // Writing: ends the line, flushes it and starts the next one empty.
    void endLine();

private:
    TraceLine(const TraceLine&);
    TraceLine& operator=(const TraceLine&);

    bool m_flgLive;
    std::ostringstream m_ossLine;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
