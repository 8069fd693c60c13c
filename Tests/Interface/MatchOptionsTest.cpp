/*
 * Checks the readers that turn typed text into a start position or a seed. Both return whether the
 * text was good; on a fault they explain it in the error string and leave the caller's value as it
 * was.
 */
#include "Interface/MatchOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tessaro_ns;
using Interface::readSeedText;
using Interface::readStartPosition;

TEST(MatchOptionsTest, ReadsStartPositionsInBothNotations) {
    Game::SfenPosition pos = {};
    std::string error;
    // Blanks and the line end around the position do not count as part of it.
    ASSERT_TRUE(readStartPosition(Interface::START_SFEN, "  4k/5/4G/5/K4 w G 1 \r\n", pos, error))
        << error;
    EXPECT_EQ("4k/5/4G/5/K4 w G 1", Game::writeSfen(pos.state, pos.turn));
    // The text takes the pawn off 54 and puts one in black's hand, so the fourth rank becomes 5
    // and the hand P.
    ASSERT_TRUE(readStartPosition(Interface::START_CSA, " PI54FU,P+00FU,+ ", pos, error)) << error;
    EXPECT_EQ("rbsgk/4p/5/5/KGSBR b P 1", Game::writeSfen(pos.state, pos.turn));
}

TEST(MatchOptionsTest, NamesTheFaultOfAStartPosition) {
    const struct {
        Interface::StartNotation notation;
        const char* text;
        const char* error;
    } s_tblCases[] = {
        {Interface::START_SFEN, "   ", "No SFEN position given: type or paste one into the box."},
        {Interface::START_CSA, "", "No CSA position given: type or paste one into the box."},
        {Interface::START_SFEN, "5/5/5 b - 1",
         "Bad SFEN position: the board has 3 ranks, expected 5."},
        {Interface::START_CSA, "PI", "Bad CSA position: the side to move is missing"},
    };
    for (const auto& c : s_tblCases) {
        Game::SfenPosition pos = {};
        // A marker that a failed read must not overwrite.
        pos.moveNumber = 9;
        std::string error;
        EXPECT_FALSE(readStartPosition(c.notation, c.text, pos, error)) << c.text;
        // Just the start of the message is fixed; more detail may follow it.
        EXPECT_EQ(0u, error.find(c.error)) << error;
        EXPECT_EQ(9, pos.moveNumber);
    }
}

TEST(MatchOptionsTest, ReadsSeedsFromZeroTo32Bits) {
    // 4294967295 is 2^32 - 1, the largest seed; one more must be refused, not wrapped to 0. Blanks
    // are accepted around the digits but not between them.
    const struct {
        const char* text;
        bool flgGood;
        TSR_UInt32 seed;
    } s_tblCases[] = {
        {"0", true, 0},
        {" 13579 ", true, 13579},
        {"4294967295", true, 4294967295u},
        {"4294967296", false, 7},
        {"99999999999", false, 7},
        {"-1", false, 7},
        {"12a", false, 7},
        {"", false, 7},
        {"1 2", false, 7},
    };
    for (const auto& c : s_tblCases) {
        // The refused rows expect this 7 back.
        TSR_UInt32 seed = 7;
        std::string error;
        EXPECT_EQ(c.flgGood, readSeedText(c.text, seed, error)) << c.text;
        EXPECT_EQ(c.seed, seed) << c.text;
        if (!c.flgGood) {
            EXPECT_NE(std::string::npos, error.find("from 0 to 4294967295")) << error;
        }
    }
}

}  // namespace
