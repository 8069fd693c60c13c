#include "Interface/GraphicalInterface.h"

namespace tessaro_ns {
namespace Interface {

namespace {

using Common::ActionView;

// Promotion candidate of a moved EFieldPiece, 0 for none. Gold and king map
// to themselves, promoted pieces have no candidate.
const PieceIndex s_tblPromotion[Common::NUM_FIELD_PIECE_TYPES] = {
    0,  9,  10, 11, 12, 5,  13, 14, 8, 0, 0, 0, 0, 0, 0,
    23, 24, 25, 26, 19, 27, 28, 22, 0, 0, 0, 0, 0, 0};

// Reads the piece on a square given in play coordinates; a cell off the
// board reads as empty, so it matches no legal action instead of reading
// outside the position.
PieceIndex pieceOnSquare(const Game::BoardState& objBoard, PosCol xPlayCol, PosRow yPlayRow) {
    if (xPlayCol < 1 || xPlayCol > 5 || yPlayRow < 1 || yPlayRow > 5) {
        return Common::FIELD_EMPTY_SQUARE;
    }
    return objBoard.decodeFieldPiece(xPlayCol - 1, yPlayRow - 1);
}

}  // namespace

GraphicalInterface::GraphicalInterface() {}

GraphicalInterface::~GraphicalInterface() {}

// Builds a board move from two mouse cells and lists the pieces it may end
// as, regardless of the promotion zone: the board screen takes the real
// choices from the legal list.
ErrCode GraphicalInterface::setupMoveActionFromMouse(PosCol xOldCol, PosRow yOldRow, PosCol xNewCol,
                                                     PosRow yNewRow, PromoteList* vProms,
                                                     ActionView* ptrAct) const {
    ActionView actLocal;
    ActionView& actView = (ptrAct != nullptr) ? *ptrAct : actLocal;
    const ShowCoordFlags flgShow = getShowFlag();
    const Game::BoardState& objBoard = getBoardState();

    actView.xDispNewCol = xNewCol;
    actView.yDispNewRow = yNewRow;
    convertCoordsFromMouse(flgShow, xNewCol, yNewRow, &actView.xPlayNewCol, &actView.yPlayNewRow);
    actView.xDispOldCol = xOldCol;
    actView.yDispOldRow = yOldRow;
    convertCoordsFromMouse(flgShow, xOldCol, yOldRow, &actView.xPlayOldCol, &actView.yPlayOldRow);

    actView.fpCatch = pieceOnSquare(objBoard, actView.xPlayNewCol, actView.yPlayNewRow);
    actView.fpMoved = pieceOnSquare(objBoard, actView.xPlayOldCol, actView.yPlayOldRow);
    actView.fpAfter = actView.fpMoved;
    actView.hpiDrop = Common::HAND_EMPTY_PIECE;
    actView.fLegals = Common::ALF_LEGAL_ACTION;

    vProms->clear();
    if (actView.fpMoved == Common::FIELD_EMPTY_SQUARE) {
        return ERR_FAILURE;
    }
    vProms->push_back(actView.fpMoved);
    if (s_tblPromotion[actView.fpMoved] != 0) {
        vProms->push_back(s_tblPromotion[actView.fpMoved]);
    }
    return ERR_SUCCESS;
}

// Builds a drop of a hand piece onto a mouse cell.
ErrCode GraphicalInterface::setupPutActionFromMouse(PosCol xPutCol, PosRow yPutRow,
                                                    PieceIndex pHand, PromoteList* vProms,
                                                    ActionView* ptrAct) const {
    ActionView actLocal;
    ActionView& actView = (ptrAct != nullptr) ? *ptrAct : actLocal;
    const ShowCoordFlags flgShow = getShowFlag();
    const Game::BoardState& objBoard = getBoardState();

    actView.xDispNewCol = xPutCol;
    actView.yDispNewRow = yPutRow;
    convertCoordsFromMouse(flgShow, xPutCol, yPutRow, &actView.xPlayNewCol, &actView.yPlayNewRow);
    actView.xPlayOldCol = 0;
    actView.yPlayOldRow = 0;
    actView.xDispOldCol = 0;
    actView.yDispOldRow = 0;

    actView.fpCatch = pieceOnSquare(objBoard, actView.xPlayNewCol, actView.yPlayNewRow);
    actView.fpMoved = Common::FIELD_EMPTY_SQUARE;
    const bool flgKnown = pHand >= 0 && pHand < Common::NUM_HAND_TYPES;
    actView.fpAfter = flgKnown ? s_tblHandConv[pHand] : Common::FIELD_EMPTY_SQUARE;
    actView.hpiDrop = pHand;
    actView.fLegals = Common::ALF_LEGAL_ACTION;

    vProms->clear();
    vProms->push_back(actView.fpAfter);
    return ERR_SUCCESS;
}

// Converts a mouse cell into play coordinates; a turned board is read from
// the opposite corner.
ErrCode GraphicalInterface::convertCoordsFromMouse(ShowCoordFlags flgShow, PosCol xInCol,
                                                   PosRow yInRow, PosCol* ptrCol, PosRow* ptrRow) {
    PosCol xCol = xInCol;
    PosRow yRow = yInRow;
    if ((flgShow & SCF_ROTATE_BOARD) != 0) {
        xCol = 4 - xInCol;
        yRow = 4 - yInRow;
    }
    *ptrCol = 5 - xCol;
    *ptrRow = yRow + 1;
    return ERR_SUCCESS;
}

}  // namespace Interface
}  // namespace tessaro_ns
