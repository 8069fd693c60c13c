/*
 * Builds small bitmaps in memory and checks which headers are accepted, which are refused and why,
 * and whether a pixel matrix survives being encoded and decoded. The parsing tests start from a
 * valid picture made by makeBmp, overwrite fields through put16 and put32 or change the length of
 * the data, then call parseBmpData. A layout preset to kUntouched lets isUntouched tell whether a
 * refused parse wrote to it. The codec tests start from a drawn matrix instead and check the bytes
 * that encodeBmpData yields, in one case also the way back through decodeBmpData.
 */
#include "Interface/BmpData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Interface::BmpLayout;
using tessaro_ns::Interface::decodeBmpData;
using tessaro_ns::Interface::encodeBmpData;
using tessaro_ns::Interface::parseBmpData;
using tessaro_ns::Interface::PixelMatrix;

typedef std::vector<std::uint8_t> Bytes;

// Stores the low 16 bits of v, low byte first, whatever the byte order of the host. The casts drop
// all higher bits, so 0x424D becomes the bytes 4D 42, which reads "MB". Nothing here grows b, so
// at + 1 must already lie inside it.
void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Lays out BMP data byte by byte, the way a paint program writes it.
Bytes makeBmp(int width, int height, int depth, std::uint32_t infoSize = 40) {
    // Lines are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // gives 3 words, so a line takes 12 bytes and not 9.
    const std::size_t line = (std::size_t(width) * depth + 31) / 32 * 4;
    // An 8-bit picture carries 256 palette entries of 4 bytes between the info header and the
    // pixels.
    const std::size_t table = depth == 8 ? 1024 : 0;
    const std::size_t pixels = line * height;
    // Fields not written below stay 0, among them the compression at offset 30 and the palette
    // count at offset 46.
    Bytes b(14 + infoSize + table + pixels, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, std::uint32_t(b.size()));
    put32(b, 10, std::uint32_t(14 + infoSize + table));
    put32(b, 14, infoSize);
    put32(b, 18, std::uint32_t(width));
    put32(b, 22, std::uint32_t(height));
    put16(b, 26, 1);
    put16(b, 28, std::uint32_t(depth));
    put32(b, 34, std::uint32_t(pixels));
    for (std::size_t i = 14 + infoSize + table; i < b.size(); ++i) {
        b[i] = std::uint8_t(i * 13 + 5);
    }
    return b;
}

// None of the test pictures has a width, height, depth or size of 7 or -7, so a field that a
// refused parse wrote would stand out.
const BmpLayout kUntouched = {-7, -7, -7, 7, 7, 7, 7, 7, 7};

bool isUntouched(const BmpLayout& l) {
    return l.width == -7 && l.height == -7 && l.depth == -7 && l.infoBytes == 7 &&
           l.pixelOffset == 7 && l.pixelBytes == 7;
}

TEST(BmpDataParse, AcceptedLayouts) {
    struct Case {
        const char* name;
        int width, height, depth;
        std::uint32_t infoSize;
        std::size_t pixelOffset, lineBytes;
    } const cases[] = {
        {"24-bit", 3, 2, 24, 40, 54, 12},
        {"24-bit, width 2", 2, 2, 24, 40, 54, 8},
        {"8-bit with its colour table", 5, 3, 8, 40, 1078, 8},
        {"longer info header", 4, 1, 24, 124, 138, 12},
        {"the board sheet", 832, 640, 24, 40, 54, 2496},
    };
    for (const Case& c : cases) {
        const Bytes b = makeBmp(c.width, c.height, c.depth, c.infoSize);
        BmpLayout l = kUntouched;
        ASSERT_EQ(parseBmpData(b.data(), b.size(), l), ERR_SUCCESS) << c.name;
        EXPECT_EQ(l.width, c.width) << c.name;
        EXPECT_EQ(l.height, c.height) << c.name;
        EXPECT_EQ(l.depth, c.depth) << c.name;
        EXPECT_EQ(l.infoBytes, c.infoSize) << c.name;
        // The pixels start after everything before them: 14 + 124 = 138 with the longer info
        // header, 14 + 40 + 1024 = 1078 with a palette.
        EXPECT_EQ(l.pixelOffset, c.pixelOffset) << c.name;
        EXPECT_EQ(l.lineBytes, c.lineBytes) << c.name;
        EXPECT_EQ(l.pixelBytes, c.lineBytes * c.height) << c.name;
    }

    // Bytes after the pixels (some writers pad files) are not a fault, and an
    // image size of 0 is what many writers put for uncompressed data.
    Bytes b = makeBmp(3, 2, 24);
    // The file size at offset 2 was written before these bytes were added, so it still says 78
    // while the data is 80 bytes long.
    b.push_back(0);
    b.push_back(0);
    put32(b, 34, 0);
    BmpLayout l = kUntouched;
    EXPECT_EQ(parseBmpData(b.data(), b.size(), l), ERR_SUCCESS);
}

