#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/BoardState.h"
#include "Game/Sfen.h"
#include "Support/SfenFixture.h"

namespace {

using tessaro_ns::Game::BoardState;

struct PerftCase {
    const char* sfen;
    std::vector<unsigned long long> counts;  // depth 1, 2, ...
};

// Leaf counts of the legal-move tree. The initial position's are the
// published minishogi counts; the others were counted by an independent
// rules library and cover hands, promotions, checks, mate (a side with no
// move) and both pawn-drop rules.
const PerftCase s_tblPerft[] = {
    {"rbsgk/4p/5/P4/KGSBR b - 1", {14, 181, 2512, 35401, 533203}},
    {"+P1p1g/B3s/5/K2k1/1S3 w G2rb 1", {46, 1105, 36695, 662471}},
    {"1Rs2/5/3k1/K4/BG1B1 w rgs2p 1", {77, 1582, 82730, 1761599}},
    {"1bs1k/4r/1P2g/G1B1r/K1S2 b p 1", {11, 322, 3864, 94613}},
    {"1r2k/4g/1G2p/P2r1/K4 w S2bs 1", {53, 1136, 50492, 671404}},
    {"2r2/p3k/2S2/3G1/K4 b r2bgsp 1", {12, 988, 11854, 861001}},
    {"3Rb/P1Gsk/Kr3/p3+s/5 b Bg 1", {2, 62, 2500, 49534}},
    {"4k/1p2S/3G1/S3b/R1K2 w BGrp 1", {0, 0}},
    {"5/3kB/2R2/5/K4 w RB2G2S2P 1", {3, 347, 4771, 421635}},
    // A pawn drop on 5b would mate: left out.
    {"k4/5/G4/5/1R2K b P 1", {31, 10, 252, 2022}},
    // The same drop without the rook only checks: allowed.
    {"k4/5/G4/5/4K b P 1", {25, 26, 355, 2113}},
};

TEST(PerftTest, LeafCountsMatchTheReferenceCounts) {
    for (const PerftCase& c : s_tblPerft) {
        // Unusual as they are, games reach these positions: the tool reads them.
        tessaro_ns::Game::SfenPosition posRead;
        std::string error;
        EXPECT_TRUE(tessaro_ns::Game::parseSfen(c.sfen, posRead, error)) << c.sfen << ": " << error;
        const tessaro_ns::Game::SfenPosition pos = tessaro_test::positionOf(c.sfen);
        for (std::size_t d = 0; d < c.counts.size(); ++d) {
            EXPECT_EQ(BoardState::countLeafNodes(pos.state, pos.turn, static_cast<int>(d) + 1),
                      c.counts[d])
                << c.sfen << " depth " << d + 1;
        }
    }
}

// Counting by the table-built list, one trial move per candidate, gives the
// same tree as the fast generator.
unsigned long long countByTables(const BoardState::InternState& st, int side, int depth) {
    BoardState::ActionList list;
    BoardState::makeLegalActionListByTables(st, side, 0, list);
    if (depth == 1) {
        return list.size();
    }
    unsigned long long total = 0;
    for (const BoardState::ActionData& act : list) {
        BoardState::InternState next = st;
        BoardState::playForward(act, next);
        total += countByTables(next, side ^ 1, depth - 1);
    }
    return total;
}

TEST(PerftTest, TableBuiltListCountsTheSameTree) {
    for (const PerftCase& c : s_tblPerft) {
        const tessaro_ns::Game::SfenPosition pos = tessaro_test::positionOf(c.sfen);
        const std::size_t depth = c.counts.size() < 3 ? c.counts.size() : 3;
        EXPECT_EQ(countByTables(pos.state, pos.turn, static_cast<int>(depth)), c.counts[depth - 1])
            << c.sfen;
    }
}

TEST(PerftTest, DepthZeroIsOneLeaf) {
    BoardState board;
    board.resetGameBoard();
    EXPECT_EQ(BoardState::countLeafNodes(board.getInternState(), 0, 0), 1u);
}

}  // namespace
