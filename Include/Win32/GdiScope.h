#ifndef TESSARO_WIN32_GDI_SCOPE_H
#define TESSARO_WIN32_GDI_SCOPE_H

#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// Scope guards for device contexts and graphics objects: whatever a scope
// takes from the graphics system it gives back on every way out, in the
// reverse order of taking. None of them can be copied.

// A memory device context compatible with another; deleted on scope exit.
class MemoryDC {
public:
    explicit MemoryDC(HDC hCompatible) : m_hDC(CreateCompatibleDC(hCompatible)) {}
    ~MemoryDC() {
        if (m_hDC != nullptr) {
            DeleteDC(m_hDC);
        }
    }
    HDC get() const { return m_hDC; }
    explicit operator bool() const { return m_hDC != nullptr; }

private:
    MemoryDC(const MemoryDC&);
    MemoryDC& operator=(const MemoryDC&);
    HDC m_hDC;
};

// The device context of a window's client area; released on scope exit.
class WindowDC {
public:
    explicit WindowDC(HWND hWnd) : m_hWnd(hWnd), m_hDC(GetDC(hWnd)) {}
    ~WindowDC() {
        if (m_hDC != nullptr) {
            ReleaseDC(m_hWnd, m_hDC);
        }
    }
    HDC get() const { return m_hDC; }
    explicit operator bool() const { return m_hDC != nullptr; }

private:
    WindowDC(const WindowDC&);
    WindowDC& operator=(const WindowDC&);
    HWND m_hWnd;
    HDC m_hDC;
};

// One paint of a window, between BeginPaint and EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND hWnd) : m_hWnd(hWnd), m_ps(), m_hDC(BeginPaint(hWnd, &m_ps)) {}
    ~PaintScope() { EndPaint(m_hWnd, &m_ps); }
    HDC get() const { return m_hDC; }
    explicit operator bool() const { return m_hDC != nullptr; }

private:
    PaintScope(const PaintScope&);
    PaintScope& operator=(const PaintScope&);
    HWND m_hWnd;
    PAINTSTRUCT m_ps;
    HDC m_hDC;
};

// An object selected into a device context; the previous one is selected
// back on scope exit.
class SelectedObject {
public:
    SelectedObject(HDC hDC, HGDIOBJ hObj) : m_hDC(hDC), m_hOld(SelectObject(hDC, hObj)) {}
    ~SelectedObject() {
        if (m_hOld != nullptr && m_hOld != HGDI_ERROR) {
            SelectObject(m_hDC, m_hOld);
        }
    }
    explicit operator bool() const { return m_hOld != nullptr && m_hOld != HGDI_ERROR; }

private:
    SelectedObject(const SelectedObject&);
    SelectedObject& operator=(const SelectedObject&);
    HDC m_hDC;
    HGDIOBJ m_hOld;
};

// A graphics object (bitmap, brush, pen, font) owned by the scope and
// deleted on its exit. Select it only inside a shorter-lived SelectedObject.
template <typename THandle>
class OwnedGdiObject {
public:
    explicit OwnedGdiObject(THandle hObj) : m_hObj(hObj) {}
    ~OwnedGdiObject() {
        if (m_hObj != nullptr) {
            DeleteObject(m_hObj);
        }
    }
    THandle get() const { return m_hObj; }
    explicit operator bool() const { return m_hObj != nullptr; }

private:
    OwnedGdiObject(const OwnedGdiObject&);
    OwnedGdiObject& operator=(const OwnedGdiObject&);
    THandle m_hObj;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
