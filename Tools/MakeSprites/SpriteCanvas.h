#ifndef TESSARO_TOOLS_SPRITE_CANVAS_H
#define TESSARO_TOOLS_SPRITE_CANVAS_H

#include <cstdint>
#include <functional>
#include <vector>

namespace tessaro_ns {
namespace Interface {
class PixelMatrix;
}

namespace Tools {

// Colours and points

// A colour as red, green and blue channels of 0 to 255.
struct Rgb {
    int r;
    int g;
    int b;
};

// A point of a sheet: x to the right, y downwards; pixel (i, j) covers the
// square from (i, j) to (i + 1, j + 1), so its centre is (i + 0.5, j + 0.5).
struct Point {
    double x;
    double y;
};

// Coverage masks

// How much of each pixel of a rectangle of the sheet a shape covers:
//   0 = not at all, 255 = completely. Row 0 of the mask is its top row.
class CoverageMask {
public:
    CoverageMask(int left, int top, int width, int height);

    int getLeft() const { return m_left; }
    int getTop() const { return m_top; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Coverage of a pixel given in sheet coordinates; 0 outside the mask.
    int at(int x, int y) const;
    // Raises the coverage of a pixel (sheet coordinates) to at least value.
    void raise(int x, int y, int value);
    // Clears the coverage wherever region covers nothing.
    void keepInside(const CoverageMask& region);

private:
    int m_left;
    int m_top;
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_cover;
};

typedef std::function<bool(double, double)> InsideTest;

// Samples a shape 8 x 8 times per pixel over a rectangle of the sheet.
CoverageMask sampleShape(int left, int top, int width, int height, const InsideTest& inside);

// Shape tests
bool insidePolygon(const std::vector<Point>& poly, double x, double y);
bool insideRoundedBox(double left, double top, double right, double bottom, double radius, double x,
                      double y);
bool insideDisc(double cx, double cy, double radius, double x, double y);

// Moves every edge of a convex polygon, listed clockwise on the screen,
// outwards by distance and returns the polygon they enclose.
std::vector<Point> growConvexPolygon(const std::vector<Point>& poly, double distance);

// Painting into a 24-bit matrix
Rgb readPixel(const Interface::PixelMatrix& pm, int x, int y);
void writePixel(Interface::PixelMatrix& pm, int x, int y, Rgb colour);
// Mixes colour into a pixel; alpha 255 paints it solid, 0 leaves it.
void blendPixel(Interface::PixelMatrix& pm, int x, int y, Rgb colour, int alpha);
void paintCoverage(Interface::PixelMatrix& pm, const CoverageMask& mask, Rgb colour);
void fillBox(Interface::PixelMatrix& pm, int left, int top, int width, int height, Rgb colour);

}  // namespace Tools
}  // namespace tessaro_ns

#endif
