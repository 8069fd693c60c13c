// tessaro play: a whole game in the terminal against a computer player.

#include <cctype>
#include <ctime>
#include <iostream>
#include <memory>
#include <sstream>

#include "CommandLine.h"
#include "Commands.h"
#include "Common/MersenneTwister.h"
#include "Common/TrimmedText.h"
#include "Engine/EngineBase.h"
#include "Game/CsaPosition.h"
#include "Game/Sfen.h"
#include "Interface/ConsoleInterface.h"
#include "Interface/GameSession.h"
#include "Interface/KifAutoSave.h"
#include "Interface/TurnRule.h"
#include "UsiPlayer.h"

namespace tessaro_ns {
namespace Console {

namespace {

using Common::trimmed;
using Interface::ConsoleInterface;
using Interface::recordText;
typedef ConsoleInterface::ActionView ActionView;
typedef ConsoleInterface::ActionViewList ActionViewList;

const char* const COMMAND = "play";
const char* const s_tblSideName[Common::NUM_PLAYERS] = {"Black", "White"};

// Board cell text per EFieldPiece: promotion mark and letter, upper case
// black; an empty square shows a dot.
const char* const s_tblCellName[Common::NUM_FIELD_PIECE_TYPES] = {
    " .", " P", " L", " N", " S", " G", " B", " R", " K", "+P", "+L", "+N", "+S", "+B", "+R",
    " p", " l", " n", " s", " g", " b", " r", " k", "+p", "+l", "+n", "+s", "+b", "+r"};

// Hand letters per EHandPiece.
const char s_tblHandLetter[] = "-PLNSGBRKplnsgbrk";

const char* const HELP_TEXT =
    "Type a move as origin then target, each as column and row: columns 5 to 1\n"
    "from left to right, rows 1 to 5 from the top.\n"
    "  5453    move the piece on 54 to 53\n"
    "  2221+   the same, promoting the piece\n"
    "  P*34    drop a piece from your hand on 34 (P S G B R)\n"
    "Commands:\n"
    "  undo    take back your last move and the computer's reply\n"
    "  hint    ask the computer which move it would play for you\n"
    "  die N   set your die: 1 to 5 a column, 6 any move; 'die' alone rolls it\n"
    "  moves   list the moves the die allows\n"
    "  board   draw the board again\n"
    "  new     start a new game from the initial position; 'new SFEN' or\n"
    "          'new csa CSA' from a position (CSA statements separated by ',')\n"
    "  position  show the position as SFEN and as CSA\n"
    "  help    show this text\n"
    "  quit    leave the game\n";

struct PlaySettings {
    std::string engine;
    PlayerIndex person;
    bool flgAutoDice;
    TSR_UInt32 seed;
    std::string record;
    std::string sfen;
    bool flgTrace;
    int moveTime;  // milliseconds a move for an outside engine or a searching level
    std::string kif;
    unsigned long long nodeLimit;  // positions a move for a searching level; 0 for none
};

// What a turn of the person came to.
enum TurnResult { TURN_MOVED, TURN_TAKEN_BACK, TURN_NEW_GAME, TURN_QUIT, TURN_END_OF_INPUT };

// One game between the person and the computer, driven by lines of input.
class TerminalGame {
public:
    TerminalGame(const PlaySettings& cfg, std::istream& inStr, std::ostream& outStr)
        : m_cfg(cfg), m_inStr(inStr), m_outStr(outStr), m_rndDice(cfg.seed), m_flgDieSet(false) {}

    bool setup();
    // Creates or empties the record file ("Kifu.txt"); false with the reason.
    bool openRecord(const std::string& path, std::string& error) {
        return m_gsSession.openRecordFile(path, error);
    }
    int run();
    // Whether a line failed to reach the record file.
    bool hasRecordFailed() const { return m_gsSession.hasRecordFailed(); }
    // Whether a write of the KIF record failed.
    bool hasKifFailed() const { return m_flgKifFailed; }

private:
    PlayerIndex computer() const { return m_cfg.person ^ Common::PLAYER_OPPOSITE; }
    bool inCheck() const { return Interface::isTurnDieForced(m_gcCtrl); }

    void startTurn();
    void drawBoard() const;
    void drawHand(PlayerIndex side, const Common::ViewBuffer& bufView) const;
    std::string dieText() const;
    bool reportGameOver();
    bool playComputer();
    TurnResult playPerson();
    bool tryMove(const std::string& text);
    bool takeBack();
    void showHint();
    void setDie(const std::string& arg);
    void explainRefusal(const std::string& text, const ActionView& actTyped) const;
    void listAllowed() const;
    void playAction(const ActionView& actView, const std::string& shown);
    bool startNewGame(const std::string& arg);
    void showPosition() const;
    void saveKif();

