// The game window's own code, start-up and turn flow, on the real window:
// the program's source is compiled into this test, so its window procedure,
// handlers and file-scope objects are the ones under test, driven by the
// messages a player's input would send.

#include "TessaroWin32.cpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Sfen.h"
#include "GameWindowTestSupport.h"
#include "Support/KifDiceReplay.h"

namespace {

using namespace tessaro_ns;

const char kInitialSfen[] = "rbsgk/4p/5/P4/KGSBR b - 1";

Game::SfenPosition initialPosition() {
    Game::SfenPosition pos;
    std::string error;
    EXPECT_TRUE(Game::parseSfen(kInitialSfen, pos, error)) << error;
    return pos;
}

BOOL CALLBACK findThreadBox(HWND hWnd, LPARAM lParam) {
    char cls[16] = {};
    GetClassNameA(hWnd, cls, sizeof(cls));
    if (std::string(cls) == "#32770" && IsWindowVisible(hWnd)) {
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
        HWND hBox = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &findThreadBox, reinterpret_cast<LPARAM>(&hBox));
        if (hBox == nullptr || s_active == nullptr) {
            return;
        }
        if (GetDlgItem(hBox, IDC_START_TEXT) != nullptr) {
            if (s_active->m_script) {
                s_active->m_script(hBox);
            }
            PostMessageW(GetDlgItem(hBox, IDOK), BM_CLICK, 0, 0);
            return;
        }
        char text[512] = {};
        GetDlgItemTextA(hBox, 0xFFFF, text, sizeof(text));
        s_active->m_messages.push_back(text);
        PostMessageW(hBox, WM_COMMAND, IDOK, 0);
    }

    static inline DialogAnswerer* s_active = nullptr;
    std::function<void(HWND)> m_script;
    UINT_PTR m_idTimer;
    std::vector<std::string> m_messages;
};

// Runs the thread's messages for a while, as the main loop would.
void pumpFor(DWORD msTime) {
    const DWORD tEnd = GetTickCount() + msTime;
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const LONG msLeft = LONG(tEnd - GetTickCount());
        if (msLeft <= 0) {
            return;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(msLeft), QS_ALLINPUT);
    }
}

// Runs the messages until the condition holds, for at most msBound.
bool pumpUntil(const std::function<bool()>& cond, DWORD msBound) {
    const DWORD tEnd = GetTickCount() + msBound;
    while (!cond()) {
        if (LONG(tEnd - GetTickCount()) <= 0) {
            return false;
        }
        pumpFor(20);
    }
    return true;
}

std::size_t playedMoves() {
    return g_scrBoard.getGameController().getHistorySize();
}

// The real main window, made once for the program as WinMain makes it.
class WindowFlowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const HINSTANCE hInst = GetModuleHandleA(nullptr);
        s_hWnd = createMainWindow(hInst);
        ASSERT_NE(s_hWnd, nullptr);
        Win32::appendLevelMenuItems(GetMenu(s_hWnd));
        g_theApp.getAnimationManager().setAnimationWindow(s_hWnd);
        ASSERT_TRUE(setupImages(s_hWnd, hInst));
        setupGame();
        ShowWindow(s_hWnd, SW_SHOWNOACTIVATE);
    }

    // Every test starts a fresh game between two people with automatic
    // dice, the quick level 0 on both sides.
    void SetUp() override {
        ASSERT_NE(s_hWnd, nullptr);
        KillTimer(s_hWnd, ENGINE_START_TIMER);
        for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
            g_dlgMatch.setPlayerType(side, MatchDialog::PLAYER_TYPE_MAN);
            g_dlgMatch.setDiceRollMode(side, MatchDialog::OPERATION_AUTO);
            g_dlgMatch.setEngineStart(side, MatchDialog::OPERATION_MANUAL);
            g_dlgMatch.setEngineLevel(side, 0);
            g_scrBoard.setComputerLevel(side, 0);
        }
        g_dlgMatch.clearRequests();
        g_scrDice.setVisibleFlag(ScreenLayer::LV_HIDDEN);
        g_scrProm.setVisibleFlag(ScreenLayer::LV_HIDDEN);
        // A dialog that left white the only person has turned the board
        // (turned back without a paint, which would roll a die).
        g_scrBoard.setBoardTurned(false);
        updateMenuChecks(GetMenu(s_hWnd));
        g_scrBoard.startNewGame(initialPosition());
        g_scrBoard.setDiceStart(g_rndGen);
        redraw(s_hWnd);
        pumpFor(50);
    }

    void TearDown() override {
        KillTimer(s_hWnd, ENGINE_START_TIMER);
        pumpFor(20);
    }

    static HWND s_hWnd;
};

