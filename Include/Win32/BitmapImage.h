#ifndef TESSARO_WIN32_BITMAP_IMAGE_H
#define TESSARO_WIN32_BITMAP_IMAGE_H

#include <string>

#include "Common/TessaroTypes.h"
#include "Interface/PixelMatrix.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// A pixel matrix with a bitmap info header in front of its pixels, so that
// the same pixels can be handed to the graphics system. Layouts of the owned
// block and where the pointers point:
//
//   memory image     [info header 40][colour table 1024, 8 bits only][pixels]
//                    m_ptrInfo at the start, m_ptrBits behind header and table
//   device image     [info header 40]; the pixels are the memory of the DIB
//                    section m_hBitmap, owned by the graphics system
//   read from BMP    [2 alignment bytes][the whole BMP data]; m_ptrInfo at
//                    byte 16 (file offset 14, on a 4-byte boundary), m_ptrBits
//                    behind the info header and the 8-bit colour table
class BitmapImage : public Interface::PixelMatrix {
private:
    typedef BitmapImage This;
    typedef Interface::PixelMatrix Super;

    enum { SIZE_OF_BITMAP_FILE_HEADER = 14, SIZE_OF_BITMAP_INFO_HEADER = 40 };

    typedef BITMAPINFO TBitmapInfo;
    typedef BITMAPINFOHEADER TBitmapInfoHeader;
    typedef TBitmapInfo* LpBitmapInfo;
    typedef void* PmBitsBuffer;

public:
    BitmapImage();
    virtual ~BitmapImage();

    // Also forgets the info header and the section, which live in or beside
    // the block the pixel matrix releases.
    virtual ErrCode destroyPixelMatrix();

    // Creating and destroying
    virtual ErrCode createBitmap(BitmapCoord cxWidth, BitmapCoord cyHeight, BitmapDepth bDepth);
    virtual ErrCode createBitmap(BitmapCoord cxWidth, BitmapCoord cyHeight, HDC hDC);
    virtual ErrCode destroyBitmap();

    // BMP files and data. Refused data returns ERR_FAILURE; a caller that
    // passes ptrReason then gets the reader's short text saying why
    // ("truncated pixel data", "compressed bitmaps are not read", ...).
    virtual ErrCode openBitmapFile(const std::string& fileName, const char** ptrReason = nullptr);
    virtual ErrCode readBitmap(LpcReadBuf ptrBuf, FileLen cbLen, const char** ptrReason = nullptr);
    virtual ErrCode saveBitmapFile(const std::string& fileName) const;

    // Blits between a device image and a device context
    ErrCode copyBitmap(HDC hDC, BitmapCoord ox, BitmapCoord oy, BitmapCoord w, BitmapCoord h,
                       BitmapCoord dx, BitmapCoord dy);
    ErrCode drawBitmap(HDC hDC, BitmapCoord dx, BitmapCoord dy, BitmapCoord w, BitmapCoord h,
                       BitmapCoord ox, BitmapCoord oy) const;

    // What kind of image this is
    const TBitmapInfoHeader* getInfoHeader() const {
        return m_ptrInfo ? &m_ptrInfo->bmiHeader : nullptr;
    }
    Boolean isDeviceImage() const { return m_hBitmap ? BOOL_TRUE : BOOL_FALSE; }
    // The section of a device image, for drawing into it with GDI (call
    // GdiFlush before touching its pixels again); null for other images.
    HBITMAP getBitmapHandle() const { return m_hBitmap; }

private:
    void writeInfoHeader();
    ErrCode blitSection(HDC hDC, Boolean bToSection, BitmapCoord xDst, BitmapCoord yDst,
                        BitmapCoord w, BitmapCoord h, BitmapCoord xSrc, BitmapCoord ySrc) const;

    BitmapImage(const This&);
    This& operator=(const This&);

    LpBitmapInfo m_ptrInfo;
    HBITMAP m_hBitmap;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