    const PlaySettings& m_cfg;
    std::istream& m_inStr;
    std::ostream& m_outStr;
    ConsoleInterface m_gcCtrl;
    Common::MersenneTwister m_rndDice;
    bool m_flgDieSet;
    std::unique_ptr<UsiPlayer> m_ptrOutside;  // the computer, when it is an outside engine
    bool m_flgForfeit = false;
    // The record file and the KIF record of the games played in a row.
    Interface::GameSession m_gsSession;
    Interface::KifAutoSave& m_kifSave = m_gsSession.getRecordSaver();
    bool m_flgKifFailed = false;
    int m_numStartMove = 1;  // the SFEN move number of the game's start
};

// Gives both sides the chosen player (the person's side answers hints) and
// sets up the starting position. An outside engine is started and greeted
// here, so that a wrong command line is reported before the game.
bool TerminalGame::setup() {
    if (!setupControllerPosition(COMMAND, m_cfg.sfen, m_gcCtrl)) {
        return false;
    }
    Game::SfenPosition pos = {};
    std::string error;
    m_numStartMove = Game::parseSfen(m_cfg.sfen, pos, error) ? pos.moveNumber : 1;
    const bool flgOutside = UsiPlayer::isUsiName(m_cfg.engine);
    if (flgOutside) {
        m_ptrOutside.reset(new UsiPlayer(m_cfg.engine, m_cfg.moveTime));
        if (!m_ptrOutside->start()) {
            usageError(COMMAND, m_cfg.engine + ": the engine " + m_ptrOutside->fault());
            return false;
        }
    }
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        if (!flgOutside && !setEngine(m_gcCtrl, side, m_cfg.engine)) {
            return false;
        }
        Engine::SearchLimits limits;
        limits.moveTimeMs = m_cfg.moveTime;
        limits.nodeLimit = m_cfg.nodeLimit;
        m_gcCtrl.getComputerEngine(side)->setSearchLimits(limits);
        const bool flgPerson = side == m_cfg.person;
        m_kifSave.setPlayerName(side, flgPerson ? "Player" : m_cfg.engine);
        m_kifSave.setAutoDice(side, !flgPerson || m_cfg.flgAutoDice);
    }
    m_kifSave.setFile(m_cfg.kif);
    m_gsSession.startGame(std::time(nullptr));
    m_kifSave.setDiceStart(m_rndDice);
    return true;
}

// Plays turns until the game ends, the person quits or the input runs out.
int TerminalGame::run() {
    m_outStr << "You are " << s_tblSideName[m_cfg.person] << ", playing against " << m_cfg.engine
             << ". Type 'help' for how to enter moves.\n";
    saveKif();
    for (;;) {
        startTurn();
        drawBoard();
        if (reportGameOver()) {
            return EXIT_DONE;
        }
        if (m_gcCtrl.getCurrentPlayer() == computer()) {
            if (!playComputer()) {
                return m_flgForfeit ? EXIT_DONE : EXIT_NEGATIVE;
            }
            continue;
        }
        const TurnResult result = playPerson();
        if (result == TURN_QUIT) {
            m_outStr << "Game left unfinished." << std::endl;
            return EXIT_DONE;
        }
        if (result == TURN_END_OF_INPUT) {
            m_outStr << "\nEnd of input: game left unfinished." << std::endl;
            return EXIT_DONE;
        }
    }
}

// Sets the die of the turn as the window game does: rolled for the
// computer and for automatic dice (6 for a side in check, nothing drawn),
// and for manual dice outside check nothing until the person sets it (6
// allows every move). A side in check has its 6 at once. The KIF record
// hears where the stream stands before each automatic die, so that its
// dice replay from its header.
void TerminalGame::startTurn() {
    const bool flgRoll =
        m_gcCtrl.getCurrentPlayer() == computer() || m_cfg.flgAutoDice || inCheck();
    if (flgRoll && !inCheck()) {
        m_kifSave.noteDieDraw(m_gcCtrl.getHistorySize(), m_rndDice);
    }
    m_gcCtrl.setConstraint(flgRoll ? Interface::rollTurnDie(m_gcCtrl, m_rndDice)
                                   : Common::DICE_DEFAULT_VALUE);
    m_flgDieSet = flgRoll;
}

// Draws white's hand, the board (files 5 to 1, ranks 1 to 5), black's
// hand, the last move, whose turn it is and the die.
void TerminalGame::drawBoard() const {
    Common::ViewBuffer bufView = {};
    m_gcCtrl.writeToViewBuffer(bufView);
    std::ostringstream out;
    m_outStr << "\n";
    drawHand(Common::PLAYER_WHITE, bufView);
    out << "  5  4  3  2  1\n+---------------+\n";
    for (int r = 0; r < 5; ++r) {
        out << "|";
        for (int c = 0; c < 5; ++c) {
            out << s_tblCellName[bufView.fpBoard[r][c]] << " ";
        }
        out << "| " << r + 1 << "\n";
    }
    out << "+---------------+\n";
    m_outStr << out.str();
    drawHand(Common::PLAYER_BLACK, bufView);

    ActionViewList vHistory;
    m_gcCtrl.writeActionList(vHistory);
    m_outStr << "Last move: "
             << (vHistory.empty() ? std::string("none")
                                  : trimmed(recordText(m_gcCtrl, vHistory.back())))
             << "\n";
    const PlayerIndex side = m_gcCtrl.getCurrentPlayer();
    m_outStr << s_tblSideName[side] << " to move" << (side == m_cfg.person ? " (you)" : "") << ". "
             << dieText() << std::endl;
}

void TerminalGame::drawHand(PlayerIndex side, const Common::ViewBuffer& bufView) const {
    std::ostringstream out;
    for (int i = 0; i < bufView.numHandTypes[side]; ++i) {
        const int count = bufView.hpCount[side][i];
        if (count <= 0) {
            continue;
        }
        out << (out.tellp() > 0 ? " " : "") << s_tblHandLetter[bufView.hpIndex[side][i]];
        if (count > 1) {
            out << "x" << count;
        }
    }
    m_outStr << s_tblSideName[side] << "'s hand: " << (out.tellp() > 0 ? out.str() : "-") << "\n";
}

// Says what the die allows this turn.
std::string TerminalGame::dieText() const {
    std::ostringstream out;
    const int die = m_gcCtrl.getConstraint();
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, die, actList);
    if (actList.empty()) {
        out << "No legal move.";
    } else if (inCheck()) {
        out << "Check! Die 6: any move.";
    } else if (!m_flgDieSet) {
        out << "Die not rolled: any move (type 'die N' to set it).";
    } else if (die < 1 || die > 5) {
        out << "Die " << die << ": any move.";
    } else {
        bool flgOnFile = false;
        for (const ActionView& actView : actList) {
            flgOnFile = flgOnFile || actView.xDispNewCol == die;
        }
        out << "Die " << die << ": ";
        if (flgOnFile) {
            out << "a move onto file " << die << ".";
        } else {
            out << "no move lands on file " << die << ", so any move.";
        }
    }
    return out.str();
}

// Ends the game when the side to move has no legal action at all.
bool TerminalGame::reportGameOver() {
    const Interface::GameEnding ending = Interface::judgeGameEnding(m_gcCtrl);
    if (ending == Interface::GAME_GOES_ON) {
        return false;
    }
    const PlayerIndex side = m_gcCtrl.getCurrentPlayer();
    const bool flgCheck = ending == Interface::GAME_CHECKMATE;
    const PlayerIndex winner = Interface::winnerWithoutAction(m_gcCtrl, side);
    if (flgCheck) {
        m_outStr << "Checkmate: " << s_tblSideName[side] << " has no legal move. ";
    } else {
        m_outStr << s_tblSideName[side] << " has no legal move and is not in check. ";
    }
    m_outStr << s_tblSideName[winner] << " wins" << (flgCheck ? "" : " (stalemate)") << ": "
             << (winner == m_cfg.person ? "you win." : "the computer wins.") << std::endl;
    return true;
}

bool TerminalGame::playComputer() {
    ActionView actView = {};
    if (m_ptrOutside != nullptr && !m_ptrOutside->chooseAction(m_gcCtrl, actView)) {
        // An outside engine that gives no move it may play loses the game.
        m_flgForfeit = true;
        m_kifSave.setOffBoardEnding(recordEndingOf(m_ptrOutside->faultKind()),
                                    forfeitNote(computer(), *m_ptrOutside, m_cfg.engine));
        saveKif();
        m_outStr << s_tblSideName[computer()] << " (" << m_cfg.engine << ") loses the game: it "
                 << m_ptrOutside->fault() << ". " << s_tblSideName[m_cfg.person]
                 << " wins: you win." << std::endl;
        return false;
    }
    if (m_ptrOutside == nullptr && m_gcCtrl.computeBestAction(actView) != ERR_SUCCESS) {
        // Not reached: a side without an action has ended the game already.
        m_outStr << "The computer found no move." << std::endl;
        return false;
    }
    playAction(actView, std::string(s_tblSideName[computer()]) + " (" + m_cfg.engine + ") plays " +
                            trimmed(recordText(m_gcCtrl, actView)));
    return true;
}

// Reads the person's lines until one of them plays or takes back a move.
TurnResult TerminalGame::playPerson() {
    std::string line;
    for (;;) {
        m_outStr << "your move> " << std::flush;
        if (!std::getline(m_inStr, line)) {
            return TURN_END_OF_INPUT;
        }
        const std::string text = trimmed(line);
        const std::size_t gap = text.find(' ');
        const std::string word = text.substr(0, gap);
        const std::string rest = gap == std::string::npos ? "" : trimmed(text.substr(gap));
        if (text.empty()) {
            continue;
        } else if (text == "quit" || text == "exit") {
            return TURN_QUIT;
        } else if (text == "help" || text == "?") {
            m_outStr << HELP_TEXT << std::flush;
        } else if (text == "undo") {
            if (takeBack()) {
                return TURN_TAKEN_BACK;
            }
        } else if (text == "hint") {
            showHint();
        } else if (word == "die") {
            setDie(rest);
        } else if (text == "moves") {
            listAllowed();
        } else if (text == "board") {
            drawBoard();
        } else if (word == "new") {
            if (startNewGame(rest)) {
                return TURN_NEW_GAME;
            }
        } else if (text == "position") {
            showPosition();
        } else if (tryMove(text)) {
            return TURN_MOVED;
        }
    }
}

// Plays a typed move when it is one of the actions the die allows;
// otherwise says why and lists them.
bool TerminalGame::tryMove(const std::string& text) {
    std::string typed = text;
    // A drop letter names the piece; its case follows the side to move.
    if (typed.size() > 1 && typed[1] == '*') {
        const unsigned char ch = static_cast<unsigned char>(typed[0]);
        typed[0] = static_cast<char>(m_cfg.person == Common::PLAYER_BLACK ? std::toupper(ch)
                                                                          : std::tolower(ch));
    }
    ActionView actTyped = {};
    if (m_gcCtrl.parseActionText(typed, &actTyped) != ERR_SUCCESS) {
        m_outStr << "Cannot read '" << text << "' as a move; type 'help' for the notation.\n";
        listAllowed();
        return false;
    }
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actList);
    const bool flgAskPromote = typed.size() > 4 && typed[4] == '+';
    const ActionView* ptrMatch = nullptr;
    const ActionView* ptrSameSquares = nullptr;
    int numSameSquares = 0;
    for (const ActionView& actView : actList) {
        if (ConsoleInterface::isEquals(actView, actTyped)) {
            ptrMatch = &actView;
        }
        if (actView.xPlayOldCol == actTyped.xPlayOldCol &&
            actView.yPlayOldRow == actTyped.yPlayOldRow &&
            actView.xPlayNewCol == actTyped.xPlayNewCol &&
            actView.yPlayNewRow == actTyped.yPlayNewRow && actView.hpiDrop == actTyped.hpiDrop) {
            ptrSameSquares = &actView;
            ++numSameSquares;
        }
    }
    // A piece that must promote (a pawn reaching the far row) may be typed
    // without "+": its only action between the two squares is the one meant.
    if (ptrMatch == nullptr && !flgAskPromote && numSameSquares == 1) {
        ptrMatch = ptrSameSquares;
    }
    if (ptrMatch == nullptr) {
        explainRefusal(text, actTyped);
        listAllowed();
        return false;
    }
    playAction(*ptrMatch, "You play " + trimmed(recordText(m_gcCtrl, *ptrMatch)));
    return true;
}

