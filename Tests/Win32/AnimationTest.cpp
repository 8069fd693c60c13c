#include "Win32/Animation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "Interface/PixelMatrix.h"
#include "Win32/BitmapImage.h"
#include "Win32/OwnerWindowForTests.h"

namespace {

using tessaro_ns::BOOL_FALSE;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::Boolean;
using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::PixelMatrix;
using tessaro_ns::Win32::Animation;
using tessaro_ns::Win32::BitmapImage;

enum { SCREEN_W = 832, SCREEN_H = 640, SPRITE = 8 };

// What one paint saw: where the sprite was drawn (or none) and the pause it asked for.
struct Frame {
    bool drawn;
    int x, y;
    int waitMs;  // -1: the animation was not running, so no pause
};

// The window side of the paint protocol, with the pauses recorded rather than slept.
struct PaintRecorder {
    Animation* anim = nullptr;
    BitmapImage screen;
    std::vector<Frame> frames;
    int quitAtFrame = -1;
    int quitCode = 0;
};

PaintRecorder* g_recorder = nullptr;

// The sprite: white, with a single marker pixel at its top-left corner.
void makeSprite(PixelMatrix& sprite) {
    sprite.createPixelMatrix(SPRITE, SPRITE, 24);
    sprite.drawRectangle(0, 0, SPRITE, SPRITE, 255, 255, 255);
    sprite.drawRectangle(0, 0, 1, 1, 1, 2, 3);
}

// Finds the marker on the screen; exactly one must be there when anything is drawn.
Frame findSprite(const PixelMatrix& screen) {
    Frame f = {false, 0, 0, -1};
    int found = 0;
    for (int y = 0; y < screen.getHeight(); ++y) {
        const std::uint8_t* p = screen.getPixels(0, y);
        for (int x = 0; x < screen.getWidth(); ++x, p += 3) {
            if (p[0] == 3 && p[1] == 2 && p[2] == 1) {
                f.x = x;
                f.y = y;
                ++found;
            }
        }
    }
    f.drawn = found == 1;
    EXPECT_LE(found, 1);
    return f;
}

// Composes the frame, draws the animation on it, presents it, then steps.
void onPaint(HWND hWnd) {
    PAINTSTRUCT ps;
    HDC hDC = BeginPaint(hWnd, &ps);
    PaintRecorder& rec = *g_recorder;
    rec.screen.drawRectangle(0, 0, SCREEN_W, SCREEN_H, 0, 0, 0);
    rec.anim->drawAnimation(rec.screen);
    Frame f = findSprite(rec.screen);
    rec.screen.drawBitmap(hDC, 0, 0, SCREEN_W, SCREEN_H, 0, 0);
    if (rec.anim->getAnimationFlag() == BOOL_TRUE) {
        rec.anim->stepAnimation();
        f.waitMs = rec.anim->getWaitMilliSeconds();
    }
    rec.frames.push_back(f);
    if (int(rec.frames.size()) == rec.quitAtFrame) {
        PostQuitMessage(rec.quitCode);
    }
    EndPaint(hWnd, &ps);
}

enum { SHOW_TIMER = 1 };

LRESULT CALLBACK testWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_PAINT && g_recorder != nullptr) {
        onPaint(hWnd);
        return 0;
    }
    if (uMsg == WM_TIMER && wParam == SHOW_TIMER) {
        KillTimer(hWnd, SHOW_TIMER);
        ShowWindow(hWnd, SW_SHOWNOACTIVATE);
        return 0;
    }
    return DefWindowProc(hWnd, uMsg, wParam, lParam);
}

int g_callbackCalls = 0;

Boolean keepGoing(HWND, Animation&) {
    ++g_callbackCalls;
    return BOOL_TRUE;
}

Boolean stopAtOnce(HWND, Animation&) {
    ++g_callbackCalls;
    return BOOL_FALSE;
}

// A real window, transparent and never activated, whose paint handler
// follows the protocol.
class AnimationWindow : public ::testing::Test {
protected:
    void SetUp() override {
        hWnd = win32_test::createPaintedTestWindow("TessaroAnimationTest", testWindowProc);
        ASSERT_NE(hWnd, nullptr);
        HDC hDC = GetDC(hWnd);
        ASSERT_EQ(rec.screen.createBitmap(SCREEN_W, SCREEN_H, hDC), ERR_SUCCESS);
        ReleaseDC(hWnd, hDC);
        rec.anim = &anim;
        makeSprite(sprite);
        // Drain whatever creating the window queued, before anything is recorded.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        }
        g_recorder = &rec;
        g_callbackCalls = 0;
        anim.setAnimationCallback(keepGoing);
        anim.setAnimationWindow(hWnd);
    }
    void TearDown() override {
        g_recorder = nullptr;
        DestroyWindow(hWnd);
    }

