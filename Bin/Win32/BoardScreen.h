#ifndef TESSARO_WIN32_BOARD_SCREEN_H
#define TESSARO_WIN32_BOARD_SCREEN_H

#include <cstddef>
#include <vector>

#include "Common/ActionView.h"
#include "Common/MersenneTwister.h"
#include "Common/ViewBuffer.h"
#include "Game/Sfen.h"
#include "Interface/GraphicalInterface.h"
#include "Interface/GameSession.h"
#include "Interface/KifAutoSave.h"
#include "Interface/TurnRule.h"
#include "ScreenLayer.h"
#include "TextMask.h"
#include "Win32/BitmapImage.h"
#include "Win32/BitmapResource.h"

namespace tessaro_ns {
namespace Win32 {

class TessaroApp;

// The layer that shows the game and takes the player's mouse input on it.
// It owns the game controller, the record file "Kifu.txt" (games kept apart
// by an empty line) and the automatic saving of the game as a KIF record.
//
// The layer is addressed in view cells of 64 x 64 pixels whose origin is
// pixel (64, 64): cell (X, Y) covers x (X + 1) * 64 .. (X + 2) * 64 - 1 and
// y (Y + 1) * 64 .. (Y + 2) * 64 - 1, for X 0..4 and Y 0..6.
//
//   row 0     white's hand (pawn, silver, gold, bishop, rook, king)
//   rows 1-5  board ranks 1..5; column X is file 5 - X
//   row 6     black's hand
//   y 512+    the check / checkmate banner, outside the grid
//
// Turned (the controller's SCF_ROTATE_BOARD), the board is seen from white's
// side: cell (X, Y) of rows 1-5 shows the square of (4 - X, 6 - Y) unturned,
// black's hand is row 0 and white's row 6, each still pawn .. king from the
// left. squareToCell, cellToSquare, handRow and handCell are the one mapping
// between the game and the grid; drawing, lighting and input all use it.
//
// Only hand columns 0..4 can be selected; the king's hand cell is drawn only.
class BoardScreen : public ScreenLayer {
public:
    enum ScreenState { BSLS_NOTHING = 0, BSLS_SHOW_PROMOTION = 1 };
    enum DragDropMode {
        DDM_NOT_START = 0,
        DDM_SELECT_SOURCE = 1,
        DDM_DRAG_AND_DROP = 2,
        DDM_CLICKS = 3
    };
    enum DiceRolled { DICE_NOT_ROLLED = 0, DICE_ROLLED = 1 };

    typedef Interface::GraphicalInterface GameInterface;
    typedef GameInterface::TConstraint TConstraint;
    typedef int EngineLevel;
    typedef std::vector<int> OptionArray;
    typedef Common::ActionView ActionView;
    typedef int BoardCoord;
    typedef Boolean THighLight[16][16];
    typedef GameInterface::PromoteList PromoteList;
    typedef std::vector<ActionView> ActionViewList;
    typedef ActionViewList::const_iterator ActIter;
    typedef const BitmapResource* PcBitmapResource;

    static const int HANDS_BLACK_PAWN = 1;
    static const int HANDS_BLACK_KING = 8;
    static const int HANDS_WHITE_PAWN = 9;
    static const int HANDS_WHITE_KING = 16;
    static const int POS_NUM_COLS = 5;
    static const int POS_NUM_ROWS = 5;
    static const int LEFT_MARGIN = 64;
    static const int TOP_MARGIN = 64;
    static const int BOARD_TOP_OFFSET = 1;
    static const int BOARD_LEFT_OFFSET = 0;
    static const int SQUARE_WIDTH = 64;
    static const int SQUARE_HEIGHT = 64;
    static const int VIEW_NUM_COLS = 5;
    static const int VIEW_NUM_ROWS = 7;

    BoardScreen();
    BoardScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth, WindowCoord wcHeight);
    virtual ~BoardScreen();

