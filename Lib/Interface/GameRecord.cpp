// Game records in the KIF and CSA formats, and their atomic saving.

#include "Interface/GameRecord.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "Common/DefaultShogiPieces.h"
#include "Common/TessaroConst.h"
#include "FileReplace.h"
#include "Game/CsaPosition.h"
#include "Interface/GameController.h"
#include "Interface/TurnRule.h"

namespace tessaro_ns {
namespace Interface {

namespace {

using Common::ActionView;

const int NUM_BLACK_FIELD = 14;  // EFieldPiece: white code = black code + 14

// KIF names per black EFieldPiece 1..14, in moves and on the board diagram.
const char* const s_tblKifMoveName[NUM_BLACK_FIELD + 1] = {
    "", "歩", "香", "桂", "銀", "金", "角", "飛", "玉", "と", "成香", "成桂", "成銀", "馬", "龍"};
const char* const s_tblKifBoardName[NUM_BLACK_FIELD + 1] = {
    "", "歩", "香", "桂", "銀", "金", "角", "飛", "玉", "と", "杏", "圭", "全", "馬", "龍"};
// CSA codes per black EFieldPiece 1..14.
const char* const s_tblCsaName[NUM_BLACK_FIELD + 1] = {
    "", "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "UM", "RY"};

const char* const s_tblFullDigit[6] = {"０", "１", "２", "３", "４", "５"};
const char* const s_tblKanjiNumber[11] = {"〇", "一", "二", "三", "四", "五",
                                          "六", "七", "八", "九", "十"};
const char* const s_tblSideName[2] = {"先手", "後手"};

int blackCode(int fp) {
    return fp > NUM_BLACK_FIELD ? fp - NUM_BLACK_FIELD : fp;
}

// Kanji of a small count, as the hands of a diagram write it.
std::string kanjiNumber(int n) {
    if (n <= 10) {
        return s_tblKanjiNumber[n];
    }
    return std::string(n >= 20 ? s_tblKanjiNumber[n / 10] : "") + "十" +
           (n % 10 != 0 ? s_tblKanjiNumber[n % 10] : "");
}

std::string kifSquare(PosCol xCol, PosRow yRow) {
    return std::string(s_tblFullDigit[xCol]) + s_tblKanjiNumber[yRow];
}

// Tells whether a board move could have promoted: an unpromoted pawn,
// silver, bishop or rook leaving or entering the mover's far row.
bool canPromote(const ActionView& actView) {
    const int code = blackCode(actView.fpMoved);
    const bool promotable = code == Common::FIELD_BLACK_PAWN ||
                            code == Common::FIELD_BLACK_SILVER ||
                            code == Common::FIELD_BLACK_BISHOP || code == Common::FIELD_BLACK_ROOK;
    const int farRow = actView.fpMoved > NUM_BLACK_FIELD ? 5 : 1;
    return promotable && (actView.yPlayOldRow == farRow || actView.yPlayNewRow == farRow);
}

// Writes one KIF move: its name, then the origin in parentheses or nothing
// for a drop.
std::string kifMoveText(const ActionView& actView, const ActionView* ptrPrev) {
    const std::string name = writeKifMoveName(actView, ptrPrev);
    if (actView.hpiDrop != Common::HAND_EMPTY_PIECE) {
        return name;
    }
    return name + "(" + std::to_string(actView.xPlayOldCol) + std::to_string(actView.yPlayOldRow) +
           ")";
}

// Writes a side's hand for the diagram: "飛　角二", or "なし".
std::string kifHand(const Game::BoardState::InternState& st, PlayerIndex side) {
    // Internal hand codes rook, bishop, gold, silver, pawn of black.
    static const int s_tblOrder[5] = {5, 4, 3, 2, 1};
    static const char* const s_tblHandName[6] = {"", "歩", "銀", "金", "角", "飛"};
    std::string out;
    for (const int kind : s_tblOrder) {
        const int count = st.m_hcHands[kind + side * 6];
        if (count <= 0) {
            continue;
        }
        out += out.empty() ? "" : "　";
        out += s_tblHandName[kind];
        out += count > 1 ? kanjiNumber(count) : "";
    }
    return out.empty() ? "なし" : out;
}

// Writes the board diagram of a start position other than the initial one.
std::string kifDiagram(const Game::BoardState::InternState& st, PlayerIndex turn) {
    std::ostringstream out;
    out << "後手の持駒：" << kifHand(st, Common::PLAYER_WHITE) << "\n";
    out << "  ５ ４ ３ ２ １\n+---------------+\n";
    for (int y = 0; y < 5; ++y) {
        out << "|";
        for (int x = 4; x >= 0; --x) {
            Common::ActionView actCell = {};
            Game::BoardState::ActionData actData = {};
            actData.fpAfter = st.m_bsField[Game::BoardState::getMatrixPos(x, y)];
            Game::BoardState::decodeActionData(actData, &actCell);
            const int fp = actCell.fpAfter;
            if (fp == Common::FIELD_EMPTY_SQUARE) {
                out << " ・";
            } else {
                out << (fp > NUM_BLACK_FIELD ? "v" : " ") << s_tblKifBoardName[blackCode(fp)];
            }
        }
        out << "|" << s_tblKanjiNumber[y + 1] << "\n";
    }
    out << "+---------------+\n";
    out << "先手の持駒：" << kifHand(st, Common::PLAYER_BLACK) << "\n";
    if (turn == Common::PLAYER_WHITE) {
        out << "後手番\n";
    }
    return out.str();
}

bool isInitialPosition(const Game::BoardState::InternState& st, PlayerIndex turn) {
    Game::BoardState::InternState stInit = {};
    Game::BoardState::resetGameBoard(&stInit);
    for (int i = 0; i < Game::BoardState::BOARD_SIZE; ++i) {
        if (st.m_bsField[i] != stInit.m_bsField[i]) {
            return false;
        }
    }
    for (int h = 1; h < Game::BoardState::NUM_IHAND_TYPES; ++h) {
        if (st.m_hcHands[h] != 0) {
            return false;
        }
    }
    return turn == Common::PLAYER_BLACK;
}

// The winner when the side to move has no action: checkmated it lost,
// outside check it won.
PlayerIndex winnerWithoutAction(GameRecord::Ending ending, PlayerIndex sideToMove) {
    return ending == GameRecord::RECORD_CHECKMATE ? sideToMove ^ Common::PLAYER_OPPOSITE
                                                  : sideToMove;
}

// The side to move once every action of the record is played.
PlayerIndex finalTurn(const GameRecord& gRecord) {
    return gRecord.startTurn ^ static_cast<PlayerIndex>(gRecord.actions.size() & 1);
}

// The winner of a finished record: a checkmated side loses, a side without
// an action outside check wins.
PlayerIndex winnerOf(const GameRecord& gRecord) {
    return winnerWithoutAction(gRecord.ending, finalTurn(gRecord));
}

// Tells whether the die of action i is known.
bool hasDie(const GameRecord& gRecord, size_t i) {
    return i < gRecord.dice.size() && gRecord.dice[i] >= 1 && gRecord.dice[i] <= 6;
}

// Writes the changes of the dice stream marked at action ply, one comment
// line each: a new seed, then the draws of the seed in effect when a new
// seed does not start at none. seedNow follows the seed in effect.
void writeStreamMarks(std::ostream& out, const GameRecord& gRecord, std::size_t ply,
                      TSR_UInt32& seedNow, const char* newSeed, const char* draws) {
    for (const GameRecord::DiceStreamMark& mark : gRecord.streamMarks) {
        if (mark.ply != ply) {
            continue;
        }
        const bool flgNewSeed = mark.seed != seedNow;
        if (flgNewSeed) {
            out << newSeed << mark.seed << "\n";
            seedNow = mark.seed;
        }
        if (!flgNewSeed || mark.draws != 0) {
            out << draws << mark.draws << "\n";
        }
    }
}

std::string csaMoveText(const ActionView& actView) {
    std::string out = actView.fpAfter > NUM_BLACK_FIELD ? "-" : "+";
    if (actView.hpiDrop != Common::HAND_EMPTY_PIECE) {
        out += "00";
    } else {
        out += std::to_string(actView.xPlayOldCol) + std::to_string(actView.yPlayOldRow);
    }
    return out + std::to_string(actView.xPlayNewCol) + std::to_string(actView.yPlayNewRow) +
           s_tblCsaName[blackCode(actView.fpAfter)];
}

}  // namespace

std::string writeKifMoveName(const ActionView& actView, const ActionView* ptrPrev) {
    std::string out;
    if (ptrPrev != nullptr && ptrPrev->xPlayNewCol == actView.xPlayNewCol &&
        ptrPrev->yPlayNewRow == actView.yPlayNewRow) {
        out += "同　";
    } else {
        out += kifSquare(actView.xPlayNewCol, actView.yPlayNewRow);
    }
    if (actView.hpiDrop != Common::HAND_EMPTY_PIECE) {
        return out + s_tblKifMoveName[blackCode(actView.fpAfter)] + "打";
    }
    out += s_tblKifMoveName[blackCode(actView.fpMoved)];
    if (actView.fpAfter != actView.fpMoved) {
        out += "成";
    } else if (canPromote(actView)) {
        out += "不成";
    }
    return out;
}

std::string writeKifEndingLine(GameRecord::Ending ending, std::size_t numMoves,
                               PlayerIndex sideToMove) {
    const std::string head = "まで" + std::to_string(numMoves) + "手で";
    switch (ending) {
        case GameRecord::RECORD_CHECKMATE:
        case GameRecord::RECORD_NO_MOVE:
            return head + s_tblSideName[winnerWithoutAction(ending, sideToMove)] + "の勝ち";
        case GameRecord::RECORD_ABORTED:
            return head + "中断";
        case GameRecord::RECORD_RESIGNED:
            return head + s_tblSideName[sideToMove ^ Common::PLAYER_OPPOSITE] + "の勝ち";
        case GameRecord::RECORD_TIME_UP:
            return head + "時間切れにより" + s_tblSideName[sideToMove ^ Common::PLAYER_OPPOSITE] +
                   "の勝ち";
        case GameRecord::RECORD_ILLEGAL_MOVE:
        case GameRecord::RECORD_ILLEGAL_ACTION:
            return head + s_tblSideName[sideToMove] + "の反則負け";
        case GameRecord::RECORD_RUNNING:
            break;
    }
    return std::string();
}

// Takes the history back on a copy of the position to find the start.
void collectGameRecord(const GameController& gcCtrl, GameRecord& gRecord) {
    gcCtrl.writeActionList(gRecord.actions);
    Game::BoardState::InternState st = {};
    gcCtrl.getBoardState().cloneInternState(&st);
    for (size_t i = gRecord.actions.size(); i-- > 0;) {
        Game::BoardState::ActionData actData = {};
        Game::BoardState::encodeActionData(gRecord.actions[i], &actData);
        Game::BoardState::playBackward(actData, st);
    }
    gRecord.startState = st;
    gRecord.startTurn =
        gcCtrl.getCurrentPlayer() ^ static_cast<PlayerIndex>(gRecord.actions.size() & 1);

    switch (judgeGameEnding(gcCtrl)) {
        case GAME_GOES_ON:
            gRecord.ending = GameRecord::RECORD_RUNNING;
            break;
        case GAME_CHECKMATE:
            gRecord.ending = GameRecord::RECORD_CHECKMATE;
            break;
        case GAME_NO_MOVE:
            gRecord.ending = GameRecord::RECORD_NO_MOVE;
            break;
    }
}

std::string formatRecordTime(std::time_t tWhen) {
    char buf[32] = {};
    std::tm tmLocal = {};
#ifdef _WIN32
    localtime_s(&tmLocal, &tWhen);
#else
    localtime_r(&tWhen, &tmLocal);
#endif
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tmLocal);
    return buf;
}

// Header, start position, the moves with their dice, then the ending.
std::string writeKifRecord(const GameRecord& gRecord) {
    std::ostringstream out;
    out << "#KIF version=2.0 encoding=UTF-8\n";
    out << "開始日時：" << gRecord.startTime << "\n";
    if (isInitialPosition(gRecord.startState, gRecord.startTurn)) {
        out << "手合割：5五将棋\n";
    } else {
        out << kifDiagram(gRecord.startState, gRecord.startTurn);
    }
    out << "先手：" << gRecord.names[0] << "\n";
    out << "後手：" << gRecord.names[1] << "\n";
    out << "乱数シード：" << gRecord.seed << "\n";
    out << "乱数消費：" << gRecord.seedDraws << "\n";
    for (int side = 0; side < 2; ++side) {
        out << s_tblSideName[side] << "ダイス：" << (gRecord.flgAutoDice[side] ? "自動" : "手動")
            << "\n";
    }
    out << "手数----指手---------消費時間--\n";
    const size_t numMoves = gRecord.actions.size();
    TSR_UInt32 seedNow = gRecord.seed;
    for (size_t i = 0; i < numMoves; ++i) {
        char num[16];
        std::snprintf(num, sizeof num, "%4d ", static_cast<int>(i + 1));
        out << num << kifMoveText(gRecord.actions[i], i > 0 ? &gRecord.actions[i - 1] : nullptr)
            << "\n";
        writeStreamMarks(out, gRecord, i, seedNow, "*乱数シード変更：", "*乱数消費：");
        if (hasDie(gRecord, i)) {
            out << "*ダイス：" << gRecord.dice[i] << "\n";
        }
    }
    char num[16];
    std::snprintf(num, sizeof num, "%4d ", static_cast<int>(numMoves + 1));
    switch (gRecord.ending) {
        case GameRecord::RECORD_CHECKMATE:
            out << num << "詰み\n";
            out << writeKifEndingLine(gRecord.ending, numMoves, finalTurn(gRecord)) << "\n";
            break;
        case GameRecord::RECORD_NO_MOVE:
            // No KIF ending names this: the comment says why the side to
            // move wins.
            out << "*" << s_tblSideName[finalTurn(gRecord)] << "に指せる手がなく、王手でもないため"
                << s_tblSideName[winnerOf(gRecord)] << "の勝ち\n";
            out << writeKifEndingLine(gRecord.ending, numMoves, finalTurn(gRecord)) << "\n";
            break;
        case GameRecord::RECORD_ABORTED:
            out << num << "中断\n";
            out << writeKifEndingLine(gRecord.ending, numMoves, finalTurn(gRecord)) << "\n";
            break;
        case GameRecord::RECORD_RESIGNED:
        case GameRecord::RECORD_TIME_UP:
        case GameRecord::RECORD_ILLEGAL_MOVE:
        case GameRecord::RECORD_ILLEGAL_ACTION: {
            // The side to move lost; KIF has one word for every kind of foul.
            out << num;
            if (gRecord.ending == GameRecord::RECORD_RESIGNED) {
                out << "投了\n";
            } else {
                out << (gRecord.ending == GameRecord::RECORD_TIME_UP ? "切れ負け\n" : "反則負け\n");
            }
            if (!gRecord.endNote.empty()) {
                out << "*" << gRecord.endNote << "\n";
            }
            out << writeKifEndingLine(gRecord.ending, numMoves, finalTurn(gRecord)) << "\n";
            break;
        }
        case GameRecord::RECORD_RUNNING:
            break;
    }
    return out.str();
}

std::string writeCsaRecord(const GameRecord& gRecord) {
    std::ostringstream out;
    out << "V2.2\n";
    out << "N+" << gRecord.names[0] << "\n";
    out << "N-" << gRecord.names[1] << "\n";
    out << "$START_TIME:" << gRecord.startTime << "\n";
    out << "'seed " << gRecord.seed << "\n";
    out << "'seed draws " << gRecord.seedDraws << "\n";
    out << "'dice black " << (gRecord.flgAutoDice[0] ? "auto" : "manual") << ", white "
        << (gRecord.flgAutoDice[1] ? "auto" : "manual") << "\n";
    out << Game::writeCsaPosition(gRecord.startState, gRecord.startTurn);
    TSR_UInt32 seedNow = gRecord.seed;
    for (size_t i = 0; i < gRecord.actions.size(); ++i) {
        out << csaMoveText(gRecord.actions[i]) << "\n";
        writeStreamMarks(out, gRecord, i, seedNow, "'reseed ", "'seed draws ");
        if (hasDie(gRecord, i)) {
            out << "'die " << gRecord.dice[i] << "\n";
        }
    }
    static const char* const s_tblCsaSide[2] = {"black", "white"};
    switch (gRecord.ending) {
        case GameRecord::RECORD_CHECKMATE:
            out << "%TSUMI\n";
            break;
        case GameRecord::RECORD_NO_MOVE:
            out << "'no move outside check: " << s_tblCsaSide[winnerOf(gRecord)] << " wins\n";
            break;
        case GameRecord::RECORD_ABORTED:
            out << "%CHUDAN\n";
            break;
        case GameRecord::RECORD_RESIGNED:
        case GameRecord::RECORD_TIME_UP:
        case GameRecord::RECORD_ILLEGAL_MOVE:
        case GameRecord::RECORD_ILLEGAL_ACTION:
            if (!gRecord.endNote.empty()) {
                out << "'" << gRecord.endNote << "\n";
            }
            if (gRecord.ending == GameRecord::RECORD_RESIGNED) {
                out << "%TORYO\n";
            } else if (gRecord.ending == GameRecord::RECORD_TIME_UP) {
                out << "%TIME_UP\n";
            } else if (gRecord.ending == GameRecord::RECORD_ILLEGAL_MOVE) {
                out << "%ILLEGAL_MOVE\n";
            } else {
                out << (finalTurn(gRecord) == Common::PLAYER_BLACK ? "%+" : "%-")
                    << "ILLEGAL_ACTION\n";
            }
            break;
        case GameRecord::RECORD_RUNNING:
            break;
    }
    return out.str();
}

namespace {

// The temporary files being written now, for an interrupt to remove: a
// slot holds a path while its flag is set. Enough for every thread of a
// match; a write that finds no free slot goes unregistered.
const int MAX_PENDING_FILES = 64;
const std::size_t MAX_PENDING_PATH = 1024;
std::atomic<bool> g_tblPendingBusy[MAX_PENDING_FILES];
std::atomic<bool> g_tblPendingSet[MAX_PENDING_FILES];
char g_tblPendingPath[MAX_PENDING_FILES][MAX_PENDING_PATH];

// Registers a temporary file; -1 when it cannot be.
int registerPendingFile(const std::string& path) {
    if (path.size() >= MAX_PENDING_PATH) {
        return -1;
    }
    for (int i = 0; i < MAX_PENDING_FILES; ++i) {
        bool expected = false;
        if (g_tblPendingBusy[i].compare_exchange_strong(expected, true)) {
            std::memcpy(g_tblPendingPath[i], path.c_str(), path.size() + 1);
            g_tblPendingSet[i].store(true);
            return i;
        }
    }
    return -1;
}

void unregisterPendingFile(int slot) {
    if (slot >= 0) {
        g_tblPendingSet[slot].store(false);
        g_tblPendingBusy[slot].store(false);
    }
}

// The reason of the last failed call, or a plain word when the system gave
// none.
std::string lastReason() {
    return errno != 0 ? std::strerror(errno) : "the system refused it";
}

// Finds the file to replace: the path itself, or the regular file a
// symbolic link leads to. False with the reason when the path is something
// else (a folder, a device, a pipe) or a link that leads nowhere.
bool findRecordTarget(const std::string& path, std::string& target, std::string& reason) {
    namespace fs = std::filesystem;
    std::error_code err;
    const fs::file_status stLink = fs::symlink_status(path, err);
    if (err && stLink.type() != fs::file_type::not_found) {
        reason = err.message();
        return false;
    }
    target = path;
    if (fs::is_symlink(stLink)) {
        const fs::path pathTarget = fs::canonical(path, err);
        if (err) {
            reason = "it is a symbolic link to nothing that exists";
            return false;
        }
        target = pathTarget.string();
    }
    const fs::file_status st = fs::status(target, err);
    if (st.type() == fs::file_type::not_found || fs::is_regular_file(st)) {
        return true;
    }
    reason = fs::is_directory(st) ? "it is a folder" : "it is not a regular file";
    return false;
}

}  // namespace

void removeUnfinishedRecordFiles() {
    for (int i = 0; i < MAX_PENDING_FILES; ++i) {
        if (g_tblPendingSet[i].load()) {
            removeFileNow(g_tblPendingPath[i]);
        }
    }
}

// Writes the temporary file completely before it replaces the record; a
// temporary file left by an earlier run is replaced.
ErrCode saveRecordFile(const std::string& path, const std::string& text, std::string& error) {
    std::string target;
    std::string reason;
    if (!findRecordTarget(path, target, reason)) {
        error = "cannot write the record file '" + path + "': " + reason;
        return ERR_FILE_OPEN_ERROR;
    }
    const std::string tmpPath = target + ".tmp";
    std::error_code errTmp;
    const std::filesystem::file_status stTmp = std::filesystem::symlink_status(tmpPath, errTmp);
    if (std::filesystem::exists(stTmp) && !std::filesystem::is_regular_file(stTmp) &&
        !std::filesystem::is_symlink(stTmp)) {
        error = "cannot write the record file '" + path + "': its temporary file '" + tmpPath +
                "' is in the way";
        return ERR_FILE_OPEN_ERROR;
    }
    std::remove(tmpPath.c_str());
    const int slot = registerPendingFile(tmpPath);
    errno = 0;
    std::FILE* ptrFile = std::fopen(tmpPath.c_str(), "wb");
    bool flgWritten = ptrFile != nullptr;
    if (flgWritten) {
        flgWritten = std::fwrite(text.data(), 1, text.size(), ptrFile) == text.size() &&
                     std::fflush(ptrFile) == 0;
        const int errWrite = errno;
        flgWritten = std::fclose(ptrFile) == 0 && flgWritten;
        errno = flgWritten ? 0 : (errWrite != 0 ? errWrite : errno);
    }
    if (!flgWritten) {
        error = "cannot write the record file '" + path + "': " + lastReason();
        std::remove(tmpPath.c_str());
        unregisterPendingFile(slot);
        return ERR_FILE_OPEN_ERROR;
    }
    errno = 0;
    if (!replaceFileWith(tmpPath, target)) {
        error = "cannot replace the record file '" + path + "': " + lastReason();
        std::remove(tmpPath.c_str());
        unregisterPendingFile(slot);
        return ERR_FILE_OPEN_ERROR;
    }
    unregisterPendingFile(slot);
    return ERR_SUCCESS;
}

}  // namespace Interface
}  // namespace tessaro_ns
