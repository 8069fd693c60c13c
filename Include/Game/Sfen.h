#ifndef TESSARO_GAME_SFEN_H
#define TESSARO_GAME_SFEN_H

#include <string>

#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Game {

// Positions and moves as text, in the notation shogi engines exchange.
//
// SFEN: ranks from the top row (white's back rank) to the bottom, files 5
// to 1 within a rank; pieces P S G B R K, "+" before a promoted piece, upper
// case black; side "b" or "w"; hands like "2Pb" or "-"; an optional move
// number. The initial position is "rbsgk/4p/5/P4/KGSBR b - 1".
// USI moves: "5d5c", "5b5a+", "P*3c" (file 1..5, rank a..e from the top).

extern const char* const INITIAL_SFEN;

struct SfenPosition {
    BoardState::InternState state;
    PlayerIndex turn;
    int moveNumber;
};

// Reads an SFEN text into pos. On malformed text, or a position no game can
// reach (see checkReachablePosition), returns false, leaves pos unchanged
// and puts into error what is wrong and where.
bool parseSfen(const std::string& text, SfenPosition& pos, std::string& error);

// Reads an SFEN text as written, refusing only malformed text: for setting
// up the positions the rules must cope with although no game reaches them
// (a side without its king, a side left in check).
bool parseSfenLayout(const std::string& text, SfenPosition& pos, std::string& error);

// Writes a position with its side to move.
std::string writeSfen(const BoardState::InternState& state, PlayerIndex turn, int moveNumber = 1);

// Writes one action in USI notation.
std::string writeUsiAction(const BoardState::ActionData& act);

}  // namespace Game
}  // namespace tessaro_ns

#endif
