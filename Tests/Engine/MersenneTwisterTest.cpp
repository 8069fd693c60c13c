#include "Common/MersenneTwister.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

namespace tessaro_ns {
namespace Common {
namespace {

// The standard library's MT19937 loaded with the state words that the
// 69069 recurrence gives for seed: it twists and tempers exactly as the
// published generator, so it is an independent reference for the stream.
std::mt19937 referenceFor(TSR_UInt32 seed) {
    std::ostringstream words;
    TSR_UInt32 word = seed;
    for (int i = 0; i < 624; ++i) {
        words << word << ' ';
        word = 69069u * word;
    }
    // libstdc++ also keeps the read position: at 624 the next draw twists.
    words << 624;
    std::mt19937 ref;
    std::istringstream in(words.str());
    in >> ref;
    return ref;
}

TEST(MersenneTwisterTest, DefaultConstructionStartsTheSeed4357Stream) {
    MersenneTwister gen;
    const TSR_UInt32 expected[] = {3510405877u, 4290933890u, 2191955339u, 564929546u, 152112058u};
    for (TSR_UInt32 value : expected) {
        EXPECT_EQ(gen.getNext(), value);
    }
}

TEST(MersenneTwisterTest, MatchesTheReferenceAcrossSeveralRegenerations) {
    // 2000 outputs cover the first three twists, including the step from
    // output 624 to output 625.
    for (TSR_UInt32 seed : {4357u, 13579u, 1u, 0xFFFFFFFFu}) {
        MersenneTwister gen(seed);
        std::mt19937 ref = referenceFor(seed);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(gen.getNext(), ref()) << "seed " << seed << ", output " << i + 1;
        }
    }
}

TEST(MersenneTwisterTest, ReseedingRestartsAndCloningContinuesTheStream) {
    MersenneTwister gen;
    std::vector<TSR_UInt32> first;
    for (int i = 0; i < 700; ++i) {
        first.push_back(gen.getNext());
    }

    EXPECT_EQ(gen.setSeedValue(4357), ERR_SUCCESS);
    for (int i = 0; i < 700; ++i) {
        ASSERT_EQ(gen.getNext(), first[i]) << "output " << i + 1 << " after reseeding";
    }

    MersenneTwister twin(99);
    EXPECT_EQ(twin.cloneFrom(gen), ERR_SUCCESS);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(twin.getNext(), gen.getNext()) << "output " << i + 1 << " after cloning";
    }
}

TEST(MersenneTwisterTest, SeedZeroYieldsOnlyZeros) {
    MersenneTwister gen(0);
    for (int i = 0; i < 1300; ++i) {
        ASSERT_EQ(gen.getNext(), 0u);
    }
}

}  // namespace
}  // namespace Common
}  // namespace tessaro_ns
