// Reading a CSA record: headers, the position, the moves and their dice.

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "RecordBuilder.h"
#include "Game/CsaPosition.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Interface {
namespace record_reader {

namespace {

// The index is the piece code stored in pieceAfter, so the order must not change: "TO" gives 9.
// The search starts at 1 and skips the empty entry.
const char* const s_tblCsaCodes[NUM_BLACK_FIELD + 1] = {
    "", "FU", "KY", "KE", "GI", "KI", "KA", "HI", "OU", "TO", "NY", "NK", "NG", "UM", "RY"};

// Reads a CSA move such as "+5453FU" or "-0034FU" into a coords.
bool readCsaMove(const std::string& text, PlayerIndex turn, MoveCoords& coords,
                 std::string& error) {
    if (text.size() != 7) {
        error = "a move must read as +5453FU";
        return false;
    }
    // Any sign but '+' counts as white's here; readStatement lets only '+' and '-' through.
    if ((text[0] == '+') != (turn == Common::PLAYER_BLACK)) {
        error = std::string("it is ") + (turn == Common::PLAYER_BLACK ? "black's" : "white's") +
                " move, not " + (text[0] == '+' ? "black's" : "white's");
        return false;
    }
    // Characters 1 and 2 are the origin and may be 0 for a drop; 3 and 4 are the destination and
    // start at 1.
    for (int i = 1; i < 5; ++i) {
        const bool flgOrigin = i < 3;
        if (text[i] < (flgOrigin ? '0' : '1') || text[i] > '5') {
            error = "a square must be two digits 1 to 5 (00 for a drop)";
            return false;
        }
    }
    // The destination goes in first although the text puts the origin first: "+5453FU" gives 5, 3,
    // 5, 4.
    coords = MoveCoords{text[3] - '0', text[4] - '0', text[1] - '0', text[2] - '0', -1, -1, -1};
    // An origin such as "05" passes the digit test but is neither a square nor a drop.
    if ((coords.oldCol == 0) != (coords.oldRow == 0)) {
        error = "a square must be two digits 1 to 5 (00 for a drop)";
        return false;
    }
    // The code names the piece as it stands after the move, so a promoting pawn is written TO.
    const std::string code = text.substr(5);
    for (int c = 1; c <= NUM_BLACK_FIELD; ++c) {
        if (code == s_tblCsaCodes[c]) {
            coords.pieceAfter = c;
            return true;
        }
    }
    error = "an unknown piece " + code;
    return false;
}

// Reads a CSA record statement by statement (a line may hold several,
// separated by ",").
class CsaReader {
public:
    explicit CsaReader(RecordBuilder& builder) : m_builder(builder) {}

    bool read(const std::vector<RecordLine>& vLines, std::string& error) {
        bool flgAborted = false;
        bool flgMate = false;
        bool flgEnded = false;
        for (const RecordLine& line : vLines) {
            m_lineNumber = line.number;
            // A comment runs to the end of its line, commas and all.
            std::istringstream in(line.text);
            std::string statement;
            // "+5453FU,T12" yields two statements, while "'dice black auto, white manual" stays
            // whole, as readStatement needs it. An empty line yields none.
            while (line.text[0] == '\'' ? std::getline(in, statement)
                                        : std::getline(in, statement, ',')) {
                // This test precedes the one for the end of the game, so a time may still follow
                // the closing % statement.
                if (statement.empty() || (statement[0] == 'T' && m_builder.hasStarted())) {
                    continue;  // the time of a move
                }
                // Comments are still read after the end, so a trailing note does not spoil the
                // record.
                if (flgEnded && statement[0] != '\'') {
                    error = "a statement after the end of the game";
                    return fault(error);
                }
                if (statement[0] == '%') {
                    flgEnded = true;
                    // Only %TSUMI counts as mate; every other % statement, %TORYO included, is
                    // passed on as aborted.
                    flgMate = statement == "%TSUMI";
                    flgAborted = !flgMate;
                } else if (!readStatement(statement, error)) {
                    return fault(error);
                }
            }
        }
        if (!m_builder.hasStarted()) {
            error = "the record holds no position";
            return fault(error);
        }
        // Without a % statement both flags stay false. When finish fails, fault adds the line
        // number of the last line read.
        return m_builder.finish(flgAborted, flgMate, error) || fault(error);
    }

private:
    // Returns false in every case, so callers can add the line number and fail in one expression.
    bool fault(std::string& error) {
        error = "line " + std::to_string(m_lineNumber) + ": " + error;
        return false;
    }

