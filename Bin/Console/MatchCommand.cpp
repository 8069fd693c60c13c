// tessaro match: computer players against each other with automatic dice.

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "SelfPlay.h"
#include "UsiPlayer.h"

namespace tessaro_ns {
namespace Console {

namespace {

const char* const COMMAND = "match";

struct MatchTally {
    int wins[2];
    int draws;
    int endings[4];  // by GameEnding
    long long plies;
    double seconds;
};

// Reads the options after the two engine names; false after a message.
bool readMatchOptions(const Arguments& args, MatchSettings& cfg, bool& flgJson) {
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
            flgJson = true;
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
    return true;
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

// Counts one finished game into the tally, and says how a forfeited one
// was lost (games are numbered from 1, reported as they end).
void tallyOutcome(MatchTally& tally, int index, const GameOutcome& outcome) {
    if (outcome.ending == ENDING_FORFEIT) {
        std::cerr << "tessaro match: game " << index + 1 << ": " << outcome.fault << std::endl;
    }
    if (outcome.winner < 0) {
        ++tally.draws;
    } else {
        ++tally.wins[outcome.winner];
    }
    ++tally.endings[outcome.ending];
    tally.plies += outcome.plies;
}

// Writes a name as a JSON string.
std::string jsonString(const std::string& text) {
    std::ostringstream out;
    out << '"';
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out << '\\' << ch;
        } else if (ch < 0x20) {
            out << "\\u" << std::hex << std::setw(4) << std::setfill('0') << int(ch) << std::dec;
        } else {
            out << ch;
        }
    }
    out << '"';
    return out.str();
}

// Works out the 95% Wilson interval of a rate of k in n.
void wilsonInterval(int k, int n, double& lo, double& hi) {
    const double z = 1.959964;
    const double p = double(k) / n;
    const double denom = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denom;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denom;
    lo = centre - half;
    hi = centre + half;
}

void printJson(const MatchSettings& cfg, const MatchTally& tally) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(3);
    out << "{\"games\": " << cfg.games << ", \"draws\": " << tally.draws << ", \"engines\": [";
    for (int e = 0; e < 2; ++e) {
        out << (e ? ", " : "") << "{\"name\": " << jsonString(cfg.engines[e])
            << ", \"wins\": " << tally.wins[e] << "}";
    }
    out << "], \"endings\": {\"checkmate\": " << tally.endings[ENDING_CHECKMATE]
        << ", \"no_move\": " << tally.endings[ENDING_NO_MOVE]
        << ", \"ply_cap\": " << tally.endings[ENDING_PLY_CAP]
        << ", \"forfeit\": " << tally.endings[ENDING_FORFEIT] << "}"
        << ", \"average_plies\": " << double(tally.plies) / cfg.games
        << ", \"seconds\": " << tally.seconds
        << ", \"games_per_second\": " << cfg.games / tally.seconds << ", \"seed\": " << cfg.seed
        << ", \"max_plies\": " << cfg.maxPlies << ", \"jobs\": " << cfg.jobs << "}";
    std::cout << out.str() << std::endl;
}

void printTable(const MatchSettings& cfg, const MatchTally& tally) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1);
    out << "match " << cfg.engines[0] << " vs " << cfg.engines[1] << ": " << cfg.games
        << " games, seed " << cfg.seed << ", ply cap " << cfg.maxPlies << ", " << cfg.jobs
        << (cfg.jobs == 1 ? " job" : " jobs") << "\n";
    out << "                         games    rate   95% interval\n";
    const std::string labels[3] = {"A " + cfg.engines[0] + " wins", "B " + cfg.engines[1] + " wins",
                                   "draws"};
    const int counts[3] = {tally.wins[0], tally.wins[1], tally.draws};
    for (int r = 0; r < 3; ++r) {
        double lo = 0.0;
        double hi = 0.0;
        wilsonInterval(counts[r], cfg.games, lo, hi);
        out << "  " << std::left << std::setw(22) << labels[r] << std::right << std::setw(7)
            << counts[r] << std::setw(7) << 100.0 * counts[r] / cfg.games << "%  " << std::setw(5)
            << 100.0 * lo << "% .. " << std::setw(5) << 100.0 * hi << "%\n";
    }
    out << "ended by checkmate              " << std::setw(7) << tally.endings[ENDING_CHECKMATE]
        << "\n"
        << "ended by no move outside check  " << std::setw(7) << tally.endings[ENDING_NO_MOVE]
        << "\n"
        << "ended at the ply cap (draw)     " << std::setw(7) << tally.endings[ENDING_PLY_CAP]
        << "\n"
        << "ended by an engine's forfeit    " << std::setw(7) << tally.endings[ENDING_FORFEIT]
        << "\n"
        << "average plies                   " << std::setw(9) << double(tally.plies) / cfg.games
        << "\n"
        << std::setprecision(2) << "time                            " << std::setw(10)
        << tally.seconds << " s\n"
        << std::setprecision(1) << "games per second                " << std::setw(9)
        << cfg.games / tally.seconds << "\n";
    std::cout << out.str() << std::flush;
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
    bool flgJson = false;
    if (!readMatchOptions(args, cfg, flgJson) || !checkEngineNames(cfg) ||
        !makeRecordFolders(cfg)) {
        return EXIT_USAGE;
    }

    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tStart = Clock::now();
    Clock::time_point tShown = tStart;
    bool flgShown = false;
    auto showProgress = [&](int numDone) {
        const Clock::time_point tNow = Clock::now();
        const double elapsed = std::chrono::duration<double>(tNow - tStart).count();
        const bool flgFinal = numDone == cfg.games;
        if (elapsed < 1.0 || (!flgFinal && tNow - tShown < std::chrono::milliseconds(250))) {
            return;
        }
        if (flgFinal && !flgShown) {
            return;
        }
        tShown = tNow;
        flgShown = true;
        std::cerr << "\rmatch: " << numDone << "/" << cfg.games << " games, " << std::fixed
                  << std::setprecision(1) << elapsed << " s" << (flgFinal ? "\n" : "")
                  << std::flush;
    };

    MatchTally tally = {{0, 0}, 0, {0, 0, 0, 0}, 0, 0.0};
    std::vector<std::string> vRecordErrors;
    try {
        playMatch(
            cfg,
            [&tally, &vRecordErrors](int index, const GameOutcome& outcome) {
                tallyOutcome(tally, index, outcome);
                if (!outcome.recordError.empty()) {
                    vRecordErrors.push_back(outcome.recordError);
                }
            },
            showProgress);
    } catch (const std::exception& err) {
        std::cerr << "\ntessaro match: a game failed: " << err.what() << std::endl;
        return EXIT_NEGATIVE;
    }
    tally.seconds = std::chrono::duration<double>(Clock::now() - tStart).count();
    if (tally.seconds <= 0.0) {
        tally.seconds = 1e-9;
    }
    if (flgJson) {
        printJson(cfg, tally);
    } else {
        printTable(cfg, tally);
    }
    // The games count all the same; the records that could not be written
    // are told, each once.
    for (const std::string& error : vRecordErrors) {
        std::cerr << "tessaro match: " << error << std::endl;
    }
    return vRecordErrors.empty() ? EXIT_DONE : EXIT_NEGATIVE;
}

}  // namespace Console
}  // namespace tessaro_ns
