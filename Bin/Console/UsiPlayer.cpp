/*
 * Plays moves by talking USI to an engine in a child process, and turns whatever goes wrong into
 * one stored fault. chooseAction starts and greets the engine if it is not running, sends the
 * whole game again for every move, and maps the bestmove text back to an action from the
 * controller's own list. Waiting loops fix their deadline once, before the first line is read.
 * Once the engine runs, start and chooseAction report failures through fail(), whose false the
 * callers simply pass on. recordEndingOf and forfeitNote turn the stored fault into the ending and
 * comment of a game record.
 */
#include "UsiPlayer.h"

#include <chrono>
#include <vector>

#include "Common/TessaroConst.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"
#include "UsiText.h"

namespace tessaro_ns {
namespace Console {

namespace {

typedef Interface::GameController GameController;
typedef GameController::ActionViewList ActionViewList;

// isUsiName and commandOf both rely on this being 4 characters long, so a new prefix needs their
// number changed too.
const char* const USI_PREFIX = "usi:";

// How long a program may take to answer usi and isready, and to leave
// after quit.
const int GREETING_LIMIT_MS = 15000;
const int QUIT_GRACE_MS = 500;

// Whether an option line of the usi answer offers UCI_Variant, and with it
// minishogi.
void readVariantOption(const std::vector<std::string>& words, bool& flgOffered,
                       bool& flgMinishogi) {
    if (words.size() < 3 || words[0] != "option" || words[1] != "name" ||
        words[2] != "UCI_Variant") {
        return;
    }
    flgOffered = true;
    // Only a "var" directly followed by "minishogi" counts: "type combo default minishogi var
    // shogi" alone leaves the flag false. The bound i + 1 keeps the second word of the pair inside
    // the line.
    for (std::size_t i = 3; i + 1 < words.size(); ++i) {
        flgMinishogi = flgMinishogi || (words[i] == "var" && words[i + 1] == "minishogi");
    }
}

// The game so far as a USI position command: its start position, found by
// taking every move back, and the moves played.
std::string positionCommand(const GameController& gcCtrl) {
    ActionViewList vHistory;
    gcCtrl.writeActionList(vHistory);
    Game::BoardState::InternState state = gcCtrl.getBoardState().getInternState();
    std::string strMoves;
    // playBackward has to undo the latest action first, so the loop runs from the end of the
    // history. Putting each move in front of the text collected so far still leaves the moves in
    // the order they were played.
    for (std::size_t i = vHistory.size(); i-- > 0;) {
        Game::BoardState::ActionData actData;
        Game::BoardState::encodeActionData(vHistory[i], &actData);
        Game::BoardState::playBackward(actData, state);
        strMoves = " " + usiMoveText(vHistory[i]) + strMoves;
    }
    // Sides alternate, so only the parity of the move count matters: after 3 actions the other
    // side began, after 4 the side now to move did.
    const PlayerIndex turnStart =
        gcCtrl.getCurrentPlayer() ^ static_cast<PlayerIndex>(vHistory.size() % 2);
    // Each move in strMoves already carries a leading space, so " moves" needs none after it.
    // Without moves the keyword is left out as well.
    return "position sfen " + Game::writeSfen(state, turnStart, 1) +
           (strMoves.empty() ? "" : " moves" + strMoves);
}

typedef std::chrono::steady_clock Clock;

// Reads one line of the engine, waiting no later than tEnd.
ChildProcess::ReadResult readLineBefore(ChildProcess& objChild, Clock::time_point tEnd,
                                        std::string& line) {
    const long long msLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(tEnd - Clock::now()).count();
    // After the deadline the difference is negative, so 0 is passed instead. The limits used here
    // are ints, so the cast to int loses nothing.
    return objChild.readLine(line, msLeft > 0 ? static_cast<int>(msLeft) : 0);
}

}  // namespace

// compare() takes at most 4 characters, so a shorter name such as "usi" is just unequal. A bare
// "usi:" passes here, and start() turns it down for its blank command.
bool UsiPlayer::isUsiName(const std::string& name) {
    return name.compare(0, 4, USI_PREFIX) == 0;
}

std::string UsiPlayer::commandOf(const std::string& name) {
    return isUsiName(name) ? name.substr(4) : std::string();
}

UsiPlayer::UsiPlayer(const std::string& name, int msMoveTime)
    : m_strName(name), m_msMoveTime(msMoveTime) {}

UsiPlayer::~UsiPlayer() {
    finish();
}

// Records the fault and ends the program at once, without the grace time finish() gives. It always
// returns false so that a caller can report and leave in one statement. Without a kind the fault
// counts as FAULT_ILLEGAL_ACTION.
bool UsiPlayer::fail(const std::string& text, FaultKind kind) {
    m_strFault = text;
    m_kindFault = kind;
    m_objChild.stop(0);
    return false;
}

// A failed write ends the program through fail(), so callers must stop talking to it when this
// returns false.
bool UsiPlayer::send(const std::string& line) {
    if (!m_objChild.writeLine(line)) {
        return fail("stopped reading its input (at '" + line + "')");
    }
    return true;
}

bool UsiPlayer::start() {
    // The fault of an earlier run is cleared first, so that fault() speaks only of this start.
    m_strFault.clear();
    m_kindFault = FAULT_NONE;
    const std::string command = commandOf(m_strName);
    // npos means the command is empty or all blanks. This and a failed launch set the fault
    // directly instead of through fail(), as there is no running program to stop.
    if (command.find_first_not_of(" \t") == std::string::npos) {
        m_strFault = "has no command line after 'usi:'";
        m_kindFault = FAULT_ILLEGAL_ACTION;
        return false;
    }
    std::string error;
    if (!m_objChild.start(command, error)) {
        m_strFault = error;
        m_kindFault = FAULT_ILLEGAL_ACTION;
        return false;
    }
    return greet();
}

// usi, the variant where one is offered, isready, usinewgame.
bool UsiPlayer::greet() {
    if (!send("usi")) {
        return false;
    }
    bool flgOffered = false;
    bool flgMinishogi = false;
    // One deadline covers the whole answer to usi, so a long list of option lines does not extend
    // it.
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(GREETING_LIMIT_MS);
    for (;;) {
        std::string line;
        const ChildProcess::ReadResult result = readLineBefore(m_objChild, tEnd, line);
        if (result == ChildProcess::READ_TIMEOUT) {
            return fail("did not answer 'usi' with 'usiok' within " +
                            std::to_string(GREETING_LIMIT_MS / 1000) + " s",
                        FAULT_TIME_UP);
        }
        if (result == ChildProcess::READ_CLOSED) {
            return fail("ended before answering 'usi' (is it a USI engine? is the command right?)");
        }
        const std::vector<std::string> words = splitWords(line);
        if (!words.empty() && words[0] == "usiok") {
            break;
        }
        // Lines other than usiok and the UCI_Variant option, such as id lines, have no effect.
        readVariantOption(words, flgOffered, flgMinishogi);
    }
    // This can be judged only after usiok, when every option line has been seen. An engine that
    // offers no UCI_Variant at all is accepted and simply gets no setoption.
    if (flgOffered && !flgMinishogi) {
        return fail("offers UCI_Variant without minishogi, the 5 x 5 game");
    }
    if (flgOffered && !send("setoption name UCI_Variant value minishogi")) {
        return false;
    }
    // The && chain keeps the order: usinewgame goes out only after readyok. The wait for readyok
    // gets its own 15 s, apart from the time spent on usi.
    return send("isready") && awaitWord("readyok", "isready", GREETING_LIMIT_MS) &&
           send("usinewgame");
}

// Reads lines until one starts with word.
bool UsiPlayer::awaitWord(const std::string& word, const std::string& request, int msLimit) {
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(msLimit);
    for (;;) {
        std::string line;
        const ChildProcess::ReadResult result = readLineBefore(m_objChild, tEnd, line);
        if (result == ChildProcess::READ_TIMEOUT) {
            return fail("did not answer '" + request + "' with '" + word + "' within " +
                            std::to_string(msLimit) + " ms",
                        FAULT_TIME_UP);
        }
        if (result == ChildProcess::READ_CLOSED) {
            return fail("ended before answering '" + request + "'");
        }
        const std::vector<std::string> words = splitWords(line);
        // Only the first word is compared, so trailing words do not matter, and every other line
        // read before it is dropped.
        if (!words.empty() && words[0] == word) {
            return true;
        }
    }
}

// Reads lines until the bestmove line and hands back its move.
bool UsiPlayer::readBestMove(std::string& move, int msLimit) {
    const Clock::time_point tEnd = Clock::now() + std::chrono::milliseconds(msLimit);
    for (;;) {
        std::string line;
        const ChildProcess::ReadResult result = readLineBefore(m_objChild, tEnd, line);
        if (result == ChildProcess::READ_TIMEOUT) {
            return fail("gave no bestmove within " + std::to_string(msLimit) + " ms (move time " +
                            std::to_string(m_msMoveTime) + " ms)",
                        FAULT_TIME_UP);
        }
        if (result == ChildProcess::READ_CLOSED) {
            return fail("ended without giving a bestmove");
        }
        const std::vector<std::string> words = splitWords(line);
        if (!words.empty() && words[0] == "bestmove") {
            // Words after the move, such as a ponder move, are ignored. A bare "bestmove" gives an
            // empty text, which chooseAction reports as an illegal move.
            move = words.size() > 1 ? words[1] : std::string();
            return true;
        }
    }
}

// Sends the game and the die's moves, then checks the answer against them.
bool UsiPlayer::chooseAction(const GameController& gcCtrl, ActionView& actRet) {
    if (!m_objChild.isStarted() && !start()) {
        return false;
    }
    ActionViewList actAllowed;
    ActionViewList actLegal;
    // The -1 list is what the current die allows, while DICE_ANY_MOVE gives every legal move
    // whatever the die.
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actAllowed);
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, actLegal);
    std::string strGo = "go movetime " + std::to_string(m_msMoveTime);
    // The allowed moves are a part of the legal ones, so comparing sizes is enough to tell whether
    // the die leaves out any.
    if (actAllowed.size() < actLegal.size()) {
        strGo += " searchmoves";
        for (const ActionView& actView : actAllowed) {
            strGo += " " + usiMoveText(actView);
        }
    }
    // readyok comes after every line the engine wrote before it, so a
    // stale line (a second bestmove to an earlier go) is read and dropped
    // here, and only the answer to this go counts.
    const int msLimit = 2 * m_msMoveTime + 2000;
    if (!send("isready") || !awaitWord("readyok", "isready", msLimit) ||
        !send(positionCommand(gcCtrl)) || !send(strGo)) {
        return false;
    }
    std::string move;
    if (!readBestMove(move, msLimit)) {
        return false;
    }
    // The pointer leads into the local actAllowed, so the action is copied to actRet before
    // returning. On a fault actRet stays untouched.
    const ActionView* ptrMove = findUsiMove(actAllowed, move);
    if (ptrMove != nullptr) {
        actRet = *ptrMove;
        return true;
    }
    if (move == "resign") {
        return fail("answered 'bestmove resign'", FAULT_RESIGNED);
    }
    if (move == "win") {
        return fail("answered 'bestmove win'", FAULT_ILLEGAL_MOVE);
    }
    // This test only picks the clearer message: a move the die forbids and a move that is not
    // legal at all are both FAULT_ILLEGAL_MOVE.
    if (findUsiMove(actLegal, move) != nullptr) {
        return fail("answered '" + move + "', a legal move that die " +
                        std::to_string(gcCtrl.getConstraint()) + " does not allow",
                    FAULT_ILLEGAL_MOVE);
    }
    return fail("answered '" + (move.empty() ? std::string("bestmove") : move) +
                    "', which is not a legal move here",
                FAULT_ILLEGAL_MOVE);
}