// Takes back the computer's last reply and the person's move before it, as
// the window game's take-back does one move at a time.
bool TerminalGame::takeBack() {
    if (m_gcCtrl.getHistorySize() < 2) {
        m_outStr << "Nothing to take back: you have not moved yet." << std::endl;
        return false;
    }
    // The person's turn starts again with the die unset: no die of it is
    // kept, so an automatic die is rolled anew.
    const Interface::TurnDice tdNone;
    bool flgDieSet = false;
    Interface::takeBackTurns(m_gcCtrl, 2, tdNone, &flgDieSet);
    m_outStr << "Took back your last move and the computer's reply." << std::endl;
    saveKif();
    return true;
}

void TerminalGame::showHint() {
    ActionView actView = {};
    if (m_ptrOutside != nullptr && !m_ptrOutside->chooseAction(m_gcCtrl, actView)) {
        m_outStr << "The computer has no move to suggest: it " << m_ptrOutside->fault() << "."
                 << std::endl;
        return;
    }
    if (m_ptrOutside == nullptr && m_gcCtrl.computeBestAction(actView) != ERR_SUCCESS) {
        m_outStr << "The computer has no move to suggest." << std::endl;
        return;
    }
    m_outStr << "Hint: " << trimmed(recordText(m_gcCtrl, actView)) << std::endl;
}

