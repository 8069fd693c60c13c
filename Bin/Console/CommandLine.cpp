#include "CommandLine.h"

#include <iostream>

#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Console {

int usageError(const std::string& command, const std::string& message) {
    std::cerr << "tessaro " << command << ": " << message << "\n"
              << "Run 'tessaro " << command << " --help' for its usage.\n";
    return EXIT_USAGE;
}

bool parseInteger(const std::string& text, long long lo, long long hi, long long& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    std::size_t i = (text[0] == '-') ? 1 : 0;
    if (i == text.size()) {
        return false;
    }
    long long result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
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

}  // namespace Console
}  // namespace tessaro_ns
