#include "Interface/PixelMatrix.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

namespace {

using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::PixelMatrix;

typedef PixelMatrix::PixelValue PixelValue;

enum { GUARD = 16, SENTINEL = 0xA5 };

// A 24-bit matrix drawn on a block of ours, with guard bytes on both sides,
// so that a test can see every byte the operations touch, padding included.
struct GuardedMatrix {
    GuardedMatrix(int w, int h) : width(w), height(h), line((w * 24 + 31) / 32 * 4) {
        block.assign(GUARD + line * h + GUARD, SENTINEL);
        pm.createPixelMatrix(w, h, 24, block.data() + GUARD);
    }

    // Fills every pixel with a pattern of its own coordinates.
    void fillPattern(int seed) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                setPixel(x, y, PixelValue(x * 7 + seed), PixelValue(y * 11 + seed),
                         PixelValue(x + y + seed));
            }
        }
    }

    // Writes (r, g, b) at the byte position the layout assigns to (x, y).
    void setPixel(int x, int y, PixelValue r, PixelValue g, PixelValue b) {
        PixelValue* p = block.data() + GUARD + (height - y - 1) * line + x * 3;
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }

    const PixelValue* pixel(int x, int y) const {
        return block.data() + GUARD + (height - y - 1) * line + x * 3;
    }

    int width, height, line;
    std::vector<PixelValue> block;
    PixelMatrix pm;
};

TEST(PixelMatrixLayout, LineSizesAndPixelOffsets) {
    struct Case {
        int width, depth;
        std::size_t line;
    } const cases[] = {{832, 24, 2496}, {2, 24, 8},  {10, 1, 4},  {1, 24, 4}, {3, 8, 4},
                       {5, 8, 8},       {4, 24, 12}, {7, 32, 28}, {33, 1, 8}};
    for (const Case& c : cases) {
        PixelMatrix pm;
        pm.createPixelMatrix(c.width, 3, c.depth);
        EXPECT_EQ(pm.getLineBytes(), c.line) << c.width << " x " << c.depth;
    }

    // Row 0 is the top of the picture and the last line in memory.
    PixelMatrix pm;
    ASSERT_EQ(pm.createPixelMatrix(2, 2, 24), ERR_SUCCESS);
    EXPECT_EQ(pm.getPixels(0, 0) - pm.getPixels(), 8);
    EXPECT_EQ(pm.getPixels(1, 1) - pm.getPixels(), 3);
    EXPECT_EQ(pm.getPixels(1, 0) - pm.getPixels(), 11);
    EXPECT_EQ(pm.getPixels(0, 1) - pm.getPixels(), 0);
}

TEST(PixelMatrixLayout, NewMatrixIsEmptyAndDestroyKeepsSizes) {
    PixelMatrix pm;
    EXPECT_EQ(pm.getWidth(), 0);
    EXPECT_EQ(pm.getHeight(), 0);
    EXPECT_EQ(pm.getPixels(), nullptr);

    pm.createPixelMatrix(5, 4, 24);
    pm.createPixelMatrix(6, 3, 24);  // creating again releases the first block
    ASSERT_NE(pm.getPixels(), nullptr);
    EXPECT_EQ(pm.destroyPixelMatrix(), ERR_SUCCESS);
    EXPECT_EQ(pm.getWidth(), 6);
    EXPECT_EQ(pm.getHeight(), 3);
    EXPECT_EQ(pm.getPixels(), nullptr);
    // Drawing on a destroyed matrix must not write through the null pointer.
    EXPECT_NE(pm.drawRectangle(0, 0, 6, 3, 1, 2, 3), ERR_SUCCESS);
}

TEST(PixelMatrixLayout, BorrowedBlockIsNeitherReleasedNorTouched) {
    std::vector<PixelValue> block(8 * 2, 0x3C);
    {
        PixelMatrix pm;
        pm.createPixelMatrix(2, 2, 24, block.data());
        EXPECT_EQ(pm.getPixels(), block.data());
        pm.destroyPixelMatrix();
        pm.createPixelMatrix(2, 2, 24, block.data());
    }  // the destructor must not release the block either
    EXPECT_EQ(block, std::vector<PixelValue>(16, 0x3C));
}

TEST(PixelMatrixFill, WritesBlueGreenRedInMemoryOrder) {
    GuardedMatrix g(3, 2);
    ASSERT_EQ(g.pm.drawRectangle(1, 0, 1, 1, 10, 20, 30), ERR_SUCCESS);
    // (1, 0) is on the top row, which is the second line in memory.
    const PixelValue* p = g.block.data() + GUARD + g.line + 3;
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 10);
    EXPECT_EQ(p[3], SENTINEL);
    EXPECT_EQ(p[-1], SENTINEL);
}

