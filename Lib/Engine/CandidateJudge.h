#ifndef TESSARO_ENGINE_CANDIDATE_JUDGE_H
#define TESSARO_ENGINE_CANDIDATE_JUDGE_H

#include <vector>

#include "Common/ActionView.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Engine {

// The one-move judgement of the two strongest levels. Each candidate is
// tested, in list order, for an immediate mate (taken at once), for leaving
// the rival stuck outside check (never chosen while another is scored), for
// a mate threat (its follow-up mates, weighted by the die faces they need),
// and otherwise evaluated from captures, the rival's best die-allowed
// recapture, both sides' mobility and the promotion gain. Every candidate
// gets one trace line. Returns the index of the chosen candidate; actList
// holds at least two candidates legal for piTurn in stCur.
int judgeCandidates(const Game::BoardState::InternState& stCur, PlayerIndex piTurn,
                    const std::vector<Common::ActionView>& actList);

}  // namespace Engine
}  // namespace tessaro_ns

#endif