// Every refusal leaves the caller's layout as it was.
TEST(BmpDataParse, RefusesDataWhoseHeadersDoNotAddUp) {
    // The unspoilt picture has 12-byte lines, 24 pixel bytes and 78 bytes in all. Height 3 would
    // need 54 + 36 = 90 bytes, width 5 would need 54 + 32 = 86. In the last case a line takes 3 *
    // 2^20 bytes and 0x10000 lines make 3 * 2^36, whose low 32 bits are 0, so a product kept in 32
    // bits would slip past the length check.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
    } const cases[] = {
        {"not BM", [](Bytes& b) { b[1] = 'A'; }},
        {"BM swapped", [](Bytes& b) { put16(b, 0, 0x424D); }},
        {"info header of 39 bytes", [](Bytes& b) { put32(b, 14, 39); }},
        {"info header of 12 bytes", [](Bytes& b) { put32(b, 14, 12); }},
        {"info header longer than the data", [](Bytes& b) { put32(b, 14, 0xFFFFFFF0U); }},
        {"top-down", [](Bytes& b) { put32(b, 22, std::uint32_t(-2)); }},
        {"width 0", [](Bytes& b) { put32(b, 18, 0); }},
        {"negative width", [](Bytes& b) { put32(b, 18, 0x80000000U); }},
        {"height 0", [](Bytes& b) { put32(b, 22, 0); }},
        {"two planes", [](Bytes& b) { put16(b, 26, 2); }},
        {"32 bits", [](Bytes& b) { put16(b, 28, 32); }},
        {"1 bit", [](Bytes& b) { put16(b, 28, 1); }},
        {"16 bits", [](Bytes& b) { put16(b, 28, 16); }},
        {"run-length compressed", [](Bytes& b) { put32(b, 30, 1); }},
        {"bit fields", [](Bytes& b) { put32(b, 30, 3); }},
        {"pixel offset past the header", [](Bytes& b) { put32(b, 10, 58); }},
        {"pixel offset inside the header", [](Bytes& b) { put32(b, 10, 14); }},
        {"image size too small", [](Bytes& b) { put32(b, 34, 23); }},
        {"image size too large", [](Bytes& b) { put32(b, 34, 0xFFFFFFFFU); }},
        {"colour table at 24 bits", [](Bytes& b) { put32(b, 46, 2); }},
        // Image size 0 leaves the length of the data as the only check.
        {"taller than the data", [](Bytes& b) { put32(b, 22, 3), put32(b, 34, 0); }},
        {"wider than the data", [](Bytes& b) { put32(b, 18, 5), put32(b, 34, 0); }},
        {"line length past 32 bits", [](Bytes& b) { put32(b, 18, 0x7FFFFFFFU), put32(b, 34, 0); }},
        {"pixel bytes past 32 bits",
         [](Bytes& b) { put32(b, 18, 0x100000), put32(b, 22, 0x10000), put32(b, 34, 0); }},
    };
    for (const Case& c : cases) {
        Bytes b = makeBmp(3, 2, 24);
        c.spoil(b);
        BmpLayout l = kUntouched;
        EXPECT_EQ(parseBmpData(b.data(), b.size(), l), ERR_FAILURE) << c.name;
        EXPECT_TRUE(isUntouched(l)) << c.name;
    }

    // An 8-bit picture with a short table would put its pixels elsewhere.
    Bytes b = makeBmp(5, 3, 8);
    // The palette count may be 0, as makeBmp leaves it, or 256. Here 16 is refused although the
    // pixel offset still leaves room for 256 entries.
    put32(b, 46, 16);
    BmpLayout l = kUntouched;
    EXPECT_EQ(parseBmpData(b.data(), b.size(), l), ERR_FAILURE);
    put32(b, 46, 256);
    EXPECT_EQ(parseBmpData(b.data(), b.size(), l), ERR_SUCCESS);
}

