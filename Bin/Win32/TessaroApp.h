#ifndef TESSARO_WIN32_TESSARO_APP_H
#define TESSARO_WIN32_TESSARO_APP_H

#include "Common/TessaroTypes.h"
#include "Win32/Animation.h"
#include "Win32/BitmapResource.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// Banners: where they are cut from the icons sheet and where they slide on
// the screen (x fixed, y from start to blink, where they stand, to end).
const int MSG_CHECK_IMG_LEFT = 0;
const int MSG_CHECK_IMG_TOP = 128;
const int MSG_CHECK_WIDTH = 320;
const int MSG_CHECK_HEIGHT = 64;
const int MSG_MATE_IMG_LEFT = 0;
const int MSG_MATE_IMG_TOP = 192;
const int MSG_MATE_WIDTH = 320;
const int MSG_MATE_HEIGHT = 128;
const int CHECK_ANIM_LEFT = 64;
const int CHECK_ANIM_START_TOP = 64;
const int CHECK_ANIM_BLINK_TOP = 256;
const int CHECK_ANIM_END_TOP = 448;
const int MATE_ANIM_LEFT = 64;
const int MATE_ANIM_START_TOP = 64;
const int MATE_ANIM_BLINK_TOP = 224;
const int MATE_ANIM_END_TOP = 448;

// The pieces sheet holds 64 x 64 cells, 14 columns in piece-code order
// (EFieldPiece 1..28: black's row 0, white's row 1). The top-left pixel of
// a piece code's cell:
inline int pieceCellLeft(int fp) {
    return ((fp - 1) % 14) * 64;
}
inline int pieceCellTop(int fp) {
    return ((fp - 1) / 14) * 64;
}

// The application object: the four sprite sheets, the one animation manager
// and the check and checkmate banners. Sheets and manager live on the heap
// until the process ends.
class TessaroApp {
public:
    TessaroApp();
    virtual ~TessaroApp();

    // Loads the board, pieces, dice and icons sheets (resources 11001,
    // 11004, 11002, 11003) as device images on hDC; stops at the first
    // sheet that cannot be made or loaded.
    virtual ErrCode loadBitmapResources(HINSTANCE hInst, HDC hDC);

    // Banners: each plays to its end before returning.
    ErrCode showCheckStateMessage();
    ErrCode showCheckMateStateMessage();

    // The manager's step callback: an animation always plays to its end.
    static Boolean callbackAnimationStep(HWND hWnd, Animation& objAnim);

    // Sheets and animation; the getters raise std::logic_error with
    // "Null Pointer Exception." while their member is missing.
    Animation& getAnimationManager() const;
    Boolean isAnimationRunning() const;
    const BitmapResource& getBackBitmap() const;
    const BitmapResource& getPieceBitmap() const;
    const BitmapResource& getDiceBitmap() const;
    const BitmapResource& getIconsBitmap() const;

private:
    typedef TessaroApp This;
    TessaroApp(const This&);
    This& operator=(const This&);

    ErrCode playBanner(int xLeft, int yStart, int yBlink, int yEnd, int srcX, int srcY, int srcW,
                       int srcH);

    BitmapResource* m_brBack;
    BitmapResource* m_brPiece;
    BitmapResource* m_brDice;
    BitmapResource* m_brIcons;
    Animation* m_manAnim;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
