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

const int CELL = 64;

// A small die: a rounded square from pixel 6 to 57 of its cell, a frame 5
// pixels wide, and pips 10 pixels across.
const double DIE_OUTER = 6;
const double DIE_OUTER_END = 58;
const double DIE_RADIUS = 8;
const double FRAME_WIDTH = 5;
const double BODY_RADIUS = 3.5;
const double PIP_RADIUS = 5;

// Pip centres of the small dice, in the pixel grid of a cell.
const Point TOP_LEFT = {19, 19};
const Point TOP_RIGHT = {45, 19};
const Point MIDDLE = {32, 32};
const Point BOTTOM_LEFT = {19, 45};
const Point BOTTOM_RIGHT = {45, 45};

const std::vector<std::vector<Point>> SMALL_PIPS = {
    {MIDDLE},
    {TOP_LEFT, BOTTOM_RIGHT},
    {TOP_LEFT, MIDDLE, BOTTOM_RIGHT},
    {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT},
    {TOP_LEFT, TOP_RIGHT, MIDDLE, BOTTOM_LEFT, BOTTOM_RIGHT},
};

const Rgb BLACK = {0, 0, 0};
const Rgb WHITE = {255, 255, 255};
const Rgb MID_GREY = {127, 127, 127};
const Rgb BANNER_RED = {255, 0, 0};
const Rgb START_BLUE = {0, 0, 255};

// Banner letters: 17 x 27 pixels at a pitch of 38.
const int LETTER_WIDTH = 17;
const int LETTER_HEIGHT = 27;
const int LETTER_PITCH = 38;
const int BANNER_FRAME = 8;
const StrokeWeight LETTER_WEIGHT = {150, 150};

// One rectangular frame, both corners included.
struct Frame {
    int left;
    int top;
    int right;
    int bottom;
};

// One line of spaced capitals.
struct LetterRow {
    std::u32string letters;
    int left;
    int top;
};

// Draws one small die with its pips
void drawSmallDie(Interface::PixelMatrix& pm, int left, int top, int face, Rgb body, Rgb pips) {
    const double l = left + DIE_OUTER;
    const double t = top + DIE_OUTER;
    const double r = left + DIE_OUTER_END;
    const double b = top + DIE_OUTER_END;
    paintCoverage(pm,
                  sampleShape(left, top, CELL, CELL,
                              [=](double x, double y) {
                                  return insideRoundedBox(l, t, r, b, DIE_RADIUS, x, y);
                              }),
                  MID_GREY);
    const double f = FRAME_WIDTH;
    paintCoverage(pm,
                  sampleShape(left, top, CELL, CELL,
                              [=](double x, double y) {
                                  return insideRoundedBox(l + f, t + f, r - f, b - f, BODY_RADIUS,
                                                          x, y);
                              }),
                  body);
    for (const Point& p : SMALL_PIPS[std::size_t(face - 1)]) {
        const double cx = left + p.x;
        const double cy = top + p.y;
        paintCoverage(
            pm,
            sampleShape(left, top, CELL, CELL,
                        [=](double x, double y) { return insideDisc(cx, cy, PIP_RADIUS, x, y); }),
            pips);
    }
}

void drawFrame(Interface::PixelMatrix& pm, const Frame& frame, int width, Rgb colour) {
    const int w = frame.right - frame.left + 1;
    const int h = frame.bottom - frame.top + 1;
    fillBox(pm, frame.left, frame.top, w, width, colour);
    fillBox(pm, frame.left, frame.bottom - width + 1, w, width, colour);
    fillBox(pm, frame.left, frame.top, width, h, colour);
    fillBox(pm, frame.right - width + 1, frame.top, width, h, colour);
}

// Draws a banner: its frame and its rows of capitals, each letter filling its box
void drawBanner(Interface::PixelMatrix& pm, FontFace& latin, const Frame& frame,
                const std::vector<LetterRow>& rows) {
    drawFrame(pm, frame, BANNER_FRAME, BANNER_RED);
    CoverageMask ink(frame.left, frame.top, frame.right - frame.left + 1,
                     frame.bottom - frame.top + 1);
    for (const LetterRow& row : rows) {
        for (std::size_t i = 0; i < row.letters.size(); ++i) {
            const double x = row.left + double(i) * LETTER_PITCH;
            const Box box{x, double(row.top), x + LETTER_WIDTH, double(row.top + LETTER_HEIGHT)};
            setGlyphInBox(latin, row.letters[i], box, LETTER_WEIGHT, 0, ink);
        }
    }
    paintCoverage(pm, ink, BANNER_RED);
}

// Draws the unused start box of the right half: a blue frame around two lines
void drawStartBox(Interface::PixelMatrix& pm, FontFace& latin) {
    const Frame frame{344, 64, 615, 255};
    drawFrame(pm, frame, BANNER_FRAME, START_BLUE);
    CoverageMask ink(frame.left, frame.top, frame.right - frame.left + 1,
                     frame.bottom - frame.top + 1);
    const double centre = (frame.left + frame.right + 1) / 2.0;
    setTextLine(latin, U"対局開始", TextLine{centre, 100, 40, 60}, ink);
    setTextLine(latin, U"(START)", TextLine{centre, 178, 30, 90}, ink);
    paintCoverage(pm, ink, START_BLUE);
}

}  // namespace

// Draws the two rows of small dice, the two banners and the start box
void drawIconsSheet(Interface::PixelMatrix& pm, FontFace& latin) {
    createWhiteSheet(pm, 640, 320);
    for (int i = 0; i < 5; ++i) {
        const int face = 5 - i;
        drawSmallDie(pm, i * CELL, 0, face, BLACK, WHITE);
        drawSmallDie(pm, i * CELL, CELL, face, WHITE, BLACK);
    }
    drawBanner(pm, latin, Frame{12, 132, 308, 186}, {{U"CHECK", 75, 145}});
    drawBanner(pm, latin, Frame{12, 196, 306, 314}, {{U"CHECK", 75, 217}, {U"MATE", 93, 262}});
    drawStartBox(pm, latin);
}

}  // namespace Tools
}  // namespace tessaro_ns