// A straightforward model of the four operations: pixel by pixel, with a bounds
// test on every pixel. The real operations must agree with it on any rectangle.
struct Model {
    static bool inside(const GuardedMatrix& m, long long x, long long y) {
        return x >= 0 && y >= 0 && x < m.width && y < m.height;
    }
    static void copy(GuardedMatrix& d, int dx, int dy, int w, int h, const GuardedMatrix& s, int sx,
                     int sy, const PixelValue* key) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                if (!inside(d, dx + i, dy + j) || !inside(s, sx + i, sy + j)) {
                    continue;
                }
                const PixelValue* p = s.pixel(sx + i, sy + j);
                if (key && p[2] == key[0] && p[1] == key[1] && p[0] == key[2]) {
                    continue;
                }
                d.setPixel(dx + i, dy + j, p[2], p[1], p[0]);
            }
        }
    }
    static void blend(GuardedMatrix& d, int dx, int dy, int w, int h, PixelValue r, PixelValue g,
                      PixelValue b, int vTr) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                if (!inside(d, dx + i, dy + j)) {
                    continue;
                }
                const PixelValue* p = d.pixel(dx + i, dy + j);
                d.setPixel(dx + i, dy + j, PixelValue((p[2] * vTr + r * (256 - vTr)) >> 8),
                           PixelValue((p[1] * vTr + g * (256 - vTr)) >> 8),
                           PixelValue((p[0] * vTr + b * (256 - vTr)) >> 8));
            }
        }
    }
};

// Random rectangles, many of them reaching past an edge of either matrix or
// starting left of or above it: every operation must match the model and
// leave padding and guard bytes alone.
TEST(PixelMatrixClipping, AllOperationsMatchThePixelByPixelModel) {
    std::mt19937 rng(4357);
    auto coord = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 400; ++round) {
        const int op = round % 4;
        // Now and then a wide matrix, for rows longer than the blend's stretch of pixels.
        const int wide = round % 8 == 3 ? 300 : 9;
        GuardedMatrix dst(coord(1, wide), coord(1, 7)), src(coord(1, wide), coord(1, 7));
        GuardedMatrix expect(dst.width, dst.height);
        dst.fillPattern(3);
        expect.fillPattern(3);
        src.fillPattern(90);
        // A few white pixels give the keyed copy something to skip.
        src.setPixel(0, 0, 255, 255, 255);
        src.setPixel(src.width - 1, src.height - 1, 255, 255, 255);
        const int dx = coord(-4, 10), dy = coord(-4, 8), w = coord(0, wide + 3), h = coord(0, 10);
        const int sx = coord(-4, 10), sy = coord(-4, 8);
        const PixelValue white[3] = {255, 255, 255};
        if (op == 0) {
            dst.pm.copyRectangle(dx, dy, w, h, src.pm, sx, sy);
            Model::copy(expect, dx, dy, w, h, src, sx, sy, nullptr);
        } else if (op == 1) {
            dst.pm.copyRectangleWithTransparentColor(dx, dy, w, h, src.pm, sx, sy, 255, 255, 255);
            Model::copy(expect, dx, dy, w, h, src, sx, sy, white);
        } else if (op == 2) {
            dst.pm.drawRectangle(dx, dy, w, h, 200, 100, 50);
            Model::blend(expect, dx, dy, w, h, 200, 100, 50, 0);
        } else {
            dst.pm.drawTransparentRectangle(dx, dy, w, h, 0, 255, 64, 128);
            Model::blend(expect, dx, dy, w, h, 0, 255, 64, 128);
        }
        ASSERT_EQ(dst.block, expect.block)
            << "op " << op << " dst " << dst.width << "x" << dst.height << " src " << src.width
            << "x" << src.height << " rect (" << dx << ", " << dy << ", " << w << ", " << h
            << ") from (" << sx << ", " << sy << ")";
    }
}

TEST(PixelMatrixClipping, FillPastRightAndBottomStopsAtTheEdge) {
    GuardedMatrix g(3, 3);
    g.fillPattern(0);
    const std::vector<PixelValue> before = g.block;
    g.pm.drawRectangle(1, 1, 100, 100, 9, 9, 9);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool painted = x >= 1 && y >= 1;
            EXPECT_EQ(g.pixel(x, y)[0] == 9, painted) << x << ", " << y;
        }
    }
    // Padding (3 bytes per line) and guards are untouched.
    for (int line = 0; line < 3; ++line) {
        for (int k = 9; k < 12; ++k) {
            EXPECT_EQ(g.block[GUARD + line * 12 + k], SENTINEL);
        }
    }
    EXPECT_EQ(std::vector<PixelValue>(g.block.end() - GUARD, g.block.end()),
              std::vector<PixelValue>(before.end() - GUARD, before.end()));
}

