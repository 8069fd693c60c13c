#ifndef TESSARO_TESTS_GAME_WINDOW_TEST_SUPPORT_H
#define TESSARO_TESTS_GAME_WINDOW_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <cstdint>
#include <ostream>

#include "BoardScreen.h"
#include "Common/ViewBuffer.h"
#include "Game/Sfen.h"
#include "Interface/TurnRule.h"
#include "TessaroApp.h"
#include "Win32/BitmapImage.h"
#include "Win32/GdiScope.h"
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

// A pixel's colour, read from a 24-bit image.
struct Colour {
    int r, g, b;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Colour& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline Colour colourAt(const tessaro_ns::Interface::PixelMatrix& img, int x, int y) {
    const std::uint8_t* p = img.getPixels(x, y);
    return {p[2], p[1], p[0]};
}

// A board screen with the real sprite sheets (loaded once for the suite)
// and an 832 x 640 frame to draw into.
class BoardWithSheets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_app = new tessaro_ns::Win32::TessaroApp();
        tessaro_ns::Win32::WindowDC dc(nullptr);
        ASSERT_EQ(tessaro_ns::ERR_SUCCESS,
                  s_app->loadBitmapResources(GetModuleHandle(nullptr), dc.get()));
    }
    static void TearDownTestSuite() {
        delete s_app;
        s_app = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(nullptr, s_app);
        m_frame.createBitmap(832, 640, 24);
        m_scr.setApplicationInstance(*s_app);
        m_scr.setupBitmapImages(*s_app);
        m_scr.resetGame();
    }
    // Whether a view cell shows only the background, lit or darkened; the
    // right-hand corners, where the file numbers and the counts stand, are
    // left out.
    bool cellIsEmpty(int x, int y) const {
        const tessaro_ns::Interface::PixelMatrix& back = s_app->getBackBitmap();
        const bool lit = y < 1 || y > 5 || m_scr.isHighLighted(x, y - 1) == tessaro_ns::BOOL_TRUE;
        for (int dy = 4; dy < 60; dy += 3) {
            for (int dx = 4; dx < 45; dx += 3) {
                const int px = (x + 1) * 64 + dx, py = (y + 1) * 64 + dy;
                Colour want = colourAt(back, px, py);
                if (!lit) {
                    want = {want.r / 2, want.g / 2, want.b / 2};
                }
                if (colourAt(m_frame, px, py) != want) {
                    return false;
                }
            }
        }
        return true;
    }

    static inline tessaro_ns::Win32::TessaroApp* s_app = nullptr;
    tessaro_ns::Win32::BitmapImage m_frame;
    BoardScreen m_scr;
};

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
