#include "Interface/GameController.h"

#include <cassert>

#include "Engine/EngineBase.h"
#include "Game/DieFilter.h"

namespace tessaro_ns {
namespace Interface {

using Common::ActionView;
using Common::ViewBuffer;
using Game::BoardState;

const PieceIndex GameController::s_tblHandConv[Common::NUM_HAND_TYPES] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 17, 18, 19, 20, 21, 22};

// Creates the controller with a "default" computer player for each side; the
// position stays empty until resetGame.
GameController::GameController()
    : m_gcBoard(),
      m_actList(),
      m_flgShow(SCF_NORMAL_SHOW),
      m_curTurn(Common::PLAYER_BLACK),
      m_curDice(Common::DICE_DEFAULT_VALUE),
      m_fStatus(Common::GAME_IS_RUNNING),
      m_gResult(0) {
    m_ptrEngines[Common::PLAYER_BLACK] = nullptr;
    m_ptrEngines[Common::PLAYER_WHITE] = nullptr;
    try {
        for (PlayerIndex p = 0; p < Common::NUM_PLAYERS; ++p) {
            m_ptrEngines[p] = TEngineBase::createEngine("default");
        }
    } catch (...) {
        // A half-built controller runs no destructor: release what was made.
        TEngineBase::destroyEngine(m_ptrEngines[Common::PLAYER_BLACK]);
        throw;
    }
}

// Releases both computer players through the factory.
GameController::~GameController() {
    for (PlayerIndex p = 0; p < Common::NUM_PLAYERS; ++p) {
        TEngineBase::destroyEngine(m_ptrEngines[p]);
        m_ptrEngines[p] = nullptr;
    }
}

// Asks the computer player of the side to move for an action under the die.
ErrCode GameController::computeBestAction(ActionView& actRet) {
    TEngineBase* const ptrEngine = m_ptrEngines[m_curTurn];
    if (ptrEngine == nullptr) {
        // Only after a failed setComputerEngine: nobody can answer for this side.
        return ERR_FAILURE;
    }
    const TConstraint ccDice = convertConstraintCoord(m_flgShow, m_curDice);
    ViewBuffer vbCur = {};
    m_gcBoard.copyToViewBuffer(vbCur);
    const ErrCode retErr = ptrEngine->computeBestAction(vbCur, m_curTurn, ccDice, actRet);
    setupActionDisplayCoord(m_flgShow, &actRet);
    return retErr;
}

// Lists the legal actions of the side to move that the die allows: those
// landing on the die's column, or every one when no fully legal action lands
// there (always so for a die of 6).
ErrCode GameController::makeLegalActionList(ActionFlag fLegals, int vCons,
                                            ActionViewList& actList) const {
    ActionDataList vActs;
    const ErrCode retErr = m_gcBoard.makeLegalActionList(m_curTurn, fLegals, vActs);
    actList.clear();
    actList.reserve(vActs.size());
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }

    const TConstraint curDice = convertConstraintCoord(m_flgShow, vCons < 0 ? m_curDice : vCons);
    Game::ActionListIter itrHead;
    Game::ActionListIter itrTail;
    Game::findDieColumnRun(vActs, Game::getDieColumn(curDice), itrHead, itrTail);
    for (Game::ActionListIter itr = itrHead; itr != itrTail; ++itr) {
        ActionView actView;
        decodeActionData(m_flgShow, *itr, &actView);
        actList.push_back(actView);
    }
    return ERR_SUCCESS;
}

// Takes back the last action of the history; the turn stays where it is.
ErrCode GameController::playBackward() {
    if (m_actList.empty()) {
        return ERR_INVALID_COMMAND;
    }
    const ActionData actBwd = m_actList.back();
    const ErrCode retErr = m_gcBoard.playBackward(actBwd);
    if (retErr == ERR_SUCCESS) {
        m_actList.pop_back();
    }
    return retErr;
}

// Takes an action back on the position without touching the history.
ErrCode GameController::playBackward(const ActionView& actBwd) {
    ActionData actData;
    const ErrCode retErr = BoardState::encodeActionData(actBwd, &actData);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    return m_gcBoard.playBackward(actData);
}

// Plays an action on the position and records it; legality is the caller's
// business, and the turn and the die stay as they are.
ErrCode GameController::playForward(const ActionView& actFwd) {
    ActionData actData;
    ErrCode retErr = BoardState::encodeActionData(actFwd, &actData);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    retErr = m_gcBoard.playForward(actData);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    m_actList.push_back(actData);
    return ERR_SUCCESS;
}

// Sets up the initial position with black to move and a running game.
ErrCode GameController::resetGame() {
    const ErrCode retErr = m_gcBoard.resetGameBoard();
    m_curTurn = Common::PLAYER_BLACK;
    m_fStatus = Common::GAME_IS_RUNNING;
    m_gResult = 0;
    return retErr;
}

// Replaces the computer player of one side by a fresh one of the named level.
ErrCode GameController::setComputerEngine(PlayerIndex pIndex, const std::string& engName) {
    assert(pIndex >= 0 && pIndex < Common::NUM_PLAYERS);
    // The factory throws for a name it does not know; creating the new
    // player first keeps the old one in place when that happens.
    TEngineBase* const ptrNew = TEngineBase::createEngine(engName);
    TEngineBase::destroyEngine(m_ptrEngines[pIndex]);
    m_ptrEngines[pIndex] = ptrNew;
    return ptrNew != nullptr ? ERR_SUCCESS : ERR_FAILURE;
}

