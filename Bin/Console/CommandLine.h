#ifndef TESSARO_CONSOLE_COMMAND_LINE_H
#define TESSARO_CONSOLE_COMMAND_LINE_H

#include <string>
#include <vector>

#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Console {

// Exit statuses shared by all subcommands.
enum { EXIT_DONE = 0, EXIT_NEGATIVE = 1, EXIT_USAGE = 2 };

// Writes "tessaro <command>: <message>" and a hint to --help on stderr and
// returns EXIT_USAGE, so that a command can `return usageError(...)`.
int usageError(const std::string& command, const std::string& message);

// Reads a whole decimal integer within [lo, hi]; false for anything else.
bool parseInteger(const std::string& text, long long lo, long long hi, long long& value);

// Reads an SFEN position that a game can reach; on a bad text or a position
// no game reaches writes the reason for the command and returns false.
bool readPosition(const std::string& command, const std::string& sfen,
                  Game::BoardState::InternState& state, PlayerIndex& turn);

}  // namespace Console
}  // namespace tessaro_ns

#endif
