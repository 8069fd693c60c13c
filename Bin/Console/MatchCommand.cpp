// tessaro match: computer players against each other with automatic dice.

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Interface/MatchStatistics.h"
#include "MatchReport.h"
#include "SelfPlay.h"
#include "UsiPlayer.h"

namespace tessaro_ns {
namespace Console {

namespace {

const char* const COMMAND = "match";

// What the command line asks of a match besides its settings.
struct MatchRequest {
    bool flgJson = false;
    bool flgGames = false;  // whether --games was given
    bool flgSprt = false;
    bool flgErrorRates = false;  // whether --alpha or --beta was given
    Interface::SprtSettings sprt = {0.0, 0.0, 0.05, 0.05};
};

// Without --games a sequential test plays until it decides, up to this.
const int SPRT_MAX_GAMES = 100000;

// Reads a decimal number such as -5, 0.05 or 1e-3; false for anything else.
bool parseDecimal(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    char* ptrEnd = nullptr;
    value = std::strtod(text.c_str(), &ptrEnd);
    return *ptrEnd == '\0' && std::isfinite(value);
}

// Reads the value of a decimal option, which must lie strictly between lo
// and hi; false after a message.
bool takeDecimal(const Arguments& args, std::size_t& i, double lo, double hi, double& value) {
    const std::string option = args[i];
    std::string text;
    if (!takeOptionValue(COMMAND, args, i, "a number", text)) {
        return false;
    }
    if (!parseDecimal(text, value) || value <= lo || value >= hi) {
        std::ostringstream msg;
        msg << option << " must be a number above " << lo << " and below " << hi << ", not '"
            << text << "'";
        usageError(COMMAND, msg.str());
        return false;
    }
    return true;
}

// Reads --sprt ELO0 ELO1; false after a message.
bool readSprtOption(const Arguments& args, std::size_t& i, MatchRequest& req) {
    if (i + 2 >= args.size()) {
        usageError(COMMAND, "--sprt needs two Elo differences, ELO0 and ELO1");
        return false;
    }
    double elo[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        const std::string& text = args[++i];
        if (!parseDecimal(text, elo[k]) || std::fabs(elo[k]) > 2000.0) {
            usageError(COMMAND, std::string("--sprt ") + (k == 0 ? "ELO0" : "ELO1") +
                                    " must be an Elo difference from -2000 to 2000, not '" + text +
                                    "'");
            return false;
        }
    }
    if (elo[0] >= elo[1]) {
        usageError(COMMAND, "--sprt needs ELO0 below ELO1");
        return false;
    }
    req.flgSprt = true;
    req.sprt.elo0 = elo[0];
    req.sprt.elo1 = elo[1];
    return true;
}

// Reads --shard I/N; false after a message.
bool readShardOption(const Arguments& args, std::size_t& i, MatchSettings& cfg) {
    std::string text;
    if (!takeOptionValue(COMMAND, args, i, "a shard I/N", text)) {
        return false;
    }
    const std::size_t slash = text.find('/');
    long long index = -1;
    long long count = 0;
    if (slash == std::string::npos || !parseInteger(text.substr(slash + 1), 1, 100000000, count) ||
        !parseInteger(text.substr(0, slash), 0, count - 1, index)) {
        usageError(COMMAND, "--shard must be I/N, N shards from 1 and I from 0 to N - 1, not '" +
                                text + "'");
        return false;
    }
    cfg.shardIndex = static_cast<int>(index);
    cfg.shardCount = static_cast<int>(count);
    return true;
}

// Checks that the options go together; false after a message.
bool checkMatchRequest(MatchSettings& cfg, const MatchRequest& req) {
    if (req.flgErrorRates && !req.flgSprt) {
        usageError(COMMAND, "--alpha and --beta set the error rates of --sprt, which is missing");
        return false;
    }
    if (req.flgSprt && cfg.shardCount > 1) {
        usageError(COMMAND,
                   "--sprt cannot be split into shards: the test decides on the games "
                   "in their order");
        return false;
    }
    if (req.sprt.alpha + req.sprt.beta >= 1.0) {
        usageError(COMMAND, "--alpha and --beta must add up to less than 1");
        return false;
    }
    if (req.flgSprt && !req.flgGames) {
        cfg.games = SPRT_MAX_GAMES;
    }
    if (cfg.shardCount > cfg.games) {
        std::ostringstream msg;
        msg << "--shard " << cfg.shardIndex << "/" << cfg.shardCount << ": " << cfg.shardCount
            << " shards of " << cfg.games << (cfg.games == 1 ? " game" : " games")
            << " would leave some empty";
        usageError(COMMAND, msg.str());
        return false;
    }
    return true;
}

// Reads the options after the two engine names; false after a message.
bool readMatchOptions(const Arguments& args, MatchSettings& cfg, MatchRequest& req) {
    int numNames = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string value;
        long long number = 0;
        struct NumberOption {
            const char* name;
            long long lo, hi;
        };
        static const NumberOption s_tblOptions[] = {
            {"--games", 1, 100000000},   {"--seed", 0, 4294967295LL},
            {"--max-plies", 1, 1000000}, {"--jobs", 1, 1024},
            {"--movetime", 1, 3600000},  {"--nodes", 1, 1000000000000LL}};
        const NumberOption* ptrOpt = nullptr;
        for (const NumberOption& opt : s_tblOptions) {
            if (arg == opt.name) {
                ptrOpt = &opt;
            }
        }
        if (ptrOpt != nullptr) {
            if (!takeOptionValue(COMMAND, args, i, "a number", value)) {
                return false;
            }
            if (!parseInteger(value, ptrOpt->lo, ptrOpt->hi, number)) {
                std::ostringstream msg;
                msg << arg << " must be a whole number from " << ptrOpt->lo << " to " << ptrOpt->hi
                    << ", not '" << value << "'";
                usageError(COMMAND, msg.str());
                return false;
            }
            if (arg == "--games") {
                cfg.games = static_cast<int>(number);
                req.flgGames = true;
            } else if (arg == "--seed") {
                cfg.seed = static_cast<TSR_UInt32>(number);
            } else if (arg == "--max-plies") {
                cfg.maxPlies = static_cast<int>(number);
            } else if (arg == "--movetime") {
                cfg.moveTime = static_cast<int>(number);
            } else if (arg == "--nodes") {
                cfg.nodeLimit = static_cast<unsigned long long>(number);
            } else {
                cfg.jobs = static_cast<int>(number);
            }
        } else if (arg == "--json") {
            req.flgJson = true;
        } else if (arg == "--sprt") {
            if (!readSprtOption(args, i, req)) {
                return false;
            }
        } else if (arg == "--alpha" || arg == "--beta") {
            if (!takeDecimal(args, i, 0.0, 1.0,
                             arg == "--alpha" ? req.sprt.alpha : req.sprt.beta)) {
                return false;
            }
            req.flgErrorRates = true;
        } else if (arg == "--shard") {
            if (!readShardOption(args, i, cfg)) {
                return false;
            }
        } else if (arg == "--kif-dir" || arg == "--csa-dir") {
            if (!takeOptionValue(COMMAND, args, i, "a folder", value)) {
                return false;
            }
            if (value.empty()) {
                usageError(COMMAND, arg + " needs a folder, not an empty name");
                return false;
            }
            (arg == "--kif-dir" ? cfg.kifDir : cfg.csaDir) = value;
        } else if (!arg.empty() && arg[0] == '-') {
            usageError(COMMAND, "unknown option '" + arg + "'");
            return false;
        } else if (numNames < 2) {
            cfg.engines[numNames++] = arg;
        } else {
            usageError(COMMAND, "unexpected argument '" + arg + "'");
            return false;
        }
    }
    if (numNames < 2) {
        usageError(COMMAND, "needs two engine names, ENGINE_A and ENGINE_B");
        return false;
    }
    return checkMatchRequest(cfg, req);
}

// Makes the record folders that do not exist yet; false after a message.
bool makeRecordFolders(const MatchSettings& cfg) {
    for (const std::string& dir : {cfg.kifDir, cfg.csaDir}) {
        std::error_code err;
        if (dir.empty() || std::filesystem::is_directory(dir, err)) {
            continue;
        }
        std::filesystem::create_directories(dir, err);
        if (err || !std::filesystem::is_directory(dir, err)) {
            std::cerr << "tessaro match: cannot make the record folder '" << dir << "'"
                      << std::endl;
            return false;
        }
    }
    return true;
}

// Tries each name on the factory, which reports an unknown one itself; an
// outside engine is started and greeted once, so that a wrong command line
// is reported before any game.
bool checkEngineNames(const MatchSettings& cfg) {
    for (const std::string& name : cfg.engines) {
        if (UsiPlayer::isUsiName(name)) {
            UsiPlayer objPlayer(name, cfg.moveTime);
            if (!objPlayer.start()) {
                usageError(COMMAND, name + ": the engine " + objPlayer.fault());
                return false;
            }
            continue;
        }
        try {
            Engine::EngineBase* ptrEngine = Engine::EngineBase::createEngine(name);
            Engine::EngineBase::destroyEngine(ptrEngine);
        } catch (const std::runtime_error&) {
            return false;
        }
    }
    return true;
}

// The progress line on standard error stays open for the next count until
// a line of its own (a forfeit's, from a game's thread) ends it.
std::mutex g_mtxProgress;
bool g_flgProgressOpen = false;

// Counts the games of a match as they end. A sequential test counts them in
// the order of their index, whatever order they end in, and stops at the
// first game after which it decides; the games played past it are left out
// (and their records removed), so that the result is the same for every
// number of jobs.
class MatchCounter {
public:
    MatchCounter(const MatchSettings& cfg, const MatchRequest& req) : m_nextGame(0) {
        m_report.cfg = cfg;
        m_report.tally = {0, {0, 0}, 0, {0, 0, 0, 0}, 0, 0.0};
        m_report.flgSprt = req.flgSprt;
        m_report.sprt = req.sprt;
    }

