#include "Win32/EngineProcess.h"

#include <algorithm>
#include <vector>

namespace tessaro_ns {
namespace Interface {

namespace {

// How often waitConsoleOutput looks for output.
const DWORD WAIT_STEP_MS = 1000;

void closeHandle(HANDLE& hObj) {
    if (hObj != nullptr && hObj != INVALID_HANDLE_VALUE) {
        CloseHandle(hObj);
    }
    hObj = nullptr;
}

// Duplicates a handle of this process as an inheritable one with the same
// access; null on failure.
HANDLE duplicateInheritable(HANDLE hSource) {
    HANDLE hCopy = nullptr;
    const HANDLE hSelf = GetCurrentProcess();
    if (!DuplicateHandle(hSelf, hSource, hSelf, &hCopy, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
        return nullptr;
    }
    return hCopy;
}

}  // namespace

EngineProcess::EngineProcess()
    : m_hStdInWrite(nullptr),
      m_hStdOutRead(nullptr),
      m_hStdErrRead(nullptr),
      m_hConsoleIn(nullptr),
      m_hConsoleOut(nullptr),
      m_hConsoleErr(nullptr),
      m_infProc(),
      m_msWaitLimit(INFINITE) {}

// Closes the pipes first, so that a child reading its input sees the end,
// then ends a child that is still running.
EngineProcess::~EngineProcess() {
    closePipeHandles(m_hStdInWrite, m_hConsoleIn);
    closePipeHandles(m_hStdOutRead, m_hConsoleOut);
    closePipeHandles(m_hStdErrRead, m_hConsoleErr);
    if (isProcessRunning()) {
        TerminateProcess(m_infProc.hProcess, 1);
        WaitForSingleObject(m_infProc.hProcess, 5000);
    }
    closeHandle(m_infProc.hThread);
    closeHandle(m_infProc.hProcess);
}

ErrCode EngineProcess::createStandardErrorPipe() {
    m_hConsoleErr = createWritePipe(&m_hStdErrRead);
    return m_hConsoleErr != nullptr ? ERR_SUCCESS : ERR_FAILURE;
}

ErrCode EngineProcess::createStandardInputPipe() {
    m_hConsoleIn = createReadPipe(&m_hStdInWrite);
    return m_hConsoleIn != nullptr ? ERR_SUCCESS : ERR_FAILURE;
}

ErrCode EngineProcess::createStandardOutputPipe() {
    m_hConsoleOut = createWritePipe(&m_hStdOutRead);
    return m_hConsoleOut != nullptr ? ERR_SUCCESS : ERR_FAILURE;
}

// Starts the child on the prepared pipes (or this process's own streams).
HANDLE EngineProcess::createProcess(const std::string& strCmd) {
    // 1. A writable copy of the command line, closed by a zero byte.
    std::vector<char> vCmdLine(strCmd.begin(), strCmd.end());
    vCmdLine.push_back('\0');

    // 2. A window program has no standard error: give it a console.
    if (GetStdHandle(STD_ERROR_HANDLE) == nullptr) {
        AllocConsole();
    }

    // 3. The start-up record names the three standard handles.
    STARTUPINFOA infStart;
    ZeroMemory(&infStart, sizeof(infStart));
    infStart.cb = sizeof(infStart);
    infStart.dwFlags = STARTF_USESTDHANDLES;
    infStart.hStdInput = getStdHandle(m_hConsoleIn, STD_INPUT_HANDLE);
    infStart.hStdOutput = getStdHandle(m_hConsoleOut, STD_OUTPUT_HANDLE);
    infStart.hStdError = getStdHandle(m_hConsoleErr, STD_ERROR_HANDLE);

    // 4. Inheriting handles, in a process group of its own.
    ProcInfo infProc;
    ZeroMemory(&infProc, sizeof(infProc));
    if (!CreateProcessA(nullptr, vCmdLine.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP,
                        nullptr, nullptr, &infStart, &infProc)) {
        return nullptr;
    }
    closeHandle(m_infProc.hThread);
    closeHandle(m_infProc.hProcess);
    m_infProc = infProc;

    // 5. The child holds its own copies of its ends now; while this process
    // kept them, it would never see the end of the output nor a failed
    // write after the child has gone.
    closeHandle(m_hConsoleIn);
    closeHandle(m_hConsoleOut);
    closeHandle(m_hConsoleErr);
    return m_infProc.hProcess;
}

FileLen EngineProcess::peekConsoleOutput() const {
    if (m_hStdOutRead == nullptr) {
        return 0;
    }
    DWORD cbAvail = 0;
    if (!PeekNamedPipe(m_hStdOutRead, nullptr, 0, nullptr, &cbAvail, nullptr)) {
        return 0;
    }
    return cbAvail;
}

// Reads what arrives, up to cbSize bytes, blocking until some do.
FileLen EngineProcess::readConsoleOutput(LpWriteBuf ptrBuf, FileLen cbSize) const {
    char* const ptrBytes = static_cast<char*>(ptrBuf);
    DWORD cbRead = 0;
    if (m_hStdOutRead != nullptr && cbSize > 0) {
        const DWORD cbAsk = cbSize > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(cbSize);
        if (!ReadFile(m_hStdOutRead, ptrBytes, cbAsk, &cbRead, nullptr)) {
            cbRead = 0;
        }
    }
    if (cbRead < cbSize) {
        ptrBytes[cbRead] = '\0';
    }
    return cbRead;
}

// Looks for output now and then once a step, waking early when the child
// ends; posts the message once output is there.
ErrCode EngineProcess::waitConsoleOutput(HWND hWnd, UINT uiMsg, WPARAM wParam, LPARAM lParam) {
    const DWORD tStart = GetTickCount();
    for (;;) {
        if (peekConsoleOutput() > 0) {
            PostMessage(hWnd, uiMsg, wParam, lParam);
            return ERR_SUCCESS;
        }
        if (!isProcessRunning()) {
            // Output written just before the end is still in the pipe.
            if (peekConsoleOutput() > 0) {
                continue;
            }
            return ERR_FAILURE;
        }
        DWORD msStep = WAIT_STEP_MS;
        if (m_msWaitLimit != INFINITE) {
            const DWORD msGone = GetTickCount() - tStart;
            if (msGone >= m_msWaitLimit) {
                return ERR_FAILURE;
            }
            msStep = std::min(msStep, m_msWaitLimit - msGone);
        }
        WaitForSingleObject(m_infProc.hProcess, msStep);
    }
}

// Writes the whole block, piece by piece as the pipe takes it.
ErrCode EngineProcess::writeConsoleInput(LpcReadBuf ptrBuf, FileLen cbSize) const {
    if (m_hStdInWrite == nullptr) {
        return ERR_FAILURE;
    }
    const char* ptrBytes = static_cast<const char*>(ptrBuf);
    while (cbSize > 0) {
        const DWORD cbAsk = cbSize > 0x10000 ? 0x10000 : static_cast<DWORD>(cbSize);
        DWORD cbDone = 0;
        if (!WriteFile(m_hStdInWrite, ptrBytes, cbAsk, &cbDone, nullptr) || cbDone == 0) {
            return ERR_FAILURE;
        }
        ptrBytes += cbDone;
        cbSize -= cbDone;
    }
    return ERR_SUCCESS;
}

Boolean EngineProcess::isProcessRunning() const {
    if (m_infProc.hProcess == nullptr) {
        return BOOL_FALSE;
    }
    return WaitForSingleObject(m_infProc.hProcess, 0) == WAIT_TIMEOUT ? BOOL_TRUE : BOOL_FALSE;
}

// Makes a pipe whose read end the child inherits; hands back the write end.
HANDLE EngineProcess::createReadPipe(HANDLE* hParentWrite) {
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, nullptr, 0)) {
        return nullptr;
    }
    HANDLE hChild = duplicateInheritable(hRead);
    if (hChild == nullptr) {
        closePipeHandles(hWrite, hRead);
        return nullptr;
    }
    if (!CloseHandle(hRead)) {
        // The temporary handle stays open; the pipe is not used.
        closePipeHandles(hWrite, hChild);
        return nullptr;
    }
    *hParentWrite = hWrite;
    return hChild;
}

// Makes a pipe whose write end the child inherits; hands back the read end.
HANDLE EngineProcess::createWritePipe(HANDLE* hParentRead) {
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, nullptr, 0)) {
        return nullptr;
    }
    HANDLE hChild = duplicateInheritable(hWrite);
    if (hChild == nullptr) {
        closePipeHandles(hRead, hWrite);
        return nullptr;
    }
    if (!CloseHandle(hWrite)) {
        closePipeHandles(hRead, hChild);
        return nullptr;
    }
    *hParentRead = hRead;
    return hChild;
}

ErrCode EngineProcess::closePipeHandles(HANDLE& hParent, HANDLE& hChild) {
    closeHandle(hParent);
    closeHandle(hChild);
    return ERR_SUCCESS;
}

HANDLE EngineProcess::getStdHandle(HANDLE hConsIO, DWORD nStdIO) {
    if (hConsIO == nullptr || hConsIO == INVALID_HANDLE_VALUE) {
        return GetStdHandle(nStdIO);
    }
    return hConsIO;
}

}  // namespace Interface
}  // namespace tessaro_ns
