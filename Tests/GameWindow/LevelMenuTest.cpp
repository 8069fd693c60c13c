#include "LevelMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/EngineLevels.h"
#include "Resource.h"

namespace {

using tessaro_ns::PlayerIndex;
namespace Engine = tessaro_ns::Engine;
namespace Win32 = tessaro_ns::Win32;

// The text and id of each item of a popup.
std::vector<std::pair<std::string, UINT>> itemsOf(HMENU hPopup) {
    std::vector<std::pair<std::string, UINT>> items;
    for (int i = 0; i < GetMenuItemCount(hPopup); ++i) {
        char text[64] = {};
        GetMenuStringA(hPopup, i, text, sizeof(text), MF_BYPOSITION);
        items.emplace_back(text, GetMenuItemID(hPopup, i));
    }
    return items;
}

// The side menus get one item per row of the level table after their
// person item, and each item's command names its side and level.
TEST(LevelMenu, TheSideMenusListTheLevelTable) {
    HMENU hMenu = LoadMenuA(GetModuleHandleA(nullptr), "IDM_MAIN_MENU");
    ASSERT_NE(hMenu, nullptr);
    ASSERT_TRUE(Win32::appendLevelMenuItems(hMenu));
    const std::vector<Engine::EngineLevelInfo>& levels = Engine::engineLevels();
    ASSERT_EQ(levels.size(), 6u);
    const UINT manIds[] = {IDM_BLACK_MAN, IDM_WHITE_MAN};
    // The side popups follow File, Match and Dice on the bar.
    for (PlayerIndex side = 0; side < 2; ++side) {
        const auto items = itemsOf(GetSubMenu(hMenu, 3 + side));
        ASSERT_EQ(items.size(), levels.size() + 1) << side;
        EXPECT_EQ(items[0].second, manIds[side]);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(items[i + 1].first, levels[i].menuText) << side << " " << i;
            PlayerIndex found = -1;
            EXPECT_EQ(Win32::levelOfMenuCommand(items[i + 1].second, found), static_cast<int>(i));
            EXPECT_EQ(found, side);
        }
    }
    DestroyMenu(hMenu);

    PlayerIndex side = 0;
    for (UINT other : {UINT(IDM_BLACK_MAN), UINT(IDM_WHITE_MAN), UINT(IDM_MATCH),
                       UINT(IDM_BLACK_LEVEL0 + levels.size())}) {
        EXPECT_EQ(Win32::levelOfMenuCommand(other, side), -1) << other;
    }
    EXPECT_FALSE(Win32::appendLevelMenuItems(CreateMenu()));
}

}  // namespace
