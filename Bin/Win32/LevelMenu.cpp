/*
 * Fills the side menus with one item per engine level and turns a chosen command id back into a
 * side and a level. Both directions use the same base ids and the same level table, so a level's
 * position in that table is what links them.
 */
#include "LevelMenu.h"

#include <vector>

#include "Common/TessaroConst.h"
#include "Engine/EngineLevels.h"
#include "Resource.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

const UINT s_tblManIds[Common::NUM_PLAYERS] = {IDM_BLACK_MAN, IDM_WHITE_MAN};
const UINT s_tblFirstLevelIds[Common::NUM_PLAYERS] = {IDM_BLACK_LEVEL0, IDM_WHITE_LEVEL0};

// The popup, at any depth, that holds an item with the command id.
HMENU findPopupOf(HMENU hMenu, UINT wID) {
    const int count = GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        // GetMenuItemID gives -1 for an item that opens a submenu, so such an item fails this
        // match and is searched by the recursion below.
        if (GetMenuItemID(hMenu, i) == wID) {
            return hMenu;
        }
        const HMENU hSub = GetSubMenu(hMenu, i);
        if (hSub != nullptr) {
            const HMENU hFound = findPopupOf(hSub, wID);
            if (hFound != nullptr) {
                return hFound;
            }
        }
    }
    return nullptr;
}

}  // namespace

bool appendLevelMenuItems(HMENU hMenuBar) {
    const std::vector<Engine::EngineLevelInfo>& levels = Engine::engineLevels();
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        const HMENU hPopup = findPopupOf(hMenuBar, s_tblManIds[side]);
        if (hPopup == nullptr) {
            return false;
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            AppendMenuA(hPopup, MF_STRING, s_tblFirstLevelIds[side] + static_cast<UINT>(i),
                        levels[i].menuText);
        }
    }
    return true;
}

// side is written only on a match. Command 10504 is white's level 2 when the table has at least
// three levels.
int levelOfMenuCommand(UINT wID, PlayerIndex& side) {
    const UINT numLevels = static_cast<UINT>(Engine::engineLevels().size());
    for (PlayerIndex p = 0; p < Common::NUM_PLAYERS; ++p) {
        if (wID >= s_tblFirstLevelIds[p] && wID < s_tblFirstLevelIds[p] + numLevels) {
            side = p;
            return static_cast<int>(wID - s_tblFirstLevelIds[p]);
        }
    }
    return -1;
}

}  // namespace Win32
}  // namespace tessaro_ns
