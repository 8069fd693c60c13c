#ifndef TESSARO_TESTS_CONTROLLER_FIXTURE_H
#define TESSARO_TESTS_CONTROLLER_FIXTURE_H

#include <sstream>
#include <string>
#include <vector>

#include "Common/ViewBuffer.h"
#include "Interface/GameController.h"
#include "Support/SfenFixture.h"

namespace tessaro_test {

typedef tessaro_ns::Interface::GameController GameController;
typedef GameController::ActionView ActionView;
typedef GameController::ActionViewList ActionViewList;

// Starts a fresh game on the controller from a position named as SFEN.
inline void loadPosition(GameController& gcCtrl, const std::string& sfen) {
    const tessaro_ns::Game::SfenPosition pos = positionOf(sfen);
    tessaro_ns::Common::ViewBuffer bufView = {};
    tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, bufView);
    gcCtrl.setupPosition(bufView, pos.turn);
}

// The coordinate notation of each action without names and without the
// trailing space of a move that does not promote.
inline std::vector<std::string> moveTexts(const GameController& gcCtrl,
                                          const ActionViewList& actList) {
    std::vector<std::string> vTexts;
    for (const ActionView& actView : actList) {
        std::ostringstream out;
        gcCtrl.writeActionViewSfen(actView, tessaro_ns::BOOL_FALSE, out);
        std::string text = out.str();
        if (!text.empty() && text.back() == ' ') {
            text.pop_back();
        }
        vTexts.push_back(text);
    }
    return vTexts;
}

}  // namespace tessaro_test

#endif
