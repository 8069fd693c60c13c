// Checks the committed sprite sheets against the pictures the game relies on:
// sizes and file layout, the board's wood and grid, the dice cells, the small
// dice and banners, and the pieces. The sheets are read with a reader of this
// test's own, so that a fault of the generator cannot hide in shared code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Interface/PixelMatrix.h"

namespace {

using tessaro_ns::Interface::PixelMatrix;

// Channels are ints, not bytes, so that the differences taken in the colour checks can go below
// zero without wrapping.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    // Orders by red, then green, then blue. std::set needs this order to tell apart the shades
    // collected by the wood test; it says nothing about brightness.
    bool operator<(const Rgb& o) const {
        return r != o.r ? r < o.r : (g != o.g ? g < o.g : b < o.b);
    }
};

// GoogleTest finds this operator through the argument's type and uses it to print colours when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb WHITE = {255, 255, 255};
const Rgb BLACK = {0, 0, 0};

// The fields of a BMP file that the game's resource loader depends on.
struct BmpHeader {
    // The members are grouped by type, not in file order. readSheet fills them one by one from
    // byte offsets, so the padding of this struct has no effect.
    std::uint32_t fileSize, pixelOffset, infoSize, compression, imageSize;
    std::int32_t width, height;
    std::uint16_t planes, bitCount;
};

// Puts four bytes together with the lowest first: 40 03 00 00 (hex) gives 0x340 = 832. Each byte
// is widened before its shift, so the top one cannot run into a sign bit. There is no range check;
// the caller must know that at + 3 lies inside d.
std::uint32_t readLong(const std::vector<unsigned char>& d, std::size_t at) {
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}

// The same byte order for two bytes, and the same duty on the caller: at + 1 must lie inside d.
std::uint16_t readWord(const std::vector<unsigned char>& d, std::size_t at) {
    return std::uint16_t(d[at] | d[at + 1] << 8);
}

// One sheet as read from its file: the raw bytes, the header and the pixels.
struct Sheet {
    // Kept whole after decoding, so that the file test can hold the real length against the sizes
    // the header states.
    std::vector<unsigned char> bytes;
    BmpHeader head = {};
    PixelMatrix pm;
    // Empty means that the header and pixels are usable. When it is set, pm was never filled and
    // must not be read.
    std::string error;

    // The bytes of a pixel lie as blue, green, red, hence the reversed indices. No range check is
    // made here, so callers keep to coordinates inside the sheet.
    Rgb at(int x, int y) const {
        const PixelMatrix::PixelValue* p = pm.getPixels(x, y);
        return Rgb{p[2], p[1], p[0]};
    }
};

// Reads a sheet; only the 24-bit, uncompressed, bottom-up layout is accepted.
std::unique_ptr<Sheet> readSheet(const std::string& name) {
    // A sheet comes back on failure too, with error set and never as a null pointer, so that the
    // fixture can print the reason.
    std::unique_ptr<Sheet> s(new Sheet);
    std::ifstream file(std::string(TESSARO_SPRITE_FOLDER) + "/" + name, std::ios::binary);
    if (!file) {
        s->error = "cannot open " + name;
        return s;
    }
    // Stream buffer iterators take every byte as it is; formatted reading would skip bytes that
    // look like white space.
    s->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const std::vector<unsigned char>& d = s->bytes;
    // 54 bytes are the 14-byte file header and the 40-byte info header. This check must come
    // first: the reads below reach up to offset 37 without checks of their own.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') {
        s->error = name + " is not a BMP file";
        return s;
    }
    BmpHeader& h = s->head;
    h.fileSize = readLong(d, 2);
    h.pixelOffset = readLong(d, 10);
    h.infoSize = readLong(d, 14);
    h.width = std::int32_t(readLong(d, 18));
    // The cast brings back the sign. A bitmap stored top-down has a negative height, which the
    // check below refuses.
    h.height = std::int32_t(readLong(d, 22));
    h.planes = readWord(d, 26);
    h.bitCount = readWord(d, 28);
    h.compression = readLong(d, 30);
    h.imageSize = readLong(d, 34);
    if (h.bitCount != 24 || h.compression != 0 || h.width <= 0 || h.height <= 0) {
        s->error = name + " is not an uncompressed bottom-up 24-bit bitmap";
        return s;
    }
    // Rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and takes (15 + 3)
    // / 4 * 4 = 16; a width of 832 needs 2496 and takes no padding.
    const std::size_t line = (std::size_t(h.width) * 3 + 3) / 4 * 4;
    // Keeps the copy below from reading past the end of the file's bytes. Longer files pass here;
    // the exact length is tested separately.
    if (d.size() < std::size_t(h.pixelOffset) + line * std::size_t(h.height)) {
        s->error = name + " is shorter than its pixels";
        return s;
    }
    s->pm.createPixelMatrix(h.width, h.height, 24);
    // The rows are copied as one block, padding included, so the matrix must use the same row
    // length and row order as the file.
    std::memcpy(s->pm.getPixels(), d.data() + h.pixelOffset, line * std::size_t(h.height));
    return s;
}

// The four sheets, read once for all tests.
class SpriteSheets : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Ownership moves from the unique_ptr to the
    // static pointers, and TearDownTestSuite gives it up. Read errors are only stored here; SetUp
    // reports them.
    static void SetUpTestSuite() {
        board = readSheet("board.bmp").release();
        dice = readSheet("dice.bmp").release();
        icons = readSheet("icons.bmp").release();
        pieces = readSheet("pieces.bmp").release();
    }
    static void TearDownTestSuite() {
        delete board;
        delete dice;
        delete icons;
        delete pieces;
    }
    // Runs before each test. A fatal failure here makes GoogleTest skip the test body, which is
    // why the tests can read pixels without looking at error first.
    void SetUp() override {
        for (const Sheet* s : {board, dice, icons, pieces}) {
            ASSERT_TRUE(s->error.empty()) << s->error;
        }
    }

    // Static because GoogleTest makes a new fixture object for each test. The tests share these
    // sheets and only read them, so their order does not matter.
    static Sheet* board;
    static Sheet* dice;
    static Sheet* icons;
    static Sheet* pieces;
};

