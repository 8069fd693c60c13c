/*
 * Holds level 4 to level 3's behaviour: for each position and die face both must give the same
 * move and the same trace text, character for character. No expected moves are stored, so a change
 * to level 3 moves the reference with it, and only a difference between the two levels fails.
 */
#include "EngineLevel4.h"

#include <gtest/gtest.h>

#include <string>

#include "Engine/EngineTestSupport.h"
#include "EngineLevel3.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::positionOf;
using test_support::TraceCapture;

// Middle-game positions with pieces in hand, from fixed random games, and
// the small positions the level 3 tests examine.
const char* const POSITIONS[] = {
    "1b2k/2R1s/K3p/P1g1B/2R2 w GS 20",
    "r1k1r/3pg/G4/P2B1/K4 w 2Sb 30",
    "2g2/2sk1/r3p/B1G2/K2BR w sp 18",
    "1G2k/2g1p/r2S1/b4/K2BR b Sp 13",
    "3k1/1P1bp/4R/KBg2/s1S2 b Gr 31",
    "1Bs1k/4g/Gp2p/2S2/K3R w Rb 14",
    "rb2k/1g3/S1G2/P3B/K3R b Sp 17",
    "2s2/+b3k/P2b1/KSg1P/4g w 2r 22",
    "4k/1s1gp/1r3/P3B/K1S1R w Bg 16",
    "3g1/rb1SS/1G3/PK1k1/4+b w Pr 22",
    "1b3/3sk/PG1R1/GKB2/2S2 w rp 26",
    "1+B2k/1P3/1B1sg/r2S1/1+p1K1 w rg 28",
    "4k/+B2p1/2K1p/4R/1+BGR1 w GSs 30",
    "1r1gk/3s1/g1r2/2b1S/2KB1 w Pp 24",
    "1b2k/4B/1p3/1RPSr/K4 w Ggs 28",
    "r3k/b3p/2s1S/KG3/4R b BGp 19",
    "2r1k/b2sg/P4/1GB2/1KS2 b Pr 13",
    "2sg1/2bkp/G3R/2K2/2SB1 b RP 13",
    "B1g2/BS2k/1S3/K1p2/1R2g b Pr 25",
    "2G2/b2kp/Pr3/1S2S/K3R b bg 27",
    "b1g1k/3Rp/1S3/4R/KG2P w BS 30",
    "rb3/s1P1k/Gg2+r/5/K1S2 b bp 31",
    "4k/r2g1/4p/sSK1B/3R1 w BGP 28",
    "+R4/b2sk/5/K1R1g/1GS2 b 2Pb 27",
    "4k/5/4P/5/K4 b G 1",
    "4k/2+S2/3+P1/5/K4 b - 1",
    "4k/1p3/1P3/5/K4 b B 1",
    "2g1k/1S3/5/5/K4 b - 1",
    "k4/5/4p/5/4K w g 1",
    "rbsgk/4p/5/P4/KGSBR w - 1",
};

TEST(EngineLevel4Test, PlaysAndTracesExactlyAsLevel3) {
    // Both engines live through the whole run and meet the positions in the same order, so
    // anything one carries over between decisions could also show up as a difference.
    EngineLevel3 level3;
    EngineLevel4 level4;
    for (const char* sfen : POSITIONS) {
        auto pos = positionOf(sfen);
        for (int die = 1; die <= 6; ++die) {
            TraceCapture trace3;
            const std::string move3 = decide(level3, *pos, die);
            const std::string text3 = trace3.text();
            // Creating this capture redirects the thread's trace stream, so level 3 must have
            // finished by now. The first capture is still alive but receives nothing more.
            TraceCapture trace4;
            EXPECT_EQ(decide(level4, *pos, die), move3) << sfen << " die " << die;
            EXPECT_EQ(trace4.text(), text3) << sfen << " die " << die;
        }
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
