// tessaro usi: the computer players as a USI engine on standard input and
// output, under a die the front end sets as an option.

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "CommandLine.h"
#include "Commands.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Engine/EngineLevels.h"
#include "Game/Sfen.h"
#include "Interface/GameController.h"
#include "Interface/TurnRule.h"
#include "UsiText.h"

namespace tessaro_ns {
namespace Console {

namespace {

using Interface::GameController;
typedef GameController::ActionView ActionView;
typedef GameController::ActionViewList ActionViewList;
typedef std::vector<std::string> Words;

const char* const COMMAND = "usi";

// The words of go that take a number.
const char* const s_tblGoNumbers[] = {"btime",    "wtime", "binc",  "winc", "byoyomi",
                                      "movetime", "depth", "nodes", "mate"};

bool isGoNumberWord(const std::string& word) {
    for (const char* name : s_tblGoNumbers) {
        if (word == name) {
            return true;
        }
    }
    return false;
}

std::string lowerCase(std::string text) {
    for (char& ch : text) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch - 'A' + 'a');
        }
    }
    return text;
}

// Joins words[from, to) with single spaces.
std::string joinWords(const Words& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to && i < words.size(); ++i) {
        text += (text.empty() ? "" : " ") + words[i];
    }
    return text;
}

// The longest command line taken: a position with a thousand moves fits
// many times over.
const std::size_t MAX_COMMAND_BYTES = 1 << 20;

// Reads a line, keeping at most MAX_COMMAND_BYTES + 1 of it, so that an
// endless line cannot fill the memory; numBytes is its whole length.
bool readBoundedLine(std::istream& inStr, std::string& line, std::size_t& numBytes) {
    line.clear();
    numBytes = 0;
    std::streambuf* ptrBuf = inStr.rdbuf();
    for (;;) {
        const int ch = ptrBuf->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            inStr.setstate(std::ios::eofbit);
            return numBytes > 0;
        }
        if (ch == '\n') {
            return true;
        }
        ++numBytes;
        if (line.size() <= MAX_COMMAND_BYTES) {
            line += static_cast<char>(ch);
        }
    }
}

// A position and its moves, read from a position command.
struct UsiPosition {
    Game::SfenPosition start;
    std::vector<Game::BoardState::ActionData> vMoves;
};

// One USI conversation: the position, the options and a held answer.
class UsiSession {
public:
    UsiSession(std::istream& inStr, std::ostream& outStr);

    // Answers commands until quit or the end of the input.
    int run();

private:
    void answer(const std::string& line) { m_outStr << line << std::endl; }
    void info(const std::string& text) { answer("info string " + text); }

    void doUsi();
    void doSetOption(const Words& words);
    void doNewGame();
    void doPosition(const Words& words);
    void doGo(const Words& words);
    void releaseAnswer();

    bool readPosition(const Words& words, UsiPosition& pos, std::string& error) const;
    void readGo(const Words& words, Words& vSearch, bool& flgHold,
                std::map<std::string, long long>& numbers) const;
    void setSearchLimits(const std::map<std::string, long long>& numbers);
    void reportDepth(const Engine::SearchReport& report);
    void limitToSearchMoves(const Words& vSearch, const ActionViewList& actAllowed,
                            ActionViewList& actLimit);
    void setLevel(const std::string& level);

    std::istream& m_inStr;
    std::ostream& m_outStr;
    GameController m_gcCtrl;
    std::string m_strLevel;
    int m_numDie;
    std::string m_strHeld;  // a bestmove line waiting for stop or ponderhit
};

UsiSession::UsiSession(std::istream& inStr, std::ostream& outStr)
    : m_inStr(inStr), m_outStr(outStr), m_strLevel(Engine::DEFAULT_ENGINE_LEVEL), m_numDie(6) {
    setLevel(m_strLevel);
    m_gcCtrl.resetGame();
}

