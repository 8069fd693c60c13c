#ifndef TESSARO_TESTS_GAME_WINDOW_TEST_SUPPORT_H
#define TESSARO_TESTS_GAME_WINDOW_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "Common/ViewBuffer.h"
#include "Game/Sfen.h"
#include "Interface/TurnRule.h"
#include "Win32/WindowsHeader.h"

namespace game_window_test {

using tessaro_ns::Win32::BoardScreen;

// Window pixel at the middle of view cell (x, y).
inline int cellPixelX(int x) {
    return (x + 1) * 64 + 32;
}
inline int cellPixelY(int y) {
    return (y + 1) * 64 + 32;
}

// Puts an SFEN position on the board screen's controller.
inline void setupSfen(BoardScreen& scr, const std::string& sfen) {
    tessaro_ns::Game::SfenPosition pos;
    std::string error;
    ASSERT_TRUE(tessaro_ns::Game::parseSfen(sfen, pos, error)) << error;
    tessaro_ns::Common::ViewBuffer bufView = {};
    tessaro_ns::Game::BoardState::copyToViewBuffer(pos.state, bufView);
    ASSERT_EQ(tessaro_ns::ERR_SUCCESS, scr.getGameController().setupPosition(bufView, pos.turn));
    scr.clearSelection();
}

// Plays moves given in the game's coordinate notation ("5453", "3231+",
// "P*34") on a controller, each one found in the legal list; the turn
// passes as in the game.
inline void playMoves(tessaro_ns::Interface::GameController& gcCtrl,
                      const std::vector<std::string>& vMoves) {
    for (const std::string& move : vMoves) {
        tessaro_ns::Interface::GameController::ActionViewList actList;
        gcCtrl.makeLegalActionList(tessaro_ns::Common::ALF_LEGAL_ACTION,
                                   tessaro_ns::Common::DICE_ANY_MOVE, actList);
        bool flgFound = false;
        for (const auto& actView : actList) {
            std::ostringstream out;
            gcCtrl.writeActionViewSfen(actView, tessaro_ns::BOOL_FALSE, out);
            std::string text = out.str();
            if (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            if (text == move) {
                tessaro_ns::Interface::playTurnAction(gcCtrl, actView);
                flgFound = true;
                break;
            }
        }
        ASSERT_TRUE(flgFound) << move << " is not legal";
    }
}

// Answers every message box of this thread with OK while it lives, keeping
// the texts it saw. The boxes run their own modal loop, which dispatches
// this thread timer.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() : m_idTimer(SetTimer(nullptr, 0, 20, &MessageBoxAnswerer::onTimer)) {
        s_active = this;
    }
    ~MessageBoxAnswerer() {
        KillTimer(nullptr, m_idTimer);
        s_active = nullptr;
    }
    const std::vector<std::string>& texts() const { return m_texts; }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        // Only this thread's boxes: other test programs share the display.
        HWND hBox = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &MessageBoxAnswerer::findBox,
                          reinterpret_cast<LPARAM>(&hBox));
        if (hBox == nullptr || s_active == nullptr) {
            return;
        }
        char text[512] = {};
        // The text of a message box is its static control 0xFFFF.
        GetDlgItemTextA(hBox, 0xFFFF, text, sizeof(text));
        s_active->m_texts.push_back(text);
        PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    }

    static BOOL CALLBACK findBox(HWND hWnd, LPARAM lParam) {
        char cls[16] = {};
        GetClassNameA(hWnd, cls, sizeof(cls));
        if (std::string(cls) == "#32770" && IsWindowVisible(hWnd)) {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }

    static inline MessageBoxAnswerer* s_active = nullptr;
    UINT_PTR m_idTimer;
    std::vector<std::string> m_texts;
};

}  // namespace game_window_test

#endif
