// The rule queries of the board state: attackers, check, checkmate, the
// drop-pawn mate and the legal action list built from the attack tables.

#include <cassert>
#include <iomanip>
#include <iostream>

#include "Game/FastMoveGen.h"
#include "Common/TessaroConst.h"
#include "Game/BoardState.h"
#include "Game/RuleTables.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {

using namespace PieceTables;

namespace {

const int s_tblKingCode[2] = {BoardState::BOARD_BLACK_KING, BoardState::BOARD_WHITE_KING};

// Writes the missing-king report: the king code searched for, then the
// internal codes of the board, one row per line, column 4 first.
void reportMissingKing(const BoardState::InternState& curStat, int kingCode) {
    std::cerr << "# FATAL ERROR : No King :" << kingCode << std::endl;
    for (int y = 0; y < BoardState::POS_NUM_ROWS; ++y) {
        for (int x = BoardState::POS_NUM_COLS - 1; x >= 0; --x) {
            std::cerr << std::setw(2) << curStat.m_bsField[BoardState::getMatrixPos(x, y)] << ", ";
        }
        std::cerr << std::endl;
    }
}

// Tells whether side cPlayer's king stands attacked after the action.
bool leavesKingAttacked(const BoardState::InternState& curStat,
                        const BoardState::ActionData& actData, PlayerIndex cPlayer) {
    BoardState::InternState stNext = curStat;
    BoardState::playForward(actData, stNext);
    BoardState::TBitBoard bbFrom;
    return BoardState::isCheckState(stNext, cPlayer, bbFrom) != 0;
}

// Appends the board moves of side cPlayer onto posTrg, unpromoted option
// first, each promotion twin right after it.
void appendBoardMoves(const BoardState::InternState& curStat, PlayerIndex cPlayer,
                      ActionFlag fLegals, int posTrg, BoardState::ActionList& actList) {
    BoardState::TBitBoard bbFrom;
    BoardState::getAttackFromList(curStat, posTrg, cPlayer, bbFrom);
    const int farRow = (cPlayer == 0) ? 0 : 4;
    for (const int posSrc : bbFrom) {
        const int p = curStat.m_bsField[posSrc];
        BoardState::ActionData act = {
            posTrg / 5, posTrg % 5, posSrc / 5, posSrc % 5, curStat.m_bsField[posTrg], p, p, 0, 0};
        // Work out the promotion options.
        int option1 = p;
        int option2 = -1;
        if (act.yNewRow == farRow || act.yOldRow == farRow) {
            if (p == BoardState::BOARD_BLACK_PAWN || p == BoardState::BOARD_WHITE_PAWN) {
                option1 = s_tblPromNew[p];
            } else {
                option2 = s_tblPromNew[p];
            }
        }
        act.fpAfter = option1;
        if (leavesKingAttacked(curStat, act, cPlayer)) {
            if ((fLegals & Common::ALF_IGNORE_CHECK) == 0) {
                continue;
            }
            act.fLegals |= Common::ALF_IGNORE_CHECK;
        }
        actList.push_back(act);
        if (option2 >= 0) {
            // Promotion does not change which squares are occupied.
            act.fpAfter = option2;
            actList.push_back(act);
        }
    }
}

// Appends the drops of side cPlayer onto the empty square posTrg, in the
// order of the hand codes.
void appendDrops(const BoardState::InternState& curStat, PlayerIndex cPlayer, ActionFlag fLegals,
                 int posTrg, BoardState::ActionList& actList) {
    BoardState::ActionData act = {posTrg / 5, posTrg % 5, -1, -1, 0, 0, 0, 0, 0};
    for (int k = 1; k < BoardState::NUM_IHAND_TYPES; ++k) {
        if (s_tblHandsOwner[k] != cPlayer || curStat.m_hcHands[k] < 1) {
            continue;
        }
        // A pawn may never be dropped on its side's far row.
        if ((k == BoardState::IHAND_BLACK_PAWN && act.yNewRow == 0) ||
            (k == BoardState::IHAND_WHITE_PAWN && act.yNewRow == 4)) {
            continue;
        }
        act.hpiDrop = k;
        act.fpAfter = s_tblHandConv[k];
        act.fLegals = 0;
        bool flgDps = false;
        if (k == BoardState::IHAND_BLACK_PAWN || k == BoardState::IHAND_WHITE_PAWN) {
            for (int y = 0; y < BoardState::POS_NUM_ROWS; ++y) {
                if (curStat.m_bsField[BoardState::getMatrixPos(act.xNewCol, y)] == act.fpAfter) {
                    flgDps = true;
                }
            }
            // A pawn may not be dropped where it gives mate.
            if (BoardState::isUtifudumeAction(curStat, act, cPlayer)) {
                if ((fLegals & Common::ALF_DROP_PAWN_END) == 0) {
                    continue;
                }
                act.fLegals |= Common::ALF_DROP_PAWN_END;
            }
        }
        if (flgDps) {
            if ((fLegals & Common::ALF_DOUBLE_PAWNS) == 0) {
                continue;
            }
            act.fLegals |= Common::ALF_DOUBLE_PAWNS;
        }
        if (leavesKingAttacked(curStat, act, cPlayer)) {
            if ((fLegals & Common::ALF_IGNORE_CHECK) == 0) {
                continue;
            }
            act.fLegals |= Common::ALF_IGNORE_CHECK;
        }
        assert(act.fpAfter >= 0);
        actList.push_back(act);
    }
}

}  // namespace

