#include "Win32/BitmapResource.h"

#include "Win32/GdiScope.h"

namespace tessaro_ns {
namespace Win32 {

BitmapResource::BitmapResource() {}

BitmapResource::~BitmapResource() {}

// Fills this device image from a bitmap resource. The resource is loaded as
// a section of its own, so its colours reach the image exactly whatever the
// depth of the screen; the graphics system converts it to 24 bits on the blit.
ErrCode BitmapResource::loadBitmapResource(HINSTANCE hInst, HDC hDC, LPCTSTR bmpName) {
    if (isDeviceImage() != BOOL_TRUE) {
        return ERR_FAILURE;
    }
    OwnedGdiObject<HBITMAP> loaded(
        static_cast<HBITMAP>(LoadImage(hInst, bmpName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!loaded) {
        return ERR_FAILURE;
    }
    MemoryDC memDC(hDC);
    if (!memDC) {
        return ERR_FAILURE;
    }
    SelectedObject selLoaded(memDC.get(), loaded.get());
    if (!selLoaded) {
        return ERR_FAILURE;
    }
    // Only the part of the resource that fits this image is taken.
    const ErrCode result = copyBitmap(memDC.get(), 0, 0, getWidth(), getHeight(), 0, 0);
    return result;
}

}  // namespace Win32
}  // namespace tessaro_ns