HWND WindowFlowTest::s_hWnd = nullptr;

// --- start-up ----------------------------------------------------------------

TEST_F(WindowFlowTest, EachFrameImageThatCannotBeMadeIsToldAndTheOthersAreMade) {
    // Sizes no memory holds: a device image the system refuses, and a
    // memory image whose allocation fails.
    BitmapImage imgA, imgB, imgC, imgD;
    const FrameImagePlan plans[] = {
        {&imgA, 1 << 20, 1 << 20, FRAME_ON_DEVICE},
        {&imgB, WINDOW_WIDTH, WINDOW_HEIGHT, 24},
        {&imgC, 1 << 20, 1 << 20, 24},
        {&imgD, WINDOW_WIDTH, WINDOW_HEIGHT, FRAME_ON_DEVICE},
    };
    DialogAnswerer answerer;
    int numFailed = 0;
    {
        Win32::WindowDC dc(s_hWnd);
        numFailed = createFrameImages(s_hWnd, dc.get(), plans, 4);
    }
    EXPECT_EQ(numFailed, 2);
    EXPECT_EQ(answerer.messages(),
              std::vector<std::string>({"Not Enough Memory!", "Not Enough Memory!"}));
    EXPECT_NE(imgB.getPixels(), nullptr);
    EXPECT_NE(imgD.getPixels(), nullptr);
    EXPECT_EQ(imgA.getPixels(), nullptr);
    EXPECT_EQ(imgC.getPixels(), nullptr);
}

// --- a computer side whose die is chosen by hand ------------------------------

struct DialogStartCase {
    const char* name;
    int idStartButton;  // the start position button pressed before OK
};

const DialogStartCase kDialogStartCases[] = {
    {"a new game", IDC_START_INITIAL},
    {"the game going on", IDC_START_CURRENT},
};

TEST_F(WindowFlowTest, ComputerWithItsDieByHandWaitsForTheDieAfterTheDialog) {
    for (const DialogStartCase& c : kDialogStartCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        {
            DialogAnswerer answerer([&](HWND hDlg) {
                CheckRadioButton(hDlg, IDC_BLACK_DICE_AUTO, IDC_BLACK_DICE_MANUAL,
                                 IDC_BLACK_DICE_MANUAL);
                CheckRadioButton(hDlg, IDC_BLACK_START_AUTO, IDC_BLACK_START_MANUAL,
                                 IDC_BLACK_START_AUTO);
                CheckRadioButton(hDlg, IDC_START_INITIAL, IDC_START_CSA, c.idStartButton);
            });
            g_scrBoard.startNewGame(initialPosition());
            // Black's die is unset when the dialog opens: the person did not
            // choose it yet.
            g_dlgMatch.setDiceRollMode(Common::PLAYER_BLACK, MatchDialog::OPERATION_MANUAL);
            showMatchDialog(s_hWnd);
        }
        ASSERT_EQ(g_dlgMatch.getEngineStart(Common::PLAYER_BLACK), MatchDialog::OPERATION_AUTO);
        pumpFor(ENGINE_START_PAUSE_MS * 2);
        EXPECT_EQ(playedMoves(), 0u) << "black moved without its die";
        EXPECT_NE(g_scrBoard.isDiceRolled(), BOOL_TRUE);

        // The die chosen on the overlay (face 3) lets black move under it.
        rollDice(s_hWnd, 2);
        EXPECT_TRUE(pumpUntil([] { return playedMoves() == 1; }, 5000));
        Interface::GameController::ActionViewList actList;
        g_scrBoard.getGameController().writeActionList(actList);
        ASSERT_EQ(actList.size(), 1u);
        EXPECT_EQ(actList[0].xPlayNewCol, 3);
        KillTimer(s_hWnd, ENGINE_START_TIMER);
    }
}

