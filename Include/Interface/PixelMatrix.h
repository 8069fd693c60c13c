#ifndef TESSARO_INTERFACE_PIXEL_MATRIX_H
#define TESSARO_INTERFACE_PIXEL_MATRIX_H

#include <cstddef>

#include "Common/TessaroTypes.h"

namespace tessaro_ns {
namespace Interface {

// A raster laid out exactly like the pixel block of a bottom-up DIB:
//
//   - 24-bit pixels stored as blue, green, red bytes;
//   - every line padded to a multiple of four bytes;
//   - the bottom row of the picture first in memory, so pixel (x, y), with
//     row 0 at the top, begins (height - y - 1) * lineBytes + x * 3 bytes
//     after the first pixel byte.
//
// The matrix either owns its pixel block (m_ptrBuf set) or draws on a block
// that belongs to someone else (m_ptrBuf null, m_ptrBits borrowed). The four
// raster operations are defined for 24-bit matrices; every rectangle is
// clipped to the matrices it touches.
class PixelMatrix {
private:
    typedef PixelMatrix This;

public:
    typedef int BitmapCoord;
    typedef int BitmapDepth;
    typedef TSR_UInt8 PixelValue;
    typedef PixelValue* PmPixelArray;
    typedef const PixelValue* PcPixelArray;
    typedef TSR_UInt8* LpBuffer;

protected:
    typedef std::size_t Offset;

public:
    PixelMatrix();
    virtual ~PixelMatrix();

    // Creating and destroying
    virtual ErrCode createPixelMatrix(BitmapCoord cxWidth, BitmapCoord cyHeight,
                                      BitmapDepth bDepth);
    virtual ErrCode createPixelMatrix(BitmapCoord cxWidth, BitmapCoord cyHeight, BitmapDepth bDepth,
                                      PmPixelArray ptrBits);
    virtual ErrCode destroyPixelMatrix();

    // Raster operations (24-bit matrices; colours given as red, green, blue)
    ErrCode copyRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw, BitmapCoord dh,
                          const PixelMatrix& bmpSrc, BitmapCoord sx, BitmapCoord sy);
    ErrCode copyRectangleWithTransparentColor(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw,
                                              BitmapCoord dh, const PixelMatrix& bmpSrc,
                                              BitmapCoord sx, BitmapCoord sy, PixelValue trColR,
                                              PixelValue trColG, PixelValue trColB);
    ErrCode drawRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw, BitmapCoord dh,
                          PixelValue colR, PixelValue colG, PixelValue colB);
    // vTr is the weight, out of 256, that the existing pixel keeps.
    ErrCode drawTransparentRectangle(BitmapCoord dx, BitmapCoord dy, BitmapCoord dw, BitmapCoord dh,
                                     PixelValue colR, PixelValue colG, PixelValue colB, int vTr);

    // Sizes and pixels
    BitmapCoord getWidth() const { return m_xWidth; }
    BitmapCoord getHeight() const { return m_yHeight; }
    BitmapDepth getDepth() const { return m_nDepth; }
    std::size_t getLineBytes() const { return m_nLineBytes; }
    PcPixelArray getPixels() const { return m_ptrBits; }
    PmPixelArray getPixels() { return m_ptrBits; }
    PcPixelArray getPixels(int x, int y) const { return m_ptrBits + computeOffset(x, y); }
    PmPixelArray getPixels(int x, int y) { return m_ptrBits + computeOffset(x, y); }

protected:
    // Helpers for derived classes
    LpBuffer allocateBuffer(Boolean bPixels, Offset cbHead);
    Offset computeOffset(int x, int y) const {
        return Offset(m_yHeight - y - 1) * m_nLineBytes + Offset(x) * m_nPixelBytes;
    }
    Boolean setPixels(PmPixelArray ptrBits) {
        m_ptrBits = ptrBits;
        return BOOL_TRUE;
    }
    ErrCode setupParameters(BitmapCoord cxWidth, BitmapCoord cyHeight, BitmapDepth bDepth);

private:
    static Offset computeBytesPerPixel(BitmapDepth bDepth);
    static Offset computeBytesPerLine(BitmapCoord cxWidth, BitmapDepth bDepth);

    void releaseBuffer();

    PixelMatrix(const This&);
    This& operator=(const This&);

protected:
    BitmapCoord m_xWidth;
    BitmapCoord m_yHeight;
    BitmapDepth m_nDepth;
    LpBuffer m_ptrBuf;
    PmPixelArray m_ptrBits;
    Offset m_nPixelBytes;
    Offset m_nLineBytes;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
