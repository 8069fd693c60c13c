// tessaro bench: a fixed workload over the whole core, folded into one
// signature that changes only when the behaviour of the rules, the
// computer players or the controller does.

#include <chrono>
#include <iomanip>
#include <iostream>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Engine/EngineBase.h"
#include "Engine/EngineLevels.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"
#include "Interface/GameController.h"
#include "SelfPlay.h"
#include "Signature.h"

namespace tessaro_ns {
namespace Console {

namespace {

const char* const COMMAND = "bench";

struct BenchPosition {
    const char* sfen;
    int perftDepth;
};

// The opening for both sides, middle games with pieces in hand and promoted
// pieces, a side in check, a side without a move outside check and a mated
// side, each with a perft depth that keeps the whole bench near a second.
const BenchPosition s_tblPositions[] = {
    {"rbsgk/4p/5/P4/KGSBR b - 1", 6},     {"rbsgk/4p/5/P4/KGSBR w - 1", 5},
    {"r2gk/3sp/2B2/P1G1B/Ks2R b - 1", 5}, {"r1s1k/5/1B1bg/P4/K1S2 b Prg 1", 5},
    {"1b2k/1K2p/2b2/G4/4R b RGSPs 1", 5}, {"G+P1R1/3Sk/PKR2/3S1/5 w 2BG 1", 3},
    {"+B+B1gk/3sp/5/Pg+s2/K3R b R 1", 3},
};

const MatchSettings s_tblMatches[] = {
    {{"level3", "level1"}, 4, 13579, 160, 1, 100, "", ""},
    {{"level2", "level0"}, 4, 24680, 160, 1, 100, "", ""},
};

// The bench of one searching level: it thinks so many positions a move, so
// that its choices, and the signature, depend on nothing but its code.
const unsigned long long LEVEL_BENCH_NODES = 4000;
const MatchSettings s_tblLevelMatches[] = {
    {{"", "level3"}, 4, 13579, 160, 1, 100, "", "", LEVEL_BENCH_NODES},
};

struct BenchCounts {
    unsigned long long nodes;
    int choices;
    int games;
    long long plies;
};

// Counts perft leaves of every position.
unsigned long long runPerftPart(unsigned long long sig, BenchCounts& counts) {
    for (const BenchPosition& pos : s_tblPositions) {
        Game::SfenPosition objPos;
        std::string error;
        Game::parseSfen(pos.sfen, objPos, error);
        const unsigned long long nodes =
            Game::BoardState::countLeafNodes(objPos.state, objPos.turn, pos.perftDepth);
        counts.nodes += nodes;
        sig = foldSignature(sig, static_cast<long long>(nodes));
    }
    return sig;
}

// Lets the levels choose in every position under every die. One player per
// level serves all its positions, so the random levels' streams run on; a
// searching level thinks LEVEL_BENCH_NODES positions a move.
unsigned long long runThinkPart(unsigned long long sig, BenchCounts& counts,
                                const std::vector<std::string>& vLevels) {
    for (const std::string& level : vLevels) {
        Interface::GameController gcCtrl;
        for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
            gcCtrl.setComputerEngine(side, level);
            Engine::SearchLimits limits;
            limits.nodeLimit = LEVEL_BENCH_NODES;
            gcCtrl.getComputerEngine(side)->setSearchLimits(limits);
        }
        for (const BenchPosition& pos : s_tblPositions) {
            setupControllerPosition(COMMAND, pos.sfen, gcCtrl);
            for (int die = 1; die <= Common::DICE_MAX_VALUE; ++die) {
                gcCtrl.setConstraint(die);
                Interface::GameController::ActionView actView = {};
                const ErrCode retErr = gcCtrl.computeBestAction(actView);
                sig = foldSignature(sig, retErr);
                if (retErr == ERR_SUCCESS) {
                    sig = foldAction(sig, actView);
                }
                ++counts.choices;
            }
        }
    }
    return sig;
}

// Plays the fixed matches on one thread.
unsigned long long runMatchPart(unsigned long long sig, BenchCounts& counts,
                                const std::vector<MatchSettings>& vMatches) {
    for (const MatchSettings& cfg : vMatches) {
        // The games fold in game order, whichever order they end in.
        std::vector<GameOutcome> vOutcomes(cfg.games);
        playMatch(
            cfg,
            [&vOutcomes](int index, const GameOutcome& outcome) {
                vOutcomes[index] = outcome;
                return true;
            },
            [](int, bool) {});
        for (const GameOutcome& outcome : vOutcomes) {
            sig = foldSignature(sig, static_cast<long long>(outcome.moveHash));
            sig = foldSignature(sig, outcome.plies);
            ++counts.games;
            counts.plies += outcome.plies;
        }
    }
    return sig;
}

}  // namespace

// Runs the three parts in a fixed order and prints their sizes, the time
// and the signature: over the levels that take no search limits, or, for
// "bench LEVEL", over that searching level alone (its thinking and a match
// against level 3, no perft).
int runBench(const Arguments& args) {
    std::vector<std::string> vLevels;
    std::vector<MatchSettings> vMatches;
    if (args.empty()) {
        for (const Engine::EngineLevelInfo& level : Engine::engineLevels()) {
            if (!level.searches) {
                vLevels.push_back(level.name);
            }
        }
        vMatches.assign(std::begin(s_tblMatches), std::end(s_tblMatches));
    } else {
        const int index = Engine::findEngineLevel(args[0]);
        if (args.size() > 1) {
            return usageError(COMMAND, "takes at most one level, not '" + args[1] + "' too");
        }
        if (index < 0 || !Engine::engineLevels()[index].searches) {
            std::string names;
            for (const Engine::EngineLevelInfo& level : Engine::engineLevels()) {
                if (level.searches) {
                    names += std::string(names.empty() ? "" : ", ") + level.name;
                }
            }
            return usageError(COMMAND, "takes no argument or a searching level (" + names +
                                           "), not '" + args[0] + "'");
        }
        vLevels.push_back(Engine::engineLevels()[index].name);
        for (MatchSettings cfg : s_tblLevelMatches) {
            cfg.engines[0] = vLevels[0];
            vMatches.push_back(cfg);
        }
    }
    // The traces of all the thinking would drown the result.
    Engine::EngineBase::setTraceStream(nullptr);
    typedef std::chrono::steady_clock Clock;
    const Clock::time_point tStart = Clock::now();

    BenchCounts counts = {0, 0, 0, 0};
    unsigned long long sig = SIGNATURE_BASIS;
    if (args.empty()) {
        sig = runPerftPart(sig, counts);
    }
    sig = runThinkPart(sig, counts, vLevels);
    sig = runMatchPart(sig, counts, vMatches);

    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - tStart).count();
    std::cout << "perft: " << counts.nodes << " leaves\n"
              << "think: " << counts.choices << " choices\n"
              << "match: " << counts.games << " games, " << counts.plies << " plies\n"
              << "time: " << std::fixed << std::setprecision(0) << ms << " ms\n"
              << "bench " << sig << std::endl;
    Engine::EngineBase::setTraceStream(&std::cerr);
    return EXIT_DONE;
}

}  // namespace Console
}  // namespace tessaro_ns
