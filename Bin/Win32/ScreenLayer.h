#ifndef TESSARO_WIN32_SCREEN_LAYER_H
#define TESSARO_WIN32_SCREEN_LAYER_H

#include "Common/TessaroTypes.h"
#include "Win32/BitmapImage.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// A rectangular part of the client area that draws itself into an
// off-screen image, with its top-left corner at (0, 0) of that image, and
// answers mouse releases in its own coordinates. The window copies the
// layer's width x height from the image to the layer's place on the screen.
class ScreenLayer {
public:
    // LV_HIDDEN: not drawn, no input; LV_DISABLED: drawn, no input;
    // LV_ENABLED: drawn and receives clicks.
    enum LayerVisible { LV_HIDDEN = 0, LV_DISABLED = 1, LV_ENABLED = 2 };

    // What a mouse handler did: EH_RESULT_REDRAW asks the window to repaint.
    enum EventResult { EH_RESULT_FAILURE = 0, EH_RESULT_SUCCESS = 1, EH_RESULT_REDRAW = 2 };

    typedef int WindowCoord;
    typedef Win32::BitmapImage BitmapImage;

    ScreenLayer();
    ScreenLayer(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth, WindowCoord wcHeight);
    virtual ~ScreenLayer();

    // Drawing and input
    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const = 0;
    virtual EventResult dispatchLButtonUp(DWORD fwKeys, UINT xPos, UINT yPos);

    // Rectangle and visibility
    WindowCoord getLeft() const { return m_cLeft; }
    WindowCoord getTop() const { return m_cTop; }
    WindowCoord getWidth() const { return m_cWidth; }
    WindowCoord getHeight() const { return m_cHeight; }
    LayerVisible getVisibleFlag() const { return m_sVisible; }
    WindowCoord setLeft(WindowCoord wcLeft) { return m_cLeft = wcLeft; }
    WindowCoord setTop(WindowCoord wcTop) { return m_cTop = wcTop; }
    WindowCoord setWidth(WindowCoord wcWidth) { return m_cWidth = wcWidth; }
    WindowCoord setHeight(WindowCoord wcHeight) { return m_cHeight = wcHeight; }
    LayerVisible setVisibleFlag(LayerVisible lvFlag) { return m_sVisible = lvFlag; }

    // Whether a point in layer coordinates lies inside the layer.
    bool isInside(WindowCoord xPos, WindowCoord yPos) const {
        return xPos >= 0 && xPos < m_cWidth && yPos >= 0 && yPos < m_cHeight;
    }

protected:
    virtual EventResult onLButtonUp(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);

private:
    typedef ScreenLayer This;
    ScreenLayer(const This&);
    This& operator=(const This&);

    LayerVisible m_sVisible;
    WindowCoord m_cLeft;
    WindowCoord m_cTop;
    WindowCoord m_cWidth;
    WindowCoord m_cHeight;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