Sheet* SpriteSheets::board = nullptr;
Sheet* SpriteSheets::dice = nullptr;
Sheet* SpriteSheets::icons = nullptr;
Sheet* SpriteSheets::pieces = nullptr;

// How much of ink a pixel set in ink on white holds: 0 for white, 1 for the
// ink itself, -1 when the pixel is no such mix at all.
double inkAmount(const Rgb& c, const Rgb& ink) {
    // Distances from white, for the pure ink and for the pixel. In a mix with white, all three
    // distances shrink by the same factor, and that factor is the amount of ink.
    const int span[3] = {255 - ink.r, 255 - ink.g, 255 - ink.b};
    const int have[3] = {255 - c.r, 255 - c.g, 255 - c.b};
    // The channel with the longest span gives the factor with the least rounding error. For (237,
    // 28, 36) the spans are 18, 227 and 219, so green is used. The ink must not be white, or the
    // division below would be by zero.
    const int widest = int(std::max_element(span, span + 3) - span);
    const double amount = double(have[widest]) / span[widest];
    for (int k = 0; k < 3; ++k) {
        // The other channels must agree with that factor to within 3 steps of rounding. For the
        // ink (237, 28, 36), the pixel (246, 141, 145) gives 114 / 227 = 0.50 and fits; (255, 0,
        // 0) gives 1.12, which asks for a red distance of 20 where there is 0, so it is refused.
        if (std::abs(have[k] - amount * span[k]) > 3) {
            return -1;
        }
    }
    return amount;
}

// A pixel that clearly carries ink, not just a faint edge of it.
bool carriesInk(const Rgb& c, const Rgb& ink) {
    // The -1 for a foreign colour also falls below the limit, so such a pixel counts as no ink
    // here. Tests that must reject stray colours check inkAmount themselves.
    return inkAmount(c, ink) >= 0.25;
}

// Files

TEST_F(SpriteSheets, FilesAreUncompressedBottomUpBitmapsOfTheirSizes) {
    struct Case {
        const Sheet* sheet;
        int width, height;
    } const cases[] = {{board, 832, 640}, {dice, 768, 384}, {icons, 640, 320}, {pieces, 896, 128}};
    for (const Case& c : cases) {
        const BmpHeader& h = c.sheet->head;
        // The size of the padded pixel rows. For the board this is 2496 * 640 = 1597440 bytes, and
        // the whole file must have 1597494.
        const std::uint32_t pixels = std::uint32_t((c.width * 3 + 3) / 4 * 4 * c.height);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.infoSize, 40u);
        EXPECT_EQ(h.planes, 1);
        EXPECT_EQ(h.pixelOffset, 54u) << "no colour table";
        EXPECT_EQ(h.imageSize, pixels);
        EXPECT_EQ(h.fileSize, 54u + pixels);
        // Compares the length actually read, not a header field, so that bytes after the last row
        // are noticed as well.
        EXPECT_EQ(c.sheet->bytes.size(), 54u + pixels);
    }
}

// Board sheet

const int WOOD_LEFT = 32, WOOD_RIGHT = 416, WOOD_TOP = 64, WOOD_BOTTOM = 511;

// The grid lines: centre and half width; the border lines are 5 pixels wide.
struct GridLine {
    // A line covers centre - half to centre + half, both included, so it is 2 * half + 1 pixels
    // wide: {64, 2} is 62 to 66, {128, 1} is 127 to 129.
    int centre, half;
};
const GridLine VERTICAL_LINES[] = {{64, 2}, {128, 1}, {192, 1}, {256, 1}, {320, 1}, {384, 2}};
const GridLine HORIZONTAL_LINES[] = {{128, 2}, {192, 1}, {256, 1}, {320, 1}, {384, 1}, {448, 2}};

// Taking the array by reference with its length keeps the range loop possible; only tables of
// exactly six lines fit.
bool onGridLine(const GridLine (&lines)[6], int v) {
    for (const GridLine& l : lines) {
        if (v >= l.centre - l.half && v <= l.centre + l.half) {
            return true;
        }
    }
    return false;
}

// True only for pixels on a line, not for the squares between them. The limits are the outer edges
// of the border lines, 64 - 2 and 384 + 2 across, 128 - 2 and 448 + 2 down. So (64, 200) is on the
// grid, while (96, 160) in a square and (64, 100) above the border are not.
bool inGrid(int x, int y) {
    const bool gridX = x >= 62 && x <= 386;
    const bool gridY = y >= 126 && y <= 450;
    return (gridX && gridY) && (onGridLine(VERTICAL_LINES, x) || onGridLine(HORIZONTAL_LINES, y));
}

