/*
 * Exercises the move filtering and mate search that engines inherit from EngineImplements, without
 * choosing a move. Each test reads an SFEN position with positionOf and calls the static services
 * through ServiceProbe. Move lists are turned into one line of USI text, so a single comparison
 * covers both which moves came back and their order. The mate search tests feed on lists from
 * makeLegalActionList, so they rely on the filter behaving as the first two tests demand.
 */
#include "EngineImplements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::positionOf;
using test_support::usiOf;

// Opens the shared services to the tests.
class ServiceProbe : public EngineImplements {
public:
    using EngineImplements::ActionCount;
    using EngineImplements::ActionList;
    using EngineImplements::ActionViewList;
    using EngineImplements::ActViewIter;
    using EngineImplements::BoardState;
    using EngineImplements::findCheckMateAction;
    using EngineImplements::findCheckMateActions;
    using EngineImplements::isCheckMateState;
    using EngineImplements::makeLegalActionList;

    // Fails and leaves the output alone; the tests call only static services and never create a
    // probe.
    ErrCode computeBestAction(const ViewBuffer&, PlayerIndex, TConstraint, ActionView&) override {
        return ERR_FAILURE;
    }
};

const char* const INITIAL = "rbsgk/4p/5/P4/KGSBR b - 1";
// Black's king alone can reach only play columns 4 and 5.
const char* const LONE_KINGS = "4k/5/5/5/K4 b - 1";
// Black's pieces all stand in the middle column: no move lands in column 1
// or 5, and only the gold's step to 3b mates.
const char* const MATE_IN_MIDDLE = "2k2/5/2G2/1PRP1/2K2 b - 1";

template <typename List>
std::string usiList(const List& acts) {
    std::string text;
    for (const auto& act : acts) {
        if (!text.empty()) {
            text += ' ';
        }
        text += usiOf(act);
    }
    return text;
}

// An ActionList matches this overload ahead of the template. The decoded copies are a std::vector
// of views, so the last call reaches the template instead of coming back here.
std::string usiList(const ServiceProbe::ActionList& acts) {
    std::vector<Common::ActionView> views(acts.size());
    for (size_t i = 0; i < acts.size(); ++i) {
        ServiceProbe::BoardState::decodeActionData(acts[i], &views[i]);
    }
    return usiList(views);
}

struct FilterCase {
    const char* sfen;
    int die;
    const char* expected;
};

TEST(EngineImplementsTest, DieFilterKeepsTheNamedColumnOrEverything) {
    const char* const allInitial =
        "1e1b 1e1c 2e1d 1e1d 3e2d 3e3d 4e3d 2e3d 2e4c 3e4d 4e4d 5e4d 2e5b 5d5c";
    // Moves are grouped by the column they land in: faces 1 to 5 keep 4, 1, 3, 4 and 2 of the 14
    // opening moves. A lone king has no move into columns 1 to 3, so dies 1 and 3 give back all
    // three of its moves.
    const FilterCase cases[] = {
        {INITIAL, 1, "1e1b 1e1c 2e1d 1e1d"},
        {INITIAL, 2, "3e2d"},
        {INITIAL, 3, "3e3d 4e3d 2e3d"},
        {INITIAL, 4, "2e4c 3e4d 4e4d 5e4d"},
        {INITIAL, 5, "2e5b 5d5c"},
        {INITIAL, 6, allInitial},
        {INITIAL, 0, allInitial},
        {INITIAL, 7, allInitial},
        {INITIAL, -1, allInitial},
        {LONE_KINGS, 1, "5e4d 5e4e 5e5d"},
        {LONE_KINGS, 3, "5e4d 5e4e 5e5d"},
        {LONE_KINGS, 4, "5e4d 5e4e"},
        {LONE_KINGS, 5, "5e5d"},
    };
    for (const FilterCase& c : cases) {
        auto pos = positionOf(c.sfen);
        ServiceProbe::BoardState board;
        board.encodeFromViewBuffer(pos->view);
        // The list starts with three entries, so the text comparison fails if the call appends
        // instead of replacing.
        ServiceProbe::ActionViewList acts(3);
        EXPECT_EQ(ServiceProbe::makeLegalActionList(board, pos->turn, c.die, acts), ERR_SUCCESS);
        EXPECT_EQ(usiList(acts), c.expected) << c.sfen << " die " << c.die;
        for (const Common::ActionView& act : acts) {
            EXPECT_EQ(act.fLegals, 0);
            EXPECT_EQ(act.xDispNewCol | act.yDispNewRow | act.xDispOldCol | act.yDispOldRow, 0);
        }
    }
}

