#ifndef TESSARO_WIN32_TEXT_MASK_H
#define TESSARO_WIN32_TEXT_MASK_H

#include <string>
#include <vector>

#include "Common/TessaroTypes.h"
#include "Interface/PixelMatrix.h"

namespace tessaro_ns {
namespace Win32 {

// A short text drawn once with the system's Japanese font, kept as the
// coverage of each pixel (0..255, smoothed edges included) of its ink's
// bounding box, so that it can be laid onto any frame in any colour at the
// cost of a blend. Drawing text with the platform for every frame would
// cost more than the whole board.
class TextMask {
public:
    TextMask();

    // Draws the text at the given font height in pixels; false when the
    // platform cannot (the mask is then empty and blends nothing).
    bool render(const std::wstring& sText, int cyFont, bool flgBold);

    int getWidth() const { return m_cxWidth; }
    int getHeight() const { return m_cyHeight; }
    int getCoverage(int x, int y) const { return m_vCover[y * m_cxWidth + x]; }

    // Lays the ink onto the target with its box's top-left corner at (x, y),
    // or centred on (cx, cy); clipped to the target.
    void blend(Interface::PixelMatrix& bmpTrg, int x, int y, int colR, int colG, int colB) const;
    void blendCentred(Interface::PixelMatrix& bmpTrg, int cx, int cy, int colR, int colG,
                      int colB) const;
    // The same inside a one-pixel halo of a second colour, which keeps the
    // text readable on a background that may be light or dark.
    void blendCentredWithHalo(Interface::PixelMatrix& bmpTrg, int cx, int cy,
                              const TSR_UInt8 colText[3], const TSR_UInt8 colHalo[3]) const;

private:
    int m_cxWidth;
    int m_cyHeight;
    std::vector<TSR_UInt8> m_vCover;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
