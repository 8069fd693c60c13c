#include "SpriteSheets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FontFace.h"
#include "Interface/PixelMatrix.h"
#include "SpriteCanvas.h"
#include "TextPainter.h"

namespace tessaro_ns {
namespace Tools {

namespace {

const int CELL = 64;
const int COLUMNS = 14;

// A piece is a five-sided wooden block: the face, a paler rim around it, and
// the block's side showing at the right and at the bottom.
const double RIM = 2.5;
// The dark line where the rim's edge turns down into the side.
const double TOP_EDGE_WIDTH = 0.8;
const double SIDE_X = 3;
const double SIDE_Y = 4;
// The roof: where the shoulders lie, as fractions of the face's height and width.
const double SHOULDER_DROP = 0.24;
const double SHOULDER_INSET = 0.08;

const Rgb FACE = {255, 237, 148};
const Rgb RIM_PALE = {255, 247, 204};
const Rgb TOP_EDGE = {150, 128, 92};
const Rgb SIDE_GREY = {172, 165, 152};
const Rgb OUTLINE = {78, 66, 52};
const Rgb INK = {0, 0, 0};
// The board's wood in the middle of its shades, and how much of a pixel the
// block must cover to be drawn at all.
const Rgb WOOD_UNDER = {244, 201, 99};
const int KEY_THRESHOLD = 64;

// Strokes of the inscriptions are thickened so that they stay legible this small.
const StrokeWeight INK_WEIGHT = {50, 110};
// Running (cursive) inscriptions lean forward, with fuller strokes.
const double CURSIVE_SLANT = 0.24;
const StrokeWeight CURSIVE_WEIGHT = {90, 130};

// One column of the sheet: the face size and the inscription.
struct PieceKind {
    int faceWidth;
    int faceHeight;
    std::u32string inscription;
    bool cursive;
};

const std::vector<PieceKind> KINDS = {
    {24, 32, U"歩兵", false}, {24, 35, U"香車", false}, {26, 35, U"桂馬", false},
    {28, 35, U"銀将", false}, {28, 35, U"金将", false}, {30, 37, U"角行", false},
    {30, 37, U"飛車", false}, {30, 37, U"王将", false}, {24, 32, U"と", false},
    {24, 35, U"杏", true},    {26, 35, U"圭", true},    {28, 35, U"全", true},
    {30, 37, U"龍馬", true},  {30, 37, U"龍王", false},
};

// Lists the corners of the five-sided face, clockwise from the apex
std::vector<Point> facePolygon(double left, double top, double width, double height) {
    const double inset = SHOULDER_INSET * width;
    const double drop = SHOULDER_DROP * height;
    return {{left + width / 2, top},
            {left + width - inset, top + drop},
            {left + width, top + height},
            {left, top + height},
            {left + inset, top + drop}};
}

// Marks the pixels whose centres lie inside a polygon, so that edges stay hard
CoverageMask hardPolygon(int left, int top, const std::vector<Point>& poly) {
    CoverageMask mask(left, top, CELL, CELL);
    for (int y = top; y < top + CELL; ++y) {
        for (int x = left; x < left + CELL; ++x) {
            if (insidePolygon(poly, x + 0.5, y + 0.5)) {
                mask.raise(x, y, 255);
            }
        }
    }
    return mask;
}

CoverageMask softPolygon(int left, int top, const std::vector<Point>& poly) {
    return sampleShape(left, top, CELL, CELL,
                       [&poly](double x, double y) { return insidePolygon(poly, x, y); });
}

double crossTurn(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Outlines the whole block, the upper surface swept down to the right by the
// side's depth: the convex hull of both positions, clockwise on the screen
std::vector<Point> blockPolygon(const std::vector<Point>& upper) {
    std::vector<Point> points = upper;
    for (const Point& p : upper) {
        points.push_back(Point{p.x + SIDE_X, p.y + SIDE_Y});
    }
    std::sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    std::vector<Point> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t base = hull.size();
        for (const Point& p : points) {
            while (hull.size() >= base + 2 &&
                   crossTurn(hull[hull.size() - 2], hull[hull.size() - 1], p) <= 0) {
                hull.pop_back();
            }
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// Draws the wooden block: its outline, the grey side, the rim and the face.
// Edges that slant are smoothed towards the board's wood, on which pieces
// stand; pixels the block barely touches stay white, the colour key.
void drawBlock(Interface::PixelMatrix& pm, int left, int top, const std::vector<Point>& face,
               const CoverageMask& faceMask) {
    const std::vector<Point> upper = growConvexPolygon(face, RIM);
    const std::vector<Point> block = blockPolygon(upper);
    const CoverageMask blockMask = softPolygon(left, top, block);

    fillBox(pm, left, top, CELL, CELL, WOOD_UNDER);
    paintCoverage(pm, blockMask, OUTLINE);
    paintCoverage(pm, softPolygon(left, top, growConvexPolygon(block, -1)), SIDE_GREY);
    paintCoverage(pm, softPolygon(left, top, upper), TOP_EDGE);
    paintCoverage(pm, softPolygon(left, top, growConvexPolygon(upper, -TOP_EDGE_WIDTH)), RIM_PALE);
    paintCoverage(pm, faceMask, FACE);

    for (int y = top; y < top + CELL; ++y) {
        for (int x = left; x < left + CELL; ++x) {
            if (blockMask.at(x, y) < KEY_THRESHOLD) {
                writePixel(pm, x, y, Rgb{255, 255, 255});
            }
        }
    }
}

// Sets the inscription, two characters one above the other or one large one,
// keeping its ink on the face
void drawInscription(Interface::PixelMatrix& pm, const CoverageMask& faceMask,
                     const PieceKind& kind, double faceLeft, double faceTop, FontFace& font) {
    CoverageMask ink(faceMask.getLeft(), faceMask.getTop(), CELL, CELL);
    const double w = kind.faceWidth;
    const double h = kind.faceHeight;
    const double slant = kind.cursive ? CURSIVE_SLANT : 0;
    const StrokeWeight& weight = kind.cursive ? CURSIVE_WEIGHT : INK_WEIGHT;
    if (kind.inscription.size() == 2) {
        const double charWidth = 0.70 * w;
        const double charHeight = 0.385 * h;
        const double x0 = faceLeft + (w - charWidth) / 2;
        const double y0 = faceTop + 0.15 * h;
        const double gap = 0.035 * h;
        for (std::size_t i = 0; i < 2; ++i) {
            const double y = y0 + double(i) * (charHeight + gap);
            setGlyphInBox(font, kind.inscription[i], Box{x0, y, x0 + charWidth, y + charHeight},
                          weight, slant, ink);
        }
    } else {
        const double charWidth = 0.78 * w;
        const double charHeight = 0.60 * h;
        const double x0 = faceLeft + (w - charWidth) / 2;
        const double y0 = faceTop + 0.27 * h;
        setGlyphInBox(font, kind.inscription[0], Box{x0, y0, x0 + charWidth, y0 + charHeight},
                      weight, slant, ink);
    }
    ink.keepInside(faceMask);
    paintCoverage(pm, ink, INK);
}

// Turns the upright cell by 180 degrees onto the cell below it. The turn is
// shifted by the side's depth so that the turned block, whose side still
// shows at the right and at the bottom, stays centred in its cell.
Point turnPoint(const Point& p, int left) {
    return Point{left + (CELL - SIDE_X) - (p.x - left), CELL + (CELL - SIDE_Y) - p.y};
}

// Draws the second player's piece: the block seen from the same side as the
// first player's, carrying the upright piece's face and inscription turned round
void drawTurnedPiece(Interface::PixelMatrix& pm, const std::vector<Point>& upright,
                     const CoverageMask& uprightFace, int left) {
    std::vector<Point> turned;
    for (const Point& p : upright) {
        turned.push_back(turnPoint(p, left));
    }
    // The face is turned pixel by pixel rather than drawn again from its
    // corners, so that no pixel on its edge can come out differently.
    CoverageMask turnedFace(left, CELL, CELL, CELL);
    const int lastX = left + CELL - 1 - int(SIDE_X);
    const int lastY = CELL + CELL - 1 - int(SIDE_Y);
    for (int y = 0; y < CELL; ++y) {
        for (int x = left; x < left + CELL; ++x) {
            turnedFace.raise(lastX - (x - left), lastY - y, uprightFace.at(x, y));
        }
    }
    drawBlock(pm, left, CELL, turned, turnedFace);
    for (int y = 0; y < CELL; ++y) {
        for (int x = left; x < left + CELL; ++x) {
            if (uprightFace.at(x, y) != 0) {
                writePixel(pm, lastX - (x - left), lastY - y, readPixel(pm, x, y));
            }
        }
    }
}

}  // namespace

// Draws each upright piece centred in its cell, then its turned twin in the row below
void drawPieceSheet(Interface::PixelMatrix& pm, FontFace& inscriptions) {
    createWhiteSheet(pm, COLUMNS * CELL, 2 * CELL);
    for (int i = 0; i < COLUMNS; ++i) {
        const PieceKind& kind = KINDS[std::size_t(i)];
        const int left = i * CELL;
        const double totalWidth = kind.faceWidth + 2 * RIM + SIDE_X;
        const double totalHeight = kind.faceHeight + 2 * RIM + SIDE_Y;
        // The face lies on whole pixels, so that its edges stay sharp.
        const double faceLeft = left + std::floor((CELL - totalWidth) / 2 + RIM);
        const double faceTop = std::floor((CELL - totalHeight) / 2 + RIM);
        const std::vector<Point> face =
            facePolygon(faceLeft, faceTop, kind.faceWidth, kind.faceHeight);
        const CoverageMask faceMask = hardPolygon(left, 0, face);
        drawBlock(pm, left, 0, face, faceMask);
        drawInscription(pm, faceMask, kind, faceLeft, faceTop, inscriptions);
        drawTurnedPiece(pm, face, faceMask, left);
    }
}

}  // namespace Tools
}  // namespace tessaro_ns
