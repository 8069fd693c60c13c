#include "SpriteSheets.h"

#include <string>
#include <vector>

#include "FontFace.h"
#include "Interface/PixelMatrix.h"
#include "SpriteCanvas.h"
#include "TextPainter.h"

namespace tessaro_ns {
namespace Tools {

namespace {

const int CELL = 128;
const int COLUMNS = 6;

// A die: one white pixel of margin, a frame from pixel 1 to 126 with rounded
// corners, and the body from pixel 8 to 119.
const double FRAME_OUTER = 1;
const double FRAME_RADIUS = 16;
const double BODY_INNER = 8;
const double BODY_RADIUS = 9;
const double PIP_RADIUS = 8;

const Rgb FRAME_GREY = {64, 64, 64};
const Rgb BLACK = {0, 0, 0};
const Rgb WHITE = {255, 255, 255};
const Rgb TEXT_RED = {237, 28, 36};

// Where the pips of each face lie within a cell, on the 32-pixel grid.
const std::vector<std::vector<Point>> PIPS = {
    {{64, 64}},
    {{32, 32}, {96, 96}},
    {{32, 32}, {64, 64}, {96, 96}},
    {{32, 32}, {96, 32}, {32, 96}, {96, 96}},
    {{32, 32}, {96, 32}, {64, 64}, {32, 96}, {96, 96}},
    {{32, 32}, {32, 64}, {32, 96}, {96, 32}, {96, 64}, {96, 96}},
};

// The command cells, each with its two lines of text.
struct CommandCell {
    int index;
    std::u32string upper;
    std::u32string lower;
};

const std::vector<CommandCell> COMMANDS = {
    {12, U"Random", U"MT-19937"}, {13, U"Seed", U"(time)"}, {14, U"Matta", U"(Undo)"},
    {15, U"DICE", U"ROLL"},       {16, U"AI", U"Think."},
};

// The text lines' capitals: rows 40 to 55 and 67 to 82 of the cell.
const double UPPER_CAP_TOP = 40;
const double LOWER_CAP_TOP = 67;
const double CAP_HEIGHT = 15.5;
const double TEXT_WEIGHT = 70;

// Draws the framed, rounded square of a die and fills its body
void drawDieBlank(Interface::PixelMatrix& pm, int left, int top, Rgb body) {
    const double outerRight = CELL - FRAME_OUTER;
    const double innerRight = CELL - BODY_INNER;
    paintCoverage(pm,
                  sampleShape(left, top, CELL, CELL,
                              [=](double x, double y) {
                                  return insideRoundedBox(left + FRAME_OUTER, top + FRAME_OUTER,
                                                          left + outerRight, top + outerRight,
                                                          FRAME_RADIUS, x, y);
                              }),
                  FRAME_GREY);
    paintCoverage(pm,
                  sampleShape(left, top, CELL, CELL,
                              [=](double x, double y) {
                                  return insideRoundedBox(left + BODY_INNER, top + BODY_INNER,
                                                          left + innerRight, top + innerRight,
                                                          BODY_RADIUS, x, y);
                              }),
                  body);
}

void drawPips(Interface::PixelMatrix& pm, int left, int top, int face, Rgb colour) {
    for (const Point& p : PIPS[std::size_t(face - 1)]) {
        const double cx = left + p.x;
        const double cy = top + p.y;
        paintCoverage(
            pm,
            sampleShape(int(cx - PIP_RADIUS) - 1, int(cy - PIP_RADIUS) - 1, int(2 * PIP_RADIUS) + 2,
                        int(2 * PIP_RADIUS) + 2,
                        [=](double x, double y) { return insideDisc(cx, cy, PIP_RADIUS, x, y); }),
            colour);
    }
}

// Sets the two red lines of a command cell, each centred on the cell
void drawCommandText(Interface::PixelMatrix& pm, int left, int top, const CommandCell& cell,
                     FontFace& latin) {
    CoverageMask ink(left, top, CELL, CELL);
    const double centre = left + CELL / 2.0;
    setTextLine(latin, cell.upper, TextLine{centre, top + UPPER_CAP_TOP, CAP_HEIGHT, TEXT_WEIGHT},
                ink);
    setTextLine(latin, cell.lower, TextLine{centre, top + LOWER_CAP_TOP, CAP_HEIGHT, TEXT_WEIGHT},
                ink);
    paintCoverage(pm, ink, TEXT_RED);
}

}  // namespace

// Draws the twelve die faces, then the five command cells; the last cell stays white
void drawDiceSheet(Interface::PixelMatrix& pm, FontFace& latin) {
    createWhiteSheet(pm, COLUMNS * CELL, 3 * CELL);
    for (int i = 0; i < 12; ++i) {
        const int left = (i % COLUMNS) * CELL;
        const int top = (i / COLUMNS) * CELL;
        const bool blackDie = (i < 6);
        drawDieBlank(pm, left, top, blackDie ? BLACK : WHITE);
        drawPips(pm, left, top, i % 6 + 1, blackDie ? WHITE : BLACK);
    }
    for (const CommandCell& cell : COMMANDS) {
        const int left = (cell.index % COLUMNS) * CELL;
        const int top = (cell.index / COLUMNS) * CELL;
        drawDieBlank(pm, left, top, WHITE);
        drawCommandText(pm, left, top, cell, latin);
    }
}

}  // namespace Tools
}  // namespace tessaro_ns
