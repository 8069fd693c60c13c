#ifndef TESSARO_BIN_WIN32_RESOURCE_H
#define TESSARO_BIN_WIN32_RESOURCE_H

// Numeric identifiers of the game's resources, shared by the resource script
// and the C++ code. Plain defines only: the resource compiler reads this file
// too. The main menu itself is named by the string "IDM_MAIN_MENU", which is
// therefore not defined here.

// Sprite sheets (bitmaps)
#define IDB_BOARD 11001
#define IDB_DICE 11002
#define IDB_ICONS 11003
#define IDB_PIECES 11004

// Items of the main menu
#define IDM_FILE_EXIT 10001
#define IDM_MATCH 10100
#define IDM_DICE_MANUAL 10301
#define IDM_DICE_AUTO 10302
#define IDM_BLACK_MAN 10401
#define IDM_BLACK_LEVEL0 10402
#define IDM_BLACK_LEVEL1 10403
#define IDM_BLACK_LEVEL2 10404
#define IDM_BLACK_LEVEL3 10405
#define IDM_WHITE_MAN 10501
#define IDM_WHITE_LEVEL0 10502
#define IDM_WHITE_LEVEL1 10503
#define IDM_WHITE_LEVEL2 10504
#define IDM_WHITE_LEVEL3 10505
// Level 4 of either side has a command id but no menu item.
#define IDM_BLACK_LEVEL4 10406
#define IDM_WHITE_LEVEL4 10506
#define IDM_TURN_BLACK 10601
#define IDM_TURN_WHITE 10602

// The match settings dialog
#define IDD_MATCH_DIALOG 20000

// Its controls: one block per side, then the match options. Labels and
// group boxes have no identifier of their own.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDC_BLACK_MAN 102
#define IDC_BLACK_COM 103
#define IDC_BLACK_NAME 104
#define IDC_BLACK_LEVEL 105
#define IDC_BLACK_DICE_AUTO 106
#define IDC_BLACK_DICE_MANUAL 107
#define IDC_BLACK_START_AUTO 109
#define IDC_BLACK_START_MANUAL 110
#define IDC_WHITE_MAN 112
#define IDC_WHITE_COM 113
#define IDC_WHITE_NAME 114
#define IDC_WHITE_LEVEL 115
#define IDC_WHITE_DICE_AUTO 116
#define IDC_WHITE_DICE_MANUAL 117
#define IDC_WHITE_START_AUTO 119
#define IDC_WHITE_START_MANUAL 120
#define IDC_START_INITIAL 121
#define IDC_START_CURRENT 122
#define IDC_START_SFEN 123
#define IDC_START_CSA 124
#define IDC_START_TEXT 125
#define IDC_SEED_TIME 126
#define IDC_SEED_VALUE 127
#define IDC_SEED_TEXT 128
#define IDC_RECORD_AUTOSAVE 129
#define IDC_RECORD_FILE 130
#define IDC_RECORD_BROWSE 131

#endif
