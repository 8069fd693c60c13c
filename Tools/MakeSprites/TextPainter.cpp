#include "TextPainter.h"

#include <algorithm>

#include "FontFace.h"
#include "SpriteCanvas.h"

namespace tessaro_ns {
namespace Tools {

// Scales the line by the capital H, then centres the ink of the whole line horizontally
void setTextLine(FontFace& font, const std::u32string& text, const TextLine& line,
                 CoverageMask& mask) {
    const StrokeWeight weight{line.weight, line.weight};
    const GlyphBox cap = font.measure(U'H', weight);
    const double scale = line.capHeight / (cap.yMax - cap.yMin);
    const double baseline = line.capTop + line.capHeight;

    double pen = 0;
    double inkLeft = 0;
    double inkRight = 0;
    bool first = true;
    for (char32_t ch : text) {
        const GlyphBox ink = font.measure(ch, weight);
        if (ink.xMax > ink.xMin) {
            inkLeft = first ? pen + ink.xMin : std::min(inkLeft, pen + ink.xMin);
            inkRight = first ? pen + ink.xMax : std::max(inkRight, pen + ink.xMax);
            first = false;
        }
        pen += font.advance(ch);
    }
    const double start = line.centreX - scale * (inkLeft + inkRight) / 2;

    pen = 0;
    for (char32_t ch : text) {
        const GlyphMap map{scale, 0, start + scale * pen, 0, -scale, baseline + scale * cap.yMin};
        font.draw(ch, map, weight, mask);
        pen += font.advance(ch);
    }
}

// Maps the glyph's ink box onto the target box, leaning it about its middle height
void setGlyphInBox(FontFace& font, char32_t ch, const Box& box, const StrokeWeight& weight,
                   double slant, CoverageMask& mask) {
    const GlyphBox ink = font.measure(ch, weight);
    const double inkWidth = ink.xMax - ink.xMin;
    const double inkHeight = ink.yMax - ink.yMin;
    const double boxHeight = box.bottom - box.top;
    // Leaning widens the ink by slant * height; narrow the glyph so it still fits.
    const double sx = (box.right - box.left - slant * boxHeight) / inkWidth;
    const double sy = boxHeight / inkHeight;
    const double lean = slant * sy;
    const double midY = (ink.yMin + ink.yMax) / 2;
    const double left = box.left + slant * boxHeight / 2;
    const GlyphMap map{sx, lean, left - sx * ink.xMin - lean * midY,
                       0,  -sy,  box.bottom + sy * ink.yMin};
    font.draw(ch, map, weight, mask);
}

}  // namespace Tools
}  // namespace tessaro_ns
