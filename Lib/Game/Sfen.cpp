/*
 * Converts position texts into a board state with side to move and move number, and writes
 * positions and single actions back as text. Reading splits the text at white space, then takes
 * board, side, hands and optional move number in that order; parseSfen alone goes on to check the
 * result against the rules of the game. The field readers return an error text, empty on success,
 * and the caller's position is assigned only as the last step. Writer and reader visit squares in
 * the same order and share one letter table, so a change to the notation must be made in both.
 */
#include "Game/Sfen.h"

#include <cctype>
#include <cstring>
#include <sstream>
#include <vector>

#include "Common/TessaroConst.h"
#include "Game/PositionCheck.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {

// Ranks run from the top, files from 5 down to 1, capitals are black. So "4p" puts a white pawn on
// 1b, "P4" a black pawn on 5d, and "-" means that both hands are empty.
const char* const INITIAL_SFEN = "rbsgk/4p/5/P4/KGSBR b - 1";

namespace {

using namespace PieceTables;

// Letters and names of the kinds in hand and on the board, by kind.
const char s_tblKindLetter[] = "PSGBRK";
const char* const s_tblKindName[] = {"pawns", "silvers", "golds", "bishops", "rooks", "kings"};

// Hand counts above this are refused as written, before they are added up.
const long MAX_HAND_COUNT = 99;

// The position of the letter in the table is the kind, so the table must keep the order of
// PieceKind. Either case is accepted; the caller takes the side from the case.
int kindOfLetter(char c) {
    const char* hit = std::strchr(s_tblKindLetter, std::toupper(static_cast<unsigned char>(c)));
    // strchr also finds the terminating zero, so without the second test a '\0' in the text would
    // count as kind 6, past the last one.
    return (hit != nullptr && c != '\0') ? static_cast<int>(hit - s_tblKindLetter) : -1;
}

std::vector<std::string> splitFields(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> fields;
    std::string field;
    // Extraction skips runs of white space, so no field is ever empty and extra blanks do no harm.
    while (in >> field) {
        fields.push_back(field);
    }
    return fields;
}

// Reads the board part into st; returns an empty text or what is wrong.
std::string parseBoard(const std::string& board, BoardState::InternState& st) {
    // Only occupied squares are written, so st must come in with an empty board.
    std::vector<std::string> ranks;
    std::string rank;
    std::istringstream in(board);
    while (std::getline(in, rank, '/')) {
        ranks.push_back(rank);
    }
    // getline yields nothing after a final '/', so the empty last rank is added by hand; otherwise
    // five ranks with a stray '/' behind them would pass as five.
    if (!board.empty() && board.back() == '/') {
        ranks.push_back("");
    }
    if (ranks.size() != 5) {
        return "the board has " + std::to_string(ranks.size()) + " ranks, expected 5";
    }
    for (int y = 0; y < 5; ++y) {
        const std::string where = "rank " + std::to_string(y + 1);
        int squares = 0;
        // Set by '+' and used up by the next letter; a digit, a second '+' or the end of the rank
        // in between is an error.
        bool promoted = false;
        for (const char c : ranks[y]) {
            if (c >= '1' && c <= '9') {
                if (promoted) {
                    return "promotion mark before a digit in " + where;
                }
                // Digits up to 9 are let through here and fail the total below, which gives a
                // clearer message. A '0' falls through and is reported as an unknown letter.
                squares += c - '0';
                continue;
            }
            if (c == '+') {
                if (promoted) {
                    return "two promotion marks in " + where;
                }
                promoted = true;
                continue;
            }
            const int kind = kindOfLetter(c);
            if (kind < 0) {
                return std::string("unknown piece letter '") + c + "' in " + where;
            }
            if (promoted && s_tblPromotedBlack[kind] == 0) {
                return std::string("a promotion mark on '") + c + "' in " + where +
                       " (gold and king do not promote)";
            }
            // An overlong rank is still counted to its end for the message, but beyond five
            // squares 4 - squares would be negative, so nothing is stored. In "+p3R" the pawn has
            // squares 0 and lands on x 4, the rook has squares 4 and lands on x 0.
            if (squares < 5) {
                const PlayerIndex side = std::islower(static_cast<unsigned char>(c)) != 0
                                             ? Common::PLAYER_WHITE
                                             : Common::PLAYER_BLACK;
                // Files run from 5 to 1 within a rank, so x falls from 4.
                st.m_bsField[BoardState::getMatrixPos(4 - squares, y)] =
                    promoted ? promotedCode(side, kind) : pieceCode(side, kind);
            }
            ++squares;
            promoted = false;
        }
        if (promoted) {
            return "a promotion mark without a piece at the end of " + where;
        }
        if (squares != 5) {
            return where + " has " + std::to_string(squares) + " squares, expected 5";
        }
    }
    return "";
}

// Reads the hands part into st; returns an empty text or what is wrong.
std::string parseHands(const std::string& hands, BoardState::InternState& st) {
    if (hands == "-") {
        return "";
    }
    std::size_t i = 0;
    while (i < hands.size()) {
        // A letter without a number stands for one piece.
        long count = 1;
        std::string digits;
        if (std::isdigit(static_cast<unsigned char>(hands[i]))) {
            std::size_t end = i;
            while (end < hands.size() && std::isdigit(static_cast<unsigned char>(hands[end]))) {
                ++end;
            }
            digits = hands.substr(i, end - i);
            // Two digits are enough for any count worth adding up; a longer
            // one is too many whatever the board holds.
            const std::size_t first = digits.find_first_not_of('0');
            if (first == std::string::npos) {
                count = 0;
            } else {
                // Leading zeros are not counted: "007" gives 7, while "100" becomes 101 - 1 = 100
                // without conversion, so stol never sees a value out of range.
                count = digits.size() - first > 2 ? MAX_HAND_COUNT + 1 : std::stol(digits);
            }
            // The second test refuses a number with no letter after it, and also keeps the read of
            // hands[i] below inside the text.
            if (count == 0 || end == hands.size()) {
                return "bad hand count '" + digits + "' in the hands '" + hands + "'";
            }
            i = end;
        }
        const char c = hands[i];
        const int kind = kindOfLetter(c);
        if (kind < 0) {
            return std::string("unknown piece letter '") + c + "' in the hands '" + hands + "'";
        }
        if (kind == KIND_KING) {
            return "a king cannot be held in hand ('" + hands + "')";
        }
        const PlayerIndex side = std::islower(static_cast<unsigned char>(c)) != 0
                                     ? Common::PLAYER_WHITE
                                     : Common::PLAYER_BLACK;
        // Repeated letters add up, so "P2P" gives three pawns; st must therefore start with empty
        // hands.
        int& held = st.m_hcHands[handCode(side, kind)];
        // For "12345P" count is only the capped 100, so the message quotes the digits as written;
        // for "60P50P" it gives the sum, 110.
        if (held + count > MAX_HAND_COUNT) {
            return "too many " + std::string(s_tblKindName[kind]) + ": " +
                   (digits.size() > 2 ? digits : std::to_string(held + count)) +
                   " in hand (the game has 2)";
        }
        held += static_cast<int>(count);
        ++i;
    }
    return "";
}

}  // namespace

