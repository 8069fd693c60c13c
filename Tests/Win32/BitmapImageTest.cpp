/*
 * Carries pixels through bitmap memory, files, raw byte buffers, device contexts and a program
 * resource, and checks that they arrive unchanged. The byte helpers build or spoil BMP data at
 * fixed offsets, while the picture helpers fill 24-bit images with position-dependent colours and
 * flatten them for comparison. File tests save under a per-process temporary name, read the bytes
 * back and then delete the file. Device tests draw a source image onto a canvas and copy the
 * canvas into a second image, so both directions are checked by one comparison. Refusals are
 * checked by comparing the target image before and after the call.
 */
#include "Win32/BitmapImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Win32/BitmapResource.h"

namespace {

using tessaro_ns::BOOL_FALSE;
using tessaro_ns::BOOL_TRUE;
using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_FILE_OPEN_ERROR;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Win32::BitmapImage;
using tessaro_ns::Win32::BitmapResource;

typedef std::vector<std::uint8_t> Bytes;

// Paints every pixel with a colour of its own coordinates.
void paintPattern(BitmapImage& img, int seed) {
    // The seed shifts red and green so that two images can be told apart, and the casts wrap the
    // values at 256. With seed 11, pixel (5, 2) gets red 5 * 9 + 11 = 56, green 2 * 5 + 11 = 21
    // and blue 5 ^ 2 = 7.
    for (int y = 0; y < img.getHeight(); ++y) {
        for (int x = 0; x < img.getWidth(); ++x) {
            img.drawRectangle(x, y, 1, 1, std::uint8_t(x * 9 + seed), std::uint8_t(y * 5 + seed),
                              std::uint8_t(x ^ y));
        }
    }
}

// The picture without line padding, as (r, g, b) per pixel, top row first.
Bytes picture(const BitmapImage& img) {
    // Three bytes are read at each pixel, stored as blue, green, red, so this suits 24-bit images
    // only. Leaving out the padding keeps bytes that belong to no pixel from deciding a
    // comparison.
    Bytes out;
    for (int y = 0; y < img.getHeight(); ++y) {
        for (int x = 0; x < img.getWidth(); ++x) {
            const std::uint8_t* p = img.getPixels(x, y);
            out.insert(out.end(), {p[2], p[1], p[0]});
        }
    }
    return out;
}

Bytes readFile(const std::string& name) {
    // Binary mode keeps line-end translation from changing the bytes. A file that cannot be opened
    // gives an empty vector, which the callers' size or content checks then catch.
    std::ifstream f(name.c_str(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Reads a little-endian value; the caller must make sure that four bytes exist at the offset. The
// top byte is cast before its shift because, as a plain int, a value of 128 or more would be
// shifted into the sign bit.
std::uint32_t read32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

// Overwrites four bytes in place, lowest first, and never grows the vector. A height of -2 becomes
// FE FF FF FF.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) {
        b[at + k] = std::uint8_t(v >> (8 * k));
    }
}

// The process id keeps test programs running at the same time off each other's files. Within one
// process a stem always gives the same name, so each test uses its own stem. The temporary path
// already ends in a backslash.
std::string tempName(const char* stem) {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + stem + std::to_string(GetCurrentProcessId()) + ".bmp";
}

TEST(BitmapImageMemory, HeaderAndPixelsShareOneBlock) {
    // Lines are padded to a multiple of 4 bytes: 3 pixels at 8 bits take 4 bytes, so 2 lines give
    // 8. At 8 bits the head also holds 256 colours of 4 bytes: 40 + 1024 = 1064. A line of 832
    // pixels at 24 bits is 2496 bytes and needs no padding.
    struct Case {
        int width, height, depth;
        std::ptrdiff_t headBytes;
        DWORD imageSize;
    } const cases[] = {{832, 640, 24, 40, 1597440}, {3, 2, 8, 1064, 8}, {2, 2, 24, 40, 16}};
    for (const Case& c : cases) {
        BitmapImage img;
        ASSERT_EQ(img.createBitmap(c.width, c.height, c.depth), ERR_SUCCESS);
        const BITMAPINFOHEADER* info = img.getInfoHeader();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->biSize, 40u);
        EXPECT_EQ(info->biWidth, c.width);
        EXPECT_EQ(info->biHeight, c.height);  // positive: bottom-up lines
        EXPECT_EQ(info->biPlanes, 1);
        EXPECT_EQ(info->biBitCount, c.depth);
        EXPECT_EQ(info->biCompression, DWORD(BI_RGB));
        EXPECT_EQ(info->biSizeImage, c.imageSize);
        // The distance between the two pointers shows that the pixels directly follow the header
        // and, at 8 bits, the colour table.
        EXPECT_EQ(img.getPixels() - reinterpret_cast<const std::uint8_t*>(info), c.headBytes);
        EXPECT_EQ(img.isDeviceImage(), BOOL_FALSE);
    }
}

TEST(BitmapImageFile, SavedImagesReadBackUnchanged) {
    struct Case {
        int width, height, depth;
        std::uint32_t fileSize, pixelOffset;
    } const cases[] = {
        {2, 2, 24, 70, 54},     // 14 + 40 + 2 lines of 8 bytes
        {3, 5, 24, 114, 54},    // lines padded from 9 to 12 bytes
        {5, 3, 8, 1102, 1078},  // 8 bits carry their colour table
    };
    const std::string name = tempName("tessaro-roundtrip-");
    for (const Case& c : cases) {
        BitmapImage img;
        img.createBitmap(c.width, c.height, c.depth);
        // Filling the raw bytes works for both depths and gives the padding known values too, so
        // the comparison below covers whole lines. For 3 x 5 at 24 bits that is 12 * 5 = 60 bytes,
        // and 54 + 60 = 114 is the expected file size.
        for (std::size_t i = 0; i < img.getLineBytes() * c.height; ++i) {
            img.getPixels()[i] = std::uint8_t(i * 7 + 1);
        }
        ASSERT_EQ(img.saveBitmapFile(name), ERR_SUCCESS);
        const Bytes file = readFile(name);
        ASSERT_EQ(file.size(), c.fileSize) << c.width << "x" << c.height;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        // The 14-byte file header holds the file size at offset 2 and the pixel offset at 10; the
        // info header follows at 14, starting with its own size.
        EXPECT_EQ(read32(file, 2), c.fileSize);
        EXPECT_EQ(read32(file, 10), c.pixelOffset);
        EXPECT_EQ(read32(file, 14), 40u);

        BitmapImage back;
        ASSERT_EQ(back.openBitmapFile(name), ERR_SUCCESS);
        EXPECT_EQ(back.getWidth(), c.width);
        EXPECT_EQ(back.getHeight(), c.height);
        EXPECT_EQ(back.getInfoHeader()->biBitCount, c.depth);
        const std::size_t n = img.getLineBytes() * c.height;
        EXPECT_EQ(Bytes(back.getPixels(), back.getPixels() + n),
                  Bytes(img.getPixels(), img.getPixels() + n));
        // The info header sits on a 4-byte boundary inside the copied data.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(back.getInfoHeader()) % 4, 0u);
    }
    std::remove(name.c_str());

    BitmapImage img;
    EXPECT_EQ(img.openBitmapFile(tempName("tessaro-missing-")), ERR_FILE_OPEN_ERROR);
    img.createBitmap(2, 2, 24);
    // The backslash in the stem names a folder that is not there, so the file cannot be created
    // even though the image itself could be saved.
    EXPECT_EQ(img.saveBitmapFile(tempName("no-such-folder\\x")), ERR_FILE_OPEN_ERROR);
}

// A refused file must leave the image exactly as it was: sizes, header,
// pixel pointer and pixels; the caller is told why it was refused.
TEST(BitmapImageFile, RefusedDataLeavesTheImageIntact) {
    // One valid 3 x 2 file of 54 + 2 * 12 = 78 bytes is the base; each case spoils a fresh copy,
    // so a refusal comes from that single change.
    BitmapImage good;
    good.createBitmap(3, 2, 24);
    paintPattern(good, 40);
    const std::string name = tempName("tessaro-refuse-");
    ASSERT_EQ(good.saveBitmapFile(name), ERR_SUCCESS);
    const Bytes valid = readFile(name);
    std::remove(name.c_str());

    // The edits use file offsets: 14 is the info header size, 22 the height, 28 the bit depth and
    // 30 the compression. Cutting to 54 bytes keeps both headers but no pixels, while 20 bytes end
    // inside the info header.
    struct Case {
        const char* name;
        std::function<void(Bytes&)> spoil;
        const char* reason;
    } const cases[] = {
        {"not BM", [](Bytes& b) { b[0] = 'M', b[1] = 'B'; },
         "not a bitmap (no \"BM\" at the start)"},
        {"info header of 39 bytes", [](Bytes& b) { put32(b, 14, 39); },
         "info header shorter than 40 bytes"},
        {"top-down", [](Bytes& b) { put32(b, 22, std::uint32_t(-2)); },
         "top-down bitmaps are not read"},
        {"32 bits", [](Bytes& b) { b[28] = 32; }, "only 8 and 24 bits per pixel are read"},
        {"compressed", [](Bytes& b) { put32(b, 30, 1); }, "compressed bitmaps are not read"},
        {"truncated by one byte", [](Bytes& b) { b.pop_back(); }, "truncated pixel data"},
        {"headers only", [](Bytes& b) { b.resize(54); }, "truncated pixel data"},
        {"too short for a header", [](Bytes& b) { b.resize(20); }, "truncated headers"},
    };
    for (const Case& c : cases) {
        // The target is 4 x 4, unlike the 3 x 2 data, so a size taken over before the refusal
        // would show.
        BitmapImage img;
        img.createBitmap(4, 4, 24);
        paintPattern(img, 3);
        const Bytes before = picture(img);
        // Keeping the addresses as well as the pixels also reveals a block that was replaced by an
        // equal copy.
        const void* info = img.getInfoHeader();
        const std::uint8_t* bits = img.getPixels();
        Bytes data = valid;
        c.spoil(data);
        // Reset for each case, so a reason left from the previous one cannot pass the check.
        const char* reason = nullptr;
        EXPECT_EQ(img.readBitmap(data.data(), data.size(), &reason), ERR_FAILURE) << c.name;
        EXPECT_STREQ(reason, c.reason) << c.name;
        EXPECT_EQ(img.getWidth(), 4) << c.name;
        EXPECT_EQ(img.getHeight(), 4) << c.name;
        EXPECT_EQ(img.getInfoHeader(), info) << c.name;
        EXPECT_EQ(img.getPixels(), bits) << c.name;
        EXPECT_EQ(picture(img), before) << c.name;
    }

    BitmapImage img;
    // The unspoiled bytes must load, which ties the refusals above to the edits. This call also
    // shows that the reason argument may be left out.
    ASSERT_EQ(img.readBitmap(valid.data(), valid.size()), ERR_SUCCESS);
    EXPECT_EQ(picture(img), picture(good));

    // A file passes the reason on the same way.
    const std::string shortName = tempName("tessaro-short-");
    {
        // The inner scope closes the stream, so all 77 bytes are written out before the file is
        // opened for reading.
        std::ofstream out(shortName.c_str(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(valid.data()), std::streamsize(valid.size() - 1));
    }
    const char* reason = nullptr;
    EXPECT_EQ(img.openBitmapFile(shortName, &reason), ERR_FAILURE);
    EXPECT_STREQ(reason, "truncated pixel data");
    std::remove(shortName.c_str());
}

// A 24-bit section of the test's own, selected into a memory context, that
// device images blit to and from.
struct TestCanvas {
    TestCanvas(int w, int h) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 24;
        bi.bmiHeader.biCompression = BI_RGB;
        // A new memory context holds only a 1 x 1 monochrome bitmap, so the section has to be
        // selected into it before anything can be drawn there.
        dc = CreateCompatibleDC(nullptr);
        section = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, section);
    }
    // The order matters: GDI does not delete a bitmap that is still selected, so the old one goes
    // back first. Deleting the section also frees the memory behind bits.
    ~TestCanvas() {
        SelectObject(dc, old);
        DeleteObject(section);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP section;
    HGDIOBJ old;
    void* bits = nullptr;
};

TEST(BitmapImageDevice, BlitsCarryPixelsToAndFromADeviceContext) {
    TestCanvas canvas(16, 8);
    ASSERT_NE(canvas.section, nullptr);

    BitmapImage src, dst;
    ASSERT_EQ(src.createBitmap(16, 8, canvas.dc), ERR_SUCCESS);
    ASSERT_EQ(dst.createBitmap(16, 8, canvas.dc), ERR_SUCCESS);
    EXPECT_EQ(src.isDeviceImage(), BOOL_TRUE);
    EXPECT_EQ(src.getInfoHeader()->biSizeImage, 48u * 8u);
    paintPattern(src, 11);
    // Starting from black means that a copy which does nothing cannot match the pattern.
    dst.drawRectangle(0, 0, 16, 8, 0, 0, 0);

    ASSERT_EQ(src.drawBitmap(canvas.dc, 0, 0, 16, 8, 0, 0), ERR_SUCCESS);
    ASSERT_EQ(dst.copyBitmap(canvas.dc, 0, 0, 16, 8, 0, 0), ERR_SUCCESS);
    EXPECT_EQ(picture(dst), picture(src));

    // Offsets on both sides: the 4 x 3 block at (5, 2) of the source lands at (1, 4).
    dst.drawRectangle(0, 0, 16, 8, 0, 0, 0);
    // The last two arguments are the position inside the image, the first two the position on the
    // canvas. Source pixel (5, 2) goes to canvas (8, 0) and from there to (1, 4) in dst.
    ASSERT_EQ(src.drawBitmap(canvas.dc, 8, 0, 4, 3, 5, 2), ERR_SUCCESS);
    ASSERT_EQ(dst.copyBitmap(canvas.dc, 8, 0, 4, 3, 1, 4), ERR_SUCCESS);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Bytes(dst.getPixels(1 + x, 4 + y), dst.getPixels(1 + x, 4 + y) + 3),
                      Bytes(src.getPixels(5 + x, 2 + y), src.getPixels(5 + x, 2 + y) + 3));
        }
    }
    // This pixel lies just left of the copied block, so it must still be black.
    EXPECT_EQ(dst.getPixels(0, 4)[0], 0);

    // A memory image has no section to blit with.
    BitmapImage mem;
    mem.createBitmap(16, 8, 24);
    paintPattern(mem, 1);
    // Both blits must fail without touching the pixels of the memory image.
    const Bytes before = picture(mem);
    EXPECT_EQ(mem.copyBitmap(canvas.dc, 0, 0, 16, 8, 0, 0), ERR_FAILURE);
    EXPECT_EQ(mem.drawBitmap(canvas.dc, 0, 0, 16, 8, 0, 0), ERR_FAILURE);
    EXPECT_EQ(picture(mem), before);

    // Data read into a device image turns it into a memory image.
    const std::string name = tempName("tessaro-device-");
    ASSERT_EQ(mem.saveBitmapFile(name), ERR_SUCCESS);
    ASSERT_EQ(dst.openBitmapFile(name), ERR_SUCCESS);
    std::remove(name.c_str());
    EXPECT_EQ(dst.isDeviceImage(), BOOL_FALSE);
    EXPECT_EQ(picture(dst), before);
}