TEST_F(SpriteSheets, BoardIsWhiteOutsideTheWood) {
    int wrong = 0;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 832; ++x) {
            const bool wood =
                x >= WOOD_LEFT && x <= WOOD_RIGHT && y >= WOOD_TOP && y <= WOOD_BOTTOM;
            // The order of the conditions matters: wrong goes up only for a bad pixel. All of them
            // are counted, but only the first five are printed.
            if (!wood && !(board->at(x, y) == WHITE) && ++wrong <= 5) {
                ADD_FAILURE() << "not white at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SpriteSheets, WoodHasAVerticalGrainWithinItsShades) {
    std::set<Rgb> shades;
    for (int x = WOOD_LEFT; x <= WOOD_RIGHT; ++x) {
        // The topmost wood row lies above the grid, so its pixel can serve as the reference shade
        // for the whole column.
        const Rgb top = board->at(x, WOOD_TOP);
        shades.insert(top);
        EXPECT_TRUE(top.r >= 243 && top.r <= 245 && top.g >= 192 && top.g <= 209 && top.b >= 79 &&
                    top.b <= 119)
            << "column " << x << " has " << top;
        for (int y = WOOD_TOP; y <= WOOD_BOTTOM; ++y) {
            if (!inGrid(x, y) && !(board->at(x, y) == top)) {
                ADD_FAILURE() << "column " << x << " changes shade at y " << y;
                // One message per column is enough; a shifted shade would otherwise be reported
                // for each row below.
                break;
            }
        }
    }
    // A grain, not a flat fill: the columns take many different shades.
    EXPECT_GE(shades.size(), 12u);
}

TEST_F(SpriteSheets, GridLinesAreBlackWithBorderAndInnerWidths) {
    for (const GridLine& l : VERTICAL_LINES) {
        for (int x = l.centre - l.half; x <= l.centre + l.half; ++x) {
            for (int y = 126; y <= 450; ++y) {
                // A fatal check, so that a misplaced line stops the test at its first pixel and
                // does not report hundreds.
                ASSERT_EQ(board->at(x, y), BLACK) << "vertical line at (" << x << ", " << y << ")";
            }
        }
        // Just beside the line, inside a square, lies wood again.
        EXPECT_FALSE(board->at(l.centre - l.half - 1, 160) == BLACK) << "line " << l.centre;
        EXPECT_FALSE(board->at(l.centre + l.half + 1, 160) == BLACK) << "line " << l.centre;
    }
    for (const GridLine& l : HORIZONTAL_LINES) {
        for (int y = l.centre - l.half; y <= l.centre + l.half; ++y) {
            for (int x = 62; x <= 386; ++x) {
                ASSERT_EQ(board->at(x, y), BLACK)
                    << "horizontal line at (" << x << ", " << y << ")";
            }
        }
        // x = 96 lies halfway between the vertical lines at 64 and 128, so no vertical line can
        // blacken the sample. y = 160 does the same for the vertical lines above.
        EXPECT_FALSE(board->at(96, l.centre - l.half - 1) == BLACK) << "line " << l.centre;
        EXPECT_FALSE(board->at(96, l.centre + l.half + 1) == BLACK) << "line " << l.centre;
    }
    // The grid ends with its border lines: the hand rows are plain wood.
    EXPECT_FALSE(board->at(61, 300) == BLACK);
    // These samples lie one pixel beyond the outer edges 62, 386, 126 and 450.
    EXPECT_FALSE(board->at(387, 300) == BLACK);
    EXPECT_FALSE(board->at(200, 125) == BLACK);
    EXPECT_FALSE(board->at(200, 451) == BLACK);
}

// Dice sheet

const Rgb FRAME_GREY = {64, 64, 64};
const Rgb DICE_RED = {237, 28, 36};

// Length of the run of colour c through (x, y) along the row.
int runAcross(const Sheet& s, int x, int y, const Rgb& c) {
    // Grows the run to both sides from the start pixel. Nothing stops at the sheet's edge, so
    // another colour must end the run before it, as the body around a pip does. If the start pixel
    // itself has another colour, the result is 0, whatever its neighbours hold.
    int left = x;
    int right = x;
    while (s.at(left - 1, y) == c) {
        --left;
    }
    while (s.at(right + 1, y) == c) {
        ++right;
    }
    return (s.at(x, y) == c) ? right - left + 1 : 0;
}

TEST_F(SpriteSheets, DiceCellsHaveRoundedGreyFrames) {
    for (int i = 0; i < 17; ++i) {
        // The sheet holds six cells of 128 pixels to a row: cell 14 starts at (2 * 128, 2 * 128) =
        // (256, 256).
        const int left = (i % 6) * 128;
        const int top = (i / 6) * 128;
        const Rgb body = (i < 6) ? BLACK : WHITE;
        SCOPED_TRACE("dice cell " + std::to_string(i));
        // k takes just the values 0 and 127, the first and last pixel of the cell.
        for (int k = 0; k < 128; k += 127) {
            EXPECT_EQ(dice->at(left + k, top + 64), WHITE) << "margin";
            EXPECT_EQ(dice->at(left + 64, top + k), WHITE) << "margin";
        }
        // The frame is seven pixels thick, at offsets 1 to 7 and 120 to 126. Offsets 8 and 119,
        // checked next, are the first pixels of the body.
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(dice->at(left + k, top + 64), FRAME_GREY);
            EXPECT_EQ(dice->at(left + 127 - k, top + 64), FRAME_GREY);
            EXPECT_EQ(dice->at(left + 64, top + k), FRAME_GREY);
            EXPECT_EQ(dice->at(left + 64, top + 127 - k), FRAME_GREY);
        }
        EXPECT_EQ(dice->at(left + 8, top + 64), body);
        EXPECT_EQ(dice->at(left + 119, top + 64), body);
        EXPECT_EQ(dice->at(left + 64, top + 8), body);
        EXPECT_EQ(dice->at(left + 64, top + 119), body);
        // Rounded corners: the corner pixels of the frame square stay white.
        EXPECT_EQ(dice->at(left + 2, top + 2), WHITE);
        EXPECT_EQ(dice->at(left + 125, top + 125), WHITE);
        // The inner corner is rounded too: with a square one, this pixel would already belong to
        // the body.
        EXPECT_EQ(dice->at(left + 8, top + 8), FRAME_GREY);
    }
    // Cell 17, in column 5 of row 2, is the one place in the 6 by 3 layout without a picture.
    for (int y = 256; y < 384; ++y) {
        for (int x = 640; x < 768; ++x) {
            ASSERT_EQ(dice->at(x, y), WHITE) << "the last cell is empty";
        }
    }
}

// The seven places a pip can take, and which of them each face uses.
struct PipSpot {
    // An offset inside the cell of a die. A pip's centre falls between pixels, and the two sheets
    // name different sides of it: the large dice are probed at the spot and one pixel up and left,
    // the small dice at the spot and one pixel down and right.
    int x, y;
};
const PipSpot PIP_SPOTS[] = {{32, 32}, {96, 32}, {32, 64}, {64, 64}, {96, 64}, {32, 96}, {96, 96}};
// Character k of a string stands for PIP_SPOTS[k], and string n is the face with n + 1 pips. The
// third, "x..x..x", marks (32, 32), (64, 64) and (96, 96).
const char* const PIP_FACES[] = {"...x...", "x.....x", "x..x..x", "xx...xx", "xx.x.xx", "xxx.xxx"};