// Reads a position text; nothing of pos changes unless all of it is good.
bool parseSfen(const std::string& text, SfenPosition& pos, std::string& error) {
    SfenPosition result;
    // The rule check runs only on a text that was read in full, since it needs a complete board.
    if (!parseSfenLayout(text, result, error) ||
        !checkReachablePosition(result.state, result.turn, error)) {
        return false;
    }
    pos = result;
    return true;
}

// Reads the fields of a position text as written.
bool parseSfenLayout(const std::string& text, SfenPosition& pos, std::string& error) {
    const std::vector<std::string> fields = splitFields(text);
    if (fields.size() < 3 || fields.size() > 4) {
        error = "expected 'BOARD SIDE HANDS [MOVE]', got " + std::to_string(fields.size()) +
                " field(s) in '" + text + "'";
        return false;
    }
    // Zeroing gives the empty board and hands that parseBoard and parseHands build on.
    SfenPosition result = {};
    error = parseBoard(fields[0], result.state);
    // Each later step runs only while error is empty, so the first fault found is the one
    // reported.
    if (error.empty() && fields[1] != "b" && fields[1] != "w") {
        error = "the side to move must be 'b' or 'w', not '" + fields[1] + "'";
    }
    if (error.empty()) {
        error = parseHands(fields[2], result.state);
    }
    result.turn = (fields[1] == "w") ? 1 : 0;
    result.moveNumber = 1;
    if (error.empty() && fields.size() == 4) {
        const std::string& number = fields[3];
        // Nine digits at most keep the value within a 32-bit int, and the digit test comes before
        // stoi, which would throw on other text.
        const bool digits = !number.empty() && number.size() <= 9 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(number) < 1) {
            error = "the move number must be a positive integer, not '" + number + "'";
        } else {
            result.moveNumber = std::stoi(number);
        }
    }
    if (!error.empty()) {
        return false;
    }
    pos = result;
    return true;
}