// Lists the squares of oPlayer's pieces that attack posTrg, by piece code
// and then by square.
ErrCode BoardState::getAttackFromList(const InternState& curStat, FieldIndex posTrg,
                                      PlayerIndex oPlayer, TBitBoard& bbFrom) {
    for (int p = 1; p < NUM_PIECE_TYPES; ++p) {
        if (s_tblPieceOwner[p] != oPlayer) {
            continue;
        }
        const TSR_UInt32 tvMask = RuleTables::s_tblMoveFrom[posTrg][p];
        for (int posSrc = 0; posSrc < BOARD_SIZE; ++posSrc) {
            if (curStat.m_bsField[posSrc] != p || ((tvMask >> posSrc) & 1U) == 0) {
                continue;
            }
            const TSR_UInt32 pinMask = RuleTables::getPinMask(p, posTrg, posSrc);
            bool blocked = false;
            for (int f = 0; f < BOARD_SIZE && !blocked; ++f) {
                blocked = ((pinMask >> f) & 1U) != 0 && curStat.m_bsField[f] != 0;
            }
            if (!blocked) {
                bbFrom.push_back(posSrc);
            }
        }
    }
    return ERR_SUCCESS;
}

unsigned int BoardState::isCheckState(PlayerIndex dPlayer, TBitBoard& bbFrom) const {
    return isCheckState(m_icState, dPlayer, bbFrom);
}

// Counts the pieces attacking dPlayer's king; a missing king is reported on
// the standard error stream and counts as not in check.
unsigned int BoardState::isCheckState(const InternState& curStat, PlayerIndex dPlayer,
                                      TBitBoard& bbFrom) {
    bbFrom.clear();
    const int kingCode = s_tblKingCode[dPlayer];
    for (int posKing = 0; posKing < BOARD_SIZE; ++posKing) {
        if (curStat.m_bsField[posKing] == kingCode) {
            getAttackFromList(curStat, posKing, dPlayer ^ Common::PLAYER_OPPOSITE, bbFrom);
            return static_cast<unsigned int>(bbFrom.size());
        }
    }
    reportMissingKing(curStat, kingCode);
    return 0;
}

Boolean BoardState::isCheckMateState(PlayerIndex dPlayer) const {
    return isCheckMateState(m_icState, dPlayer);
}