TEST_F(SpriteSheets, DieFacesShowTheirPips) {
    for (int i = 0; i < 12; ++i) {
        // The column gives the face and the row the colour: die 8 is in column 2 of row 1, a white
        // die showing three.
        const int left = (i % 6) * 128;
        const int top = (i / 6) * 128;
        const Rgb body = (i < 6) ? BLACK : WHITE;
        const Rgb pip = (i < 6) ? WHITE : BLACK;
        for (int k = 0; k < 7; ++k) {
            // Each pip is centred on its spot: the pixels on both sides of it.
            const int x = left + PIP_SPOTS[k].x;
            const int y = top + PIP_SPOTS[k].y;
            SCOPED_TRACE("die " + std::to_string(i) + " spot " + std::to_string(k));
            if (PIP_FACES[i % 6][k] == 'x') {
                EXPECT_EQ(dice->at(x - 1, y - 1), pip);
                EXPECT_EQ(dice->at(x, y), pip);
                const int across = runAcross(*dice, x, y, pip);
                // The range catches a pip that is too small, and also two that have run together,
                // since their joined run would be longer than 18.
                EXPECT_GE(across, 14);
                EXPECT_LE(across, 18);
            } else {
                // An unused spot must show the body, so a face with too many pips fails as well.
                EXPECT_EQ(dice->at(x, y), body);
            }
        }
    }
}

TEST_F(SpriteSheets, CommandCellsCarryTwoCentredRedLines) {
    for (int i = 12; i < 17; ++i) {
        const int left = (i % 6) * 128;
        const int top = (i / 6) * 128;
        SCOPED_TRACE("dice cell " + std::to_string(i));
        std::vector<int> rows;
        // Start values that any inked pixel replaces. For a line without ink they stay, and their
        // middle (128 - 1) / 2.0 = 63.5 would pass the centring check below; the check of solid is
        // what catches the empty line.
        int minX[2] = {128, 128};
        int maxX[2] = {-1, -1};
        bool solid[2] = {false, false};
        // The scan keeps clear of the grey frame and its rounded inner corners. That grey is no
        // mix of red and white and would be reported as a stray colour.
        for (int y = 12; y < 116; ++y) {
            bool any = false;
            for (int x = 12; x < 116; ++x) {
                const Rgb c = dice->at(left + x, top + y);
                EXPECT_GE(inkAmount(c, DICE_RED), 0)
                    << "stray colour " << c << " at (" << x << ", " << y << ")";
                if (!carriesInk(c, DICE_RED)) {
                    continue;
                }
                any = true;
                // Row 61 splits the two lines. It lies in the gap from 60 to 62, which the check
                // of the rows below keeps free of ink.
                const int line = (y < 61) ? 0 : 1;
                minX[line] = std::min(minX[line], x);
                maxX[line] = std::max(maxX[line], x);
                // Faint edges count for the extent, but each line needs at least one pixel of the
                // exact red.
                solid[line] = solid[line] || c == DICE_RED;
            }
            if (any) {
                rows.push_back(y);
            }
        }
        ASSERT_FALSE(rows.empty());
        for (int y : rows) {
            EXPECT_TRUE((y >= 37 && y <= 59) || (y >= 63 && y <= 88)) << "ink on row " << y;
        }
        // The rows were added from top to bottom, so front and back are the highest and the lowest
        // inked row. Both lines must reach far enough from the middle.
        EXPECT_LE(rows.front(), 42);
        EXPECT_GE(rows.back(), 80);
        for (int line = 0; line < 2; ++line) {
            EXPECT_TRUE(solid[line]) << "line " << line << " is not set in full red";
            // 63.5 is the middle of a cell whose pixels run from 0 to 127.
            EXPECT_NEAR((minX[line] + maxX[line]) / 2.0, 63.5, 3) << "line " << line;
        }
    }
}

// Icons sheet

const Rgb MID_GREY = {127, 127, 127};
const Rgb BANNER_RED = {255, 0, 0};

TEST_F(SpriteSheets, SmallDiceShowFacesFiveToOne) {
    // Pips of the small dice, centred on (18.5, 18.5) and so on: each covers
    // the two pixels on either side of its centre.
    const PipSpot spots[] = {{18, 18}, {44, 18}, {31, 31}, {18, 44}, {44, 44}};
    const char* const faces[] = {"..x..", "x...x", "x.x.x", "xx.xx", "xxxxx"};
    for (int row = 0; row < 2; ++row) {
        const Rgb body = (row == 0) ? BLACK : WHITE;
        const Rgb pip = (row == 0) ? WHITE : BLACK;
        for (int i = 0; i < 5; ++i) {
            const int left = i * 64;
            const int top = row * 64;
            // The columns run backwards, from five pips at the left to one at the right, while the
            // strings in faces start with one pip.
            const int face = 5 - i;
            SCOPED_TRACE("small die row " + std::to_string(row) + " face " + std::to_string(face));
            EXPECT_EQ(icons->at(left + 5, top + 31), WHITE);
            EXPECT_EQ(icons->at(left + 58, top + 31), WHITE);
            for (int k = 0; k < 5; ++k) {
                // The frame of a small die is five pixels thick, at offsets 6 to 10 and 53 to 57
                // of its 64-pixel cell. Offsets 5 and 58 are margin, and 11 is body.
                EXPECT_EQ(icons->at(left + 6 + k, top + 31), MID_GREY);
                EXPECT_EQ(icons->at(left + 57 - k, top + 31), MID_GREY);
                EXPECT_EQ(icons->at(left + 31, top + 6 + k), MID_GREY);
                EXPECT_EQ(icons->at(left + 31, top + 57 - k), MID_GREY);
            }
            EXPECT_EQ(icons->at(left + 11, top + 31), body);
            for (int k = 0; k < 5; ++k) {
                const int x = left + spots[k].x;
                const int y = top + spots[k].y;
                if (faces[face - 1][k] == 'x') {
                    EXPECT_EQ(icons->at(x, y), pip) << "spot " << k;
                    // With (x, y), this probes both sides of the pip's centre along the diagonal.
                    EXPECT_EQ(icons->at(x + 1, y + 1), pip) << "spot " << k;
                    const int across = runAcross(*icons, x, y, pip);
                    EXPECT_GE(across, 8);
                    EXPECT_LE(across, 11);
                } else {
                    EXPECT_EQ(icons->at(x, y), body) << "spot " << k;
                }
            }
        }
    }
}

