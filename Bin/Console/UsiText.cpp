/*
 * Converts between the game's actions and USI text, and prepares engine lines and received text
 * for use. Moves are compared as text only, so findUsiMove depends on usiMoveText writing each
 * action the way the engine does.
 */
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
            // The result points into actList, so it is valid only as long as the caller's list is
            // left unchanged.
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

std::string quotedPrefix(const std::string& text, std::size_t maxBytes) {
    static const char s_tblHex[] = "0123456789abcdef";
    std::string out = "'";
    const std::size_t numShown = text.size() < maxBytes ? text.size() : maxBytes;
    for (std::size_t i = 0; i < numShown; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            out += "\\x";
            // The high four bits come first: byte 0x1b gives 1 and then b, shown as \x1b.
            out += s_tblHex[ch >> 4];
            out += s_tblHex[ch & 15];
        }
    }
    if (numShown < text.size()) {
        // The count is the full length of the text, not the part cut off.
        out += "...(" + std::to_string(text.size()) + " bytes)";
    }
    return out + "'";
}

}  // namespace Console
}  // namespace tessaro_ns
