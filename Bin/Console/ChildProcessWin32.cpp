// The child process on Windows: the engine child process on two pipes,
// polled with a time limit.

#include "ChildProcess.h"

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>

#include "Win32/EngineProcess.h"

namespace tessaro_ns {
namespace Console {

struct ChildProcess::Platform {
    Interface::EngineProcess objProc;
    HANDLE hProcess;
    // The engine's own job, which holds the engine and every process it
    // starts; null where the system refused one (the tool-wide job then
    // still ends them with the tool).
    HANDLE hJob = nullptr;
    ~Platform() {
        if (hJob != nullptr) {
            TerminateJobObject(hJob, 1);
            CloseHandle(hJob);
        }
    }
};

namespace {

// The children running now, for the console's Ctrl-C handler: each
// child's job where it has one, else its process.
std::mutex g_mtxChildren;
std::set<HANDLE> g_setChildren;

// Ends a registered child: the whole job, helpers included, or the process.
void endChild(HANDLE hChild) {
    if (!TerminateJobObject(hChild, 1)) {
        TerminateProcess(hChild, 1);
    }
}

// The handle by which a child is registered: its job, else its process.
HANDLE childHandle(HANDLE hJob, HANDLE hProcess) {
    return hJob != nullptr ? hJob : hProcess;
}

// Pipes are made, a child started and registered under this lock: a child
// inherits every inheritable handle of the tool, and the pipes of another
// child are inheritable only until that child runs. Once the tool is
// ending, no child is started any more.
std::mutex g_mtxStart;
bool g_flgEnding = false;

// Ends every child on Ctrl-C, Ctrl-Break or a closed console, then lets
// the next handler (at last the system's, which ends the tool) act. A
// child being started meanwhile is waited for, so that none escapes.
BOOL WINAPI onConsoleControl(DWORD dwCtrl) {
    (void)dwCtrl;
    std::lock_guard<std::mutex> lockStart(g_mtxStart);
    g_flgEnding = true;
    std::lock_guard<std::mutex> lock(g_mtxChildren);
    for (HANDLE hChild : g_setChildren) {
        endChild(hChild);
    }
    return FALSE;
}

// A job that ends its processes when its last handle closes; null where
// the system offers none.
HANDLE makeKillOnCloseJob() {
    HANDLE hJob = CreateJobObjectA(nullptr, nullptr);
    if (hJob == nullptr) {
        return hJob;
    }
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION infLimit;
    ZeroMemory(&infLimit, sizeof(infLimit));
    infLimit.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(hJob, JobObjectExtendedLimitInformation, &infLimit,
                                 sizeof(infLimit))) {
        CloseHandle(hJob);
        hJob = nullptr;
    }
    return hJob;
}

// The tool-wide job, for a child that cannot have a job of its own: it ends
// its processes when the tool ends, however it ends.
HANDLE childJob() {
    static HANDLE s_hJob = makeKillOnCloseJob();
    return s_hJob;
}

// Puts a new child in a job of its own, so that ending the job ends every
// helper the engine started, and returns that job; falls back to the
// tool-wide job and returns null.
HANDLE confineChild(HANDLE hProcess) {
    HANDLE hJob = makeKillOnCloseJob();
    if (hJob != nullptr && AssignProcessToJobObject(hJob, hProcess)) {
        return hJob;
    }
    if (hJob != nullptr) {
        CloseHandle(hJob);
    }
    if (childJob() != nullptr) {
        AssignProcessToJobObject(childJob(), hProcess);
    }
    return nullptr;
}

void installGuards() {
    static std::once_flag s_flgOnce;
    std::call_once(s_flgOnce, []() { SetConsoleCtrlHandler(onConsoleControl, TRUE); });
}

}  // namespace

ChildProcess::ChildProcess() {}

ChildProcess::~ChildProcess() {
    stop(0);
}

bool ChildProcess::start(const std::string& command, std::string& error) {
    stop(0);
    installGuards();
    std::unique_ptr<Platform> ptrPlat(new Platform());
    std::lock_guard<std::mutex> lockStart(g_mtxStart);
    if (g_flgEnding) {
        error = "the tool is ending";
        return false;
    }
    if (ptrPlat->objProc.createStandardInputPipe() != ERR_SUCCESS ||
        ptrPlat->objProc.createStandardOutputPipe() != ERR_SUCCESS) {
        error = "cannot make a pipe (Windows error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    ptrPlat->hProcess = ptrPlat->objProc.createProcess(command);
    if (ptrPlat->hProcess == nullptr) {
        error =
            "cannot start '" + command + "' (Windows error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    ptrPlat->hJob = confineChild(ptrPlat->hProcess);
    {
        std::lock_guard<std::mutex> lock(g_mtxChildren);
        g_setChildren.insert(childHandle(ptrPlat->hJob, ptrPlat->hProcess));
    }
    m_ptrPlatform = std::move(ptrPlat);
    m_strPending.clear();
    m_flgSkipping = false;
    return true;
}

bool ChildProcess::writeLine(const std::string& line) {
    if (m_ptrPlatform == nullptr) {
        return false;
    }
    const std::string strBytes = line + "\n";
    return m_ptrPlatform->objProc.writeConsoleInput(strBytes.data(), strBytes.size()) ==
           ERR_SUCCESS;
}

// Looks for waiting output every millisecond; a read takes no more than is
// waiting, so it never blocks.
int ChildProcess::readSome(char* ptrBuf, std::size_t cbSize, int msLimit) {
    if (m_ptrPlatform == nullptr) {
        return -1;
    }
    Interface::EngineProcess& objProc = m_ptrPlatform->objProc;
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(msLimit);
    for (;;) {
        FileLen cbWaiting = objProc.peekConsoleOutput();
        if (cbWaiting == 0 && !objProc.isProcessRunning()) {
            // What the child wrote just before it ended is still there.
            cbWaiting = objProc.peekConsoleOutput();
            if (cbWaiting == 0) {
                return -1;
            }
        }
        if (cbWaiting > 0) {
            const FileLen cbAsk = cbWaiting < cbSize - 1 ? cbWaiting : cbSize - 1;
            const FileLen cbRead = objProc.readConsoleOutput(ptrBuf, cbAsk);
            return cbRead > 0 ? static_cast<int>(cbRead) : -1;
        }
        if (Clock::now() >= tEnd) {
            return 0;
        }
        Sleep(1);
    }
}

// Gives the child time to leave once its input has ended, then the engine
// child process ends it and closes every handle.
void ChildProcess::stop(int msGrace) {
    if (m_ptrPlatform == nullptr) {
        return;
    }
    if (msGrace > 0) {
        WaitForSingleObject(m_ptrPlatform->hProcess, static_cast<DWORD>(msGrace));
    }
    {
        std::lock_guard<std::mutex> lock(g_mtxChildren);
        g_setChildren.erase(childHandle(m_ptrPlatform->hJob, m_ptrPlatform->hProcess));
    }
    // Ending the engine's job ends the helpers it started with it.
    m_ptrPlatform.reset();
}

void setBinaryStandardInput() {
    _setmode(_fileno(stdin), _O_BINARY);
}

}  // namespace Console
}  // namespace tessaro_ns
