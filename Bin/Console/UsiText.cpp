#include "UsiText.h"

#include <sstream>

#include "Game/BoardState.h"
#include "Game/Sfen.h"

namespace tessaro_ns {
namespace Console {

std::string usiMoveText(const Common::ActionView& actView) {
    Game::BoardState::ActionData actData;
    Game::BoardState::encodeActionData(actView, &actData);
    return Game::writeUsiAction(actData);
}

const Common::ActionView* findUsiMove(const std::vector<Common::ActionView>& actList,
                                      const std::string& text) {
    for (const Common::ActionView& actView : actList) {
        if (usiMoveText(actView) == text) {
            return &actView;
        }
    }
    return nullptr;
}

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> vWords;
    std::string word;
    while (in >> word) {
        vWords.push_back(word);
    }
    return vWords;
}

}  // namespace Console
}  // namespace tessaro_ns
