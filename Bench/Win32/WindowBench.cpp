// Times the real game window from outside, under Wine or on Windows: the
// start-up until the first frame is on the screen and the match dialog is
// up, the cost of one whole paint (compose the frame, copy it to the
// window), and the frame rate of the slide animation; then, in a second run
// of the program, a game of many plies (the two rooks stepping out and back,
// each move's die set to 6 on the dice overlay) and the cost of a paint
// with its move list full, and of a step through it with the arrow keys,
// which draws the list, the status line and a past position anew.
//
//   window_bench [TessaroWin32.exe] [paints] [plies]
//
// The program runs in a fresh temporary folder, so its record file is its
// own; the slide is timed from the release that plays a move until the
// move's line is in the record, which is written when the slide has ended.

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "Win32/WindowsHeader.h"

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

struct FoundWindow {
    DWORD pid;
    const char* className;
    HWND hWnd;
};

BOOL CALLBACK matchWindow(HWND hWnd, LPARAM lParam) {
    FoundWindow& f = *reinterpret_cast<FoundWindow*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    char cls[64] = {};
    GetClassNameA(hWnd, cls, sizeof(cls));
    if (pid == f.pid && IsWindowVisible(hWnd) && std::string(cls) == f.className) {
        f.hWnd = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Polls for a visible top-level window of the process with the given class.
HWND waitForWindow(DWORD pid, const char* className, double msLimit) {
    const Clock::time_point t0 = Clock::now();
    while (millisecondsSince(t0) < msLimit) {
        FoundWindow f = {pid, className, nullptr};
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&f));
        if (f.hWnd != nullptr) {
            return f.hWnd;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
}

int countLines(const std::string& path) {
    std::ifstream in(path.c_str());
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
    }
    return n;
}

// The client pixel of a point of the 832 x 640 frame: on a screen of
// another density the client area is the frame scaled, and the pixel whose
// centre maps back to the point is taken.
LPARAM clientPoint(HWND hWnd, int x, int y) {
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    return MAKELPARAM((2 * x + 1) * rc.right / (2 * 832), (2 * y + 1) * rc.bottom / (2 * 640));
}

void postClick(HWND hWnd, int x, int y) {
    PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(hWnd, x, y));
    PostMessageA(hWnd, WM_LBUTTONUP, 0, clientPoint(hWnd, x, y));
}

// Mean milliseconds of whole paints, each sent to the window's thread and
// waited for.
double timePaints(HWND hWnd, int paints) {
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < paints; ++i) {
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    return millisecondsSince(t0) / paints;
}

// Centre of view cell (x, y) of the board layer.
int cellX(int x) {
    return (x + 1) * 64 + 32;
}
int cellY(int y) {
    return (y + 1) * 64 + 32;
}

// Plays ply moves in the window: black's rook 1e-1d-1e, white's rook
// 5a-5b-5a, never a check. Each move sets its die to 6 on the dice overlay
// and is played by clicks (select, mark, confirm); the next waits for its
// record line. False when a move does not arrive.
bool playShuffles(HWND hWnd, const std::string& record, int plies) {
    // Source and target view cells per ply, in a cycle of four.
    static const int s_tblCycle[4][4] = {{4, 5, 4, 4}, {0, 1, 0, 2}, {4, 4, 4, 5}, {0, 2, 0, 1}};
    for (int ply = 0; ply < plies; ++ply) {
        const int* c = s_tblCycle[ply % 4];
        postClick(hWnd, 512, 128);
        postClick(hWnd, 224 + 2 * 128 + 64, 128 + 128 + 64);
        postClick(hWnd, cellX(c[0]), cellY(c[1]));
        postClick(hWnd, cellX(c[2]), cellY(c[3]));
        postClick(hWnd, cellX(c[2]), cellY(c[3]));
        const Clock::time_point t0 = Clock::now();
        while (countLines(record) < ply + 1) {
            if (millisecondsSince(t0) > 10000) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

// Mean milliseconds of steps through the game with an arrow key, each
// handled and painted before the next is sent.
double timeSteps(HWND hWnd, UINT uKey, int steps) {
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < steps; ++i) {
        SendMessageA(hWnd, WM_KEYDOWN, uKey, 0);
    }
    return millisecondsSince(t0) / steps;
}

struct Program {
    PROCESS_INFORMATION pi;
    std::string dir;
};

// Starts the program in a fresh temporary folder of its own.
bool startProgram(const std::string& exe, const char* tag, Program& prog) {
    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    prog.dir =
        std::string(tmp) + "tessaro-bench-" + tag + "-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(prog.dir.c_str(), nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    prog.pi = PROCESS_INFORMATION();
    std::string cmd = "\"" + exe + "\"";
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, prog.dir.c_str(),
                        &si, &prog.pi)) {
        std::fprintf(stderr, "window_bench: cannot start %s (error %lu)\n", exe.c_str(),
                     GetLastError());
        return false;
    }
    return true;
}

