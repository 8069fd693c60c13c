/*
 * Owns the program's sprite sheets and its animation manager, and plays the check and checkmate
 * banners from them. The manager exists from construction, but the sheets stay null until
 * loadBitmapResources has run, so loading must come before a banner or a sheet getter. A banner is
 * queued as three moves of one icons-sheet cutout, then run by the manager's loop while the
 * window's paint handler draws and steps it.
 */
#include "TessaroApp.h"

#include <stdexcept>

namespace tessaro_ns {
namespace Win32 {

namespace {

enum {
    RESOURCE_ID_BACK = 11001,
    RESOURCE_ID_DICE = 11002,
    RESOURCE_ID_ICONS = 11003,
    RESOURCE_ID_PIECE = 11004
};

// Banner phases: slide in, hold, slide out.
enum {
    // For the check banner, 16 steps cover the 192 pixels from y 64 to 256, about 12 pixels a
    // step.
    BANNER_SLIDE_STEPS = 16,
    BANNER_SLIDE_WAIT_MS = 10,
    BANNER_HOLD_STEPS = 3,
    BANNER_HOLD_WAIT_MS = 100
};

template <typename T>
T& checkedReference(T* ptr) {
    if (ptr == nullptr) {
        throw std::logic_error("Null Pointer Exception.");
    }
    return *ptr;
}

// Makes a device image of the given size and fills it from the resource; a
// sheet whose image cannot be made counts as not loaded.
ErrCode loadSheet(BitmapResource*& brSheet, HINSTANCE hInst, HDC hDC, int cxWidth, int cyHeight,
                  int idRes) {
    // Stored before anything can fail, so the member is non-null even after a failure: the
    // returned code, not the getter, tells whether the sheet loaded.
    brSheet = new BitmapResource();
    if (brSheet->createBitmap(cxWidth, cyHeight, hDC) != ERR_SUCCESS) {
        return ERR_FAILURE;
    }
    return brSheet->loadBitmapResource(hInst, hDC, MAKEINTRESOURCE(idRes));
}

}  // namespace

TessaroApp::TessaroApp()
    : m_brBack(nullptr),
      m_brPiece(nullptr),
      m_brDice(nullptr),
      m_brIcons(nullptr),
      m_manAnim(nullptr) {
    m_manAnim = new Animation();
    m_manAnim->setAnimationCallback(&TessaroApp::callbackAnimationStep);
}

// The sheets and the manager live until the process ends.
TessaroApp::~TessaroApp() {}

ErrCode TessaroApp::loadBitmapResources(HINSTANCE hInst, HDC hDC) {
    // The sizes follow the cells cut later: 896 x 128 is 14 columns by 2 rows of 64-pixel pieces.
    // The || chain leaves the sheets after a failed one null.
    if (loadSheet(m_brBack, hInst, hDC, 832, 640, RESOURCE_ID_BACK) != ERR_SUCCESS ||
        loadSheet(m_brPiece, hInst, hDC, 896, 128, RESOURCE_ID_PIECE) != ERR_SUCCESS ||
        loadSheet(m_brDice, hInst, hDC, 768, 384, RESOURCE_ID_DICE) != ERR_SUCCESS ||
        loadSheet(m_brIcons, hInst, hDC, 320, 320, RESOURCE_ID_ICONS) != ERR_SUCCESS) {
        return ERR_FAILURE;
    }
    return ERR_SUCCESS;
}

Boolean TessaroApp::callbackAnimationStep(HWND, Animation&) {
    return BOOL_TRUE;
}

// Queues the three phases of a banner and plays them; the banner is copied
// opaquely, its white background covering the board while it passes.
ErrCode TessaroApp::playBanner(int xLeft, int yStart, int yBlink, int yEnd, int srcX, int srcY,
                               int srcW, int srcH) {
    Animation& anim = getAnimationManager();
    const BitmapResource& icons = getIconsBitmap();
    anim.enqueueAnimation(xLeft, yStart, xLeft, yBlink, icons, srcX, srcY, srcW, srcH,
                          BANNER_SLIDE_STEPS, BANNER_SLIDE_WAIT_MS);
    // Start and end are the same point, so this phase only spends time: the banner stands still.
    anim.enqueueAnimation(xLeft, yBlink, xLeft, yBlink, icons, srcX, srcY, srcW, srcH,
                          BANNER_HOLD_STEPS, BANNER_HOLD_WAIT_MS);
    anim.enqueueAnimation(xLeft, yBlink, xLeft, yEnd, icons, srcX, srcY, srcW, srcH,
                          BANNER_SLIDE_STEPS, BANNER_SLIDE_WAIT_MS);
    anim.enterAnimationLoop();
    return ERR_SUCCESS;
}

ErrCode TessaroApp::showCheckStateMessage() {
    return playBanner(CHECK_ANIM_LEFT, CHECK_ANIM_START_TOP, CHECK_ANIM_BLINK_TOP,
                      CHECK_ANIM_END_TOP, MSG_CHECK_IMG_LEFT, MSG_CHECK_IMG_TOP, MSG_CHECK_WIDTH,
                      MSG_CHECK_HEIGHT);
}

ErrCode TessaroApp::showCheckMateStateMessage() {
    // The cutout starts at y 192 and is 128 high, so it ends exactly at the icons sheet's
    // 320-pixel bottom edge.
    return playBanner(MATE_ANIM_LEFT, MATE_ANIM_START_TOP, MATE_ANIM_BLINK_TOP, MATE_ANIM_END_TOP,
                      MSG_MATE_IMG_LEFT, MSG_MATE_IMG_TOP, MSG_MATE_WIDTH, MSG_MATE_HEIGHT);
}

Animation& TessaroApp::getAnimationManager() const {
    // Const protects only the pointer here, so callers of a const TessaroApp can still queue and
    // step animations.
    return checkedReference(m_manAnim);
}

Boolean TessaroApp::isAnimationRunning() const {
    return getAnimationManager().getAnimationFlag();
}

const BitmapResource& TessaroApp::getBackBitmap() const {
    return checkedReference(m_brBack);
}

const BitmapResource& TessaroApp::getPieceBitmap() const {
    return checkedReference(m_brPiece);
}

const BitmapResource& TessaroApp::getDiceBitmap() const {
    return checkedReference(m_brDice);
}

const BitmapResource& TessaroApp::getIconsBitmap() const {
    return checkedReference(m_brIcons);
}

}  // namespace Win32
}  // namespace tessaro_ns