// --- the position changes only between moves ---------------------------------

// Runs an action once, on this thread's timer, while the next move slides.
class DuringSlide {
public:
    explicit DuringSlide(std::function<void()> action)
        : m_action(std::move(action)), m_idTimer(SetTimer(nullptr, 0, 1, &onTimer)) {
        s_active = this;
    }
    ~DuringSlide() {
        KillTimer(nullptr, m_idTimer);
        s_active = nullptr;
    }
    bool ranDuringSlide() const { return m_flgRan; }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (s_active == nullptr || s_active->m_flgRan || !isAnimationRunning()) {
            return;
        }
        s_active->m_flgRan = true;
        s_active->m_action();
    }

    static inline DuringSlide* s_active = nullptr;
    std::function<void()> m_action;
    bool m_flgRan = false;
    UINT_PTR m_idTimer;
};

// Drags a piece from one view cell to another, as the mouse would.
void dragCell(HWND hWnd, int srcX, int srcY, int trgX, int trgY) {
    const auto at = [](int x, int y) {
        return MAKELPARAM(game_window_test::cellPixelX(x), game_window_test::cellPixelY(y));
    };
    SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at(srcX, srcY));
    SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, at(trgX, trgY));
    SendMessageA(hWnd, WM_LBUTTONUP, 0, at(trgX, trgY));
}

// Black's rook on 1e (view cell 4, 5) and the square 1d above it (4, 4).
const int ROOK_X = 4, ROOK_Y = 5, ROOK_TO_Y = 4;

int fieldAt(int viewX, int viewY) {
    Common::ViewBuffer bufView = {};
    g_scrBoard.getGameController().writeToViewBuffer(bufView);
    return bufView.fpBoard[viewY - BOARD_TOP_OFFSET][viewX];
}

TEST_F(WindowFlowTest, MoveIsNotPlayedOnAPositionReplacedDuringItsSlide) {
    const int rook = fieldAt(ROOK_X, ROOK_Y);
    ASSERT_NE(rook, Common::FIELD_EMPTY_SQUARE);
    // The die 1 lets the rook go 1e-1d.
    g_scrBoard.setConstraint(1);
    DuringSlide newGame([] { g_scrBoard.startNewGame(initialPosition()); });
    g_scrBoard.setActionInput(ROOK_X, ROOK_Y, ROOK_X, ROOK_TO_Y, Common::ALF_LEGAL_ACTION);
    ASSERT_TRUE(newGame.ranDuringSlide());
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_BLACK);
    EXPECT_EQ(fieldAt(ROOK_X, ROOK_Y), rook);
    EXPECT_EQ(fieldAt(ROOK_X, ROOK_TO_Y), Common::FIELD_EMPTY_SQUARE);
}

TEST_F(WindowFlowTest, MatchDialogChosenDuringASlideOpensAfterTheMove) {
    bool flgSlidingAtOpen = true;
    std::size_t movesAtOpen = 0;
    DialogAnswerer answerer([&](HWND hDlg) {
        flgSlidingAtOpen = isAnimationRunning();
        movesAtOpen = playedMoves();
        CheckRadioButton(hDlg, IDC_START_INITIAL, IDC_START_CSA, IDC_START_INITIAL);
    });
    g_scrBoard.setConstraint(1);
    DuringSlide menu([this] { SendMessageA(s_hWnd, WM_COMMAND, IDM_MATCH, 0); });
    dragCell(s_hWnd, ROOK_X, ROOK_Y, ROOK_X, ROOK_TO_Y);
    ASSERT_TRUE(menu.ranDuringSlide());
    ASSERT_TRUE(pumpUntil(
        [] {
            return g_dlgMatch.getStartRequest() == MatchDialog::START_UNCHANGED &&
                   g_uDeferredCommand == 0;
        },
        5000));
    pumpFor(100);
    EXPECT_FALSE(flgSlidingAtOpen);
    EXPECT_EQ(movesAtOpen, 1u);
    // The new game stands at its start, black to move, the rook at home.
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_BLACK);
    EXPECT_EQ(fieldAt(ROOK_X, ROOK_TO_Y), Common::FIELD_EMPTY_SQUARE);
}