// Reads one command a line; a line that is not understood gets an info
// string and changes nothing.
int UsiSession::run() {
    std::string line;
    std::size_t numBytes = 0;
    while (readBoundedLine(m_inStr, line, numBytes)) {
        if (numBytes > MAX_COMMAND_BYTES) {
            info("a line of " + std::to_string(numBytes) + " bytes is too long (at most " +
                 std::to_string(MAX_COMMAND_BYTES) + "): ignored");
            continue;
        }
        const Words words = splitWords(line);
        if (words.empty()) {
            continue;
        }
        const std::string& cmd = words[0];
        if (cmd == "quit") {
            break;
        } else if (cmd == "usi") {
            doUsi();
        } else if (cmd == "isready") {
            answer("readyok");
        } else if (cmd == "setoption") {
            doSetOption(words);
        } else if (cmd == "usinewgame") {
            doNewGame();
        } else if (cmd == "position") {
            doPosition(words);
        } else if (cmd == "go") {
            doGo(words);
        } else if (cmd == "stop" || cmd == "ponderhit") {
            releaseAnswer();
        } else if (cmd == "gameover") {
            m_strHeld.clear();
        } else {
            info("unknown command " + quotedPrefix(cmd));
        }
    }
    m_outStr << std::flush;
    return EXIT_DONE;
}

void UsiSession::doUsi() {
    answer("id name Tessaro");
    answer("id author the Tessaro developers");
    std::string combo =
        std::string("option name Level type combo default ") + Engine::DEFAULT_ENGINE_LEVEL;
    for (const Engine::EngineLevelInfo& level : Engine::engineLevels()) {
        combo += std::string(" var ") + level.name;
    }
    answer(combo);
    answer("option name Die type spin default 6 min 1 max 6");
    answer("usiok");
}

// Sets Level (a level name) or Die (1 to 6); the option name is read
// without regard to case, as front ends spell it differently.
void UsiSession::doSetOption(const Words& words) {
    std::size_t posValue = words.size();
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (words[i] == "value") {
            posValue = i;
            break;
        }
    }
    if (words.size() < 3 || words[1] != "name" || posValue == 2) {
        info("setoption needs 'name NAME [value VALUE]'");
        return;
    }
    const std::string name = lowerCase(joinWords(words, 2, posValue));
    const std::string value = joinWords(words, posValue + 1, words.size());
    if (name == "level") {
        if (Engine::findEngineLevel(value) >= 0) {
            setLevel(value);
            return;
        }
        info("Level must be one of " + Engine::engineLevelRange() + ", not " + quotedPrefix(value));
    } else if (name == "die") {
        long long number = 0;
        if (!parseInteger(value, 1, 6, number)) {
            info("Die must be 1 to 5 (a column) or 6 (any move), not " + quotedPrefix(value));
            return;
        }
        m_numDie = static_cast<int>(number);
    } else if (name != "usi_hash" && name != "usi_ponder") {
        // Front ends send these two to every engine; this one needs neither.
        info("unknown option " + quotedPrefix(joinWords(words, 2, posValue)));
    }
}

// A new game restarts the players' random streams.
void UsiSession::doNewGame() {
    m_strHeld.clear();
    setLevel(m_strLevel);
}

void UsiSession::setLevel(const std::string& level) {
    m_strLevel = level;
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        m_gcCtrl.setComputerEngine(side, level);
        m_gcCtrl.getComputerEngine(side)->setSearchListener(
            [this](const Engine::SearchReport& report) { reportDepth(report); });
    }
}

// "info depth 5 score cp 120 nodes 48211 time 37 pv 2e2d 4a4b" for each
// finished depth of a searching level.
void UsiSession::reportDepth(const Engine::SearchReport& report) {
    std::string line = "info depth " + std::to_string(report.depth) + " score cp " +
                       std::to_string(report.scoreCp) + " nodes " + std::to_string(report.nodes) +
                       " time " + std::to_string(report.timeMs) + " pv";
    for (const ActionView& actView : report.pv) {
        line += " " + usiMoveText(actView);
    }
    answer(line);
}