// Sets the person's die to a face, or rolls it when no face is given; a
// side in check keeps 6.
void TerminalGame::setDie(const std::string& arg) {
    if (inCheck()) {
        m_outStr << "You are in check: the die stays 6 (any move)." << std::endl;
        return;
    }
    long long value = 0;
    if (arg.empty()) {
        value = Interface::drawDieValue(m_rndDice);
    } else if (!parseInteger(arg, 1, 6, value)) {
        m_outStr << "The die is 1 to 5 (a column) or 6 (any move), not '" << arg << "'."
                 << std::endl;
        return;
    }
    m_gcCtrl.setConstraint(static_cast<int>(value));
    m_flgDieSet = true;
    m_outStr << dieText() << std::endl;
}

// Says why a readable move cannot be played: it breaks the rules, or the
// die asks for another column.
void TerminalGame::explainRefusal(const std::string& text, const ActionView& actTyped) const {
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, actList);
    bool flgLegal = false;
    for (const ActionView& actView : actList) {
        flgLegal = flgLegal || ConsoleInterface::isEquals(actView, actTyped);
    }
    if (flgLegal) {
        const int die = m_gcCtrl.getConstraint();
        m_outStr << "'" << text << "' does not land on file " << die << ", which die " << die
                 << " asks for.\n";
    } else {
        m_outStr << "'" << text << "' is not a legal move here.\n";
    }
}

