#include "Interrupt.h"

#ifdef _WIN32
#include "Win32/WindowsHeader.h"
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
// record line is in its file already.
BOOL WINAPI onConsoleControl(DWORD dwCtrlType) {
    if (dwCtrlType != CTRL_C_EVENT && dwCtrlType != CTRL_BREAK_EVENT) {
        return FALSE;
    }
    TerminateProcess(GetCurrentProcess(), EXIT_INTERRUPTED);
    return TRUE;
}

}  // namespace

void setupInterruptExit() {
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
}

#else

// The default action of SIGINT already ends the process at once, and the
// shell reports it as status 130.
void setupInterruptExit() {}

#endif

}  // namespace Console
}  // namespace tessaro_ns