// The limits of a searching level from the words of go: movetime, nodes
// and depth as given; else byoyomi and a thirtieth of the side's clock,
// less a margin; with none of them the levels' default think time.
void UsiSession::setSearchLimits(const std::map<std::string, long long>& numbers) {
    const auto number = [&numbers](const char* word) {
        const auto itr = numbers.find(word);
        return itr == numbers.end() ? 0LL : itr->second;
    };
    Engine::SearchLimits limits;
    bool flgGiven = false;
    long long moveTime = number("movetime");
    if (moveTime <= 0) {
        const long long clock =
            number(m_gcCtrl.getCurrentPlayer() == Common::PLAYER_BLACK ? "btime" : "wtime");
        const long long byoyomi = number("byoyomi");
        if (byoyomi > 0 || clock > 0) {
            moveTime = (byoyomi > 0 ? byoyomi : 0) + (clock > 0 ? clock / 30 : 0);
            moveTime = moveTime > 100 ? moveTime - 50 : (moveTime + 1) / 2;
        }
    }
    if (moveTime > 0) {
        limits.moveTimeMs = static_cast<int>(moveTime < 3600000 ? moveTime : 3600000);
        flgGiven = true;
    }
    if (number("nodes") > 0) {
        limits.nodeLimit = static_cast<unsigned long long>(number("nodes"));
        flgGiven = true;
    }
    if (number("depth") > 0) {
        limits.depthLimit = static_cast<int>(number("depth") < 1000 ? number("depth") : 1000);
        flgGiven = true;
    }
    if (!flgGiven) {
        limits.moveTimeMs = Engine::DEFAULT_SEARCH_MOVE_TIME_MS;
    }
    m_gcCtrl.getComputerEngine(m_gcCtrl.getCurrentPlayer())->setSearchLimits(limits);
}

// Reads "startpos" or "sfen TEXT" and the moves after "moves", each legal
// in the position before it; error names the first fault.
bool UsiSession::readPosition(const Words& words, UsiPosition& pos, std::string& error) const {
    std::size_t posMoves = words.size();
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] == "moves") {
            posMoves = i;
            break;
        }
    }
    std::string sfen;
    if (words.size() >= 2 && words[1] == "startpos" && posMoves <= 2) {
        sfen = Game::INITIAL_SFEN;
    } else if (words.size() >= 2 && words[1] == "sfen") {
        sfen = joinWords(words, 2, posMoves);
    } else {
        error = "position needs 'startpos' or 'sfen SFEN', then 'moves M...' if any";
        return false;
    }
    std::string strSfenError;
    if (!Game::parseSfen(sfen, pos.start, strSfenError)) {
        // The reader's message may quote the text; it is shown as safely.
        const std::string shown = quotedPrefix(strSfenError, 200);
        error = "bad position: " + shown.substr(1, shown.size() - 2);
        return false;
    }
    Game::BoardState::InternState state = pos.start.state;
    PlayerIndex turn = pos.start.turn;
    for (std::size_t i = posMoves + 1; i < words.size(); ++i) {
        Game::BoardState::ActionList vLegal;
        Game::BoardState::makeLegalActionList(state, turn, Common::ALF_LEGAL_ACTION, vLegal);
        const Game::BoardState::ActionData* ptrMove = nullptr;
        for (const Game::BoardState::ActionData& actData : vLegal) {
            if (Game::writeUsiAction(actData) == words[i]) {
                ptrMove = &actData;
            }
        }
        if (ptrMove == nullptr) {
            error = "move " + std::to_string(i - posMoves) + " " + quotedPrefix(words[i]) +
                    " is not legal in that position";
            return false;
        }
        pos.vMoves.push_back(*ptrMove);
        Game::BoardState::playForward(*ptrMove, state);
        turn ^= Common::PLAYER_OPPOSITE;
    }
    return true;
}

// Sets up the position only when the whole command is good.
void UsiSession::doPosition(const Words& words) {
    UsiPosition pos = {};
    std::string error;
    if (!readPosition(words, pos, error)) {
        info(error + "; the position stays as it was");
        return;
    }
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(pos.start.state, bufView);
    m_gcCtrl.setupPosition(bufView, pos.start.turn);
    for (const Game::BoardState::ActionData& actData : pos.vMoves) {
        ActionView actView = {};
        GameController::decodeActionData(m_gcCtrl.getShowFlag(), actData, &actView);
        m_gcCtrl.playForward(actView);
        m_gcCtrl.setPlayerToNext();
    }
}

// Reads the words of go: numbers are checked, searchmoves collected, and
// infinite or ponder hold the answer until stop or ponderhit.
void UsiSession::readGo(const Words& words, Words& vSearch, bool& flgHold,
                        std::map<std::string, long long>& numbers) const {
    bool flgSearch = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (isGoNumberWord(word)) {
            flgSearch = false;
            long long number = 0;
            const bool flgValue = i + 1 < words.size() && !isGoNumberWord(words[i + 1]) &&
                                  words[i + 1] != "infinite" && words[i + 1] != "ponder" &&
                                  words[i + 1] != "searchmoves";
            if (!flgValue ||
                !parseInteger(words[i + 1], -1000000000000LL, 1000000000000LL, number)) {
                m_outStr << "info string go: " << quotedPrefix(word) << " needs a whole number"
                         << (flgValue ? ", not " + quotedPrefix(words[i + 1]) : std::string())
                         << std::endl;
            }
            if (flgValue) {
                numbers[word] = number;
                ++i;
            }
        } else if (word == "infinite" || word == "ponder") {
            flgSearch = false;
            flgHold = true;
        } else if (word == "searchmoves") {
            flgSearch = true;
        } else if (flgSearch) {
            vSearch.push_back(word);
        } else {
            m_outStr << "info string go: unknown word " << quotedPrefix(word) << " left out"
                     << std::endl;
        }
    }
}

