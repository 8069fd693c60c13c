// Decision time of the default opponent (level 3): every die value on a
// fixed set of middle-game positions with pieces in hand, each decision
// timed on its own, traces discarded. Reports the median and the worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "Common/ViewBuffer.h"
#include "Engine/EngineBase.h"
#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace {

using tessaro_ns::Engine::EngineBase;

// Positions after 10 to 30 plies of fixed random games (level 0 against
// itself, dice from seed 13579), side to move not in check.
const char* const MIDDLE_GAMES[] = {
    "1b2k/2R1s/K3p/P1g1B/2R2 w GS 20",  "r1k1r/3pg/G4/P2B1/K4 w 2Sb 30",
    "2g2/2sk1/r3p/B1G2/K2BR w sp 18",   "1G2k/2g1p/r2S1/b4/K2BR b Sp 13",
    "3k1/1P1bp/4R/KBg2/s1S2 b Gr 31",   "1Bs1k/4g/Gp2p/2S2/K3R w Rb 14",
    "rb2k/1g3/S1G2/P3B/K3R b Sp 17",    "2s2/+b3k/P2b1/KSg1P/4g w 2r 22",
    "4k/1s1gp/1r3/P3B/K1S1R w Bg 16",   "3g1/rb1SS/1G3/PK1k1/4+b w Pr 22",
    "1b3/3sk/PG1R1/GKB2/2S2 w rp 26",   "1+B2k/1P3/1B1sg/r2S1/1+p1K1 w rg 28",
    "4k/+B2p1/2K1p/4R/1+BGR1 w GSs 30", "1r1gk/3s1/g1r2/2b1S/2KB1 w Pp 24",
    "1b2k/4B/1p3/1RPSr/K4 w Ggs 28",    "r3k/b3p/2s1S/KG3/4R b BGp 19",
    "2r1k/b2sg/P4/1GB2/1KS2 b Pr 13",   "2sg1/2bkp/G3R/2K2/2SB1 b RP 13",
    "B1g2/BS2k/1S3/K1p2/1R2g b Pr 25",  "2G2/b2kp/Pr3/1S2S/K3R b bg 27",
    "b1g1k/3Rp/1S3/4R/KG2P w BS 30",    "rb3/s1P1k/Gg2+r/5/K1S2 b bp 31",
    "4k/r2g1/4p/sSK1B/3R1 w BGP 28",    "+R4/b2sk/5/K1R1g/1GS2 b 2Pb 27",
};

struct Snapshot {
    tessaro_ns::Common::ViewBuffer view;
    tessaro_ns::PlayerIndex turn;
};

// Reads the positions into snapshots; false when one of them is malformed.
bool loadSnapshots(std::vector<std::unique_ptr<Snapshot>>& snaps, std::string& error) {
    for (const char* sfen : MIDDLE_GAMES) {
        tessaro_ns::Game::SfenPosition pos;
        if (!tessaro_ns::Game::parseSfen(sfen, pos, error)) {
            error = std::string(sfen) + ": " + error;
            return false;
        }
        std::unique_ptr<Snapshot> snap(new Snapshot());
        std::memset(&snap->view, 0, sizeof(snap->view));
        tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, snap->view);
        snap->turn = pos.turn;
        snaps.push_back(std::move(snap));
    }
    return true;
}

// Times each decision of one engine over all positions and dice.
void decisionTimes(benchmark::State& state, const char* engName) {
    std::vector<std::unique_ptr<Snapshot>> snaps;
    std::string error;
    if (!loadSnapshots(snaps, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    EngineBase::setTraceStream(nullptr);
    EngineBase* eng = EngineBase::createEngine(engName);
    std::vector<double> micros;
    for (auto _ : state) {
        for (const auto& snap : snaps) {
            for (int die = 1; die <= 6; ++die) {
                tessaro_ns::Common::ActionView act;
                const auto start = std::chrono::steady_clock::now();
                const tessaro_ns::ErrCode rc =
                    eng->computeBestAction(snap->view, snap->turn, die, act);
                const auto stop = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(rc);
                benchmark::DoNotOptimize(act);
                micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            }
        }
    }
    EngineBase::destroyEngine(eng);
    EngineBase::setTraceStream(&std::cerr);

    std::sort(micros.begin(), micros.end());
    state.counters["decisions"] = static_cast<double>(micros.size());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["worst_us"] = micros.back();
    state.SetItemsProcessed(static_cast<int64_t>(micros.size()));
}

void BM_Level3Decision(benchmark::State& state) {
    decisionTimes(state, "default");
}
BENCHMARK(BM_Level3Decision)->Unit(benchmark::kMillisecond);

void BM_Level2Decision(benchmark::State& state) {
    decisionTimes(state, "level2");
}
BENCHMARK(BM_Level2Decision)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
