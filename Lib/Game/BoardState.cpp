#include "Game/BoardState.h"

#include <cstring>
#include <type_traits>

#include "Game/RuleTables.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {

using namespace PieceTables;

// The search code copies positions by the thousand: they must stay a plain
// block of 38 integers.
static_assert(std::is_trivially_copyable<BoardState::InternState>::value,
              "a position must be trivially copyable");
static_assert(sizeof(BoardState::InternState) == 38 * sizeof(int),
              "a position is 25 squares and 13 hand counters");

namespace {

// Builds the rule tables during static initialisation, before any query.
RuleTables g_objRules;

}  // namespace

BoardState::BoardState() {
    std::memset(&m_icState, 0, sizeof(m_icState));
}

BoardState::~BoardState() {}

ErrCode BoardState::cloneFrom(const BoardState& objSrc) {
    m_icState = objSrc.m_icState;
    return ERR_SUCCESS;
}

ErrCode BoardState::cloneInternState(InternState* stClone) const {
    *stClone = m_icState;
    return ERR_SUCCESS;
}

ErrCode BoardState::resetGameBoard() {
    return resetGameBoard(&m_icState);
}

// Sets up the initial position: each side's back rank and one pawn.
ErrCode BoardState::resetGameBoard(InternState* pCurStat) {
    std::memset(pCurStat, 0, sizeof(*pCurStat));
    int* field = pCurStat->m_bsField;
    field[getMatrixPos(4, 0)] = BOARD_WHITE_ROOK;
    field[getMatrixPos(3, 0)] = BOARD_WHITE_BISHOP;
    field[getMatrixPos(2, 0)] = BOARD_WHITE_SILVER;
    field[getMatrixPos(1, 0)] = BOARD_WHITE_GOLD;
    field[getMatrixPos(0, 0)] = BOARD_WHITE_KING;
    field[getMatrixPos(0, 1)] = BOARD_WHITE_PAWN;
    field[getMatrixPos(0, 4)] = BOARD_BLACK_ROOK;
    field[getMatrixPos(1, 4)] = BOARD_BLACK_BISHOP;
    field[getMatrixPos(2, 4)] = BOARD_BLACK_SILVER;
    field[getMatrixPos(3, 4)] = BOARD_BLACK_GOLD;
    field[getMatrixPos(4, 4)] = BOARD_BLACK_KING;
    field[getMatrixPos(4, 3)] = BOARD_BLACK_PAWN;
    return ERR_SUCCESS;
}

PieceIndex BoardState::getFieldPiece(PosCol xCol, PosRow yRow) const {
    return getFieldPiece(m_icState, xCol, yRow);
}

PieceIndex BoardState::getFieldPiece(const InternState& curStat, PosCol xCol, PosRow yRow) {
    return curStat.m_bsField[getMatrixPos(xCol, yRow)];
}

Common::EFieldPiece BoardState::decodeFieldPiece(PosCol xCol, PosRow yRow) const {
    return static_cast<Common::EFieldPiece>(s_tblDecodeField[getFieldPiece(xCol, yRow)]);
}

// Turns an internal record into the shared one; display coordinates stay 0.
ErrCode BoardState::decodeActionData(const ActionData& actData, ActionView* actView) {
    std::memset(actView, 0, sizeof(*actView));
    actView->xPlayNewCol = actData.xNewCol + 1;
    actView->yPlayNewRow = actData.yNewRow + 1;
    actView->xPlayOldCol = actData.xOldCol + 1;
    actView->yPlayOldRow = actData.yOldRow + 1;
    actView->fpAfter = s_tblDecodeField[actData.fpAfter];
    actView->fpMoved = s_tblDecodeField[actData.fpMoved];
    actView->fpCatch = s_tblDecodeField[actData.fpCatch];
    actView->hpiDrop = s_tblDecodeHands[actData.hpiDrop];
    actView->fLegals = actData.fLegals;
    return ERR_SUCCESS;
}