    // Drawing and pointer input (see the pointer states in the source)
    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const;
    // The piece a drag carries, centred on the pointer, drawn onto the
    // window's frame over every layer (its square shows empty meanwhile);
    // nothing when no drag is under way.
    ErrCode drawDraggedPiece(BitmapImage* bmpFrame) const;
    virtual EventResult onLButtonUp(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);
    virtual EventResult onLButtonDown(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);
    virtual EventResult onMouseMove(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);

    // Set-up and game
    virtual ErrCode resetGame();
    virtual ErrCode setupBitmapImages(const TessaroApp& objApp);
    ErrCode setApplicationInstance(TessaroApp& objApp);
    ErrCode clearSelection();
    ErrCode playBackward();
    // Takes back numActions actions (the turn rule says how many a take-back
    // undoes); the restored turn keeps the die it had.
    ErrCode takeBack(std::size_t numActions);
    // Slides the piece, then plays the action; ERR_FAILURE, nothing played,
    // when the position was replaced or changed while the piece slid.
    ErrCode playForward(const ActionView& actFwd);
    ErrCode setPromotionOption(PieceIndex idxSel);
    // Starts a new game from a position: history, die, marks and selection
    // are cleared; "Kifu.txt" keeps its lines and the new game's follow an
    // empty line.
    ErrCode startNewGame(const Game::SfenPosition& posStart);

    // Automatic saving of the record: the whole game is written to the file
    // after every move, undo and new game; an empty name saves nothing. A
    // file that cannot be written is told once and the saving stops.
    void setRecordFile(const std::string& sPath);
    // The record's header tells where the dice stream stands as the game
    // starts (its seed and the outputs drawn from it), so that the record's
    // automatic dice replay from it; call it when the game starts.
    void setDiceStart(const Common::MersenneTwister& rndDice);
    Interface::KifAutoSave& getRecordSaver() { return m_kifSave; }

    // Entering actions from two view cells
    ErrCode playAction(BoardCoord srcX, BoardCoord srcY, BoardCoord trgX, BoardCoord trgY,
                       PieceIndex iPrm);
    ErrCode setActionInput(BoardCoord srcX, BoardCoord srcY, BoardCoord trgX, BoardCoord trgY,
                           ActionFlag fLeg);
    static ErrCode setupActionView(const GameInterface& giCtrl, BoardCoord srcX, BoardCoord srcY,
                                   BoardCoord trgX, BoardCoord trgY, PromoteList* vProms,
                                   ActionView* ptrAct);

    // The mapping between the game and the view grid, honouring the turn.
    // Squares are given in play coordinates (file 1..5, rank 1..5).
    bool isBoardTurned() const;
    void squareToCell(PosCol xFile, PosRow yRank, BoardCoord* pX, BoardCoord* pY) const;
    void cellToSquare(BoardCoord xCell, BoardCoord yCell, PosCol* pFile, PosRow* pRank) const;
    BoardCoord handRow(PlayerIndex cPlayer) const;
    void handCell(PieceIndex hpHand, BoardCoord* pX, BoardCoord* pY) const;
    // Turns the board (or back): the marks of the last move and a pending
    // promotion follow their squares, the selection is cleared.
    ErrCode setBoardTurned(bool flgTurned);
    // The pieces sheet as the board shows it: each picture given a half turn
    // on a turned board.
    const Interface::PixelMatrix& getPieceSheet() const;

    // Showing a past position: the board draws the position after ply
    // actions of the game (0 the start), with the last-move marks of the
    // action that led to it, and takes no input; SHOW_GAME shows the game as
    // it stands again.
    enum { SHOW_GAME = -1 };
    void setShownPly(int ply) { m_nShownPly = ply; }
    // A number that changes whenever the game's position does.
    unsigned getPositionStamp() const { return m_uPositionStamp; }
    int getShownPly() const { return m_nShownPly; }

    // Lighting (isHighLighted takes a view column and view row - 1)
    ErrCode updateHighLightInfo();
    ErrCode updateLastActionHighLights(const ActionView& actView);
    Boolean isHighLighted(BoardCoord xCol, BoardCoord yRank) const {
        return m_tblHighLight[yRank][xCol];
    }