// Keeps the named moves that the die allows; names that are no legal move
// are left out, and when nothing is left every move the die allows stays.
void UsiSession::limitToSearchMoves(const Words& vSearch, const ActionViewList& actAllowed,
                                    ActionViewList& actLimit) {
    ActionViewList actLegal;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, actLegal);
    int numNamed = 0;
    for (const std::string& text : vSearch) {
        if (findUsiMove(actLegal, text) == nullptr) {
            info("searchmoves: " + quotedPrefix(text) + " is not a legal move here");
            continue;
        }
        ++numNamed;
        const ActionView* ptrAllowed = findUsiMove(actAllowed, text);
        if (ptrAllowed != nullptr) {
            actLimit.push_back(*ptrAllowed);
        }
    }
    if (actLimit.empty() && numNamed == 0) {
        info("searchmoves names no legal move: choosing among every move the die allows");
    } else if (actLimit.empty()) {
        info("no move of searchmoves is allowed by die " +
             std::to_string(m_gcCtrl.getConstraint()) +
             ": choosing among every move the die allows");
    }
}

// Chooses a move under the die (6 for a side in check), among the
// searchmoves the die allows when they are given.
void UsiSession::doGo(const Words& words) {
    releaseAnswer();
    Words vSearch;
    bool flgHold = false;
    bool flgSearchMoves = false;
    for (const std::string& word : words) {
        flgSearchMoves = flgSearchMoves || word == "searchmoves";
    }
    std::map<std::string, long long> numbers;
    readGo(words, vSearch, flgHold, numbers);
    setSearchLimits(numbers);

    const PlayerIndex side = m_gcCtrl.getCurrentPlayer();
    m_gcCtrl.setConstraint(Interface::turnDie(m_gcCtrl, m_numDie));
    ActionViewList actAllowed;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actAllowed);
    std::string line = "bestmove resign";
    if (!actAllowed.empty()) {
        ActionViewList actLimit;
        if (flgSearchMoves) {
            limitToSearchMoves(vSearch, actAllowed, actLimit);
        }
        Engine::EngineBase::setCandidateLimit(actLimit.empty() ? nullptr : &actLimit);
        ActionView actBest = {};
        const ErrCode errRet = m_gcCtrl.computeBestAction(actBest);
        Engine::EngineBase::setCandidateLimit(nullptr);
        if (errRet == ERR_SUCCESS) {
            line = "bestmove " + usiMoveText(actBest);
        }
        double winRate = 0.0;
        if (m_gcCtrl.getComputerEngine(side)->getLastEstimate(winRate)) {
            char text[48];
            std::snprintf(text, sizeof(text), "winrate %.2f", winRate);
            info(text);
        }
    }
    m_gcCtrl.setConstraint(Common::DICE_DEFAULT_VALUE);
    if (flgHold) {
        m_strHeld = line;
    } else {
        answer(line);
    }
}

void UsiSession::releaseAnswer() {
    if (!m_strHeld.empty()) {
        answer(m_strHeld);
        m_strHeld.clear();
    }
}

}  // namespace

// Runs the USI conversation on standard input and output.
int runUsi(const Arguments& args) {
    bool flgTrace = false;
    for (const std::string& arg : args) {
        if (arg == "--trace") {
            flgTrace = true;
        } else {
            return usageError(COMMAND, "unexpected argument '" + arg + "'");
        }
    }
    setBinaryStandardInput();
    // Standard output carries the protocol; the reasoning goes to standard
    // error only when asked for.
    if (!flgTrace) {
        Engine::EngineBase::setTraceStream(nullptr);
    }
    UsiSession objSession(std::cin, std::cout);
    const int status = objSession.run();
    Engine::EngineBase::setTraceStream(&std::cerr);
    return status;
}

}  // namespace Console
}  // namespace tessaro_ns
