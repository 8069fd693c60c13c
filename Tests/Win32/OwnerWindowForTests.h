#ifndef TESSARO_TESTS_WIN32_OWNER_WINDOW_FOR_TESTS_H
#define TESSARO_TESTS_WIN32_OWNER_WINDOW_FOR_TESTS_H

#include "Win32/WindowsHeader.h"

namespace win32_test {

// A plain visible top-level window for a dialog to be shown over: its own
// class, 640 x 480 at (x, y). Null when it cannot be made.
inline HWND createOwnerWindow(const wchar_t* className, int x, int y) {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = className;
    RegisterClassW(&wc);
    return CreateWindowExW(0, className, L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, 640, 480,
                           nullptr, nullptr, wc.hInstance, nullptr);
}

// A shown but fully transparent 832 x 640 popup at (0, 0), never activated
// and left out of the task bar, whose messages go to wndProc: Windows paint
// only what is visible, so animation tests need it shown. Null when it
// cannot be made.
inline HWND createPaintedTestWindow(const char* className, WNDPROC wndProc) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = wndProc;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = className;
    RegisterClassA(&wc);
    HWND hWnd = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, className, "",
                                WS_POPUP, 0, 0, 832, 640, nullptr, nullptr, wc.hInstance, nullptr);
    if (hWnd != nullptr) {
        SetLayeredWindowAttributes(hWnd, 0, 0, LWA_ALPHA);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    }
    return hWnd;
}

}  // namespace win32_test

#endif
