#ifndef TESSARO_CONSOLE_CHILD_PROCESS_H
#define TESSARO_CONSOLE_CHILD_PROCESS_H

#include <cstddef>
#include <memory>
#include <string>

namespace tessaro_ns {
namespace Console {

// An outside program started from a command line, its standard input and
// output connected to this process by pipes and read line by line; its
// standard error is the tool's own. A child never outlives the tool: the
// destructor ends it, and so do the end of the tool and Ctrl-C (the child
// runs in a process group of its own, which the terminal's interrupt does
// not reach, so the tool ends it).
//
// On Windows the command line is given to the system as it stands (the
// first word names the program, searched beside the tool, in the working
// folder and on the path); elsewhere /bin/sh runs it, so words may be
// quoted as in a shell.
class ChildProcess {
public:
    enum ReadResult { READ_LINE, READ_TIMEOUT, READ_CLOSED };

    ChildProcess();
    ~ChildProcess();

    // Starts the program; false with the reason when it cannot be started.
    bool start(const std::string& command, std::string& error);

    // Writes one line and its line end; false when the child cannot take it.
    bool writeLine(const std::string& line);

    // Reads the next line without its line end ("\r\n" or "\n"), waiting at
    // most msLimit milliseconds; READ_CLOSED once the child has closed its
    // output (or ended) and every line has been read. A line longer than
    // 64 KiB is dropped whole.
    ReadResult readLine(std::string& line, int msLimit);

    // Ends the child: it gets msGrace milliseconds to leave by itself (after
    // a command to quit, say), then it is killed and its pipes are closed.
    // Harmless when it is not running.
    void stop(int msGrace);

    // Whether the child was started and has not been stopped.
    bool isStarted() const { return m_ptrPlatform != nullptr; }

private:
    ChildProcess(const ChildProcess&);
    ChildProcess& operator=(const ChildProcess&);

    // The platform's part: the process and its two pipes.
    struct Platform;

    // Reads what the child has written, at most cbSize bytes within
    // msLimit: the count, 0 when nothing came in time, -1 at the end.
    int readSome(char* ptrBuf, std::size_t cbSize, int msLimit);

    std::unique_ptr<Platform> m_ptrPlatform;
    std::string m_strPending;    // bytes read after the last whole line
    bool m_flgSkipping = false;  // dropping the rest of an overlong line
};

// Reads the standard input as bytes, without any translation of line ends
// or end-of-file characters (Windows); elsewhere nothing to do.
void setBinaryStandardInput();

}  // namespace Console
}  // namespace tessaro_ns

#endif
