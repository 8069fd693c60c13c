#include "Game/PositionCheck.h"

#include <vector>

#include "Common/TessaroConst.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {

namespace {

using namespace PieceTables;
typedef BoardState::InternState InternState;

const char* const s_tblSideName[Common::NUM_PLAYERS] = {"black", "white"};
const char* const s_tblKindName[NUM_PIECE_KINDS] = {"pawns",   "silvers", "golds",
                                                    "bishops", "rooks",   "kings"};
// The row a side's pieces move towards: black's last rank is the top one.
const int s_tblLastRow[Common::NUM_PLAYERS] = {0, BoardState::POS_NUM_ROWS - 1};

// Names a square as USI does: file digit, then rank letter from the top.
std::string squareName(int x, int y) {
    return std::string(1, static_cast<char>('1' + x)) + static_cast<char>('a' + y);
}

// Checks that no kind is present more often than the game has it.
std::string checkPieceCounts(const InternState& st) {
    int total[NUM_PIECE_KINDS] = {0};
    for (const int code : st.m_bsField) {
        if (code != BoardState::BOARD_EMPTY_SQUARE) {
            ++total[s_tblCodeKind[code]];
        }
    }
    for (int kind = KIND_PAWN; kind < KIND_KING; ++kind) {
        total[kind] += st.m_hcHands[handCode(Common::PLAYER_BLACK, kind)] +
                       st.m_hcHands[handCode(Common::PLAYER_WHITE, kind)];
        if (total[kind] > 2) {
            return "too many " + std::string(s_tblKindName[kind]) + ": " +
                   std::to_string(total[kind]) + " (the game has 2)";
        }
    }
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        if (st.m_hcHands[handCode(side, KIND_KING)] > 0) {
            return std::string(s_tblSideName[side]) + " holds a king in hand";
        }
        int kings = 0;
        for (const int code : st.m_bsField) {
            kings += code == pieceCode(side, KIND_KING) ? 1 : 0;
        }
        if (kings != 1) {
            return std::string(s_tblSideName[side]) +
                   (kings == 0 ? " has no king" : " has " + std::to_string(kings) + " kings") +
                   " (one per side)";
        }
    }
    return "";
}

// Checks the pawns: none unpromoted on its last rank, where it could never
// move again, and never two unpromoted pawns of one side on one file.
std::string checkPawns(const InternState& st) {
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        const int pawn = pieceCode(side, KIND_PAWN);
        for (int x = BoardState::POS_NUM_COLS - 1; x >= 0; --x) {
            std::vector<int> vRows;
            for (int y = 0; y < BoardState::POS_NUM_ROWS; ++y) {
                if (st.m_bsField[BoardState::getMatrixPos(x, y)] == pawn) {
                    vRows.push_back(y);
                }
            }
            for (const int y : vRows) {
                if (y == s_tblLastRow[side]) {
                    return std::string(s_tblSideName[side]) + "'s unpromoted pawn on " +
                           squareName(x, y) + " stands on its last rank";
                }
            }
            if (vRows.size() > 1) {
                return std::string(s_tblSideName[side]) + " has two unpromoted pawns on file " +
                       std::to_string(x + 1) + " (" + squareName(x, vRows[0]) + " and " +
                       squareName(x, vRows[1]) + ")";
            }
        }
    }
    return "";
}

// Checks that the side that has just moved did not leave its king attacked:
// the side to move could then take it.
std::string checkWaitingSideSafe(const InternState& st, PlayerIndex turn) {
    const PlayerIndex waiting = turn ^ Common::PLAYER_OPPOSITE;
    BoardState::TBitBoard bbFrom;
    if (BoardState::isCheckState(st, waiting, bbFrom) == 0) {
        return "";
    }
    const int at = bbFrom.front();
    return std::string(s_tblSideName[waiting]) + ", not to move, is in check from " +
           squareName(at / BoardState::POS_NUM_ROWS, at % BoardState::POS_NUM_ROWS) + " (" +
           s_tblSideName[turn] + " could take the king)";
}

}  // namespace

// Runs the checks from the plainest fault to the subtlest; the check test
// runs last, once both kings are known to be there.
bool checkReachablePosition(const InternState& state, PlayerIndex turn, std::string& error) {
    error = checkPieceCounts(state);
    if (error.empty()) {
        error = checkPawns(state);
    }
    if (error.empty()) {
        error = checkWaitingSideSafe(state, turn);
    }
    return error.empty();
}

}  // namespace Game
}  // namespace tessaro_ns
