// The controller's move notations, its history and its snapshot.

#include "Interface/GameController.h"

#include <ostream>

namespace tessaro_ns {
namespace Interface {

namespace {

using Common::ActionView;

// Two characters per EFieldPiece: promotion mark, then the letter (upper
// case black, lower case white).
const char* const s_tblPieceSfenName[Common::NUM_FIELD_PIECE_TYPES] = {
    "  ", " P", " L", " N", " S", " G", " B", " R", " K", "+P", "+L", "+N", "+S", "+B", "+R",
    " p", " l", " n", " s", " g", " b", " r", " k", "+p", "+l", "+n", "+s", "+b", "+r"};

// Drop letter per EHandPiece; entry 0 is never printed.
const char* const s_tblHandSfenName[Common::NUM_HAND_TYPES] = {
    "WALL", "P", "L", "N", "S", "G", "B", "R", "K", "p", "l", "n", "s", "g", "b", "r", "k"};

// Two-letter piece codes of the CSA records, per EFieldPiece.
const char* const s_tblPieceCsaName[Common::NUM_FIELD_PIECE_TYPES] = {
    "",   "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "UM", "RY",
    "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "UM", "RY"};

// Looks up a code in a name table; a code outside the table reads as "??"
// rather than running off its end.
const char* nameOf(const char* const* tblNames, int numNames, int code) {
    return (code >= 0 && code < numNames) ? tblNames[code] : "??";
}

const char* pieceSfenName(PieceIndex fp) {
    return nameOf(s_tblPieceSfenName, Common::NUM_FIELD_PIECE_TYPES, fp);
}

}  // namespace

// Writes an action in the coordinate notation of the game record: "5453 ",
// "2221+", "P*34 ", optionally followed by the moved and the captured piece.
std::ostream& GameController::writeActionViewSfen(const ActionView& actView, Boolean flgName,
                                                  std::ostream& outStr) const {
    if (actView.hpiDrop == Common::HAND_EMPTY_PIECE) {
        outStr << actView.xDispOldCol << actView.yDispOldRow << actView.xDispNewCol
               << actView.yDispNewRow << (actView.fpAfter != actView.fpMoved ? "+" : " ");
    } else {
        outStr << nameOf(s_tblHandSfenName, Common::NUM_HAND_TYPES, actView.hpiDrop) << "*"
               << actView.xDispNewCol << actView.yDispNewRow << " ";
    }
    if (flgName != BOOL_FALSE) {
        // A promoting piece is named as it stood before the move.
        outStr << pieceSfenName(actView.fpMoved) << " ";
        if (actView.fpCatch != Common::FIELD_EMPTY_SQUARE) {
            outStr << "(x" << pieceSfenName(actView.fpCatch) << ") ";
        } else {
            outStr << "(x--) ";
        }
    }
    return outStr;
}

// Writes an action with the CSA piece code of what stands on the target
// afterwards: "5453FU", "2221NG", "0034FU".
std::ostream& GameController::writeActionViewCsa(const ActionView& actView,
                                                 std::ostream& outStr) const {
    if (actView.hpiDrop == Common::HAND_EMPTY_PIECE) {
        outStr << actView.xDispOldCol << actView.yDispOldRow;
    } else {
        outStr << "00";
    }
    outStr << actView.xDispNewCol << actView.yDispNewRow
           << nameOf(s_tblPieceCsaName, Common::NUM_FIELD_PIECE_TYPES, actView.fpAfter);
    return outStr;
}

// Replaces the list with the history, oldest action first.
ErrCode GameController::writeActionList(ActionViewList& actList) const {
    ErrCode retErr = ERR_SUCCESS;
    actList.clear();
    actList.resize(m_actList.size());
    for (size_t i = 0; i < m_actList.size(); ++i) {
        const ErrCode errConv = decodeActionData(m_flgShow, m_actList[i], &actList[i]);
        if (errConv != ERR_SUCCESS) {
            retErr = errConv;
        }
    }
    return retErr;
}

ErrCode GameController::writeToViewBuffer(Common::ViewBuffer& bufView) const {
    return m_gcBoard.copyToViewBuffer(bufView);
}

}  // namespace Interface
}  // namespace tessaro_ns
