#include "ChildProcess.h"

#include <chrono>

namespace tessaro_ns {
namespace Console {

namespace {

// A line longer than this is handed over in pieces of this size, so that a
// child writing without line ends cannot fill the memory.
const std::size_t MAX_LINE_BYTES = 1 << 16;

// Takes the first line out of pending text; false when none is complete.
bool takeLine(std::string& strPending, std::string& line) {
    const std::size_t posEnd = strPending.find('\n');
    if (posEnd == std::string::npos) {
        if (strPending.size() < MAX_LINE_BYTES) {
            return false;
        }
        line = strPending.substr(0, MAX_LINE_BYTES);
        strPending.erase(0, MAX_LINE_BYTES);
        return true;
    }
    line = strPending.substr(0, posEnd);
    strPending.erase(0, posEnd + 1);
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

}  // namespace

// Collects output until a whole line is there, the time is up or the
// child's output ends; a last line without a line end still counts.
ChildProcess::ReadResult ChildProcess::readLine(std::string& line, int msLimit) {
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(msLimit);
    char bufRead[4096];
    for (;;) {
        if (takeLine(m_strPending, line)) {
            return READ_LINE;
        }
        const long long msLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - Clock::now()).count();
        if (msLeft <= 0) {
            return READ_TIMEOUT;
        }
        const int cbRead = readSome(bufRead, sizeof(bufRead), static_cast<int>(msLeft));
        if (cbRead < 0) {
            if (m_strPending.empty()) {
                return READ_CLOSED;
            }
            line.swap(m_strPending);
            m_strPending.clear();
            return READ_LINE;
        }
        m_strPending.append(bufRead, static_cast<std::size_t>(cbRead));
    }
}

}  // namespace Console
}  // namespace tessaro_ns