void TerminalGame::listAllowed() const {
    ActionViewList actList;
    m_gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, -1, actList);
    m_outStr << "Moves allowed now:";
    for (const ActionView& actView : actList) {
        std::ostringstream out;
        m_gcCtrl.writeActionViewSfen(actView, BOOL_FALSE, out);
        m_outStr << " " << trimmed(out.str());
    }
    m_outStr << std::endl;
}

// Plays an action as the board screen does: the turn ends with it (the
// next side starts with the die unset), and it goes to the record file as
// one line. The line is in the file before the move is shown, so an
// interrupted game's record holds every move shown. A failed write is
// reported once; the game goes on without the record.
void TerminalGame::playAction(const ActionView& actView, const std::string& shown) {
    std::string error;
    m_gsSession.playTurn(m_gcCtrl, actView, error);
    if (!error.empty()) {
        std::cerr << "tessaro play: cannot write to the record file '" << m_cfg.record
                  << "': " << error << "; the game goes on, the record ends here" << std::endl;
    }
    saveKif();
    m_outStr << shown << std::endl;
}

// Starts a new game from the initial position, an SFEN text or, after
// "csa", a CSA position; a text that is no sound position changes nothing.
bool TerminalGame::startNewGame(const std::string& arg) {
    Game::SfenPosition pos = {};
    std::string error;
    const bool flgCsa = arg.compare(0, 3, "csa") == 0 && (arg.size() == 3 || arg[3] == ' ');
    const bool flgRead = flgCsa
                             ? Game::parseCsaPosition(trimmed(arg.substr(3)), pos, error)
                             : Game::parseSfen(arg.empty() ? Game::INITIAL_SFEN : arg, pos, error);
    if (!flgRead) {
        m_outStr << "Cannot start a new game: " << error << "." << std::endl;
        return false;
    }
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(pos.state, bufView);
    m_gcCtrl.setupPosition(bufView, pos.turn);
    m_gcCtrl.setConstraint(Common::DICE_DEFAULT_VALUE);
    m_numStartMove = pos.moveNumber;
    // The dice go on from where the last game left them.
    m_gsSession.startGame(std::time(nullptr));
    m_kifSave.setDiceStart(m_rndDice);
    m_outStr << "New game." << std::endl;
    saveKif();
    return true;
}

