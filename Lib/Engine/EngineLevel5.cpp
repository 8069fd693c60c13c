/*
 * Chooses a move by handing the candidates the die allows to a DiceSearcher that the engine
 * creates once and uses for each decision. The limits and listener set beforehand shape the
 * search; its value is then kept for getLastEstimate and its best move is decoded into the
 * caller's record. Finished depths reach the listener as SearchReport records, with moves in the
 * shared view form.
 */
#include "EngineLevel5.h"

#include <string>

#include "DiceSearcher.h"
#include "Engine/DiceSearch.h"
#include "EngineTrace.h"

namespace tessaro_ns {
namespace Engine {

namespace {

// The report of a search result, in shared records.
SearchReport makeReport(const DiceSearcher::Result& result) {
    SearchReport report;
    report.depth = result.depth;
    report.nodes = result.nodes;
    report.timeMs = result.timeMs;
    report.winRate = result.value;
    report.scoreCp = winRateToCp(result.value);
    report.pv.resize(result.pv.size());
    for (std::size_t i = 0; i < result.pv.size(); ++i) {
        Game::BoardState::decodeActionData(result.pv[i], &report.pv[i]);
    }
    return report;
}

}  // namespace

EngineLevel5::EngineLevel5()
    : m_ptrSearcher(new DiceSearcher()),
      m_limits(),
      m_listener(),
      m_flgEstimate(false),
      m_lastEstimate(0.5) {
    // This move time holds until setSearchLimits replaces the whole set of limits.
    m_limits.moveTimeMs = DEFAULT_SEARCH_MOVE_TIME_MS;
}

EngineLevel5::~EngineLevel5() {}

void EngineLevel5::setSearchLimits(const SearchLimits& limits) {
    m_limits = limits;
}

Boolean EngineLevel5::getLastEstimate(double& winRate) const {
    // Before the first completed search winRate stays untouched, so the initial 0.5 is never
    // handed out.
    if (!m_flgEstimate) {
        return BOOL_FALSE;
    }
    winRate = m_lastEstimate;
    return BOOL_TRUE;
}

void EngineLevel5::setSearchListener(const std::function<void(const SearchReport&)>& listener) {
    m_listener = listener;
}

// Searches the allowed candidates, a lone one too (for its estimate), and
// traces the answer in one line.
ErrCode EngineLevel5::computeBestAction(const ViewBuffer& vbCur, PlayerIndex piTurn,
                                        TConstraint vCons, ActionView& actRet) {
    BoardState bsCur;
    ActionViewList actList;
    ErrCode errRet = ERR_SUCCESS;
    // openDecision writes a lone candidate into this copy, so actRet changes only once the search
    // has answered.
    ActionView actLone = actRet;
    // A lone candidate also returns true, but with ERR_SUCCESS, and goes on to the search. Only an
    // empty list leaves here, which keeps rootMoves non-empty as search requires; the previous
    // estimate then stays in place.
    if (openDecision(vbCur, piTurn, vCons, bsCur, actList, actLone, &errRet) &&
        errRet != ERR_SUCCESS) {
        return errRet;
    }

    std::vector<ActionData> rootMoves(actList.size());
    for (std::size_t i = 0; i < actList.size(); ++i) {
        BoardState::encodeActionData(actList[i], &rootMoves[i]);
    }
    std::function<void(const DiceSearcher::Result&)> onDepth;
    // Without a listener onDepth stays empty, and no report is built.
    if (m_listener) {
        onDepth = [this](const DiceSearcher::Result& result) { m_listener(makeReport(result)); };
    }
    const DiceSearcher::Result result =
        m_ptrSearcher->search(bsCur.getInternState(), piTurn, rootMoves, m_limits, onDepth);
    BoardState::decodeActionData(result.best, &actRet);
    m_flgEstimate = true;
    m_lastEstimate = result.value;

    // "# INFO : depth 5 nodes 48211 best 25->14=4 winrate 0.62": the origin
    // is 0 0 for a drop, the figure after "=" the piece code on arrival.
    const ActionData& best = result.best;
    // Squares are stored from 0 and printed from 1: column 1, row 4 shows as 25.
    TraceLine trcLine;
    trcLine << "# INFO : depth " << result.depth << " nodes "
            << std::to_string(result.nodes).c_str() << " best " << (best.xOldCol + 1)
            << (best.yOldRow + 1) << "->" << (best.xNewCol + 1) << (best.yNewRow + 1) << "="
            << best.fpAfter << " winrate " << result.value;
    trcLine.endLine();
    return ERR_SUCCESS;
}

}  // namespace Engine
}  // namespace tessaro_ns
