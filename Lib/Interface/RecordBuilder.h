#ifndef TESSARO_INTERFACE_RECORD_BUILDER_H
#define TESSARO_INTERFACE_RECORD_BUILDER_H

// The parts the KIF and CSA record readers share: the record's lines, the
// text helpers, and the game built up move by move.

#include <cstring>
#include <string>
#include <vector>

#include "Common/DefaultShogiPieces.h"
#include "Common/TessaroConst.h"
#include "Game/BoardState.h"
#include "Game/DieFilter.h"
#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Interface {
namespace record_reader {

using Common::ActionView;
using Game::BoardState;

const int NUM_BLACK_FIELD = 14;  // EFieldPiece: white code = black code + 14

inline int blackCode(int fp) {
    return fp > NUM_BLACK_FIELD ? fp - NUM_BLACK_FIELD : fp;
}

struct RecordLine {
    int number;
    std::string text;
};

// Splits the text into lines without their ends ("\n" or "\r\n"), the
// UTF-8 byte order mark taken off the first.
inline std::vector<RecordLine> splitLines(const std::string& text) {
    std::vector<RecordLine> vLines;
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int number = 1;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        vLines.push_back({number++, line});
        pos = end + 1;
    }
    return vLines;
}

inline bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// Takes prefix off the front of text when it is there.
inline bool takePrefix(std::string& text, const char* prefix) {
    if (!startsWith(text, prefix)) {
        return false;
    }
    text.erase(0, std::strlen(prefix));
    return true;
}

