#include "ScreenLayer.h"

namespace tessaro_ns {
namespace Win32 {

ScreenLayer::ScreenLayer() : ScreenLayer(0, 0, 0, 0) {}

ScreenLayer::ScreenLayer(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                         WindowCoord wcHeight)
    : m_sVisible(LV_HIDDEN),
      m_cLeft(wcLeft),
      m_cTop(wcTop),
      m_cWidth(wcWidth),
      m_cHeight(wcHeight) {}

ScreenLayer::~ScreenLayer() {}

// Turns a window position into layer coordinates without a hit test: a
// release outside the layer arrives outside 0..width-1 x 0..height-1, and
// the layer decides what that means.
ScreenLayer::EventResult ScreenLayer::dispatchLButtonUp(DWORD fwKeys, UINT xPos, UINT yPos) {
    return onLButtonUp(fwKeys, WindowCoord(xPos) - m_cLeft, WindowCoord(yPos) - m_cTop);
}

ScreenLayer::EventResult ScreenLayer::onLButtonUp(DWORD, WindowCoord, WindowCoord) {
    return EH_RESULT_SUCCESS;
}

}  // namespace Win32
}  // namespace tessaro_ns