// Each kind of refusal names its reason; a success leaves the reason as it
// was. Each case writes one field (a 16- or 32-bit value at an offset) of a
// 3 x 2 24-bit picture, or cuts the data to a length.
TEST(BmpDataParse, RefusalSaysWhy) {
    // Some values break several rules at once, so the expected text also fixes which check comes
    // first. A width of 0x7FFFFFFF no longer fits the image size of 24 either, yet the line length
    // must be named. A height of 0xFFFFFFFE is -2 and must be called top-down, not 0 or less.
    const struct {
        std::size_t offset;
        int bits;  // 16 or 32; 0 cuts the data to offset bytes
        std::uint32_t value;
        std::string reason;
    } cases[] = {
        {53, 0, 0, "truncated headers"},
        {0, 16, 0x424D, "not a bitmap (no \"BM\" at the start)"},
        {14, 32, 12, "info header shorter than 40 bytes"},
        {14, 32, 65, "truncated info header"},
        {18, 32, 0, "width or height of 0 or less"},
        {22, 32, 0xFFFFFFFEU, "top-down bitmaps are not read"},
        {26, 16, 3, "more than one plane"},
        {28, 16, 4, "only 8 and 24 bits per pixel are read"},
        {30, 32, 2, "compressed bitmaps are not read"},
        {46, 32, 1, "colour table at 24 bits per pixel"},
        {18, 32, 0x7FFFFFFFU, "lines too long"},
        {10, 32, 55, "pixel offset does not follow the headers"},
        {34, 32, 25, "image size does not match width and height"},
        {60, 0, 0, "truncated pixel data"},
    };
    for (const auto& c : cases) {
        Bytes b = makeBmp(3, 2, 24);
        if (c.bits == 16) {
            put16(b, c.offset, c.value);
        } else if (c.bits == 32) {
            put32(b, c.offset, c.value);
        } else {
            // 53 bytes are one short of the 54 header bytes; 60 bytes leave 6 of the 24 pixel
            // bytes.
            b.resize(c.offset);
        }
        BmpLayout l = kUntouched;
        const char* reason = nullptr;
        EXPECT_EQ(parseBmpData(b.data(), b.size(), l, &reason), ERR_FAILURE) << c.reason;
        EXPECT_EQ(c.reason, reason != nullptr ? reason : "(none)");
    }

    Bytes b = makeBmp(5, 3, 8);
    put32(b, 46, 16);
    BmpLayout l = kUntouched;
    const char* reason = nullptr;
    EXPECT_EQ(parseBmpData(b.data(), b.size(), l, &reason), ERR_FAILURE);
    EXPECT_STREQ("colour table of other than 256 entries", reason);
    // The reason still holds the text of the refusal above, so this also shows that a later
    // refusal replaces it.
    EXPECT_EQ(parseBmpData(nullptr, 100, l, &reason), ERR_FAILURE);
    EXPECT_STREQ("no data", reason);
    const char* const kBefore = "before";
    reason = kBefore;
    b = makeBmp(5, 3, 8);
    EXPECT_EQ(parseBmpData(b.data(), b.size(), l, &reason), ERR_SUCCESS);
    // Both sides are plain pointers, so this compares addresses: even equal text stored elsewhere
    // would fail.
    EXPECT_EQ(kBefore, reason);
}

