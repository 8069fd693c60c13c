#ifndef TESSARO_INTERFACE_GAME_SESSION_H
#define TESSARO_INTERFACE_GAME_SESSION_H

#include <ctime>
#include <string>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Interface/KifAutoSave.h"
#include "Interface/RecordFile.h"

namespace tessaro_ns {
namespace Interface {

class GameController;

// The games played one after another in one window or one terminal game,
// and what is kept of them: every move goes to the record file ("Kifu.txt")
// as one line the moment it is played, the lines of a new game follow the
// earlier games' after one empty line, and the KIF auto-save keeps the die
// of each move of the game in play.
class GameSession {
public:
    GameSession();

    // Creates or empties the record file; false, with the reason in error,
    // when it cannot be opened. Without one no lines are written.
    bool openRecordFile(const std::string& path, std::string& error);

    // Plays an action as the turn rule does, keeps the die it was played
    // under for the KIF record and writes its line to the record file. An
    // action the controller refuses changes nothing and its error is
    // returned. lineError is left empty unless this line failed to reach
    // the file; after that no more lines are written.
    ErrCode playTurn(GameController& gcCtrl, const Common::ActionView& actFwd,
                     std::string& lineError);

    // A new game starts at tStart: its first line follows an empty one when
    // the record holds lines of an earlier game, and the dice of the old
    // game are dropped.
    void startGame(std::time_t tStart);

    // Whether a line failed to reach the record file.
    bool hasRecordFailed() const { return m_recFile.hasFailed(); }

    KifAutoSave& getRecordSaver() { return m_kifSave; }
    const KifAutoSave& getRecordSaver() const { return m_kifSave; }

private:
    GameSession(const GameSession&);
    GameSession& operator=(const GameSession&);

    RecordFile m_recFile;
    bool m_flgOpen;      // the record file is open
    bool m_flgWritten;   // the record holds a line of the game in play
    bool m_flgSeparate;  // an earlier game's lines come before the next line
    KifAutoSave m_kifSave;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
