#ifndef TESSARO_INTERFACE_GAME_RECORD_H
#define TESSARO_INTERFACE_GAME_RECORD_H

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
        RECORD_ABORTED     // stopped before an end (the self-play ply cap)
    };

    Game::BoardState::InternState startState;
    PlayerIndex startTurn;
    std::vector<Common::ActionView> actions;  // play coordinates, oldest first
    std::vector<TDiceValue> dice;             // per action, its die (1..5 a column, 6 any)
    std::string names[2];                     // black, white
    std::string startTime;                    // "2026/12/22 06:30:00"
    TSR_UInt32 seed;                          // the seed of the automatic dice
    bool flgAutoDice[2];                      // per side: die rolled automatically
    Ending ending;
};

// Fills the start position, the actions and the ending of a record from a
// controller: the start is the position with the whole history taken back,
// and the side to move then is found from the turns alternating. The dice,
// names, time, seed and dice modes are left as they are.
void collectGameRecord(const GameController& gcCtrl, GameRecord& gRecord);

// Local time as the record headers carry it: "2026/12/22 06:30:00".
std::string formatRecordTime(std::time_t tWhen);

// Writes a KIF record (UTF-8): "#KIF version=2.0 encoding=UTF-8", the
// header keys with a full-width colon, "手合割：5五将棋" for the initial
// position or a board diagram for any other, the seed and the dice modes
// ("乱数シード：", "先手ダイス：自動"), one numbered move a line ("５四歩(55)",
// "同　銀成(43)", "３四歩打"), the die of each move as a "*ダイス：3"
// comment after it, and the ending ("詰み", "まで9手で先手の勝ち").
std::string writeKifRecord(const GameRecord& gRecord);

// Writes a CSA record: version, names, start time, the position as
// writeCsaPosition gives it, one move a line ("+5453FU"), the die of each
// move as a "'die 3" comment after it, and the ending ("%TSUMI").
std::string writeCsaRecord(const GameRecord& gRecord);

// Replaces a file by the text, atomically: the text goes to a temporary
// file beside it, which then takes the file's place, so the file holds
// either its old content or the whole new one. On a failure the temporary
// file is removed, the file is as it was and error names what could not be
// written.
ErrCode saveRecordFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace Interface
}  // namespace tessaro_ns

#endif