// --- fair take-backs ------------------------------------------------------------

// Plays the first legal action of the side to move under its die, as a
// player's move on the board does, with the repaint that follows it.
void playFirstLegalAction(HWND hWnd) {
    Interface::GameController::ActionViewList actList;
    g_scrBoard.getGameController().makeLegalActionList(Common::ALF_LEGAL_ACTION,
                                                       g_scrBoard.getConstraint(), actList);
    ASSERT_FALSE(actList.empty());
    HandlerScope scope;
    g_scrBoard.playForward(actList.front());
    redraw(hWnd);
}

void clickUndoButton(HWND hWnd) {
    const LPARAM at = MAKELPARAM(UNDO_BUTTON_LEFT + 64, UNDO_BUTTON_TOP + 64);
    SendMessageA(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hWnd, WM_LBUTTONUP, 0, at);
}

// The number of moves in the KIF record as it would be saved now.
std::size_t recordedMoves() {
    const std::string text =
        g_scrBoard.getRecordSaver().makeKifText(g_scrBoard.getGameController());
    std::size_t count = 0;
    for (std::size_t at = text.find("*ダイス："); at != std::string::npos;
         at = text.find("*ダイス：", at + 1)) {
        ++count;
    }
    return count;
}

TEST_F(WindowFlowTest, TakeBackAgainstTheComputerUndoesItsReplyAndKeepsTheDie) {
    g_dlgMatch.setPlayerType(Common::PLAYER_WHITE, MatchDialog::PLAYER_TYPE_COM);
    g_dlgMatch.setEngineStart(Common::PLAYER_WHITE, MatchDialog::OPERATION_AUTO);
    ASSERT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    const TDiceValue blackDie = g_scrBoard.getConstraint();
    playFirstLegalAction(s_hWnd);
    ASSERT_TRUE(pumpUntil([] { return playedMoves() == 2; }, 5000)) << "white did not reply";
    ASSERT_TRUE(pumpUntil([] { return !isAnimationRunning(); }, 5000));

    clickUndoButton(s_hWnd);
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_BLACK);
    EXPECT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    EXPECT_EQ(g_scrBoard.getConstraint(), blackDie);
    EXPECT_EQ(recordedMoves(), 0u);
    // Black is to move with its die: nothing plays by itself.
    pumpFor(ENGINE_START_PAUSE_MS * 2);
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(g_scrBoard.getConstraint(), blackDie);
}

TEST_F(WindowFlowTest, TakeBackBetweenTwoPeopleUndoesOneMoveAndKeepsItsDie) {
    playFirstLegalAction(s_hWnd);
    pumpFor(50);
    ASSERT_EQ(currentPlayer(), Common::PLAYER_WHITE);
    ASSERT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    const TDiceValue whiteDie = g_scrBoard.getConstraint();
    playFirstLegalAction(s_hWnd);
    pumpFor(50);
    ASSERT_EQ(playedMoves(), 2u);

    clickUndoButton(s_hWnd);
    EXPECT_EQ(playedMoves(), 1u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_WHITE);
    EXPECT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    EXPECT_EQ(g_scrBoard.getConstraint(), whiteDie);
    EXPECT_EQ(recordedMoves(), 1u);

    // Nothing left to take back after the second: the box, and the turn passes.
    clickUndoButton(s_hWnd);
    DialogAnswerer answerer;
    clickUndoButton(s_hWnd);
    EXPECT_EQ(answerer.messages(),
              std::vector<std::string>({"Cannot Rewind!\nBut Changed Player."}));
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_WHITE);
}

