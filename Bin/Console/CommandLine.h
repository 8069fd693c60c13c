#ifndef TESSARO_CONSOLE_COMMAND_LINE_H
#define TESSARO_CONSOLE_COMMAND_LINE_H

#include <cstddef>
#include <string>
#include <vector>

#include "Common/TessaroTypes.h"
#include "Game/BoardState.h"
#include "Interface/GameController.h"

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

// Takes the value that follows the option args[i] and steps i onto it;
// without one writes "<option> needs <what>" for the command and returns
// false.
bool takeOptionValue(const std::string& command, const std::vector<std::string>& args,
                     std::size_t& i, const std::string& what, std::string& value);

// Loads an SFEN position into a controller as a fresh game; on a bad text writes the reason for the
// command and returns false, leaving the controller as it was.
bool setupControllerPosition(const std::string& command, const std::string& sfen,
                             Interface::GameController& gcCtrl);

// Reads a die value 1..6 given on the command line; on a bad value writes
// the reason for the command and returns false.
bool readDieValue(const std::string& command, const std::string& text, int& die);

// Gives the named computer player to one side. An unknown name has already
// been reported by the factory when this returns false.
bool setEngine(Interface::GameController& gcCtrl, PlayerIndex side, const std::string& name);

}  // namespace Console
}  // namespace tessaro_ns

#endif