// A banner: its frame (outer edge, both corners included) and the top-left
// corners of its rows of 17 x 27 letters set at a pitch of 38.
struct BannerRow {
    // Letter i of a row has its left edge at left + i * 38. The gap of 21 pixels between letters
    // lets each box be widened by a pixel without touching the next.
    int left, top, letters;
};
struct Banner {
    const char* name;
    int left, top, right, bottom;
    std::vector<BannerRow> rows;
};

TEST_F(SpriteSheets, BannersHaveRedFramesAroundSpacedCapitals) {
    const Banner banners[] = {
        {"check", 12, 132, 308, 186, {{75, 145, 5}}},
        {"checkmate", 12, 196, 306, 314, {{75, 217, 5}, {93, 262, 4}}},
    };
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.name);
        // Column 40 lies right of the left frame and left of the first letter at 75, so it crosses
        // only the top and bottom bars.
        const int midX = 40;
        const int midY = (b.top + b.bottom) / 2;
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(icons->at(b.left + k, midY), BANNER_RED);
            EXPECT_EQ(icons->at(b.right - k, midY), BANNER_RED);
            EXPECT_EQ(icons->at(midX, b.top + k), BANNER_RED);
            EXPECT_EQ(icons->at(midX, b.bottom - k), BANNER_RED);
        }
        EXPECT_EQ(icons->at(b.left - 1, midY), WHITE);
        EXPECT_EQ(icons->at(b.right + 1, midY), WHITE);
        EXPECT_EQ(icons->at(midX, b.top - 1), WHITE);
        EXPECT_EQ(icons->at(midX, b.bottom + 1), WHITE);
        EXPECT_EQ(icons->at(b.left + 8, midY), WHITE);
        EXPECT_EQ(icons->at(b.right - 8, midY), WHITE);
        EXPECT_EQ(icons->at(b.left, b.top), BANNER_RED) << "square corners";

        // Every bit of red inside the frame belongs to one letter box, and
        // every letter fills its box.
        std::vector<int> boxMinX, boxMaxX, boxMinY, boxMaxY;
        // One box per letter, numbered through all rows: in the second banner 0 to 4 are the upper
        // row and 5 to 8 the lower one. The start values are inverted, so a letter without ink
        // keeps 999 and -1 and fails the comparisons at the end.
        for (const BannerRow& row : b.rows) {
            for (int i = 0; i < row.letters; ++i) {
                boxMinX.push_back(999);
                boxMaxX.push_back(-1);
                boxMinY.push_back(999);
                boxMaxY.push_back(-1);
            }
        }
        for (int y = b.top + 8; y <= b.bottom - 8; ++y) {
            for (int x = b.left + 8; x <= b.right - 8; ++x) {
                const Rgb c = icons->at(x, y);
                ASSERT_GE(inkAmount(c, BANNER_RED), 0)
                    << "stray colour at (" << x << ", " << y << ")";
                if (!carriesInk(c, BANNER_RED)) {
                    continue;
                }
                std::size_t index = 0;
                bool placed = false;
                for (const BannerRow& row : b.rows) {
                    // index runs on from row to row and is not reset, so it matches the order in
                    // which the boxes were added.
                    for (int i = 0; i < row.letters; ++i, ++index) {
                        const int bx = row.left + i * 38;
                        // The box is widened by one pixel on each side for soft letter edges.
                        // Widened boxes do not overlap, so a pixel counts for one letter at most.
                        if (x >= bx - 1 && x <= bx + 17 && y >= row.top - 1 && y <= row.top + 27) {
                            boxMinX[index] = std::min(boxMinX[index], x);
                            boxMaxX[index] = std::max(boxMaxX[index], x);
                            boxMinY[index] = std::min(boxMinY[index], y);
                            boxMaxY[index] = std::max(boxMaxY[index], y);
                            placed = true;
                        }
                    }
                }
                EXPECT_TRUE(placed) << "red outside the letters at (" << x << ", " << y << ")";
            }
        }
        std::size_t index = 0;
        for (const BannerRow& row : b.rows) {
            for (int i = 0; i < row.letters; ++i, ++index) {
                const int bx = row.left + i * 38;
                SCOPED_TRACE("letter " + std::to_string(index));
                // Checked on all four sides, so a letter that is shifted, too small or missing is
                // noticed, not just red outside the boxes.
                EXPECT_NEAR(boxMinX[index], bx, 1);
                EXPECT_NEAR(boxMaxX[index], bx + 16, 1);
                EXPECT_NEAR(boxMinY[index], row.top, 1);
                EXPECT_NEAR(boxMaxY[index], row.top + 26, 1);
            }
        }
    }
}

