// The game window: entry point, window procedure, painting, menu commands,
// mouse handlers and the turn flow, all working on the file-scope objects
// below. Everything runs on the window's thread.

#include <cstddef>
#include <ctime>
#include <new>
#include <string>

#include "BestMoveText.h"
#include "BoardScreen.h"
#include "ChoiceScreen.h"
#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Engine/EngineLevels.h"
#include "Interface/TurnRule.h"
#include "LevelMenu.h"
#include "MatchOptionsApply.h"
#include "MoveListPanel.h"
#include "Resource.h"
#include "StatusLine.h"
#include "TessaroApp.h"
#include "WindowScale.h"
#include "Win32/BitmapImage.h"
#include "Win32/BitmapResource.h"
#include "Win32/GdiScope.h"
#include "Win32/MatchDialog.h"
#include "Win32/WindowsHeader.h"

namespace {

using namespace tessaro_ns;
using Win32::BitmapImage;
using Win32::BitmapResource;
using Win32::BoardScreen;
using Win32::DiceScreen;
using Win32::MatchDialog;
using Win32::MoveListPanel;
using Win32::PromotionScreen;
using Win32::ScreenLayer;
using Win32::StatusLine;
using Win32::TessaroApp;

typedef Common::MersenneTwister RandomGenerator;
typedef RandomGenerator::TResultInt RandResult;

// Board geometry, as the board layer has it.
const int POS_NUM_COLS = BoardScreen::POS_NUM_COLS;
const int POS_NUM_ROWS = BoardScreen::POS_NUM_ROWS;
const int BOARD_TOP_OFFSET = BoardScreen::BOARD_TOP_OFFSET;
const int BOARD_LEFT_OFFSET = BoardScreen::BOARD_LEFT_OFFSET;
const int LEFT_MARGIN = BoardScreen::LEFT_MARGIN;
const int TOP_MARGIN = BoardScreen::TOP_MARGIN;
const int SQUARE_WIDTH = BoardScreen::SQUARE_WIDTH;
const int SQUARE_HEIGHT = BoardScreen::SQUARE_HEIGHT;
const int VIEW_NUM_COLS = BoardScreen::VIEW_NUM_COLS;
const int VIEW_NUM_ROWS = BoardScreen::VIEW_NUM_ROWS;

// The client area (x right, y down; right and bottom edges excluded):
//
//   board layer     0,   0 .. 448, 640
//   die box       448,  64 .. 576, 192
//   "AI Think."   608,  64 .. 736, 192
//   "Matta"       448, 224 .. 576, 352
//   move list     584, 200 .. 824, 504
//   status line   456, 520 .. 824, 632
//   past position 456, 360 .. 568, 504, while the move list shows one
//   dice overlay  224, 128 .. 608, 512, in a 4-pixel red frame
//   promotion     a small panel over the board beside the target square
const int WINDOW_WIDTH = 832;
const int WINDOW_HEIGHT = 640;
const int VIEW_BOARD_LEFT = 0;
const int VIEW_BOARD_TOP = 0;
const int VIEW_BOARD_WIDTH = 448;
const int VIEW_BOARD_HEIGHT = 640;
const int DICE_WIDTH = 128;
const int DICE_HEIGHT = 128;
const int DICE_SCREEN_WIDTH = 384;
const int DICE_SCREEN_HEIGHT = 384;
const int CURRENT_DICE_LEFT = 448;
const int CURRENT_DICE_TOP = 64;
const int CURRENT_DICE_RIGHT = 576;
const int CURRENT_DICE_BOTTOM = 192;
const int START_ENGINE_LEFT = 608;
const int START_ENGINE_TOP = 64;
const int START_ENGINE_RIGHT = 736;
const int START_ENGINE_BOTTOM = 192;
const int UNDO_BUTTON_LEFT = 448;
const int UNDO_BUTTON_TOP = 224;
const int UNDO_BUTTON_RIGHT = 576;
const int UNDO_BUTTON_BOTTOM = 352;
const int RESOURCE_ID_RUN_ENGINE = 16;
const int RESOURCE_ID_UNDO = 14;
const RandResult RANDOM_MAX_VALUE = 268435455;

const int MOVE_LIST_LEFT = 584;
const int MOVE_LIST_TOP = 200;
const int MOVE_LIST_WIDTH = 240;
const int MOVE_LIST_HEIGHT = 304;
const int STATUS_LEFT = 456;
const int STATUS_TOP = 520;
const int STATUS_WIDTH = 368;
const int STATUS_HEIGHT = 112;
const int PAST_MARK_LEFT = 456;
const int PAST_MARK_TOP = 360;
const int PAST_MARK_WIDTH = 112;
const int PAST_MARK_HEIGHT = 144;

const int DICE_FRAME_WIDTH = 4;
const int DICE_SHEET_COLUMNS = 6;

// Choices of the dice overlay: 0..5 the faces, then the three commands.
enum { DICE_CHOICE_RANDOM = 6, DICE_CHOICE_SEED = 7, DICE_CHOICE_UNDO = 8 };

// The pause before a computer move that starts by itself. It runs on a
// timer, so that a long chain of automatic moves returns to the message
// loop between moves instead of growing the stack.
const UINT_PTR ENGINE_START_TIMER = 1;
const UINT ENGINE_START_PAUSE_MS = 500;
// A pause that ends inside a nested loop (an animation, a message box, the
// dialog) is taken up again shortly after, from the main loop.
const UINT ENGINE_START_RETRY_MS = 50;

// A command that replaces or rewinds the game, chosen while a piece slides
// or a banner runs, waits on this timer until the animation has ended: the
// position changes only between moves.
const UINT_PTR DEFERRED_COMMAND_TIMER = 2;

const char g_szClassName[] = "TessaroWindow";
const char kWindowTitle[] = "Tessaro (WIN32)";
const char kMainMenuName[] = "IDM_MAIN_MENU";
const char kAcceleratorsName[] = "IDA_MAIN_ACCEL";
const wchar_t kPromotionPrompt[] = L"成りますか？";
// Message boxes without a caption show an empty title bar: a null caption
// would read "Error" over questions such as "Exit OK?".
const char kNoCaption[] = "";

// The file-scope objects, constructed in this order before WinMain and
// destroyed in reverse order after it.
TessaroApp g_theApp;
BoardScreen g_scrBoard;
DiceScreen g_scrDice;
PromotionScreen g_scrProm;
MatchDialog g_dlgMatch;
HWND g_hCapture = nullptr;
BitmapResource g_imgDice;
BitmapImage g_imgScreen;
BitmapImage g_imgWork;
BitmapImage g_imgBoard;
BitmapImage g_imgPromote;
RandomGenerator g_rndGen;
MoveListPanel g_scrMoves;
StatusLine g_scrStatus;
StatusLine g_scrPastMark;

// The last move "AI Think." proposed, shown on the status line for as long
// as the game stands where it was asked for: the same position and die.
struct HintState {
    bool flgValid;
    std::string text;
    int winPercent;
    unsigned uPositionStamp;
    BoardScreen::TConstraint die;
};
HintState g_hint = {};

// How many of the program's handlers are running below the current message:
// 0 when the main loop dispatches it. The engine-start timer waits for 0,
// so the computer never moves inside a message box, the dialog or an
// animation, where the state on which that code relies would change under it.
int g_nHandlerDepth = 0;

// The command waiting for the animation to end, or 0.
UINT g_uDeferredCommand = 0;

// Dots per inch of the monitor the window is on: the frame is shown scaled
// by g_uDpi / 96 and the pointer mapped back (96 until the window exists).
UINT g_uDpi = 96;
Win32::FramePresenter g_framePresenter;

struct HandlerScope {
    HandlerScope() { ++g_nHandlerDepth; }
    ~HandlerScope() { --g_nHandlerDepth; }
};

LRESULT onLButtonDown(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
LRESULT onLButtonUp(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
LRESULT onMouseMove(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
void onLButtonUpInBoard(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
void onLButtonUpInDiceScreen(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
void onLButtonUpInPromotion(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
void onLButtonUpInMoveList(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
void onLButtonUpIgnored(HWND, DWORD, UINT, UINT) {}
LRESULT onCommandMenuClick(HWND hWnd, UINT wID, UINT wNotify);
void returnToGame();
void updateMenuChecks(HMENU hMenu);
Boolean rollDice(HWND hWnd, int pidSel);
Boolean startComputerEngine(HWND hWnd, Boolean fAuto);
Boolean loadMatchSettings(const MatchDialog& dlgMatch, BoardScreen& scrBoard);

// The layers of the client area, bottom first. Each is painted in this
// order when it is not hidden, into its image and then onto the frame at
// its rectangle (with a coloured frame around it when frameWidth is above
// 0). A choice layer, while enabled, takes every release and keeps presses
// and moves from everything else; otherwise a release goes to the topmost
// enabled layer whose rectangle holds it, and to the bottom layer when none
// does. Adding a panel is one class and one line here.
struct WindowLayer {
    ScreenLayer* layer;
    BitmapImage* image;
    bool flgChoice;
    int frameWidth;  // a red frame this wide around the layer, 0 for none
    void (*onRelease)(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos);
};

const WindowLayer g_tblLayers[] = {
    {&g_scrBoard, &g_imgBoard, false, 0, onLButtonUpInBoard},
    {&g_scrStatus, &g_imgWork, false, 0, onLButtonUpIgnored},
    {&g_scrPastMark, &g_imgWork, false, 0, onLButtonUpIgnored},
    {&g_scrMoves, &g_imgWork, false, 0, onLButtonUpInMoveList},
    {&g_scrDice, &g_imgWork, true, DICE_FRAME_WIDTH, onLButtonUpInDiceScreen},
    {&g_scrProm, &g_imgPromote, true, 0, onLButtonUpInPromotion},
};
const int NUM_LAYERS = int(sizeof(g_tblLayers) / sizeof(g_tblLayers[0]));

// The choice the person has to make first (the die, a promotion), or null.
const WindowLayer* findOpenChoice() {
    for (int i = NUM_LAYERS - 1; i >= 0; --i) {
        const WindowLayer& wl = g_tblLayers[i];
        if (wl.flgChoice && wl.layer->getVisibleFlag() == ScreenLayer::LV_ENABLED) {
            return &wl;
        }
    }
    return nullptr;
}

bool isChoiceOpen() {
    return findOpenChoice() != nullptr;
}

// The layer a release at a window position goes to.
const WindowLayer& findReleaseLayer(UINT xPos, UINT yPos) {
    if (const WindowLayer* choice = findOpenChoice()) {
        return *choice;
    }
    for (int i = NUM_LAYERS - 1; i > 0; --i) {
        const WindowLayer& wl = g_tblLayers[i];
        const ScreenLayer& layer = *wl.layer;
        if (layer.getVisibleFlag() == ScreenLayer::LV_ENABLED &&
            layer.isInside(int(xPos) - layer.getLeft(), int(yPos) - layer.getTop())) {
            return wl;
        }
    }
    return g_tblLayers[0];
}

// Paints every layer that is not hidden onto the frame, bottom first.
void paintLayers() {
    for (const WindowLayer& wl : g_tblLayers) {
        const ScreenLayer& layer = *wl.layer;
        if (layer.getVisibleFlag() == ScreenLayer::LV_HIDDEN) {
            continue;
        }
        if (wl.frameWidth > 0) {
            g_imgScreen.drawRectangle(layer.getLeft() - wl.frameWidth,
                                      layer.getTop() - wl.frameWidth,
                                      layer.getWidth() + 2 * wl.frameWidth,
                                      layer.getHeight() + 2 * wl.frameWidth, 255, 0, 0);
        }
        layer.drawScreenLayer(wl.image);
        g_imgScreen.copyRectangle(layer.getLeft(), layer.getTop(), layer.getWidth(),
                                  layer.getHeight(), *wl.image, 0, 0);
    }
}

bool isAnimationRunning() {
    return g_theApp.isAnimationRunning() == BOOL_TRUE;
}

PlayerIndex currentPlayer() {
    return g_scrBoard.getGameController().getCurrentPlayer();
}

// While the move list shows a past position, the game waits: the board
// takes no move, the die is not rolled and the computer does not start.
bool isBrowsing() {
    return g_scrMoves.isBrowsing();
}

bool isInRect(UINT xPos, UINT yPos, int left, int top, int right, int bottom) {
    const int x = int(xPos);
    const int y = int(yPos);
    return x >= left && x < right && y >= top && y < bottom;
}

// Repaints the whole client area at once, keeping the background.
void redraw(HWND hWnd) {
    InvalidateRect(hWnd, nullptr, FALSE);
    UpdateWindow(hWnd);
}

// Starts the pause before the side to move's computer player moves by
// itself; a pause already running starts over.
void armEngineStart(HWND hWnd, UINT msDelay) {
    SetTimer(hWnd, ENGINE_START_TIMER, msDelay, nullptr);
}

// Tests whether the die of the turn is known: chosen or rolled, or 6 for a
// side in check, which plays with 6 whatever is chosen.
bool isDieOfTurnSet() {
    return g_scrBoard.isDiceRolled() == BOOL_TRUE ||
           Interface::isTurnDieForced(g_scrBoard.getGameController());
}

// Tests whether the side to move moves by itself now: its computer starts by
// itself, and only once its die is set, so that it never moves without it.
bool isReadyToMoveByItself() {
    return g_dlgMatch.getEngineStart(currentPlayer()) == MatchDialog::OPERATION_AUTO &&
           isDieOfTurnSet();
}

// Starts the pause before the side to move's move when it moves by itself.
void armEngineStartIfReady(HWND hWnd) {
    if (isReadyToMoveByItself()) {
        armEngineStart(hWnd, ENGINE_START_PAUSE_MS);
    }
}

// Ends the pause: the move is computed now, for the position and the side to
// move as they are at this moment, and only if that side still starts by
// itself.
void onEngineStartTimer(HWND hWnd) {
    KillTimer(hWnd, ENGINE_START_TIMER);
    // A choice the person has opened on an overlay is made first: the move
    // would otherwise pass the turn under an open die or promotion choice.
    // A past position on show holds the computer back as well.
    if (g_nHandlerDepth > 0 || isAnimationRunning() || isChoiceOpen() || isBrowsing()) {
        armEngineStart(hWnd, ENGINE_START_RETRY_MS);
        return;
    }
    if (isReadyToMoveByItself()) {
        HandlerScope scope;
        startComputerEngine(hWnd, BOOL_TRUE);
    }
}

// What a side is called on the status line: its computer level when a
// computer plays it (or it moves by itself), else the person's name.
std::string sideLabel(PlayerIndex side) {
    if (g_dlgMatch.getPlayerType(side) == MatchDialog::PLAYER_TYPE_COM ||
        g_dlgMatch.getEngineStart(side) == MatchDialog::OPERATION_AUTO) {
        return "Level " + std::to_string(g_dlgMatch.getEngineLevel(side));
    }
    // The dialog keeps the name in the ANSI code page; the line is UTF-8.
    const std::string name = Win32::ansiToUtf8(g_dlgMatch.getPlayerName(side));
    return name.empty() ? std::string("人間") : name;
}

bool isHintCurrent() {
    return g_hint.flgValid && g_scrBoard.getPositionStamp() == g_hint.uPositionStamp &&
           g_scrBoard.getConstraint() == g_hint.die;
}

// Remembers the proposal of "AI Think." for the status line.
void setHint(const Common::ActionView& actHint) {
    const Interface::GameController& gcCtrl = g_scrBoard.getGameController();
    g_hint.flgValid = true;
    g_hint.text = Win32::makeHintText(gcCtrl, actHint);
    // The level that proposed it may have estimated its chance of winning.
    g_hint.winPercent = Win32::readWinPercent(gcCtrl, gcCtrl.getCurrentPlayer());
    g_hint.uPositionStamp = g_scrBoard.getPositionStamp();
    g_hint.die = gcCtrl.getConstraint();
}

// Gives the status line and the mark of a past position what they show;
// the layer table paints them with the move list.
void updatePanels() {
    Win32::StatusState stState = {};
    Win32::readGameStatus(g_scrBoard.getGameController(), stState);
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        stState.sideLabels[side] = sideLabel(side);
    }
    stState.flgDieSet = g_scrBoard.isDiceRolled() == BOOL_TRUE;
    stState.die = g_scrBoard.getConstraint();
    stState.winPercent = -1;
    if (isHintCurrent()) {
        stState.hint = g_hint.text;
        stState.winPercent = g_hint.winPercent;
    }
    stState.shownPly = g_scrMoves.getShownPly();
    g_scrStatus.setState(stState);
    g_scrPastMark.setTexts(Win32::makePastPositionMark(g_scrMoves.getShownPly()));
    g_scrPastMark.setVisibleFlag(isBrowsing() ? ScreenLayer::LV_DISABLED : ScreenLayer::LV_HIDDEN);
}

// Rolls the automatic die of the turn. The record notes where the dice
// stream stands before the draw, so that its dice replay from its header
// also after a re-seed, a take-back or a die drawn by hand.
void rollAutomaticDie(HWND hWnd) {
    const Interface::GameController& gcCtrl = g_scrBoard.getGameController();
    if (!isAnimationRunning() && gcCtrl.isCheckState(currentPlayer()) != BOOL_TRUE) {
        g_scrBoard.getRecordSaver().noteDieDraw(gcCtrl.getHistorySize(), g_rndGen);
    }
    rollDice(hWnd, DICE_CHOICE_RANDOM);
}

LRESULT onPaint(HWND hWnd, HDC hDC) {
    // A drag whose capture was taken away (another window, a message box)
    // ends here.
    if (g_hCapture == hWnd && GetCapture() != hWnd) {
        g_hCapture = nullptr;
        g_scrBoard.clearSelection();
    }
    // The list follows every change of the game (moves, take-backs, a new
    // game) and tells the board which position to draw.
    g_scrMoves.updateGame(g_scrBoard.getGameController(), g_scrBoard.getRecordSaver().getDice());
    g_scrBoard.setShownPly(g_scrMoves.getShownPly());
    // Automatic dice: rolled by the paint that first shows the turn, before
    // it draws, so that the frame shows the lighting of the die.
    if (g_dlgMatch.getDiceRollMode(currentPlayer()) == MatchDialog::OPERATION_AUTO &&
        g_scrBoard.isDiceRolled() != BOOL_TRUE && !isBrowsing()) {
        rollAutomaticDie(hWnd);
    }
    g_imgScreen.drawRectangle(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, 0, 0, 0);

    // The die box and the two buttons lie beside the board, under the overlays.
    int col = 0;
    int row = 0;
    g_scrBoard.getDiceDisplayIndex(&col, &row);
    g_imgScreen.copyRectangle(CURRENT_DICE_LEFT, CURRENT_DICE_TOP, DICE_WIDTH, DICE_HEIGHT,
                              g_imgDice, col * DICE_WIDTH, row * DICE_HEIGHT);
    g_imgScreen.copyRectangle(START_ENGINE_LEFT, START_ENGINE_TOP, DICE_WIDTH, DICE_HEIGHT,
                              g_imgDice, (RESOURCE_ID_RUN_ENGINE % DICE_SHEET_COLUMNS) * DICE_WIDTH,
                              (RESOURCE_ID_RUN_ENGINE / DICE_SHEET_COLUMNS) * DICE_HEIGHT);
    g_imgScreen.copyRectangle(UNDO_BUTTON_LEFT, UNDO_BUTTON_TOP, DICE_WIDTH, DICE_HEIGHT, g_imgDice,
                              (RESOURCE_ID_UNDO % DICE_SHEET_COLUMNS) * DICE_WIDTH,
                              (RESOURCE_ID_UNDO / DICE_SHEET_COLUMNS) * DICE_HEIGHT);
    updatePanels();
    paintLayers();
    g_scrBoard.drawDraggedPiece(&g_imgScreen);

    Win32::Animation& anim = g_theApp.getAnimationManager();
    anim.drawAnimation(g_imgScreen);
    g_framePresenter.presentFrame(hDC, g_imgScreen, g_uDpi);

    // One animation step per paint.
    if (anim.getAnimationFlag() == BOOL_TRUE) {
        anim.stepAnimation();
        const int msWait = anim.getWaitMilliSeconds();
        if (msWait > 0) {
            Sleep(DWORD(msWait));
        }
    }
    return 0;
}

LRESULT callPaintHandler(HWND hWnd) {
    Win32::PaintScope paint(hWnd);
    return onPaint(hWnd, paint.get());
}

// Sets the die of the side to move from a choice of the dice overlay (0..5
// a face, 6 a random roll, 7 a new seed, negative no choice) and lets a
// computer side that starts by itself move after the pause.
Boolean rollDice(HWND hWnd, int pidSel) {
    if (isAnimationRunning()) {
        return BOOL_FALSE;
    }
    const Interface::GameController& gcCtrl = g_scrBoard.getGameController();
    if (Interface::isTurnDieForced(gcCtrl)) {
        // The turn rule gives a side in check its 6, whatever was asked,
        // and draws nothing.
        g_scrBoard.setConstraint(Interface::rollTurnDie(gcCtrl, g_rndGen));
    } else if (pidSel == DICE_CHOICE_SEED) {
        // The match dialog shows the seed in effect.
        const RandomGenerator::TSeedValue uSeed = RandomGenerator::TSeedValue(std::time(nullptr));
        g_rndGen.setSeedValue(uSeed);
        g_dlgMatch.setSeedValue(uSeed);
        MessageBoxA(nullptr, "Set Random Seed By Current Time", "OK", MB_OK);
    } else if (pidSel >= DICE_CHOICE_RANDOM) {
        g_scrDice.setVisibleFlag(ScreenLayer::LV_HIDDEN);
        g_scrBoard.setConstraint(Interface::drawDieValue(g_rndGen));
    } else if (pidSel >= 0) {
        g_scrDice.setVisibleFlag(ScreenLayer::LV_HIDDEN);
        g_scrBoard.setConstraint(pidSel + 1);
    }
    g_scrBoard.clearSelection();
    g_scrBoard.updateHighLightInfo();
    redraw(hWnd);

    // The redraw may already have passed the turn; a choice that set no die
    // (a new seed, a release outside the overlay) starts nothing.
    armEngineStartIfReady(hWnd);
    return BOOL_TRUE;
}

// Lets the side to move's computer player choose an action under the die
// and plays it at once (fAuto), or proposes it in the "Best Move" box.
Boolean startComputerEngine(HWND hWnd, Boolean fAuto) {
    if (isAnimationRunning() || isBrowsing()) {
        return BOOL_FALSE;
    }
    g_scrBoard.clearSelection();
    Common::ActionView actView = {};
    if (g_scrBoard.getGameController().computeBestAction(actView) != ERR_SUCCESS) {
        MessageBoxA(hWnd, "CHECK MATE", "GAME OVER", MB_OK);
        InvalidateRect(hWnd, nullptr, FALSE);
        return BOOL_FALSE;
    }
    if (fAuto == BOOL_TRUE) {
        g_scrBoard.playForward(actView);
    } else {
        // The status line names the proposal in the record's words while
        // the box is up, and after Cancel until a move is played.
        setHint(actView);
        redraw(hWnd);
        const std::string text = Win32::makeBestMoveText(actView);
        if (MessageBoxA(hWnd, text.c_str(), "Best Move", MB_OKCANCEL) == IDOK) {
            g_scrBoard.playForward(actView);
        }
    }
    redraw(hWnd);
    return BOOL_TRUE;
}

// Gives both sides the computer players of the dialog's levels.
Boolean loadMatchSettings(const MatchDialog& dlgMatch, BoardScreen& scrBoard) {
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        scrBoard.setComputerLevel(side, dlgMatch.getEngineLevel(side));
    }
    return BOOL_TRUE;
}

LRESULT onLButtonDown(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    if (isAnimationRunning()) {
        return 0;
    }
    // Presses do not reach the board while a choice is open.
    if (isChoiceOpen()) {
        return 0;
    }
    const ScreenLayer::EventResult result = g_scrBoard.onLButtonDown(fwKeys, int(xPos), int(yPos));
    // A press that selects a cell holds the mouse, so that a drag released
    // outside the window still ends on the board.
    BoardScreen::BoardCoord selX = -1;
    BoardScreen::BoardCoord selY = -1;
    g_scrBoard.getSelectedCell(&selX, &selY);
    if (selX >= 0 && g_scrBoard.getDragDropMode() != BoardScreen::DDM_CLICKS) {
        SetCapture(hWnd);
        g_hCapture = hWnd;
    }
    if (result == ScreenLayer::EH_RESULT_REDRAW) {
        redraw(hWnd);
    }
    return 0;
}

LRESULT onMouseMove(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    if (isChoiceOpen()) {
        return 0;
    }
    if (g_scrBoard.onMouseMove(fwKeys, int(xPos), int(yPos)) == ScreenLayer::EH_RESULT_REDRAW) {
        redraw(hWnd);
    }
    return 0;
}

// Takes back the last turn: against a computer that starts by itself its
// reply and the player's move together, else one move; the restored turn
// keeps its die. A side to move that starts by itself then moves again.
void takeBackTurn(HWND hWnd) {
    bool flgStartsByItself[Common::NUM_PLAYERS] = {};
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        flgStartsByItself[side] = g_dlgMatch.getEngineStart(side) == MatchDialog::OPERATION_AUTO;
    }
    g_scrBoard.takeBack(
        Interface::countTakeBackActions(g_scrBoard.getGameController(), flgStartsByItself));
    g_scrDice.setVisibleFlag(ScreenLayer::LV_HIDDEN);
    redraw(hWnd);
    armEngineStartIfReady(hWnd);
}

void onLButtonUpInDiceScreen(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    g_scrDice.dispatchLButtonUp(fwKeys, xPos, yPos);
    const int idxSel = g_scrDice.getUserSelect();
    if (idxSel == DICE_CHOICE_UNDO) {
        takeBackTurn(hWnd);
    } else {
        rollDice(hWnd, idxSel);
    }
    redraw(hWnd);
}

void onLButtonUpInPromotion(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    g_scrProm.dispatchLButtonUp(fwKeys, xPos, yPos);
    const PieceIndex idxSel = g_scrProm.getUserSelect();
    // Without a choice the overlay stays open: it cannot be skipped.
    if (idxSel >= 0) {
        g_scrProm.setVisibleFlag(ScreenLayer::LV_HIDDEN);
        g_scrBoard.setPromotionOption(idxSel);
    }
    redraw(hWnd);
}

// Places the promotion choice, as small as its pictures and prompt allow,
// over the board next to the target square: centred on its column, below it
// when it lies in the upper half of the board as shown, above it otherwise,
// so that the target stays in sight; kept inside the board layer.
void placePromotionChoice() {
    BoardScreen::BoardCoord x = -1;
    BoardScreen::BoardCoord y = -1;
    g_scrBoard.getPendingTarget(&x, &y);
    g_scrProm.setPieceSheet(g_scrBoard.getPieceSheet());
    const int w = g_scrProm.getFittedWidth();
    const int h = g_scrProm.getFittedHeight();
    g_scrProm.setWidth(w);
    g_scrProm.setHeight(h);
    const int cellX = LEFT_MARGIN + x * SQUARE_WIDTH;
    const int cellY = TOP_MARGIN + y * SQUARE_HEIGHT;
    int left = cellX + SQUARE_WIDTH / 2 - w / 2;
    left = left < 0 ? 0 : (left + w > VIEW_BOARD_WIDTH ? VIEW_BOARD_WIDTH - w : left);
    const bool flgUpper = y <= BOARD_TOP_OFFSET + POS_NUM_ROWS / 2;
    g_scrProm.setLeft(left);
    g_scrProm.setTop(flgUpper ? cellY + SQUARE_HEIGHT : cellY - h);
}

// A release on the board ends a drag or a click there; a move that may
// promote opens the promotion choice.
void onLButtonUpInBoard(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    const ScreenLayer::EventResult result = g_scrBoard.onLButtonUp(fwKeys, int(xPos), int(yPos));
    if (g_scrBoard.getCurrentState() == BoardScreen::BSLS_SHOW_PROMOTION) {
        g_scrProm.setSelectionList(g_scrBoard.getPromotionList());
        placePromotionChoice();
        g_scrProm.setVisibleFlag(ScreenLayer::LV_ENABLED);
    }
    if (result == ScreenLayer::EH_RESULT_REDRAW) {
        redraw(hWnd);
    }
}

// A step through the game on the move list: the board shows the new
// position at once, with no selection left from the game.
void onBrowseChanged(HWND hWnd) {
    g_scrBoard.setShownPly(g_scrMoves.getShownPly());
    g_scrBoard.clearSelection();
    redraw(hWnd);
}

void onLButtonUpInMoveList(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    if (g_scrMoves.dispatchLButtonUp(fwKeys, xPos, yPos) == ScreenLayer::EH_RESULT_REDRAW) {
        onBrowseChanged(hWnd);
    }
}

// Keys and the wheel step through the game on the move list, unless a
// choice is open or something is moving.
LRESULT onKeyDown(HWND hWnd, UINT uKey) {
    if (isAnimationRunning() || isChoiceOpen()) {
        return 0;
    }
    if (g_scrMoves.onKeyDown(uKey) == ScreenLayer::EH_RESULT_REDRAW) {
        onBrowseChanged(hWnd);
    }
    return 0;
}

LRESULT onMouseWheel(HWND hWnd, int nDelta) {
    if (isAnimationRunning() || isChoiceOpen()) {
        return 0;
    }
    if (g_scrMoves.onMouseWheel(nDelta) == ScreenLayer::EH_RESULT_REDRAW) {
        onBrowseChanged(hWnd);
    }
    return 0;
}

// Routes a release to an open choice, the die box, the two buttons or the
// layers, tested in this order.
LRESULT onLButtonUp(HWND hWnd, DWORD fwKeys, UINT xPos, UINT yPos) {
    g_hCapture = nullptr;
    ReleaseCapture();
    if (isAnimationRunning()) {
        return 0;
    }
    if (const WindowLayer* choice = findOpenChoice()) {
        choice->onRelease(hWnd, fwKeys, xPos, yPos);
        return 0;
    }
    // While a past position is shown the die and the computer wait; a
    // take-back returns to the game first.
    const bool flgGameControl = isInRect(xPos, yPos, CURRENT_DICE_LEFT, CURRENT_DICE_TOP,
                                         CURRENT_DICE_RIGHT, CURRENT_DICE_BOTTOM) ||
                                isInRect(xPos, yPos, START_ENGINE_LEFT, START_ENGINE_TOP,
                                         START_ENGINE_RIGHT, START_ENGINE_BOTTOM);
    if (isBrowsing() && flgGameControl) {
        return 0;
    }
    if (isInRect(xPos, yPos, UNDO_BUTTON_LEFT, UNDO_BUTTON_TOP, UNDO_BUTTON_RIGHT,
                 UNDO_BUTTON_BOTTOM)) {
        returnToGame();
    }
    const PlayerIndex side = currentPlayer();
    if (isInRect(xPos, yPos, CURRENT_DICE_LEFT, CURRENT_DICE_TOP, CURRENT_DICE_RIGHT,
                 CURRENT_DICE_BOTTOM)) {
        if (Interface::isTurnDieForced(g_scrBoard.getGameController())) {
            // In check the die box opens nothing: the die is 6.
            g_scrBoard.getGameController().setConstraint(Common::DICE_ANY_MOVE);
            redraw(hWnd);
            MessageBoxA(hWnd, "CHECK", kNoCaption, MB_OK);
            armEngineStartIfReady(hWnd);
            return 0;
        }
        g_scrDice.setSelectionList(side);
        g_scrDice.setVisibleFlag(ScreenLayer::LV_ENABLED);
        redraw(hWnd);
        return 0;
    }
    if (isInRect(xPos, yPos, START_ENGINE_LEFT, START_ENGINE_TOP, START_ENGINE_RIGHT,
                 START_ENGINE_BOTTOM)) {
        startComputerEngine(hWnd, BOOL_FALSE);
        return 0;
    }
    if (isInRect(xPos, yPos, UNDO_BUTTON_LEFT, UNDO_BUTTON_TOP, UNDO_BUTTON_RIGHT,
                 UNDO_BUTTON_BOTTOM)) {
        takeBackTurn(hWnd);
        return 0;
    }
    findReleaseLayer(xPos, yPos).onRelease(hWnd, fwKeys, xPos, yPos);
    return 0;
}

// Turns the board (or back); an open promotion choice moves with its
// target square.
void turnBoard(HWND hWnd, bool flgTurned) {
    g_scrBoard.setBoardTurned(flgTurned);
    if (g_scrProm.getVisibleFlag() != ScreenLayer::LV_HIDDEN) {
        placePromotionChoice();
    }
    updateMenuChecks(GetMenu(hWnd));
    redraw(hWnd);
}

// A side is a person when its computer does not start by itself. When only
// white is, the board turns so that white plays from the bottom; when only
// black is, it turns back; otherwise it stays as the player left it.
void turnBoardForPersons(HWND hWnd) {
    const bool flgBlack =
        g_dlgMatch.getEngineStart(Common::PLAYER_BLACK) != MatchDialog::OPERATION_AUTO;
    const bool flgWhite =
        g_dlgMatch.getEngineStart(Common::PLAYER_WHITE) != MatchDialog::OPERATION_AUTO;
    if (flgBlack != flgWhite) {
        turnBoard(hWnd, flgWhite);
    }
}

// Shows the match dialog; OK applies its engine levels, and a side to move
// that now starts by itself moves after the pause.
void showMatchDialog(HWND hWnd) {
    HandlerScope scope;
    if (g_dlgMatch.showModalDialog(IDD_MATCH_DIALOG, hWnd) == IDOK) {
        loadMatchSettings(g_dlgMatch, g_scrBoard);
        // A new game then starts as at start-up: the paint below rolls an
        // automatic die, which lets a computer side that starts by itself
        // move; with its die chosen by hand it waits for the choice.
        Win32::applyMatchOptions(g_dlgMatch, g_scrBoard, g_scrDice, g_scrProm, g_rndGen,
                                 std::time(nullptr));
        turnBoardForPersons(hWnd);
        armEngineStartIfReady(hWnd);
    }
    updateMenuChecks(GetMenu(hWnd));
    InvalidateRect(hWnd, nullptr, TRUE);
    UpdateWindow(hWnd);
}

// Holds back a command that changes the position while an animation runs;
// true when it was held back (the latest such command wins).
bool deferWhileAnimating(HWND hWnd, UINT wID) {
    if (!isAnimationRunning()) {
        return false;
    }
    g_uDeferredCommand = wID;
    SetTimer(hWnd, DEFERRED_COMMAND_TIMER, ENGINE_START_RETRY_MS, nullptr);
    return true;
}

// Carries out the held-back command once the animation has ended and the
// handlers that ran it have returned.
void onDeferredCommandTimer(HWND hWnd) {
    if (g_nHandlerDepth > 0 || isAnimationRunning()) {
        return;
    }
    KillTimer(hWnd, DEFERRED_COMMAND_TIMER);
    const UINT wID = g_uDeferredCommand;
    g_uDeferredCommand = 0;
    if (wID != 0) {
        HandlerScope scope;
        onCommandMenuClick(hWnd, wID, 0);
    }
}

// The menu items of each side: "人間", then its Level items (level i at
// idFirstLevel + i, as many as the level table has).
struct SideMenu {
    UINT idMan;
    UINT idFirstLevel;
};
const SideMenu s_tblSideMenus[Common::NUM_PLAYERS] = {{IDM_BLACK_MAN, IDM_BLACK_LEVEL0},
                                                      {IDM_WHITE_MAN, IDM_WHITE_LEVEL0}};

void checkMenuItem(HMENU hMenu, UINT wID, bool flgChecked) {
    CheckMenuItem(hMenu, wID, MF_BYCOMMAND | (flgChecked ? MF_CHECKED : MF_UNCHECKED));
}

// Marks the settings in play: each side's "人間" or the level its computer
// plays, and the dice mode of the side to move. The marks are read from the
// match settings, which the dialog shows too, so menu and dialog agree.
void updateMenuChecks(HMENU hMenu) {
    const UINT numLevels = UINT(Engine::engineLevels().size());
    for (PlayerIndex side = 0; side < Common::NUM_PLAYERS; ++side) {
        const SideMenu& menu = s_tblSideMenus[side];
        const bool flgMan = g_dlgMatch.getPlayerType(side) == MatchDialog::PLAYER_TYPE_MAN;
        checkMenuItem(hMenu, menu.idMan, flgMan);
        for (UINT level = 0; level < numLevels; ++level) {
            checkMenuItem(hMenu, menu.idFirstLevel + level,
                          !flgMan && int(level) == g_dlgMatch.getEngineLevel(side));
        }
    }
    const bool flgManualDice =
        g_dlgMatch.getDiceRollMode(currentPlayer()) == MatchDialog::OPERATION_MANUAL;
    checkMenuItem(hMenu, IDM_DICE_MANUAL, flgManualDice);
    checkMenuItem(hMenu, IDM_DICE_AUTO, !flgManualDice);
    // The flip item is checked while the board is turned.
    checkMenuItem(hMenu, IDM_VIEW_FLIP, g_scrBoard.isBoardTurned());
}

// "人間": the side is a person, and its computer no longer starts by itself.
void onPersonCommand(PlayerIndex side) {
    g_dlgMatch.setPlayerType(side, MatchDialog::PLAYER_TYPE_MAN);
    g_dlgMatch.setEngineStart(side, MatchDialog::OPERATION_MANUAL);
}

// A Level item: the side's computer plays at that level and starts by
// itself; on its turn it moves once its die is set.
void onLevelCommand(HWND hWnd, PlayerIndex side, int level) {
    if (g_scrBoard.setComputerLevel(side, level) != ERR_SUCCESS) {
        return;
    }
    g_dlgMatch.setEngineLevel(side, level);
    g_dlgMatch.setPlayerType(side, MatchDialog::PLAYER_TYPE_COM);
    g_dlgMatch.setEngineStart(side, MatchDialog::OPERATION_AUTO);
    redraw(hWnd);
    armEngineStartIfReady(hWnd);
}

// "手動" / "自動": the dice mode of the side to move; an automatic die is
// rolled by the repaint when the turn has none yet.
void onDiceModeCommand(HWND hWnd, MatchDialog::AutoManual amMode) {
    g_dlgMatch.setDiceRollMode(currentPlayer(), amMode);
    redraw(hWnd);
}

// Leaves a past position shown on the board for the game as it stands.
void returnToGame() {
    if (isBrowsing()) {
        g_scrMoves.returnToGame();
        g_scrBoard.setShownPly(BoardScreen::SHOW_GAME);
    }
}

// "新規対局": a new game from the initial position, as the dialog's "平手".
void onNewGameCommand(HWND hWnd) {
    Win32::startInitialGame(g_dlgMatch, g_scrBoard, g_scrDice, g_scrProm, g_rndGen);
    redraw(hWnd);
    armEngineStartIfReady(hWnd);
}

LRESULT onCommandMenuClick(HWND hWnd, UINT wID, UINT) {
    // Commands that replace or rewind the game wait for the slide to end.
    const bool flgChangesGame = wID == IDM_MATCH || wID == IDM_FILE_NEW || wID == IDM_TAKE_BACK;
    if (flgChangesGame && deferWhileAnimating(hWnd, wID)) {
        return 0;
    }
    PlayerIndex side = Common::PLAYER_BLACK;
    const int level = Win32::levelOfMenuCommand(wID, side);
    if (wID == IDM_FILE_EXIT) {
        if (MessageBoxA(hWnd, "Exit OK?", kNoCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
            PostQuitMessage(0);
        }
    } else if (wID == IDM_MATCH) {
        showMatchDialog(hWnd);
    } else if (wID == IDM_VIEW_FLIP) {
        turnBoard(hWnd, !g_scrBoard.isBoardTurned());
    } else if (wID == IDM_FILE_NEW) {
        returnToGame();
        onNewGameCommand(hWnd);
    } else if (wID == IDM_TAKE_BACK || wID == IDM_HINT) {
        // As the buttons: not while a choice waits on an overlay; a past
        // position shown gives no hint, and a take-back returns to the game.
        if (!isChoiceOpen()) {
            if (wID == IDM_TAKE_BACK) {
                returnToGame();
                takeBackTurn(hWnd);
            } else if (!isBrowsing()) {
                startComputerEngine(hWnd, BOOL_FALSE);
            }
        }
    } else if (wID == IDM_DICE_MANUAL || wID == IDM_DICE_AUTO) {
        onDiceModeCommand(hWnd, wID == IDM_DICE_AUTO ? MatchDialog::OPERATION_AUTO
                                                     : MatchDialog::OPERATION_MANUAL);
    } else if (wID == IDM_BLACK_MAN || wID == IDM_WHITE_MAN) {
        onPersonCommand(wID == IDM_BLACK_MAN ? Common::PLAYER_BLACK : Common::PLAYER_WHITE);
    } else if (level >= 0) {
        onLevelCommand(hWnd, side, level);
    }
    updateMenuChecks(GetMenu(hWnd));
    return 0;
}

// Takes the density of the monitor the window now shows on: the window gets
// the size the system suggests, its client area the frame at the new scale.
LRESULT onDpiChanged(HWND hWnd, UINT dpi, const RECT& rcSuggested) {
    g_uDpi = dpi;
    Win32::moveToSuggestedRect(hWnd, rcSuggested, WINDOW_WIDTH, WINDOW_HEIGHT, g_uDpi);
    InvalidateRect(hWnd, nullptr, FALSE);
    return 0;
}

LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
    if (uMsg == WM_TIMER && wParam == ENGINE_START_TIMER) {
        onEngineStartTimer(hWnd);
        return 0;
    }
    if (uMsg == WM_TIMER && wParam == DEFERRED_COMMAND_TIMER) {
        onDeferredCommandTimer(hWnd);
        return 0;
    }
    HandlerScope scope;
    // Mouse messages carry client pixels; the handlers work in frame pixels.
    UINT xPos = 0;
    UINT yPos = 0;
    Win32::mapPointerToFrame(lParam, g_uDpi, &xPos, &yPos);
    switch (uMsg) {
        case WM_COMMAND:
            return lParam == 0 ? onCommandMenuClick(hWnd, LOWORD(wParam), HIWORD(wParam)) : 0;
        case WM_INITMENUPOPUP:
            updateMenuChecks(GetMenu(hWnd));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_PAINT:
            return callPaintHandler(hWnd);
        case WM_MOUSEMOVE:
            return onMouseMove(hWnd, DWORD(wParam), xPos, yPos);
        case WM_LBUTTONDOWN:
            return onLButtonDown(hWnd, DWORD(wParam), xPos, yPos);
        case WM_LBUTTONUP:
            return onLButtonUp(hWnd, DWORD(wParam), xPos, yPos);
        case WM_KEYDOWN:
            return onKeyDown(hWnd, UINT(wParam));
        case WM_MOUSEWHEEL:
            return onMouseWheel(hWnd, GET_WHEEL_DELTA_WPARAM(wParam));
        case WM_DPICHANGED:
            return onDpiChanged(hWnd, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        default:
            break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Registers the class and creates the window with an 832 x 640 client area,
// scaled to the density of the screen.
HWND createMainWindow(HINSTANCE hInst) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInst;
    // The program's icon; the system picks its small size from the same
    // resource.
    wc.hIcon = LoadIconA(hInst, MAKEINTRESOURCEA(IDI_TESSARO));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = kMainMenuName;
    wc.lpszClassName = g_szClassName;
    if (RegisterClassExA(&wc) == 0) {
        return nullptr;
    }
    const DWORD dwStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const SIZE size = Win32::computeWindowSize(
        WINDOW_WIDTH, WINDOW_HEIGHT, Win32::getWindowDpi(nullptr), dwStyle, TRUE, WS_EX_CLIENTEDGE);
    return CreateWindowExA(WS_EX_CLIENTEDGE, g_szClassName, kWindowTitle, dwStyle, CW_USEDEFAULT,
                           CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, hInst, nullptr);
}

// Takes the density of the monitor the new window is on and sizes its client
// area to the frame at that scale.
void adoptWindowDpi(HWND hWnd) {
    g_uDpi = Win32::getWindowDpi(hWnd);
    Win32::fitClientToFrame(hWnd, WINDOW_WIDTH, WINDOW_HEIGHT, g_uDpi);
}

// One off-screen frame image and how it is made: on the window's device
// context, or on memory of its own with the given bits per pixel.
const int FRAME_ON_DEVICE = 0;
struct FrameImagePlan {
    BitmapImage* image;
    int width;
    int height;
    int bits;  // FRAME_ON_DEVICE, or the bits per pixel
};

// Makes each frame image in turn; each one that cannot be made is told in
// a box of its own, and the others are still made. Returns how many failed.
int createFrameImages(HWND hWnd, HDC hDC, const FrameImagePlan* plans, std::size_t numPlans) {
    int numFailed = 0;
    for (std::size_t i = 0; i < numPlans; ++i) {
        const FrameImagePlan& plan = plans[i];
        ErrCode retErr = ERR_FAILURE;
        try {
            retErr = plan.bits == FRAME_ON_DEVICE
                         ? plan.image->createBitmap(plan.width, plan.height, hDC)
                         : plan.image->createBitmap(plan.width, plan.height, plan.bits);
        } catch (const std::bad_alloc&) {
            plan.image->destroyBitmap();
        }
        if (retErr != ERR_SUCCESS) {
            ++numFailed;
            MessageBoxA(hWnd, "Not Enough Memory!", kNoCaption, MB_OK);
        }
    }
    return numFailed;
}

// Loads the sheets and makes the frame images on the window's device
// context; false when the program cannot go on.
bool setupImages(HWND hWnd, HINSTANCE hInst) {
    Win32::WindowDC dc(hWnd);
    if (g_theApp.loadBitmapResources(hInst, dc.get()) != ERR_SUCCESS) {
        MessageBoxA(hWnd, "Graphic Resources Not Found!", kNoCaption, MB_OK);
        return false;
    }
    if (g_scrBoard.setApplicationInstance(g_theApp) != ERR_SUCCESS ||
        g_scrBoard.setupBitmapImages(g_theApp) != ERR_SUCCESS ||
        g_scrDice.setupBitmapImages(g_theApp) != ERR_SUCCESS ||
        g_scrProm.setupBitmapImages(g_theApp) != ERR_SUCCESS) {
        return false;
    }
    g_imgDice.createBitmap(768, 384, dc.get());
    if (g_imgDice.loadBitmapResource(hInst, dc.get(), MAKEINTRESOURCE(IDB_DICE)) != ERR_SUCCESS) {
        MessageBoxA(hWnd, "Graphic Resources Not Found!", kNoCaption, MB_OK);
        return false;
    }
    const FrameImagePlan plans[] = {
        {&g_imgScreen, WINDOW_WIDTH, WINDOW_HEIGHT, FRAME_ON_DEVICE},
        {&g_imgWork, WINDOW_WIDTH, WINDOW_HEIGHT, 24},
        {&g_imgBoard, WINDOW_WIDTH, WINDOW_HEIGHT, 24},
        {&g_imgPromote, WINDOW_WIDTH, WINDOW_HEIGHT, 24},
    };
    createFrameImages(hWnd, dc.get(), plans, sizeof(plans) / sizeof(plans[0]));
    return true;
}

// Gives the layers their places, seeds the dice and sets up the first game:
// the program's state as the first frame shows it.
void setupGame() {
    g_rndGen.setSeedValue(Common::DICE_START_SEED);

    g_scrBoard.setLeft(VIEW_BOARD_LEFT);
    g_scrBoard.setTop(VIEW_BOARD_TOP);
    g_scrBoard.setWidth(VIEW_BOARD_WIDTH);
    g_scrBoard.setHeight(VIEW_BOARD_HEIGHT);
    g_scrBoard.setVisibleFlag(ScreenLayer::LV_ENABLED);
    // The promotion choice is placed by its target square when it opens.
    g_scrProm.setPrompt(kPromotionPrompt);
    g_scrDice.setSelectionList(Common::PLAYER_BLACK);
    g_scrDice.setLeft((WINDOW_WIDTH - DICE_SCREEN_WIDTH) / 2);
    g_scrDice.setTop((WINDOW_HEIGHT - DICE_SCREEN_HEIGHT) / 2);
    g_scrDice.setWidth(DICE_SCREEN_WIDTH);
    g_scrDice.setHeight(DICE_SCREEN_HEIGHT);
    g_scrMoves.setLeft(MOVE_LIST_LEFT);
    g_scrMoves.setTop(MOVE_LIST_TOP);
    g_scrMoves.setWidth(MOVE_LIST_WIDTH);
    g_scrMoves.setHeight(MOVE_LIST_HEIGHT);
    g_scrMoves.setVisibleFlag(ScreenLayer::LV_ENABLED);
    g_scrStatus.setLeft(STATUS_LEFT);
    g_scrStatus.setTop(STATUS_TOP);
    g_scrStatus.setWidth(STATUS_WIDTH);
    g_scrStatus.setHeight(STATUS_HEIGHT);
    g_scrStatus.setVisibleFlag(ScreenLayer::LV_DISABLED);
    g_scrPastMark.setLeft(PAST_MARK_LEFT);
    g_scrPastMark.setTop(PAST_MARK_TOP);
    g_scrPastMark.setWidth(PAST_MARK_WIDTH);
    g_scrPastMark.setHeight(PAST_MARK_HEIGHT);
    g_scrPastMark.setVisibleFlag(ScreenLayer::LV_HIDDEN);

    g_scrBoard.resetGame();
    g_scrBoard.setDiceStart(g_rndGen);
    g_hCapture = nullptr;
}

}  // namespace

int WINAPI WinMain(HINSTANCE hInst, HINSTANCE, LPSTR, int nCmdShow) {
    const HWND hWnd = createMainWindow(hInst);
    if (hWnd == nullptr) {
        return 0;
    }
    Win32::appendLevelMenuItems(GetMenu(hWnd));
    // With its whole menu bar: the bar's rows take from the client area.
    adoptWindowDpi(hWnd);
    g_theApp.getAnimationManager().setAnimationWindow(hWnd);
    if (!setupImages(hWnd, hInst)) {
        return 0;
    }
    setupGame();

    // The first frame, with an automatic die already rolled, then the
    // match dialog over it.
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);
    onCommandMenuClick(hWnd, IDM_MATCH, 0);

    // The keyboard shortcuts of the menu's commands reach the window as the
    // commands themselves.
    const HACCEL hAccel = LoadAcceleratorsA(hInst, kAcceleratorsName);
    MSG msg = {};
    for (;;) {
        const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        if (hAccel != nullptr && TranslateAcceleratorA(hWnd, hAccel, &msg) != 0) {
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return int(msg.wParam);
}
