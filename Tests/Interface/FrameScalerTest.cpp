#include "Interface/FrameScaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Interface/DisplayScale.h"

namespace {

using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::FrameScaler;
using tessaro_ns::Interface::PixelMatrix;
using tessaro_ns::Interface::scaleToScreen;

// A frame of pseudo-random pixels, the same on every run.
void fillNoise(PixelMatrix& pm, int cx, int cy) {
    pm.createPixelMatrix(cx, cy, 24);
    std::uint32_t r = 12345;
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            for (int c = 0; c < 3; ++c) {
                r = r * 1103515245u + 12345u;
                pm.getPixels(x, y)[c] = PixelMatrix::PixelValue(r >> 24);
            }
        }
    }
}

// The exact average of the frame area under a screen pixel: the frame is a
// grid of unit squares, the screen pixel the square from s * 96 / dpi to
// (s + 1) * 96 / dpi in each direction, clipped to the frame.
double areaAverage(const PixelMatrix& frame, int sx, int sy, int channel, int dpi) {
    const double k = 96.0 / dpi;
    const double x0 = sx * k;
    const double x1 = std::min((sx + 1) * k, double(frame.getWidth()));
    const double y0 = sy * k;
    const double y1 = std::min((sy + 1) * k, double(frame.getHeight()));
    double sum = 0;
    double area = 0;
    for (int y = int(y0); y < int(std::ceil(y1)); ++y) {
        const double h = std::min(y1, y + 1.0) - std::max(y0, double(y));
        for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
            const double w = std::min(x1, x + 1.0) - std::max(x0, double(x));
            sum += w * h * frame.getPixels(x, y)[channel];
            area += w * h;
        }
    }
    return sum / area;
}

// At every density the stretching supports, each screen pixel is the
// average of the frame area it covers, to within the rounding of the two
// weighted mixes.
TEST(FrameScalerTest, EachScreenPixelAveragesTheFrameAreaItCovers) {
    PixelMatrix frame;
    fillNoise(frame, 37, 23);
    for (const int dpi : {96, 120, 144, 168, 192, 240}) {
        FrameScaler scaler;
        ASSERT_TRUE(scaler.prepare(37, 23, dpi));
        ASSERT_EQ(scaleToScreen(37, dpi), scaler.getScreenWidth());
        ASSERT_EQ(scaleToScreen(23, dpi), scaler.getScreenHeight());
        PixelMatrix screen;
        screen.createPixelMatrix(scaler.getScreenWidth(), scaler.getScreenHeight(), 24);
        ASSERT_EQ(ERR_SUCCESS, scaler.scaleFrame(frame, screen));
        for (int y = 0; y < screen.getHeight(); ++y) {
            for (int x = 0; x < screen.getWidth(); ++x) {
                for (int c = 0; c < 3; ++c) {
                    ASSERT_NEAR(areaAverage(frame, x, y, c, dpi), screen.getPixels(x, y)[c], 1.5)
                        << "pixel " << x << ", " << y << " at " << dpi << " dpi";
                }
            }
        }
    }
}

// At 200 % a frame pixel is an exact 2 x 2 block; at 150 % a solid area
// keeps its colour exactly and only its edges are mixed.
TEST(FrameScalerTest, WholeScalesCopyAndSolidAreasStayExact) {
    PixelMatrix frame;
    fillNoise(frame, 20, 10);
    FrameScaler twice;
    ASSERT_TRUE(twice.prepare(20, 10, 192));
    PixelMatrix screen;
    screen.createPixelMatrix(40, 20, 24);
    ASSERT_EQ(ERR_SUCCESS, twice.scaleFrame(frame, screen));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            for (int c = 0; c < 3; ++c) {
                ASSERT_EQ(frame.getPixels(x / 2, y / 2)[c], screen.getPixels(x, y)[c])
                    << x << "," << y;
            }
        }
    }

    // Left half red, right half blue: at 150 % the halves meet on a pixel
    // edge (frame x 10 begins at screen x 15), so no column is mixed; a
    // one-pixel white line at frame x 3 is mixed at one side.
    frame.createPixelMatrix(20, 10, 24);
    frame.drawRectangle(0, 0, 10, 10, 255, 0, 0);
    frame.drawRectangle(10, 0, 10, 10, 0, 0, 255);
    frame.drawRectangle(3, 0, 1, 10, 255, 255, 255);
    FrameScaler half;
    ASSERT_TRUE(half.prepare(20, 10, 144));
    screen.createPixelMatrix(30, 15, 24);
    ASSERT_EQ(ERR_SUCCESS, half.scaleFrame(frame, screen));
    for (int y = 0; y < 15; ++y) {
        const PixelMatrix::PixelValue* red = screen.getPixels(8, y);
        const PixelMatrix::PixelValue* blue = screen.getPixels(15, y);
        EXPECT_EQ(0, red[0]);
        EXPECT_EQ(255, red[2]);
        EXPECT_EQ(255, blue[0]);
        EXPECT_EQ(0, blue[2]);
        EXPECT_EQ(0, screen.getPixels(14, y)[0]);
        // The line covers screen x 4.5 .. 6: half of pixel 4, all of 5.
        EXPECT_EQ(128, screen.getPixels(4, y)[1]);
        EXPECT_EQ(255, screen.getPixels(5, y)[1]);
        EXPECT_EQ(0, screen.getPixels(6, y)[1]);
    }
}

// Shrinking is not offered, and a frame or target of another size or depth
// is refused without a pixel drawn.
TEST(FrameScalerTest, RefusesWhatItWasNotPreparedFor) {
    FrameScaler scaler;
    EXPECT_FALSE(scaler.prepare(20, 10, 72));
    EXPECT_FALSE(scaler.prepare(0, 10, 144));
    PixelMatrix frame;
    fillNoise(frame, 20, 10);
    PixelMatrix screen;
    screen.createPixelMatrix(30, 15, 24);
    screen.drawRectangle(0, 0, 30, 15, 1, 2, 3);
    EXPECT_EQ(ERR_FAILURE, scaler.scaleFrame(frame, screen));
    ASSERT_TRUE(scaler.prepare(20, 10, 144));
    PixelMatrix wrong;
    fillNoise(wrong, 21, 10);
    EXPECT_EQ(ERR_FAILURE, scaler.scaleFrame(wrong, screen));
    PixelMatrix small;
    small.createPixelMatrix(29, 15, 24);
    EXPECT_EQ(ERR_FAILURE, scaler.scaleFrame(frame, small));
    EXPECT_EQ(3, screen.getPixels(0, 0)[0]);
    EXPECT_EQ(ERR_SUCCESS, scaler.scaleFrame(frame, screen));
}

}  // namespace
