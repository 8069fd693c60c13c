// tessaro think: one computer player's choice for a position and a die.

#include <iostream>

#include "CommandLine.h"
#include "Commands.h"
#include "Game/Sfen.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Console {

// Asks a freshly made computer player for its action through the
// controller; its trace goes to standard error as it writes it.
int runThink(const Arguments& args) {
    const std::string command = "think";
    std::string sfen = Game::INITIAL_SFEN;
    std::string engine;
    int die = Common::DICE_ANY_MOVE;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == "--sfen") {
            if (!takeOptionValue(command, args, i, "a position", sfen)) {
                return EXIT_USAGE;
            }
        } else if (args[i] == "--die") {
            if (!takeOptionValue(command, args, i, "a value 1 to 6", value) ||
                !readDieValue(command, value, die)) {
                return EXIT_USAGE;
            }
        } else if (args[i] == "--engine") {
            if (!takeOptionValue(command, args, i, "an engine name", engine)) {
                return EXIT_USAGE;
            }
        } else {
            return usageError(command, "unexpected argument '" + args[i] + "'");
        }
    }
    if (engine.empty()) {
        return usageError(command, "missing --engine NAME (level0 to level4 or default)");
    }

    Interface::GameController gcCtrl;
    if (!setupControllerPosition(command, sfen, gcCtrl)) {
        return EXIT_USAGE;
    }
    if (!setEngine(gcCtrl, gcCtrl.getCurrentPlayer(), engine)) {
        return EXIT_USAGE;
    }
    gcCtrl.setConstraint(die);

    Interface::GameController::ActionView actBest = {};
    if (gcCtrl.computeBestAction(actBest) != ERR_SUCCESS) {
        std::cout << "none" << std::endl;
        return EXIT_NEGATIVE;
    }
    gcCtrl.writeActionViewSfen(actBest, BOOL_TRUE, std::cout) << std::endl;
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
