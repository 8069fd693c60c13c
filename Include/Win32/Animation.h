#ifndef TESSARO_WIN32_ANIMATION_H
#define TESSARO_WIN32_ANIMATION_H

#include <queue>

#include "Common/TessaroTypes.h"
#include "Interface/PixelMatrix.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// Sprites that slide in straight lines over the game screen, one queued move
// after the other. The animation is driven by the target window's painting:
// enterAnimationLoop pumps messages and forces a repaint on every pass, and
// the paint handler, after composing and presenting the frame with
// drawAnimation on it, calls stepAnimation while getAnimationFlag is set and
// then pauses for getWaitMilliSeconds.
class Animation {
public:
    typedef int TWaitTime;

private:
    typedef Animation This;
    typedef Interface::PixelMatrix PixelMatrix;
    typedef PixelMatrix::BitmapCoord BitmapCoord;
    typedef int TStepCount;

    // One move of a sprite. Positions are fixed point: pixels x scale (32),
    // so that a move whose length is not a multiple of its step count still
    // advances evenly.
    struct AnimationEntry {
        BitmapCoord anmDestX;
        BitmapCoord anmDestY;
        const PixelMatrix* srcImage;  // not owned
        BitmapCoord srcImgX;
        BitmapCoord srcImgY;
        BitmapCoord srcImgW;
        BitmapCoord srcImgH;
        BitmapCoord anmCurX;
        BitmapCoord anmCurY;
        BitmapCoord bcScaleX;
        BitmapCoord bcScaleY;
        BitmapCoord bcStepX;
        BitmapCoord bcStepY;
        TStepCount cntSteps;  // steps still to go
        TWaitTime msWaits;    // pause after each frame while current
    };

    typedef std::queue<AnimationEntry> AnimationQueue;
    typedef Boolean (*LpFnAnimationStep)(HWND, Animation&);

public:
    Animation();
    virtual ~Animation();

    // Playing
    virtual ErrCode drawAnimation(PixelMatrix& imgDest);
    virtual ErrCode enqueueAnimation(BitmapCoord xFrom, BitmapCoord yFrom, BitmapCoord xTo,
                                     BitmapCoord yTo, const PixelMatrix& imgSrc, BitmapCoord srcX,
                                     BitmapCoord srcY, BitmapCoord srcW, BitmapCoord srcH,
                                     TStepCount nSteps, TWaitTime msWait);
    virtual ErrCode enterAnimationLoop();
    virtual Boolean stepAnimation();

    // State and set-up
    Boolean getAnimationFlag() const { return m_blnAnimFlag; }
    TWaitTime getWaitMilliSeconds() const { return m_animFirst.msWaits; }
    ErrCode setAnimationCallback(LpFnAnimationStep fnCb) {
        m_pfnStepAnim = fnCb;
        return ERR_SUCCESS;
    }
    ErrCode setAnimationWindow(HWND hWnd) {
        m_hTargetWnd = hWnd;
        return ERR_SUCCESS;
    }

private:
    void repaintTarget() const;
    void stopAnimation();

    Animation(const This&);
    This& operator=(const This&);

    Boolean m_blnAnimFlag;
    AnimationEntry m_animFirst;
    AnimationQueue m_animQueue;
    HWND m_hTargetWnd;
    LpFnAnimationStep m_pfnStepAnim;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
