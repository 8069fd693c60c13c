#include "WindowScale.h"

#include "Interface/DisplayScale.h"
#include "Win32/GdiScope.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

typedef UINT(WINAPI* GetDpiForWindowFn)(HWND);
typedef BOOL(WINAPI* AdjustWindowRectExForDpiFn)(LPRECT, DWORD, BOOL, DWORD, UINT);

// Looks up a function of user32 that only newer systems have.
template <typename TFunction>
TFunction findUser32Function(const char* name) {
    const HMODULE hUser32 = GetModuleHandleA("user32.dll");
    if (hUser32 == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(hUser32, name)));
}

int scaled(int frameLength, UINT dpi) {
    return Interface::scaleToScreen(frameLength, int(dpi));
}

// Changes the outer size of a window by the given amounts, keeping its place.
bool growWindow(HWND hWnd, int cxMore, int cyMore) {
    RECT rc = {};
    if (!GetWindowRect(hWnd, &rc)) {
        return false;
    }
    return SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left + cxMore,
                        rc.bottom - rc.top + cyMore,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

}  // namespace

UINT getWindowDpi(HWND hWnd) {
    static const GetDpiForWindowFn getDpiForWindow =
        findUser32Function<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(hWnd);
        if (dpi != 0) {
            return dpi;
        }
    }
    WindowDC dc(hWnd);
    const int dpi = dc ? GetDeviceCaps(dc.get(), LOGPIXELSX) : 0;
    return dpi > 0 ? UINT(dpi) : UINT(Interface::FRAME_DPI);
}

SIZE computeWindowSize(int cxFrame, int cyFrame, UINT dpi, DWORD dwStyle, BOOL fMenu,
                       DWORD dwExStyle) {
    static const AdjustWindowRectExForDpiFn adjustForDpi =
        findUser32Function<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
    RECT rc = {0, 0, scaled(cxFrame, dpi), scaled(cyFrame, dpi)};
    // Without the newer call the system's own frame metrics are those of its
    // density; fitClientToFrame corrects what differs.
    if (adjustForDpi == nullptr || !adjustForDpi(&rc, dwStyle, fMenu, dwExStyle, dpi)) {
        AdjustWindowRectEx(&rc, dwStyle, fMenu, dwExStyle);
    }
    const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
    return size;
}

bool fitClientToFrame(HWND hWnd, int cxFrame, int cyFrame, UINT dpi) {
    const int cxWanted = scaled(cxFrame, dpi);
    const int cyWanted = scaled(cyFrame, dpi);
    // A menu bar may wrap onto a second row when the window changes width,
    // which takes height from the client area: measure, correct, measure again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT rc = {};
        if (!GetClientRect(hWnd, &rc)) {
            return false;
        }
        const int cxMore = cxWanted - (rc.right - rc.left);
        const int cyMore = cyWanted - (rc.bottom - rc.top);
        if (cxMore == 0 && cyMore == 0) {
            return true;
        }
        if (!growWindow(hWnd, cxMore, cyMore)) {
            return false;
        }
    }
    RECT rc = {};
    return GetClientRect(hWnd, &rc) && rc.right - rc.left == cxWanted &&
           rc.bottom - rc.top == cyWanted;
}

bool moveToSuggestedRect(HWND hWnd, const RECT& rcSuggested, int cxFrame, int cyFrame, UINT dpi) {
    SetWindowPos(hWnd, nullptr, rcSuggested.left, rcSuggested.top,
                 rcSuggested.right - rcSuggested.left, rcSuggested.bottom - rcSuggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return fitClientToFrame(hWnd, cxFrame, cyFrame, dpi);
}

namespace {

// Stretches with the system's halftone mode, which averages the frame
// pixels each screen pixel covers; it needs the brush origin set again after
// the mode.
ErrCode stretchWithHalftone(HDC hDC, const BitmapImage& imgFrame, UINT dpi) {
    const BITMAPINFOHEADER* pInfo = imgFrame.getInfoHeader();
    if (pInfo == nullptr || imgFrame.getPixels() == nullptr) {
        return ERR_FAILURE;
    }
    const int oldMode = SetStretchBltMode(hDC, HALFTONE);
    SetBrushOrgEx(hDC, 0, 0, nullptr);
    const int lines = StretchDIBits(
        hDC, 0, 0, scaled(imgFrame.getWidth(), dpi), scaled(imgFrame.getHeight(), dpi), 0, 0,
        imgFrame.getWidth(), imgFrame.getHeight(), imgFrame.getPixels(),
        reinterpret_cast<const BITMAPINFO*>(pInfo), DIB_RGB_COLORS, SRCCOPY);
    if (oldMode != 0) {
        SetStretchBltMode(hDC, oldMode);
    }
    return lines > 0 ? ERR_SUCCESS : ERR_FAILURE;
}

}  // namespace

FramePresenter::FramePresenter() : m_uPreparedDpi(0) {}

bool FramePresenter::prepareScreenImage(HDC hDC, const BitmapImage& imgFrame, UINT dpi) {
    if (m_uPreparedDpi == dpi && m_imgScreen.isDeviceImage() == BOOL_TRUE &&
        m_imgScreen.getWidth() == scaled(imgFrame.getWidth(), dpi) &&
        m_imgScreen.getHeight() == scaled(imgFrame.getHeight(), dpi)) {
        return true;
    }
    m_uPreparedDpi = 0;
    if (!m_scaler.prepare(imgFrame.getWidth(), imgFrame.getHeight(), int(dpi)) ||
        m_imgScreen.createBitmap(m_scaler.getScreenWidth(), m_scaler.getScreenHeight(), hDC) !=
            ERR_SUCCESS) {
        return false;
    }
    m_uPreparedDpi = dpi;
    return true;
}

ErrCode FramePresenter::presentFrame(HDC hDC, const BitmapImage& imgFrame, UINT dpi) {
    if (dpi == UINT(Interface::FRAME_DPI)) {
        return imgFrame.drawBitmap(hDC, 0, 0, imgFrame.getWidth(), imgFrame.getHeight(), 0, 0);
    }
    if (!prepareScreenImage(hDC, imgFrame, dpi)) {
        return stretchWithHalftone(hDC, imgFrame, dpi);
    }
    if (m_scaler.scaleFrame(imgFrame, m_imgScreen) != ERR_SUCCESS) {
        return ERR_FAILURE;
    }
    return m_imgScreen.drawBitmap(hDC, 0, 0, m_imgScreen.getWidth(), m_imgScreen.getHeight(), 0, 0);
}

void mapPointerToFrame(LPARAM lParam, UINT dpi, UINT* xPos, UINT* yPos) {
    // The halves are signed: a held pointer left of or above the window
    // gives negative client coordinates.
    const int xScreen = short(LOWORD(lParam));
    const int yScreen = short(HIWORD(lParam));
    *xPos = UINT(WORD(Interface::scaleToFrame(xScreen, int(dpi))));
    *yPos = UINT(WORD(Interface::scaleToFrame(yScreen, int(dpi))));
}

}  // namespace Win32
}  // namespace tessaro_ns
