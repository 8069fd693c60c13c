#include "Interface/ConsoleInterface.h"

#include <cstring>

namespace tessaro_ns {
namespace Interface {

namespace {

using Common::ActionView;

// Drop letter per EHandPiece; entry 0 ("W") stands for the empty hand and is
// never accepted.
const char s_tblHandName[] = "WPLNSGBRKplnsgbrk";

// EFieldPiece after promotion; pieces that cannot promote map to themselves.
const PieceIndex s_tblPromotion[Common::NUM_FIELD_PIECE_TYPES] = {
    0,  9,  10, 11, 12, 5,  13, 14, 8,  9,  10, 11, 12, 13, 14,
    23, 24, 25, 26, 19, 27, 28, 22, 23, 24, 25, 26, 27, 28};

// Reads one coordinate digit; 0 for anything outside "1".."5".
int readDigit(char ch) {
    return (ch >= '1' && ch <= '5') ? ch - '0' : 0;
}

}  // namespace

ConsoleInterface::ConsoleInterface() {}

ConsoleInterface::~ConsoleInterface() {}

// Turns a typed move ("5453", "2221+", "P*34", or a record line) into a
// record for the current position, without checking any rule.
ErrCode ConsoleInterface::parseActionText(const std::string& strPlay, ActionView* ptrAct) const {
    if (strPlay.size() <= 3) {
        return ERR_INVALID_COMMAND;
    }
    const Game::BoardState& objBoard = getBoardState();
    const ShowCoordFlags flgShow = getShowFlag();
    std::memset(ptrAct, 0, sizeof(*ptrAct));

    PosCol xNewCol = readDigit(strPlay[2]);
    PosRow yNewRow = readDigit(strPlay[3]);
    if (xNewCol == 0 || yNewRow == 0) {
        return ERR_INVALID_COMMAND;
    }
    ptrAct->xDispNewCol = xNewCol;
    ptrAct->yDispNewRow = yNewRow;
    convertCoordsFromConsole(flgShow, &xNewCol, &yNewRow);
    ptrAct->xPlayNewCol = xNewCol;
    ptrAct->yPlayNewRow = yNewRow;
    ptrAct->fpCatch = objBoard.decodeFieldPiece(xNewCol - 1, yNewRow - 1);

    PieceIndex fpSource = Common::FIELD_EMPTY_SQUARE;
    if (strPlay[1] == '*') {
        // The origin of a drop stays (0, 0) and its pieces come from the hand.
        for (int i = 0; i < Common::NUM_HAND_TYPES; ++i) {
            if (s_tblHandName[i] == strPlay[0]) {
                ptrAct->hpiDrop = i;
                fpSource = s_tblHandConv[i];
                break;
            }
        }
        if (ptrAct->hpiDrop == Common::HAND_EMPTY_PIECE) {
            return ERR_INVALID_COMMAND;
        }
    } else {
        PosCol xOldCol = readDigit(strPlay[0]);
        PosRow yOldRow = readDigit(strPlay[1]);
        if (xOldCol == 0 || yOldRow == 0) {
            return ERR_FAILURE;
        }
        ptrAct->xDispOldCol = xOldCol;
        ptrAct->yDispOldRow = yOldRow;
        convertCoordsFromConsole(flgShow, &xOldCol, &yOldRow);
        ptrAct->xPlayOldCol = xOldCol;
        ptrAct->yPlayOldRow = yOldRow;
        fpSource = objBoard.decodeFieldPiece(xOldCol - 1, yOldRow - 1);
        ptrAct->fpMoved = fpSource;
    }

    const bool flgPromote = strPlay.size() > 4 && strPlay[4] == '+';
    ptrAct->fpAfter = flgPromote ? s_tblPromotion[fpSource] : fpSource;
    ptrAct->fLegals = Common::ALF_LEGAL_ACTION;
    return ERR_SUCCESS;
}

// Converts typed display coordinates into play coordinates in place.
ErrCode ConsoleInterface::convertCoordsFromConsole(ShowCoordFlags flgShow, PosCol* ptrCol,
                                                   PosRow* /* ptrRow */) {
    // Only the column can be mirrored; rows always read the same.
    if ((flgShow & SCF_FLIP_COLUMNS) != 0) {
        *ptrCol = 6 - *ptrCol;
    }
    return ERR_SUCCESS;
}

}  // namespace Interface
}  // namespace tessaro_ns