// Shows the position in the two notations a new game can start from; the
// SFEN text counts the moves from the number the game started with.
void TerminalGame::showPosition() const {
    const Game::BoardState::InternState& st = m_gcCtrl.getBoardState().getInternState();
    const int moveNumber = m_numStartMove + static_cast<int>(m_gcCtrl.getHistorySize());
    m_outStr << "SFEN: " << Game::writeSfen(st, m_gcCtrl.getCurrentPlayer(), moveNumber) << "\n"
             << "CSA: " << Game::writeCsaPositionLine(st, m_gcCtrl.getCurrentPlayer()) << std::endl;
}

// Rewrites the KIF record of the game, when one is kept; a failure is told
// once and the game goes on without it.
void TerminalGame::saveKif() {
    std::string error;
    if (!m_kifSave.save(m_gcCtrl, error)) {
        m_flgKifFailed = true;
        std::cerr << "tessaro play: " << error << "; the game goes on without saving it"
                  << std::endl;
    }
}

// Reads the options of the command; false after a message.
bool readPlayOptions(const Arguments& args, PlaySettings& cfg) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        if (arg == "--trace") {
            cfg.flgTrace = true;
            continue;
        }
        static const char* const s_tblValued[] = {"--engine",   "--side",   "--dice",
                                                  "--seed",     "--record", "--sfen",
                                                  "--movetime", "--kif",    "--nodes"};
        bool flgKnown = false;
        for (const char* name : s_tblValued) {
            flgKnown = flgKnown || arg == name;
        }
        if (!flgKnown) {
            usageError(COMMAND, "unexpected argument '" + arg + "'");
            return false;
        }
        if (!takeOptionValue(COMMAND, args, i, "a value", value)) {
            return false;
        }
        long long number = 0;
        if (arg == "--engine") {
            cfg.engine = value;
        } else if (arg == "--side" && (value == "black" || value == "white")) {
            cfg.person = value == "black" ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
        } else if (arg == "--dice" && (value == "auto" || value == "manual")) {
            cfg.flgAutoDice = value == "auto";
        } else if (arg == "--seed" && parseInteger(value, 0, 4294967295LL, number)) {
            cfg.seed = static_cast<TSR_UInt32>(number);
        } else if (arg == "--record" && !value.empty()) {
            cfg.record = value;
        } else if (arg == "--sfen") {
            cfg.sfen = value;
        } else if (arg == "--movetime" && parseInteger(value, 1, 3600000, number)) {
            cfg.moveTime = static_cast<int>(number);
        } else if (arg == "--nodes" && parseInteger(value, 1, 1000000000000LL, number)) {
            cfg.nodeLimit = static_cast<unsigned long long>(number);
        } else if (arg == "--kif" && !value.empty()) {
            cfg.kif = value;
        } else {
            usageError(COMMAND, "bad value '" + value + "' for " + arg);
            return false;
        }
    }
    return true;
}

}  // namespace

// Plays a game against the computer on standard input and output.
int runPlay(const Arguments& args) {
    PlaySettings cfg = {"default",  Common::PLAYER_BLACK,
                        true,       Common::DICE_START_SEED,
                        "Kifu.txt", Game::INITIAL_SFEN,
                        false,      100,
                        "",         0};
    if (!readPlayOptions(args, cfg)) {
        return EXIT_USAGE;
    }
    TerminalGame objGame(cfg, std::cin, std::cout);
    if (!objGame.setup()) {
        return EXIT_USAGE;
    }
    // The record is emptied only once every argument has been accepted.
    std::string error;
    if (!objGame.openRecord(cfg.record, error)) {
        std::cerr << "tessaro play: cannot open the record file '" << cfg.record
                  << "' for writing: " << error << std::endl;
        return EXIT_USAGE;
    }
    // As in the window game, no player sees the traces unless asked to.
    if (!cfg.flgTrace) {
        Engine::EngineBase::setTraceStream(nullptr);
    }
    const int status = objGame.run();
    Engine::EngineBase::setTraceStream(&std::cerr);
    // A game whose records are incomplete did not do all it was asked to.
    const bool flgFailed = objGame.hasRecordFailed() || objGame.hasKifFailed();
    return (status == EXIT_DONE && flgFailed) ? EXIT_NEGATIVE : status;
}

}  // namespace Console
}  // namespace tessaro_ns
