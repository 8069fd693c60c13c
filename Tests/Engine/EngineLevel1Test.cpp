#include "EngineLevel1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/MersenneTwister.h"
#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::positionOf;

// Black's king alone: its three moves all leave white's king three replies,
// so the smallest of the three random factors decides.
const char* const LONE_KINGS = "4k/5/5/5/K4 b - 1";
const char* const KING_MOVES[] = {"5e4d", "5e4e", "5e5d"};

// The king moves level 1 picks in four calls on LONE_KINGS when its
// generator has already given skip words: each call scores the three moves
// with the next three words, and the smallest masked word wins.
std::vector<std::string> kingChoices(int skip) {
    Common::MersenneTwister ref;
    for (int i = 0; i < skip; ++i) {
        ref.getNext();
    }
    std::vector<std::string> choices;
    for (int call = 0; call < 4; ++call) {
        int idxMin = 0;
        TSR_UInt32 wordMin = 0xFFFFFFFFu;
        for (int i = 0; i < 3; ++i) {
            const TSR_UInt32 word = ref.getNext() & 0x0FFFFFFFu;
            if (word < wordMin) {
                wordMin = word;
                idxMin = i;
            }
        }
        choices.push_back(KING_MOVES[idxMin]);
    }
    return choices;
}

std::vector<std::string> playKings(EngineLevel1& eng) {
    auto kings = positionOf(LONE_KINGS);
    std::vector<std::string> choices;
    for (int call = 0; call < 4; ++call) {
        choices.push_back(decide(eng, *kings, 6));
    }
    return choices;
}

TEST(EngineLevel1Test, TakesAMoveThatLeavesTheRivalNoReply) {
    struct Case {
        const char* sfen;
        int die;
        const char* expected;
    };
    const Case cases[] = {
        // The gold drop on 1b mates; the pawn's check before it does not.
        {"4k/5/4P/5/K4 b G 1", 1, "G*1b"},
        // The mate is the last candidate and every other one scored.
        {"k4/5/4p/5/4K w g 1", 1, "G*1d"},
        // A rival that cannot move outside check counts the same.
        {"4k/3P1/5/3G1/K4 b - 1", 2, "2d2c"},
    };
    for (const Case& c : cases) {
        EngineLevel1 eng;
        EXPECT_EQ(decide(eng, *positionOf(c.sfen), c.die), c.expected) << c.sfen;
    }
}

TEST(EngineLevel1Test, ScoresDrawOneWordEachAndStopAtTheFirstMate) {
    // The four choices tell apart how many words were drawn before them.
    for (int skip : {0, 2, 3, 4, 5}) {
        ASSERT_NE(kingChoices(skip), kingChoices(1)) << skip;
    }
    {
        EngineLevel1 fresh;
        EXPECT_EQ(playKings(fresh), kingChoices(0));
    }

    // Of the four candidates only the check before the mate draws a word;
    // the mate itself and the two drops after it draw none.
    EngineLevel1 eng;
    EXPECT_EQ(decide(eng, *positionOf("4k/5/4P/5/K4 b G 1"), 1), "G*1b");
    EXPECT_EQ(playKings(eng), kingChoices(1));
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
