#ifndef TESSARO_TOOLS_TEXT_PAINTER_H
#define TESSARO_TOOLS_TEXT_PAINTER_H

#include <string>

namespace tessaro_ns {
namespace Tools {

class CoverageMask;
class FontFace;
struct StrokeWeight;

// Setting text into coverage masks

// One line of text: its capitals span capTop to capTop + capHeight pixels,
// its ink is centred on centreX, and its strokes are thickened by weight
// (in font units).
struct TextLine {
    double centreX;
    double capTop;
    double capHeight;
    double weight;
};

// Sets a line with the font's own spacing, scaled so that a capital H is
// exactly capHeight pixels high.
void setTextLine(FontFace& font, const std::u32string& text, const TextLine& line,
                 CoverageMask& mask);

// A rectangle of the sheet in pixel coordinates (right and bottom excluded).
struct Box {
    double left;
    double top;
    double right;
    double bottom;
};

// Stretches the ink of one character so that it fills box exactly; slant
// leans the top of the glyph to the right by that fraction of its height.
void setGlyphInBox(FontFace& font, char32_t ch, const Box& box, const StrokeWeight& weight,
                   double slant, CoverageMask& mask);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
