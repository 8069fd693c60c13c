#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/TessaroConst.h"
#include "Game/BoardState.h"
#include "Game/FastMoveGen.h"
#include "Game/Sfen.h"
#include "Support/SfenFixture.h"

namespace {

using namespace tessaro_ns::Common;
using tessaro_ns::Game::BoardState;
using tessaro_ns::Game::writeUsiAction;
typedef BoardState::ActionData ActionData;
typedef BoardState::ActionList ActionList;
typedef BoardState::InternState InternState;
using tessaro_ns::PlayerIndex;

ActionList legalActions(const std::string& sfen, int flags = 0) {
    const tessaro_ns::Game::SfenPosition pos = tessaro_test::positionOf(sfen);
    ActionList list;
    BoardState::makeLegalActionList(pos.state, pos.turn, flags, list);
    return list;
}

// The actions as USI texts, with "/N" appended for a flagged one.
std::vector<std::string> texts(const ActionList& list) {
    std::vector<std::string> out;
    for (const ActionData& act : list) {
        std::string text = writeUsiAction(act);
        if (act.fLegals != 0) {
            text += "/" + std::to_string(act.fLegals);
        }
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> textsFrom(const ActionList& list, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& text : texts(list)) {
        if (text.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(text);
        }
    }
    return out;
}

typedef std::vector<std::string> Texts;

TEST(LegalActionsTest, InitialPositionInDestinationOrder) {
    // Grouped by destination square; within one, by piece code, then origin.
    EXPECT_EQ(texts(legalActions(tessaro_ns::Game::INITIAL_SFEN)),
              (Texts{"1e1b", "1e1c", "2e1d", "1e1d", "3e2d", "3e3d", "4e3d", "2e3d", "2e4c", "3e4d",
                     "4e4d", "5e4d", "2e5b", "5d5c"}));
    EXPECT_EQ(legalActions("rbsgk/4p/5/P4/KGSBR w - 1").size(), 14u);
}

TEST(LegalActionsTest, PromotionOptions) {
    struct Case {
        const char* sfen;
        const char* from;
        Texts expected;
    };
    const Case cases[] = {
        // A silver entering or leaving the far row: unpromoted, then promoted.
        {"2g1k/PGS2/5/5/K4 b - 1", "3b3a", {"3b3a", "3b3a+"}},
        {"S3k/5/5/5/K4 b - 1", "5a", {"5a4b", "5a4b+"}},
        // A pawn must promote; gold and king cannot.
        {"2g1k/PGS2/5/5/K4 b - 1", "5b", {"5b5a+"}},
        {"2g1k/PGS2/5/5/K4 b - 1", "4b4a", {"4b4a"}},
        {"4k/5/5/1p3/K4 w - 1", "4d", {"4d4e+"}},
        {"k4/5/5/1b3/4K w - 1",
         "4d",
         {"4d1a", "4d2b", "4d3c", "4d3e", "4d3e+", "4d5c", "4d5e", "4d5e+"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textsFrom(legalActions(c.sfen), c.from), c.expected) << c.sfen;
    }
}

TEST(LegalActionsTest, PawnDropRules) {
    // Never on the far row: rank a for black, rank e for white.
    const std::pair<const char*, char> farRanks[] = {{"4k/5/5/5/K4 b P 1", 'a'},
                                                     {"4k/5/5/5/K4 w p 1", 'e'}};
    for (const auto& far : farRanks) {
        const Texts drops = textsFrom(legalActions(far.first), "P*");
        EXPECT_EQ(drops.size(), 19u) << far.first;
        for (const std::string& drop : drops) {
            EXPECT_NE(drop.back(), far.second) << far.first;
        }
    }
    // A pawn drop that checks but can be taken is legal.
    EXPECT_EQ(textsFrom(legalActions("4k/5/5/5/K4 b P 1"), "P*1b"), Texts{"P*1b"});

    // Not beside an unpromoted pawn of the same side; a promoted one does not count.
    EXPECT_TRUE(textsFrom(legalActions("4k/5/2P2/5/K4 b P 1"), "P*3").empty());
    EXPECT_EQ(textsFrom(legalActions("4k/5/2P2/5/K4 b P 1", ALF_DOUBLE_PAWNS), "P*3"),
              (Texts{"P*3b/4", "P*3d/4", "P*3e/4"}));
    EXPECT_EQ(textsFrom(legalActions("4k/5/2+P2/5/K4 b P 1"), "P*3"),
              (Texts{"P*3b", "P*3d", "P*3e"}));

    // Not where it gives mate.
    EXPECT_TRUE(textsFrom(legalActions("k4/5/G4/5/1R2K b P 1"), "P*5b").empty());
    EXPECT_EQ(textsFrom(legalActions("k4/5/G4/5/1R2K b P 1", ALF_DROP_PAWN_END), "P*5b"),
              Texts{"P*5b/8"});
}

TEST(LegalActionsTest, PinnedPieceAndTheIgnoreCheckMask) {
    const char* sfen = "5/K1S1r/5/5/2k2 b - 1";
    EXPECT_TRUE(textsFrom(legalActions(sfen), "3b").empty());
    EXPECT_EQ(
        textsFrom(legalActions(sfen, ALF_IGNORE_CHECK), "3b"),
        (Texts{"3b2a/2", "3b2a+/2", "3b2c/2", "3b3a/2", "3b3a+/2", "3b4a/2", "3b4a+/2", "3b4c/2"}));
}

TEST(LegalActionsTest, CheckmateAndStalemate) {
    const InternState stalemate = tessaro_test::stateOf("4k/2G2/3G1/5/K4 w - 1");
    ActionList list;
    BoardState::makeLegalActionList(stalemate, PLAYER_WHITE, 0, list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(BoardState::isCheckMateState(stalemate, PLAYER_WHITE), tessaro_ns::BOOL_FALSE);

    const InternState mate = tessaro_test::stateOf("4k/3G1/3G1/5/K4 w - 1");
    EXPECT_EQ(BoardState::isCheckMateState(mate, PLAYER_WHITE), tessaro_ns::BOOL_TRUE);
    EXPECT_EQ(BoardState::isCheckMateState(mate, PLAYER_BLACK), tessaro_ns::BOOL_FALSE);
}

TEST(LegalActionsTest, AttackListsAppendAndCheckListsClear) {
    const InternState st = tessaro_test::stateOf("4k/3G1/3G1/5/K4 w - 1");
    BoardState::TBitBoard from = {99};
    BoardState::getAttackFromList(st, BoardState::getMatrixPos(0, 0), PLAYER_BLACK, from);
    EXPECT_EQ(from, (BoardState::TBitBoard{99, BoardState::getMatrixPos(1, 1)}));
    EXPECT_EQ(BoardState::isCheckState(st, PLAYER_WHITE, from), 1u);
    EXPECT_EQ(from, BoardState::TBitBoard{BoardState::getMatrixPos(1, 1)});
}

// Plays 300 random games of up to 80 plies and shows visit every position
// they reach, for both sides to move; stops at the first fatal failure.
void walkRandomGames(unsigned seed,
                     const std::function<void(const InternState&, PlayerIndex)>& visit) {
    std::mt19937 rng(seed);
    for (int game = 0; game < 300; ++game) {
        BoardState board;
        board.resetGameBoard();
        for (int ply = 0; ply < 80; ++ply) {
            const int side = ply % 2;
            for (int who = 0; who < 2; ++who) {
                visit(board.getInternState(), side ^ who);
                if (::testing::Test::HasFatalFailure()) {
                    return;
                }
            }
            ActionList moves;
            board.makeLegalActionList(side, 0, moves);
            if (moves.empty()) {
                break;
            }
            // Captures often, so that hands fill and drops get tested.
            ActionData pick = moves[rng() % moves.size()];
            for (const ActionData& act : moves) {
                if (act.fpCatch != 0 && rng() % 2 == 0) {
                    pick = act;
                    break;
                }
            }
            board.playForward(pick);
        }
    }
}

// The fast generator must give exactly the list built from the attack
// tables, in the same order, in every position random games reach.
TEST(LegalActionsTest, FastListEqualsTheTableBuiltList) {
    int positions = 0;
    walkRandomGames(4357, [&positions](const InternState& st, PlayerIndex mover) {
        ActionList fast;
        ActionList tables;
        BoardState::makeLegalActionList(st, mover, 0, fast);
        BoardState::makeLegalActionListByTables(st, mover, 0, tables);
        ASSERT_EQ(texts(fast), texts(tables)) << tessaro_ns::Game::writeSfen(st, mover);
        for (std::size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(std::memcmp(&fast[i], &tables[i], sizeof(ActionData)), 0);
        }
        ++positions;
    });
    EXPECT_GT(positions, 10000);
}

// The quiescence search's list: the captures of the full list in its order,
// the columns of every action, and whether the side is in check (then the
// whole list), in every position random games reach.
TEST(LegalActionsTest, CaptureListKeepsTheColumnsOfEveryAction) {
    namespace Fast = tessaro_ns::Game::FastMoveGen;
    walkRandomGames(9001, [](const InternState& st, PlayerIndex mover) {
        static Fast::ActionBuffer all;
        static Fast::ActionBuffer captures;
        ASSERT_TRUE(Fast::generateLegalActions(st, mover, all));
        unsigned columns = 99;
        bool inCheck = false;
        ASSERT_TRUE(Fast::generateActions(st, mover, true, captures, columns, inCheck));
        const std::string where = tessaro_ns::Game::writeSfen(st, mover);
        ASSERT_EQ(inCheck, Fast::isInCheck(st, mover)) << where;
        unsigned expectedColumns = 0;
        std::vector<std::string> expected;
        for (int i = 0; i < all.count; ++i) {
            expectedColumns |= 1u << all.actions[i].xNewCol;
            if (inCheck || all.actions[i].fpCatch != 0) {
                expected.push_back(writeUsiAction(all.actions[i]));
            }
        }
        std::vector<std::string> got;
        for (int i = 0; i < captures.count; ++i) {
            got.push_back(writeUsiAction(captures.actions[i]));
        }
        ASSERT_EQ(columns, expectedColumns) << where;
        ASSERT_EQ(got, expected) << where;
    });
}

// A pawn dropped on 1b would mate, the pinned bishop guarding it: the drop
// is the only action that could land on column 1, so the column has none.
TEST(LegalActionsTest, MatingPawnDropLeavesItsColumnEmpty) {
    namespace Fast = tessaro_ns::Game::FastMoveGen;
    const tessaro_ns::Game::SfenPosition pos = tessaro_test::positionOf("3pk/3s1/4b/4s/KB2r b P 1");
    static Fast::ActionBuffer captures;
    unsigned columns = 0;
    bool inCheck = true;
    ASSERT_TRUE(Fast::generateActions(pos.state, pos.turn, true, captures, columns, inCheck));
    EXPECT_FALSE(inCheck);
    EXPECT_EQ(captures.count, 0);
    EXPECT_EQ(columns, 0x1Eu);
    EXPECT_EQ(textsFrom(legalActions("3pk/3s1/4b/4s/KB2r b P 1"), "P*1"), Texts());
}

}  // namespace
