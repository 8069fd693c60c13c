// A USI engine for the tool's tests that leaves a helper of its own
// running, as engines started through scripts do: it starts a copy of itself
// that lingers, then runs the tool's own engine on its standard handles.
// When it starts, it notes in the report file whether the helper of an
// earlier game is still running.
//
//   spawning_engine TOOL REPORT     the engine
//   spawning_engine --linger        the helper

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

const char* const HELPER_MUTEX = "TessaroTestLingeringHelper";

// Whether a helper is running: it holds the named mutex while it lives.
bool isHelperRunning() {
    HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, HELPER_MUTEX);
    if (hMutex == nullptr) {
        return false;
    }
    CloseHandle(hMutex);
    return true;
}

// Starts a program and returns its process, or null.
HANDLE startProgram(std::string command, BOOL inheritHandles, const STARTUPINFOA& infStart) {
    STARTUPINFOA infCopy = infStart;
    PROCESS_INFORMATION infProc;
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, inheritHandles, 0, nullptr, nullptr,
                        &infCopy, &infProc)) {
        return nullptr;
    }
    CloseHandle(infProc.hThread);
    return infProc.hProcess;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--linger") {
        CreateMutexA(nullptr, FALSE, HELPER_MUTEX);
        Sleep(INFINITE);
        return 0;
    }
    if (argc != 3) {
        std::fputs("usage: spawning_engine TOOL REPORT | --linger\n", stderr);
        return 2;
    }

    // 1. An earlier game's helper gets two seconds to be gone.
    bool flgLeft = true;
    for (int i = 0; i < 40 && flgLeft; ++i) {
        flgLeft = isHelperRunning();
        if (flgLeft) {
            Sleep(50);
        }
    }
    if (flgLeft) {
        if (FILE* fp = std::fopen(argv[2], "a")) {
            std::fputs("a helper of an earlier game is still running\n", fp);
            std::fclose(fp);
        }
    }

    // 2. The helper, sharing none of the engine's handles, up and running.
    char szSelf[MAX_PATH];
    GetModuleFileNameA(nullptr, szSelf, MAX_PATH);
    STARTUPINFOA infStart;
    ZeroMemory(&infStart, sizeof(infStart));
    infStart.cb = sizeof(infStart);
    HANDLE hHelper = startProgram(std::string("\"") + szSelf + "\" --linger", FALSE, infStart);
    if (hHelper == nullptr) {
        return 3;
    }
    CloseHandle(hHelper);
    while (!isHelperRunning()) {
        Sleep(5);
    }

    // 3. The tool's own engine answers on this program's standard handles.
    infStart.dwFlags = STARTF_USESTDHANDLES;
    infStart.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    infStart.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    infStart.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    HANDLE hEngine = startProgram(std::string("\"") + argv[1] + "\" usi", TRUE, infStart);
    if (hEngine == nullptr) {
        return 4;
    }
    WaitForSingleObject(hEngine, INFINITE);
    DWORD dwCode = 0;
    GetExitCodeProcess(hEngine, &dwCode);
    CloseHandle(hEngine);
    return static_cast<int>(dwCode);
}