    // The text is a copy because the prefixes are cut off it as they are recognised.
    bool readStatement(std::string text, std::string& error) {
        GameRecord& gRecord = m_builder.record();
        if (takePrefix(text, "'")) {
            long long number = 0;
            if (takePrefix(text, "die ")) {
                if (!readNumber(text, number)) {
                    error = "the die must be a number 1 to 6";
                    return false;
                }
                return m_builder.setDie(number, error);
            }
            // "seed draws " must be tried before "seed ", which also begins it and would leave
            // "draws 5" to be read as a number.
            const bool flgDraws = takePrefix(text, "seed draws ");
            const bool flgReseed = !flgDraws && takePrefix(text, "reseed ");
            if (flgDraws || flgReseed || takePrefix(text, "seed ")) {
                // A seed must fit 32 bits, hence the limit; the draws go into 64 bits and are
                // spared it.
                if (!readNumber(text, number) || (!flgDraws && number > 4294967295LL)) {
                    error = flgDraws ? "the draws of the seed must be a whole number"
                                     : "the seed must be a number 0 to 4294967295";
                    return false;
                }
                // Once a move is played, these mark a change in the dice stream; before that they
                // set its starting values, and "reseed" acts like "seed".
                if (m_builder.numMoves() > 0 && (flgDraws || flgReseed)) {
                    return m_builder.markStream(flgReseed, number, error);
                }
                if (flgDraws) {
                    gRecord.seedDraws = static_cast<TSR_UInt64>(number);
                } else {
                    m_builder.setSeed(static_cast<TSR_UInt32>(number));
                }
            } else if (takePrefix(text, "dice black ")) {
                // What remains is like "auto, white manual": black is read at its start, white by
                // searching. Anything but "auto" means manual.
                gRecord.flgAutoDice[0] = startsWith(text, "auto");
                gRecord.flgAutoDice[1] = text.find("white auto") != std::string::npos;
            }
            // Unrecognised comments are accepted and ignored.
            return true;
        }
        if (m_builder.hasStarted()) {
            if (text[0] != '+' && text[0] != '-') {
                error = "cannot read '" + text + "' among the moves";
                return false;
            }
            MoveCoords coords;
            // play runs only if the move could be read, so it never sees half-filled coords.
            return readCsaMove(text, m_builder.turn(), coords, error) &&
                   m_builder.play(coords, text, error);
        }
        if (startsWith(text, "N+") || startsWith(text, "N-")) {
            gRecord.names[text[1] == '-' ? 1 : 0] = text.substr(2);
            return true;
        }
        return readHeaderOrPosition(text, error);
    }

    // Header statements and the position; the position ends with the side
    // to move, "+" or "-" alone.
    bool readHeaderOrPosition(const std::string& text, std::string& error) {
        GameRecord& gRecord = m_builder.record();
        if (startsWith(text, "V")) {
            return true;
        }
        // Must come before the general "$" test, which would drop the start time.
        if (startsWith(text, "$START_TIME:")) {
            gRecord.startTime = text.substr(std::strlen("$START_TIME:"));
            return true;
        }
        if (startsWith(text, "$")) {
            return true;
        }
        // The lines are only collected here; they are parsed together once the side to move is
        // known.
        if (startsWith(text, "P")) {
            m_positionText += text + "\n";
            return true;
        }
        // Only a lone sign matches, so a move placed before the position falls through to the
        // error below.
        if (text == "+" || text == "-") {
            Game::SfenPosition pos;
            if (!Game::parseCsaPosition(m_positionText + text + "\n", pos, error)) {
                error = "bad position: " + error;
                return false;
            }
            m_builder.start(pos.state, pos.turn);
            return true;
        }
        error = "cannot read '" + text + "'";
        return false;
    }

    // Held by reference, so the builder must outlive the reader.
    RecordBuilder& m_builder;
    std::string m_positionText;
    int m_lineNumber = 0;
};

}  // namespace

bool readCsaLines(const std::vector<RecordLine>& vLines, RecordBuilder& builder,
                  std::string& error) {
    // A new reader for each call starts with no position text left from another record.
    return CsaReader(builder).read(vLines, error);
}

}  // namespace record_reader
}  // namespace Interface
}  // namespace tessaro_ns
