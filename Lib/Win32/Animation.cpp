#include "Win32/Animation.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

enum { FIXED_POINT_SCALE = 32, HIDDEN_WINDOW_WAIT_MS = 100 };

}  // namespace

Animation::Animation()
    : m_blnAnimFlag(BOOL_FALSE),
      m_animFirst(),
      m_animQueue(),
      m_hTargetWnd(nullptr),
      m_pfnStepAnim(nullptr) {}

Animation::~Animation() {}

// Copies the current sprite, background included, to its current position.
ErrCode Animation::drawAnimation(PixelMatrix& imgDest) {
    if (m_blnAnimFlag != BOOL_TRUE || m_animFirst.srcImage == nullptr) {
        return ERR_SUCCESS;
    }
    const AnimationEntry& e = m_animFirst;
    imgDest.copyRectangle(e.anmCurX / e.bcScaleX, e.anmCurY / e.bcScaleY, e.srcImgW, e.srcImgH,
                          *e.srcImage, e.srcImgX, e.srcImgY);
    return ERR_SUCCESS;
}

// Queues one straight move of a sprite in nSteps steps; a move without a
// step would divide by zero, so it is refused.
ErrCode Animation::enqueueAnimation(BitmapCoord xFrom, BitmapCoord yFrom, BitmapCoord xTo,
                                    BitmapCoord yTo, const PixelMatrix& imgSrc, BitmapCoord srcX,
                                    BitmapCoord srcY, BitmapCoord srcW, BitmapCoord srcH,
                                    TStepCount nSteps, TWaitTime msWait) {
    if (nSteps < 1) {
        return ERR_FAILURE;
    }
    AnimationEntry e;
    e.anmDestX = xTo;
    e.anmDestY = yTo;
    e.srcImage = &imgSrc;
    e.srcImgX = srcX;
    e.srcImgY = srcY;
    e.srcImgW = srcW;
    e.srcImgH = srcH;
    e.bcScaleX = FIXED_POINT_SCALE;
    e.bcScaleY = FIXED_POINT_SCALE;
    e.anmCurX = FIXED_POINT_SCALE * xFrom;
    e.anmCurY = FIXED_POINT_SCALE * yFrom;
    e.bcStepX = (FIXED_POINT_SCALE * (xTo - xFrom)) / nSteps;
    e.bcStepY = (FIXED_POINT_SCALE * (yTo - yFrom)) / nSteps;
    e.cntSteps = nSteps;
    e.msWaits = msWait;
    m_animQueue.push(e);
    return ERR_SUCCESS;
}

// Plays the queue to its end in a nested message loop that repaints the
// target window on every pass; its paint handler steps the animation.
//
// A quit message taken off the queue here would never reach the program's
// main loop, so it is posted again, with its exit code, once this loop has
// ended: the main loop then ends the program as it would have.
ErrCode Animation::enterAnimationLoop() {
    if (m_pfnStepAnim == nullptr || m_animQueue.empty()) {
        return ERR_FAILURE;
    }
    // A second loop inside a running one would play the same queue twice over;
    // without a window nothing would ever step the animation.
    if (m_blnAnimFlag == BOOL_TRUE || m_hTargetWnd == nullptr || !IsWindow(m_hTargetWnd)) {
        return ERR_FAILURE;
    }
    m_animFirst = m_animQueue.front();
    m_animQueue.pop();
    m_blnAnimFlag = BOOL_TRUE;

    bool quitSeen = false;
    WPARAM quitCode = 0;
    while (m_blnAnimFlag == BOOL_TRUE) {
        MSG msg;
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const BOOL got = GetMessage(&msg, nullptr, 0, 0);
            if (got == 0 || got == -1) {
                quitSeen = got == 0;
                quitCode = msg.wParam;
                stopAnimation();
                break;
            }
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!IsWindow(m_hTargetWnd)) {
            // The window went away without a quit message: nothing is left to paint on.
            stopAnimation();
            return ERR_FAILURE;
        }
        if (!IsWindowVisible(m_hTargetWnd) || IsIconic(m_hTargetWnd)) {
            // A hidden or minimised window gets no paint, so nothing would step
            // the animation: wait for the messages that bring it back instead
            // of spinning.
            MsgWaitForMultipleObjectsEx(0, nullptr, HIDDEN_WINDOW_WAIT_MS, QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
            continue;
        }
        repaintTarget();
        if (m_pfnStepAnim(m_hTargetWnd, *this) == BOOL_FALSE) {
            return ERR_FAILURE;
        }
    }
    repaintTarget();
    if (quitSeen) {
        PostQuitMessage(int(quitCode));
    }
    return ERR_SUCCESS;
}

// Advances the current move by one step and moves on to the next one when it is used up.
Boolean Animation::stepAnimation() {
    if (m_blnAnimFlag != BOOL_TRUE) {
        return BOOL_FALSE;
    }
    m_animFirst.anmCurX += m_animFirst.bcStepX;
    m_animFirst.anmCurY += m_animFirst.bcStepY;
    --m_animFirst.cntSteps;
    if (m_animFirst.cntSteps >= 0) {
        return BOOL_TRUE;
    }
    if (m_animQueue.empty()) {
        m_blnAnimFlag = BOOL_FALSE;
        return BOOL_FALSE;
    }
    m_animFirst = m_animQueue.front();
    m_animQueue.pop();
    return BOOL_TRUE;
}

// Invalidates the whole client area, keeping the background, and paints it at once.
void Animation::repaintTarget() const {
    InvalidateRect(m_hTargetWnd, nullptr, FALSE);
    UpdateWindow(m_hTargetWnd);
}

// Ends the animation at once and drops what was still queued.
void Animation::stopAnimation() {
    m_blnAnimFlag = BOOL_FALSE;
    m_animQueue = AnimationQueue();
}

}  // namespace Win32
}  // namespace tessaro_ns
