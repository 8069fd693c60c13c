#ifndef TESSARO_TOOLS_FONT_FACE_H
#define TESSARO_TOOLS_FONT_FACE_H

#include <string>

namespace tessaro_ns {
namespace Tools {

class CoverageMask;

// Placing glyphs

// Maps font units (x right, y up, origin on the baseline) to sheet pixels
// (x right, y down): px = xx * fx + xy * fy + dx, py = yx * fx + yy * fy + dy.
struct GlyphMap {
    double xx;
    double xy;
    double dx;
    double yx;
    double yy;
    double dy;
};

// The ink box of a glyph in font units.
struct GlyphBox {
    double xMin;
    double yMin;
    double xMax;
    double yMax;
};

// How much strokes are thickened, in font units: the outline grows by half
// the weight on every side, x for the vertical strokes, y for the horizontal
// ones.
struct StrokeWeight {
    double x;
    double y;
};

// One outline font, drawn without hinting so that glyphs can be scaled,
// stretched and slanted freely.
class FontFace {
public:
    FontFace();
    ~FontFace();

    // Opening the font
    bool open(const std::string& path, std::string* error);

    // Measuring
    int getUnitsPerEm() const;
    GlyphBox measure(char32_t ch, const StrokeWeight& weight);
    double advance(char32_t ch);

    // Rasterizes a glyph through map, keeping the larger coverage in mask.
    void draw(char32_t ch, const GlyphMap& map, const StrokeWeight& weight, CoverageMask& mask);

private:
    bool loadOutline(char32_t ch, const StrokeWeight& weight);

    FontFace(const FontFace&);
    FontFace& operator=(const FontFace&);

    struct Handles;
    Handles* m_ptrHandles;
};

}  // namespace Tools
}  // namespace tessaro_ns

#endif
