#include "ChoiceScreen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tessaro_ns::Win32::BitmapResource;
using tessaro_ns::Win32::ChoiceScreen;
using tessaro_ns::Win32::DiceScreen;
using tessaro_ns::Win32::PromotionScreen;

// Releases at window positions, and the choice each must leave.
struct ClickCase {
    int x, y;
    int expected;
};

TEST(DiceScreen, OffersTheMoversFacesThenTheCommands) {
    DiceScreen scr(224, 128, 384, 384);
    EXPECT_EQ(DiceScreen::LV_HIDDEN, scr.getVisibleFlag());
    // The dice sheet's grid and cell size; clicks need no pixels.
    BitmapResource sheet;
    static_cast<ChoiceScreen&>(scr).setupBitmapImages(sheet, 6, 3, 128, 128);
    scr.setSelectionList(1);
    // Nine cells on a 3 x 3 grid: a release in the last one picks index 8.
    const ClickCase cases[] = {
        {230, 140, 0},   // face 1
        {600, 500, 8},   // take back
        {223, 140, -1},  // left of the overlay
        {420, 260, 4},   // face 5, middle of the grid
        {607, 511, 8},   // last pixel
        {608, 300, -1},  // right edge excluded
    };
    for (const ClickCase& c : cases) {
        scr.dispatchLButtonUp(0, c.x, c.y);
        EXPECT_EQ(c.expected, scr.getUserSelect()) << c.x << "," << c.y;
    }
}

TEST(PromotionScreen, ClicksOnEmptyCellsOrOutsideAreNoChoice) {
    PromotionScreen scr(0, 0, 640, 128);
    scr.setSelectionList(std::vector<int>{4, 12});
    const ClickCase cases[] = {
        {70, 10, 1},    {10, 10, 0}, {10, 130, -1},  // below the band
        {200, 10, -1},                               // a cell without a piece, after a real choice
        {639, 127, -1},                              // last cell of the band, empty
    };
    for (const ClickCase& c : cases) {
        scr.dispatchLButtonUp(0, c.x, c.y);
        EXPECT_EQ(c.expected, scr.getUserSelect()) << c.x << "," << c.y;
    }
    // The base converts to layer coordinates without a hit test, also
    // when that is negative.
    PromotionScreen shifted(100, 0, 640, 128);
    shifted.setSelectionList(std::vector<int>{4, 12});
    shifted.dispatchLButtonUp(0, 99, 10);
    EXPECT_EQ(-1, shifted.getUserSelect());
    shifted.dispatchLButtonUp(0, 170, 10);
    EXPECT_EQ(1, shifted.getUserSelect());
}

}  // namespace
