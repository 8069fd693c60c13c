// tessaro perft: counts the leaves of the legal-move tree.

#include <chrono>
#include <iostream>

#include "CommandLine.h"
#include "Commands.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Console {

// Counts the positions reached after exactly DEPTH plies from a given or the initial position, and
// with --divide also prints the share of each first move. Arguments are checked in full before the
// position is read, and the position before any counting. The divided count plays each first move
// itself and leaves the rest to the same counter that the plain count uses, so both ways end in
// the same total.
int runPerft(const Arguments& args) {
    const std::string command = "perft";
    std::string sfen = Game::INITIAL_SFEN;
    bool divide = false;
    bool haveDepth = false;
    long long depth = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--sfen") {
            if (i + 1 == args.size()) {
                return usageError(command, "--sfen needs a position");
            }
            // Steps past the value so that the loop does not read it again as an argument.
            sfen = args[++i];
        } else if (arg == "--divide") {
            divide = true;
        } else if (!arg.empty() && arg[0] == '-' && arg != "0" &&
                   !(arg.size() > 1 && arg[1] >= '0' && arg[1] <= '9')) {
            // A dash followed by a digit is let through: "-5" reaches the depth check and is
            // refused as out of range, while "-x" or a lone "-" is refused here.
            return usageError(command, "unknown option '" + arg + "'");
        } else if (haveDepth) {
            // Reached by a second number, since only one depth is accepted: "3 4" complains about
            // '4'.
            return usageError(command, "unexpected argument '" + arg + "'");
        } else if (!parseInteger(arg, 0, 12, depth)) {
            return usageError(command,
                              "DEPTH must be a whole number from 0 to 12, not '" + arg + "'");
        } else {
            haveDepth = true;
        }
    }
    if (!haveDepth) {
        return usageError(command, "missing DEPTH");
    }
    Game::BoardState::InternState state;
    PlayerIndex turn = 0;
    if (!readPosition(command, sfen, state, turn)) {
        return EXIT_USAGE;
    }

    unsigned long long nodes = 0;
    // Depth 0 has no first move to divide by and would pass -1 to the counter, so it takes the
    // plain count.
    if (divide && depth > 0) {
        Game::BoardState::ActionList actions;
        Game::BoardState::makeLegalActionList(state, turn, 0, actions);
        for (const Game::BoardState::ActionData& act : actions) {
            // Each move is played on a fresh copy, because playForward changes the state and the
            // next move must start from the root again.
            Game::BoardState::InternState next = state;
            Game::BoardState::playForward(act, next);
            // One ply has been played, so the other side moves (turn ^ 1 swaps 0 and 1) with one
            // ply less to go: at depth 3 each first move is counted to depth 2.
            const unsigned long long count =
                Game::BoardState::countLeafNodes(next, turn ^ 1, static_cast<int>(depth) - 1);
            std::cout << Game::writeUsiAction(act) << ": " << count << "\n";
            nodes += count;
        }
    } else {
        nodes = Game::BoardState::countLeafNodes(state, turn, static_cast<int>(depth));
    }
    // Printed in both modes; a divided count without any legal first move gives just "nodes 0".
    std::cout << "nodes " << nodes << std::endl;
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
