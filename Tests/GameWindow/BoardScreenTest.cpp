#include "BoardScreen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"

namespace {

using namespace game_window_test;
using tessaro_ns::ERR_FAILURE;
using tessaro_ns::ERR_SUCCESS;
using tessaro_ns::Common::ActionView;
using tessaro_ns::Win32::ScreenLayer;

typedef BoardScreen::DragDropMode Mode;

// One pointer event at a view cell, or at a pixel without a cell.
struct PointerEvent {
    char kind;  // 'D' press, 'M' move, 'U' release
    int x, y;   // view cell, or pixel when raw
    bool raw;
};

PointerEvent press(int x, int y) {
    return {'D', x, y, false};
}
PointerEvent move(int x, int y) {
    return {'M', x, y, false};
}
PointerEvent release(int x, int y) {
    return {'U', x, y, false};
}
PointerEvent pressAt(int px, int py) {
    return {'D', px, py, true};
}
PointerEvent releaseAt(int px, int py) {
    return {'U', px, py, true};
}

void send(BoardScreen& scr, const PointerEvent& e) {
    const int px = e.raw ? e.x : cellPixelX(e.x);
    const int py = e.raw ? e.y : cellPixelY(e.y);
    switch (e.kind) {
        case 'D':
            scr.onLButtonDown(0, px, py);
            break;
        case 'M':
            scr.onMouseMove(0, px, py);
            break;
        default:
            scr.onLButtonUp(0, px, py);
            break;
    }
}

struct PointerCase {
    const char* name;
    std::vector<PointerEvent> events;
    Mode mode;
    int selX, selY, movX, movY;
    size_t moves;  // moves played
};

// From the initial position, black to move: black's pawn stands on view
// cell (0, 4) and may go to (0, 3).
const PointerCase kPointerCases[] = {
    {"press selects", {press(0, 4)}, BoardScreen::DDM_SELECT_SOURCE, 0, 4, -1, -1, 0},
    {"move inside the cell marks it",
     {press(0, 4), move(0, 4)},
     BoardScreen::DDM_SELECT_SOURCE,
     0,
     4,
     0,
     4,
     0},
    {"click enters click mode",
     {press(0, 4), release(0, 4)},
     BoardScreen::DDM_CLICKS,
     0,
     4,
     -1,
     -1,
     0},
    {"first click on a target marks it",
     {press(0, 4), release(0, 4), press(0, 3), release(0, 3)},
     BoardScreen::DDM_CLICKS,
     0,
     4,
     0,
     3,
     0},
    {"second click on the target plays",
     {press(0, 4), release(0, 4), release(0, 3), release(0, 3)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     1},
    {"click on the selection clears",
     {press(0, 4), release(0, 4), release(0, 4)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"click on a hand row clears",
     {press(0, 4), release(0, 4), release(2, 6)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"drag and drop plays",
     {press(0, 4), move(0, 3), release(0, 3)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     1},
    {"drag tracks board cells",
     {press(0, 4), move(0, 3)},
     BoardScreen::DDM_DRAG_AND_DROP,
     0,
     4,
     0,
     3,
     0},
    {"drag over a hand row marks nothing",
     {press(0, 4), move(1, 6)},
     BoardScreen::DDM_DRAG_AND_DROP,
     0,
     4,
     -1,
     -1,
     0},
    {"drag back onto the source plays nothing",
     {press(0, 4), move(0, 3), move(0, 4), release(0, 4)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"drop on a hand row clears",
     {press(0, 4), move(0, 3), release(0, 6)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"drop left of the board clears",
     {press(0, 4), move(0, 3), releaseAt(20, 300)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"drop right of the fifth column clears",
     {press(0, 4), move(0, 3), releaseAt(400, 300)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"drop onto an illegal square plays nothing",
     {press(0, 4), move(1, 3), release(1, 3)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"release outside the grid clears",
     {press(0, 4), releaseAt(20, 20)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"press outside the grid clears",
     {press(0, 4), pressAt(600, 300)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
    {"press in click mode is ignored",
     {press(0, 4), release(0, 4), press(3, 3)},
     BoardScreen::DDM_CLICKS,
     0,
     4,
     -1,
     -1,
     0},
    {"release with nothing selected",
     {release(0, 3)},
     BoardScreen::DDM_NOT_START,
     -1,
     -1,
     -1,
     -1,
     0},
};

class PointerStates : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerStates, FollowTheTable) {
    const PointerCase& c = GetParam();
    BoardScreen scr;
    scr.resetGame();
    for (const PointerEvent& e : c.events) {
        send(scr, e);
    }
    int selX = 0, selY = 0, movX = 0, movY = 0;
    scr.getSelectedCell(&selX, &selY);
    scr.getPointerCell(&movX, &movY);
    EXPECT_EQ(c.mode, scr.getDragDropMode());
    EXPECT_EQ(c.selX, selX);
    EXPECT_EQ(c.selY, selY);
    EXPECT_EQ(c.movX, movX);
    EXPECT_EQ(c.movY, movY);
    EXPECT_EQ(c.moves, scr.getGameController().getHistorySize());
}

INSTANTIATE_TEST_SUITE_P(BoardScreen, PointerStates, ::testing::ValuesIn(kPointerCases),
                         [](const ::testing::TestParamInfo<PointerCase>& param) {
                             std::string name = param.param.name;
                             for (char& ch : name) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// A silver on 4b may go to 4a promoted or not; a pawn on 2b must promote;
// black holds a pawn and a gold.
const char kPromotionSfen[] = "4k/1S1P1/5/5/K4 b PG 1";

TEST(BoardScreenInput, TwoMatchesAskForThePromotion) {
    BoardScreen scr;
    setupSfen(scr, kPromotionSfen);
    // Silver from (1, 2) to (1, 1).
    EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(1, 2, 1, 1, 0));
    EXPECT_EQ(BoardScreen::BSLS_SHOW_PROMOTION, scr.getCurrentState());
    ASSERT_EQ(2u, scr.getPromotionList().size());
    EXPECT_EQ(0u, scr.getGameController().getHistorySize());

    // The list holds the two forms in the legal list's order; the choice plays it.
    const int chosen = scr.getPromotionList()[1];
    EXPECT_EQ(ERR_SUCCESS, scr.setPromotionOption(1));
    EXPECT_EQ(BoardScreen::BSLS_NOTHING, scr.getCurrentState());
    ASSERT_EQ(1u, scr.getGameController().getHistorySize());
    std::vector<ActionView> hist;
    scr.getGameController().writeActionList(hist);
    EXPECT_EQ(chosen, hist.back().fpAfter);
}

TEST(BoardScreenInput, OneMatchPlaysAtOnceAndNoMatchRefuses) {
    BoardScreen scr;
    setupSfen(scr, kPromotionSfen);
    // The pawn on 2b must promote on 2a: one action.
    EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(3, 2, 3, 1, 0));
    EXPECT_EQ(BoardScreen::BSLS_NOTHING, scr.getCurrentState());
    EXPECT_EQ(1u, scr.getGameController().getHistorySize());

    setupSfen(scr, kPromotionSfen);
    EXPECT_EQ(ERR_FAILURE, scr.setActionInput(1, 2, 1, 2, 0));  // same cell
    EXPECT_EQ(ERR_FAILURE, scr.setActionInput(1, 2, 3, 4, 0));  // not a silver move
    EXPECT_EQ(ERR_FAILURE, scr.setActionInput(0, 0, 2, 3, 0));  // white's hand row
    EXPECT_EQ(0u, scr.getGameController().getHistorySize());

    // A drop from black's hand row: the gold (hand column 2) onto (2, 3).
    EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(2, 6, 2, 3, 0));
    std::vector<ActionView> hist;
    scr.getGameController().writeActionList(hist);
    ASSERT_EQ(1u, hist.size());
    EXPECT_EQ(tessaro_ns::Common::HAND_BLACK_GOLD, hist.back().hpiDrop);
}

TEST(BoardScreenInput, ADropThatMatesIsPlayedAndAnnounced) {
    BoardScreen scr;
    // Black's only hand piece, a gold, dropped on 1b under die 1: mate.
    setupSfen(scr, "4k/5/4P/5/K3R b G 1");
    scr.setConstraint(1);
    EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(2, 6, 4, 2, 0));
    EXPECT_EQ(1u, scr.getGameController().getHistorySize());
    EXPECT_EQ(tessaro_ns::BOOL_TRUE, scr.getGameController().isCheckMateState(1));
}

// Counts the lit squares.
int litCount(const BoardScreen& scr) {
    int n = 0;
    for (int r = 0; r < 5; ++r) {
        for (int k = 0; k < 5; ++k) {
            n += scr.isHighLighted(k, r) == tessaro_ns::BOOL_TRUE;
        }
    }
    return n;
}

TEST(BoardScreenLighting, FollowsTheDieAndTheSelection) {
    BoardScreen scr;
    scr.resetGame();
    // Die unset: every square a legal action goes from or to.
    const int litAll = litCount(scr);
    EXPECT_GT(litAll, 0);

    // Die 3: only actions onto file 3 (view column 2), and their sources.
    scr.setConstraint(3);
    scr.updateHighLightInfo();
    std::vector<ActionView> acts;
    scr.getGameController().makeLegalActionList(0, 3, acts);
    ASSERT_FALSE(acts.empty());
    for (const ActionView& a : acts) {
        EXPECT_EQ(3, a.xPlayNewCol);
        EXPECT_EQ(tessaro_ns::BOOL_TRUE, scr.isHighLighted(5 - a.xPlayNewCol, a.yPlayNewRow - 1));
    }
    EXPECT_LT(litCount(scr), litAll);
    EXPECT_EQ(tessaro_ns::BOOL_FALSE, scr.isHighLighted(0, 2));  // file 5, rank 3

    // A selected piece without a move under the die darkens the whole board.
    scr.onLButtonDown(0, cellPixelX(0), cellPixelY(4));  // pawn: only file 5
    EXPECT_EQ(0, litCount(scr));
}

TEST(BoardScreenLighting, AHandPieceLightsItsOwnDropsOnly) {
    BoardScreen scr;
    // Black holds a pawn and a gold; the pawn may not drop on file 5 (two
    // pawns) nor on rank 1, the gold may.
    setupSfen(scr, "4k/5/5/P4/K4 b PG 1");
    scr.onLButtonDown(0, cellPixelX(0), cellPixelY(6));  // pawn
    const bool pawnOnFile5 = scr.isHighLighted(0, 1) == tessaro_ns::BOOL_TRUE;
    const bool pawnOnRank1 = scr.isHighLighted(2, 0) == tessaro_ns::BOOL_TRUE;
    scr.clearSelection();
    scr.onLButtonDown(0, cellPixelX(2), cellPixelY(6));  // gold
    EXPECT_FALSE(pawnOnFile5);
    EXPECT_FALSE(pawnOnRank1);
    EXPECT_EQ(tessaro_ns::BOOL_TRUE, scr.isHighLighted(0, 1));
    EXPECT_EQ(tessaro_ns::BOOL_TRUE, scr.isHighLighted(2, 0));
}

TEST(BoardScreenDie, DisplayCellAndLevels) {
    BoardScreen scr;
    scr.resetGame();
    int col = 0, row = 0;
    scr.getDiceDisplayIndex(&col, &row);
    EXPECT_EQ(3, col);  // "DICE ROLL"
    EXPECT_EQ(2, row);
    EXPECT_EQ(6, scr.getConstraint());
    scr.setConstraint(4);
    scr.getDiceDisplayIndex(&col, &row);
    EXPECT_EQ(3, col);  // face 4 of black's die
    EXPECT_EQ(0, row);

    // The levels are the rows of the level table, level5 the last.
    EXPECT_EQ(ERR_FAILURE, scr.setComputerLevel(0, 6));
    EXPECT_EQ(ERR_FAILURE, scr.setComputerLevel(0, -1));
    EXPECT_EQ(0, scr.getComputerLevel(0));
    EXPECT_EQ(ERR_SUCCESS, scr.setComputerLevel(1, 2));
    EXPECT_EQ(2, scr.getComputerLevel(1));
    EXPECT_EQ(ERR_SUCCESS, scr.setComputerLevel(1, 5));
    EXPECT_EQ(5, scr.getComputerLevel(1));
}

// Reads the lines of a text file.
std::vector<std::string> readLines(const char* path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Runs a test in a fresh folder, where the board screen makes its record.
class InTempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        m_dir = std::string(base) + "tessaro-record-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_dir.c_str(), nullptr);
        GetCurrentDirectoryA(MAX_PATH, m_old);
        ASSERT_TRUE(SetCurrentDirectoryA(m_dir.c_str()));
    }
    void TearDown() override {
        SetCurrentDirectoryA(m_old);
        DeleteFileA((m_dir + "\\Kifu.txt").c_str());
        RemoveDirectoryA(m_dir.c_str());
    }
    std::string m_dir;
    char m_old[MAX_PATH] = {};
};

TEST_F(InTempFolder, RecordKeepsEveryMovePlayedAndUndoTakesNoLine) {
    {
        BoardScreen scr;
        scr.resetGame();
        ASSERT_EQ(ERR_SUCCESS, scr.setActionInput(0, 4, 0, 3, 0));  // black pawn 5d-5c
        ASSERT_EQ(ERR_SUCCESS, scr.setActionInput(4, 2, 4, 3, 0));  // white pawn 1b-1c
        ASSERT_EQ(ERR_SUCCESS, scr.setActionInput(1, 5, 1, 4, 0));  // black gold 4e-4d
        EXPECT_EQ(3u, readLines("Kifu.txt").size());

        EXPECT_EQ(ERR_SUCCESS, scr.playBackward());
        EXPECT_EQ(0, scr.getGameController().getCurrentPlayer());  // black's move taken back
        EXPECT_EQ(2u, scr.getGameController().getHistorySize());
        EXPECT_EQ(tessaro_ns::BOOL_FALSE, scr.isDiceRolled());
        EXPECT_EQ(3u, readLines("Kifu.txt").size());
        ASSERT_EQ(ERR_SUCCESS, scr.setActionInput(2, 5, 1, 4, 0));  // black silver 3e-4d
    }
    const std::vector<std::string> lines = readLines("Kifu.txt");
    ASSERT_EQ(4u, lines.size());
    // Each line is the move with piece names, as the game record notation has it.
    EXPECT_NE(lines[0].find("5453"), std::string::npos) << lines[0];
    EXPECT_NE(lines[3].find("3544"), std::string::npos) << lines[3];

    // A new board screen, as at a new start of the program, empties the record.
    BoardScreen fresh;
    EXPECT_TRUE(readLines("Kifu.txt").empty());
}

TEST_F(InTempFolder, UndoAtTheStartOnlyPassesTheTurn) {
    BoardScreen scr;
    scr.resetGame();
    MessageBoxAnswerer answerer;
    EXPECT_NE(ERR_SUCCESS, scr.playBackward());
    ASSERT_EQ(1u, answerer.texts().size());
    EXPECT_EQ("Cannot Rewind!\nBut Changed Player.", answerer.texts()[0]);
    EXPECT_EQ(1, scr.getGameController().getCurrentPlayer());
    EXPECT_EQ(6, scr.getConstraint());
}

TEST_F(InTempFolder, UnwritableRecordChangesNothingElse) {
    // A folder named Kifu.txt cannot be opened as a file.
    ASSERT_TRUE(CreateDirectoryA("Kifu.txt", nullptr));
    {
        BoardScreen scr;
        scr.resetGame();
        EXPECT_EQ(ERR_SUCCESS, scr.setActionInput(0, 4, 0, 3, 0));
        EXPECT_EQ(1u, scr.getGameController().getHistorySize());
        EXPECT_EQ(1, scr.getGameController().getCurrentPlayer());
    }
    RemoveDirectoryA("Kifu.txt");
}

}  // namespace