// Decides whether either side is out of actions. A side without an action
// loses when in check and is recorded as the winner when not.
GameStateFlags GameController::testGameStateResult() {
    GameStateFlags fStatus = Common::GAME_IS_RUNNING;
    GameResultVals gResult = 0;
    static const GameResultVals s_tblMated[Common::NUM_PLAYERS] = {
        Common::GAME_WHITE_WON_CHECKMATE, Common::GAME_BLACK_WON_CHECKMATE};
    static const GameResultVals s_tblStale[Common::NUM_PLAYERS] = {
        Common::GAME_BLACK_WON_STALEMATE, Common::GAME_WHITE_WON_STALEMATE};

    ActionDataList vActs;
    for (PlayerIndex p = 0; p < Common::NUM_PLAYERS; ++p) {
        vActs.clear();
        m_gcBoard.makeLegalActionList(p, Common::ALF_LEGAL_ACTION, vActs);
        if (!vActs.empty()) {
            continue;
        }
        gResult |= (isCheckState(p) != BOOL_FALSE) ? s_tblMated[p] : s_tblStale[p];
        fStatus = Common::GAME_IS_OVER;
    }
    m_fStatus = fStatus;
    m_gResult = gResult;
    return fStatus;
}

// Replaces the position by a snapshot and starts a fresh game from it.
ErrCode GameController::setupPosition(const ViewBuffer& bufView, PlayerIndex cPlayer) {
    const BoardState objEmpty;
    m_gcBoard.cloneFrom(objEmpty);
    const ErrCode retErr = m_gcBoard.encodeFromViewBuffer(bufView);
    m_actList.clear();
    m_curTurn = cPlayer;
    m_fStatus = Common::GAME_IS_RUNNING;
    m_gResult = 0;
    return retErr;
}

Boolean GameController::isCheckState(PlayerIndex dPlayer) const {
    BoardState::TBitBoard bbFrom;
    return m_gcBoard.isCheckState(dPlayer, bbFrom) > 0 ? BOOL_TRUE : BOOL_FALSE;
}

Boolean GameController::isCheckMateState(PlayerIndex dPlayer) const {
    return m_gcBoard.isCheckMateState(dPlayer);
}

Common::EFieldPiece GameController::getFieldPiece(PosCol xCol, PosRow yRow) const {
    return m_gcBoard.decodeFieldPiece(xCol, yRow);
}

ErrCode GameController::setConstraint(TConstraint vCons) {
    m_curDice = vCons;
    return ERR_SUCCESS;
}

ErrCode GameController::setCurrentPlayer(PlayerIndex cPlayer) {
    m_curTurn = cPlayer;
    return ERR_SUCCESS;
}

PlayerIndex GameController::setPlayerToNext() {
    m_curTurn ^= Common::PLAYER_OPPOSITE;
    return m_curTurn;
}

ErrCode GameController::setShowFlag(ShowCoordFlags scFlag) {
    m_flgShow = scFlag;
    return ERR_SUCCESS;
}

// Tests whether two records are the same move; legality flags and display
// coordinates take no part.
bool GameController::isEquals(const ActionView& avLhs, const ActionView& avRhs) {
    return avLhs.xPlayNewCol == avRhs.xPlayNewCol && avLhs.yPlayNewRow == avRhs.yPlayNewRow &&
           avLhs.xPlayOldCol == avRhs.xPlayOldCol && avLhs.yPlayOldRow == avRhs.yPlayOldRow &&
           avLhs.fpMoved == avRhs.fpMoved && avLhs.fpAfter == avRhs.fpAfter &&
           avLhs.hpiDrop == avRhs.hpiDrop && avLhs.fpCatch == avRhs.fpCatch;
}

// Turns a die value given in display columns into play columns.
GameController::TConstraint GameController::convertConstraintCoord(ShowCoordFlags flgShow,
                                                                   TConstraint vCons) {
    if ((flgShow & SCF_FLIP_COLUMNS) == 0) {
        return vCons;
    }
    return vCons > 5 ? Common::DICE_ANY_MOVE : 6 - vCons;
}

// Fills the display coordinates of a record from its play coordinates.
ErrCode GameController::setupActionDisplayCoord(ShowCoordFlags flgShow, ActionView* pvAct) {
    if ((flgShow & SCF_FLIP_COLUMNS) != 0) {
        pvAct->xDispNewCol = 6 - pvAct->xPlayNewCol;
        pvAct->xDispOldCol = 6 - pvAct->xPlayOldCol;
    } else {
        pvAct->xDispNewCol = pvAct->xPlayNewCol;
        pvAct->xDispOldCol = pvAct->xPlayOldCol;
    }
    pvAct->yDispNewRow = pvAct->yPlayNewRow;
    pvAct->yDispOldRow = pvAct->yPlayOldRow;
    return ERR_SUCCESS;
}

// Converts an internal record into a shared one with its display coordinates.
ErrCode GameController::decodeActionData(ShowCoordFlags flgShow, const ActionData& actData,
                                         ActionView* pvAct) {
    const ErrCode retErr = BoardState::decodeActionData(actData, pvAct);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    return setupActionDisplayCoord(flgShow, pvAct);
}

}  // namespace Interface
}  // namespace tessaro_ns