    struct Move {
        int xFrom, yFrom, xTo, yTo, steps, waitMs;
    };
    void enqueue(const Move& m) {
        ASSERT_EQ(anim.enqueueAnimation(m.xFrom, m.yFrom, m.xTo, m.yTo, sprite, 0, 0, SPRITE,
                                        SPRITE, m.steps, m.waitMs),
                  ERR_SUCCESS);
    }

    HWND hWnd = nullptr;
    Animation anim;
    PixelMatrix sprite;
    PaintRecorder rec;
};

// Every case: the queued moves, where each frame must show the sprite, and
// the pauses after the frames. The paint after the loop shows nothing.
TEST_F(AnimationWindow, TimelinesOfQueuedMoves) {
    struct Point {
        int x, y;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
        std::vector<Point> expect;
        std::vector<int> waits;
    };
    auto run = [](int from, int step, int n, bool alongX, int other) {
        std::vector<Point> pts;
        for (int k = 0; k <= n; ++k) {
            pts.push_back(alongX ? Point{from + k * step, other} : Point{other, from + k * step});
        }
        return pts;
    };
    auto concat = [](std::vector<Point> a, const std::vector<Point>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    auto repeat = [](int value, int n) { return std::vector<int>(std::size_t(n), value); };
    auto join = [](std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"down 192 pixels in 16 steps",
         {{64, 64, 64, 256, 16, 0}},
         run(64, 12, 16, false, 64),
         repeat(0, 17)},
        {"right 10 pixels in 3 steps falls one short",
         {{0, 40, 10, 40, 3, 5}},
         {{0, 40}, {3, 40}, {6, 40}, {9, 40}},
         repeat(5, 4)},
        {"left 10 pixels in 3 steps",
         {{10, 40, 0, 40, 3, 5}},
         {{10, 40}, {6, 40}, {3, 40}, {0, 40}},
         repeat(5, 4)},
        {"a point to itself holds still",
         {{30, 20, 30, 20, 3, 7}},
         run(30, 0, 3, true, 20),
         repeat(7, 4)},
        {"check banner: in, hold, out",
         {{64, 64, 64, 256, 16, 10}, {64, 256, 64, 256, 3, 100}, {64, 256, 64, 448, 16, 10}},
         concat(concat(run(64, 12, 16, false, 64), run(256, 0, 3, false, 64)),
                run(256, 12, 16, false, 64)),
         // After an entry's last frame the pause is already the next entry's.
         join(join(join(repeat(10, 16), repeat(100, 4)), repeat(10, 1)), repeat(10, 17))},
        {"checkmate banner: 10 then 14 pixels per frame",
         {{64, 64, 64, 224, 16, 10}, {64, 224, 64, 224, 3, 100}, {64, 224, 64, 448, 16, 10}},
         concat(concat(run(64, 10, 16, false, 64), run(224, 0, 3, false, 64)),
                run(224, 14, 16, false, 64)),
         join(join(join(repeat(10, 16), repeat(100, 4)), repeat(10, 1)), repeat(10, 17))},
    };
    for (const Case& c : cases) {
        rec.frames.clear();
        for (const Move& m : c.moves) {
            enqueue(m);
        }
        ASSERT_EQ(anim.enterAnimationLoop(), ERR_SUCCESS) << c.name;
        EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE) << c.name;
        ASSERT_EQ(rec.frames.size(), c.expect.size() + 1) << c.name;
        std::vector<int> waits;
        for (std::size_t k = 0; k < c.expect.size(); ++k) {
            const Frame& f = rec.frames[k];
            EXPECT_TRUE(f.drawn) << c.name << ", frame " << k;
            EXPECT_EQ(f.x, c.expect[k].x) << c.name << ", frame " << k;
            EXPECT_EQ(f.y, c.expect[k].y) << c.name << ", frame " << k;
            waits.push_back(f.waitMs);
        }
        EXPECT_EQ(waits, c.waits) << c.name;
        EXPECT_FALSE(rec.frames.back().drawn) << c.name << ": the last repaint shows no sprite";
        EXPECT_EQ(rec.frames.back().waitMs, -1) << c.name;
    }
}

TEST_F(AnimationWindow, BannerPausesAddUpTo740Milliseconds) {
    enqueue({64, 64, 64, 256, 16, 10});
    enqueue({64, 256, 64, 256, 3, 100});
    enqueue({64, 256, 64, 448, 16, 10});
    ASSERT_EQ(anim.enterAnimationLoop(), ERR_SUCCESS);
    int frames = 0, total = 0;
    for (const Frame& f : rec.frames) {
        frames += f.drawn ? 1 : 0;
        total += f.waitMs > 0 ? f.waitMs : 0;
    }
    EXPECT_EQ(frames, 38);
    EXPECT_EQ(total, 740);
    EXPECT_EQ(g_callbackCalls, 38);
}

