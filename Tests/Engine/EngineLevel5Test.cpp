#include "EngineLevel5.h"

#include "DiceSearcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/DiceSearch.h"
#include "Engine/EngineTestSupport.h"

namespace tessaro_ns {
namespace Engine {
namespace {

using test_support::decide;
using test_support::EnginePtr;
using test_support::makeEngine;
using test_support::Position;
using test_support::positionOf;
using test_support::TraceCapture;
using test_support::usiOf;

// Wins and losses a few plies away differ from 1 and 0 by their distance.
const double NEAR = 1e-4;

SearchLimits depthLimit(int depth) {
    SearchLimits limits;
    limits.depthLimit = depth;
    return limits;
}

// The legal move of the side to move that the USI text names.
Common::ActionView moveOf(const Position& pos, const std::string& usi) {
    Game::BoardState::ActionList actList;
    Game::BoardState::makeLegalActionList(pos.state, pos.turn, 0, actList);
    for (const Game::BoardState::ActionData& act : actList) {
        if (Game::writeUsiAction(act) == usi) {
            Common::ActionView view;
            Game::BoardState::decodeActionData(act, &view);
            return view;
        }
    }
    ADD_FAILURE() << usi << " is no legal move";
    return Common::ActionView();
}

// Level 5's chance of winning after one given move of the side to move,
// searched depth plies deep (the move and the rival's chance node below).
double valueOfMove(const std::string& sfen, const std::string& usi, int die, int depth) {
    auto pos = positionOf(sfen);
    const std::vector<Common::ActionView> only = {moveOf(*pos, usi)};
    EnginePtr eng = makeEngine("level5");
    eng->setSearchLimits(depthLimit(depth));
    TraceCapture trace;
    EngineBase::setCandidateLimit(&only);
    const std::string played = decide(*eng, *pos, die);
    EngineBase::setCandidateLimit(nullptr);
    EXPECT_EQ(played, usi);
    double winRate = -1.0;
    EXPECT_EQ(eng->getLastEstimate(winRate), BOOL_TRUE);
    return winRate;
}

double turnValue(const std::string& sfen, int die, int depth) {
    auto pos = positionOf(sfen);
    return searchTurn(pos->view, pos->turn, die, depthLimit(depth)).winRate;
}

// Black: king 5e, gold 4c, pawn 5c; white: king 5a. Black mates with 4c5b
// (column 5) and has moves in columns 3, 4 and 5 only, so faces 1, 2, 5 and
// 6 mate and faces 3 and 4 play their columns' best.
const char* const MATE_IN_COLUMN_5 = "k4/5/PG3/5/K4 b - 1";

TEST(EngineLevel5Test, AChanceNodeGivesEmptyColumnsTheBestMoveOverall) {
    for (int die : {1, 2, 5, 6}) {
        auto pos = positionOf(MATE_IN_COLUMN_5);
        const TurnSearch turn = searchTurn(pos->view, pos->turn, die, depthLimit(1));
        EXPECT_EQ(usiOf(turn.bestMove), "4c5b") << die;
        EXPECT_NEAR(turn.winRate, 1.0, NEAR) << die;
    }
    const double v3 = turnValue(MATE_IN_COLUMN_5, 3, 1);
    const double v4 = turnValue(MATE_IN_COLUMN_5, 4, 1);
    EXPECT_LT(v3, 0.99);
    EXPECT_LT(v4, 0.99);
    const double expected = (4 * 1.0 + v3 + v4) / 6;
    auto pos = positionOf(MATE_IN_COLUMN_5);
    EXPECT_NEAR(estimateBeforeRoll(pos->view, pos->turn, depthLimit(1)), expected, NEAR);

    // The same chance node below white's move 4a5a, the only move of its
    // column 5: white's chance is what black's leaves.
    EXPECT_NEAR(valueOfMove("1k3/5/PG3/5/K4 w - 1", "4a5a", 5, 2), 1.0 - expected, NEAR);
}

// White's rook checks along the bottom rank: black, in check, plays its
// best move whatever the die, so its chance node is that one move's value.
TEST(EngineLevel5Test, ASideInCheckPlaysAsWithASix) {
    const char* const checked = "k4/5/5/5/K3r b - 1";
    const double v6 = turnValue(checked, 6, 1);
    for (int die = 1; die <= 5; ++die) {
        EXPECT_NEAR(turnValue(checked, die, 1), v6, 1e-12) << die;
    }
    auto pos = positionOf(checked);
    EXPECT_NEAR(estimateBeforeRoll(pos->view, pos->turn, depthLimit(1)), v6, 1e-12);
    // A check is searched a ply deeper: below white's two plies, black's
    // node is searched as deep as black's own two-ply search.
    EXPECT_NEAR(valueOfMove("k3r/5/5/5/K4 w - 1", "1a1e", 1, 2), 1.0 - turnValue(checked, 6, 2),
                NEAR);
}

// White's king 5a, black's golds 5c and 3c: 3c3b leaves white without a
// move outside check, which wins for white; 3c3d, in the same column, does
// not. A side that cannot move is not in check wins before its roll.
TEST(EngineLevel5Test, StalematingTheRivalLosesAndBeingStalematedWins) {
    const char* const before = "k4/5/G1G2/5/4K b - 1";
    EXPECT_NEAR(valueOfMove(before, "3c3b", 3, 1), 0.0, NEAR);
    EnginePtr eng = makeEngine("level5");
    eng->setSearchLimits(depthLimit(3));
    TraceCapture trace;
    EXPECT_EQ(decide(*eng, *positionOf(before), 3), "3c3d");

    auto stuck = positionOf("k4/2G2/G4/5/4K w - 1");
    const TurnSearch turn = searchTurn(stuck->view, stuck->turn, 4, depthLimit(2));
    EXPECT_EQ(turn.found, BOOL_FALSE);
    EXPECT_EQ(turn.winRate, 1.0);
    EXPECT_EQ(estimateBeforeRoll(stuck->view, stuck->turn, depthLimit(2)), 1.0);
    // Checkmated: no move in check loses.
    auto mated = positionOf("k4/G4/P4/5/K4 w - 1");
    EXPECT_EQ(estimateBeforeRoll(mated->view, mated->turn, depthLimit(2)), 0.0);
}

// Black's rook on 1b may take the silver on 1a or the pawn on 1c under die
// 1. After the silver, white drops its gold on 1d, guarded by the pawn: mate
// on face 1 and on the 6. One ply deep, the drop lies below the main
// search, where only captures are searched, yet the mate is seen and the
// pawn taken.
TEST(EngineLevel5Test, AMateInOneBelowTheMainSearchCounts) {
    const char* const sfen = "4s/4R/4p/k4/4K b g 1";
    EnginePtr eng = makeEngine("level5");
    eng->setSearchLimits(depthLimit(1));
    TraceCapture trace;
    EXPECT_EQ(decide(*eng, *positionOf(sfen), 1), "1b1c");
    const double silver = valueOfMove(sfen, "1b1a+", 1, 1);
    EXPECT_LE(silver, 4.0 / 6 + NEAR);
    EXPECT_GT(valueOfMove(sfen, "1b1c", 1, 1), silver);
}

// After black's king steps to 1d, white (king 5a, nothing to take) stands
// pat where its quiescence search starts, but black's gold in hand mates on
// 5b: on face 5 and on the 6, a third of black's faces, so white keeps
// five sixths of its static value. Without the gold there is no threat.
TEST(EngineLevel5Test, TheRivalsMateThreatLowersStandingPat) {
    const struct {
        const char* before;
        const char* after;
        double share;
    } s_tblCases[] = {
        {"k4/5/P4/5/4K b G 1", "k4/5/P4/4K/5 w G 1", 5.0 / 6},
        {"k4/5/P4/5/4K b - 1", "k4/5/P4/4K/5 w - 1", 1.0},
    };
    for (const auto& c : s_tblCases) {
        auto after = positionOf(c.after);
        const double stand = DiceSearcher::evaluate(after->state, after->turn);
        EXPECT_NEAR(valueOfMove(c.before, "1e1d", 1, 1), 1.0 - c.share * stand, 1e-9) << c.before;
    }
}

// With a node limit, the answer is a function of the position, side, die
// and limit: fresh players and a player that has thought before agree, in
// the move and the estimate.
TEST(EngineLevel5Test, ANodeLimitMakesTheAnswerReproducible) {
    const char* const positions[] = {
        "rbsgk/4p/5/P4/KGSBR b - 1",
        "r1s1k/5/1B1bg/P4/K1S2 b Prg 1",
        "1b2k/1K2p/2b2/G4/4R b RGSPs 1",
    };
    SearchLimits limits;
    limits.nodeLimit = 3000;
    EnginePtr reused = makeEngine("level5");
    reused->setSearchLimits(limits);
    TraceCapture trace;
    for (const char* sfen : positions) {
        auto pos = positionOf(sfen);
        for (int die = 1; die <= 6; ++die) {
            EnginePtr fresh = makeEngine("level5");
            fresh->setSearchLimits(limits);
            const std::string first = decide(*fresh, *pos, die);
            double estFresh = 0.0;
            fresh->getLastEstimate(estFresh);
            EXPECT_EQ(decide(*reused, *pos, die), first) << sfen << " die " << die;
            double estReused = 0.0;
            reused->getLastEstimate(estReused);
            EXPECT_EQ(estReused, estFresh) << sfen << " die " << die;
            // The analysis plays a checked side with a 6, as a game does;
            // an engine applies the die it is given.
            Game::BoardState::TBitBoard bbFrom;
            const bool inCheck = Game::BoardState::isCheckState(pos->state, pos->turn, bbFrom) != 0;
            const TurnSearch turn = searchTurn(pos->view, pos->turn, die, limits);
            if (!inCheck || die == 6) {
                EXPECT_EQ(usiOf(turn.bestMove), first) << sfen << " die " << die;
            }
            EXPECT_LE(turn.nodes, limits.nodeLimit);
        }
    }
}

// One trace line per answer, the estimate kept; the other levels keep none.
TEST(EngineLevel5Test, TracesOneLineAndKeepsItsEstimate) {
    EnginePtr eng = makeEngine("level5");
    SearchLimits limits;
    limits.nodeLimit = 2000;
    eng->setSearchLimits(limits);
    std::vector<SearchReport> reports;
    eng->setSearchListener([&reports](const SearchReport& r) { reports.push_back(r); });
    double winRate = -1.0;
    EXPECT_EQ(eng->getLastEstimate(winRate), BOOL_FALSE);
    TraceCapture trace;
    const std::string move = decide(*eng, *positionOf("rbsgk/4p/5/P4/KGSBR b - 1"), 2);
    EXPECT_EQ(eng->getLastEstimate(winRate), BOOL_TRUE);
    EXPECT_GT(winRate, 0.0);
    EXPECT_LT(winRate, 1.0);
    const std::string text = trace.text();
    EXPECT_EQ(text.rfind("# INFO : depth ", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().winRate, winRate);
    ASSERT_FALSE(reports.back().pv.empty());
    EXPECT_EQ(usiOf(reports.back().pv[0]), move);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].depth, reports[i - 1].depth + 1);
    }

    for (const char* name : {"level0", "level3"}) {
        EnginePtr other = makeEngine(name);
        other->setSearchLimits(limits);
        decide(*other, *positionOf("rbsgk/4p/5/P4/KGSBR b - 1"), 2);
        EXPECT_EQ(other->getLastEstimate(winRate), BOOL_FALSE) << name;
    }
}

}  // namespace
}  // namespace Engine
}  // namespace tessaro_ns