// The overload for the internal state takes the die minus one, so column 1 gives what face 2
// gives, 3e2d. Values outside 0 to 4 keep every move, as an empty column does.
TEST(EngineImplementsTest, InternalDieFilterTakesAZeroBasedColumn) {
    const FilterCase cases[] = {
        {INITIAL, 1, "3e2d"},
        {INITIAL, 4, "2e5b 5d5c"},
        {LONE_KINGS, 3, "5e4d 5e4e"},
        {LONE_KINGS, 4, "5e5d"},
        {LONE_KINGS, 0, "5e4d 5e4e 5e5d"},
        {LONE_KINGS, -1, "5e4d 5e4e 5e5d"},
        {LONE_KINGS, 5, "5e4d 5e4e 5e5d"},
    };
    for (const FilterCase& c : cases) {
        auto pos = positionOf(c.sfen);
        ServiceProbe::ActionList acts(2);
        EXPECT_EQ(ServiceProbe::makeLegalActionList(pos->state, pos->turn, c.die, acts),
                  ERR_SUCCESS);
        EXPECT_EQ(usiList(acts), c.expected) << c.sfen << " column " << c.die;
    }
}

TEST(EngineImplementsTest, MateCountsPerDieFaceFallBackToAnyMove) {
    struct CountCase {
        const char* sfen;
        ServiceProbe::ActionCount counts[6];
        ServiceProbe::ActionCount faces;
    };
    // Columns 0 and 4 have no move at all, so those faces allow every move,
    // among them the one mate.
    const CountCase cases[] = {
        {MATE_IN_MIDDLE, {1, 0, 1, 0, 1, 1}, 4},
        {LONE_KINGS, {0, 0, 0, 0, 0, 0}, 0},
    };
    for (const CountCase& c : cases) {
        auto pos = positionOf(c.sfen);
        ServiceProbe::ActionList acts;
        ServiceProbe::makeLegalActionList(pos->state, pos->turn, -1, acts);
        // Starting at 7 shows that faces without a mate are written as 0. The return value is the
        // number of faces with a mate: 1, 0, 1, 0, 1, 1 gives 4.
        ServiceProbe::ActionCount counts[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(ServiceProbe::findCheckMateActions(pos->state, pos->turn, acts, counts), c.faces)
            << c.sfen;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(counts[i], c.counts[i]) << c.sfen << " face " << i + 1;
        }
    }
}

TEST(EngineImplementsTest, FirstMateOfAListIsFound) {
    auto pos = positionOf(MATE_IN_MIDDLE);
    ServiceProbe::BoardState board;
    board.encodeFromViewBuffer(pos->view);

    ServiceProbe::ActionViewList all;
    ServiceProbe::makeLegalActionList(board, pos->turn, 6, all);
    ServiceProbe::ActViewIter found;
    EXPECT_EQ(ServiceProbe::findCheckMateAction(pos->state, pos->turn, all, &found), BOOL_TRUE);
    ASSERT_NE(found, all.cend());
    EXPECT_EQ(usiOf(*found), "3c3b");

    ServiceProbe::ActionViewList column2;
    ServiceProbe::makeLegalActionList(board, pos->turn, 2, column2);
    ASSERT_FALSE(column2.empty());
    EXPECT_EQ(ServiceProbe::findCheckMateAction(pos->state, pos->turn, column2, &found),
              BOOL_FALSE);
    // The iterator still pointed into the first list, so a failed search has to set it to the end
    // of the list it was given.
    EXPECT_EQ(found, column2.cend());
}

// Mate is judged for the side to move and needs both a check and the lack of any legal move. The
// third case has only the second condition, the fourth only the first, and the initial position
// neither.
TEST(EngineImplementsTest, CheckMateNeedsCheckAndNoReply) {
    struct MateCase {
        const char* sfen;
        Boolean mated;
    };
    const MateCase cases[] = {
        {"4k/5/p4/g4/K4 b - 1", BOOL_TRUE},      // gold on 5d backed by a pawn
        {"4k/4G/4P/5/K4 w - 1", BOOL_TRUE},      // gold on 1b backed by a pawn
        {"4k/5/p1s2/5/K1g2 b - 1", BOOL_FALSE},  // no move, but no check either
        {"4k/4P/5/5/K4 w - 1", BOOL_FALSE},      // the king takes the pawn
        {INITIAL, BOOL_FALSE},
    };
    for (const MateCase& c : cases) {
        auto pos = positionOf(c.sfen);
        EXPECT_EQ(ServiceProbe::isCheckMateState(pos->state, pos->turn), c.mated) << c.sfen;
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