TEST_F(SpriteSheets, StartBoxIsBlueAndOnlyInTheRightHalf) {
    int minX = 9999, maxX = -1, minY = 9999, maxY = -1;
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 640; ++x) {
            const Rgb c = icons->at(x, y);
            // Blue on white keeps the blue channel full and lowers red and green equally. The last
            // condition leaves out white itself, which would pass the others.
            const bool blue = c.b == 255 && c.r == c.g && c.r < 255;
            if (x < 320) {
                // Only a strong blue, at least about half ink, fails in the left half. The right
                // half is stricter: each pixel there must be white or a mix of blue and white.
                ASSERT_FALSE(blue && c.r < 128) << "blue in the loaded half at " << x << ", " << y;
                continue;
            }
            ASSERT_TRUE(blue || c == WHITE) << "colour " << c << " at (" << x << ", " << y << ")";
            // Only pure blue sets the bounds, so soft edges cannot widen the frame.
            if (c == Rgb{0, 0, 255}) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Without any pure blue, minX stays 9999 and maxX -1. Stopping here keeps those values out of
    // the pixel reads below.
    ASSERT_GT(maxX, minX);
    // The outermost blue pixels form a closed rectangular frame around the text.
    for (int x = minX; x <= maxX; ++x) {
        EXPECT_EQ(icons->at(x, minY), (Rgb{0, 0, 255}));
        EXPECT_EQ(icons->at(x, maxY), (Rgb{0, 0, 255}));
    }
    for (int y = minY; y <= maxY; ++y) {
        EXPECT_EQ(icons->at(minX, y), (Rgb{0, 0, 255}));
        EXPECT_EQ(icons->at(maxX, y), (Rgb{0, 0, 255}));
    }
    int inkInside = 0;
    // Starting 12 pixels in leaves out the frame, so that only the text is counted.
    for (int y = minY + 12; y <= maxY - 12; ++y) {
        for (int x = minX + 12; x <= maxX - 12; ++x) {
            inkInside += (icons->at(x, y) == Rgb{0, 0, 255}) ? 1 : 0;
        }
    }
    EXPECT_GT(inkInside, 300) << "the two lines of text";
}

// Pieces sheet

const Rgb FACE = {255, 237, 148};

// Face sizes by column: pawn, lance, knight, silver, gold, bishop, rook,
// king, then the promoted pieces as their unpromoted forms.
struct FaceSize {
    int width, height;
};
// Indexed by (code - 1) % 14. Gold and king have no promoted form, so columns 8 to 13 repeat the
// sizes of columns 0 to 3, 5 and 6.
const FaceSize FACE_SIZES[14] = {{24, 32}, {24, 35}, {26, 35}, {28, 35}, {28, 35},
                                 {30, 37}, {30, 37}, {30, 37}, {24, 32}, {24, 35},
                                 {26, 35}, {28, 35}, {30, 37}, {30, 37}};

struct Extent {
    // The bounds start inverted, so the first add sets all four. An extent without pixels has a
    // width of -1 - 999 + 1 = -999 and cannot match a real size.
    int minX = 999, maxX = -1, minY = 999, maxY = -1;
    void add(int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Both ends belong to the extent, hence the + 1.
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
};

// One cell of the pieces sheet, in cell coordinates.
struct PieceCell {
    // Only a reference: the sheet must outlive the cell. The fixture's sheets do, as they are
    // freed after the last test.
    const Sheet& sheet;
    int left, top;
    Rgb at(int x, int y) const { return sheet.at(left + x, top + y); }

    // Scans all 64 by 64 pixels. The test is a plain function pointer, which the colour checks
    // below fit.
    Extent extentOf(bool (*test)(const Rgb&)) const {
        Extent e;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                if (test(at(x, y))) {
                    e.add(x, y);
                }
            }
        }
        return e;
    }
};

// An exact match: blended pixels at the edge of the face or of the inscription do not count.
bool isFace(const Rgb& c) {
    return c == FACE;
}
// The face colour darkened towards the black of the inscription.
bool isFaceOrInk(const Rgb& c) {
    // The face's red is 255, so red alone tells how far a pixel is darkened; green and blue must
    // follow. For red 128, t is 0.50 and green must be near 119 and blue near 74. Black passes
    // with t = 0; white fails, as its green is 18 above the face's.
    const double t = c.r / 255.0;
    return std::abs(c.g - t * FACE.g) <= 3 && std::abs(c.b - t * FACE.b) <= 3;
}
bool isPiece(const Rgb& c) {
    // Everything but pure white counts, soft edges included, so this extent is the piece's full
    // outline.
    return !(c == WHITE);
}
bool isGrey(const Rgb& c) {
    // Middle brightness with nearly equal channels; blue may differ more than green, which allows
    // a tinted grey. Black, white and the face colour all fail on red alone.
    return c.r < 225 && c.r > 90 && std::abs(c.r - c.b) < 40 && std::abs(c.r - c.g) < 20;
}

TEST_F(SpriteSheets, PiecesStandOnAWhiteKeyWithoutHoles) {
    for (int code = 1; code <= 28; ++code) {
        // Two rows of 14 cells: code 1 is at (0, 0), code 15 at (0, 64).
        const PieceCell cell{*pieces, ((code - 1) % 14) * 64, ((code - 1) / 14) * 64};
        SCOPED_TRACE("piece code " + std::to_string(code));
        // Flood the white from the cell's border: whatever white it cannot
        // reach would be a hole through which the board shows.
        std::vector<char> reached(64 * 64, 0);
        std::vector<int> todo;
        for (int k = 0; k < 64; ++k) {
            // The whole border must be white, since each of its pixels is used as a start of the
            // flood without another look at its colour.
            ASSERT_EQ(cell.at(k, 0), WHITE);
            ASSERT_EQ(cell.at(k, 63), WHITE);
            ASSERT_EQ(cell.at(0, k), WHITE);
            ASSERT_EQ(cell.at(63, k), WHITE);
            // The pixels k of the top row, the bottom row, the left and the right column. Corners
            // turn up twice; the check of reached adds them once.
            for (int p : {k, 63 * 64 + k, k * 64, k * 64 + 63}) {
                if (!reached[p]) {
                    reached[p] = 1;
                    todo.push_back(p);
                }
            }
        }
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            const int x = p % 64;
            const int y = p / 64;
            // Only the four direct neighbours are followed, so white that touches the outside just
            // at a corner still counts as a hole.
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                // Must come before q is used: a step left from x = 0 would otherwise land in the
                // row above.
                if (n[0] < 0 || n[0] > 63 || n[1] < 0 || n[1] > 63) {
                    continue;
                }
                const int q = n[1] * 64 + n[0];
                if (!reached[q] && cell.at(n[0], n[1]) == WHITE) {
                    // Marked when added, not when taken out, so each pixel enters the list at most
                    // once and the loop ends.
                    reached[q] = 1;
                    todo.push_back(q);
                }
            }
        }
        int holes = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                holes += (cell.at(x, y) == WHITE && !reached[y * 64 + x]) ? 1 : 0;
            }
        }
        EXPECT_EQ(holes, 0);

        const Extent piece = cell.extentOf(isPiece);
        // 31.5 is the middle of a cell from 0 to 63; a deviation of two pixels is allowed.
        EXPECT_NEAR((piece.minX + piece.maxX) / 2.0, 31.5, 2.0);
        EXPECT_NEAR((piece.minY + piece.maxY) / 2.0, 31.5, 2.0);
    }
}

