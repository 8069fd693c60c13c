#include "EngineLevel2.h"

#include <gtest/gtest.h>

#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::positionOf;
using test_support::TraceCapture;
using test_support::TraceCase;

// Each case starts from a freshly created engine, whose random words begin
// with 3510405877 (a factor of 0.3091), 4290933890 and 2191955339.
const TraceCase TRACE_CASES[] = {
    // The pawn's check is scored with the first random word, tripled
    // replies 9 x (8 + 0.3091); the gold drop then mates at once.
    {"4k/5/4P/5/K4 b G 1", 1, "G*1b",
     "# INFO : [0] 13->12=1...CHECK.@ 74.7821 / 74.7821\n"
     "# INFO : [1] 00->12=3... CHECK MATE\n"},
    // After the king's step black threatens two mates; a threat (-2) beats
    // every random score.
    {"4k/5/4P/5/K4 b G 1", 5, "5e5d",
     "# INFO : [0] 00->51=3...@ 16.6182 / 16.6182\n"
     "# INFO : [1] 00->52=3...@ 23.8798 / 16.6182\n"
     "# INFO : [2] 00->53=3...@ 17.3254 / 16.6182\n"
     "# INFO : [3] 55->54=6...TUMERO.\n"
     "# INFO : [4] 00->54=3...@ 16.8362 / -2\n"
     "# INFO : Select Index = 3\n"},
    // The gold's step to 2c leaves white without a move outside check.
    {"4k/3P1/5/3G1/K4 b - 1", 2, "2d2e",
     "# INFO : [0] 22->21=7...CHECK.@ 49.8547 / 49.8547\n"
     "# INFO : [1] 24->23=3...STALE MATE\n"
     "# INFO : [2] 24->25=3...@ 23.8798 / 23.8798\n"
     "# INFO : Select Index = 2\n"},
    // Three follow-up mates against one: the first candidate stays.
    {"2+P1k/5/5/3+R1/K4 b - 1", 5, "5e5d",
     "# INFO : [0] 55->54=6...TUMERO.\n"
     "# INFO : [1] 24->54=10...TUMERO.\n"
     "# INFO : Select Index = 0\n"},
    // One follow-up mate against two: the later candidate wins.
    {"1+S2k/5/5/+R4/K4 b - 1", 3, "5d3d",
     "# INFO : [0] 41->31=8...TUMERO.\n"
     "# INFO : [1] 54->34=10...TUMERO.\n"
     "# INFO : Select Index = 1\n"},
    // Two candidates threatening three mates each: the earlier one stays.
    {"4k/2+S2/3+P1/5/K4 b - 1", 3, "2c3c",
     "# INFO : [0] 32->31=8...STALE MATE\n"
     "# INFO : [1] 23->33=7...TUMERO.\n"
     "# INFO : [2] 32->33=8...TUMERO.\n"
     "# INFO : Select Index = 1\n"},
    // A check leaving four replies scores 12 x (8 .. 12), here 99.7095.
    {"+S3k/5/5/5/K2+R1 b s 1", 1, "2e1d",
     "# INFO : [0] 25->14=10...CHECK.@ 99.7095 / 99.7095\n"
     "# INFO : [1] 25->15=10...CHECK.@ 179.098 / 99.7095\n"
     "# INFO : Select Index = 0\n"},
};

TEST(EngineLevel2Test, ChoosesAndTracesEachCandidate) {
    for (const TraceCase& c : TRACE_CASES) {
        EngineLevel2 eng;
        TraceCapture trace;
        EXPECT_EQ(decide(eng, *positionOf(c.sfen), c.die), c.move) << c.sfen;
        EXPECT_EQ(trace.text(), c.trace) << c.sfen << " die " << c.die;
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
