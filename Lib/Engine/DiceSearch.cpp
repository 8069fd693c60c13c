/*
 * Turns a position held in a view buffer into a win rate, either for a known die or averaged over
 * a roll still to come. Both entry points decode the view and list the legal moves. A side without
 * a move is judged on the spot; otherwise the moves in the die's column go to a searcher. A side
 * in check ignores the die and may play any move.
 */
#include "Engine/DiceSearch.h"

#include <cmath>

#include "Common/TessaroConst.h"
#include "DiceSearcher.h"
#include "Game/BoardState.h"
#include "Game/DieFilter.h"

namespace tessaro_ns {
namespace Engine {

namespace {

typedef Game::BoardState BoardState;

// The legal moves of side in view, sorted by destination column.
void listMoves(const BoardState& bsCur, PlayerIndex side, BoardState::ActionList& actList) {
    actList.clear();
    bsCur.makeLegalActionList(side, Common::ALF_LEGAL_ACTION, actList);
}

TurnSearch searchMoves(const BoardState& bsCur, PlayerIndex side, TDiceValue die,
                       const BoardState::ActionList& actFull, const SearchLimits& limits) {
    TurnSearch turn = {};
    Game::ActionListIter itHead, itTail;
    Game::findDieColumnRun(actFull, Game::getDieColumn(die), itHead, itTail);
    const std::vector<BoardState::ActionData> rootMoves(itHead, itTail);
    // A new searcher starts with an empty table, so each call searches from scratch and gets the
    // full limits for itself.
    DiceSearcher searcher;
    const DiceSearcher::Result result =
        searcher.search(bsCur.getInternState(), side, rootMoves, limits, nullptr);
    turn.found = BOOL_TRUE;
    BoardState::decodeActionData(result.best, &turn.bestMove);
    turn.winRate = result.value;
    // After a depth is cut short, best and value may come from it, while depth still names the
    // last finished one.
    turn.depth = result.depth;
    turn.nodes = result.nodes;
    turn.pv.resize(result.pv.size());
    for (std::size_t i = 0; i < result.pv.size(); ++i) {
        BoardState::decodeActionData(result.pv[i], &turn.pv[i]);
    }
    return turn;
}

}  // namespace

TurnSearch searchTurn(const Common::ViewBuffer& view, PlayerIndex side, TDiceValue die,
                      const SearchLimits& limits) {
    BoardState bsCur;
    bsCur.encodeFromViewBuffer(view);
    BoardState::TBitBoard bbFrom;
    const bool inCheck = bsCur.isCheckState(side, bbFrom) != 0;
    BoardState::ActionList actFull;
    listMoves(bsCur, side, actFull);
    if (actFull.empty()) {
        TurnSearch turn = {};
        turn.found = BOOL_FALSE;
        BoardState::ActionList actRival;
        listMoves(bsCur, side ^ Common::PLAYER_OPPOSITE, actRival);
        // The same verdict as the searcher's terminalValue, without its ply adjustment.
        turn.winRate = (inCheck || actRival.empty()) ? 0.0 : 1.0;
        return turn;
    }
    return searchMoves(bsCur, side, inCheck ? Common::DICE_ANY_MOVE : die, actFull, limits);
}

double estimateBeforeRoll(const Common::ViewBuffer& view, PlayerIndex side,
                          const SearchLimits& limits) {
    BoardState bsCur;
    bsCur.encodeFromViewBuffer(view);
    BoardState::TBitBoard bbFrom;
    const bool inCheck = bsCur.isCheckState(side, bbFrom) != 0;
    BoardState::ActionList actFull;
    listMoves(bsCur, side, actFull);
    // The die changes nothing here, so a single search already is the average.
    if (actFull.empty() || inCheck) {
        return searchTurn(view, side, Common::DICE_ANY_MOVE, limits).winRate;
    }
    // Faces whose column has no move play as the 6.
    const double anyMove = searchMoves(bsCur, side, Common::DICE_ANY_MOVE, actFull, limits).winRate;
    // The 6 is counted first. With columns worth 0.4 and 0.6 and none else, the sum is 0.6 + 0.4 +
    // 0.6 + 3 * 0.6 = 3.4, giving about 0.567.
    double sum = anyMove;
    for (TDiceValue face = 1; face < Common::DICE_ANY_MOVE; ++face) {
        bool hasColumn = false;
        for (const BoardState::ActionData& act : actFull) {
            hasColumn = hasColumn || act.xNewCol == Game::getDieColumn(face);
        }
        sum += hasColumn ? searchMoves(bsCur, side, face, actFull, limits).winRate : anyMove;
    }
    return sum / Common::DICE_MAX_VALUE;
}

int winRateToCp(double winRate) {
    const double limit = 30000.0;
    // Exactly 0 or 1 would make winRateToScore divide by zero. Rates above about 0.9975 all end at
    // 30000.
    const double p = winRate < 1e-9 ? 1e-9 : (winRate > 1.0 - 1e-9 ? 1.0 - 1e-9 : winRate);
    const double cp = DiceSearcher::winRateToScore(p);
    return static_cast<int>(std::lround(cp < -limit ? -limit : (cp > limit ? limit : cp)));
}

}  // namespace Engine
}  // namespace tessaro_ns