void stopProgram(Program& prog) {
    TerminateProcess(prog.pi.hProcess, 0);
    WaitForSingleObject(prog.pi.hProcess, 5000);
    CloseHandle(prog.pi.hThread);
    CloseHandle(prog.pi.hProcess);
    DeleteFileA((prog.dir + "\\Kifu.txt").c_str());
    RemoveDirectoryA(prog.dir.c_str());
}

// The second run: white made to wait for its button in the dialog, a game
// of the given plies, then paints and steps with the list full.
int benchFullMoveList(const std::string& exe, int paints, int plies) {
    Program prog;
    if (!startProgram(exe, "list", prog)) {
        return 1;
    }
    int status = 1;
    const HWND hDlg = waitForWindow(prog.pi.dwProcessId, "#32770", 20000);
    const HWND hWnd = waitForWindow(prog.pi.dwProcessId, "TessaroWindow", 1000);
    if (hDlg == nullptr || hWnd == nullptr) {
        std::fprintf(stderr, "window_bench: the game window or its dialog did not appear\n");
    } else {
        // White's computer starts on its button ("手動", control 120).
        SendMessageA(GetDlgItem(hDlg, 120), BM_CLICK, 0, 0);
        PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Clock::time_point tGame = Clock::now();
        if (!playShuffles(hWnd, prog.dir + "\\Kifu.txt", plies)) {
            std::fprintf(stderr, "window_bench: a move of the long game was not played\n");
        } else {
            std::printf("a game of %d plies played by clicks: %.1f s\n", plies,
                        millisecondsSince(tGame) / 1000);
            std::printf("one whole paint, %d moves in the list: %.3f ms (mean of %d)\n", plies,
                        timePaints(hWnd, paints), paints);
            const int steps = plies < paints ? plies : paints;
            std::printf("one step back with Left, drawn anew and painted: %.3f ms (mean of %d)\n",
                        timeSteps(hWnd, VK_LEFT, steps), steps);
            std::printf("one whole paint of a past position: %.3f ms (mean of %d)\n",
                        timePaints(hWnd, paints), paints);
            std::printf(
                "one step forward with Right, drawn anew and painted: %.3f ms (mean of %d)\n",
                timeSteps(hWnd, VK_RIGHT, steps), steps);
            status = 0;
        }
    }
    stopProgram(prog);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string exe = argc > 1 ? argv[1] : "TessaroWin32.exe";
    const int paints = argc > 2 ? std::atoi(argv[2]) : 500;
    const int plies = argc > 3 ? std::atoi(argv[3]) : 200;

    char tmp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, tmp);
    const std::string dir =
        std::string(tmp) + "tessaro-bench-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(dir.c_str(), nullptr);

    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + exe + "\"";
    const Clock::time_point tStart = Clock::now();
    if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si,
                        &pi)) {
        std::fprintf(stderr, "window_bench: cannot start %s (error %lu)\n", exe.c_str(),
                     GetLastError());
        return 1;
    }
    int status = 1;
    // The dialog opens right after the first frame has been painted.
    const HWND hDlg = waitForWindow(pi.dwProcessId, "#32770", 20000);
    const double msStart = millisecondsSince(tStart);
    const HWND hWnd = waitForWindow(pi.dwProcessId, "TessaroWindow", 1000);
    if (hDlg == nullptr || hWnd == nullptr) {
        std::fprintf(stderr, "window_bench: the game window or its dialog did not appear\n");
    } else {
        std::printf("start-up to first frame and dialog: %.1f ms\n", msStart);
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));

        std::printf("one whole paint: %.3f ms (mean of %d)\n", timePaints(hWnd, paints), paints);

        // Die 6 on the overlay (face 6 is its cell 5), then black's pawn
        // 5d-5c by clicks; the slide is 32 steps, 33 frames.
        postClick(hWnd, 512, 128);
        postClick(hWnd, 224 + 2 * 128 + 64, 128 + 128 + 64);
        postClick(hWnd, 96, 352);
        postClick(hWnd, 96, 288);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::string record = dir + "\\Kifu.txt";
        const Clock::time_point tSlide = Clock::now();
        PostMessageA(hWnd, WM_LBUTTONUP, 0, clientPoint(hWnd, 96, 288));
        while (countLines(record) < 1 && millisecondsSince(tSlide) < 10000) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double msSlide = millisecondsSince(tSlide);
        if (countLines(record) >= 1) {
            std::printf("slide animation: %.1f ms for 33 frames, %.0f frames per second\n", msSlide,
                        33 * 1000.0 / msSlide);
            status = 0;
        } else {
            std::fprintf(stderr, "window_bench: the move was not played\n");
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    DeleteFileA((dir + "\\Kifu.txt").c_str());
    RemoveDirectoryA(dir.c_str());
    if (status != 0) {
        return status;
    }
    return benchFullMoveList(exe, paints, plies);
}
