#include "FontFace.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include "SpriteCanvas.h"

namespace tessaro_ns {
namespace Tools {

struct FontFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

namespace {

// Passes the spans of the rasterizer to the mask it draws into.
struct SpanTarget {
    CoverageMask* mask;
};

// Adds a run of equally covered pixels; the rasterizer counts rows from the bottom of the mask
void addSpans(int y, int count, const FT_Span* spans, void* user) {
    CoverageMask& mask = *static_cast<SpanTarget*>(user)->mask;
    const int row = mask.getTop() + mask.getHeight() - 1 - y;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < spans[i].len; ++k) {
            mask.raise(mask.getLeft() + spans[i].x + k, row, spans[i].coverage);
        }
    }
}

}  // namespace

FontFace::FontFace() : m_ptrHandles(new Handles) {}

FontFace::~FontFace() {
    if (m_ptrHandles->face != nullptr) {
        FT_Done_Face(m_ptrHandles->face);
    }
    if (m_ptrHandles->library != nullptr) {
        FT_Done_FreeType(m_ptrHandles->library);
    }
    delete m_ptrHandles;
}

// Opens a font file, saying what went wrong when it cannot be used
bool FontFace::open(const std::string& path, std::string* error) {
    if (m_ptrHandles->library == nullptr && FT_Init_FreeType(&m_ptrHandles->library) != 0) {
        *error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(m_ptrHandles->library, path.c_str(), 0, &m_ptrHandles->face) != 0) {
        m_ptrHandles->face = nullptr;
        *error = "cannot open the font " + path;
        return false;
    }
    if (!FT_IS_SCALABLE(m_ptrHandles->face)) {
        *error = "the font " + path + " has no outlines";
        return false;
    }
    return true;
}

int FontFace::getUnitsPerEm() const {
    return m_ptrHandles->face->units_per_EM;
}

// Loads the unscaled outline of a character into the glyph slot and thickens it
bool FontFace::loadOutline(char32_t ch, const StrokeWeight& weight) {
    FT_Face face = m_ptrHandles->face;
    const FT_Int32 flags = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
    if (FT_Load_Char(face, FT_ULong(ch), flags) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return false;
    }
    const FT_Pos strengthX = FT_Pos(std::lround(weight.x));
    const FT_Pos strengthY = FT_Pos(std::lround(weight.y));
    if (strengthX > 0 || strengthY > 0) {
        FT_Outline_EmboldenXY(&face->glyph->outline, strengthX, strengthY);
        // Emboldening grows the outline up and to the right only; centre it again.
        FT_Outline_Translate(&face->glyph->outline, -strengthX / 2, -strengthY / 2);
    }
    return true;
}

// Measures the ink of a character, thickened by weight
GlyphBox FontFace::measure(char32_t ch, const StrokeWeight& weight) {
    if (!loadOutline(ch, weight)) {
        return GlyphBox{0, 0, 0, 0};
    }
    FT_BBox box;
    FT_Outline_Get_BBox(&m_ptrHandles->face->glyph->outline, &box);
    return GlyphBox{double(box.xMin), double(box.yMin), double(box.xMax), double(box.yMax)};
}

double FontFace::advance(char32_t ch) {
    if (!loadOutline(ch, StrokeWeight{0, 0})) {
        return 0;
    }
    return double(m_ptrHandles->face->glyph->advance.x);
}

// Moves the outline's points onto the mask in 1/64 pixels, then rasterizes it with anti-aliasing
void FontFace::draw(char32_t ch, const GlyphMap& map, const StrokeWeight& weight,
                    CoverageMask& mask) {
    if (!loadOutline(ch, weight)) {
        return;
    }
    FT_Outline& outline = m_ptrHandles->face->glyph->outline;
    const double bottom = mask.getTop() + mask.getHeight();
    for (int i = 0; i < outline.n_points; ++i) {
        const double fx = double(outline.points[i].x);
        const double fy = double(outline.points[i].y);
        const double px = map.xx * fx + map.xy * fy + map.dx - mask.getLeft();
        const double py = bottom - (map.yx * fx + map.yy * fy + map.dy);
        outline.points[i].x = FT_Pos(std::lround(px * 64));
        outline.points[i].y = FT_Pos(std::lround(py * 64));
    }
    SpanTarget target{&mask};
    FT_Raster_Params params = {};
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = addSpans;
    params.user = &target;
    params.clip_box.xMin = 0;
    params.clip_box.yMin = 0;
    params.clip_box.xMax = mask.getWidth();
    params.clip_box.yMax = mask.getHeight();
    FT_Outline_Render(m_ptrHandles->library, &outline, &params);
}

}  // namespace Tools
}  // namespace tessaro_ns
