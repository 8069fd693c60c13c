/*
 * Checks that the sheet getters throw before loading, and that the check and mate banners follow
 * an exact path over the window. The banner tests count paints, not time: bannerWindowProc hands
 * each WM_PAINT to recordFrame, which draws the animation on an off-screen frame, finds the banner
 * by its pixels and steps it. The window procedure reaches the fixture's recorder through g_rec,
 * so that pointer must be set before a banner is shown and cleared before the window goes.
 */
#include "TessaroApp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Win32/BitmapImage.h"
#include "Win32/GdiScope.h"
#include "Win32/OwnerWindowForTests.h"

namespace {

using tessaro_ns::BOOL_FALSE;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Win32::Animation;
using tessaro_ns::Win32::BitmapImage;
using tessaro_ns::Win32::TessaroApp;

TEST(TessaroApp, SheetGettersRaiseUntilLoaded) {
    TessaroApp app;
    // Caught by hand because EXPECT_THROW checks just the type, and the message text matters here
    // too.
    try {
        app.getIconsBitmap();
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string("Null Pointer Exception."), e.what());
    }
    EXPECT_THROW(app.getBackBitmap(), std::logic_error);
    EXPECT_NO_THROW(app.getAnimationManager());
    EXPECT_EQ(BOOL_FALSE, app.isAnimationRunning());
}

// The paint side of the banner protocol: each paint draws the running
// animation on a plain frame, records where the banner's top-left corner is,
// and steps.
struct BannerRecorder {
    TessaroApp* app = nullptr;
    BitmapImage frame;
    std::vector<int> tops;  // -1: nothing drawn
    std::vector<int> lefts;
    bool runningSeen = false;
};

BannerRecorder* g_rec = nullptr;

const int FILL = 7;

void recordFrame(BannerRecorder& rec) {
    rec.frame.drawRectangle(0, 0, 832, 640, FILL, FILL, FILL);
    Animation& anim = rec.app->getAnimationManager();
    anim.drawAnimation(rec.frame);
    int top = -1;
    // Column 200 crosses a banner whose left edge is 64 and width 320 (64 to 383). A row counts as
    // banner once its first channel differs from FILL.
    for (int y = 0; y < 640 && top < 0; ++y) {
        if (rec.frame.getPixels(200, y)[0] != FILL) {
            top = y;
        }
    }
    int left = -1;
    if (top >= 0) {
        for (int x = 0; x < 832 && left < 0; ++x) {
            if (rec.frame.getPixels(x, top)[0] != FILL) {
                left = x;
            }
        }
    }
    rec.tops.push_back(top);
    rec.lefts.push_back(left);
    // Sampled before the step, while the animation still runs; by the time the show call returns
    // the flag is already false.
    rec.runningSeen = rec.runningSeen || rec.app->isAnimationRunning() == BOOL_TRUE;
    if (anim.getAnimationFlag() == BOOL_TRUE) {
        anim.stepAnimation();
    }
}

LRESULT CALLBACK bannerWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_PAINT && g_rec != nullptr) {
        tessaro_ns::Win32::PaintScope paint(hWnd);
        recordFrame(*g_rec);
        return 0;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

class Banners : public ::testing::Test {
protected:
    void SetUp() override {
        m_hWnd = win32_test::createPaintedTestWindow("TessaroBannerTest", bannerWindowProc);
        ASSERT_NE(nullptr, m_hWnd);
        MSG msg;
        // Paints still queued are drained while g_rec is null, so they go to DefWindowProc and add
        // no entry to tops.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
        tessaro_ns::Win32::WindowDC dc(m_hWnd);
        ASSERT_EQ(ERR_SUCCESS, m_app.loadBitmapResources(GetModuleHandle(nullptr), dc.get()));
        m_app.getAnimationManager().setAnimationWindow(m_hWnd);
        m_rec.app = &m_app;
        m_rec.frame.createBitmap(832, 640, 24);
        g_rec = &m_rec;
    }
    void TearDown() override {
        g_rec = nullptr;
        DestroyWindow(m_hWnd);
    }

    // The tops a banner must show: 17 frames down to the stop, 4 standing,
    // 17 down to the end, then a last paint without it.
    static std::vector<int> expectedTops(int start, int blink, int end) {
        std::vector<int> tops;
        for (int i = 0; i <= 16; ++i) {
            // Multiplied before the integer division, so 64 to 256 gives 64, 76, 88 and so on to
            // 256. The stop value ends this slide, stands four frames and opens the next, six
            // entries in a row.
            tops.push_back(start + (blink - start) * i / 16);
        }
        for (int i = 0; i < 4; ++i) {
            tops.push_back(blink);
        }
        for (int i = 0; i <= 16; ++i) {
            tops.push_back(blink + (end - blink) * i / 16);
        }
        tops.push_back(-1);
        return tops;
    }

    HWND m_hWnd = nullptr;
    TessaroApp m_app;
    BannerRecorder m_rec;
};

TEST_F(Banners, CheckBannerSlidesStopsAndLeaves) {
    ASSERT_EQ(ERR_SUCCESS, m_app.showCheckStateMessage());
    // No messages are pumped here, so the show call itself has to get every frame painted before
    // it returns.
    EXPECT_EQ(expectedTops(64, 256, 448), m_rec.tops);
    EXPECT_EQ(64, m_rec.lefts.front());
    EXPECT_TRUE(m_rec.runningSeen);
    EXPECT_EQ(BOOL_FALSE, m_app.isAnimationRunning());
}

TEST_F(Banners, MateBannerSlidesStopsAndLeaves) {
    ASSERT_EQ(ERR_SUCCESS, m_app.showCheckMateStateMessage());
    EXPECT_EQ(expectedTops(64, 224, 448), m_rec.tops);
    // Entries 0 to 16 are the slide in and 17 to 20 the stand, so 20 is the last standing frame.
    EXPECT_EQ(64, m_rec.lefts[20]);
    // The banner is the 320 x 128 cell at (0, 192) of the icons sheet.
    EXPECT_EQ(BOOL_FALSE, m_app.isAnimationRunning());
}

}  // namespace
