#ifndef TESSARO_BIN_WIN32_RESOURCE_H
#define TESSARO_BIN_WIN32_RESOURCE_H

// Numeric identifiers of the game's resources, shared by the resource script
// and the C++ code. Plain defines only: the resource compiler reads this file
// too. The main menu itself is named by the string "IDM_MAIN_MENU", and the
// table of keyboard shortcuts by "IDA_MAIN_ACCEL": neither is defined here.

// The program's icon (ProgramInfo.rc)
#define IDI_TESSARO 1

// Sprite sheets (bitmaps)
#define IDB_BOARD 11001
#define IDB_DICE 11002
#define IDB_ICONS 11003
#define IDB_PIECES 11004

// Items of the main menu
#define IDM_FILE_EXIT 10001
#define IDM_FILE_NEW 10002
#define IDM_TAKE_BACK 10003
#define IDM_HINT 10004
#define IDM_MATCH 10100
#define IDM_DICE_MANUAL 10301
#define IDM_DICE_AUTO 10302
#define IDM_BLACK_MAN 10401
#define IDM_WHITE_MAN 10501
// The Level items are made at run time from the level table (LevelMenu.h):
// level i of black has id IDM_BLACK_LEVEL0 + i, of white IDM_WHITE_LEVEL0 + i,
// each range running to the next hundred.
#define IDM_BLACK_LEVEL0 10402
#define IDM_WHITE_LEVEL0 10502
#define IDM_TURN_BLACK 10601
#define IDM_TURN_WHITE 10602
#define IDM_VIEW_FLIP 10701

// The match settings dialog and its controls, shared with the dialog code
// of the Windows library.
#include "Win32/MatchDialogIds.h"

#endif
