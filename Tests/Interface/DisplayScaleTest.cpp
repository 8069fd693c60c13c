#include "Interface/DisplayScale.h"

#include <gtest/gtest.h>

namespace {

using tessaro_ns::Interface::scaleToFrame;
using tessaro_ns::Interface::scaleToScreen;

const int kFrameWidth = 832;
const int kFrameHeight = 640;

// The client area at the usual screen densities, and lengths that fall
// half-way between two screen pixels (rounded up).
TEST(DisplayScaleTest, ScreenLengthsAtCommonDensities) {
    const struct {
        int length;
        int dpi;
        int expected;
    } cases[] = {
        {kFrameWidth, 96, 832},
        {kFrameHeight, 96, 640},
        {kFrameWidth, 120, 1040},
        {kFrameHeight, 120, 800},
        {kFrameWidth, 144, 1248},
        {kFrameHeight, 144, 960},
        {kFrameWidth, 192, 1664},
        {kFrameHeight, 192, 1280},
        {kFrameWidth, 0, 832},
        {kFrameWidth, -5, 832},
        {1, 144, 2},
        {3, 144, 5},
        {0, 192, 0},
        {-1, 144, -1},
        {-3, 144, -4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, scaleToScreen(c.length, c.dpi))
            << "length " << c.length << " at " << c.dpi << " dpi";
    }
}

// Where the pointer meets the edges of the board's squares (x 64, 128, ...)
// at 150 % and 200 %: the first screen pixel of a square's scaled picture is
// in that square, the one before it in the square before.
TEST(DisplayScaleTest, PointerOnSquareEdgesFindsTheSquare) {
    const struct {
        int screen;
        int dpi;
        int expected;
    } cases[] = {
        {95, 144, 63},  {96, 144, 64},  {191, 144, 127},  {192, 144, 128},
        {127, 192, 63}, {128, 192, 64}, {1247, 144, 831}, {1663, 192, 831},
        {0, 144, 0},    {1, 144, 1},    {-1, 144, -1},    {-2, 144, -1},
        {-3, 144, -2},  {-1, 192, -1},  {100, 96, 100},   {-40000, 96, -40000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, scaleToFrame(c.screen, c.dpi))
            << "screen " << c.screen << " at " << c.dpi << " dpi";
    }
}

// At 100 % or more, every frame pixel's scaled position maps back to it, and
// every screen pixel of the scaled client area lies on a frame pixel of it,
// the mapping never stepping back or skipping a frame pixel.
TEST(DisplayScaleTest, MappingBackIsConsistentAtEveryScale) {
    for (const int dpi : {96, 108, 120, 144, 168, 192, 240, 288}) {
        for (int x = -64; x < kFrameWidth + 64; ++x) {
            ASSERT_EQ(x, scaleToFrame(scaleToScreen(x, dpi), dpi)) << x << " at " << dpi;
        }
        int previous = 0;
        const int screenWidth = scaleToScreen(kFrameWidth, dpi);
        for (int s = 0; s < screenWidth; ++s) {
            const int x = scaleToFrame(s, dpi);
            ASSERT_GE(x, 0) << s << " at " << dpi;
            ASSERT_LT(x, kFrameWidth) << s << " at " << dpi;
            ASSERT_TRUE(x == previous || x == previous + 1) << s << " at " << dpi;
            previous = x;
        }
        EXPECT_EQ(kFrameWidth - 1, previous) << dpi;
    }
}

}  // namespace
