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

}  // namespace win32_test

#endif
