// tessaro moves: the legal actions the die leaves to the side to move.

#include <iostream>

#include "CommandLine.h"
#include "Commands.h"
#include "Game/Sfen.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Console {

// Prints one record line per action the die allows, in the controller's
// order; a side without an action prints nothing.
int runMoves(const Arguments& args) {
    const std::string command = "moves";
    std::string sfen = Game::INITIAL_SFEN;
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
        } else {
            return usageError(command, "unexpected argument '" + args[i] + "'");
        }
    }

    Interface::GameController gcCtrl;
    if (!setupControllerPosition(command, sfen, gcCtrl)) {
        return EXIT_USAGE;
    }
    Interface::GameController::ActionViewList actList;
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, die, actList);
    for (const Interface::GameController::ActionView& actView : actList) {
        gcCtrl.writeActionViewSfen(actView, BOOL_TRUE, std::cout) << '\n';
    }
    std::cout.flush();
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
