#include "Interrupt.h"

#include "Interface/GameRecord.h"

#ifdef _WIN32
#include "Win32/WindowsHeader.h"
#else
#include <signal.h>

#include <cstring>
#endif

namespace tessaro_ns {
namespace Console {

#ifdef _WIN32

namespace {

// Runs on a thread of its own when Ctrl-C or Ctrl-Break arrives. The
// default answer, an orderly process exit, runs the library's exit work
// while the match threads are stopped wherever they stood, possibly holding
// a lock that work needs: under Wine it then reported success, or never
// ended. Terminating skips that work; nothing of it is needed, since every
// record line is in its file already. A record being replaced keeps its
// old content; its temporary file goes.
BOOL WINAPI onConsoleControl(DWORD dwCtrlType) {
    if (dwCtrlType != CTRL_C_EVENT && dwCtrlType != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    Interface::removeUnfinishedRecordFiles();
    TerminateProcess(GetCurrentProcess(), EXIT_INTERRUPTED);
    return TRUE;
}

}  // namespace

void setupInterruptExit() {
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

#else

namespace {

const int s_tblEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Removes the temporary file of a record being replaced, then lets the
// signal end the process as it would have, which the shell reports as
// status 130 for SIGINT. The record keeps its old content.
void onEndingSignal(int sig) {
    Interface::removeUnfinishedRecordFiles();
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void setupInterruptExit() {
    struct sigaction actNew;
    std::memset(&actNew, 0, sizeof(actNew));
    actNew.sa_handler = onEndingSignal;
    sigemptyset(&actNew.sa_mask);
    for (const int sig : s_tblEndingSignals) {
        struct sigaction actOld;
        sigaction(sig, nullptr, &actOld);
        // A signal the tool was told to ignore stays ignored.
        if (actOld.sa_handler != SIG_IGN) {
            sigaction(sig, &actNew, nullptr);
        }
    }
}

#endif

}  // namespace Console
}  // namespace tessaro_ns
