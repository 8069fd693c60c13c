// Times the real game window from outside, under Wine or on Windows: the
// start-up until the first frame is on the screen and the match dialog is
// up, the cost of one whole paint (compose the frame, copy it to the
// window), and the frame rate of the slide animation.
//
//   window_bench [TessaroWin32.exe] [paints]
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

void postClick(HWND hWnd, int x, int y) {
    PostMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string exe = argc > 1 ? argv[1] : "TessaroWin32.exe";
    const int paints = argc > 2 ? std::atoi(argv[2]) : 500;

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

        // Whole paints, each sent to the window's thread and waited for.
        RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const Clock::time_point tPaint = Clock::now();
        for (int i = 0; i < paints; ++i) {
            RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        std::printf("one whole paint: %.3f ms (mean of %d)\n", millisecondsSince(tPaint) / paints,
                    paints);

        // Die 6 on the overlay (face 6 is its cell 5), then black's pawn
        // 5d-5c by clicks; the slide is 32 steps, 33 frames.
        postClick(hWnd, 512, 128);
        postClick(hWnd, 224 + 2 * 128 + 64, 128 + 128 + 64);
        postClick(hWnd, 96, 352);
        postClick(hWnd, 96, 288);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::string record = dir + "\\Kifu.txt";
        const Clock::time_point tSlide = Clock::now();
        PostMessageA(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(96, 288));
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
    return status;
}
