#include "EngineTrace.h"

#include <ostream>

#include "Engine/EngineBase.h"

namespace tessaro_ns {
namespace Engine {

TraceLine::TraceLine() : m_flgLive(EngineBase::traceStream().rdbuf() != nullptr), m_ossLine() {}

TraceLine& TraceLine::operator<<(const char* text) {
    if (m_flgLive) {
        m_ossLine << text;
    }
    return *this;
}

TraceLine& TraceLine::operator<<(int value) {
    if (m_flgLive) {
        m_ossLine << value;
    }
    return *this;
}

TraceLine& TraceLine::operator<<(double value) {
    if (m_flgLive) {
        m_ossLine << value;
    }
    return *this;
}

// Writes the opening of a candidate's line: index, squares and piece after.
TraceLine& TraceLine::candidateHeader(int index, const Game::BoardState::ActionData& actData) {
    if (m_flgLive) {
        m_ossLine << "# INFO : [" << index << "] " << (actData.xOldCol + 1) << (actData.yOldRow + 1)
                  << "->" << (actData.xNewCol + 1) << (actData.yNewRow + 1) << "="
                  << actData.fpAfter << "...";
    }
    return *this;
}

// Writes one follow-up move of a mate threat in brackets.
TraceLine& TraceLine::followUp(const Game::BoardState::ActionData& actData) {
    if (m_flgLive) {
        m_ossLine << "[" << (actData.xOldCol + 1) << (actData.yOldRow + 1) << (actData.xNewCol + 1)
                  << (actData.yNewRow + 1) << actData.fpAfter << "] ";
    }
    return *this;
}

// Sends the finished line to the trace stream as one flushed write.
void TraceLine::endLine() {
    if (!m_flgLive) {
        return;
    }
    std::ostream& out = EngineBase::traceStream();
    out << m_ossLine.str() << std::endl;
    m_ossLine.str(std::string());
}

}  // namespace Engine
}  // namespace tessaro_ns
