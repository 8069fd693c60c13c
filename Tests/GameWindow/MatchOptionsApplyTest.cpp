// What the match dialog's options do to the game: the real dialog is
// answered as a player would, then its requests are carried out on a board
// layer, the overlays and the die generator, as the window does after OK.

#include "MatchOptionsApply.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "BoardScreen.h"
#include "ChoiceScreen.h"
#include "Common/MersenneTwister.h"
#include "GameWindowTestSupport.h"
#include "Interface/TurnRule.h"
#include "Resource.h"
#include "Win32/MatchDialog.h"
#include "Win32/OwnerWindowForTests.h"

namespace {

using namespace tessaro_ns;
using Win32::BoardScreen;
using Win32::MatchDialog;
using Win32::ScreenLayer;
typedef std::vector<std::string> Lines;

BOOL CALLBACK findThreadDialog(HWND hWnd, LPARAM lParam) {
    wchar_t cls[16] = {};
    GetClassNameW(hWnd, cls, 16);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Answers this thread's dialogs while it lives: the match dialog with a
// script, then OK; a message box with OK, keeping its text.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<void(HWND)> script = nullptr)
        : m_script(std::move(script)), m_idTimer(SetTimer(nullptr, 0, 10, &onTimer)) {
        s_active = this;
    }
    ~DialogAnswerer() {
        KillTimer(nullptr, m_idTimer);
        s_active = nullptr;
    }
    const std::vector<std::string>& messages() const { return m_messages; }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        HWND hTop = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &findThreadDialog, reinterpret_cast<LPARAM>(&hTop));
        if (hTop == nullptr || s_active == nullptr) {
            return;
        }
        if (GetDlgItem(hTop, IDC_START_TEXT) != nullptr) {
            if (s_active->m_script) {
                s_active->m_script(hTop);
                s_active->m_script = nullptr;
                PostMessageW(GetDlgItem(hTop, IDOK), BM_CLICK, 0, 0);
            }
            return;
        }
        char text[512] = {};
        GetDlgItemTextA(hTop, 0xFFFF, text, sizeof(text));
        s_active->m_messages.push_back(text);
        PostMessageW(hTop, WM_COMMAND, IDOK, 0);
    }

    static inline DialogAnswerer* s_active = nullptr;
    std::function<void(HWND)> m_script;
    UINT_PTR m_idTimer;
    std::vector<std::string> m_messages;
};

Game::SfenPosition positionOf(const std::string& sfen) {
    Game::SfenPosition pos = {};
    std::string error;
    EXPECT_TRUE(Game::parseSfen(sfen, pos, error)) << error;
    return pos;
}

