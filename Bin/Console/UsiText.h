#ifndef TESSARO_CONSOLE_USI_TEXT_H
#define TESSARO_CONSOLE_USI_TEXT_H

#include <string>
#include <vector>

#include "Common/ActionView.h"

namespace tessaro_ns {
namespace Console {

// Moves as USI text for the 5 x 5 board: "5d5c", "5b5a+", "P*3c" (file 1
// to 5 from black's right, rank a to e from the top; drops in upper case
// for both sides).

// Writes an action (play coordinates) in USI notation.
std::string usiMoveText(const Common::ActionView& actView);

// Finds the action of a list that the USI text names; null when none does.
const Common::ActionView* findUsiMove(const std::vector<Common::ActionView>& actList,
                                      const std::string& text);

// Splits a line into its words (spaces, tabs and other white space).
std::vector<std::string> splitWords(const std::string& line);

// Shows text received from the other side in a message, in quotes: at
// most maxBytes of it, every byte outside printable ASCII as \xNN, and
// "...(N bytes)" after a cut: "'5d5c'", "'abc\x07'", "'aaaa...(200000 bytes)'".
std::string quotedPrefix(const std::string& text, std::size_t maxBytes = 40);

}  // namespace Console
}  // namespace tessaro_ns

#endif
