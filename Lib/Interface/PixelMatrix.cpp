#include "Interface/PixelMatrix.h"

#include <algorithm>
#include <cstring>

namespace tessaro_ns {
namespace Interface {

namespace {

enum { TRUE_COLOR_DEPTH = 24, TRUE_COLOR_BYTES = 3, BLEND_CHUNK_PIXELS = 128 };

// A rectangle after clipping: where it lands and where it is read from.
struct ClippedRect {
    long long dx, dy, sx, sy, w, h;
};

// Clips one axis of a copy so that both the source and the destination
// span stay inside their matrices; a negative origin shifts the other one.
void clipAxis(long long& d, long long& s, long long& n, long long dLimit, long long sLimit) {
    if (d < 0) {
        s -= d;
        n += d;
        d = 0;
    }
    if (s < 0) {
        d -= s;
        n += s;
        s = 0;
    }
    n = std::min(n, std::min(dLimit - d, sLimit - s));
}

// Clips a copy of w x h pixels to both matrices; false when nothing is left.
bool clipCopy(const PixelMatrix& dst, const PixelMatrix& src, ClippedRect& r) {
    clipAxis(r.dx, r.sx, r.w, dst.getWidth(), src.getWidth());
    clipAxis(r.dy, r.sy, r.h, dst.getHeight(), src.getHeight());
    return r.w > 0 && r.h > 0;
}

// Clips a fill to its matrix; false when nothing is left.
bool clipFill(const PixelMatrix& dst, ClippedRect& r) {
    r.sx = r.dx;
    r.sy = r.dy;
    return clipCopy(dst, dst, r);
}

// Tells whether a matrix holds 24-bit pixels that may be drawn on.
bool isDrawable(const PixelMatrix& pm) {
    return pm.getPixels() != nullptr && pm.getDepth() == TRUE_COLOR_DEPTH;
}

}  // namespace

PixelMatrix::PixelMatrix()
    : m_xWidth(0),
      m_yHeight(0),
      m_nDepth(0),
      m_ptrBuf(nullptr),
      m_ptrBits(nullptr),
      m_nPixelBytes(0),
      m_nLineBytes(0) {}

PixelMatrix::~PixelMatrix() {
    This::destroyPixelMatrix();
}

// Creates the matrix on a pixel block of its own, left uninitialised.
ErrCode PixelMatrix::createPixelMatrix(BitmapCoord cxWidth, BitmapCoord cyHeight,
                                       BitmapDepth bDepth) {
    destroyPixelMatrix();
    setupParameters(cxWidth, cyHeight, bDepth);
    m_ptrBits = allocateBuffer(BOOL_TRUE, 0);
    return ERR_SUCCESS;
}

// Creates the matrix on a block that stays the caller's.
ErrCode PixelMatrix::createPixelMatrix(BitmapCoord cxWidth, BitmapCoord cyHeight,
                                       BitmapDepth bDepth, PmPixelArray ptrBits) {
    destroyPixelMatrix();
    setupParameters(cxWidth, cyHeight, bDepth);
    m_ptrBuf = nullptr;
    m_ptrBits = ptrBits;
    return ERR_SUCCESS;
}

// Forgets the pixels and releases the block only if this matrix allocated it.
ErrCode PixelMatrix::destroyPixelMatrix() {
    m_ptrBits = nullptr;
    releaseBuffer();
    return ERR_SUCCESS;
}

// Copies a rectangle of the source opaquely, one row at a time.
ErrCode PixelMatrix::copyRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw, BitmapCoord dh,
                                   const PixelMatrix& bmpSrc, BitmapCoord sx, BitmapCoord sy) {
    if (!isDrawable(*this) || !isDrawable(bmpSrc)) {
        return ERR_FAILURE;
    }
    ClippedRect r = {dx, dy, sx, sy, dw, dh};
    if (!clipCopy(*this, bmpSrc, r)) {
        return ERR_SUCCESS;
    }
    const std::size_t cbRow = std::size_t(r.w) * TRUE_COLOR_BYTES;
    for (long long y = 0; y < r.h; ++y) {
        // A copy within one matrix may overlap itself.
        std::memmove(getPixels(int(r.dx), int(r.dy + y)),
                     bmpSrc.getPixels(int(r.sx), int(r.sy + y)), cbRow);
    }
    return ERR_SUCCESS;
}

// Copies a rectangle, leaving the destination where the source has the key colour.
ErrCode PixelMatrix::copyRectangleWithTransparentColor(BitmapCoord dx, BitmapCoord dy,
                                                       BitmapCoord dw, BitmapCoord dh,
                                                       const PixelMatrix& bmpSrc, BitmapCoord sx,
                                                       BitmapCoord sy, PixelValue trColR,
                                                       PixelValue trColG, PixelValue trColB) {
    if (!isDrawable(*this) || !isDrawable(bmpSrc)) {
        return ERR_FAILURE;
    }
    ClippedRect r = {dx, dy, sx, sy, dw, dh};
    if (!clipCopy(*this, bmpSrc, r)) {
        return ERR_SUCCESS;
    }
    const std::size_t cbRow = std::size_t(r.w) * TRUE_COLOR_BYTES;
    for (long long y = 0; y < r.h; ++y) {
        PcPixelArray src = bmpSrc.getPixels(int(r.sx), int(r.sy + y));
        PcPixelArray const end = src + cbRow;
        PmPixelArray dst = getPixels(int(r.dx), int(r.dy + y));
        for (; src != end; src += TRUE_COLOR_BYTES, dst += TRUE_COLOR_BYTES) {
            if (src[0] != trColB || src[1] != trColG || src[2] != trColR) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    return ERR_SUCCESS;
}

// Fills a rectangle with one colour: the first row pixel by pixel, the others as copies of it.
ErrCode PixelMatrix::drawRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw, BitmapCoord dh,
                                   PixelValue colR, PixelValue colG, PixelValue colB) {
    if (!isDrawable(*this)) {
        return ERR_FAILURE;
    }
    ClippedRect r = {dx, dy, 0, 0, dw, dh};
    if (!clipFill(*this, r)) {
        return ERR_SUCCESS;
    }
    const std::size_t cbRow = std::size_t(r.w) * TRUE_COLOR_BYTES;
    PmPixelArray const first = getPixels(int(r.dx), int(r.dy));
    if (colR == colG && colG == colB) {
        std::memset(first, colR, cbRow);
    } else {
        PmPixelArray const end = first + cbRow;
        for (PmPixelArray dst = first; dst != end; dst += TRUE_COLOR_BYTES) {
            dst[0] = colB;
            dst[1] = colG;
            dst[2] = colR;
        }
    }
    for (long long y = 1; y < r.h; ++y) {
        std::memcpy(getPixels(int(r.dx), int(r.dy + y)), first, cbRow);
    }
    return ERR_SUCCESS;
}

// Blends a colour into a rectangle; the old pixel keeps vTr / 256 of its weight.
ErrCode PixelMatrix::drawTransparentRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw,
                                              BitmapCoord dh, PixelValue colR, PixelValue colG,
                                              PixelValue colB, int vTr) {
    if (!isDrawable(*this)) {
        return ERR_FAILURE;
    }
    ClippedRect r = {dx, dy, 0, 0, dw, dh};
    if (!clipFill(*this, r)) {
        return ERR_SUCCESS;
    }
    // Weights outside 0..256 would leave the byte range; hold them at the ends.
    vTr = std::max(0, std::min(256, vTr));
    // The colour's share is the same for every pixel: work it out once, byte
    // by byte in memory order, for a stretch of pixels, so that the inner loop
    // is a plain multiply and add per byte, which the compiler vectorises.
    int share[BLEND_CHUNK_PIXELS * TRUE_COLOR_BYTES];
    for (int i = 0; i < BLEND_CHUNK_PIXELS * TRUE_COLOR_BYTES; i += TRUE_COLOR_BYTES) {
        share[i] = colB * (256 - vTr);
        share[i + 1] = colG * (256 - vTr);
        share[i + 2] = colR * (256 - vTr);
    }
    for (long long y = 0; y < r.h; ++y) {
        PmPixelArray dst = getPixels(int(r.dx), int(r.dy + y));
        for (long long left = r.w; left > 0; left -= BLEND_CHUNK_PIXELS) {
            const int n = int(std::min<long long>(left, BLEND_CHUNK_PIXELS)) * TRUE_COLOR_BYTES;
            for (int i = 0; i < n; ++i) {
                dst[i] = PixelValue((dst[i] * vTr + share[i]) >> 8);
            }
            dst += n;
        }
    }
    return ERR_SUCCESS;
}

// Allocates an optional header of cbHead bytes followed, if asked, by the pixel block.
PixelMatrix::LpBuffer PixelMatrix::allocateBuffer(Boolean bPixels, Offset cbHead) {
    Offset cbTotal = cbHead;
    if (bPixels == BOOL_TRUE) {
        cbTotal += m_nLineBytes * Offset(m_yHeight);
    }
    m_ptrBuf = new TSR_UInt8[cbTotal];
    return m_ptrBuf;
}

// Stores the sizes and derives the byte counts of a pixel and of a padded line.
ErrCode PixelMatrix::setupParameters(BitmapCoord cxWidth, BitmapCoord cyHeight,
                                     BitmapDepth bDepth) {
    m_xWidth = cxWidth;
    m_yHeight = cyHeight;
    m_nDepth = bDepth;
    m_nPixelBytes = computeBytesPerPixel(bDepth);
    m_nLineBytes = computeBytesPerLine(cxWidth, bDepth);
    return ERR_SUCCESS;
}

PixelMatrix::Offset PixelMatrix::computeBytesPerPixel(BitmapDepth bDepth) {
    return Offset((bDepth + 7) / 8);
}

// Rounds the bit length of a line up to whole 32-bit words.
PixelMatrix::Offset PixelMatrix::computeBytesPerLine(BitmapCoord cxWidth, BitmapDepth bDepth) {
    const TSR_UInt32 bits = TSR_UInt32(cxWidth) * TSR_UInt32(bDepth);
    return Offset((bits + 31U) / 32U * 4U);
}

void PixelMatrix::releaseBuffer() {
    delete[] m_ptrBuf;
    m_ptrBuf = nullptr;
}

}  // namespace Interface
}  // namespace tessaro_ns
