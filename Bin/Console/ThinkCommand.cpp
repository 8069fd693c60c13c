// tessaro think: one computer player's choice for a position and a die.

#include <cstdio>
#include <iostream>

#include "CommandLine.h"
#include "Commands.h"
#include "Engine/EngineBase.h"
#include "Engine/EngineLevels.h"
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
    Engine::SearchLimits limits;
    // Set once a limit option is read; without one the engine keeps the limits it was made with.
    bool flgLimits = false;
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
        } else if (args[i] == "--movetime" || args[i] == "--nodes") {
            const bool flgTime = args[i] == "--movetime";
            long long number = 0;
            if (!takeOptionValue(command, args, i, flgTime ? "milliseconds" : "a node count",
                                 value)) {
                return EXIT_USAGE;
            }
            // The upper bound of 3600000 fits an int, so the narrowing cast of the move time below
            // loses nothing.
            if (!parseInteger(value, 1, flgTime ? 3600000 : 1000000000000LL, number)) {
                return usageError(command, std::string(flgTime ? "--movetime" : "--nodes") +
                                               " must be a whole number from 1 to " +
                                               (flgTime ? "3600000" : "1000000000000") + ", not '" +
                                               value + "'");
            }
            // The two options fill separate fields, so both may be given together; when one is
            // repeated, the last value stands.
            if (flgTime) {
                limits.moveTimeMs = static_cast<int>(number);
            } else {
                limits.nodeLimit = static_cast<unsigned long long>(number);
            }
            flgLimits = true;
        } else if (args[i] == "--engine") {
            if (!takeOptionValue(command, args, i, "an engine name", engine)) {
                return EXIT_USAGE;
            }
        } else {
            return usageError(command, "unexpected argument '" + args[i] + "'");
        }
    }
    // Checked after the loop, so --engine may stand anywhere among the arguments; an empty name is
    // refused here too.
    if (engine.empty()) {
        return usageError(command,
                          "missing --engine NAME (" + Engine::engineLevelRange() + " or default)");
    }

    Interface::GameController gcCtrl;
    // The position comes before the engine, because the side that gets the engine is read from the
    // controller as the side to move.
    if (!setupControllerPosition(command, sfen, gcCtrl)) {
        return EXIT_USAGE;
    }
    if (!setEngine(gcCtrl, gcCtrl.getCurrentPlayer(), engine)) {
        return EXIT_USAGE;
    }
    // computeBestAction takes no die of its own, so the constraint has to be on the controller
    // before the call.
    gcCtrl.setConstraint(die);
    // The controller keeps the engine; this pointer is only borrowed, to set the limits before the
    // choice and to read the estimate after it.
    Engine::EngineBase* const ptrEngine = gcCtrl.getComputerEngine(gcCtrl.getCurrentPlayer());
    if (flgLimits) {
        ptrEngine->setSearchLimits(limits);
    }

    Interface::GameController::ActionView actBest = {};
    // Every result but success prints "none" and ends with EXIT_NEGATIVE, which sets it apart from
    // the EXIT_USAGE of bad arguments.
    if (gcCtrl.computeBestAction(actBest) != ERR_SUCCESS) {
        std::cout << "none" << std::endl;
        return EXIT_NEGATIVE;
    }
    gcCtrl.writeActionViewSfen(actBest, BOOL_TRUE, std::cout) << std::endl;
    double winRate = 0.0;
    // The second line appears only when the engine has an estimate; 0.5 prints as "winrate 0.50".
    if (ptrEngine->getLastEstimate(winRate)) {
        char text[32];
        std::snprintf(text, sizeof(text), "winrate %.2f", winRate);
        std::cout << text << std::endl;
    }
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
