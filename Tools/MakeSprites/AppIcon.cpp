#include "AppIcon.h"

#include <algorithm>

#include "FontFace.h"
#include "Interface/PixelMatrix.h"
#include "SpriteCanvas.h"
#include "TextPainter.h"

namespace tessaro_ns {
namespace Tools {

namespace {

// The icon is laid out on a grid of 64 x 64 units and drawn at each size
// from that outline, so that every size is sharp: a king's piece standing
// on the left with a die leaning on its lower right corner.
const double GRID = 64;

// The piece's face, clockwise from the apex, its dark outline and pale rim.
const std::vector<Point> FACE = {{28, 4}, {45, 14}, {51, 59}, {5, 59}, {11, 14}};
const double OUTLINE_WIDTH = 2.5;
const double RIM_WIDTH = 1.2;
const Box INSCRIPTION = {13, 20, 37, 41};

// The die: a grey frame round a black body, with white pips.
const Box DIE = {36, 36, 62, 62};
const double DIE_RADIUS = 6;
const double DIE_FRAME = 2.2;
const double PIP_RADIUS = 2.6;
// Three pips from corner to corner; a size this small or smaller shows one
// large pip, which stays legible where three would run together.
const std::vector<Point> PIPS = {{42.5, 42.5}, {49, 49}, {55.5, 55.5}};
const int ONE_PIP_MAX_SIZE = 24;
const double ONE_PIP_RADIUS = 4.5;

const Rgb FACE_COLOUR = {255, 237, 148};
const Rgb RIM_PALE = {255, 247, 204};
const Rgb OUTLINE = {78, 66, 52};
const Rgb INK = {0, 0, 0};
const Rgb FRAME_GREY = {64, 64, 64};
const Rgb BLACK = {0, 0, 0};
const Rgb WHITE = {255, 255, 255};

// The inscriptions' strokes, thickened (in font units) to stay legible small.
const StrokeWeight INK_WEIGHT = {150, 260};

// Samples a shape given in grid units at a picture of size pixels.
CoverageMask sampleAtSize(int size, const InsideTest& insideInGrid) {
    const double scale = size / GRID;
    return sampleShape(0, 0, size, size, [&insideInGrid, scale](double x, double y) {
        return insideInGrid(x / scale, y / scale);
    });
}

CoverageMask polygonAtSize(int size, const std::vector<Point>& poly) {
    return sampleAtSize(size, [&poly](double x, double y) { return insidePolygon(poly, x, y); });
}

CoverageMask roundedBoxAtSize(int size, const Box& box, double radius) {
    return sampleAtSize(size, [&box, radius](double x, double y) {
        return insideRoundedBox(box.left, box.top, box.right, box.bottom, radius, x, y);
    });
}

Box grownBox(const Box& box, double distance) {
    return Box{box.left - distance, box.top - distance, box.right + distance,
               box.bottom + distance};
}

// Draws the piece: outline, rim, face and the inscription "王" on the face.
void drawPiece(Interface::PixelMatrix& pm, int size, FontFace& inscriptions) {
    const CoverageMask faceMask = polygonAtSize(size, FACE);
    paintCoverage(pm, polygonAtSize(size, growConvexPolygon(FACE, RIM_WIDTH)), RIM_PALE);
    paintCoverage(pm, faceMask, FACE_COLOUR);
    const double scale = size / GRID;
    CoverageMask ink(0, 0, size, size);
    setGlyphInBox(inscriptions, U'王',
                  Box{INSCRIPTION.left * scale, INSCRIPTION.top * scale, INSCRIPTION.right * scale,
                      INSCRIPTION.bottom * scale},
                  INK_WEIGHT, 0, ink);
    ink.keepInside(faceMask);
    paintCoverage(pm, ink, INK);
}

// Draws the die over the piece's corner and returns the area it covers.
CoverageMask drawDie(Interface::PixelMatrix& pm, int size) {
    const CoverageMask dieMask = roundedBoxAtSize(size, DIE, DIE_RADIUS);
    paintCoverage(pm, dieMask, FRAME_GREY);
    paintCoverage(pm, roundedBoxAtSize(size, grownBox(DIE, -DIE_FRAME), DIE_RADIUS - DIE_FRAME),
                  BLACK);
    std::vector<Point> pips = PIPS;
    double radius = PIP_RADIUS;
    if (size <= ONE_PIP_MAX_SIZE) {
        pips = {{(DIE.left + DIE.right) / 2, (DIE.top + DIE.bottom) / 2}};
        radius = ONE_PIP_RADIUS;
    }
    for (const Point& pip : pips) {
        paintCoverage(pm,
                      sampleAtSize(size,
                                   [&pip, radius](double x, double y) {
                                       return insideDisc(pip.x, pip.y, radius, x, y);
                                   }),
                      WHITE);
    }
    return dieMask;
}

// Draws one size: colours on the outline's brown, so that the soft edges
// fade out in the outline's colour, and opacity where the piece or the die
// covers the picture.
IconPicture drawPicture(int size, FontFace& inscriptions) {
    Interface::PixelMatrix pm;
    pm.createPixelMatrix(size, size, 24);
    fillBox(pm, 0, 0, size, size, OUTLINE);
    const CoverageMask pieceMask =
        polygonAtSize(size, growConvexPolygon(FACE, RIM_WIDTH + OUTLINE_WIDTH));
    drawPiece(pm, size, inscriptions);
    const CoverageMask dieMask = drawDie(pm, size);

    IconPicture pic = {size, std::vector<std::uint8_t>(std::size_t(size) * std::size_t(size) * 4)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgb colour = readPixel(pm, x, y);
            std::uint8_t* p = &pic.bgra[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
            p[0] = std::uint8_t(colour.b);
            p[1] = std::uint8_t(colour.g);
            p[2] = std::uint8_t(colour.r);
            p[3] = std::uint8_t(std::max(pieceMask.at(x, y), dieMask.at(x, y)));
        }
    }
    return pic;
}

}  // namespace

std::vector<IconPicture> drawAppIcon(FontFace& inscriptions) {
    std::vector<IconPicture> pictures;
    for (const int size : APP_ICON_SIZES) {
        pictures.push_back(drawPicture(size, inscriptions));
    }
    return pictures;
}

}  // namespace Tools
}  // namespace tessaro_ns
