#ifndef TESSARO_CONSOLE_CONSOLE_GAME_H
#define TESSARO_CONSOLE_CONSOLE_GAME_H

#include <cstddef>
#include <string>
#include <vector>

#include "Common/ConfiguredTessaro.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Console {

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

// Decides who won when the side to move has no action at all: without an
// action in check it is checkmated; outside check the controller's
// game-over test records the side that cannot move as the winner. Returns
// the winning side.
PlayerIndex winnerWithoutAction(Interface::GameController& gcCtrl, PlayerIndex side);

// Writes an action as a line of the game record file carries it, without
// the line end.
std::string recordText(const Interface::GameController& gcCtrl,
                       const Interface::GameController::ActionView& actView);

// Folds a value into a running signature (64-bit FNV-1a over its eight
// bytes); start from SIGNATURE_BASIS.
const unsigned long long SIGNATURE_BASIS = 14695981039346656037ull;
unsigned long long foldSignature(unsigned long long sig, long long value);

// Folds the fields that make an action what it is (those isEquals compares).
unsigned long long foldAction(unsigned long long sig,
                              const Interface::GameController::ActionView& actView);

}  // namespace Console
}  // namespace tessaro_ns

#endif
