#include "Interface/BmpData.h"

#include <cassert>
#include <cstdint>
#include <cstring>

namespace tessaro_ns {
namespace Interface {

namespace {

// Field offsets inside the file header.
enum { OFS_FILE_TYPE = 0, OFS_FILE_SIZE = 2, OFS_PIXEL_OFFSET = 10 };

// Field offsets inside the info header.
enum {
    OFS_INFO_SIZE = 0,
    OFS_WIDTH = 4,
    OFS_HEIGHT = 8,
    OFS_PLANES = 12,
    OFS_BIT_COUNT = 14,
    OFS_COMPRESSION = 16,
    OFS_IMAGE_SIZE = 20,
    OFS_COLORS_USED = 32
};

enum { COLOR_TABLE_ENTRIES = 256 };

typedef std::uint64_t Wide;

std::uint32_t readU16(const TSR_UInt8* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
}

std::uint32_t readU32(const TSR_UInt8* p) {
    return readU16(p) | readU16(p + 2) << 16;
}

std::int32_t readS32(const TSR_UInt8* p) {
    const std::uint32_t u = readU32(p);
    return u <= 0x7FFFFFFFU ? std::int32_t(u) : -std::int32_t(~u) - 1;
}

void writeU16(TSR_UInt8* p, std::uint32_t v) {
    p[0] = TSR_UInt8(v);
    p[1] = TSR_UInt8(v >> 8);
}

void writeU32(TSR_UInt8* p, std::uint32_t v) {
    writeU16(p, v & 0xFFFFU);
    writeU16(p + 2, v >> 16);
}

// Works out the size of the colour table the depth calls for; false when
// the header announces a table this reader cannot place.
bool findTableBytes(int depth, std::uint32_t colorsUsed, Wide& tableBytes) {
    if (depth == 8) {
        // The table is always read as 256 entries, so a shorter one would
        // shift the pixels.
        tableBytes = BMP_COLOR_TABLE_SIZE;
        return colorsUsed == 0 || colorsUsed == COLOR_TABLE_ENTRIES;
    }
    tableBytes = 0;
    return colorsUsed == 0;
}

// Refuses the data, saying why to a caller that asked.
ErrCode refuse(const char** ptrReason, const char* reason) {
    if (ptrReason != nullptr) {
        *ptrReason = reason;
    }
    return ERR_FAILURE;
}

}  // namespace

// Checks every size the headers announce against each other and against the
// length of the data, reading nothing beyond it.
ErrCode parseBmpData(LpcReadBuf ptrBuf, FileLen cbLen, BmpLayout& layout, const char** ptrReason) {
    const TSR_UInt8* const data = static_cast<const TSR_UInt8*>(ptrBuf);
    if (data == nullptr) {
        return refuse(ptrReason, "no data");
    }
    if (cbLen < FileLen(BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE)) {
        return refuse(ptrReason, "truncated headers");
    }
    if (readU16(data + OFS_FILE_TYPE) != BMP_FILE_TYPE) {
        return refuse(ptrReason, "not a bitmap (no \"BM\" at the start)");
    }
    const TSR_UInt8* const info = data + BMP_FILE_HEADER_SIZE;
    const Wide infoBytes = readU32(info + OFS_INFO_SIZE);
    if (infoBytes < BMP_INFO_HEADER_SIZE) {
        return refuse(ptrReason, "info header shorter than 40 bytes");
    }
    if (infoBytes > cbLen - BMP_FILE_HEADER_SIZE) {
        return refuse(ptrReason, "truncated info header");
    }
    const std::int32_t width = readS32(info + OFS_WIDTH);
    const std::int32_t height = readS32(info + OFS_HEIGHT);
    const int depth = int(readU16(info + OFS_BIT_COUNT));
    if (width <= 0 || height == 0) {
        return refuse(ptrReason, "width or height of 0 or less");
    }
    // A negative height would be a top-down picture, which this layout is not.
    if (height < 0) {
        return refuse(ptrReason, "top-down bitmaps are not read");
    }
    if (readU16(info + OFS_PLANES) != 1) {
        return refuse(ptrReason, "more than one plane");
    }
    if (depth != 8 && depth != 24) {
        return refuse(ptrReason, "only 8 and 24 bits per pixel are read");
    }
    if (readU32(info + OFS_COMPRESSION) != 0) {
        return refuse(ptrReason, "compressed bitmaps are not read");
    }
    Wide tableBytes = 0;
    if (!findTableBytes(depth, readU32(info + OFS_COLORS_USED), tableBytes)) {
        return refuse(ptrReason, depth == 8 ? "colour table of other than 256 entries"
                                            : "colour table at 24 bits per pixel");
    }
    // The line length must also fit the 32-bit arithmetic of the pixel matrix.
    const Wide lineBits = Wide(width) * Wide(depth) + 31U;
    if (lineBits > 0xFFFFFFFFU) {
        return refuse(ptrReason, "lines too long");
    }
    const Wide lineBytes = lineBits / 32U * 4U;
    const Wide pixelBytes = lineBytes * Wide(height);
    const Wide pixelOffset = BMP_FILE_HEADER_SIZE + infoBytes + tableBytes;
    if (readU32(data + OFS_PIXEL_OFFSET) != pixelOffset) {
        return refuse(ptrReason, "pixel offset does not follow the headers");
    }
    const std::uint32_t imageSize = readU32(info + OFS_IMAGE_SIZE);
    if (imageSize != 0 && imageSize != pixelBytes) {
        return refuse(ptrReason, "image size does not match width and height");
    }
    if (pixelOffset > cbLen || pixelBytes > cbLen - pixelOffset) {
        return refuse(ptrReason, "truncated pixel data");
    }
    layout.width = width;
    layout.height = height;
    layout.depth = depth;
    layout.infoOffset = BMP_FILE_HEADER_SIZE;
    layout.infoBytes = std::size_t(infoBytes);
    layout.tableBytes = std::size_t(tableBytes);
    layout.pixelOffset = std::size_t(pixelOffset);
    layout.lineBytes = std::size_t(lineBytes);
    layout.pixelBytes = std::size_t(pixelBytes);
    return ERR_SUCCESS;
}

// Copies the pixel lines of accepted BMP data into a matrix of their own.
ErrCode decodeBmpData(LpcReadBuf ptrBuf, FileLen cbLen, PixelMatrix& pmDest) {
    BmpLayout layout;
    if (parseBmpData(ptrBuf, cbLen, layout) != ERR_SUCCESS) {
        return ERR_FAILURE;
    }
    pmDest.createPixelMatrix(layout.width, layout.height, layout.depth);
    assert(pmDest.getLineBytes() == layout.lineBytes);
    std::memcpy(pmDest.getPixels(), static_cast<const TSR_UInt8*>(ptrBuf) + layout.pixelOffset,
                layout.pixelBytes);
    return ERR_SUCCESS;
}

// Fills in the file header; the pixels follow the headers directly.
void writeBmpFileHeader(TSR_UInt8* ptrOut, std::size_t cbHead, std::size_t cbPixels) {
    std::memset(ptrOut, 0, BMP_FILE_HEADER_SIZE);
    writeU16(ptrOut + OFS_FILE_TYPE, BMP_FILE_TYPE);
    writeU32(ptrOut + OFS_FILE_SIZE, std::uint32_t(cbPixels + cbHead + BMP_FILE_HEADER_SIZE));
    writeU32(ptrOut + OFS_PIXEL_OFFSET, std::uint32_t(cbHead + BMP_FILE_HEADER_SIZE));
}

// Fills in the info header of an uncompressed image with bottom-up lines.
void writeBmpInfoHeader(TSR_UInt8* ptrOut, PixelMatrix::BitmapCoord cxWidth,
                        PixelMatrix::BitmapCoord cyHeight, PixelMatrix::BitmapDepth bDepth,
                        std::size_t cbPixels) {
    TSR_UInt8* const info = ptrOut;
    std::memset(info, 0, BMP_INFO_HEADER_SIZE);
    writeU32(info + OFS_INFO_SIZE, BMP_INFO_HEADER_SIZE);
    writeU32(info + OFS_WIDTH, std::uint32_t(cxWidth));
    writeU32(info + OFS_HEIGHT, std::uint32_t(cyHeight));
    writeU16(info + OFS_PLANES, 1);
    writeU16(info + OFS_BIT_COUNT, std::uint32_t(bDepth));
    writeU32(info + OFS_IMAGE_SIZE, std::uint32_t(cbPixels));
}

// Lays out a whole 24-bit BMP file: file header, info header, pixel lines.
ErrCode encodeBmpData(const PixelMatrix& pmSrc, std::vector<TSR_UInt8>& vecOut) {
    if (pmSrc.getPixels() == nullptr || pmSrc.getDepth() != 24) {
        return ERR_FAILURE;
    }
    const std::size_t cbPixels = pmSrc.getLineBytes() * std::size_t(pmSrc.getHeight());
    const std::size_t cbHead = BMP_INFO_HEADER_SIZE;
    vecOut.assign(BMP_FILE_HEADER_SIZE + cbHead + cbPixels, 0);
    writeBmpFileHeader(vecOut.data(), cbHead, cbPixels);
    writeBmpInfoHeader(vecOut.data() + BMP_FILE_HEADER_SIZE, pmSrc.getWidth(), pmSrc.getHeight(),
                       pmSrc.getDepth(), cbPixels);
    std::memcpy(vecOut.data() + BMP_FILE_HEADER_SIZE + cbHead, pmSrc.getPixels(), cbPixels);
    return ERR_SUCCESS;
}

}  // namespace Interface
}  // namespace tessaro_ns
