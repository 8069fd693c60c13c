#include "Win32/BitmapResource.h"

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
    HBITMAP hLoaded =
        static_cast<HBITMAP>(LoadImage(hInst, bmpName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (hLoaded == nullptr) {
        return ERR_FAILURE;
    }
    ErrCode result = ERR_FAILURE;
    HDC hMemDC = CreateCompatibleDC(hDC);
    if (hMemDC != nullptr) {
        HGDIOBJ hOld = SelectObject(hMemDC, hLoaded);
        if (hOld != nullptr) {
            // Only the part of the resource that fits this image is taken.
            result = copyBitmap(hMemDC, 0, 0, getWidth(), getHeight(), 0, 0);
            SelectObject(hMemDC, hOld);
        }
        DeleteDC(hMemDC);
    }
    DeleteObject(hLoaded);
    return result;
}

}  // namespace Win32
}  // namespace tessaro_ns