// Checkmate: in check with no fully legal action left.
Boolean BoardState::isCheckMateState(const InternState& curStat, PlayerIndex dPlayer) {
    TBitBoard bbFrom;
    if (isCheckState(curStat, dPlayer, bbFrom) == 0) {
        return BOOL_FALSE;
    }
    ActionList actList;
    makeLegalActionList(curStat, dPlayer, 0, actList);
    return actList.empty() ? BOOL_TRUE : BOOL_FALSE;
}

// Tells whether the action is a pawn drop that checkmates the opponent.
Boolean BoardState::isUtifudumeAction(const InternState& curStat, const ActionData& actData,
                                      PlayerIndex ciTurn) {
    if (actData.hpiDrop != IHAND_BLACK_PAWN && actData.hpiDrop != IHAND_WHITE_PAWN) {
        return BOOL_FALSE;
    }
    InternState stNext = curStat;
    playForward(actData, stNext);
    return isCheckMateState(stNext, ciTurn ^ Common::PLAYER_OPPOSITE);
}

ErrCode BoardState::makeLegalActionList(PlayerIndex cPlayer, ActionFlag fLegals,
                                        ActionList& actList) const {
    return makeLegalActionList(m_icState, cPlayer, fLegals, actList);
}

// Lists every action of cPlayer, grouped by destination square: the fast
// generator gives the fully legal ones of a position it takes, the
// table-built list all others and the flagged ones.
ErrCode BoardState::makeLegalActionList(const InternState& curStat, PlayerIndex cPlayer,
                                        ActionFlag fLegals, ActionList& actList) {
    if (fLegals == 0 && FastMoveGen::appendLegalActions(curStat, cPlayer, actList)) {
        return ERR_SUCCESS;
    }
    return makeLegalActionListByTables(curStat, cPlayer, fLegals, actList);
}

// Lists every action of cPlayer target by target: board moves from the
// attack tables, then drops, each tested on a copy of the position.
ErrCode BoardState::makeLegalActionListByTables(const InternState& curStat, PlayerIndex cPlayer,
                                                ActionFlag fLegals, ActionList& actList) {
    for (int posTrg = 0; posTrg < BOARD_SIZE; ++posTrg) {
        const int cpiTrg = curStat.m_bsField[posTrg];
        if (s_tblPieceOwner[cpiTrg] == cPlayer) {
            continue;
        }
        appendBoardMoves(curStat, cPlayer, fLegals, posTrg, actList);
        if (cpiTrg == BOARD_EMPTY_SQUARE) {
            appendDrops(curStat, cPlayer, fLegals, posTrg, actList);
        }
    }
    return ERR_SUCCESS;
}

// Counts the leaves of the legal action tree of the given depth. The fast
// generator serves every position it takes, the table-built list the rest
// (a side without exactly one king).
unsigned long long BoardState::countLeafNodes(const InternState& curStat, PlayerIndex cPlayer,
                                              int depth) {
    if (depth <= 0) {
        return 1;
    }
    unsigned long long total = 0;
    if (depth == 1 && FastMoveGen::countLegalActions(curStat, cPlayer, total)) {
        return total;
    }
    FastMoveGen::ActionBuffer actBuf;
    ActionList actList;
    const ActionData* first = actBuf.actions;
    const ActionData* last = first;
    if (FastMoveGen::generateLegalActions(curStat, cPlayer, actBuf)) {
        last = first + actBuf.count;
    } else {
        makeLegalActionListByTables(curStat, cPlayer, 0, actList);
        first = actList.data();
        last = first + actList.size();
        if (depth == 1) {
            return actList.size();
        }
    }
    for (const ActionData* act = first; act != last; ++act) {
        InternState stNext = curStat;
        applyAction(*act, stNext);
        total += countLeafNodes(stNext, cPlayer ^ Common::PLAYER_OPPOSITE, depth - 1);
    }
    return total;
}

}  // namespace Game
}  // namespace tessaro_ns