// Turns a shared record into an internal one, validating nothing.
ErrCode BoardState::encodeActionData(const ActionView& actView, ActionData* actData) {
    std::memset(actData, 0, sizeof(*actData));
    actData->xNewCol = actView.xPlayNewCol - 1;
    actData->yNewRow = actView.yPlayNewRow - 1;
    actData->xOldCol = actView.xPlayOldCol - 1;
    actData->yOldRow = actView.yPlayOldRow - 1;
    actData->fpCatch = s_tblEncodeField[actView.fpCatch];
    actData->fpMoved = s_tblEncodeField[actView.fpMoved];
    actData->fpAfter = s_tblEncodeField[actView.fpAfter];
    actData->hpiDrop = s_tblEncodeHands[actView.hpiDrop];
    actData->fLegals = actView.fLegals;
    return ERR_SUCCESS;
}

ErrCode BoardState::copyToViewBuffer(Common::ViewBuffer& bufView) const {
    return copyToViewBuffer(m_icState, bufView);
}

// Writes the position into a snapshot, every hand kind listed.
ErrCode BoardState::copyToViewBuffer(const InternState& curStat, Common::ViewBuffer& bufView) {
    bufView.numPlayers = 2;
    bufView.numRows = POS_NUM_ROWS;
    bufView.numCols = POS_NUM_COLS;
    for (int y = 0; y < POS_NUM_ROWS; ++y) {
        for (int x = 0; x < POS_NUM_COLS; ++x) {
            // The snapshot's columns run from black's left (play column 5).
            bufView.fpBoard[y][4 - x] = static_cast<Common::EFieldPiece>(
                s_tblDecodeField[curStat.m_bsField[getMatrixPos(x, y)]]);
        }
    }
    bufView.numHandTypes[0] = 0;
    bufView.numHandTypes[1] = 0;
    for (int h = 0; h < NUM_IHAND_TYPES; ++h) {
        const int p = s_tblHandsOwner[h];
        if (p < 0) {
            continue;
        }
        const int k = bufView.numHandTypes[p];
        bufView.hpIndex[p][k] = static_cast<Common::EHandPiece>(s_tblDecodeHands[h]);
        bufView.hpCount[p][k] = curStat.m_hcHands[h];
        bufView.numHandTypes[p] = k + 1;
    }
    return ERR_SUCCESS;
}

ErrCode BoardState::encodeFromViewBuffer(const Common::ViewBuffer& bufView) {
    return encodeFromViewBuffer(bufView, m_icState);
}

// Reads a snapshot: the whole board, and the hand counters it lists.
ErrCode BoardState::encodeFromViewBuffer(const Common::ViewBuffer& bufView, InternState& curStat) {
    for (int y = 0; y < POS_NUM_ROWS; ++y) {
        for (int x = 0; x < POS_NUM_COLS; ++x) {
            curStat.m_bsField[getMatrixPos(x, y)] = s_tblEncodeField[bufView.fpBoard[y][4 - x]];
        }
    }
    for (int p = 0; p < 2; ++p) {
        for (int k = 0; k < bufView.numHandTypes[p]; ++k) {
            curStat.m_hcHands[s_tblEncodeHands[bufView.hpIndex[p][k]]] = bufView.hpCount[p][k];
        }
    }
    return ERR_SUCCESS;
}

ErrCode BoardState::playForward(const ActionData& actFwd) {
    return playForward(actFwd, m_icState);
}

// Applies an action; the record alone defines the change.
ErrCode BoardState::playForward(const ActionData& actFwd, InternState& curStat) {
    applyAction(actFwd, curStat);
    return ERR_SUCCESS;
}

ErrCode BoardState::playBackward(const ActionData& actBwd) {
    return playBackward(actBwd, m_icState);
}

// Takes back the action last played forward on this position.
ErrCode BoardState::playBackward(const ActionData& actBwd, InternState& curStat) {
    if (actBwd.hpiDrop != 0) {
        ++curStat.m_hcHands[actBwd.hpiDrop];
    }
    if (actBwd.fpCatch != 0) {
        --curStat.m_hcHands[s_tblCatchToHand[actBwd.fpCatch]];
    }
    curStat.m_bsField[getMatrixPos(actBwd.xNewCol, actBwd.yNewRow)] = actBwd.fpCatch;
    if (actBwd.fpMoved != 0) {
        // The piece goes back in its state before a promotion.
        curStat.m_bsField[getMatrixPos(actBwd.xOldCol, actBwd.yOldRow)] = actBwd.fpMoved;
    }
    return ERR_SUCCESS;
}

}  // namespace Game
}  // namespace tessaro_ns
