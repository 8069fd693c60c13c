/*
 * Checks that level 0 spends one Mersenne Twister word per decision and takes it modulo the number
 * of moves the die allows, by running a reference generator in step with the engine.
 */
#include "EngineLevel0.h"

#include <gtest/gtest.h>

#include "Common/MersenneTwister.h"
#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::positionOf;

TEST(EngineLevel0Test, PicksTheGeneratorWordModuloTheCandidateCount) {
    auto pos = positionOf("rbsgk/4p/5/P4/KGSBR b - 1");
    const char* const column1[] = {"1e1b", "1e1c", "2e1d", "1e1d"};
    const char* const all[] = {"1e1b", "1e1c", "2e1d", "1e1d", "3e2d", "3e3d", "4e3d",
                               "2e3d", "2e4c", "3e4d", "4e4d", "5e4d", "2e5b", "5d5c"};
    EngineLevel0 eng;
    // The first word after seeding, 3510405877, leaves 1 modulo 4.
    EXPECT_EQ(decide(eng, *pos, 1), "1e1c");

    // The engine has already used one word above, so the reference drops one to line up.
    Common::MersenneTwister ref;
    ref.getNext();
    // Alternating dies switches the divisor between 4 and 14.
    for (int call = 0; call < 8; ++call) {
        if (call % 2 == 0) {
            EXPECT_EQ(decide(eng, *pos, 1), column1[ref.getNext() % 4]) << "call " << call;
        } else {
            EXPECT_EQ(decide(eng, *pos, 6), all[ref.getNext() % 14]) << "call " << call;
        }
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
