#include "Game/DieFilter.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "Common/TessaroConst.h"

namespace {

using namespace tessaro_ns;
using Game::BoardState;

// A list sorted by destination column: columns 1, 1, 2 (flagged), 4, 4.
BoardState::ActionList sampleList() {
    const int vCols[] = {1, 1, 2, 4, 4};
    BoardState::ActionList actList;
    for (int x : vCols) {
        BoardState::ActionData act = {x, 2, -1, -1, 0, 0, 0, 0, 0};
        act.fLegals = (x == 2) ? Common::ALF_IGNORE_CHECK : Common::ALF_LEGAL_ACTION;
        actList.push_back(act);
    }
    return actList;
}

TEST(DieFilterTest, ColumnRunOrTheWholeList) {
    const BoardState::ActionList actList = sampleList();
    const struct {
        PosCol xCol;
        int head;
        int tail;
    } s_tblCases[] = {
        {1, 0, 2},   // a run at the start
        {4, 3, 5},   // a run at the end
        {0, 0, 5},   // before every action
        {3, 0, 5},   // between two runs
        {2, 0, 5},   // only a flagged action lands there
        {-1, 0, 5},  // no column: any move
        {5, 0, 5},   // past the last column
    };
    for (const auto& c : s_tblCases) {
        Game::ActionListIter itrHead;
        Game::ActionListIter itrTail;
        Game::findDieColumnRun(actList, c.xCol, itrHead, itrTail);
        EXPECT_EQ(c.head, itrHead - actList.begin()) << "column " << c.xCol;
        EXPECT_EQ(c.tail, itrTail - actList.begin()) << "column " << c.xCol;
    }

    const BoardState::ActionList actNone;
    Game::ActionListIter itrHead;
    Game::ActionListIter itrTail;
    Game::findDieColumnRun(actNone, 2, itrHead, itrTail);
    EXPECT_TRUE(itrHead == actNone.end() && itrTail == actNone.end());
}

TEST(DieFilterTest, OnlyTheFacesOneToFiveNameAColumn) {
    const std::vector<std::pair<TDiceValue, PosCol>> vCases = {
        {1, 0}, {5, 4}, {6, -1}, {0, -1}, {-3, -1}, {7, -1}, {INT_MIN, -1}, {INT_MAX, -1}};
    for (const auto& c : vCases) {
        EXPECT_EQ(c.second, Game::getDieColumn(c.first)) << "die " << c.first;
    }
}

}  // namespace
