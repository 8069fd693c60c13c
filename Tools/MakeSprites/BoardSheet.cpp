#include "SpriteSheets.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Interface/PixelMatrix.h"
#include "SpriteCanvas.h"

namespace tessaro_ns {
namespace Tools {

namespace {

const double PI = 3.14159265358979323846;

// The wooden board, both ends included.
const int WOOD_LEFT = 32;
const int WOOD_RIGHT = 416;
const int WOOD_TOP = 64;
const int WOOD_BOTTOM = 511;

// The grid: 5 x 5 squares of 64 pixels, border lines 5 pixels wide and
// inner lines 3, each centred on its coordinate.
const int GRID_FIRST = 64;
const int GRID_ROW_FIRST = 128;
const int SQUARE = 64;
const int GRID_LINES = 6;

// The two ends of the wood's shades: dense late wood and pale early wood.
const Rgb LATE_WOOD = {243, 192, 79};
const Rgb EARLY_WOOD = {245, 209, 119};

// A small fixed generator, so that the grain is the same on every run.
class GrainRandom {
public:
    explicit GrainRandom(std::uint32_t seed) : m_state(seed) {}
    // Returns a number in [0, 1)
    double next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return double(m_state >> 8) / double(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// Works out the shade of every column: straight, quarter-sawn grain whose
// thin dark lines of late wood lie at uneven distances over slow swells of
// lighter and darker wood; 1 is the palest shade, 0 the darkest.
std::vector<double> makeGrain(int columns) {
    GrainRandom rnd(0x7E55A0u);
    std::vector<double> knots;
    const int knotStep = 29;
    for (int i = 0; i <= columns / knotStep + 1; ++i) {
        knots.push_back(rnd.next());
    }
    std::vector<double> shade(static_cast<std::size_t>(columns));
    for (int x = 0; x < columns; ++x) {
        const int k = x / knotStep;
        const double f = double(x % knotStep) / knotStep;
        const double smooth = (1 - std::cos(f * PI)) / 2;
        const double swell =
            knots[std::size_t(k)] * (1 - smooth) + knots[std::size_t(k + 1)] * smooth;
        shade[std::size_t(x)] = 0.62 + 0.28 * swell;
    }
    double pos = 2 + 4 * rnd.next();
    while (pos < columns) {
        const double depth = 0.25 + 0.45 * rnd.next();
        const double width = 0.6 + 1.1 * rnd.next();
        for (int x = 0; x < columns; ++x) {
            const double d = (x + 0.5 - pos) / width;
            // Late wood fades gradually into the next ring and stops sharply at its edge.
            const double fall = (d < 0) ? std::exp(-d * d) : std::exp(-0.35 * d * d);
            shade[std::size_t(x)] -= depth * fall;
        }
        pos += 5 + 9 * rnd.next();
    }
    for (double& s : shade) {
        s = std::fmin(1.0, std::fmax(0.0, s));
    }
    return shade;
}

Rgb woodShade(double t) {
    return Rgb{int(std::lround(LATE_WOOD.r + (EARLY_WOOD.r - LATE_WOOD.r) * t)),
               int(std::lround(LATE_WOOD.g + (EARLY_WOOD.g - LATE_WOOD.g) * t)),
               int(std::lround(LATE_WOOD.b + (EARLY_WOOD.b - LATE_WOOD.b) * t))};
}

// Draws one grid line's band: wide at the border, narrow inside
int lineHalfWidth(int index) {
    return (index == 0 || index == GRID_LINES - 1) ? 2 : 1;
}

}  // namespace

// Creates a sheet of white pixels, padding bytes included, so the file is the same on every run
void createWhiteSheet(Interface::PixelMatrix& pm, int width, int height) {
    pm.createPixelMatrix(width, height, 24);
    std::memset(pm.getPixels(), 0xFF, pm.getLineBytes() * std::size_t(height));
}

// Lays the wood with its column grain, then the grid on top
void drawBoardSheet(Interface::PixelMatrix& pm) {
    createWhiteSheet(pm, 832, 640);
    const int columns = WOOD_RIGHT - WOOD_LEFT + 1;
    const std::vector<double> grain = makeGrain(columns);
    for (int i = 0; i < columns; ++i) {
        fillBox(pm, WOOD_LEFT + i, WOOD_TOP, 1, WOOD_BOTTOM - WOOD_TOP + 1, woodShade(grain[i]));
    }

    const Rgb black = {0, 0, 0};
    const int gridLeft = GRID_FIRST - 2;
    const int gridRight = GRID_FIRST + (GRID_LINES - 1) * SQUARE + 2;
    const int gridTop = GRID_ROW_FIRST - 2;
    const int gridBottom = GRID_ROW_FIRST + (GRID_LINES - 1) * SQUARE + 2;
    for (int i = 0; i < GRID_LINES; ++i) {
        const int half = lineHalfWidth(i);
        const int x = GRID_FIRST + i * SQUARE;
        fillBox(pm, x - half, gridTop, 2 * half + 1, gridBottom - gridTop + 1, black);
        const int y = GRID_ROW_FIRST + i * SQUARE;
        fillBox(pm, gridLeft, y - half, gridRight - gridLeft + 1, 2 * half + 1, black);
    }
}

}  // namespace Tools
}  // namespace tessaro_ns