TEST(PixelMatrixBlend, WeightsOfTheOldPixel) {
    struct Case {
        int vTr;
        PixelValue old, col, expect;
    } const cases[] = {
        {256, 77, 200, 77},  // the pixel keeps all its weight
        {0, 77, 200, 200},   // the colour is painted solid
        {128, 255, 0, 127},  // white half-blended with black rounds down
        {128, 0, 255, 127},
        {128, 100, 201, 150},
        {64, 200, 0, 50},
        {192, 0, 255, 63},
        {1, 255, 0, 0},
        {255, 255, 255, 255},
        {300, 10, 90, 10},  // weights past the ends are
                            // held at 256 and 0
        {-5, 10, 90, 90},
    };
    for (const Case& c : cases) {
        GuardedMatrix g(1, 1);
        g.setPixel(0, 0, c.old, c.old, c.old);
        g.pm.drawTransparentRectangle(0, 0, 1, 1, c.col, c.col, c.col, c.vTr);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(g.pixel(0, 0)[k], c.expect)
                << "vTr " << c.vTr << " old " << int(c.old) << " col " << int(c.col);
        }
    }

    // Each channel blends with its own colour component.
    GuardedMatrix g(1, 1);
    g.setPixel(0, 0, 0, 0, 0);
    g.pm.drawTransparentRectangle(0, 0, 1, 1, 255, 128, 2, 0);
    EXPECT_EQ(g.pixel(0, 0)[0], 2);
    EXPECT_EQ(g.pixel(0, 0)[1], 128);
    EXPECT_EQ(g.pixel(0, 0)[2], 255);
}

TEST(PixelMatrixKeyedCopy, SkipsOnlyTheExactKeyColour) {
    struct Case {
        PixelValue r, g, b;
        bool copied;
    } const cases[] = {{255, 255, 255, false},
                       {255, 255, 254, true},
                       {254, 255, 255, true},
                       {255, 254, 255, true},
                       {0, 0, 0, true}};
    for (const Case& c : cases) {
        GuardedMatrix src(1, 1), dst(1, 1);
        src.setPixel(0, 0, c.r, c.g, c.b);
        dst.setPixel(0, 0, 1, 2, 3);
        dst.pm.copyRectangleWithTransparentColor(0, 0, 1, 1, src.pm, 0, 0, 255, 255, 255);
        const PixelValue* p = dst.pixel(0, 0);
        if (c.copied) {
            EXPECT_EQ(p[2], c.r);
            EXPECT_EQ(p[1], c.g);
            EXPECT_EQ(p[0], c.b);
        } else {
            EXPECT_EQ(p[2], 1);
            EXPECT_EQ(p[1], 2);
            EXPECT_EQ(p[0], 3);
        }
    }

    // A key that is not grey must match red, green and blue in their own places.
    GuardedMatrix src(2, 1), dst(2, 1);
    src.setPixel(0, 0, 10, 20, 30);
    src.setPixel(1, 0, 30, 20, 10);
    dst.setPixel(0, 0, 0, 0, 0);
    dst.setPixel(1, 0, 0, 0, 0);
    dst.pm.copyRectangleWithTransparentColor(0, 0, 2, 1, src.pm, 0, 0, 10, 20, 30);
    EXPECT_EQ(dst.pixel(0, 0)[2], 0);
    EXPECT_EQ(dst.pixel(1, 0)[2], 30);
}

TEST(PixelMatrixCopy, EmptyRectanglesChangeNothing) {
    GuardedMatrix src(4, 4), dst(4, 4);
    src.fillPattern(50);
    dst.fillPattern(1);
    const std::vector<PixelValue> before = dst.block;
    const int sizes[][2] = {{0, 4}, {4, 0}, {0, 0}, {-3, 2}, {2, -3}};
    for (const auto& s : sizes) {
        dst.pm.copyRectangle(0, 0, s[0], s[1], src.pm, 0, 0);
        dst.pm.copyRectangleWithTransparentColor(0, 0, s[0], s[1], src.pm, 0, 0, 1, 2, 3);
        dst.pm.drawRectangle(0, 0, s[0], s[1], 9, 9, 9);
        dst.pm.drawTransparentRectangle(0, 0, s[0], s[1], 9, 9, 9, 0);
        EXPECT_EQ(dst.block, before) << s[0] << " x " << s[1];
    }
}

TEST(PixelMatrixCopy, OverlappingCopyWithinOneRowKeepsTheSource) {
    GuardedMatrix g(6, 1);
    for (int x = 0; x < 6; ++x) {
        g.setPixel(x, 0, PixelValue(x), 0, 0);
    }
    g.pm.copyRectangle(1, 0, 5, 1, g.pm, 0, 0);
    for (int x = 1; x < 6; ++x) {
        EXPECT_EQ(g.pixel(x, 0)[2], x - 1);
    }
}

}  // namespace