void check(HWND hDlg, int id) {
    SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

void setText(HWND hDlg, int id, const std::string& text) {
    SetWindowTextA(GetDlgItem(hDlg, id), text.c_str());
}

std::string readFile(const std::string& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

Lines readLines(const std::string& path) {
    std::ifstream in(path.c_str());
    Lines lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The numbered lines of a KIF record: moves and ending.
Lines kifMoves(const std::string& kif) {
    Lines vFound;
    std::istringstream in(kif);
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 4 && line.compare(0, 3, "   ") == 0) {
            vFound.push_back(line);
        }
    }
    return vFound;
}

// A board layer in a fresh folder (it writes "Kifu.txt" where it runs), an
// owner window for the dialog, and the objects the window keeps.
class MatchOptionsApply : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_hOwner = win32_test::createOwnerWindow(L"TessaroApplyTestOwner", 60, 60);
    }
    static void TearDownTestSuite() { DestroyWindow(s_hOwner); }

    void SetUp() override {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        m_dir = std::string(base) + "tessaro-options-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_dir.c_str(), nullptr);
        GetCurrentDirectoryA(MAX_PATH, m_old);
        ASSERT_TRUE(SetCurrentDirectoryA(m_dir.c_str()));
        m_ptrBoard = new BoardScreen();
        m_ptrBoard->resetGame();
        // As the window starts its first game: the dice from the seeded stream.
        m_ptrBoard->setDiceStart(m_rndGen);
    }
    void TearDown() override {
        delete m_ptrBoard;
        for (const char* name :
             {"Kifu.txt", "game.kifu", "game-2.kifu", "game-3.kifu", "game-4.kifu"}) {
            DeleteFileA((m_dir + "\\" + name).c_str());
        }
        SetCurrentDirectoryA(m_old);
        RemoveDirectoryA(m_dir.c_str());
    }

    // Shows the dialog, lets the script set its controls, presses OK and
    // carries out what OK asked for.
    // The boxes it shows are answered and their texts kept in m_messages.
    void confirm(const std::function<void(HWND)>& script, std::time_t tNow = 0) {
        DialogAnswerer answerer(script);
        ASSERT_EQ(IDOK, m_dlg.showModalDialog(IDD_MATCH_DIALOG, s_hOwner));
        Win32::applyMatchOptions(m_dlg, *m_ptrBoard, m_scrDice, m_scrProm, m_rndGen, tNow);
        m_messages = answerer.messages();
    }

    // Plays black pawn 5d-5c and white pawn 1b-1c.
    void playTwoMoves() {
        ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(0, 4, 0, 3, 0));
        ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(4, 2, 4, 3, 0));
    }

    static inline HWND s_hOwner = nullptr;
    std::string m_dir;
    char m_old[MAX_PATH] = {};
    BoardScreen* m_ptrBoard = nullptr;
    Win32::DiceScreen m_scrDice;
    Win32::PromotionScreen m_scrProm;
    Common::MersenneTwister m_rndGen{13579};
    MatchDialog m_dlg;
    std::vector<std::string> m_messages;
};

TEST_F(MatchOptionsApply, EachStartChoiceStartsTheGameAsAtStartUp) {
    const struct {
        const char* what;
        int button;
        const char* text;
        const char* sfen;  // the position afterwards; nullptr: the game goes on
    } s_tblCases[] = {
        {"平手", IDC_START_INITIAL, "", "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"SFEN 指定", IDC_START_SFEN, "4k/5/4G/5/K4 w G 1", "4k/5/4G/5/K4 w G 1"},
        {"CSA 指定", IDC_START_CSA, "PI,-", "rbsgk/4p/5/P4/KGSBR w - 1"},
        {"現在の局面", IDC_START_CURRENT, "", nullptr},
        {"no button", 0, "", nullptr},
    };
    for (const auto& c : s_tblCases) {
        SCOPED_TRACE(c.what);
        m_ptrBoard->startNewGame(positionOf(Game::INITIAL_SFEN));
        playTwoMoves();
        m_ptrBoard->setConstraint(3);
        m_ptrBoard->onLButtonDown(0, game_window_test::cellPixelX(1),
                                  game_window_test::cellPixelY(6));
        m_scrDice.setVisibleFlag(ScreenLayer::LV_ENABLED);
        m_scrProm.setVisibleFlag(ScreenLayer::LV_ENABLED);

        confirm([&](HWND h) {
            if (c.button != 0) {
                check(h, c.button);
            }
            setText(h, IDC_START_TEXT, c.text);
        });
        const Interface::GraphicalInterface& gc = m_ptrBoard->getGameController();
        BoardScreen::BoardCoord selX = 0;
        BoardScreen::BoardCoord selY = 0;
        m_ptrBoard->getSelectedCell(&selX, &selY);
        if (c.sfen == nullptr) {
            EXPECT_EQ(2u, gc.getHistorySize());
            EXPECT_EQ(ScreenLayer::LV_ENABLED, m_scrDice.getVisibleFlag());
            continue;
        }
        EXPECT_EQ(c.sfen,
                  Game::writeSfen(gc.getBoardState().getInternState(), gc.getCurrentPlayer()));
        EXPECT_EQ(0u, gc.getHistorySize());
        EXPECT_EQ(6, m_ptrBoard->getConstraint());
        EXPECT_EQ(BOOL_FALSE, m_ptrBoard->isDiceRolled()) << "the paint rolls an automatic die";
        EXPECT_EQ(-1, selX);
        EXPECT_EQ(ScreenLayer::LV_HIDDEN, m_scrDice.getVisibleFlag());
        EXPECT_EQ(ScreenLayer::LV_HIDDEN, m_scrProm.getVisibleFlag());
        EXPECT_EQ(MatchDialog::START_UNCHANGED, m_dlg.getStartRequest()) << "OK acts once";
    }
}

TEST_F(MatchOptionsApply, KifuKeepsTheEarlierGameAndTheNewOneFollowsAnEmptyLine) {
    playTwoMoves();
    confirm([](HWND h) { check(h, IDC_START_INITIAL); });
    confirm([](HWND h) { check(h, IDC_START_INITIAL); });
    ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(0, 4, 0, 3, 0));
    const Lines lines = readLines("Kifu.txt");
    ASSERT_EQ(4u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("5453"));
    EXPECT_NE(std::string::npos, lines[1].find("1213"));
    EXPECT_EQ("", lines[2]);
    EXPECT_NE(std::string::npos, lines[3].find("5453"));
}