    // Takes one finished game; false once no further game is wanted.
    bool add(int index, const GameOutcome& outcome) {
        std::lock_guard<std::mutex> lock(m_mtx);
        if (!m_report.flgSprt) {
            count(index, outcome);
            return true;
        }
        if (isDecided()) {
            m_vLeftOut.push_back(index);
            return false;
        }
        m_mapWaiting[index] = outcome;
        for (auto it = m_mapWaiting.begin(); it != m_mapWaiting.end() && !isDecided();
             it = m_mapWaiting.begin()) {
            if (it->first != shardGameIndex(m_report.cfg, m_nextGame)) {
                break;
            }
            count(it->first, it->second);
            m_mapWaiting.erase(it);
            ++m_nextGame;
            const MatchTally& tally = m_report.tally;
            m_report.llr = Interface::sprtLogLikelihoodRatio(m_report.sprt, tally.wins[0],
                                                             tally.draws, tally.wins[1]);
        }
        if (isDecided()) {
            for (const auto& waiting : m_mapWaiting) {
                m_vLeftOut.push_back(waiting.first);
            }
            m_mapWaiting.clear();
        }
        return !isDecided();
    }

    // The progress line's counts: games ended, and for a test the games
    // counted and the ratio.
    std::string progressText(int numEnded) {
        std::lock_guard<std::mutex> lock(m_mtx);
        std::ostringstream out;
        if (m_report.flgSprt) {
            const MatchTally& tally = m_report.tally;
            out << tally.games << " games (+" << tally.wins[0] << " =" << tally.draws << " -"
                << tally.wins[1] << "), LLR " << std::fixed << std::setprecision(2) << m_report.llr
                << " (" << Interface::sprtLowerBound(m_report.sprt) << ", "
                << Interface::sprtUpperBound(m_report.sprt) << ")";
        } else {
            out << numEnded << "/" << shardGameCount(m_report.cfg) << " games";
        }
        return out.str();
    }

