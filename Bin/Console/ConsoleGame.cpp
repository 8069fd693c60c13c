/*
 * Turns command-line text into the settings of a game and gives results back in forms that
 * commands can print or compare. Input passes through readPosition or parseInteger first, and the
 * controller is touched only once its text has been accepted, so a bad argument leaves the game
 * alone. The remaining functions work on a game under way: one settles the winner when the side to
 * move is out of actions, the others write an action as text or fold it into a signature.
 */
#include "ConsoleGame.h"

#include <sstream>
#include <stdexcept>

#include "CommandLine.h"
#include "Common/ViewBuffer.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Console {

bool takeOptionValue(const std::string& command, const std::vector<std::string>& args,
                     std::size_t& i, const std::string& what, std::string& value) {
    // Adding to i rather than subtracting from size() keeps the test right for an empty list. On
    // failure i and value stay as they were.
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
    // The position goes in only after readPosition succeeded, by way of a view buffer, the form
    // setupPosition accepts.
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(state, bufView);
    gcCtrl.setupPosition(bufView, turn);
    return true;
}

bool readDieValue(const std::string& command, const std::string& text, int& die) {
    long long value = 0;
    // The range check comes before the narrowing below, so the cast to int loses nothing.
    if (!parseInteger(text, 1, 6, value)) {
        usageError(command,
                   "the die must be 1 to 5 (a column) or 6 (any move), not '" + text + "'");
        return false;
    }
    die = static_cast<int>(value);
    return true;
}

bool setEngine(Interface::GameController& gcCtrl, PlayerIndex side, const std::string& name) {
    try {
        // Failure arrives in two ways, a status other than ERR_SUCCESS or a runtime_error; both
        // become false, while exceptions of other types pass through.
        return gcCtrl.setComputerEngine(side, name) == ERR_SUCCESS;
    } catch (const std::runtime_error&) {
        // The factory has written its "Invalid Engine Name" line already.
        return false;
    }
}

PlayerIndex winnerWithoutAction(Interface::GameController& gcCtrl, PlayerIndex side) {
    const PlayerIndex rival = side ^ Common::PLAYER_OPPOSITE;
    if (gcCtrl.isCheckState(side) != BOOL_FALSE) {
        return rival;
    }
    // The test has to run before the result is read, and it is reached only outside check. The
    // result is a set of flags: one flag alone names the winner, while both or neither fall
    // through to the rival.
    gcCtrl.testGameStateResult();
    const GameResultVals gResult = gcCtrl.getGameResult();
    const bool flgBlack = (gResult & Common::GAME_BLACK_WON) != 0;
    const bool flgWhite = (gResult & Common::GAME_WHITE_WON) != 0;
    if (flgBlack != flgWhite) {
        return flgBlack ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
    }
    // Both sides, or neither, out of actions: the side that cannot move loses.
    return rival;
}

std::string recordText(const Interface::GameController& gcCtrl,
                       const Interface::GameController::ActionView& actView) {
    std::ostringstream outStr;
    gcCtrl.writeActionViewSfen(actView, BOOL_TRUE, outStr);
    return outStr.str();
}

// Takes the low byte first by shifting, so the signature does not depend on the machine's byte
// order. A negative value wraps to 64 bits: -1 folds in as eight bytes of 0xFF.
unsigned long long foldSignature(unsigned long long sig, long long value) {
    unsigned long long bits = static_cast<unsigned long long>(value);
    for (int i = 0; i < 8; ++i) {
        sig ^= bits & 0xFFu;
        sig *= 1099511628211ull;
        bits >>= 8;
    }
    return sig;
}

unsigned long long foldAction(unsigned long long sig,
                              const Interface::GameController::ActionView& actView) {
    // The order of the fields is part of the signature; moving one changes the result for the same
    // action.
    const int vFields[] = {actView.xPlayNewCol, actView.yPlayNewRow, actView.xPlayOldCol,
                           actView.yPlayOldRow, actView.fpMoved,     actView.fpAfter,
                           actView.hpiDrop,     actView.fpCatch};
    for (int v : vFields) {
        sig = foldSignature(sig, v);
    }
    return sig;
}

}  // namespace Console
}  // namespace tessaro_ns
