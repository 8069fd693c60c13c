#include "Interface/TurnRule.h"

#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Interface {

namespace {

// The part of an output the die is scaled from.
const TSR_UInt32 RANDOM_MAX_VALUE = 0x0FFFFFFFu;

}  // namespace

TDiceValue drawDieValue(Common::MersenneTwister& rndGen) {
    const TSR_UInt32 r = rndGen.getNext();
    // The product stays below 2^31, so each face takes one sixth of the range.
    return static_cast<TDiceValue>(((r & RANDOM_MAX_VALUE) * 6u) >> 28) + 1;
}

bool isTurnDieForced(const GameController& gcCtrl) {
    return gcCtrl.isCheckState(gcCtrl.getCurrentPlayer()) != BOOL_FALSE;
}

TDiceValue turnDie(const GameController& gcCtrl, TDiceValue die) {
    return isTurnDieForced(gcCtrl) ? TDiceValue(Common::DICE_ANY_MOVE) : die;
}

TDiceValue recordedDie(const GameController& gcCtrl) {
    return GameController::convertConstraintCoord(gcCtrl.getShowFlag(), gcCtrl.getConstraint());
}

TDiceValue rollTurnDie(const GameController& gcCtrl, Common::MersenneTwister& rndGen) {
    // A side in check plays with 6, and the stream keeps its next output
    // for the next roll.
    if (isTurnDieForced(gcCtrl)) {
        return Common::DICE_ANY_MOVE;
    }
    return drawDieValue(rndGen);
}

ErrCode playTurnAction(GameController& gcCtrl, const Common::ActionView& actFwd) {
    const ErrCode retErr = gcCtrl.playForward(actFwd);
    if (retErr != ERR_SUCCESS) {
        return retErr;
    }
    gcCtrl.setPlayerToNext();
    gcCtrl.setConstraint(Common::DICE_DEFAULT_VALUE);
    return ERR_SUCCESS;
}

// Asks for the actions of any die: the die filter never leaves a side
// without an action while it has one somewhere.
GameEnding judgeGameEnding(const GameController& gcCtrl) {
    GameController::ActionViewList vLegal;
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, vLegal);
    if (!vLegal.empty()) {
        return GAME_GOES_ON;
    }
    return isTurnDieForced(gcCtrl) ? GAME_CHECKMATE : GAME_NO_MOVE;
}

PlayerIndex winnerWithoutAction(GameController& gcCtrl, PlayerIndex side) {
    const PlayerIndex rival = side ^ Common::PLAYER_OPPOSITE;
    if (gcCtrl.isCheckState(side) != BOOL_FALSE) {
        return rival;
    }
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

void TurnDice::clear() {
    m_vDice.clear();
}

void TurnDice::recordDie(std::size_t ply, TDiceValue die, bool flgSet) {
    m_vDice.resize(ply);
    m_vDice.push_back(Entry{die, flgSet});
}

bool TurnDice::getDie(std::size_t ply, TDiceValue* pDie) const {
    if (ply >= m_vDice.size() || !m_vDice[ply].flgSet) {
        return false;
    }
    *pDie = m_vDice[ply].die;
    return true;
}

std::size_t countTakeBackActions(const GameController& gcCtrl,
                                 const bool flgStartsByItself[Common::NUM_PLAYERS]) {
    const std::size_t numPlayed = gcCtrl.getHistorySize();
    if (numPlayed == 0) {
        return 0;
    }
    // Every action passes the turn, so the last one was played by the side
    // not to move.
    const PlayerIndex sideOfLast = 1 - gcCtrl.getCurrentPlayer();
    if (flgStartsByItself[sideOfLast] && numPlayed >= 2) {
        return 2;
    }
    return 1;
}

ErrCode takeBackTurns(GameController& gcCtrl, std::size_t numActions, const TurnDice& tdDice,
                      bool* pflgDieSet) {
    std::size_t numTaken = 0;
    while (numTaken < numActions && gcCtrl.getHistorySize() > 0) {
        if (gcCtrl.playBackward() != ERR_SUCCESS) {
            break;
        }
        gcCtrl.setPlayerToNext();
        ++numTaken;
    }
    TDiceValue die = Common::DICE_DEFAULT_VALUE;
    *pflgDieSet = numTaken > 0 && tdDice.getDie(gcCtrl.getHistorySize(), &die);
    gcCtrl.setConstraint(*pflgDieSet ? die : TDiceValue(Common::DICE_DEFAULT_VALUE));
    return numTaken > 0 ? ERR_SUCCESS : ERR_FAILURE;
}

}  // namespace Interface
}  // namespace tessaro_ns
