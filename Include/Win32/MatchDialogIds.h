#ifndef TESSARO_WIN32_MATCH_DIALOG_IDS_H
#define TESSARO_WIN32_MATCH_DIALOG_IDS_H

// Numeric identifiers of the match settings dialog and its controls, shared
// by the program's resource script and the dialog code. Plain defines only:
// the resource compiler reads this file too.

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
