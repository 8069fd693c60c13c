#ifndef TESSARO_BIN_WIN32_WINDOW_SCALE_H
#define TESSARO_BIN_WIN32_WINDOW_SCALE_H

#include "Common/TessaroTypes.h"
#include "Interface/FrameScaler.h"
#include "Win32/BitmapImage.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// The game window on screens of any density: the program declares itself
// aware of each monitor's density, so the system does not blur its frames;
// the window composes them at 100 % and these functions show them scaled to
// the monitor, size the client area to match and map the pointer back.
// The density functions that older systems lack are looked up at run time.

// Returns the dots per inch of the monitor a window is on: its own density
// where the system tells it, else the screen's logical pixels per inch.
UINT getWindowDpi(HWND hWnd);

// Returns the outer size of a window whose client area is the frame scaled
// to dpi, for the given styles and a one-row menu when fMenu is set.
SIZE computeWindowSize(int cxFrame, int cyFrame, UINT dpi, DWORD dwStyle, BOOL fMenu,
                       DWORD dwExStyle);

// Resizes a window, keeping its top-left corner, so that its client area is
// exactly the frame scaled to dpi (a menu bar that wraps is allowed for);
// false when the client area cannot be given that size.
bool fitClientToFrame(HWND hWnd, int cxFrame, int cyFrame, UINT dpi);

// Takes the size the system suggests for a window that moved to a monitor of
// another density, then fits the client area to the frame at that density.
bool moveToSuggestedRect(HWND hWnd, const RECT& rcSuggested, int cxFrame, int cyFrame, UINT dpi);

// Shows frame images on a window's device context at its origin: pixel for
// pixel at 100 %, else stretched to the scaled size with smoothing (the
// portable box filter into a screen-sized image of its own, copied pixel
// for pixel: a fraction of the time the system's halftone stretching takes;
// that stretching remains for densities below 100 %).
class FramePresenter {
public:
    FramePresenter();

    ErrCode presentFrame(HDC hDC, const BitmapImage& imgFrame, UINT dpi);

private:
    FramePresenter(const FramePresenter&);
    FramePresenter& operator=(const FramePresenter&);

    // Makes the scaler and the screen image ready for a frame size and dpi.
    bool prepareScreenImage(HDC hDC, const BitmapImage& imgFrame, UINT dpi);

    Interface::FrameScaler m_scaler;
    BitmapImage m_imgScreen;
    UINT m_uPreparedDpi;
};

// Turns the pointer position of a mouse message (client pixels, signed 16
// bits each) into frame coordinates, handed on as the two 16-bit halves the
// mouse handlers take, unsigned, as they come in a message at 100 %.
void mapPointerToFrame(LPARAM lParam, UINT dpi, UINT* xPos, UINT* yPos);

}  // namespace Win32
}  // namespace tessaro_ns

#endif
