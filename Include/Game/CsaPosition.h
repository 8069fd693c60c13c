#ifndef TESSARO_GAME_CSA_POSITION_H
#define TESSARO_GAME_CSA_POSITION_H

#include <string>

#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Game {

// Positions in the CSA notation, one statement a line:
//
//   P1-HI-KA-GI-KI-OU      rows P1 (white's back rank) to P5, files 5 to 1,
//   P2 *  *  *  * -FU      " * " an empty square, "+" black, "-" white, and
//   P3 *  *  *  *  *       FU GI KI KA HI OU, TO NG UM RY promoted;
//   P4+FU *  *  *  *
//   P5+OU+KI+GI+KA+HI
//   P+00FU                 pieces in black's hand ("P-" white's; "00AL" all
//   P-                     pieces on neither board nor hand)
//   +                      the side to move: "+" black, "-" white
//
// "PI" instead of the rows is the initial position, optionally followed by
// pieces taken off it, each as square and code ("PI15HI": no black rook).
// "P+" and "P-" with a square instead of "00" put a piece on the board.
//
// One-line form (for an edit box): the same statements separated by ",",
// as the CSA format allows: "P1-HI-KA-GI-KI-OU,P2 *  *  *  * -FU,...,+".
// Spaces between the squares of a row may be left out or added. A version
// line ("V2.2"), names ("N+", "N-"), "$" header lines and "'" comments are
// read past, so the position part of a CSA record reads as it is; a move
// line is refused, since a position is asked for.

// Reads a CSA position into pos. On a fault, or a position no game can
// reach, returns false, leaves pos unchanged and puts into error what is
// wrong and in which statement.
bool parseCsaPosition(const std::string& text, SfenPosition& pos, std::string& error);

// Writes a position: the five rows, both hands (empty ones as "P+" and
// "P-") and the side to move, each statement followed by a line end.
std::string writeCsaPosition(const BoardState::InternState& state, PlayerIndex turn);

// The same statements on one line, separated by ",".
std::string writeCsaPositionLine(const BoardState::InternState& state, PlayerIndex turn);

}  // namespace Game
}  // namespace tessaro_ns

#endif
