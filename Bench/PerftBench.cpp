// Perft speed: leaves of the legal-move tree counted per second, with bulk
// counting at the last ply.

#include <benchmark/benchmark.h>

#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace {

using tessaro_ns::Game::BoardState;

void perftFrom(benchmark::State& state, const char* sfen) {
    tessaro_ns::Game::SfenPosition pos;
    std::string error;
    if (!tessaro_ns::Game::parseSfen(sfen, pos, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int depth = static_cast<int>(state.range(0));
    unsigned long long nodes = 0;
    for (auto _ : state) {
        nodes = BoardState::countLeafNodes(pos.state, pos.turn, depth);
        benchmark::DoNotOptimize(nodes);
    }
    state.counters["leaves"] = static_cast<double>(nodes);
    state.counters["leaves/s"] = benchmark::Counter(static_cast<double>(nodes) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}

void BM_PerftInitial(benchmark::State& state) {
    perftFrom(state, tessaro_ns::Game::INITIAL_SFEN);
}
BENCHMARK(BM_PerftInitial)->Arg(6)->Unit(benchmark::kMillisecond);

// A middle game with pieces in hand: drops dominate the tree.
void BM_PerftHands(benchmark::State& state) {
    perftFrom(state, "1Rs2/5/3k1/K4/BG1B1 w rgs2p 1");
}
BENCHMARK(BM_PerftHands)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