void UsiPlayer::finish() {
    if (m_objChild.isStarted()) {
        // The quit is written directly and not through send(), so an engine that no longer reads
        // leaves no new fault on the way out.
        m_objChild.writeLine("quit");
        m_objChild.stop(QUIT_GRACE_MS);
    }
}

Interface::GameRecord::Ending recordEndingOf(UsiPlayer::FaultKind kind) {
    switch (kind) {
        case UsiPlayer::FAULT_RESIGNED:
            return Interface::GameRecord::RECORD_RESIGNED;
        case UsiPlayer::FAULT_TIME_UP:
            return Interface::GameRecord::RECORD_TIME_UP;
        case UsiPlayer::FAULT_ILLEGAL_MOVE:
            return Interface::GameRecord::RECORD_ILLEGAL_MOVE;
        // FAULT_NONE shares the general ending. There is no default label, so a kind added to the
        // enum without a case here would also be recorded as an illegal action.
        case UsiPlayer::FAULT_NONE:
        case UsiPlayer::FAULT_ILLEGAL_ACTION:
            break;
    }
    return Interface::GameRecord::RECORD_ILLEGAL_ACTION;
}

std::string forfeitNote(PlayerIndex side, const UsiPlayer& objPlayer, const std::string& name) {
    std::string note = std::string(side == Common::PLAYER_BLACK ? "black (" : "white (") + name +
                       ") " + objPlayer.fault();
    // A line end in a name would end the comment line.
    for (char& ch : note) {
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would
        // otherwise be negative and be blanked as control characters.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            ch = ' ';
        }
    }
    return note;
}

}  // namespace Console
}  // namespace tessaro_ns
