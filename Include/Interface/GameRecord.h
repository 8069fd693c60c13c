#ifndef TESSARO_INTERFACE_GAME_RECORD_H
#define TESSARO_INTERFACE_GAME_RECORD_H

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/ConfiguredTessaro.h"
#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Interface {

class GameController;

// A whole game as other shogi programs read it: where it started, every
// action with the die it was played under, the players, the dice and how
// it ended.
struct GameRecord {
    // How the record ends.
    enum Ending {
        RECORD_RUNNING,    // the game goes on: no ending is written
        RECORD_CHECKMATE,  // the side to move has no action and is in check: it lost
        RECORD_NO_MOVE,    // the side to move has no action outside check: it won
        RECORD_ABORTED,    // stopped before an end (the self-play ply cap)
        // The side to move lost off the board; endNote says how.
        RECORD_RESIGNED,       // it resigned
        RECORD_TIME_UP,        // it gave no move in time
        RECORD_ILLEGAL_MOVE,   // it answered a move it may not play
        RECORD_ILLEGAL_ACTION  // it failed otherwise (it ended, or stopped reading)
    };

    // A change of the dice stream during the game, at the die of action
    // ply (from 0): from there on the automatic dice are the outputs of
    // seed after its first draws ones. A new seed starts with no draws; a
    // take-back, or a die rolled by hand, leaves the stream further on than
    // a replay from the start would stand.
    struct DiceStreamMark {
        std::size_t ply;
        TSR_UInt32 seed;
        TSR_UInt64 draws;
    };

    Game::BoardState::InternState startState;
    PlayerIndex startTurn;
    std::vector<Common::ActionView> actions;  // play coordinates, oldest first
    std::vector<TDiceValue> dice;             // per action, its die (1..5 a column, 6 any)
    std::string names[2];                     // black, white
    std::string startTime;                    // "2026/12/22 06:30:00"
    // The automatic dice replay from these: each move of a side with
    // automatic dice outside check takes the next output of the stream.
    TSR_UInt32 seed;                          // the seed in effect at the start
    TSR_UInt64 seedDraws;                     // outputs of it drawn before the first move
    std::vector<DiceStreamMark> streamMarks;  // by ply, oldest first
    bool flgAutoDice[2];                      // per side: die rolled automatically
    Ending ending;
    std::string endNote;  // a comment on the ending (why a side lost); empty for none
};

// Fills the start position, the actions and the ending of a record from a
// controller: the start is the position with the whole history taken back,
// and the side to move then is found from the turns alternating. The dice,
// names, time, dice stream and dice modes are left as they are.
void collectGameRecord(const GameController& gcCtrl, GameRecord& gRecord);

// Local time as the record headers carry it: "2026/12/22 06:30:00".
std::string formatRecordTime(std::time_t tWhen);

// Writes one move as a KIF record names it, without its origin: the
// destination ("同　" when it repeats the previous move's, ptrPrev null for
// the first move), the piece, then "成", "不成" or "打" ("２四角",
// "同　銀成", "３四歩打").
std::string writeKifMoveName(const Common::ActionView& actView, const Common::ActionView* ptrPrev);

// The last line of a finished KIF record: "まで40手で先手の勝ち" after numMoves
// moves with sideToMove to move and without an action (checkmated: it
// lost; outside check: it won), "まで40手で中断" for a game stopped before
// an end, for a loss of sideToMove off the board "まで40手で先手の勝ち"
// (resigned), "まで40手で時間切れにより先手の勝ち" or "まで40手で後手の反則負け",
// and empty while the game goes on.
std::string writeKifEndingLine(GameRecord::Ending ending, std::size_t numMoves,
                               PlayerIndex sideToMove);

// Writes a KIF record (UTF-8): "#KIF version=2.0 encoding=UTF-8", the
// header keys with a full-width colon, "手合割：5五将棋" for the initial
// position or a board diagram for any other, the seed and the outputs
// drawn from it before the first move ("乱数シード：", "乱数消費："), the
// dice modes ("先手ダイス：自動"), one numbered move a line ("５四歩(55)",
// "同　銀成(43)", "３四歩打"), after it a change of the dice stream
// ("*乱数シード変更：N" for a new seed, "*乱数消費：K" for the draws of the
// seed in effect) and the die of the move ("*ダイス：3"), and the ending
// ("詰み", "まで9手で先手の勝ち"); a loss off the board is "投了", "切れ負け" or
// "反則負け", its note a comment after it.
std::string writeKifRecord(const GameRecord& gRecord);

// Writes a CSA record: version, names, start time, the position as
// writeCsaPosition gives it, one move a line ("+5453FU"), after it a
// change of the dice stream ("'reseed N", "'seed draws K") and the die of
// the move ("'die 3"), and the ending ("%TSUMI"; "%TORYO", "%TIME_UP",
// "%ILLEGAL_MOVE" or "%-ILLEGAL_ACTION" for a loss off the board, after
// its note as a comment).
std::string writeCsaRecord(const GameRecord& gRecord);

// Replaces a file by the text, atomically: the text goes to a temporary
// file beside it (".tmp" added), which then takes the file's place, so the
// file holds either its old content or the whole new one. A symbolic link
// is followed and the regular file it leads to is replaced; a path that is
// anything else than a regular file or nothing (a folder, a device, a
// pipe) is refused. On a failure the temporary file is removed, the file
// is as it was and error names the file and the reason.
ErrCode saveRecordFile(const std::string& path, const std::string& text, std::string& error);

// Removes the temporary files saveRecordFile is writing at this moment.
// Safe inside a signal handler, for an interrupted program to leave none
// behind.
void removeUnfinishedRecordFiles();

}  // namespace Interface
}  // namespace tessaro_ns

#endif