TEST_F(MatchOptionsApply, TheSameSeedGivesTheSameDice) {
    auto drawDice = [](Common::MersenneTwister& rnd) {
        std::vector<int> dice;
        for (int i = 0; i < 24; ++i) {
            dice.push_back(Interface::drawDieValue(rnd));
        }
        return dice;
    };
    Common::MersenneTwister rndExpected(24680);
    const std::vector<int> expected = drawDice(rndExpected);
    for (int round = 0; round < 2; ++round) {
        drawDice(m_rndGen);
        confirm([](HWND h) {
            check(h, IDC_SEED_VALUE);
            setText(h, IDC_SEED_TEXT, "24680");
        });
        EXPECT_EQ(expected, drawDice(m_rndGen)) << "round " << round;
    }

    // The clock's seed is shown at the next opening and replays the same way.
    confirm([](HWND h) { check(h, IDC_SEED_TIME); }, 1234567);
    EXPECT_EQ(1234567u, m_dlg.getSeedValue());
    Common::MersenneTwister rndClock(1234567);
    EXPECT_EQ(drawDice(rndClock), drawDice(m_rndGen));
    // OK without a seed button leaves the stream alone.
    Common::MersenneTwister rndGoesOn(1234567);
    drawDice(rndGoesOn);
    confirm([](HWND) {});
    EXPECT_EQ(drawDice(rndGoesOn), drawDice(m_rndGen));
}

TEST_F(MatchOptionsApply, AutoSaveWritesTheGameAfterMovesUndoAndNewGames) {
    // A person is named as in the dialog, a computer by the level in play.
    m_dlg.setPlayerName(0, "Taro");
    m_ptrBoard->setComputerLevel(1, 2);
    playTwoMoves();
    confirm([](HWND h) {
        check(h, IDC_RECORD_AUTOSAVE);
        setText(h, IDC_RECORD_FILE, "game.kifu");
    });
    // The game so far goes to the file at once.
    std::string kif = readFile("game.kifu");
    EXPECT_EQ(0u, kif.find("#KIF version=2.0 encoding=UTF-8\n"));
    EXPECT_NE(std::string::npos, kif.find("\n先手：Taro\n後手：Level 2\n乱数シード：13579\n"))
        << kif;
    EXPECT_EQ(Lines({"   1 ５三歩(54)", "   2 １三歩(12)"}), kifMoves(kif));

    ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(1, 5, 1, 4, 0));  // black gold 4e-4d
    EXPECT_EQ(3u, kifMoves(readFile("game.kifu")).size());
    EXPECT_NE(std::string::npos, readFile("game.kifu").find("   3 ４四金(45)\n*ダイス：6\n"));
    m_ptrBoard->playBackward();
    EXPECT_EQ(2u, kifMoves(readFile("game.kifu")).size());

    // The new game goes to a file of its own: the record of the two moves
    // is kept.
    confirm([](HWND h) {
        check(h, IDC_START_SFEN);
        setText(h, IDC_START_TEXT, "4k/5/4G/5/K4 b G 1");
    });
    EXPECT_EQ(2u, kifMoves(readFile("game.kifu")).size());
    kif = readFile("game-2.kifu");
    EXPECT_NE(std::string::npos, kif.find("| ・ ・ ・ ・v玉|一\n")) << kif;
    EXPECT_EQ(Lines(), kifMoves(kif));
}

