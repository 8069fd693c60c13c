#include "Win32/BitmapImage.h"

#include <cstring>
#include <fstream>
#include <vector>

#include "Interface/BmpData.h"
#include "Win32/GdiScope.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

enum { COLOR_TABLE_BYTES = 1024, COLOR_TABLE_ENTRIES = 256, ALIGNMENT_BYTES = 2 };

}  // namespace

BitmapImage::BitmapImage() : m_ptrInfo(nullptr), m_hBitmap(nullptr) {}

BitmapImage::~BitmapImage() {
    This::destroyBitmap();
}

// Releases the section along with the owned block, so that no header or
// pixel pointer outlives what it points into.
ErrCode BitmapImage::destroyPixelMatrix() {
    m_ptrInfo = nullptr;
    if (m_hBitmap) {
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
    }
    return Super::destroyPixelMatrix();
}

// Makes a memory image: header, colour table at 8 bits and pixels in one block.
ErrCode BitmapImage::createBitmap(BitmapCoord cxWidth, BitmapCoord cyHeight, BitmapDepth bDepth) {
    destroyBitmap();
    setupParameters(cxWidth, cyHeight, bDepth);
    const Offset cbHead = SIZE_OF_BITMAP_INFO_HEADER + (bDepth == 8 ? COLOR_TABLE_BYTES : 0);
    LpBuffer block = allocateBuffer(BOOL_TRUE, cbHead);
    m_ptrInfo = reinterpret_cast<LpBitmapInfo>(block);
    writeInfoHeader();
    if (bDepth == 8) {
        // A grey ramp, so that an 8-bit image saved as it stands can be viewed.
        RGBQUAD* table = m_ptrInfo->bmiColors;
        for (int i = 0; i < COLOR_TABLE_ENTRIES; ++i) {
            table[i].rgbBlue = table[i].rgbGreen = table[i].rgbRed = BYTE(i);
            table[i].rgbReserved = 0;
        }
    }
    setPixels(block + cbHead);
    return ERR_SUCCESS;
}

// Makes a 24-bit device image whose pixels are a DIB section's memory.
ErrCode BitmapImage::createBitmap(BitmapCoord cxWidth, BitmapCoord cyHeight, HDC hDC) {
    destroyBitmap();
    setupParameters(cxWidth, cyHeight, 24);
    m_ptrInfo =
        reinterpret_cast<LpBitmapInfo>(allocateBuffer(BOOL_FALSE, SIZE_OF_BITMAP_INFO_HEADER));
    writeInfoHeader();
    PmBitsBuffer bits = nullptr;
    m_hBitmap = CreateDIBSection(hDC, m_ptrInfo, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_hBitmap == nullptr || bits == nullptr) {
        destroyBitmap();
        return ERR_FAILURE;
    }
    setPixels(static_cast<PmPixelArray>(bits));
    return ERR_SUCCESS;
}

ErrCode BitmapImage::destroyBitmap() {
    return This::destroyPixelMatrix();
}

// Reads a whole BMP file and takes it over; a short read leaves the data
// short, which the reader then refuses.
ErrCode BitmapImage::openBitmapFile(const std::string& fileName, const char** ptrReason) {
    std::ifstream file(fileName.c_str(), std::ios::binary | std::ios::ate);
    if (!file) {
        return ERR_FILE_OPEN_ERROR;
    }
    const std::streamoff cbFile = file.tellg();
    if (cbFile < 0) {
        return ERR_FAILURE;
    }
    std::vector<char> data(static_cast<std::size_t>(cbFile));
    file.seekg(0);
    file.read(data.data(), cbFile);
    const std::size_t cbRead = static_cast<std::size_t>(file.gcount());
    file.close();
    return readBitmap(data.data(), cbRead, ptrReason);
}

// Takes over BMP data: the whole data is copied behind two alignment bytes
// and header and pixels are used where they lie. Data that is refused
// leaves the image as it was.
ErrCode BitmapImage::readBitmap(LpcReadBuf ptrBuf, FileLen cbLen, const char** ptrReason) {
    Interface::BmpLayout layout;
    if (Interface::parseBmpData(ptrBuf, cbLen, layout, ptrReason) != ERR_SUCCESS) {
        return ERR_FAILURE;
    }
    // A device image gives up its section and becomes a memory image.
    destroyBitmap();
    setupParameters(layout.width, layout.height, layout.depth);
    LpBuffer block = allocateBuffer(BOOL_FALSE, cbLen + ALIGNMENT_BYTES);
    std::memcpy(block + ALIGNMENT_BYTES, ptrBuf, cbLen);
    m_ptrInfo = reinterpret_cast<LpBitmapInfo>(block + ALIGNMENT_BYTES + layout.infoOffset);
    setPixels(block + ALIGNMENT_BYTES + layout.pixelOffset);
    return ERR_SUCCESS;
}

