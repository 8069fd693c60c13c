#include "Interface/GameSession.h"

#include "Interface/GameController.h"
#include "Interface/TurnRule.h"

namespace tessaro_ns {
namespace Interface {

GameSession::GameSession()
    : m_recFile(), m_flgOpen(false), m_flgWritten(false), m_flgSeparate(false), m_kifSave() {}

bool GameSession::openRecordFile(const std::string& path, std::string& error) {
    m_flgOpen = m_recFile.open(path, error);
    m_flgWritten = m_flgSeparate = false;
    return m_flgOpen;
}

// Takes the die before the action passes the turn, then writes the line of
// the action as the controller's history holds it.
ErrCode GameSession::playTurn(GameController& gcCtrl, const Common::ActionView& actFwd,
                              std::string& lineError) {
    lineError.clear();
    const std::size_t ply = gcCtrl.getHistorySize();
    const TDiceValue die = recordedDie(gcCtrl);
    const ErrCode retErr = playTurnAction(gcCtrl, actFwd);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    m_kifSave.recordDie(ply, die);
    if (!m_flgOpen || m_recFile.hasFailed()) {
        return ERR_SUCCESS;
    }
    GameController::ActionViewList vHistory;
    gcCtrl.writeActionList(vHistory);
    if (vHistory.empty()) {
        return ERR_SUCCESS;
    }
    // An earlier game's lines end with an empty one.
    if (m_flgSeparate && !m_recFile.writeLine("", lineError)) {
        return ERR_SUCCESS;
    }
    m_flgSeparate = false;
    m_recFile.writeLine(recordText(gcCtrl, vHistory.back()), lineError);
    m_flgWritten = true;
    return ERR_SUCCESS;
}

void GameSession::startGame(std::time_t tStart) {
    // Nothing of the earlier game is lost: its lines stay in the record.
    m_flgSeparate = m_flgSeparate || m_flgWritten;
    m_flgWritten = false;
    m_kifSave.startGame(tStart);
}

}  // namespace Interface
}  // namespace tessaro_ns