// A new game never saves over the record of the game before it: it goes to
// the same name with a number added, told in a box and shown in the dialog,
// unless the player types or picks the name again for it.
TEST_F(MatchOptionsApply, NewGameKeepsTheRecordOfTheGameBefore) {
    confirm([](HWND h) {
        check(h, IDC_RECORD_AUTOSAVE);
        setText(h, IDC_RECORD_FILE, "game.kifu");
    });
    playTwoMoves();
    confirm([](HWND h) { check(h, IDC_START_INITIAL); });
    EXPECT_EQ(2u, kifMoves(readFile("game.kifu")).size());
    EXPECT_EQ(Lines(), kifMoves(readFile("game-2.kifu")));
    EXPECT_EQ("game-2.kifu", m_dlg.getRecordFile());
    EXPECT_EQ(std::vector<std::string>({"The record of the last game stays in 'game.kifu'.\nThe "
                                        "new game is saved to 'game-2.kifu'."}),
              m_messages);

    // The menu's new game does the same, counting on.
    ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(0, 4, 0, 3, 0));
    {
        DialogAnswerer answerer;
        Win32::startInitialGame(m_dlg, *m_ptrBoard, m_scrDice, m_scrProm, m_rndGen);
        EXPECT_EQ(1u, answerer.messages().size());
    }
    EXPECT_EQ(1u, kifMoves(readFile("game-2.kifu")).size());
    EXPECT_EQ(Lines(), kifMoves(readFile("game-3.kifu")));

    // The name in use typed again is the player's choice: the new game is
    // saved there.
    ASSERT_EQ(ERR_SUCCESS, m_ptrBoard->setActionInput(0, 4, 0, 3, 0));
    EXPECT_EQ(1u, kifMoves(readFile("game-3.kifu")).size());
    confirm([](HWND h) {
        check(h, IDC_START_INITIAL);
        setText(h, IDC_RECORD_FILE, "game-3.kifu");
        SendDlgItemMessageA(h, IDC_RECORD_FILE, EM_SETMODIFY, TRUE, 0);
    });
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Lines(), kifMoves(readFile("game-3.kifu")));
    EXPECT_EQ("game-3.kifu", m_ptrBoard->getRecordSaver().getFile());
}

TEST_F(MatchOptionsApply, AFileThatCannotBeWrittenIsToldOnceAndTheGameGoesOn) {
    const std::string bad = "no-such-folder\\game.kifu";
    {
        DialogAnswerer answerer;
        m_dlg.setAutoSave(true);
        m_dlg.setRecordFile(bad);
        Win32::applyMatchOptions(m_dlg, *m_ptrBoard, m_scrDice, m_scrProm, m_rndGen, 0);
        playTwoMoves();
        m_ptrBoard->playBackward();
        ASSERT_EQ(1u, answerer.messages().size());
        EXPECT_EQ(0u, answerer.messages()[0].find("Cannot write the record file '" + bad + "'."))
            << answerer.messages()[0];
    }
    EXPECT_EQ(1u, m_ptrBoard->getGameController().getHistorySize());
    EXPECT_FALSE(m_ptrBoard->getRecordSaver().isSaving());
}

}  // namespace
