#ifndef TESSARO_WIN32_BITMAP_RESOURCE_H
#define TESSARO_WIN32_BITMAP_RESOURCE_H

#include "Common/TessaroTypes.h"
#include "Win32/BitmapImage.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// A device image filled from a bitmap resource of the program: the sprite
// sheets. Only the part of the resource that fits the image is taken.
class BitmapResource : public BitmapImage {
private:
    typedef BitmapResource This;

public:
    BitmapResource();
    virtual ~BitmapResource();

    // The image must already be a device image; bmpName may be a numeric
    // identifier (MAKEINTRESOURCE).
    virtual ErrCode loadBitmapResource(HINSTANCE hInst, HDC hDC, LPCTSTR bmpName);

private:
    BitmapResource(const This&);
    This& operator=(const This&);
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
