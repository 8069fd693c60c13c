#include "ChildProcess.h"

#include <chrono>

namespace tessaro_ns {
namespace Console {

namespace {

// A line longer than this is dropped whole, so that a child writing
// without line ends cannot fill the memory, and no part of a long line can
// pass for a line of its own.
const std::size_t MAX_LINE_BYTES = 1 << 16;

// Takes the first line out of pending text; false when none is complete.
// flgSkipping is set while the rest of an overlong line is being dropped.
bool takeLine(std::string& strPending, bool& flgSkipping, std::string& line) {
    for (;;) {
        const std::size_t posEnd = strPending.find('\n');
        if (flgSkipping) {
            strPending.erase(0, posEnd == std::string::npos ? std::string::npos : posEnd + 1);
            flgSkipping = posEnd == std::string::npos;
            if (flgSkipping) {
                return false;
            }
            continue;
        }
        if (posEnd == std::string::npos) {
            if (strPending.size() > MAX_LINE_BYTES) {
                strPending.clear();
                flgSkipping = true;
            }
            return false;
        }
        if (posEnd > MAX_LINE_BYTES) {
            strPending.erase(0, posEnd + 1);
            continue;
        }
        line = strPending.substr(0, posEnd);
        strPending.erase(0, posEnd + 1);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        return true;
    }
}

}  // namespace

// Collects output until a whole line is there, the time is up or the
// child's output ends; a last line without a line end still counts.
ChildProcess::ReadResult ChildProcess::readLine(std::string& line, int msLimit) {
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(msLimit);
    char bufRead[4096];
    for (;;) {
        if (takeLine(m_strPending, m_flgSkipping, line)) {
            return READ_LINE;
        }
        const long long msLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - Clock::now()).count();
        if (msLeft <= 0) {
            return READ_TIMEOUT;
        }
        const int cbRead = readSome(bufRead, sizeof(bufRead), static_cast<int>(msLeft));
        if (cbRead < 0) {
            if (m_strPending.empty() || m_flgSkipping) {
                m_strPending.clear();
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
