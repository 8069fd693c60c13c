// Level 5's search at a fixed think time: positions searched a second and
// the depth it finishes, at 10 and 100 ms a move, over a fixed set of
// positions (the opening and middle games with pieces in hand, side to move
// not in check), each under the die 6 and under the die of its index.

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Common/ViewBuffer.h"
#include "Engine/DiceSearch.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace {

namespace Engine = tessaro_ns::Engine;

const char* const POSITIONS[] = {
    "rbsgk/4p/5/P4/KGSBR b - 1",       "rbsgk/4p/5/P4/KGSBR w - 1",
    "1b2k/2R1s/K3p/P1g1B/2R2 w GS 20", "r1k1r/3pg/G4/P2B1/K4 w 2Sb 30",
    "2g2/2sk1/r3p/B1G2/K2BR w sp 18",  "1G2k/2g1p/r2S1/b4/K2BR b Sp 13",
    "3k1/1P1bp/4R/KBg2/s1S2 b Gr 31",  "1Bs1k/4g/Gp2p/2S2/K3R w Rb 14",
    "rb2k/1g3/S1G2/P3B/K3R b Sp 17",   "4k/1s1gp/1r3/P3B/K1S1R w Bg 16",
    "r3k/b3p/2s1S/KG3/4R b BGp 19",    "2r1k/b2sg/P4/1GB2/1KS2 b Pr 13",
};

struct Snapshot {
    tessaro_ns::Common::ViewBuffer view;
    tessaro_ns::PlayerIndex turn;
};

std::vector<Snapshot> loadSnapshots() {
    std::vector<Snapshot> snaps;
    for (const char* sfen : POSITIONS) {
        tessaro_ns::Game::SfenPosition pos;
        std::string error;
        if (!tessaro_ns::Game::parseSfen(sfen, pos, error)) {
            std::cerr << sfen << ": " << error << std::endl;
            return std::vector<Snapshot>();
        }
        Snapshot snap;
        std::memset(&snap.view, 0, sizeof(snap.view));
        tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, snap.view);
        snap.turn = pos.turn;
        snaps.push_back(snap);
    }
    return snaps;
}

// One iteration searches every position under both dice; the counters are
// the positions searched a second of search, and the mean and least depth
// finished.
void searchAtMoveTime(benchmark::State& state) {
    const std::vector<Snapshot> snaps = loadSnapshots();
    if (snaps.empty()) {
        state.SkipWithError("a position does not read");
        return;
    }
    Engine::SearchLimits limits;
    limits.moveTimeMs = static_cast<int>(state.range(0));
    double nodes = 0.0;
    double depthSum = 0.0;
    int depthMin = 1000;
    int searches = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < snaps.size(); ++i) {
            for (int die : {6, static_cast<int>(i % 5) + 1}) {
                const Engine::TurnSearch turn =
                    Engine::searchTurn(snaps[i].view, snaps[i].turn, die, limits);
                nodes += static_cast<double>(turn.nodes);
                depthSum += turn.depth;
                depthMin = turn.depth < depthMin ? turn.depth : depthMin;
                ++searches;
            }
        }
    }
    state.counters["nodes_per_s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["depth_mean"] = searches > 0 ? depthSum / searches : 0.0;
    state.counters["depth_min"] = depthMin;
    state.counters["searches"] = searches;
}

BENCHMARK(searchAtMoveTime)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
