/*
 * Appends a game record to a file line by line through a raw descriptor, with the system
 * differences kept in four small helpers. Opening empties the file and resets the byte count and
 * failure flag that later writes depend on. After a failed write, further lines are refused until
 * a file is opened again.
 */
#include "Interface/RecordFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>

#include "Interface/GameController.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tessaro_ns {
namespace Interface {

namespace {

#ifdef _WIN32
const char* const LINE_END = "\r\n";

int openForWriting(const std::string& path) {
    // Binary mode keeps the \r\n of LINE_END from reaching the file as \r\r\n.
    return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long long writeBytes(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned int>(size));
}
void cutTo(int fd, long long size) {
    _chsize_s(fd, size);
}
void closeFile(int fd) {
    _close(fd);
}
#else
const char* const LINE_END = "\n";

int openForWriting(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}
long long writeBytes(int fd, const char* data, std::size_t size) {
    ssize_t written = 0;
    // EINTR means a signal came before any byte was written, so repeating the call cannot
    // duplicate data.
    do {
        written = ::write(fd, data, size);
    } while (written < 0 && errno == EINTR);
    return written;
}
void cutTo(int fd, long long size) {
    // A device such as /dev/full cannot be cut; there is nothing to cut then.
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        return;
    }
}
void closeFile(int fd) {
    ::close(fd);
}
#endif

}  // namespace

std::string recordText(const GameController& gcCtrl, const Common::ActionView& actView) {
    std::ostringstream outStr;
    gcCtrl.writeActionViewSfen(actView, BOOL_TRUE, outStr);
    return outStr.str();
}

RecordFile::~RecordFile() {
    if (m_fd >= 0) {
        closeFile(m_fd);
    }
}

bool RecordFile::open(const std::string& path, std::string& error) {
    const int fd = openForWriting(path);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The old file is closed only now, so a failed open leaves the current record in use.
    if (m_fd >= 0) {
        closeFile(m_fd);
    }
    m_fd = fd;
    m_numBytes = 0;
    m_flgFailed = false;
    return true;
}

// Sends the whole line in one call; a short write is a failure (the disk is
// full), and the part that did reach the file is taken back.
bool RecordFile::writeLine(const std::string& text, std::string& error) {
    if (m_fd < 0 || m_flgFailed) {
        error = "the record stopped at an earlier failed write";
        return false;
    }
    const std::string line = text + LINE_END;
    errno = 0;
    const long long written = writeBytes(m_fd, line.data(), line.size());
    if (written == static_cast<long long>(line.size())) {
        m_numBytes += written;
        return true;
    }
    error = written < 0 ? std::strerror(errno) : "only part of the line was written";
    if (written > 0) {
        // m_numBytes counts whole lines only: with 40 bytes kept and 5 of a 12-byte line written,
        // the cut goes from 45 back to 40.
        cutTo(m_fd, m_numBytes);
    }
    // Cutting does not move the file position, so another write after it would leave a gap of zero
    // bytes.
    m_flgFailed = true;
    return false;
}

}  // namespace Interface
}  // namespace tessaro_ns
