#ifndef TESSARO_CONSOLE_USI_PLAYER_H
#define TESSARO_CONSOLE_USI_PLAYER_H

#include <string>

#include "ChildProcess.h"
#include "Interface/GameController.h"
#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Console {

// An outside USI engine for 5 x 5 shogi as a computer player, named
// "usi:COMMAND" after the command line that starts it. The program is
// started on first use and greeted (usi, the variant minishogi where it
// offers UCI_Variant, isready, usinewgame); for each move it is asked
// isready (what it wrote before readyok is dropped), then gets the game
// from its start position and "go movetime T", with "searchmoves" and the
// moves the die allows when the die leaves out any. An answer that is not
// one of those moves, or none within twice the move time and two seconds,
// is a fault: the program is ended and fault() says what happened.
class UsiPlayer {
public:
    typedef Interface::GameController::ActionView ActionView;

    // What the last fault was, for the record of the game it lost.
    enum FaultKind {
        FAULT_NONE,
        FAULT_RESIGNED,       // it answered bestmove resign
        FAULT_TIME_UP,        // it did not answer in time
        FAULT_ILLEGAL_MOVE,   // it answered a move it may not play
        FAULT_ILLEGAL_ACTION  // it ended, could not be started or stopped reading
    };

    // Whether a player name names an outside engine, and its command line.
    static bool isUsiName(const std::string& name);
    static std::string commandOf(const std::string& name);

    UsiPlayer(const std::string& name, int msMoveTime);
    ~UsiPlayer();

    // Starts the program and greets it; false with fault() set.
    bool start();

    // Asks for the move of the side to move under the controller's die;
    // true with actRet one of the moves the die allows, false with fault()
    // set and the program ended.
    bool chooseAction(const Interface::GameController& gcCtrl, ActionView& actRet);

    // Tells the program to quit and ends it.
    void finish();

    const std::string& fault() const { return m_strFault; }
    FaultKind faultKind() const { return m_kindFault; }

private:
    UsiPlayer(const UsiPlayer&);
    UsiPlayer& operator=(const UsiPlayer&);

    bool fail(const std::string& text, FaultKind kind = FAULT_ILLEGAL_ACTION);
    bool send(const std::string& line);
    bool greet();
    bool awaitWord(const std::string& word, const std::string& request, int msLimit);
    bool readBestMove(std::string& move, int msLimit);

    std::string m_strName;
    int m_msMoveTime;
    ChildProcess m_objChild;
    std::string m_strFault;
    FaultKind m_kindFault = FAULT_NONE;
};

// How a record ends a game its engine lost by a fault: resigned, out of
// time, an illegal move, or an illegal action for every other failure.
Interface::GameRecord::Ending recordEndingOf(UsiPlayer::FaultKind kind);

// The comment of such a record: "white (NAME) answered ...", on one line.
std::string forfeitNote(PlayerIndex side, const UsiPlayer& objPlayer, const std::string& name);

}  // namespace Console
}  // namespace tessaro_ns

#endif