// Reads a whole decimal number of at most nine digits.
inline bool readNumber(const std::string& text, long long& value) {
    if (text.empty() || text.size() > 10 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::stoll(text);
    return true;
}

// What a record line says of a move, to be found among the legal actions.
struct MoveCoords {
    int newCol, newRow;
    int oldCol, oldRow;  // 0, 0 for a drop
    int pieceMoved;      // black code of the piece that moves; -1 not said
    int pieceAfter;      // black code of the piece after the move; -1 not said
    int promotes;        // 1 promotes, 0 does not, -1 not said
};

// The game as read so far: the position after the last move, and the legal
// actions before it, against which its die is checked.
class RecordBuilder {
public:
    RecordBuilder()
        : m_turn(Common::PLAYER_BLACK),
          m_flgStarted(false),
          m_flgDie(false),
          m_seedNow(0),
          m_flgSeedMark(false) {
        m_record = GameRecord();
        m_record.ending = GameRecord::RECORD_RUNNING;
        m_record.flgAutoDice[0] = m_record.flgAutoDice[1] = false;
        m_record.seed = 0;
        m_record.seedDraws = 0;
    }

    GameRecord& record() { return m_record; }
    bool hasStarted() const { return m_flgStarted; }
    PlayerIndex turn() const { return m_turn; }
    int numMoves() const { return static_cast<int>(m_record.actions.size()); }
    const ActionView* lastAction() const {
        return m_record.actions.empty() ? nullptr : &m_record.actions.back();
    }

    void start(const BoardState::InternState& state, PlayerIndex turn) {
        m_record.startState = m_state = state;
        m_record.startTurn = m_turn = turn;
        m_flgStarted = true;
    }

    // Finds the move among the legal actions and plays it; false with the
    // fault when it is not one of them.
    bool play(const MoveCoords& coords, const std::string& text, std::string& error) {
        BoardState::ActionList vLegal;
        BoardState::makeLegalActionList(m_state, m_turn, Common::ALF_LEGAL_ACTION, vLegal);
        for (const BoardState::ActionData& actData : vLegal) {
            ActionView actView = {};
            BoardState::decodeActionData(actData, &actView);
            if (matches(coords, actView)) {
                BoardState::playForward(actData, m_state);
                m_record.actions.push_back(actView);
                m_vLegalBefore = vLegal;
                m_actLast = actData;
                m_turn ^= Common::PLAYER_OPPOSITE;
                m_flgDie = false;
                m_flgSeedMark = false;
                return true;
            }
        }
        error = "'" + text + "' is not a legal move for " +
                (m_turn == Common::PLAYER_BLACK ? "black" : "white") + " here";
        return false;
    }

    // Gives the last move its die; false with the fault when it has one
    // already or the die does not allow it.
    bool setDie(long long die, std::string& error) {
        if (m_record.actions.empty()) {
            error = "a die before the first move";
            return false;
        }
        if (m_flgDie) {
            error = "a second die for move " + std::to_string(numMoves());
            return false;
        }
        if (die < 1 || die > 6) {
            error = "the die must be 1 to 6, not " + std::to_string(die);
            return false;
        }
        // A side in check plays with 6 whatever die it was given.
        BoardState::TBitBoard bbFrom;
        const PlayerIndex mover = m_turn ^ Common::PLAYER_OPPOSITE;
        BoardState::InternState stBefore = m_state;
        BoardState::playBackward(m_actLast, stBefore);
        if (BoardState::isCheckState(stBefore, mover, bbFrom) == 0) {
            Game::ActionListIter itrHead;
            Game::ActionListIter itrTail;
            Game::findDieColumnRun(m_vLegalBefore, Game::getDieColumn(static_cast<int>(die)),
                                   itrHead, itrTail);
            bool flgAllowed = false;
            for (Game::ActionListIter itr = itrHead; itr != itrTail && !flgAllowed; ++itr) {
                flgAllowed = std::memcmp(&*itr, &m_actLast, sizeof m_actLast) == 0;
            }
            if (!flgAllowed) {
                error = "die " + std::to_string(die) + " does not allow move " +
                        std::to_string(numMoves());
                return false;
            }
        }
        m_record.dice.resize(m_record.actions.size(), 0);
        m_record.dice.back() = static_cast<TDiceValue>(die);
        m_flgDie = true;
        return true;
    }

    // Notes a change of the dice stream after the last move: a new seed,
    // or the draws of the seed in effect (which a new seed's mark at the
    // same move takes, as the writer writes both lines for one mark).
    bool markStream(bool flgNewSeed, long long value, std::string& error) {
        if (m_record.actions.empty()) {
            error = "a change of the dice stream before the first move";
            return false;
        }
        std::vector<GameRecord::DiceStreamMark>& vMarks = m_record.streamMarks;
        const std::size_t ply = m_record.actions.size() - 1;
        if (flgNewSeed) {
            if (value > 4294967295LL) {
                error = "the seed must be a number 0 to 4294967295";
                return false;
            }
            m_seedNow = static_cast<TSR_UInt32>(value);
            vMarks.push_back(GameRecord::DiceStreamMark{ply, m_seedNow, 0});
            m_flgSeedMark = true;
        } else if (m_flgSeedMark && vMarks.back().ply == ply) {
            vMarks.back().draws = static_cast<TSR_UInt64>(value);
            m_flgSeedMark = false;
        } else {
            vMarks.push_back(
                GameRecord::DiceStreamMark{ply, m_seedNow, static_cast<TSR_UInt64>(value)});
            m_flgSeedMark = false;
        }
        return true;
    }

    void setSeed(TSR_UInt32 seed) { m_record.seed = m_seedNow = seed; }

    // Works out the ending from the last position: a side without an action
    // has lost in check and won outside it. flgAborted marks a record that
    // says it was stopped; flgMate one that says checkmate, which must hold.
    bool finish(bool flgAborted, bool flgMate, std::string& error) {
        m_record.dice.resize(m_record.actions.size(), 0);
        BoardState::ActionList vLegal;
        BoardState::makeLegalActionList(m_state, m_turn, Common::ALF_LEGAL_ACTION, vLegal);
        BoardState::TBitBoard bbFrom;
        const bool flgCheck = BoardState::isCheckState(m_state, m_turn, bbFrom) != 0;
        if (flgMate && !(vLegal.empty() && flgCheck)) {
            error = "the record says checkmate, but the side to move is not mated";
            return false;
        }
        if (!vLegal.empty()) {
            m_record.ending = flgAborted ? GameRecord::RECORD_ABORTED : GameRecord::RECORD_RUNNING;
        } else {
            m_record.ending = flgCheck ? GameRecord::RECORD_CHECKMATE : GameRecord::RECORD_NO_MOVE;
        }
        return true;
    }

private:
    static bool matches(const MoveCoords& coords, const ActionView& actView) {
        const bool flgDrop = actView.hpiDrop != Common::HAND_EMPTY_PIECE;
        if (actView.xPlayNewCol != coords.newCol || actView.yPlayNewRow != coords.newRow ||
            flgDrop != (coords.oldCol == 0) ||
            (!flgDrop &&
             (actView.xPlayOldCol != coords.oldCol || actView.yPlayOldRow != coords.oldRow))) {
            return false;
        }
        if (coords.pieceAfter >= 0 && blackCode(actView.fpAfter) != coords.pieceAfter) {
            return false;
        }
        if (coords.pieceMoved >= 0 && !flgDrop && blackCode(actView.fpMoved) != coords.pieceMoved) {
            return false;
        }
        return coords.promotes < 0 || flgDrop ||
               (actView.fpAfter != actView.fpMoved) == (coords.promotes == 1);
    }

    GameRecord m_record;
    BoardState::InternState m_state;
    PlayerIndex m_turn;
    bool m_flgStarted;
    bool m_flgDie;         // whether the last move has its die
    TSR_UInt32 m_seedNow;  // the seed of the dice in effect
    bool m_flgSeedMark;    // whether the last mark, after the last move, gave a new seed
    BoardState::ActionList m_vLegalBefore;
    BoardState::ActionData m_actLast;
};

// Read the lines of a KIF or a CSA record into the builder; false with
// the line and the fault in error.
bool readKifLines(const std::vector<RecordLine>& vLines, RecordBuilder& builder,
                  std::string& error);
bool readCsaLines(const std::vector<RecordLine>& vLines, RecordBuilder& builder,
                  std::string& error);

}  // namespace record_reader
}  // namespace Interface
}  // namespace tessaro_ns

#endif