// Writes a position with its side to move and move number.
std::string writeSfen(const BoardState::InternState& state, PlayerIndex turn, int moveNumber) {
    std::string out;
    for (int y = 0; y < 5; ++y) {
        // Length of the current run of empty squares, written before the next piece or at the end
        // of the rank. It never exceeds 5, so one digit is enough.
        int empty = 0;
        for (int x = 4; x >= 0; --x) {
            const int code = state.m_bsField[BoardState::getMatrixPos(x, y)];
            if (code == BoardState::BOARD_EMPTY_SQUARE) {
                ++empty;
                continue;
            }
            if (empty > 0) {
                out += static_cast<char>('0' + empty);
                empty = 0;
            }
            const bool white = s_tblPieceOwner[code] == Common::PLAYER_WHITE;
            if (isPromotedCode(code)) {
                out += '+';
            }
            // A promoted piece has the letter of its kind: code 17 is promoted, has kind 0 and
            // belongs to white, which gives "+p".
            const char letter = s_tblKindLetter[s_tblCodeKind[code]];
            out += white ? static_cast<char>(std::tolower(letter)) : letter;
        }
        if (empty > 0) {
            out += static_cast<char>('0' + empty);
        }
        if (y < 4) {
            out += '/';
        }
    }
    out += turn == 0 ? " b " : " w ";
    // Hands in the usual order: rook, bishop, gold, silver, pawn; black first.
    static const int s_tblHandOrder[] = {KIND_ROOK, KIND_BISHOP, KIND_GOLD, KIND_SILVER, KIND_PAWN};
    std::string hands;
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        for (const int kind : s_tblHandOrder) {
            const int count = state.m_hcHands[handCode(side, kind)];
            if (count <= 0) {
                continue;
            }
            // A single piece is written without a number, matching the reader's default: two black
            // pawns and a white rook give "2Pr".
            if (count > 1) {
                hands += std::to_string(count);
            }
            const char letter = s_tblKindLetter[kind];
            hands += side == 0 ? letter : static_cast<char>(std::tolower(letter));
        }
    }
    // The dash keeps the field count right; with nothing here the move number would be read as the
    // hands.
    out += hands.empty() ? "-" : hands;
    out += ' ';
    out += std::to_string(moveNumber);
    return out;
}

// Writes one action in USI notation: file digit, rank letter from the top.
std::string writeUsiAction(const BoardState::ActionData& act) {
    std::string out;
    if (act.hpiDrop != 0) {
        // Drops use the capital for both sides, as kindOfHand discards the side: hand code 7,
        // white's pawn, gives 'P', and a drop on x 3, y 3 reads "P*4d".
        out += s_tblKindLetter[kindOfHand(act.hpiDrop)];
        out += '*';
    } else {
        out += static_cast<char>('1' + act.xOldCol);
        out += static_cast<char>('a' + act.yOldRow);
    }
    out += static_cast<char>('1' + act.xNewCol);
    out += static_cast<char>('a' + act.yNewRow);
    // Promotion shows as a change of code during the move, so a piece promoted earlier gets no
    // '+'. Drops are excluded because they move no piece from the board that fpAfter could be
    // compared with.
    if (act.hpiDrop == 0 && act.fpAfter != act.fpMoved) {
        out += '+';
    }
    return out;
}

}  // namespace Game
}  // namespace tessaro_ns
