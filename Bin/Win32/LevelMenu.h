#ifndef TESSARO_WIN32_LEVEL_MENU_H
#define TESSARO_WIN32_LEVEL_MENU_H

#include "Common/TessaroTypes.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// The Level items of the side menus, built from the level table: level i
// of a side has command id IDM_BLACK_LEVEL0 + i or IDM_WHITE_LEVEL0 + i and
// follows the side's "人間" item (IDM_BLACK_MAN, IDM_WHITE_MAN) in its popup.

// Appends the items to the popups of the menu bar; false when a popup is
// missing.
bool appendLevelMenuItems(HMENU hMenuBar);

// The level a command id chooses and its side, or -1 for another id.
int levelOfMenuCommand(UINT wID, PlayerIndex& side);

}  // namespace Win32
}  // namespace tessaro_ns

#endif