// Every prefix of valid data is refused; a copy of exactly that many bytes
// lets AddressSanitizer catch any read past the end.
TEST(BmpDataParse, RefusesEveryTruncation) {
    // The pictures are 78, 1102 and 150 bytes long, and the longest cut lacks a single byte. In
    // the first two that byte is mere line padding, and it is still required.
    for (const Bytes& full : {makeBmp(3, 2, 24), makeBmp(5, 3, 8), makeBmp(4, 1, 24, 124)}) {
        for (std::size_t n = 0; n < full.size(); ++n) {
            const Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(n));
            BmpLayout l = kUntouched;
            ASSERT_EQ(parseBmpData(cut.data(), cut.size(), l), ERR_FAILURE) << n << " bytes";
            ASSERT_TRUE(isUntouched(l));
        }
    }
    BmpLayout l = kUntouched;
    EXPECT_EQ(parseBmpData(nullptr, 100, l), ERR_FAILURE);
}

TEST(BmpDataCodec, EncodedMatrixDecodesToTheSamePixels) {
    PixelMatrix src;
    src.createPixelMatrix(3, 5, 24);
    for (int y = 0; y < 5; ++y) {
        // Red and green change with y, so lines that came back in another order would not compare
        // equal.
        src.drawRectangle(0, y, 3, 1, std::uint8_t(40 * y), std::uint8_t(255 - y), 7);
    }
    src.drawRectangle(1, 2, 1, 1, 1, 2, 3);
    // Padding bytes carry no picture; give them a known value before comparing.
    for (int line = 0; line < 5; ++line) {
        // Three pixels fill 9 of the 12 bytes in a line, which leaves bytes 9 to 11 as padding.
        for (int k = 9; k < 12; ++k) {
            src.getPixels()[line * 12 + k] = 0;
        }
    }
    Bytes file;
    ASSERT_EQ(encodeBmpData(src, file), ERR_SUCCESS);
    ASSERT_EQ(file.size(), 14u + 40u + 60u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');

    PixelMatrix back;
    ASSERT_EQ(decodeBmpData(file.data(), file.size(), back), ERR_SUCCESS);
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 5);
    EXPECT_EQ(back.getDepth(), 24);
    EXPECT_EQ(Bytes(back.getPixels(), back.getPixels() + 60),
              Bytes(src.getPixels(), src.getPixels() + 60));

    // A refused file leaves the matrix it was to fill alone.
    file[0] = 'X';
    EXPECT_EQ(decodeBmpData(file.data(), file.size(), back), ERR_FAILURE);
    EXPECT_EQ(back.getWidth(), 3);
    // Blue, the last colour given to drawRectangle, is byte 0 of a pixel, so the pixel drawn as 1,
    // 2, 3 begins with 3.
    EXPECT_EQ(back.getPixels(1, 2)[0], 3);
}

TEST(BmpDataCodec, FileHeaderOfATwoByTwoImage) {
    PixelMatrix pm;
    pm.createPixelMatrix(2, 2, 24);
    pm.drawRectangle(0, 0, 2, 2, 0, 0, 0);
    Bytes file;
    ASSERT_EQ(encodeBmpData(pm, file), ERR_SUCCESS);
    ASSERT_EQ(file.size(), 70u);
    // Two 24-bit pixels take 6 bytes, padded to 8, so the image size at offset 34 is 16 and the
    // file size at offset 2 is 54 + 16 = 70. The encoder writes the real image size, not the 0
    // that the parser would also accept.
    const Bytes expectHead = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0,  0, 0, 2,
                              0,   0,   0,  2, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  16, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 38), expectHead);

    PixelMatrix empty, eight;
    eight.createPixelMatrix(2, 2, 8);
    // The encoder takes less than the parser: 8-bit data can be parsed, but an 8-bit matrix is not
    // written, nor is one that was never created.
    EXPECT_EQ(encodeBmpData(empty, file), ERR_FAILURE);
    EXPECT_EQ(encodeBmpData(eight, file), ERR_FAILURE);
}

}  // namespace
