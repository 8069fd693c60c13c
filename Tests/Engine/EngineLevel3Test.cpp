#include "EngineLevel3.h"

#include <gtest/gtest.h>

#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::positionOf;
using test_support::TraceCapture;
using test_support::TraceCase;

const TraceCase TRACE_CASES[] = {
    // A mate ends the search: no selection line.
    {"4k/5/4P/5/K4 b G 1", 1, "G*1b",
     "# INFO : [0] 13->12=1...CHECK.*SEL @ -43 / -43, # +CU=0, -CM=60, +MS=26, -ME=9\n"
     "# INFO : [1] 00->12=3... CHECK MATE\n"},
    // The stalemating gold step is never chosen.
    {"4k/3P1/5/3G1/K4 b - 1", 2, "2d2e",
     "# INFO : [0] 22->21=7...CHECK.*SEL @ -29 / -29, # +CU=0, -CM=60, +MS=12, -ME=6\n"
     "# INFO : [1] 24->23=3...STALE MATE\n"
     "# INFO : [2] 24->25=3...*SEL @ -13 / -13, # +CU=0, -CM=20, +MS=9, -ME=2\n"
     "# INFO : Select Index = 2\n"},
    // Three follow-up mates in two columns (2003) beat three in one (1003).
    {"4k/2+S2/3+P1/5/K4 b - 1", 3, "3b3c",
     "# INFO : [0] 32->31=8...STALE MATE\n"
     "# INFO : [1] 23->33=7...[33227] [32228] [33237] *SEL   TUMERO : 1003 / 1003\n"
     "# INFO : [2] 32->33=8...[23227] [33228] [33328] *SEL   TUMERO : 2003 / 2003\n"
     "# INFO : TUMERO (or HISSI) Finded .\n"
     "# INFO : Select Index = 2\n"},
    // Equal mate threats: the earlier candidate stays.
    {"1+B2k/5/5/4S/K4 b - 1", 3, "4a3a",
     "# INFO : [0] 41->31=9...[14132] [14232] *SEL   TUMERO : 2002 / 2002\n"
     "# INFO : [1] 41->32=9...[14132] [14232]   TUMERO : 2002 / 2002\n"
     "# INFO : TUMERO (or HISSI) Finded .\n"
     "# INFO : Select Index = 0\n"},
    // Taking the rook: 80 x 6 = 480 and nothing to lose afterwards.
    {"4k/5/5/2r2/KS3 b - 1", 6, "4e3d",
     "# INFO : [0] 45->34=2...*SEL @ 507 / 507, # +CU=480, -CM=0, +MS=30, -ME=3\n"
     "# INFO : [1] 45->44=2...@ -105 / 507, # +CU=0, -CM=100, +MS=6, -ME=11\n"
     "# INFO : [2] 45->54=2...@ -108 / 507, # +CU=0, -CM=100, +MS=4, -ME=12\n"
     "# INFO : Select Index = 0\n"},
    // On 2a white can take the bishop in column 2 and the pawn in column
    // 4: 0 + 70 + 0 + 10 + 0 + 70 = 150; on 2b the bishop checks, and
    // every die face counts the best capture: 70 x 6 = 420.
    {"4k/1p3/1P3/5/K4 b B 1", 2, "B*2c",
     "# INFO : [0] 00->21=4...*SEL @ -145 / -145, # +CU=0, -CM=150, +MS=8, -ME=3\n"
     "# INFO : [1] 00->22=4...CHECK.@ -418 / -145, # +CU=0, -CM=420, +MS=11, -ME=9\n"
     "# INFO : [2] 00->23=4...*SEL @ -12 / -12, # +CU=0, -CM=20, +MS=11, -ME=3\n"
     "# INFO : [3] 00->24=4...@ -15 / -12, # +CU=0, -CM=20, +MS=9, -ME=4\n"
     "# INFO : [4] 00->25=4...@ -18 / -12, # +CU=0, -CM=20, +MS=6, -ME=4\n"
     "# INFO : Select Index = 2\n"},
    // The silver promoting on 4a is retaken there at its old value (50)
    // and gains 55 - 50 = 5.
    {"2g1k/1S3/5/5/K4 b - 1", 4, "5e4d",
     "# INFO : [0] 42->41=2...*SEL @ -101 / -101, # +CU=0, -CM=100, +MS=7, -ME=8\n"
     "# INFO : [1] 42->41=8...*SEL @ -97 / -97, # +CU=0, -CM=100, +MS=6, -ME=8\n"
     "# INFO : [2] 55->44=6...*SEL @ -92 / -92, # +CU=0, -CM=100, +MS=16, -ME=8\n"
     "# INFO : [3] 55->45=6...@ -95 / -92, # +CU=0, -CM=100, +MS=13, -ME=8\n"
     "# INFO : Select Index = 2\n"},
    // Equal evaluations: the earlier candidate stays.
    {"+B3k/5/5/S4/K4 b b 1", 5, "5a5b",
     "# INFO : [0] 51->52=9...*SEL @ -12 / -12, # +CU=0, -CM=0, +MS=12, -ME=24\n"
     "# INFO : [1] 54->53=2...@ -12 / -12, # +CU=0, -CM=0, +MS=12, -ME=24\n"
     "# INFO : Select Index = 0\n"},
    // Pawn drops: nothing captured, no promotion gain.
    {"4k/5/5/5/K4 b P 1", 2, "P*2c",
     "# INFO : [0] 00->22=1...*SEL @ -18 / -18, # +CU=0, -CM=20, +MS=4, -ME=2\n"
     "# INFO : [1] 00->23=1...*SEL @ 2 / 2, # +CU=0, -CM=0, +MS=4, -ME=2\n"
     "# INFO : [2] 00->24=1...@ 1 / 2, # +CU=0, -CM=0, +MS=4, -ME=3\n"
     "# INFO : [3] 00->25=1...@ 1 / 2, # +CU=0, -CM=0, +MS=4, -ME=3\n"
     "# INFO : Select Index = 1\n"},
    // White to move: the mate is the last candidate.
    {"k4/5/4p/5/4K w g 1", 1, "G*1d",
     "# INFO : [0] 00->11=13...*SEL @ 5 / 5, # +CU=0, -CM=0, +MS=7, -ME=2\n"
     "# INFO : [1] 00->12=13...@ 5 / 5, # +CU=0, -CM=0, +MS=7, -ME=2\n"
     "# INFO : [2] 13->14=11...CHECK.@ -43 / 5, # +CU=0, -CM=60, +MS=26, -ME=9\n"
     "# INFO : [3] 00->14=13... CHECK MATE\n"},
};

TEST(EngineLevel3Test, ChoosesAndTracesEachCandidate) {
    for (const TraceCase& c : TRACE_CASES) {
        EngineLevel3 eng;
        TraceCapture trace;
        EXPECT_EQ(decide(eng, *positionOf(c.sfen), c.die), c.move) << c.sfen;
        EXPECT_EQ(trace.text(), c.trace) << c.sfen << " die " << c.die;
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
