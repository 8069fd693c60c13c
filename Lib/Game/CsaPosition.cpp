#include "Game/CsaPosition.h"

#include <algorithm>
#include <vector>

#include "Common/TrimmedText.h"
#include "Game/PositionCheck.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {

using namespace PieceTables;

namespace {

// CSA piece codes of black's board codes, in code order: index + 1 is the
// code.
const char* const s_tblCsaCode[NUM_SIDE_CODES] = {"FU", "GI", "KI", "KA", "HI",
                                                  "OU", "TO", "NG", "UM", "RY"};

// Black's board code of the same piece as a board code other than 0.
int blackCodeOf(int code) {
    return (code - 1) % NUM_SIDE_CODES + 1;
}

// The board code of side's piece whose black code is black.
int sideCodeOf(PlayerIndex side, int black) {
    return side * NUM_SIDE_CODES + black;
}

// The CSA code of a board code other than 0, of either side.
const char* csaCodeOf(int code) {
    return s_tblCsaCode[blackCodeOf(code) - 1];
}

// Black's board code of a CSA code; 0 when the game has no such piece.
int codeOfCsa(const std::string& name) {
    for (int i = 0; i < NUM_SIDE_CODES; ++i) {
        if (name == s_tblCsaCode[i]) {
            return i + 1;
        }
    }
    return 0;
}

std::string describeUnknown(const std::string& name) {
    static const char* const s_tblOther[] = {"KY", "KE", "NY", "NK"};
    for (const char* other : s_tblOther) {
        if (name == other) {
            return "'" + name + "': lances and knights are not part of this game";
        }
    }
    return "unknown piece code '" + name + "'";
}

// Splits a text into statements at line ends and commas.
std::vector<std::string> splitStatements(const std::string& text) {
    std::vector<std::string> vLines;
    std::string cur;
    for (const char c : text) {
        if (c == '\n' || c == '\r' || c == ',') {
            vLines.push_back(Common::trimmed(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    vLines.push_back(Common::trimmed(cur));
    return vLines;
}

// The position being read and what has been seen of it.
struct CsaReader {
    BoardState::InternState state;
    bool rowsSeen[5];
    bool flgInitial;
    int turn;  // -1 until a side-to-move statement
};

// Reads one row "Pn" of five squares; returns an empty text or the fault.
std::string readRow(const std::string& line, CsaReader& rd) {
    const int y = line[1] - '1';
    if (rd.rowsSeen[y] || rd.flgInitial) {
        return rd.flgInitial ? "rows and 'PI' cannot be mixed" : "the row is given twice";
    }
    rd.rowsSeen[y] = true;
    int squares = 0;
    for (std::size_t i = 2; i < line.size();) {
        const char c = line[i];
        if (c == ' ') {
            ++i;
            continue;
        }
        int code = 0;
        if (c == '*') {
            ++i;
        } else if ((c == '+' || c == '-') && i + 2 < line.size()) {
            const std::string name = line.substr(i + 1, 2);
            code = codeOfCsa(name);
            if (code == 0) {
                return describeUnknown(name);
            }
            code = sideCodeOf(c == '-' ? Common::PLAYER_WHITE : Common::PLAYER_BLACK, code);
            i += 3;
        } else {
            return std::string("unexpected '") + c + "' (a square is ' * ', '+FU' or '-FU')";
        }
        if (squares < 5) {
            // Files run from 5 to 1 along a row, so x falls from 4.
            rd.state.m_bsField[BoardState::getMatrixPos(4 - squares, y)] = code;
        }
        ++squares;
    }
    if (squares != 5) {
        return "the row has " + std::to_string(squares) + " squares, expected 5";
    }
    return "";
}

// Counts the pieces of a kind on the board, promoted or not, and in both
// hands.
int countKind(const BoardState::InternState& st, int kind) {
    int count = st.m_hcHands[handCode(Common::PLAYER_BLACK, kind)] +
                st.m_hcHands[handCode(Common::PLAYER_WHITE, kind)];
    for (const int code : st.m_bsField) {
        count += s_tblCodeKind[code] == kind ? 1 : 0;
    }
    return count;
}

// Reads "P+"/"P-" and the "PI" removals: groups of square and code.
std::string readPieces(const std::string& line, CsaReader& rd) {
    const bool flgRemove = line[1] == 'I';
    const PlayerIndex side = line[1] == '-' ? Common::PLAYER_WHITE : Common::PLAYER_BLACK;
    if (flgRemove) {
        if (rd.flgInitial || rd.rowsSeen[0] || rd.rowsSeen[1] || rd.rowsSeen[2] || rd.rowsSeen[3] ||
            rd.rowsSeen[4]) {
            return "'PI' cannot follow rows or another 'PI'";
        }
        BoardState::resetGameBoard(&rd.state);
        rd.flgInitial = true;
    }
    const std::string body = line.substr(2);
    if (body.size() % 4 != 0) {
        return "pieces are given as square and code, four characters each ('00FU', '34GI')";
    }
    for (std::size_t i = 0; i < body.size(); i += 4) {
        const std::string square = body.substr(i, 2);
        const std::string name = body.substr(i + 2, 2);
        const bool flgHand = square == "00";
        const bool flgSquare =
            square[0] >= '1' && square[0] <= '5' && square[1] >= '1' && square[1] <= '5';
        if (!flgHand && !flgSquare) {
            return "bad square '" + square + "' (00 for the hand, else column 1-5, row 1-5)";
        }
        if (flgHand && name == "AL" && !flgRemove) {
            // Every piece on neither board nor hand goes to this hand.
            for (int kind = KIND_PAWN; kind < KIND_KING; ++kind) {
                rd.state.m_hcHands[handCode(side, kind)] +=
                    std::max(0, 2 - countKind(rd.state, kind));
            }
            continue;
        }
        const int code = codeOfCsa(name);
        if (code == 0) {
            return describeUnknown(name);
        }
        if (flgHand) {
            if (flgRemove || isPromotedCode(code) || s_tblCodeKind[code] == KIND_KING) {
                return "'" + name + "' cannot be held in hand";
            }
            rd.state.m_hcHands[handCode(side, s_tblCodeKind[code])] += 1;
            continue;
        }
        const int pos = BoardState::getMatrixPos(square[0] - '1', square[1] - '1');
        int& field = rd.state.m_bsField[pos];
        if (flgRemove) {
            if (field == BoardState::BOARD_EMPTY_SQUARE || blackCodeOf(field) != code) {
                return "square " + square + " holds no " + name + " to take off";
            }
            field = 0;
        } else {
            field = sideCodeOf(side, code);
        }
    }
    return "";
}

// Reads one statement; returns an empty text or the fault.
std::string readStatement(const std::string& line, CsaReader& rd) {
    if (line.empty() || line[0] == '\'' || line[0] == 'V' || line[0] == 'N' || line[0] == '$') {
        return "";
    }
    if (line == "+" || line == "-") {
        if (rd.turn >= 0) {
            return "the side to move is given twice";
        }
        rd.turn = line == "+" ? 0 : 1;
        return "";
    }
    if (line[0] == '+' || line[0] == '-' || line[0] == '%') {
        return "a move or an ending: only a position (P1..P5, P+, P-, then + or -) is read here";
    }
    if (line.size() >= 2 && line[0] == 'P' && line[1] >= '1' && line[1] <= '9') {
        if (line[1] > '5') {
            return "the board has rows P1 to P5";
        }
        return readRow(line, rd);
    }
    if (line.size() >= 2 && line[0] == 'P' &&
        (line[1] == '+' || line[1] == '-' || line[1] == 'I')) {
        return readPieces(line, rd);
    }
    return "not a CSA position statement";
}

}  // namespace

// Reads the statements in order, then checks that the position is whole and
// one a game can reach.
bool parseCsaPosition(const std::string& text, SfenPosition& pos, std::string& error) {
    CsaReader rd = {};
    rd.turn = -1;
    for (const std::string& line : splitStatements(text)) {
        const std::string fault = readStatement(line, rd);
        if (!fault.empty()) {
            error = "'" + line + "': " + fault;
            return false;
        }
    }
    if (!rd.flgInitial) {
        for (int y = 0; y < 5; ++y) {
            if (!rd.rowsSeen[y]) {
                error = "row P" + std::to_string(y + 1) + " is missing (or give 'PI')";
                return false;
            }
        }
    }
    if (rd.turn < 0) {
        error = "the side to move is missing: end with '+' (black) or '-' (white)";
        return false;
    }
    if (!checkReachablePosition(rd.state, rd.turn, error)) {
        return false;
    }
    pos.state = rd.state;
    pos.turn = rd.turn;
    pos.moveNumber = 1;
    return true;
}

std::string writeCsaPosition(const BoardState::InternState& state, PlayerIndex turn) {
    std::string out = writeCsaPositionLine(state, turn);
    for (char& c : out) {
        c = (c == ',') ? '\n' : c;
    }
    return out + "\n";
}

// Writes the rows, the hands in the order rook, bishop, gold, silver, pawn
// and the side to move.
std::string writeCsaPositionLine(const BoardState::InternState& state, PlayerIndex turn) {
    std::string out;
    for (int y = 0; y < 5; ++y) {
        out += "P" + std::to_string(y + 1);
        for (int x = 4; x >= 0; --x) {
            const int code = state.m_bsField[BoardState::getMatrixPos(x, y)];
            if (code == 0) {
                out += " * ";
                continue;
            }
            out += s_tblPieceOwner[code] == Common::PLAYER_WHITE ? "-" : "+";
            out += csaCodeOf(code);
        }
        out += ",";
    }
    static const int s_tblHandOrder[] = {KIND_ROOK, KIND_BISHOP, KIND_GOLD, KIND_SILVER, KIND_PAWN};
    for (PlayerIndex side = Common::PLAYER_BLACK; side <= Common::PLAYER_WHITE; ++side) {
        out += side == Common::PLAYER_BLACK ? "P+" : "P-";
        for (const int kind : s_tblHandOrder) {
            for (int n = 0; n < state.m_hcHands[handCode(side, kind)]; ++n) {
                out += "00";
                out += csaCodeOf(pieceCode(Common::PLAYER_BLACK, kind));
            }
        }
        out += ",";
    }
    out += turn == 0 ? "+" : "-";
    return out;
}

}  // namespace Game
}  // namespace tessaro_ns