TEST_F(SpriteSheets, PieceFacesHaveTheirSizesRimSideAndInscription) {
    for (int code = 1; code <= 28; ++code) {
        const int column = (code - 1) % 14;
        const bool upright = code <= 14;
        const PieceCell cell{*pieces, column * 64, ((code - 1) / 14) * 64};
        SCOPED_TRACE("piece code " + std::to_string(code));

        const Extent face = cell.extentOf(isFace);
        // Fatal, because everything below reads pixels relative to this extent.
        ASSERT_EQ(face.width(), FACE_SIZES[column].width);
        ASSERT_EQ(face.height(), FACE_SIZES[column].height);

        // Five-sided: the face narrows to a point at its top (upright) or bottom.
        int topRow = 0, bottomRow = 0;
        for (int x = face.minX; x <= face.maxX; ++x) {
            topRow += isFace(cell.at(x, face.minY)) ? 1 : 0;
            bottomRow += isFace(cell.at(x, face.maxY)) ? 1 : 0;
        }
        EXPECT_LE(upright ? topRow : bottomRow, 4);
        // The side opposite the point must be in the face colour over its full width.
        EXPECT_EQ(upright ? bottomRow : topRow, face.width());

        // The rim is paler than the face, on every side of it.
        const int midX = (face.minX + face.maxX) / 2;
        const int midY = (face.minY + face.maxY) / 2;
        // The sides slope, so the face is narrower in the middle row than its extent. These two
        // walk inwards to its real edges in that row, stopping at midX if there are none.
        int rowLeft = face.minX;
        int rowRight = face.maxX;
        while (rowLeft < midX && !isFace(cell.at(rowLeft, midY))) {
            ++rowLeft;
        }
        while (rowRight > midX && !isFace(cell.at(rowRight, midY))) {
            --rowRight;
        }
        // One sample beside the face at the left, one at the right, and one beyond its wide base;
        // the pointed end is not probed.
        for (const Rgb& rim : {cell.at(rowLeft - 1, midY), cell.at(rowRight + 1, midY),
                               cell.at(midX, upright ? face.maxY + 1 : face.minY - 1)}) {
            EXPECT_TRUE(rim.r == 255 && rim.g > FACE.g && rim.b > FACE.b) << "rim " << rim;
        }

        // The side shows at the right and at the bottom, for both players' pieces.
        const Extent piece = cell.extentOf(isPiece);
        // Compares the margins around the face: the right one must exceed the left by at least 2,
        // and so must the bottom one the top. This holds for turned pieces too, so the side does
        // not turn with the face.
        EXPECT_GE((piece.maxX - face.maxX) - (face.minX - piece.minX), 2);
        EXPECT_GE((piece.maxY - face.maxY) - (face.minY - piece.minY), 2);
        int greyRight = 0, greyBottom = 0, greyLeft = 0;
        // Looks only between the face's edge and the piece's outline in the middle row. Grey must
        // appear here and below the face, and none at the left.
        for (int x = rowRight + 1; x <= piece.maxX; ++x) {
            greyRight += isGrey(cell.at(x, midY)) ? 1 : 0;
        }
        for (int x = piece.minX; x < rowLeft; ++x) {
            greyLeft += isGrey(cell.at(x, midY)) ? 1 : 0;
        }
        for (int y = face.maxY + 1; y <= piece.maxY; ++y) {
            greyBottom += isGrey(cell.at(midX, y)) ? 1 : 0;
        }
        EXPECT_GE(greyRight, 1);
        EXPECT_GE(greyBottom, 1);
        EXPECT_EQ(greyLeft, 0);

        // The face keeps its colour around a black inscription.
        int faceCount = 0, ink = 0;
        for (int y = face.minY; y <= face.maxY; ++y) {
            for (int x = face.minX; x <= face.maxX; ++x) {
                const Rgb c = cell.at(x, y);
                faceCount += isFace(c) ? 1 : 0;
                // Only pure black counts as ink. Blended pixels fall into neither count, so the
                // two do not add up to the whole area.
                ink += (c == BLACK) ? 1 : 0;
            }
        }
        EXPECT_GT(faceCount, face.width() * face.height() / 3);
        EXPECT_GE(ink, 15);
    }
}

