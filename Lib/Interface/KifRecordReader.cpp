// Reading a KIF record: headers, the board diagram, the moves and their dice.

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Interface {
namespace record_reader {

namespace {

// One way of writing a piece. Several rows may share a code, as 玉 and 王 do. The code is the black
// one even when White moves; the side is told elsewhere, by the mark on a diagram square or the
// key of a hand line.
struct KifPiece {
    const char* name;
    int code;   // black EFieldPiece code
    char sfen;  // the SFEN letter of the unpromoted piece
    bool flgPromoted;
};

// Names in moves and on the diagram (one character there), with the
// alternative names other programs write.
const KifPiece s_tblKifPieces[] = {
    {"成銀", Common::FIELD_BLACK_PR_SILVER, 'S', true},
    {"歩", Common::FIELD_BLACK_PAWN, 'P', false},
    {"銀", Common::FIELD_BLACK_SILVER, 'S', false},
    {"金", Common::FIELD_BLACK_GOLD, 'G', false},
    {"角", Common::FIELD_BLACK_BISHOP, 'B', false},
    {"飛", Common::FIELD_BLACK_ROOK, 'R', false},
    {"玉", Common::FIELD_BLACK_KING, 'K', false},
    {"王", Common::FIELD_BLACK_KING, 'K', false},
    {"と", Common::FIELD_BLACK_PR_PAWN, 'P', true},
    {"全", Common::FIELD_BLACK_PR_SILVER, 'S', true},
    {"馬", Common::FIELD_BLACK_PR_BISHOP, 'B', true},
    {"龍", Common::FIELD_BLACK_PR_ROOK, 'R', true},
    {"竜", Common::FIELD_BLACK_PR_ROOK, 'R', true},
};

// Pieces of full shogi that minishogi lacks, named in a message.
const char* const s_tblForeignPieces[] = {"成香", "成桂", "香", "桂", "杏", "圭"};

// A move gives its column as a full-width digit and its row in kanji, so ３四 is read with one table
// after the other. The kanji run on to ten because readKanjiCount shares them; takeDigit looks at
// the first five only.
const char* const s_tblFullDigits[] = {"１", "２", "３", "４", "５"};
const char* const s_tblKanjiDigits[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Takes a piece name off the front of text.
const KifPiece* takeKifPiece(std::string& text) {
    // The pointer returned leads into the static table, so it stays valid and nobody has to free
    // it.
    for (const KifPiece& piece : s_tblKifPieces) {
        if (takePrefix(text, piece.name)) {
            return &piece;
        }
    }
    return nullptr;
}

// Takes a digit 1..5 off the front of text, full-width ("３") or kanji
// ("三") as asked; 0 when there is none.
int takeDigit(std::string& text, const char* const* tblDigits) {
    // The digit is the index plus one: 三 matches at index 2 and gives 3. That leaves 0 free to
    // mean no digit.
    for (int d = 0; d < 5; ++d) {
        if (takePrefix(text, tblDigits[d])) {
            return d + 1;
        }
    }
    return 0;
}

// Reads a count in kanji as a hand writes it ("二", "十", "十二"); 1 when empty.
bool readKanjiCount(std::string text, int& count) {
    // A piece named without a count is held once, so 飛 alone is one rook.
    if (text.empty()) {
        count = 1;
        return true;
    }
    int tens = 0;
    for (int d = 0; d < 10; ++d) {
        if (takePrefix(text, s_tblKanjiDigits[d])) {
            tens = d + 1;
            break;
        }
    }
    if (takePrefix(text, "十")) {
        tens = (tens == 0 ? 1 : tens) * 10;
    } else if (text.empty()) {
        // A lone numeral is the whole count: 二 leaves tens at 2 and no text behind it.
        count = tens;
        return tens > 0;
    } else {
        return false;
    }
    int ones = 0;
    for (int d = 0; d < 9 && !text.empty(); ++d) {
        if (takePrefix(text, s_tblKanjiDigits[d])) {
            ones = d + 1;
        }
    }
    count = tens + ones;
    return text.empty();
}

// The start position as a board diagram gives it, gathered into SFEN.
struct KifDiagram {
    // Filled from the first diagram row down, in the order startGame joins them. numRanks is both
    // the count read so far and the next free index.
    std::string ranks[5];
    int numRanks = 0;
    std::string hands;  // SFEN hand letters, as "2PbR"
    bool flgWhiteToMove = false;
    bool flgSeen = false;
};

// Reads one row of the diagram, "| ・v飛 ・ 歩 玉|三".
bool readDiagramRow(std::string text, KifDiagram& diagram, std::string& error) {
    // Drops the opening '|' that readLine knew the row by. Each square is then a one-byte mark and
    // one multi-byte character. The row shown above gives the rank "1r1PK".
    text.erase(0, 1);
    std::string rank;
    int empty = 0;
    for (int cell = 0; cell < 5; ++cell) {
        if (text.empty()) {
            error = "a diagram row of fewer than five squares";
            return false;
        }
        const char mark = text[0];
        text.erase(0, 1);
        if (takePrefix(text, "・")) {
            ++empty;
            continue;
        }
        if (mark != ' ' && mark != 'v') {
            error = "a diagram square must start with ' ' or 'v'";
            return false;
        }
        std::string name = text;
        const KifPiece* ptrPiece = takeKifPiece(text);
        // 成銀 takes two characters where a square has room for one, so it is refused here although
        // a move may use it. The one-character name of that piece is 全.
        if (ptrPiece == nullptr || std::strcmp(ptrPiece->name, "成銀") == 0) {
            for (const char* foreign : s_tblForeignPieces) {
                if (startsWith(name, foreign)) {
                    error = std::string("no ") + foreign + " in 5五将棋";
                    return false;
                }
            }
            error = "an unknown piece on the diagram";
            return false;
        }
        // SFEN writes a run of empty squares as one number, so the run is put out before a piece
        // and once more after the last square.
        if (empty > 0) {
            rank += std::to_string(empty);
            empty = 0;
        }
        // SFEN tells the sides apart by case: v飛 turns 'R' into 'r', and v馬 gives "+b".
        const char letter =
            static_cast<char>(mark == 'v' ? ptrPiece->sfen - 'A' + 'a' : ptrPiece->sfen);
        rank += std::string(ptrPiece->flgPromoted ? "+" : "") + letter;
    }
    if (empty > 0) {
        rank += std::to_string(empty);
    }
    // The limit is tested before numRanks is used as an index, and it stops a sixth row before it
    // can be stored past the end of ranks. Rows must also come in order: with two rows read, the
    // next has to end in 三.
    if (!takePrefix(text, "|") || diagram.numRanks >= 5 ||
        text != s_tblKanjiDigits[diagram.numRanks]) {
        error = "a diagram row must end with '|' and its row " +
                std::string(diagram.numRanks < 5 ? s_tblKanjiDigits[diagram.numRanks] : "");
        return false;
    }
    diagram.ranks[diagram.numRanks++] = rank;
    diagram.flgSeen = true;
    return true;
}

// Reads the pieces of a hand, "飛　角二" or "なし", as SFEN letters.
bool readDiagramHand(std::string text, bool flgWhite, KifDiagram& diagram, std::string& error) {
    // Set for an empty hand too, so a hand line by itself counts as a diagram and makes startGame
    // ask for all five rows.
    diagram.flgSeen = true;
    if (text == "なし" || text.empty()) {
        return true;
    }
    while (!text.empty()) {
        if (takePrefix(text, "　") || takePrefix(text, " ")) {
            continue;
        }
        const KifPiece* ptrPiece = takeKifPiece(text);
        // A captured piece is held unpromoted and a king is never held, so neither kind of name
        // can stand in a hand.
        if (ptrPiece == nullptr || ptrPiece->flgPromoted ||
            ptrPiece->code == Common::FIELD_BLACK_KING) {
            error = "an unknown piece in a hand";
            return false;
        }
        // The count ends at the next blank of either width. Where a search finds none it gives
        // npos, the largest value, so min picks the nearer blank or else the whole rest.
        std::size_t end = text.find("　");
        end = std::min(end, text.find(' '));
        int count = 0;
        if (!readKanjiCount(text.substr(0, end), count)) {
            error = "a bad count in a hand";
            return false;
        }
        text.erase(0, end == std::string::npos ? text.size() : end);
        const char letter =
            static_cast<char>(flgWhite ? ptrPiece->sfen - 'A' + 'a' : ptrPiece->sfen);
        diagram.hands += (count > 1 ? std::to_string(count) : "") + letter;
    }
    return true;
}

// Reads the move text of a numbered line into a coords: destination (or
// "同" for the previous one), piece, "成" / "不成" / "打", origin "(xy)".
bool readKifMove(std::string text, const ActionView* ptrPrev, MoveCoords& coords,
                 std::string& error) {
    // A field that no branch below sets keeps its value from here: a drop gives no origin and no
    // pieceMoved, and a move without 成 or 不成 leaves promotes alone.
    coords = MoveCoords{0, 0, 0, 0, -1, -1, 0};
    if (takePrefix(text, "同")) {
        if (ptrPrev == nullptr) {
            error = "'同' needs a move before it";
            return false;
        }
        while (takePrefix(text, "　") || takePrefix(text, " ")) {
        }
        // Play coordinates count from 1 like the digits read below, so they are copied without
        // conversion.
        coords.newCol = ptrPrev->xPlayNewCol;
        coords.newRow = ptrPrev->yPlayNewRow;
    } else {
        coords.newCol = takeDigit(text, s_tblFullDigits);
        coords.newRow = takeDigit(text, s_tblKanjiDigits);
        if (coords.newCol == 0 || coords.newRow == 0) {
            error = "a move must start with its square, as ３四, or 同";
            return false;
        }
    }
    const std::string name = text;
    const KifPiece* ptrPiece = takeKifPiece(text);
    if (ptrPiece == nullptr) {
        for (const char* foreign : s_tblForeignPieces) {
            if (startsWith(name, foreign)) {
                error = std::string("no ") + foreign + " in 5五将棋";
                return false;
            }
        }
        error = "an unknown piece";
        return false;
    }
    // 打 is what tells a drop from a board move. Nothing may follow it, as a drop has no origin
    // square.
    if (takePrefix(text, "打")) {
        coords.pieceAfter = ptrPiece->code;
        if (!text.empty()) {
            error = "text after '打'";
            return false;
        }
        return true;
    }
    coords.pieceMoved = ptrPiece->code;
    // A 成 in front of the piece was already taken as part of its name; one found here is the act
    // of promoting. So 成銀(35) moves a promoted silver, while 銀成(35) promotes a plain one.
    if (takePrefix(text, "不成")) {
        coords.promotes = 0;
    } else if (takePrefix(text, "成")) {
        coords.promotes = 1;
    }
    // The size is compared first, which keeps the indexing inside the text. The origin is in ASCII
    // digits, column before row: (35) is column 3, row 5.
    if (text.size() != 4 || text[0] != '(' || text[3] != ')' || text[1] < '1' || text[1] > '5' ||
        text[2] < '1' || text[2] > '5') {
        error = "a board move must end with its origin, as (35)";
        return false;
    }
    coords.oldCol = text[1] - '0';
    coords.oldRow = text[2] - '0';
    return true;
}

// Reads a KIF record line by line.
class KifReader {
public:
    explicit KifReader(RecordBuilder& builder) : m_builder(builder), m_flgEnded(false) {}

    // Passes the lines one by one to readLine, which hands their content to the builder, and then
    // closes the record. The start position waits until the headers are complete, so a record
    // without any numbered line gets it only after the loop.
    bool read(const std::vector<RecordLine>& vLines, std::string& error) {
        bool flgAborted = false;
        bool flgMate = false;
        for (const RecordLine& line : vLines) {
            m_lineNumber = line.number;
            std::string text = line.text;
            if (startsWith(text, "変化：")) {
                break;  // a variation: the game itself is over
            }
            if (!readLine(text, flgAborted, flgMate, error)) {
                return fault(error);
            }
        }
        if (!m_builder.hasStarted() && !startGame(error)) {
            return fault(error);
        }
        // fault returns false whatever happens, so this both puts the line number in front of the
        // message and reports the failure. The number is that of the last line looked at.
        return m_builder.finish(flgAborted, flgMate, error) || fault(error);
    }

private:
    bool fault(std::string& error) {
        error = "line " + std::to_string(m_lineNumber) + ": " + error;
        return false;
    }

    // Tells the kind of a line by how it begins. Empty lines leave first, so text[0] can be read
    // further down. What no earlier test claims must be a header with a full-width colon; a key
    // not known here is passed over without an error.
    bool readLine(std::string& text, bool& flgAborted, bool& flgMate, std::string& error) {
        GameRecord& gRecord = m_builder.record();
        if (text.empty() || startsWith(text, "まで") || startsWith(text, "手数") ||
            startsWith(text, "&")) {
            return true;
        }
        if (takePrefix(text, "#")) {
            // A line naming no encoding passes. One that names an encoding must name UTF-8,
            // because the Japanese names are matched byte by byte.
            if (text.find("encoding=") != std::string::npos &&
                text.find("encoding=UTF-8") == std::string::npos) {
                error = "only UTF-8 records can be read";
                return false;
            }
            return true;
        }
        if (takePrefix(text, "*")) {
            long long die = 0;
            // Three openings make a comment carry data: a new seed, a number of draws, or a die.
            // The first two share one path, and flgNewSeed tells markStream which of them the
            // value is.
            const bool flgNewSeed = takePrefix(text, "乱数シード変更：");
            if (flgNewSeed || takePrefix(text, "乱数消費：")) {
                long long value = 0;
                if (!readNumber(text, value)) {
                    error = "the dice stream needs a whole number";
                    return false;
                }
                return m_builder.markStream(flgNewSeed, value, error);
            }
            if (!takePrefix(text, "ダイス：")) {
                return true;  // a comment
            }
            if (!readNumber(text, die)) {
                error = "the die must be a number 1 to 6";
                return false;
            }
            return m_builder.setDie(die, error);
        }
        // Has to come before the test for a move line, since the column heading starts with blanks
        // as well.
        if (startsWith(text, "+---") || startsWith(text, "  ５ ４")) {
            return checkHeader(error);
        }
        if (text[0] == ' ' || (text[0] >= '0' && text[0] <= '9')) {
            return readMoveLine(text, flgAborted, flgMate, error);
        }
        if (text[0] == '|') {
            return checkHeader(error) && readDiagramRow(text, m_diagram, error);
        }
        if (text == "後手番" || text == "先手番") {
            m_diagram.flgWhiteToMove = text == "後手番";
            return checkHeader(error);
        }
        const std::size_t colon = text.find("：");
        if (colon == std::string::npos) {
            error = "cannot read '" + text + "'";
            return false;
        }
        const std::string key = text.substr(0, colon);
        // The full-width colon is several bytes long, so its length is measured rather than taken
        // as 1.
        const std::string value = text.substr(colon + std::strlen("："));
        if (!checkHeader(error)) {
            return false;
        }
        if (key == "手合割") {
            if (value != "5五将棋") {
                error = "the game must be 5五将棋, not " + value;
                return false;
            }
        } else if (key == "先手" || key == "後手") {
            // Index 0 is 先手 and 1 is 後手, here and for flgAutoDice below.
            gRecord.names[key == "後手" ? 1 : 0] = value;
        } else if (key == "開始日時") {
            gRecord.startTime = value;
        } else if (key == "乱数シード") {
            long long seed = 0;
            // The limit is the largest 32-bit value; anything above it would lose its upper bits
            // in the cast.
            if (!readNumber(value, seed) || seed > 4294967295LL) {
                error = "the seed must be a number 0 to 4294967295";
                return false;
            }
            m_builder.setSeed(static_cast<TSR_UInt32>(seed));
        } else if (key == "乱数消費") {
            long long draws = 0;
            if (!readNumber(value, draws)) {
                error = "the draws of the seed must be a whole number";
                return false;
            }
            gRecord.seedDraws = static_cast<TSR_UInt64>(draws);
        } else if (key == "先手ダイス" || key == "後手ダイス") {
            if (value != "自動" && value != "手動") {
                error = "the dice must be 自動 or 手動, not " + value;
                return false;
            }
            gRecord.flgAutoDice[key == "後手ダイス" ? 1 : 0] = value == "自動";
        } else if (key == "先手の持駒" || key == "後手の持駒") {
            return readDiagramHand(value, key == "後手の持駒", m_diagram, error);
        }
        return true;
    }

    // Header lines belong before the first move.
    bool checkHeader(std::string& error) {
        // The start position is built from the headers at the first numbered line, so a diagram or
        // hand read later could no longer change it.
        if (m_builder.hasStarted()) {
            error = "a header line after the moves have started";
            return false;
        }
        return true;
    }

    // Sets up the start position: the diagram's, or the initial one.
    bool startGame(std::string& error) {
        std::string sfen = Game::INITIAL_SFEN;
        if (m_diagram.flgSeen) {
            if (m_diagram.numRanks != 5) {
                error = "the board diagram needs five rows";
                return false;
            }
            // Puts the parts together as SFEN: five ranks joined by '/', the side to move, then
            // the hands, with "-" when both are empty. parseSfen then judges the whole, and its
            // reason is added to the message.
            sfen = m_diagram.ranks[0];
            for (int r = 1; r < 5; ++r) {
                sfen += "/" + m_diagram.ranks[r];
            }
            sfen += m_diagram.flgWhiteToMove ? " w " : " b ";
            sfen += m_diagram.hands.empty() ? "-" : m_diagram.hands;
        }
        Game::SfenPosition pos;
        if (!Game::parseSfen(sfen, pos, error)) {
            error = "the board diagram is no position a game reaches: " + error;
            return false;
        }
        m_builder.start(pos.state, pos.turn);
        return true;
    }

    // Reads "   5 ３四歩打   ( 0:01/00:00:03)" and the endings.
    bool readMoveLine(std::string& text, bool& flgAborted, bool& flgMate, std::string& error) {
        // In the line shown above, start is 3 and digitsEnd is 4, so the number is 5 and the rest
        // begins at the blank before ３四歩打.
        const std::size_t start = text.find_first_not_of(' ');
        const std::size_t digitsEnd = text.find_first_not_of("0123456789", start);
        long long number = 0;
        if (start == std::string::npos || digitsEnd == start ||
            !readNumber(text.substr(start, digitsEnd - start), number)) {
            error = "cannot read '" + text + "'";
            return false;
        }
        std::string move = text.substr(digitsEnd == std::string::npos ? text.size() : digitsEnd);
        move.erase(0, move.find_first_not_of(' '));
        const std::size_t moveEnd = move.find(' ');
        if (moveEnd != std::string::npos) {
            move.erase(moveEnd);
        }
        // The first numbered line closes the headers even if it is an ending, so a game broken off
        // before any move still has a start position.
        if (!m_builder.hasStarted() && !startGame(error)) {
            return false;
        }
        if (m_flgEnded) {
            error = "a move after the end of the game";
            return false;
        }
        // Endings are numbered like moves: after four moves, a fifth move and 投了 alike must carry
        // 5. A gap or a repeated number is refused.
        if (number != m_builder.numMoves() + 1) {
            error = "move " + std::to_string(number) + " where move " +
                    std::to_string(m_builder.numMoves() + 1) + " should be";
            return false;
        }
        if (move == "詰み" || move == "中断" || move == "投了") {
            m_flgEnded = true;
            // One of the two flags is set and the other cleared; 投了 goes the same way as 中断.
            flgMate = move == "詰み";
            flgAborted = move != "詰み";
            return true;
        }
        MoveCoords coords;
        // The && keeps a move that could not be read away from the builder. The last action is
        // passed along for 同, which repeats its destination.
        return readKifMove(move, m_builder.lastAction(), coords, error) &&
               m_builder.play(coords, move, error);
    }

    // Only a reference: the caller owns the builder, keeps it alive during the read and finds the
    // result in it.
    RecordBuilder& m_builder;
    KifDiagram m_diagram;
    int m_lineNumber = 0;
    bool m_flgEnded;
};

}  // namespace

// A fresh reader for each call, so no diagram, line number or end of game carries over from one
// record to the next.
bool readKifLines(const std::vector<RecordLine>& vLines, RecordBuilder& builder,
                  std::string& error) {
    return KifReader(builder).read(vLines, error);
}

}  // namespace record_reader
}  // namespace Interface
}  // namespace tessaro_ns
