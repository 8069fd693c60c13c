#include "SpriteCanvas.h"

#include <algorithm>
#include <cmath>

#include "Interface/PixelMatrix.h"

namespace tessaro_ns {
namespace Tools {

namespace {

const int SAMPLES_PER_AXIS = 8;

}  // namespace

CoverageMask::CoverageMask(int left, int top, int width, int height)
    : m_left(left),
      m_top(top),
      m_width(width),
      m_height(height),
      m_cover(std::size_t(width) * std::size_t(height), 0) {}

// Reads the coverage of a sheet pixel, which is nil outside the mask
int CoverageMask::at(int x, int y) const {
    const int mx = x - m_left;
    const int my = y - m_top;
    if (mx < 0 || my < 0 || mx >= m_width || my >= m_height) {
        return 0;
    }
    return m_cover[std::size_t(my) * std::size_t(m_width) + std::size_t(mx)];
}

// Keeps the larger coverage, so that overlapping parts of a shape do not add up
void CoverageMask::raise(int x, int y, int value) {
    const int mx = x - m_left;
    const int my = y - m_top;
    if (mx < 0 || my < 0 || mx >= m_width || my >= m_height) {
        return;
    }
    std::uint8_t& cell = m_cover[std::size_t(my) * std::size_t(m_width) + std::size_t(mx)];
    cell = std::uint8_t(std::max(int(cell), std::min(value, 255)));
}

// Clips a shape to a region, as the ink of an inscription to the face it is written on
void CoverageMask::keepInside(const CoverageMask& region) {
    for (int my = 0; my < m_height; ++my) {
        for (int mx = 0; mx < m_width; ++mx) {
            if (region.at(m_left + mx, m_top + my) == 0) {
                m_cover[std::size_t(my) * std::size_t(m_width) + std::size_t(mx)] = 0;
            }
        }
    }
}

// Estimates each pixel's coverage from a regular grid of samples inside it
CoverageMask sampleShape(int left, int top, int width, int height, const InsideTest& inside) {
    CoverageMask mask(left, top, width, height);
    const int total = SAMPLES_PER_AXIS * SAMPLES_PER_AXIS;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES_PER_AXIS; ++sy) {
                const double py = y + (sy + 0.5) / SAMPLES_PER_AXIS;
                for (int sx = 0; sx < SAMPLES_PER_AXIS; ++sx) {
                    const double px = x + (sx + 0.5) / SAMPLES_PER_AXIS;
                    hits += inside(px, py) ? 1 : 0;
                }
            }
            mask.raise(x, y, (hits * 255 + total / 2) / total);
        }
    }
    return mask;
}

// Tests a point against a polygon by the even-odd rule
bool insidePolygon(const std::vector<Point>& poly, double x, double y) {
    bool in = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        if ((a.y > y) != (b.y > y)) {
            const double cross = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x < cross) {
                in = !in;
            }
        }
    }
    return in;
}

// Tests a point against a box whose four corners are rounded off
bool insideRoundedBox(double left, double top, double right, double bottom, double radius, double x,
                      double y) {
    if (x < left || x > right || y < top || y > bottom) {
        return false;
    }
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, top + radius, bottom - radius);
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

bool insideDisc(double cx, double cy, double radius, double x, double y) {
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// Shifts each edge along its outward normal and joins neighbouring edges where they cross
std::vector<Point> growConvexPolygon(const std::vector<Point>& poly, double distance) {
    const std::size_t n = poly.size();
    std::vector<Point> lineBase(n);
    std::vector<Point> lineDir(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % n];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        // With y downwards, clockwise edges have their outside to the left of (dx, dy).
        const double nx = dy / len;
        const double ny = -dx / len;
        lineBase[i] = Point{a.x + nx * distance, a.y + ny * distance};
        lineDir[i] = Point{dx, dy};
    }
    std::vector<Point> grown(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t prev = (i + n - 1) % n;
        const Point& p = lineBase[prev];
        const Point& r = lineDir[prev];
        const Point& q = lineBase[i];
        const Point& s = lineDir[i];
        const double denom = r.x * s.y - r.y * s.x;
        const double t = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / denom;
        grown[i] = Point{p.x + t * r.x, p.y + t * r.y};
    }
    return grown;
}

Rgb readPixel(const Interface::PixelMatrix& pm, int x, int y) {
    const Interface::PixelMatrix::PixelValue* p = pm.getPixels(x, y);
    return Rgb{p[2], p[1], p[0]};
}

void writePixel(Interface::PixelMatrix& pm, int x, int y, Rgb colour) {
    Interface::PixelMatrix::PixelValue* p = pm.getPixels(x, y);
    p[0] = Interface::PixelMatrix::PixelValue(colour.b);
    p[1] = Interface::PixelMatrix::PixelValue(colour.g);
    p[2] = Interface::PixelMatrix::PixelValue(colour.r);
}

// Mixes a colour into a pixel with rounding, so that full coverage gives the colour exactly
void blendPixel(Interface::PixelMatrix& pm, int x, int y, Rgb colour, int alpha) {
    if (alpha <= 0) {
        return;
    }
    const Rgb old = readPixel(pm, x, y);
    const int keep = 255 - alpha;
    writePixel(pm, x, y,
               Rgb{(old.r * keep + colour.r * alpha + 127) / 255,
                   (old.g * keep + colour.g * alpha + 127) / 255,
                   (old.b * keep + colour.b * alpha + 127) / 255});
}

// Paints a colour through a mask; the parts of the mask outside the matrix are dropped
void paintCoverage(Interface::PixelMatrix& pm, const CoverageMask& mask, Rgb colour) {
    const int x0 = std::max(0, mask.getLeft());
    const int y0 = std::max(0, mask.getTop());
    const int x1 = std::min(pm.getWidth(), mask.getLeft() + mask.getWidth());
    const int y1 = std::min(pm.getHeight(), mask.getTop() + mask.getHeight());
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            blendPixel(pm, x, y, colour, mask.at(x, y));
        }
    }
}

void fillBox(Interface::PixelMatrix& pm, int left, int top, int width, int height, Rgb colour) {
    pm.drawRectangle(left, top, width, height, Interface::PixelMatrix::PixelValue(colour.r),
                     Interface::PixelMatrix::PixelValue(colour.g),
                     Interface::PixelMatrix::PixelValue(colour.b));
}

}  // namespace Tools
}  // namespace tessaro_ns