TEST_F(AnimationWindow, RefusesToStartWithoutCallbackOrQueue) {
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_FAILURE);  // nothing queued
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE);

    enqueue({0, 0, 8, 0, 2, 0});
    anim.setAnimationCallback(nullptr);
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_FAILURE);
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE);
    EXPECT_TRUE(rec.frames.empty()) << "a refused loop must not touch the window";

    // The refused entry is still queued and plays once a callback is set.
    anim.setAnimationCallback(keepGoing);
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_SUCCESS);
    EXPECT_EQ(rec.frames.size(), 3u + 1u);

    // A move without a step is refused instead of dividing by zero.
    EXPECT_EQ(anim.enqueueAnimation(0, 0, 8, 0, sprite, 0, 0, SPRITE, SPRITE, 0, 0), ERR_FAILURE);
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_FAILURE);
}

TEST_F(AnimationWindow, CallbackThatStopsLeavesTheAnimationPlaying) {
    enqueue({0, 0, 30, 0, 3, 0});
    enqueue({0, 50, 0, 50, 1, 0});
    anim.setAnimationCallback(stopAtOnce);
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_FAILURE);
    EXPECT_EQ(g_callbackCalls, 1);
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_TRUE);
    ASSERT_EQ(rec.frames.size(), 1u);

    // Later paints keep stepping it, through the queued entry, until it ends.
    for (int k = 0; k < 20 && anim.getAnimationFlag() == BOOL_TRUE; ++k) {
        InvalidateRect(hWnd, nullptr, FALSE);
        UpdateWindow(hWnd);
    }
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE);
    ASSERT_EQ(rec.frames.size(), 4u + 2u);
    EXPECT_EQ(rec.frames[3].x, 30);
    EXPECT_EQ(rec.frames[4].y, 50);
}

// Closing the program during an animation: the loop swallows the quit
// message, so it must post it again for the main loop, with its exit code.
TEST_F(AnimationWindow, QuitInsideTheLoopStillEndsTheProgram) {
    enqueue({64, 64, 64, 256, 16, 10});
    enqueue({64, 256, 64, 448, 16, 10});
    rec.quitAtFrame = 5;
    rec.quitCode = 42;
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_SUCCESS);
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE);
    ASSERT_GE(rec.frames.size(), 6u);
    EXPECT_LT(rec.frames.size(), 10u) << "the loop went on after the quit message";
    EXPECT_FALSE(rec.frames.back().drawn);

    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE))
        << "the quit message is lost";
    // The program's main loop.
    BOOL got;
    while ((got = GetMessage(&msg, nullptr, 0, 0)) > 0) {
        DispatchMessage(&msg);
    }
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.wParam, WPARAM(42));

    // Nothing is left over to play later.
    EXPECT_EQ(anim.stepAnimation(), BOOL_FALSE);
}

// A hidden window gets no paints; the loop waits for it to come back rather
// than spinning through passes (and callbacks) that step nothing.
TEST_F(AnimationWindow, HiddenWindowIsWaitedForNotSpunOn) {
    ShowWindow(hWnd, SW_HIDE);
    ASSERT_NE(SetTimer(hWnd, SHOW_TIMER, 50, nullptr), UINT_PTR(0));
    enqueue({0, 0, 30, 0, 3, 0});
    EXPECT_EQ(anim.enterAnimationLoop(), ERR_SUCCESS);
    EXPECT_TRUE(IsWindowVisible(hWnd));
    ASSERT_EQ(rec.frames.size(), 4u + 1u);
    EXPECT_EQ(rec.frames[3].x, 30);
    EXPECT_EQ(g_callbackCalls, 4);
}

TEST(AnimationIdle, StepAndDrawDoNothing) {
    Animation anim;
    PixelMatrix sprite, screen;
    makeSprite(sprite);
    screen.createPixelMatrix(64, 64, 24);
    screen.drawRectangle(0, 0, 64, 64, 9, 9, 9);
    EXPECT_EQ(anim.getAnimationFlag(), BOOL_FALSE);
    EXPECT_EQ(anim.getWaitMilliSeconds(), 0);

    // Queued but not started: still idle.
    anim.enqueueAnimation(0, 0, 16, 16, sprite, 0, 0, SPRITE, SPRITE, 2, 30);
    EXPECT_EQ(anim.stepAnimation(), BOOL_FALSE);
    EXPECT_EQ(anim.drawAnimation(screen), ERR_SUCCESS);
    EXPECT_FALSE(findSprite(screen).drawn);
    EXPECT_EQ(screen.getPixels(0, 0)[0], 9);
    EXPECT_EQ(anim.getWaitMilliSeconds(), 0);
}

}  // namespace