    MatchReport& report() { return m_report; }
    const std::vector<int>& leftOut() const { return m_vLeftOut; }
    const std::vector<std::string>& recordErrors() const { return m_vRecordErrors; }

private:
    bool isDecided() const {
        return m_report.flgSprt &&
               Interface::sprtVerdict(m_report.sprt, m_report.llr) != Interface::SPRT_UNDECIDED;
    }

    // Counts a game, saying how a forfeited one was lost (games are
    // numbered from 1), on a line of its own after an open progress line.
    void count(int index, const GameOutcome& outcome) {
        if (outcome.ending == ENDING_FORFEIT) {
            std::lock_guard<std::mutex> lock(g_mtxProgress);
            std::cerr << (g_flgProgressOpen ? "\n" : "") << "tessaro match: game " << index + 1
                      << ": " << outcome.fault << std::endl;
            g_flgProgressOpen = false;
        }
        if (!outcome.recordError.empty()) {
            m_vRecordErrors.push_back(outcome.recordError);
        }
        tallyOutcome(m_report.tally, outcome);
    }

    std::mutex m_mtx;
    MatchReport m_report;
    int m_nextGame;                           // the next game to count, by its place in the shard
    std::map<int, GameOutcome> m_mapWaiting;  // ended before an earlier game
    std::vector<int> m_vLeftOut;
    std::vector<std::string> m_vRecordErrors;
};

// Removes the records of games a sequential test left out.
void removeLeftOutRecords(const MatchSettings& cfg, const std::vector<int>& vLeftOut) {
    for (int index : vLeftOut) {
        std::error_code err;
        if (!cfg.kifDir.empty()) {
            std::filesystem::remove(cfg.kifDir + "/" + recordFileName(cfg, index, "kifu"), err);
        }
        if (!cfg.csaDir.empty()) {
            std::filesystem::remove(cfg.csaDir + "/" + recordFileName(cfg, index, "csa"), err);
        }
    }
}

}  // namespace

// Plays the match, showing progress on standard error for runs longer than
// a second, and prints the table or the JSON object.
int runMatch(const Arguments& args) {
    const unsigned numCores = std::thread::hardware_concurrency();
    MatchSettings cfg;
    cfg.games = 100;
    cfg.seed = Common::DICE_START_SEED;
    cfg.maxPlies = 256;
    cfg.jobs = numCores > 0 ? static_cast<int>(numCores) : 1;
    cfg.moveTime = 100;
    MatchRequest req;
    if (!readMatchOptions(args, cfg, req) || !checkEngineNames(cfg) || !makeRecordFolders(cfg)) {
        return EXIT_USAGE;
    }

    MatchCounter objCounter(cfg, req);
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tStart = Clock::now();
    Clock::time_point tShown = tStart;
    bool flgShown = false;
    auto showProgress = [&](int numEnded, bool flgFinal) {
        const Clock::time_point tNow = Clock::now();
        const double elapsed = std::chrono::duration<double>(tNow - tStart).count();
        if (elapsed < 1.0 || (!flgFinal && tNow - tShown < std::chrono::milliseconds(250))) {
            return;
        }
        if (flgFinal && !flgShown) {
            return;
        }
        tShown = tNow;
        flgShown = true;
        const std::string text = objCounter.progressText(numEnded);
        std::lock_guard<std::mutex> lock(g_mtxProgress);
        g_flgProgressOpen = !flgFinal;
        std::cerr << "\rmatch: " << text << ", " << std::fixed << std::setprecision(1) << elapsed
                  << " s" << (flgFinal ? "\n" : "") << std::flush;
    };

    try {
        playMatch(
            cfg,
            [&objCounter](int index, const GameOutcome& outcome) {
                return objCounter.add(index, outcome);
            },
            showProgress);
    } catch (const std::exception& err) {
        std::cerr << "\ntessaro match: a game failed: " << err.what() << std::endl;
        return EXIT_NEGATIVE;
    }
    removeLeftOutRecords(cfg, objCounter.leftOut());
    MatchReport& report = objCounter.report();
    report.tally.seconds = std::chrono::duration<double>(Clock::now() - tStart).count();
    if (report.tally.seconds <= 0.0) {
        report.tally.seconds = 1e-9;
    }
    std::cout << (req.flgJson ? writeMatchJson(report) + "\n" : writeMatchTable(report))
              << std::flush;
    // The games count all the same; the records that could not be written
    // are told, each once.
    for (const std::string& error : objCounter.recordErrors()) {
        std::cerr << "tessaro match: " << error << std::endl;
    }
    return objCounter.recordErrors().empty() ? EXIT_DONE : EXIT_NEGATIVE;
}

}  // namespace Console
}  // namespace tessaro_ns
