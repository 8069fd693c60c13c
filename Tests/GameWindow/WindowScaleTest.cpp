// The game window on a screen of the prefix's density: run once at 96 dots
// per inch and once each with the prefix's LogPixels at 144 and 192
// (run-at-dpi.sh), each time on a display of its own. TESSARO_EXPECTED_DPI
// names the density the run was given.

#include "WindowScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "BoardScreen.h"
#include "GameWindowTestSupport.h"
#include "Interface/DisplayScale.h"
#include "Win32/BitmapImage.h"
#include "Win32/GdiScope.h"

#include <commctrl.h>

namespace {

using namespace game_window_test;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::scaleToScreen;
using tessaro_ns::Win32::BitmapImage;
namespace scale = tessaro_ns::Win32;

const int kFrameWidth = 832;
const int kFrameHeight = 640;
// The game window's styles.
const DWORD kStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
const DWORD kExStyle = WS_EX_CLIENTEDGE;

UINT expectedDpi() {
    const char* text = std::getenv("TESSARO_EXPECTED_DPI");
    return text != nullptr ? UINT(std::atoi(text)) : 96;
}

// A board screen that the test window hands its mouse messages to, mapped
// to frame pixels as the game window maps them.
BoardScreen* g_pBoard = nullptr;
UINT g_uWindowDpi = 96;

LRESULT CALLBACK scaledWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    UINT xPos = 0;
    UINT yPos = 0;
    scale::mapPointerToFrame(lParam, g_uWindowDpi, &xPos, &yPos);
    switch (uMsg) {
        case WM_LBUTTONDOWN:
            if (g_pBoard != nullptr) {
                g_pBoard->onLButtonDown(DWORD(wParam), int(xPos), int(yPos));
            }
            return 0;
        case WM_LBUTTONUP:
            if (g_pBoard != nullptr) {
                g_pBoard->onLButtonUp(DWORD(wParam), int(xPos), int(yPos));
            }
            return 0;
        case WM_MOUSEMOVE:
            if (g_pBoard != nullptr) {
                g_pBoard->onMouseMove(DWORD(wParam), int(xPos), int(yPos));
            }
            return 0;
        case WM_DPICHANGED:
            g_uWindowDpi = LOWORD(wParam);
            scale::moveToSuggestedRect(hWnd, *reinterpret_cast<const RECT*>(lParam), kFrameWidth,
                                       kFrameHeight, g_uWindowDpi);
            return 0;
        default:
            return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
}

// A shown window with the game window's styles and main menu, sized for the
// frame at the screen's density as the game creates its window.
class ScaledWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = scaledWindowProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "WindowScaleTest";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&wc);
        const SIZE size = scale::computeWindowSize(
            kFrameWidth, kFrameHeight, scale::getWindowDpi(nullptr), kStyle, TRUE, kExStyle);
        m_hMenu = LoadMenuA(wc.hInstance, "IDM_MAIN_MENU");
        ASSERT_NE(nullptr, m_hMenu);
        m_hWnd = CreateWindowExA(kExStyle, wc.lpszClassName, "Scaled", kStyle, 0, 0, size.cx,
                                 size.cy, nullptr, m_hMenu, wc.hInstance, nullptr);
        ASSERT_NE(nullptr, m_hWnd);
        ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        g_uWindowDpi = scale::getWindowDpi(m_hWnd);
    }
    void TearDown() override {
        g_pBoard = nullptr;
        if (m_hWnd != nullptr) {
            DestroyWindow(m_hWnd);
        }
    }
    SIZE clientSize() const {
        RECT rc = {};
        GetClientRect(m_hWnd, &rc);
        const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
        return size;
    }
    // Sends a press, move or release at a client pixel.
    void sendMouse(UINT uMsg, int x, int y) const {
        SendMessageA(m_hWnd, uMsg, uMsg == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }

    HMENU m_hMenu = nullptr;
    HWND m_hWnd = nullptr;
};