// Writes the image as an uncompressed BMP file with a 40-byte info header,
// and with the colour table an 8-bit image needs to be read back.
ErrCode BitmapImage::saveBitmapFile(const std::string& fileName) const {
    if (m_ptrInfo == nullptr || m_ptrBits == nullptr) {
        return ERR_FAILURE;
    }
    std::ofstream file(fileName.c_str(), std::ios::binary | std::ios::trunc);
    if (!file) {
        return ERR_FILE_OPEN_ERROR;
    }
    const Offset cbPixels = m_nLineBytes * Offset(m_yHeight);
    const Offset cbTable = m_nDepth == 8 ? COLOR_TABLE_BYTES : 0;
    TBitmapInfoHeader info;
    std::memcpy(&info, &m_ptrInfo->bmiHeader, SIZE_OF_BITMAP_INFO_HEADER);
    // A longer header read from a file is cut to the 40 bytes written.
    info.biSize = SIZE_OF_BITMAP_INFO_HEADER;
    info.biSizeImage = DWORD(cbPixels);
    info.biClrUsed = 0;
    TSR_UInt8 head[SIZE_OF_BITMAP_FILE_HEADER];
    Interface::writeBmpFileHeader(head, SIZE_OF_BITMAP_INFO_HEADER + cbTable, cbPixels);

    file.write(reinterpret_cast<const char*>(head), sizeof head);
    file.write(reinterpret_cast<const char*>(&info), SIZE_OF_BITMAP_INFO_HEADER);
    if (cbTable) {
        const char* table = reinterpret_cast<const char*>(m_ptrInfo) + m_ptrInfo->bmiHeader.biSize;
        file.write(table, std::streamsize(cbTable));
    }
    file.write(reinterpret_cast<const char*>(m_ptrBits), std::streamsize(cbPixels));
    file.close();
    return file ? ERR_SUCCESS : ERR_FAILURE;
}

// Copies an area of a device context into this device image.
ErrCode BitmapImage::copyBitmap(HDC hDC, BitmapCoord ox, BitmapCoord oy, BitmapCoord w,
                                BitmapCoord h, BitmapCoord dx, BitmapCoord dy) {
    return blitSection(hDC, BOOL_TRUE, dx, dy, w, h, ox, oy);
}

// Copies an area of this device image to a device context.
ErrCode BitmapImage::drawBitmap(HDC hDC, BitmapCoord dx, BitmapCoord dy, BitmapCoord w,
                                BitmapCoord h, BitmapCoord ox, BitmapCoord oy) const {
    return blitSection(hDC, BOOL_FALSE, dx, dy, w, h, ox, oy);
}

// Writes the info header of an uncompressed bottom-up image of this size.
void BitmapImage::writeInfoHeader() {
    TBitmapInfoHeader& info = m_ptrInfo->bmiHeader;
    std::memset(&info, 0, sizeof info);
    info.biSize = SIZE_OF_BITMAP_INFO_HEADER;
    info.biWidth = m_xWidth;
    info.biHeight = m_yHeight;
    info.biPlanes = 1;
    info.biBitCount = WORD(m_nDepth);
    info.biCompression = BI_RGB;
    info.biSizeImage = DWORD(m_nLineBytes * Offset(m_yHeight));
}

// Blits between the section, selected into a memory context, and hDC; the
// batch is flushed before anyone touches the section's pixels again.
ErrCode BitmapImage::blitSection(HDC hDC, Boolean bToSection, BitmapCoord xDst, BitmapCoord yDst,
                                 BitmapCoord w, BitmapCoord h, BitmapCoord xSrc,
                                 BitmapCoord ySrc) const {
    if (m_hBitmap == nullptr) {
        return ERR_FAILURE;
    }
    MemoryDC memDC(hDC);
    if (!memDC) {
        return ERR_FAILURE;
    }
    SelectedObject selBitmap(memDC.get(), m_hBitmap);
    if (!selBitmap) {
        return ERR_FAILURE;
    }
    const BOOL done = bToSection == BOOL_TRUE
                          ? BitBlt(memDC.get(), xDst, yDst, w, h, hDC, xSrc, ySrc, SRCCOPY)
                          : BitBlt(hDC, xDst, yDst, w, h, memDC.get(), xSrc, ySrc, SRCCOPY);
    GdiFlush();
    return done ? ERR_SUCCESS : ERR_FAILURE;
}

}  // namespace Win32
}  // namespace tessaro_ns
