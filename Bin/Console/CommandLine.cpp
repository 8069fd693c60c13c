/*
 * Turns the text of command-line arguments into checked values and loads positions and engines
 * into a game controller. The readers return false on bad input and leave their output arguments
 * untouched, so a caller can stop at once. Except for the plain integer parser and the engine
 * setter, they have already reported the reason through the shared usage message by then.
 */
#include "CommandLine.h"

#include <iostream>
#include <stdexcept>

#include "Common/ViewBuffer.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Console {

int usageError(const std::string& command, const std::string& message) {
    std::cerr << "tessaro " << command << ": " << message << "\n"
              << "Run 'tessaro " << command << " --help' for its usage.\n";
    return EXIT_USAGE;
}

bool parseInteger(const std::string& text, long long lo, long long hi, long long& value) {
    // Eighteen characters, sign included, keep the sum below from overflowing: the largest,
    // 999999999999999999, fits a long long.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    std::size_t i = (text[0] == '-') ? 1 : 0;
    // A lone "-" has no digits and is refused.
    if (i == text.size()) {
        return false;
    }
    long long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        // "-42" builds 4, then 42, and is negated after the loop; a leading "+" or a space fails
        // the digit test above.
        result = result * 10 + (text[i] - '0');
    }
    if (text[0] == '-') {
        result = -result;
    }
    if (result < lo || result > hi) {
        return false;
    }
    value = result;
    return true;
}

bool readPosition(const std::string& command, const std::string& sfen,
                  Game::BoardState::InternState& state, PlayerIndex& turn) {
    Game::SfenPosition pos;
    std::string error;
    if (!Game::parseSfen(sfen, pos, error)) {
        usageError(command, "bad position: " + error);
        return false;
    }
    state = pos.state;
    turn = pos.turn;
    return true;
}

// On success i is left on the value, so the caller's own increment moves to the next option; a
// value starting with "-" is taken like any other.
bool takeOptionValue(const std::string& command, const std::vector<std::string>& args,
                     std::size_t& i, const std::string& what, std::string& value) {
    if (i + 1 >= args.size()) {
        usageError(command, args[i] + " needs " + what);
        return false;
    }
    value = args[++i];
    return true;
}

// Loads a position given as SFEN text into the controller.
bool setupControllerPosition(const std::string& command, const std::string& sfen,
                             Interface::GameController& gcCtrl) {
    Game::BoardState::InternState state;
    PlayerIndex turn = Common::PLAYER_BLACK;
    if (!readPosition(command, sfen, state, turn)) {
        return false;
    }
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(state, bufView);
    gcCtrl.setupPosition(bufView, turn);
    return true;
}

bool readDieValue(const std::string& command, const std::string& text, int& die) {
    long long value = 0;
    if (!parseInteger(text, 1, 6, value)) {
        usageError(command,
                   "the die must be 1 to 5 (a column) or 6 (any move), not '" + text + "'");
        return false;
    }
    // The range check has limited value to 1 to 6, so the narrowing loses nothing.
    die = static_cast<int>(value);
    return true;
}

// A refused name gives false whether the controller returns an error code or throws a
// runtime_error; other exceptions pass through.
bool setEngine(Interface::GameController& gcCtrl, PlayerIndex side, const std::string& name) {
    try {
        return gcCtrl.setComputerEngine(side, name) == ERR_SUCCESS;
    } catch (const std::runtime_error&) {
        // The factory has written its "Invalid Engine Name" line already.
        return false;
    }
}

}  // namespace Console
}  // namespace tessaro_ns