// Red is 10 on the top line and 13 on the fourth, so lines loaded upside down would fail, while
// the constant green and blue reveal swapped channels.
TEST(BitmapResourceLoad, TakesTheLeftPartThatFitsTheImage) {
    HINSTANCE hInst = GetModuleHandle(nullptr);
    HDC screen = GetDC(nullptr);
    BitmapResource res;
    ASSERT_EQ(res.createBitmap(8, 4, screen), ERR_SUCCESS);
    ASSERT_EQ(res.loadBitmapResource(hInst, screen, MAKEINTRESOURCE(101)), ERR_SUCCESS);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* p = res.getPixels(x, y);
            EXPECT_EQ(p[2], 10 + y) << x << ", " << y;
            EXPECT_EQ(p[1], 200) << x << ", " << y;
            EXPECT_EQ(p[0], 30) << x << ", " << y;
        }
    }

    // An unknown resource id must fail and leave the picture loaded before it in place.
    const Bytes before = picture(res);
    EXPECT_EQ(res.loadBitmapResource(hInst, screen, MAKEINTRESOURCE(9999)), ERR_FAILURE);
    EXPECT_EQ(picture(res), before);

    // The id that worked above fails here because the target is a memory image, created from a
    // depth instead of a device context.
    BitmapResource mem;
    mem.createBitmap(8, 4, 24);
    EXPECT_EQ(mem.loadBitmapResource(hInst, screen, MAKEINTRESOURCE(101)), ERR_FAILURE);
    ReleaseDC(nullptr, screen);
}

}  // namespace