// --- menus that say what they do -----------------------------------------------

bool isChecked(HWND hWnd, UINT wID) {
    return (GetMenuState(GetMenu(hWnd), wID, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// The marks of one side's items: "人間", or the one level it plays.
void expectSideMarks(HWND hWnd, PlayerIndex side, int levelChecked) {
    const UINT idMan = s_tblSideMenus[side].idMan;
    const UINT idLevel0 = s_tblSideMenus[side].idFirstLevel;
    EXPECT_EQ(isChecked(hWnd, idMan), levelChecked < 0) << "side " << side;
    const int numLevels = int(Engine::engineLevels().size());
    ASSERT_GE(numLevels, 4);
    for (int level = 0; level < numLevels; ++level) {
        ASSERT_NE(GetMenuState(GetMenu(hWnd), idLevel0 + level, MF_BYCOMMAND), UINT(-1));
        EXPECT_EQ(isChecked(hWnd, idLevel0 + level), level == levelChecked)
            << "side " << side << " level " << level;
    }
}

void sendCommand(HWND hWnd, UINT wID) {
    SendMessageA(hWnd, WM_COMMAND, wID, 0);
}

TEST_F(WindowFlowTest, SideMenusMarkThePersonOrTheLevelAndActOnIt) {
    SendMessageA(s_hWnd, WM_INITMENUPOPUP, WPARAM(GetMenu(s_hWnd)), 0);
    expectSideMarks(s_hWnd, Common::PLAYER_BLACK, -1);
    expectSideMarks(s_hWnd, Common::PLAYER_WHITE, -1);

    // A level makes the side a computer of that level that starts by itself.
    sendCommand(s_hWnd, IDM_WHITE_LEVEL0 + 2);
    expectSideMarks(s_hWnd, Common::PLAYER_WHITE, 2);
    expectSideMarks(s_hWnd, Common::PLAYER_BLACK, -1);
    EXPECT_EQ(g_dlgMatch.getPlayerType(Common::PLAYER_WHITE), MatchDialog::PLAYER_TYPE_COM);
    EXPECT_EQ(g_dlgMatch.getEngineLevel(Common::PLAYER_WHITE), 2);
    EXPECT_EQ(g_dlgMatch.getEngineStart(Common::PLAYER_WHITE), MatchDialog::OPERATION_AUTO);
    EXPECT_EQ(g_scrBoard.getComputerLevel(Common::PLAYER_WHITE), 2);
    playFirstLegalAction(s_hWnd);
    ASSERT_TRUE(pumpUntil([] { return playedMoves() == 2; }, 5000)) << "white did not answer";

    // "人間" makes it a person again: on its turn nothing moves by itself.
    sendCommand(s_hWnd, IDM_WHITE_MAN);
    expectSideMarks(s_hWnd, Common::PLAYER_WHITE, -1);
    EXPECT_EQ(g_dlgMatch.getPlayerType(Common::PLAYER_WHITE), MatchDialog::PLAYER_TYPE_MAN);
    EXPECT_EQ(g_dlgMatch.getEngineStart(Common::PLAYER_WHITE), MatchDialog::OPERATION_MANUAL);
    ASSERT_TRUE(pumpUntil([] { return !isAnimationRunning(); }, 5000));
    playFirstLegalAction(s_hWnd);
    pumpFor(ENGINE_START_PAUSE_MS * 2);
    EXPECT_EQ(playedMoves(), 3u);

    // What the dialog sets, the menu shows: black a computer at level 1.
    {
        DialogAnswerer answerer([](HWND hDlg) {
            CheckRadioButton(hDlg, IDC_BLACK_MAN, IDC_BLACK_COM, IDC_BLACK_COM);
            SendDlgItemMessageA(hDlg, IDC_BLACK_LEVEL, CB_SETCURSEL, 1, 0);
            CheckRadioButton(hDlg, IDC_BLACK_START_AUTO, IDC_BLACK_START_MANUAL,
                             IDC_BLACK_START_MANUAL);
        });
        showMatchDialog(s_hWnd);
    }
    expectSideMarks(s_hWnd, Common::PLAYER_BLACK, 1);
    expectSideMarks(s_hWnd, Common::PLAYER_WHITE, -1);
}

TEST_F(WindowFlowTest, DiceItemsSetAndMarkTheModeOfTheSideToMove) {
    g_dlgMatch.setDiceRollMode(Common::PLAYER_WHITE, MatchDialog::OPERATION_MANUAL);
    SendMessageA(s_hWnd, WM_INITMENUPOPUP, WPARAM(GetMenu(s_hWnd)), 0);
    EXPECT_FALSE(isChecked(s_hWnd, IDM_DICE_MANUAL));
    EXPECT_TRUE(isChecked(s_hWnd, IDM_DICE_AUTO));
    // On white's turn the marks show white's mode.
    playFirstLegalAction(s_hWnd);
    SendMessageA(s_hWnd, WM_INITMENUPOPUP, WPARAM(GetMenu(s_hWnd)), 0);
    EXPECT_TRUE(isChecked(s_hWnd, IDM_DICE_MANUAL));
    EXPECT_FALSE(isChecked(s_hWnd, IDM_DICE_AUTO));
    EXPECT_NE(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    // "自動" gives white automatic dice: the repaint rolls its die.
    sendCommand(s_hWnd, IDM_DICE_AUTO);
    EXPECT_EQ(g_dlgMatch.getDiceRollMode(Common::PLAYER_WHITE), MatchDialog::OPERATION_AUTO);
    EXPECT_EQ(g_dlgMatch.getDiceRollMode(Common::PLAYER_BLACK), MatchDialog::OPERATION_AUTO);
    EXPECT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
    EXPECT_TRUE(isChecked(s_hWnd, IDM_DICE_AUTO));
    EXPECT_FALSE(isChecked(s_hWnd, IDM_DICE_MANUAL));
    sendCommand(s_hWnd, IDM_DICE_MANUAL);
    EXPECT_EQ(g_dlgMatch.getDiceRollMode(Common::PLAYER_WHITE), MatchDialog::OPERATION_MANUAL);
    EXPECT_TRUE(isChecked(s_hWnd, IDM_DICE_MANUAL));
}

TEST_F(WindowFlowTest, NewGameItemStartsFromTheInitialPosition) {
    const int rook = fieldAt(ROOK_X, ROOK_Y);
    g_scrBoard.setConstraint(1);
    dragCell(s_hWnd, ROOK_X, ROOK_Y, ROOK_X, ROOK_TO_Y);
    pumpFor(50);
    ASSERT_EQ(playedMoves(), 1u);
    sendCommand(s_hWnd, IDM_FILE_NEW);
    EXPECT_EQ(playedMoves(), 0u);
    EXPECT_EQ(currentPlayer(), Common::PLAYER_BLACK);
    EXPECT_EQ(fieldAt(ROOK_X, ROOK_Y), rook);
    EXPECT_EQ(fieldAt(ROOK_X, ROOK_TO_Y), Common::FIELD_EMPTY_SQUARE);
    // Black's automatic die is rolled for the new game.
    EXPECT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);
}

// --- the record's dice replay from its header -----------------------------------

// The game: the window has drawn black's first die before the
// dialog re-seeds and starts a new game; during the game both sides roll
// automatically, a die is re-rolled by hand, the dice are re-seeded from
// the clock and two turns are taken back. The record's header and notes
// must give back every automatic die.
TEST_F(WindowFlowTest, RecordedDiceReplayFromTheHeader) {
    ASSERT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE);  // drawn from the old stream
    {
        DialogAnswerer answerer([](HWND hDlg) {
            CheckRadioButton(hDlg, IDC_SEED_TIME, IDC_SEED_VALUE, IDC_SEED_VALUE);
            SetDlgItemTextA(hDlg, IDC_SEED_TEXT, "424242");
            CheckRadioButton(hDlg, IDC_START_INITIAL, IDC_START_CSA, IDC_START_INITIAL);
        });
        showMatchDialog(s_hWnd);
    }
    pumpFor(50);
    const auto playTurns = [](int numTurns) {
        for (int i = 0; i < numTurns; ++i) {
            ASSERT_EQ(g_scrBoard.isDiceRolled(), BOOL_TRUE) << "turn " << i;
            playFirstLegalAction(s_hWnd);
            pumpFor(20);
        }
    };
    playTurns(3);
    // A die re-rolled by hand on the dice overlay, then the clock's seed.
    rollDice(s_hWnd, DICE_CHOICE_RANDOM);
    playTurns(2);
    {
        DialogAnswerer answerer;
        rollDice(s_hWnd, DICE_CHOICE_SEED);
    }
    clickUndoButton(s_hWnd);
    clickUndoButton(s_hWnd);
    pumpFor(20);
    playTurns(4);

    const std::string kif = g_scrBoard.getRecordSaver().makeKifText(g_scrBoard.getGameController());
    EXPECT_NE(kif.find("乱数シード：424242\n"), std::string::npos) << kif;
    const tessaro_test::KifDiceReplay replay = tessaro_test::replayKifDice(kif, kInitialSfen);
    EXPECT_EQ(replay.fault, "") << kif;
    EXPECT_EQ(replay.numMoves, int(playedMoves()));
    EXPECT_GE(replay.numRolled, 6) << kif;
}

// --- the turned board ----------------------------------------------------------

UINT flipItemState(HWND hWnd) {
    return GetMenuState(GetMenu(hWnd), IDM_VIEW_FLIP, MF_BYCOMMAND) & MF_CHECKED;
}

TEST_F(WindowFlowTest, FlipCommandAndItsShortcutTurnTheBoardAndCheckTheItem) {
    EXPECT_FALSE(g_scrBoard.isBoardTurned());
    EXPECT_EQ(flipItemState(s_hWnd), 0u);
    SendMessageA(s_hWnd, WM_COMMAND, IDM_VIEW_FLIP, 0);
    EXPECT_TRUE(g_scrBoard.isBoardTurned());
    EXPECT_EQ(flipItemState(s_hWnd), UINT(MF_CHECKED));

    // Ctrl+F through the program's accelerator table turns it back.
    const HACCEL hAccel = LoadAcceleratorsA(GetModuleHandleA(nullptr), kAcceleratorsName);
    ASSERT_NE(hAccel, nullptr);
    MSG msg = {s_hWnd, WM_KEYDOWN, 'F', 0, 0, {0, 0}};
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_NE(TranslateAcceleratorA(s_hWnd, hAccel, &msg), 0);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    pumpFor(20);
    EXPECT_FALSE(g_scrBoard.isBoardTurned());
    EXPECT_EQ(flipItemState(s_hWnd), 0u);

    // On the turned board a drag of black's rook (1e, seen at cell 0, 1)
    // one cell down plays 1e-1d.
    turnBoard(s_hWnd, true);
    g_scrBoard.setConstraint(Common::DICE_ANY_MOVE);
    dragCell(s_hWnd, 0, 1, 0, 2);
    Interface::GameController::ActionViewList actList;
    g_scrBoard.getGameController().writeActionList(actList);
    ASSERT_EQ(actList.size(), 1u);
    EXPECT_EQ(actList[0].xPlayOldCol * 10 + actList[0].yPlayOldRow, 15);
    EXPECT_EQ(actList[0].xPlayNewCol * 10 + actList[0].yPlayNewRow, 14);
}

TEST_F(WindowFlowTest, DialogTurnsTheBoardWhenWhiteIsTheOnlyPerson) {
    const struct {
        int blackStart, whiteStart;
        bool turnedBefore, turnedAfter;
    } cases[] = {
        {IDC_BLACK_START_AUTO, IDC_WHITE_START_MANUAL, false, true},   // white plays
        {IDC_BLACK_START_MANUAL, IDC_WHITE_START_AUTO, true, false},   // black plays
        {IDC_BLACK_START_MANUAL, IDC_WHITE_START_MANUAL, true, true},  // both: as left
        {IDC_BLACK_START_AUTO, IDC_WHITE_START_AUTO, false, false},    // nobody: as left
    };
    for (const auto& c : cases) {
        SetUp();
        turnBoard(s_hWnd, c.turnedBefore);
        {
            DialogAnswerer answerer([&](HWND hDlg) {
                CheckRadioButton(hDlg, IDC_BLACK_START_AUTO, IDC_BLACK_START_MANUAL, c.blackStart);
                CheckRadioButton(hDlg, IDC_WHITE_START_AUTO, IDC_WHITE_START_MANUAL, c.whiteStart);
            });
            showMatchDialog(s_hWnd);
        }
        KillTimer(s_hWnd, ENGINE_START_TIMER);
        EXPECT_EQ(g_scrBoard.isBoardTurned(), c.turnedAfter) << c.blackStart << c.whiteStart;
        EXPECT_EQ(flipItemState(s_hWnd) != 0, c.turnedAfter);
    }
}

TEST_F(WindowFlowTest, PromotionPanelOpensBesideItsTargetOnEitherSide) {
    // Black's silver on 4b may go to 4a: a promotion to choose.
    Game::SfenPosition pos;
    std::string error;
    ASSERT_TRUE(Game::parseSfen("4k/1S3/5/5/K4 b - 1", pos, error)) << error;
    for (bool turned : {false, true}) {
        SetUp();
        g_scrBoard.startNewGame(pos);
        turnBoard(s_hWnd, turned);
        g_scrBoard.setConstraint(Common::DICE_ANY_MOVE);
        int sx = 0, sy = 0, tx = 0, ty = 0;
        g_scrBoard.squareToCell(4, 2, &sx, &sy);
        g_scrBoard.squareToCell(4, 1, &tx, &ty);
        dragCell(s_hWnd, sx, sy, tx, ty);
        ASSERT_EQ(g_scrProm.getVisibleFlag(), ScreenLayer::LV_ENABLED) << turned;
        EXPECT_EQ(playedMoves(), 0u);
        // No larger than its two pictures, prompt and margins, over the board
        // beside the target cell: below it at the top, above it at the bottom.
        EXPECT_EQ(g_scrProm.getWidth(), g_scrProm.getFittedWidth());
        EXPECT_LT(g_scrProm.getWidth() * g_scrProm.getHeight(), 640 * 128 / 3);
        EXPECT_LE(g_scrProm.getLeft() + g_scrProm.getWidth(), VIEW_BOARD_WIDTH);
        const int cellTop = (ty + 1) * 64;
        if (turned) {
            EXPECT_EQ(g_scrProm.getTop() + g_scrProm.getHeight(), cellTop) << turned;
        } else {
            EXPECT_EQ(g_scrProm.getTop(), cellTop + 64) << turned;
        }
        // A click on the second picture plays the move with that form.
        const int px = g_scrProm.getLeft() + g_scrProm.getCellsLeft() + 64 + 32;
        const int py = g_scrProm.getTop() + g_scrProm.getCellsTop() + 32;
        const int chosen = g_scrBoard.getPromotionList()[1];
        SendMessageA(s_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(px, py));
        SendMessageA(s_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(px, py));
        EXPECT_EQ(g_scrProm.getVisibleFlag(), ScreenLayer::LV_HIDDEN);
        Interface::GameController::ActionViewList actList;
        g_scrBoard.getGameController().writeActionList(actList);
        ASSERT_EQ(actList.size(), 1u);
        EXPECT_EQ(actList[0].fpAfter, chosen);
        EXPECT_EQ(actList[0].xPlayNewCol * 10 + actList[0].yPlayNewRow, 41);
    }
}

}  // namespace