TEST_F(SpriteSheets, SecondPlayersFacesAreTheFirstPlayersTurnedRound) {
    for (int column = 0; column < 14; ++column) {
        const PieceCell black{*pieces, column * 64, 0};
        const PieceCell white{*pieces, column * 64, 64};
        SCOPED_TRACE("column " + std::to_string(column));
        const Extent up = black.extentOf(isFace);
        const Extent down = white.extentOf(isFace);
        ASSERT_EQ(up.width(), down.width());
        ASSERT_EQ(up.height(), down.height());
        // Compare the face and its inscription, found in either piece.
        int compared = 0;
        for (int dy = 0; dy < up.height(); ++dy) {
            for (int dx = 0; dx < up.width(); ++dx) {
                // A half turn: offset (dx, dy) from the top-left corner of one face meets the same
                // offset from the bottom-right corner of the other. Counting from the faces' own
                // extents makes their exact place in the cell irrelevant.
                const Rgb a = black.at(up.minX + dx, up.minY + dy);
                const Rgb b = white.at(down.maxX - dx, down.maxY - dy);
                // Asking both pieces catches a face pixel that is missing in just one of them. The
                // surroundings are left out, since the side is not turned.
                if (isFaceOrInk(a) || isFaceOrInk(b)) {
                    ++compared;
                    EXPECT_EQ(a, b) << "at (" << dx << ", " << dy << ") of the upright face";
                }
            }
        }
        // Makes sure that the loop compared a good part of the face and did not pass for want of
        // pixels.
        EXPECT_GT(compared, up.width() * up.height() / 2);
    }
}

// The program's icon file: a directory of the five sizes the system shows,
// each a 32-bit bitmap with transparency (straight alpha) and a mask that
// agrees with it; a king's piece with a die, transparent around them.
TEST(ProgramIcon, HoldsFiveSizesOfTheTransparentPieceAndDie) {
    std::ifstream file(std::string(TESSARO_SPRITE_FOLDER) + "/tessaro.ico", std::ios::binary);
    ASSERT_TRUE(file) << "cannot open tessaro.ico";
    // The extra brackets around the first argument keep the line from being read as the
    // declaration of a function.
    const std::vector<unsigned char> d((std::istreambuf_iterator<char>(file)),
                                       std::istreambuf_iterator<char>());
    // Each size check goes before the reads it covers: 6 bytes for the directory head, then 16 for
    // each entry.
    ASSERT_GE(d.size(), 6u);
    EXPECT_EQ(0, readWord(d, 0));
    EXPECT_EQ(1, readWord(d, 2));
    const std::vector<int> sizes = {16, 24, 32, 48, 256};
    ASSERT_EQ(sizes.size(), readWord(d, 4));
    ASSERT_GE(d.size(), 6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        SCOPED_TRACE("size " + std::to_string(size));
        const std::size_t entry = 6 + 16 * i;
        // An entry has one byte per dimension, and 256 is stored as 0, which is what 256 & 0xFF
        // gives.
        EXPECT_EQ(size & 0xFF, d[entry]);
        EXPECT_EQ(size & 0xFF, d[entry + 1]);
        EXPECT_EQ(1, readWord(d, entry + 4));
        EXPECT_EQ(32, readWord(d, entry + 6));
        const std::size_t bytes = readLong(d, entry + 8);
        // Counted from the start of the file, like the offsets passed to readLong.
        const std::size_t at = readLong(d, entry + 12);
        // The mask has one bit per pixel, its rows padded to four bytes: size 48 gives 79 / 32 * 4
        // = 8 bytes, size 16 gives 4.
        const std::size_t maskLine = std::size_t(size + 31) / 32 * 4;
        // Header, colour rows and mask rows: for size 16 that is 40 + 1024 + 64 = 1128 bytes. With
        // the next check, it keeps all reads below inside d.
        ASSERT_EQ(40 + std::size_t(size) * size * 4 + maskLine * size, bytes);
        ASSERT_LE(at + bytes, d.size());
        // The bitmap header counts the colour rows and the mask rows.
        EXPECT_EQ(40u, readLong(d, at));
        EXPECT_EQ(std::uint32_t(size), readLong(d, at + 4));
        EXPECT_EQ(std::uint32_t(2 * size), readLong(d, at + 8));
        EXPECT_EQ(32, readWord(d, at + 14));
        EXPECT_EQ(0u, readLong(d, at + 16));

        // Pixel (x, y) from the top: blue, green, red, alpha; rows bottom-up.
        const auto pixel = [&](int x, int y) {
            // Row 0 is the last one stored: at size 16, pixel (0, 0) lies 15 * 16 * 4 = 960 bytes
            // after the header.
            return &d[at + 40 + (std::size_t(size - 1 - y) * size + x) * 4];
        };
        const auto masked = [&](int x, int y) {
            const std::size_t row =
                at + 40 + std::size_t(size) * size * 4 + std::size_t(size - 1 - y) * maskLine;
            // The leftmost pixel is the highest bit: x = 10 is in byte 1, under 0x80 >> 2 = 0x20.
            return (d[row + std::size_t(x / 8)] & (0x80 >> (x % 8))) != 0;
        };
        int transparent = 0;
        int opaque = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = pixel(x, y)[3];
                // The mask bit must be set exactly where alpha is 0; a partly transparent pixel
                // has it clear.
                ASSERT_EQ(alpha == 0, masked(x, y)) << x << ", " << y;
                transparent += alpha == 0 ? 1 : 0;
                opaque += alpha == 255 ? 1 : 0;
            }
        }
        // Both corners of the top row lie beside the piece's apex.
        EXPECT_EQ(0, pixel(0, 0)[3]);
        EXPECT_EQ(0, pixel(size - 1, 0)[3]);
        EXPECT_GT(transparent, size * size / 10);
        EXPECT_GT(opaque, size * size / 2);
        // The face's pale wood left of the inscription, the die's black body
        // in its lower right corner.
        const unsigned char* face = pixel(size * 9 / 64, size * 50 / 64);
        // The probe is given on a 64-pixel grid and scaled down: at size 16 it is (2, 12). Index 2
        // is red and index 1 green.
        EXPECT_EQ(255, face[3]);
        EXPECT_GT(face[2], 200);
        EXPECT_GT(face[1], 180);
        const unsigned char* die = pixel(size * 58 / 64, size * 44 / 64);
        EXPECT_EQ(255, die[3]);
        // At size 16 this probe is (14, 11). The sum of all three channels allows a near black,
        // not just pure black.
        EXPECT_LT(die[0] + die[1] + die[2], 60);
    }
}

}  // namespace
