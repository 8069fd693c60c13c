// tessaro analyse: level 5's view of every move of a recorded game.

#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "CommandLine.h"
#include "Commands.h"
#include "Engine/DiceSearch.h"
#include "GameAnalysis.h"
#include "Interface/GameRecord.h"
#include "Interface/RecordReader.h"

namespace tessaro_ns {
namespace Console {

namespace {

// Turns a recorded game into a table of judged moves and, on request, a graph. The options are
// read and checked first, then the whole record, and only when both succeed does any search start.
// The search limits travel inside the two callbacks of the judge, which analyseGame receives
// together with the record and a progress callback. Table text goes to standard output, while
// progress and errors go to standard error, so redirected output holds the analysis alone.
const char* const COMMAND = "analyse";

// Without --nodes or --movetime each search stops at this many nodes, so
// that the same record always gets the same analysis.
const unsigned long long DEFAULT_ANALYSIS_NODES = 20000;

// What the command line asks for. An empty svgPath means no graph is wanted, and an empty path
// means no record has been named yet.
struct AnalyseRequest {
    std::string path;
    std::string svgPath;
    Engine::SearchLimits limits;
};

// Reads the options; false after a message.
bool readAnalyseOptions(const Arguments& args, AnalyseRequest& req) {
    // Remembers whether either limit was given, since the default node count must not be added to
    // a search limited by time alone.
    bool flgLimit = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        long long number = 0;
        if (arg == "--nodes" || arg == "--movetime") {
            const bool flgNodes = arg == "--nodes";
            // The upper bound in milliseconds is one hour, which keeps the cast to int below
            // within range; the node bound needs 64 bits.
            const long long hi = flgNodes ? 1000000000000LL : 3600000;
            if (!takeOptionValue(COMMAND, args, i, "a number", value)) {
                return false;
            }
            if (!parseInteger(value, 1, hi, number)) {
                std::ostringstream msg;
                msg << arg << " must be a whole number from 1 to " << hi << ", not '" << value
                    << "'";
                usageError(COMMAND, msg.str());
                return false;
            }
            // Both options may be given together, and each then sets its own limit; when one is
            // repeated, the later value replaces the earlier.
            if (flgNodes) {
                req.limits.nodeLimit = static_cast<unsigned long long>(number);
            } else {
                req.limits.moveTimeMs = static_cast<int>(number);
            }
            flgLimit = true;
        } else if (arg == "--svg") {
            if (!takeOptionValue(COMMAND, args, i, "a file name", req.svgPath)) {
                return false;
            }
            // An empty name would otherwise pass for "no graph wanted", and the option would be
            // dropped without a word.
            if (req.svgPath.empty()) {
                usageError(COMMAND, "--svg needs a file name, not an empty one");
                return false;
            }
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            usageError(COMMAND, "unknown option '" + arg + "'");
            return false;
        } else if (req.path.empty()) {
            req.path = arg;
        } else {
            usageError(COMMAND, "unexpected argument '" + arg + "'");
            return false;
        }
    }
    // Also catches an empty argument, which the loop stores as the path without changing anything.
    if (req.path.empty()) {
        usageError(COMMAND, "needs the record to analyse, FILE");
        return false;
    }
    if (!flgLimit) {
        req.limits.nodeLimit = DEFAULT_ANALYSIS_NODES;
    }
    return true;
}

// Reads the whole record; false after a message naming the file and, for
// a record that cannot be read, its line.
bool readRecordFile(const std::string& path, Interface::GameRecord& gRecord) {
    // Binary mode hands the bytes to the record reader as they are, with no line-end translation.
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream text;
    if (in) {
        // For an empty file this insertion sets the fail state of text, not of in, so the empty
        // text still goes on to readGameRecord.
        text << in.rdbuf();
    }
    if (!in || in.bad()) {
        std::cerr << "tessaro " << COMMAND << ": cannot read the record '" << path << "'"
                  << std::endl;
        return false;
    }
    std::string error;
    if (!Interface::readGameRecord(text.str(), gRecord, error)) {
        std::cerr << "tessaro " << COMMAND << ": " << path << ": " << error << std::endl;
        return false;
    }
    return true;
}

// Level 5's searches, each from a fresh table within the limits.
PositionJudge levelFiveJudge(const Engine::SearchLimits& limits) {
    PositionJudge judge;
    // The limits are captured by value because the judge outlives this call and must not refer
    // back to its argument.
    judge.bestUnderDie = [limits](const Game::BoardState::InternState& state, PlayerIndex turn,
                                  TDiceValue die, Common::ActionView& best, double& chance) {
        Common::ViewBuffer bufView = {};
        Game::BoardState::copyToViewBuffer(state, bufView);
        const Engine::TurnSearch search = Engine::searchTurn(bufView, turn, die, limits);
        best = search.bestMove;
        chance = search.winRate;
    };
    judge.chanceBeforeRoll = [limits](const Game::BoardState::InternState& state,
                                      PlayerIndex turn) {
        Common::ViewBuffer bufView = {};
        Game::BoardState::copyToViewBuffer(state, bufView);
        return Engine::estimateBeforeRoll(bufView, turn, limits);
    };
    return judge;
}

// Names the limits that are set, zero meaning unset: "20000 nodes a search" by default, or "5000
// nodes or 100 ms a search" when both are given.
std::string limitText(const Engine::SearchLimits& limits) {
    std::ostringstream out;
    if (limits.nodeLimit > 0) {
        out << limits.nodeLimit << " nodes";
    }
    if (limits.moveTimeMs > 0) {
        out << (limits.nodeLimit > 0 ? " or " : "") << limits.moveTimeMs << " ms";
    }
    return out.str() + " a search";
}

const char* endingText(const Interface::GameRecord& gRecord) {
    // This is the side to move after the final action, not the one that played it: an odd number
    // of actions flips the starting side. After 7 moves from a black start it is white, so
    // checkmate reads "black wins", while having no move outside check reads "white wins".
    const PlayerIndex last =
        gRecord.startTurn ^ static_cast<PlayerIndex>(gRecord.actions.size() & 1);
    switch (gRecord.ending) {
        case Interface::GameRecord::RECORD_CHECKMATE:
            return last == Common::PLAYER_BLACK ? "checkmate: white wins" : "checkmate: black wins";
        case Interface::GameRecord::RECORD_NO_MOVE:
            return last == Common::PLAYER_BLACK ? "no move outside check: black wins"
                                                : "no move outside check: white wins";
        case Interface::GameRecord::RECORD_ABORTED:
            return "stopped before its end";
        default:
            return "not over";
    }
}

}  // namespace

// Reads the record, lets level 5 judge every move with progress on
// standard error, prints the table and writes the graph when asked.
int runAnalyse(const Arguments& args) {
    AnalyseRequest req;
    Interface::GameRecord gRecord;
    // The record is opened only once the options are valid. A record that cannot be read ends with
    // the same exit code as a wrong option.
    if (!readAnalyseOptions(args, req) || !readRecordFile(req.path, gRecord)) {
        return EXIT_USAGE;
    }
    const int numMoves = static_cast<int>(gRecord.actions.size());
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tStart = Clock::now();
    bool flgShown = false;
    auto showProgress = [&](int numDone) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - tStart).count();
        // Runs shorter than a second show no progress. Once a line has appeared, every later call
        // prints too, so the last one can end the line with its newline.
        if (elapsed < 1.0 && !flgShown) {
            return;
        }
        flgShown = true;
        // The carriage return rewrites the same terminal line on each call.
        std::cerr << "\ranalyse: " << numDone << "/" << numMoves << " moves, " << std::fixed
                  << std::setprecision(1) << elapsed << " s" << (numDone == numMoves ? "\n" : "")
                  << std::flush;
    };

    std::vector<double> blackChances;
    const std::vector<MoveAnalysis> vMoves =
        analyseGame(gRecord, levelFiveJudge(req.limits), blackChances, showProgress);
    // The table is printed and flushed before the graph is written, so a failed graph file still
    // leaves the full analysis on the output, with only the exit code and a message telling of it.
    std::cout << "analyse " << req.path << ": " << numMoves << (numMoves == 1 ? " move" : " moves")
              << ", " << endingText(gRecord) << "; level5, " << limitText(req.limits) << "\n"
              << "before: the mover's chance of winning under its die with level 5's best "
                 "move; after: once the move is played\n"
              << writeAnalysisTable(vMoves) << std::flush;
    if (!req.svgPath.empty()) {
        std::string error;
        const std::string title = "Black's chance of winning: " + req.path;
        if (Interface::saveRecordFile(req.svgPath, writeAnalysisSvg(vMoves, blackChances, title),
                                      error) != ERR_SUCCESS) {
            std::cerr << "tessaro " << COMMAND << ": cannot write the graph '" << req.svgPath << "'"
                      << std::endl;
            return EXIT_NEGATIVE;
        }
    }
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
