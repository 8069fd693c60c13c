#ifndef TESSARO_WIN32_ENGINE_PROCESS_H
#define TESSARO_WIN32_ENGINE_PROCESS_H

#include <string>

#include "Common/TessaroTypes.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Interface {

// A child program whose standard input, output and error are anonymous
// pipes of this process: write requests to its input, look at and read its
// output, or wait for output while a window is told through a posted
// message. Create the pipes, then the process.
//
// Each pipe is a pair of handles: the parent's end (m_hStdInWrite,
// m_hStdOutRead, m_hStdErrRead) and the child's inheritable end
// (m_hConsoleIn, m_hConsoleOut, m_hConsoleErr). Once the child runs, its
// ends are closed here, so that a read sees the end of the output and a
// write fails when the child has gone.
class EngineProcess {
public:
    typedef PROCESS_INFORMATION ProcInfo;

    EngineProcess();
    // Closes every handle and ends the child if it still runs.
    virtual ~EngineProcess();

    // Pipes: ERR_FAILURE when the pipe cannot be made.
    virtual ErrCode createStandardErrorPipe();
    virtual ErrCode createStandardInputPipe();
    virtual ErrCode createStandardOutputPipe();

    // Starts the command line (its first word names the program) in a new
    // process group; streams without a pipe are this process's own. Returns
    // the child's process handle, or null when it cannot be started.
    virtual HANDLE createProcess(const std::string& strCmd);

    // Output: the number of bytes waiting (0 when none or no pipe); a
    // blocking read of up to cbSize bytes, with a zero byte stored behind
    // them when fewer arrived, returning the count (0 at the end of the
    // output or on failure).
    virtual FileLen peekConsoleOutput() const;
    virtual FileLen readConsoleOutput(LpWriteBuf ptrBuf, FileLen cbSize) const;

    // Waits until output is waiting, looking once a second, then posts
    // uiMsg with wParam and lParam to hWnd and returns ERR_SUCCESS. Ends
    // with ERR_FAILURE, posting nothing, when the child has ended with
    // nothing left to read or the wait limit has passed.
    virtual ErrCode waitConsoleOutput(HWND hWnd, UINT uiMsg, WPARAM wParam, LPARAM lParam);

    // Writes all bytes to the child's input; ERR_FAILURE when they cannot
    // be written (no pipe, or the child has closed its input).
    virtual ErrCode writeConsoleInput(LpcReadBuf ptrBuf, FileLen cbSize) const;

    // The limit of waitConsoleOutput in milliseconds; INFINITE (the start
    // value) waits as long as the child runs.
    DWORD getWaitLimit() const { return m_msWaitLimit; }
    void setWaitLimit(DWORD msLimit) { m_msWaitLimit = msLimit; }

    // Whether the child has been started and has not ended yet.
    Boolean isProcessRunning() const;

private:
    typedef EngineProcess This;
    EngineProcess(const This&);
    This& operator=(const This&);

    static HANDLE createReadPipe(HANDLE* hParentWrite);
    static HANDLE createWritePipe(HANDLE* hParentRead);
    static ErrCode closePipeHandles(HANDLE& hParent, HANDLE& hChild);
    static HANDLE getStdHandle(HANDLE hConsIO, DWORD nStdIO);

    HANDLE m_hStdInWrite;
    HANDLE m_hStdOutRead;
    HANDLE m_hStdErrRead;
    HANDLE m_hConsoleIn;
    HANDLE m_hConsoleOut;
    HANDLE m_hConsoleErr;
    ProcInfo m_infProc;
    DWORD m_msWaitLimit;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