    // Computer players and the die of the turn
    EngineLevel getComputerLevel(PlayerIndex cPlayer) const { return m_engLevels[cPlayer]; }
    ErrCode setComputerLevel(PlayerIndex cPlayer, EngineLevel eLevel);
    TConstraint getConstraint() const { return m_gcGameCtrl.getConstraint(); }
    ErrCode setConstraint(TConstraint vCons);
    ErrCode getDiceDisplayIndex(int* pColIdx, int* pRowIdx) const;
    Boolean isDiceRolled() const { return m_flgDiceRoll == DICE_ROLLED ? BOOL_TRUE : BOOL_FALSE; }

    // State for the window and for tests
    ScreenState getCurrentState() const { return m_bsState; }
    DragDropMode getDragDropMode() const { return m_ddMode; }
    void getSelectedCell(BoardCoord* pX, BoardCoord* pY) const {
        *pX = m_bcSelX;
        *pY = m_bcSelY;
    }
    void getPointerCell(BoardCoord* pX, BoardCoord* pY) const {
        *pX = m_bcMovX;
        *pY = m_bcMovY;
    }
    GameInterface& getGameController() { return m_gcGameCtrl; }
    const GameInterface& getGameController() const { return m_gcGameCtrl; }
    const OptionArray& getPromotionList() const { return m_prmOptions; }
    // The view cell the pending action goes to (-1 when none).
    void getPendingTarget(BoardCoord* pX, BoardCoord* pY) const {
        *pX = m_bcTrgX;
        *pY = m_bcTrgY;
    }

private:
    typedef BoardScreen This;
    BoardScreen(const This&);
    This& operator=(const This&);

    void saveRecord();
    void drawPieces(BitmapImage& bmpTrg) const;
    void drawPieces(BitmapImage& bmpTrg, const Common::ViewBuffer& bufView) const;
    ErrCode drawPastPosition(BitmapImage& bmpTrg) const;
    void drawMarks(BitmapImage& bmpTrg) const;
    void drawLabels(BitmapImage& bmpTrg, const Common::ViewBuffer& bufView) const;
    bool isDragging() const;
    int draggedPiece(const Common::ViewBuffer& bufView) const;

    TessaroApp* m_ptrApp;
    GameInterface m_gcGameCtrl;
    ScreenState m_bsState;
    BoardCoord m_bcSelX;
    BoardCoord m_bcSelY;
    BoardCoord m_bcMovX;
    BoardCoord m_bcMovY;
    BoardCoord m_bcSrcX;
    BoardCoord m_bcSrcY;
    BoardCoord m_bcTrgX;
    BoardCoord m_bcTrgY;
    THighLight m_tblHighLight;
    BoardCoord m_bcLastSrcX;
    BoardCoord m_bcLastSrcY;
    BoardCoord m_bcLastTrgX;
    BoardCoord m_bcLastTrgY;
    OptionArray m_prmOptions;
    PcBitmapResource m_brBack;
    PcBitmapResource m_brPiece;
    Interface::GameSession m_gsSession;  // "Kifu.txt" and the KIF record
    Interface::KifAutoSave& m_kifSave;   // the session's KIF record
    int m_engLevels[2];
    DiceRolled m_flgDiceRoll;
    DragDropMode m_ddMode;
    unsigned m_uPositionStamp;  // changes with every change of the position
    Interface::TurnDice m_turnDice;
    int m_nShownPly;
    WindowCoord m_wcPtrX;  // the pointer during a drag, in layer pixels
    WindowCoord m_wcPtrY;
    BitmapImage m_imgPieceTurned;  // the pieces sheet, each cell given a half turn
    TextMask m_txtFiles[5];        // "１" .. "５"
    TextMask m_txtRanks[5];        // "一" .. "五"
    TextMask m_txtCounts[8];       // "2" .. "9", the count of a hand piece
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