TEST_F(ScaledWindow, DensityIsTheScreensAndTheManifestIsInEffect) {
    EXPECT_EQ(expectedDpi(), g_uWindowDpi);
    EXPECT_EQ(expectedDpi(), scale::getWindowDpi(nullptr));
    // The program's manifest asks for per-monitor awareness and for common
    // controls version 6; the test program carries the same resources.
    typedef DPI_AWARENESS_CONTEXT(WINAPI * GetContextFn)();
    typedef DPI_AWARENESS(WINAPI * AwarenessFn)(DPI_AWARENESS_CONTEXT);
    const HMODULE hUser32 = GetModuleHandleA("user32.dll");
    const auto getContext = reinterpret_cast<GetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(hUser32, "GetThreadDpiAwarenessContext")));
    const auto awareness = reinterpret_cast<AwarenessFn>(
        reinterpret_cast<void*>(GetProcAddress(hUser32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_NE(nullptr, getContext);
    ASSERT_NE(nullptr, awareness);
    EXPECT_EQ(DPI_AWARENESS_PER_MONITOR_AWARE, awareness(getContext()));

    // The dialog's buttons are those of common controls 6: only they know
    // the messages that version brought, such as the ideal size.
    HWND hButton = CreateWindowExA(0, "Button", "OK", WS_CHILD, 0, 0, 10, 10, m_hWnd, nullptr,
                                   GetModuleHandle(nullptr), nullptr);
    ASSERT_NE(nullptr, hButton);
    SIZE ideal = {};
    EXPECT_TRUE(SendMessageA(hButton, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
    EXPECT_GT(ideal.cx, 0);
    DestroyWindow(hButton);
}

TEST_F(ScaledWindow, ClientAreaIsTheFrameTimesTheScale) {
    const UINT dpi = g_uWindowDpi;
    ASSERT_TRUE(scale::fitClientToFrame(m_hWnd, kFrameWidth, kFrameHeight, dpi));
    EXPECT_EQ(scaleToScreen(kFrameWidth, int(dpi)), clientSize().cx);
    EXPECT_EQ(scaleToScreen(kFrameHeight, int(dpi)), clientSize().cy);
    // The size computed before the window existed was already right: the
    // fitting had nothing to correct.
    const SIZE outer =
        scale::computeWindowSize(kFrameWidth, kFrameHeight, dpi, kStyle, TRUE, kExStyle);
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    EXPECT_EQ(outer.cx, rc.right - rc.left);
    EXPECT_EQ(outer.cy, rc.bottom - rc.top);
}

// The system moves the window to a monitor of another density: it takes
// the suggested place, and its client area the frame at the new scale.
TEST_F(ScaledWindow, DensityChangeRescalesTheClientArea) {
    const UINT otherDpi = g_uWindowDpi == 96 ? 120 : 96;
    const SIZE outer =
        scale::computeWindowSize(kFrameWidth, kFrameHeight, otherDpi, kStyle, TRUE, kExStyle);
    const RECT rcSuggested = {40, 30, 40 + outer.cx, 30 + outer.cy};
    SendMessageA(m_hWnd, WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi),
                 reinterpret_cast<LPARAM>(&rcSuggested));
    EXPECT_EQ(scaleToScreen(kFrameWidth, int(otherDpi)), clientSize().cx);
    EXPECT_EQ(scaleToScreen(kFrameHeight, int(otherDpi)), clientSize().cy);
    RECT rc = {};
    GetWindowRect(m_hWnd, &rc);
    EXPECT_EQ(40, rc.left);
    EXPECT_EQ(30, rc.top);
}

// Reads the client area back from the window.
void readClient(HWND hWnd, BitmapImage& img, int cx, int cy) {
    tessaro_ns::Win32::WindowDC dc(hWnd);
    ASSERT_EQ(ERR_SUCCESS, img.createBitmap(cx, cy, dc.get()));
    ASSERT_EQ(ERR_SUCCESS, img.copyBitmap(dc.get(), 0, 0, cx, cy, 0, 0));
}

int greyAt(const BitmapImage& img, int x, int y) {
    return img.getPixels(x, y)[1];
}

// A frame of black with a white block and a one-pixel white line: shown
// pixel for pixel at 100 %, else stretched over the whole scaled client
// area, the block solid inside, and the line's edges smoothed.
TEST_F(ScaledWindow, FrameIsShownScaledAndSmoothed) {
    const UINT dpi = g_uWindowDpi;
    ASSERT_TRUE(scale::fitClientToFrame(m_hWnd, kFrameWidth, kFrameHeight, dpi));
    BitmapImage frame;
    {
        tessaro_ns::Win32::WindowDC dc(m_hWnd);
        ASSERT_EQ(ERR_SUCCESS, frame.createBitmap(kFrameWidth, kFrameHeight, dc.get()));
    }
    frame.drawRectangle(0, 0, kFrameWidth, kFrameHeight, 0, 0, 0);
    frame.drawRectangle(64, 64, 64, 64, 255, 255, 255);
    frame.drawRectangle(301, 0, 1, kFrameHeight, 255, 255, 255);
    frame.drawRectangle(kFrameWidth - 1, kFrameHeight - 1, 1, 1, 255, 255, 255);
    UpdateWindow(m_hWnd);
    {
        tessaro_ns::Win32::WindowDC dc(m_hWnd);
        scale::FramePresenter presenter;
        ASSERT_EQ(ERR_SUCCESS, presenter.presentFrame(dc.get(), frame, dpi));
    }
    const int cx = scaleToScreen(kFrameWidth, int(dpi));
    const int cy = scaleToScreen(kFrameHeight, int(dpi));
    BitmapImage shown;
    readClient(m_hWnd, shown, cx, cy);

    // The block's scaled interior is white, the frame around it black.
    const int s64 = scaleToScreen(64, int(dpi));
    const int s128 = scaleToScreen(128, int(dpi));
    EXPECT_EQ(255, greyAt(shown, s64 + 2, s64 + 2));
    EXPECT_EQ(255, greyAt(shown, s128 - 3, s128 - 3));
    EXPECT_EQ(0, greyAt(shown, s64 - 3, s64 - 3));
    EXPECT_EQ(0, greyAt(shown, s128 + 2, s128 + 2));
    // The frame's last pixel reaches the client area's last corner.
    EXPECT_GT(greyAt(shown, cx - 1, cy - 1), 0);
    EXPECT_EQ(0, greyAt(shown, cx - 1 - scaleToScreen(3, int(dpi)), cy - 1));

    // Across the line: the shades it comes out in.
    std::set<int> shades;
    int lit = 0;
    for (int x = scaleToScreen(298, int(dpi)); x < scaleToScreen(306, int(dpi)); ++x) {
        const int grey = greyAt(shown, x, cy / 2);
        shades.insert(grey);
        lit += grey > 0 ? 1 : 0;
    }
    if (dpi == 96) {
        // Pixel for pixel: black and white only, one pixel wide.
        EXPECT_EQ((std::set<int>{0, 255}), shades);
        EXPECT_EQ(1, lit);
        for (int y = 0; y < kFrameHeight; y += 7) {
            for (int x = 0; x < kFrameWidth; x += 5) {
                ASSERT_EQ(frame.getPixels(x, y)[1], greyAt(shown, x, y)) << x << "," << y;
            }
        }
    } else {
        // Stretched: as wide as the scale makes it, and at a fractional
        // scale with shades between black and white at its edges.
        EXPECT_GE(lit, int(dpi / 96));
        EXPECT_LE(lit, int(dpi / 96) + 2);
        if (dpi % 96 != 0) {
            bool inBetween = false;
            for (const int grey : shades) {
                inBetween = inBetween || (grey > 0 && grey < 255);
            }
            EXPECT_TRUE(inBetween) << "no smoothing at the line's edges";
        }
    }
}

// Clicks at the scaled pixels of a board square select that square: its
// first and its last screen pixel, and nothing from the pixel before it.
TEST_F(ScaledWindow, ClicksAtScaledSquaresSelectTheSquare) {
    const int dpi = int(g_uWindowDpi);
    ASSERT_TRUE(scale::fitClientToFrame(m_hWnd, kFrameWidth, kFrameHeight, g_uWindowDpi));
    BoardScreen scr;
    scr.resetGame();
    g_pBoard = &scr;
    // Black's pawn is on view cell (0, 4): frame pixels 64..127, 320..383.
    const struct {
        int x, y;
        bool selects;
    } clicks[] = {
        {scaleToScreen(64, dpi), scaleToScreen(320, dpi), true},
        {scaleToScreen(128, dpi) - 1, scaleToScreen(384, dpi) - 1, true},
        {scaleToScreen(96, dpi), scaleToScreen(352, dpi), true},
        {scaleToScreen(64, dpi) - 1, scaleToScreen(352, dpi), false},
        {scaleToScreen(96, dpi), scaleToScreen(384, dpi), false},
    };
    for (const auto& c : clicks) {
        scr.clearSelection();
        sendMouse(WM_LBUTTONDOWN, c.x, c.y);
        int selX = -1;
        int selY = -1;
        scr.getSelectedCell(&selX, &selY);
        EXPECT_EQ(c.selects, selX == 0 && selY == 4) << "click at " << c.x << ", " << c.y;
        sendMouse(WM_LBUTTONUP, c.x, c.y);
    }
    // A drag from the pawn to the square above it, both at scaled pixels,
    // plays the pawn's move.
    scr.clearSelection();
    sendMouse(WM_LBUTTONDOWN, scaleToScreen(70, dpi), scaleToScreen(330, dpi));
    sendMouse(WM_MOUSEMOVE, scaleToScreen(100, dpi), scaleToScreen(290, dpi));
    sendMouse(WM_LBUTTONUP, scaleToScreen(120, dpi), scaleToScreen(260, dpi));
    EXPECT_EQ(1u, scr.getGameController().getHistorySize());
}

}  // namespace
