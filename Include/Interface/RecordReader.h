#ifndef TESSARO_INTERFACE_RECORD_READER_H
#define TESSARO_INTERFACE_RECORD_READER_H

#include <string>

#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Interface {

// Reading back the game records writeKifRecord and writeCsaRecord write
// (the tool's --kif and --kif-dir records, the window's KIF auto-save and
// the tool's --csa-dir records). The format is told from the text: a CSA
// record starts with a version, name, "$" header, "'" comment or position
// line; anything else is read as KIF.
//
// KIF: UTF-8 (a "#KIF" line naming another encoding is refused); header
// keys with a full-width colon ("先手：", "乱数シード：", "乱数消費：",
// "先手ダイス：自動");
// "手合割：5五将棋", a board diagram with its hands and "後手番", or neither
// for the initial position; numbered move lines ("   1 ２四銀(33)", "同　玉(11)",
// "３四歩打", "３一銀成(32)", "３一銀不成(32)"; a time column after the
// move is read past), each optionally followed by the changes of the dice
// stream ("*乱数シード変更：N", "*乱数消費：K") and its die "*ダイス：3";
// other "*" comments, "まで…" and lines after "変化：" are read past; the
// endings "詰み" and "中断".
//
// CSA: "V2.2", "N+", "N-", "$START_TIME:", the position (see
// CsaPosition.h), moves such as "+5453FU" (the piece after the move) with
// "'reseed N", "'seed draws K" and "'die 3" after each, the "'seed",
// "'seed draws" and "'dice" comments before them, "%TSUMI", "%CHUDAN".
//
// Every move must be legal in its position, and allowed by its die when
// one is given (a side in check plays with 6). The ending of the record is
// that of its last position: checkmate or no move when the side to move has
// no action, else running, or aborted after "中断" / "%CHUDAN".

// Reads a record into gRecord. On a fault returns false, leaves gRecord as
// it was and puts into error the line and what is wrong ("line 12: ３四歩打
// is not a legal move here").
bool readGameRecord(const std::string& text, GameRecord& gRecord, std::string& error);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
