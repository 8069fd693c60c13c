#include "BoardScreen.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "Common/DefaultShogiPieces.h"
#include "Common/TessaroConst.h"
#include "Common/ViewBuffer.h"
#include "Engine/EngineLevels.h"
#include "Interface/TurnRule.h"
#include "TessaroApp.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

using Common::EHandPiece;

// The hand piece of each hand cell column, per side (black, white).
const EHandPiece s_tblHandEnc[Common::NUM_PLAYERS][6] = {
    {Common::HAND_BLACK_PAWN, Common::HAND_BLACK_SILVER, Common::HAND_BLACK_GOLD,
     Common::HAND_BLACK_BISHOP, Common::HAND_BLACK_ROOK, Common::HAND_BLACK_KING},
    {Common::HAND_WHITE_PAWN, Common::HAND_WHITE_SILVER, Common::HAND_WHITE_GOLD,
     Common::HAND_WHITE_BISHOP, Common::HAND_WHITE_ROOK, Common::HAND_WHITE_KING}};

// Hand cell column of each hand piece: the inverse of the table above, -1
// for the empty code and for lance and knight, which this game does not use.
const int s_tblHandSelX[17] = {-1, 0, -1, -1, 1, 2, 3, 4, 5, 0, -1, -1, 1, 2, 3, 4, 5};

const char kRecordFileName[] = "Kifu.txt";
const char kCannotRewindText[] = "Cannot Rewind!\nBut Changed Player.";

// The hand rows of the view grid: white's above the board and black's
// below it, the other way round on a turned board.
const int VIEW_ROW_TOP_HAND = 0;
const int VIEW_ROW_BOTTOM_HAND = 6;

// The slide of a played piece.
const int SLIDE_STEPS = 32;
const int SLIDE_WAIT_MS = 0;

// Where the banner stands still below the board.
const int BANNER_LEFT = 64;
const int BANNER_TOP = 512;

// Blend weight the old pixel keeps in the darkening and the marks.
const int HALF_BLEND = 128;

// The last move's marks: red frames inside the cell, clear of the piece
// picture (which keeps 12 pixels from the cell's sides), so that the piece
// they mark stays readable; the target's frame is one pixel larger.
const int MARK_INSET = 2;
const int MARK_SOURCE_SIZE = 60;
const int MARK_TARGET_SIZE = 61;
const int MARK_LINE = 3;

// Coordinates: the file numbers in the top right corner of the squares of
// the top row, beside the piece pictures, and the rank numbers on the wood
// right of the grid (x 387..416), both in dark brown.
const int FILE_FONT = 13;
const int FILE_CENTRE_X = 56;  // within the cell
const int FILE_CENTRE_Y = 12;
const int RANK_FONT = 18;
const int RANK_CENTRE_X = 401;  // in the layer
const TSR_UInt8 LABEL_COLOUR[3] = {70, 40, 10};
// The file numbers stand on squares that may be darkened: a halo of the
// wood's light colour keeps them readable there.
const TSR_UInt8 LABEL_HALO[3] = {250, 225, 160};

// The count badge of a hand piece held more than once: a dark square in the
// cell's lower right corner with the count in white.
const int COUNT_FONT = 13;
const int BADGE_LEFT = 45;  // within the cell
const int BADGE_TOP = 43;
const int BADGE_SIZE = 17;
const TSR_UInt8 BADGE_COLOUR[3] = {60, 30, 20};

// The view cell of a pointer position, or false when the position has none.
bool findViewCell(int xPos, int yPos, int* pX, int* pY) {
    if (xPos < BoardScreen::LEFT_MARGIN || yPos < BoardScreen::TOP_MARGIN) {
        return false;
    }
    *pX = (xPos - BoardScreen::LEFT_MARGIN) / BoardScreen::SQUARE_WIDTH;
    *pY = (yPos - BoardScreen::TOP_MARGIN) / BoardScreen::SQUARE_HEIGHT;
    return true;
}

bool isOnGrid(int x, int y) {
    return x >= 0 && x < BoardScreen::VIEW_NUM_COLS && y >= 0 && y < BoardScreen::VIEW_NUM_ROWS;
}

bool isBoardCell(int x, int y) {
    return x >= 0 && x < BoardScreen::POS_NUM_COLS && y >= BoardScreen::BOARD_TOP_OFFSET &&
           y < BoardScreen::BOARD_TOP_OFFSET + BoardScreen::POS_NUM_ROWS;
}

bool isHandRow(int y) {
    return y == VIEW_ROW_TOP_HAND || y == VIEW_ROW_BOTTOM_HAND;
}

// Gives every 64 x 64 cell of the pieces sheet a half turn in place, so that
// each side's pictures keep their own colours and point the other way.
void makeTurnedSheet(const Interface::PixelMatrix& sheet, BitmapImage* pTurned) {
    const int w = sheet.getWidth();
    const int h = sheet.getHeight();
    if (sheet.getDepth() != 24 || pTurned->createBitmap(w, h, 24) != ERR_SUCCESS) {
        return;
    }
    const int cw = BoardScreen::SQUARE_WIDTH;
    const int ch = BoardScreen::SQUARE_HEIGHT;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = (x / cw) * cw + (cw - 1 - x % cw);
            const int sy = (y / ch) * ch + (ch - 1 - y % ch);
            const TSR_UInt8* src = sheet.getPixels(sx, sy);
            TSR_UInt8* dst = pTurned->getPixels(x, y);
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        }
    }
}

// A last-move mark: a red frame inside a view cell (none for -1).
void drawMoveFrame(Interface::PixelMatrix& bmpTrg, int x, int y, int size) {
    if (x < 0 || y < 0) {
        return;
    }
    const int l = (x + 1) * BoardScreen::SQUARE_WIDTH + MARK_INSET;
    const int t = (y + 1) * BoardScreen::SQUARE_HEIGHT + MARK_INSET;
    bmpTrg.drawRectangle(l, t, size, MARK_LINE, 255, 0, 0);
    bmpTrg.drawRectangle(l, t + size - MARK_LINE, size, MARK_LINE, 255, 0, 0);
    bmpTrg.drawRectangle(l, t, MARK_LINE, size, 255, 0, 0);
    bmpTrg.drawRectangle(l + size - MARK_LINE, t, MARK_LINE, size, 255, 0, 0);
}

bool isTurned(Interface::GameController::ShowCoordFlags flgShow) {
    return (flgShow & Interface::GameController::SCF_ROTATE_BOARD) != 0;
}

// The hand row of a side.
int handRowOf(bool flgTurned, PlayerIndex side) {
    return (side == Common::PLAYER_BLACK) != flgTurned ? VIEW_ROW_BOTTOM_HAND : VIEW_ROW_TOP_HAND;
}

// The side whose hand a hand row shows.
PlayerIndex sideOfHandRow(bool flgTurned, int y) {
    return (y == VIEW_ROW_BOTTOM_HAND) != flgTurned ? Common::PLAYER_BLACK : Common::PLAYER_WHITE;
}

// The same cell seen after a half turn of the board: board cells go to the
// opposite corner, hand cells keep their column on the other hand row.
void turnCell(int* pX, int* pY) {
    if (*pX < 0 || *pY < 0) {
        return;
    }
    if (!isHandRow(*pY)) {
        *pX = BoardScreen::POS_NUM_COLS - 1 - *pX;
    }
    *pY = BoardScreen::VIEW_NUM_ROWS - 1 - *pY;
}

// Top-left pixel of a view cell.
int cellLeft(int x) {
    return (x + 1) * BoardScreen::SQUARE_WIDTH;
}
int cellTop(int y) {
    return (y + 1) * BoardScreen::SQUARE_HEIGHT;
}

}  // namespace

BoardScreen::BoardScreen() : BoardScreen(0, 0, 0, 0) {}

BoardScreen::BoardScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                         WindowCoord wcHeight)
    : ScreenLayer(wcLeft, wcTop, wcWidth, wcHeight),
      m_ptrApp(nullptr),
      m_gcGameCtrl(),
      m_bsState(BSLS_NOTHING),
      m_bcSelX(-1),
      m_bcSelY(-1),
      m_bcMovX(-1),
      m_bcMovY(-1),
      m_bcSrcX(-1),
      m_bcSrcY(-1),
      m_bcTrgX(-1),
      m_bcTrgY(-1),
      m_tblHighLight(),
      m_bcLastSrcX(-1),
      m_bcLastSrcY(-1),
      m_bcLastTrgX(-1),
      m_bcLastTrgY(-1),
      m_prmOptions(),
      m_brBack(nullptr),
      m_brPiece(nullptr),
      m_gsSession(),
      m_kifSave(m_gsSession.getRecordSaver()),
      m_engLevels(),
      m_flgDiceRoll(DICE_NOT_ROLLED),
      m_ddMode(DDM_NOT_START),
      m_uPositionStamp(0),
      m_turnDice(),
      m_nShownPly(SHOW_GAME),
      m_wcPtrX(-1),
      m_wcPtrY(-1),
      m_imgPieceTurned(),
      m_txtFiles(),
      m_txtRanks(),
      m_txtCounts() {
    // Without the file the game goes on unrecorded.
    std::string error;
    m_gsSession.openRecordFile(kRecordFileName, error);
}

BoardScreen::~BoardScreen() {}

// Draws background, banner, last-move marks, pieces, hands, darkening,
// selection and pointer cell, in this order.
ErrCode BoardScreen::drawScreenLayer(BitmapImage* bmpTrg) const {
    if (bmpTrg == nullptr || m_brBack == nullptr || m_brPiece == nullptr || m_ptrApp == nullptr) {
        return ERR_FAILURE;
    }
    if (m_nShownPly != SHOW_GAME) {
        return drawPastPosition(*bmpTrg);
    }
    bmpTrg->copyRectangle(0, 0, m_brBack->getWidth(), m_brBack->getHeight(), *m_brBack, 0, 0);

    // The still banner below the board; a sliding one is drawn by the animation.
    if (m_ptrApp->isAnimationRunning() != BOOL_TRUE) {
        const PlayerIndex side = m_gcGameCtrl.getCurrentPlayer();
        if (m_gcGameCtrl.isCheckMateState(side) == BOOL_TRUE) {
            bmpTrg->copyRectangle(BANNER_LEFT, BANNER_TOP, MSG_MATE_WIDTH, MSG_MATE_HEIGHT,
                                  m_ptrApp->getIconsBitmap(), MSG_MATE_IMG_LEFT, MSG_MATE_IMG_TOP);
        } else if (m_gcGameCtrl.isCheckState(side) == BOOL_TRUE) {
            bmpTrg->copyRectangle(BANNER_LEFT, BANNER_TOP, MSG_CHECK_WIDTH, MSG_CHECK_HEIGHT,
                                  m_ptrApp->getIconsBitmap(), MSG_CHECK_IMG_LEFT,
                                  MSG_CHECK_IMG_TOP);
        }
    }

    Common::ViewBuffer bufView;
    std::memset(&bufView, 0, sizeof(bufView));
    m_gcGameCtrl.writeToViewBuffer(bufView);
    drawPieces(*bmpTrg);
    drawMarks(*bmpTrg);
    drawLabels(*bmpTrg, bufView);
    return ERR_SUCCESS;
}

// Draws the position after the shown number of actions: the game taken
// back on a copy of its position, the marks of the action that led there,
// and none of the lighting, selection or banners of the game in play.
ErrCode BoardScreen::drawPastPosition(BitmapImage& bmpTrg) const {
    ActionViewList actList;
    m_gcGameCtrl.writeActionList(actList);
    const size_t ply = std::min(size_t(m_nShownPly), actList.size());
    Game::BoardState::InternState st = {};
    m_gcGameCtrl.getBoardState().cloneInternState(&st);
    for (size_t i = actList.size(); i-- > ply;) {
        Game::BoardState::ActionData actData = {};
        Game::BoardState::encodeActionData(actList[i], &actData);
        Game::BoardState::playBackward(actData, st);
    }
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(st, bufView);

    bmpTrg.copyRectangle(0, 0, m_brBack->getWidth(), m_brBack->getHeight(), *m_brBack, 0, 0);
    if (ply > 0) {
        const ActionView& actLast = actList[ply - 1];
        BoardCoord srcX = -1, srcY = -1, trgX = -1, trgY = -1;
        if (actLast.hpiDrop != Common::HAND_EMPTY_PIECE) {
            handCell(actLast.hpiDrop, &srcX, &srcY);
        } else {
            squareToCell(actLast.xPlayOldCol, actLast.yPlayOldRow, &srcX, &srcY);
        }
        squareToCell(actLast.xPlayNewCol, actLast.yPlayNewRow, &trgX, &trgY);
        drawMoveFrame(bmpTrg, srcX, srcY, MARK_SOURCE_SIZE);
        drawMoveFrame(bmpTrg, trgX, trgY, MARK_TARGET_SIZE);
    }
    drawPieces(bmpTrg, bufView);
    drawLabels(bmpTrg, bufView);
    return ERR_SUCCESS;
}

bool BoardScreen::isDragging() const {
    return m_nShownPly == SHOW_GAME && m_ddMode == DDM_DRAG_AND_DROP && m_bcSelX >= 0 &&
           m_bcSelY >= 0 && m_wcPtrX >= 0;
}

// The picture a drag carries: its cell in the pieces sheet as the board
// shows it, as sx * 1000 + sy, or -1 when the selected cell holds nothing.
int BoardScreen::draggedPiece(const Common::ViewBuffer& bufView) const {
    if (isHandRow(m_bcSelY)) {
        const PlayerIndex side = sideOfHandRow(isBoardTurned(), m_bcSelY);
        if (m_bcSelX >= bufView.numHandTypes[side] || bufView.hpCount[side][m_bcSelX] <= 0) {
            return -1;
        }
        const int h = bufView.hpIndex[side][m_bcSelX];
        const bool flgBlack = side == Common::PLAYER_BLACK;
        const int sx = (flgBlack ? h - HANDS_BLACK_PAWN : h - HANDS_WHITE_PAWN) * SQUARE_WIDTH;
        return sx * 1000 + (flgBlack ? 0 : SQUARE_HEIGHT);
    }
    PosCol file = 0;
    PosRow rank = 0;
    cellToSquare(m_bcSelX, m_bcSelY, &file, &rank);
    const int fp = bufView.fpBoard[rank - 1][POS_NUM_COLS - file];
    if (fp == Common::FIELD_EMPTY_SQUARE) {
        return -1;
    }
    return pieceCellLeft(fp) * 1000 + pieceCellTop(fp);
}

ErrCode BoardScreen::drawDraggedPiece(BitmapImage* bmpFrame) const {
    if (bmpFrame == nullptr || m_brPiece == nullptr || !isDragging()) {
        return ERR_FAILURE;
    }
    Common::ViewBuffer bufView;
    std::memset(&bufView, 0, sizeof(bufView));
    m_gcGameCtrl.writeToViewBuffer(bufView);
    const int cell = draggedPiece(bufView);
    if (cell < 0) {
        return ERR_FAILURE;
    }
    bmpFrame->copyRectangleWithTransparentColor(
        getLeft() + m_wcPtrX - SQUARE_WIDTH / 2, getTop() + m_wcPtrY - SQUARE_HEIGHT / 2,
        SQUARE_WIDTH, SQUARE_HEIGHT, getPieceSheet(), cell / 1000, cell % 1000, 255, 255, 255);
    return ERR_SUCCESS;
}

const Interface::PixelMatrix& BoardScreen::getPieceSheet() const {
    if (isBoardTurned() && m_imgPieceTurned.getPixels() != nullptr) {
        return m_imgPieceTurned;
    }
    return *m_brPiece;
}

// The file and rank numbers beside the grid, turned with the board, and the
// count of every hand piece held more than once (one less while a drag
// carries one away).
void BoardScreen::drawLabels(BitmapImage& bmpTrg, const Common::ViewBuffer& bufView) const {
    const TSR_UInt8* c = LABEL_COLOUR;
    for (int x = 0; x < POS_NUM_COLS; ++x) {
        PosCol file = 0;
        PosRow rank = 0;
        cellToSquare(x, BOARD_TOP_OFFSET, &file, &rank);
        m_txtFiles[file - 1].blendCentredWithHalo(bmpTrg, cellLeft(x) + FILE_CENTRE_X,
                                                  cellTop(BOARD_TOP_OFFSET) + FILE_CENTRE_Y, c,
                                                  LABEL_HALO);
    }
    for (int y = BOARD_TOP_OFFSET; y < BOARD_TOP_OFFSET + POS_NUM_ROWS; ++y) {
        PosCol file = 0;
        PosRow rank = 0;
        cellToSquare(0, y, &file, &rank);
        m_txtRanks[rank - 1].blendCentred(bmpTrg, RANK_CENTRE_X, cellTop(y) + SQUARE_HEIGHT / 2,
                                          c[0], c[1], c[2]);
    }
    const bool flgDrag = isDragging() && isHandRow(m_bcSelY);
    for (int p = 0; p < bufView.numPlayers; ++p) {
        const int y = handRow(p);
        for (int i = 0; i < bufView.numHandTypes[p]; ++i) {
            int n = bufView.hpCount[p][i];
            if (flgDrag && m_bcSelY == y && m_bcSelX == i) {
                --n;
            }
            if (n < 2 || n > 9) {
                continue;
            }
            const int bx = cellLeft(i) + BADGE_LEFT;
            const int by = cellTop(y) + BADGE_TOP;
            bmpTrg.drawRectangle(bx, by, BADGE_SIZE, BADGE_SIZE, BADGE_COLOUR[0], BADGE_COLOUR[1],
                                 BADGE_COLOUR[2]);
            m_txtCounts[n - 2].blendCentred(bmpTrg, bx + BADGE_SIZE / 2, by + BADGE_SIZE / 2, 255,
                                            255, 255);
        }
    }
}

// Board pieces and both hands of the game in play.
void BoardScreen::drawPieces(BitmapImage& bmpTrg) const {
    Common::ViewBuffer bufView;
    std::memset(&bufView, 0, sizeof(bufView));
    m_gcGameCtrl.writeToViewBuffer(bufView);
    drawPieces(bmpTrg, bufView);
}

// Board pieces and both hands of a position, with white as the colour key
// so that the background, the frame lines and the red marks show around
// each piece. A drag's source shows empty: the piece goes with the pointer.
void BoardScreen::drawPieces(BitmapImage& bmpTrg, const Common::ViewBuffer& bufView) const {
    const Interface::PixelMatrix& sheet = getPieceSheet();
    const bool flgDrag = isDragging();
    // fpBoard[r][k] is the square of file 5 - k, rank r + 1.
    for (int r = 0; r < POS_NUM_ROWS; ++r) {
        for (int k = 0; k < POS_NUM_COLS; ++k) {
            const int fp = bufView.fpBoard[r][k];
            if (fp == Common::FIELD_EMPTY_SQUARE) {
                continue;
            }
            BoardCoord x = -1;
            BoardCoord y = -1;
            squareToCell(POS_NUM_COLS - k, r + 1, &x, &y);
            if (flgDrag && x == m_bcSelX && y == m_bcSelY) {
                continue;
            }
            bmpTrg.copyRectangleWithTransparentColor(cellLeft(x), cellTop(y), SQUARE_WIDTH,
                                                     SQUARE_HEIGHT, sheet, pieceCellLeft(fp),
                                                     pieceCellTop(fp), 255, 255, 255);
        }
    }
    for (int p = 0; p < bufView.numPlayers; ++p) {
        for (int i = 0; i < bufView.numHandTypes[p]; ++i) {
            const int y = handRow(p);
            const bool flgCarried = flgDrag && m_bcSelY == y && m_bcSelX == i;
            if (bufView.hpCount[p][i] <= (flgCarried ? 1 : 0)) {
                continue;
            }
            const int h = bufView.hpIndex[p][i];
            const bool flgBlack = p == Common::PLAYER_BLACK;
            const int sx = (flgBlack ? h - HANDS_BLACK_PAWN : h - HANDS_WHITE_PAWN) * SQUARE_WIDTH;
            const int sy = flgBlack ? 0 : SQUARE_HEIGHT;
            bmpTrg.copyRectangleWithTransparentColor(cellLeft(i), cellTop(y), SQUARE_WIDTH,
                                                     SQUARE_HEIGHT, sheet, sx, sy, 255, 255, 255);
        }
    }
}

// Darkens the squares no legal action touches, frames the last move's cells
// in red, then blends the selected cell green and the pointer cell blue.
void BoardScreen::drawMarks(BitmapImage& bmpTrg) const {
    for (int r = 0; r < POS_NUM_ROWS; ++r) {
        for (int k = 0; k < POS_NUM_COLS; ++k) {
            if (m_tblHighLight[r][k] != BOOL_TRUE) {
                bmpTrg.drawTransparentRectangle((k + 1) * SQUARE_WIDTH, (r + 2) * SQUARE_HEIGHT,
                                                SQUARE_WIDTH, SQUARE_HEIGHT, 0, 0, 0, HALF_BLEND);
            }
        }
    }
    const struct {
        BoardCoord x, y;
        int size;
    } marks[] = {{m_bcLastSrcX, m_bcLastSrcY, MARK_SOURCE_SIZE},
                 {m_bcLastTrgX, m_bcLastTrgY, MARK_TARGET_SIZE}};
    for (const auto& m : marks) {
        drawMoveFrame(bmpTrg, m.x, m.y, m.size);
    }
    if (m_bcSelX >= 0 && m_bcSelY >= 0) {
        bmpTrg.drawTransparentRectangle(cellLeft(m_bcSelX), cellTop(m_bcSelY), SQUARE_WIDTH,
                                        SQUARE_HEIGHT, 0, 255, 0, HALF_BLEND);
    }
    if (m_bcMovX >= 0 && m_bcMovY >= 0) {
        bmpTrg.drawTransparentRectangle(cellLeft(m_bcMovX), cellTop(m_bcMovY), SQUARE_WIDTH,
                                        SQUARE_HEIGHT, 0, 0, 255, HALF_BLEND);
    }
}

// A press selects the cell under it; in click mode only releases count.
BoardScreen::EventResult BoardScreen::onLButtonDown(DWORD, WindowCoord xPos, WindowCoord yPos) {
    // A past position takes no move.
    if (m_ddMode == DDM_CLICKS || m_nShownPly != SHOW_GAME) {
        return EH_RESULT_SUCCESS;
    }
    int x = -1;
    int y = -1;
    if (!findViewCell(xPos, yPos, &x, &y) || !isOnGrid(x, y)) {
        clearSelection();
        return EH_RESULT_REDRAW;
    }
    m_bcSelX = x;
    m_bcSelY = y;
    m_bcMovX = m_bcMovY = -1;
    m_wcPtrX = m_wcPtrY = -1;
    // A press after a release that never reached the board moves the
    // selection but keeps the mode and its lighting.
    if (m_ddMode == DDM_NOT_START) {
        m_ddMode = DDM_SELECT_SOURCE;
        updateHighLightInfo();
    }
    return EH_RESULT_REDRAW;
}

// Tracks the board cell under a dragged piece; leaving the selected cell
// turns the press into a drag.
BoardScreen::EventResult BoardScreen::onMouseMove(DWORD, WindowCoord xPos, WindowCoord yPos) {
    if (m_ddMode == DDM_NOT_START || m_ddMode == DDM_CLICKS || m_bcSelX < 0) {
        return EH_RESULT_SUCCESS;
    }
    int x = -1;
    int y = -1;
    const bool flgCell = findViewCell(xPos, yPos, &x, &y);
    if (!flgCell || x != m_bcSelX || y != m_bcSelY) {
        m_ddMode = DDM_DRAG_AND_DROP;
    }
    // A dragged piece follows the pointer, so every move of a drag redraws.
    const bool flgDrag = m_ddMode == DDM_DRAG_AND_DROP;
    if (flgDrag) {
        m_wcPtrX = xPos;
        m_wcPtrY = yPos;
    }
    if (!flgCell) {
        m_bcMovX = m_bcMovY = -1;
        return EH_RESULT_REDRAW;
    }
    // Hand rows are never marked while dragging.
    if (!isBoardCell(x, y)) {
        x = y = -1;
    }
    if (x == m_bcMovX && y == m_bcMovY) {
        return flgDrag ? EH_RESULT_REDRAW : EH_RESULT_SUCCESS;
    }
    m_bcMovX = x;
    m_bcMovY = y;
    return EH_RESULT_REDRAW;
}

// Ends a drag or a click; the table of pointer states:
//
//   SELECT_SOURCE  release on the grid   -> CLICKS (click mode), selection kept
//   DRAG_AND_DROP  release on a board row -> enter the action, cleared
//   CLICKS         release on the marked target -> enter the action, cleared
//   CLICKS         release on another board cell -> mark it as the target
//   any            release on the selection, a hand row or elsewhere -> cleared
BoardScreen::EventResult BoardScreen::onLButtonUp(DWORD, WindowCoord xPos, WindowCoord yPos) {
    ReleaseCapture();
    if (m_bcSelX < 0 || m_nShownPly != SHOW_GAME) {
        return EH_RESULT_SUCCESS;
    }
    int x = -1;
    int y = -1;
    if (!findViewCell(xPos, yPos, &x, &y) || !isOnGrid(x, y)) {
        clearSelection();
        return EH_RESULT_REDRAW;
    }
    if (isHandRow(y) && m_ddMode != DDM_SELECT_SOURCE) {
        clearSelection();
        return EH_RESULT_REDRAW;
    }
    switch (m_ddMode) {
        case DDM_CLICKS:
            if (x == m_bcSelX && y == m_bcSelY) {
                clearSelection();
            } else if (x == m_bcMovX && y == m_bcMovY) {
                setActionInput(m_bcSelX, m_bcSelY, x, y, Common::ALF_LEGAL_ACTION);
                clearSelection();
            } else {
                m_bcMovX = x;
                m_bcMovY = y;
            }
            break;
        case DDM_SELECT_SOURCE:
            m_bcMovX = m_bcMovY = -1;
            m_ddMode = DDM_CLICKS;
            break;
        case DDM_DRAG_AND_DROP:
            setActionInput(m_bcSelX, m_bcSelY, x, y, Common::ALF_LEGAL_ACTION);
            clearSelection();
            break;
        default:
            break;
    }
    return EH_RESULT_REDRAW;
}

ErrCode BoardScreen::resetGame() {
    ++m_uPositionStamp;
    m_turnDice.clear();
    clearSelection();
    const ErrCode retErr = m_gcGameCtrl.resetGame();
    updateHighLightInfo();
    return retErr;
}

// Takes the sheets, makes the half-turned pieces sheet and draws the texts
// of the coordinates and the counts once.
ErrCode BoardScreen::setupBitmapImages(const TessaroApp& objApp) {
    m_brBack = &objApp.getBackBitmap();
    m_brPiece = &objApp.getPieceBitmap();
    makeTurnedSheet(*m_brPiece, &m_imgPieceTurned);

    static const wchar_t* const kFiles[5] = {L"１", L"２", L"３", L"４", L"５"};
    static const wchar_t* const kRanks[5] = {L"一", L"二", L"三", L"四", L"五"};
    for (int i = 0; i < 5; ++i) {
        m_txtFiles[i].render(kFiles[i], FILE_FONT, true);
        m_txtRanks[i].render(kRanks[i], RANK_FONT, true);
    }
    for (int n = 2; n <= 9; ++n) {
        m_txtCounts[n - 2].render(std::wstring(1, wchar_t(L'0' + n)), COUNT_FONT, true);
    }
    return ERR_SUCCESS;
}

ErrCode BoardScreen::setApplicationInstance(TessaroApp& objApp) {
    m_ptrApp = &objApp;
    return ERR_SUCCESS;
}

ErrCode BoardScreen::clearSelection() {
    m_bcSelX = m_bcSelY = -1;
    m_bcMovX = m_bcMovY = -1;
    m_wcPtrX = m_wcPtrY = -1;
    m_ddMode = DDM_NOT_START;
    return updateHighLightInfo();
}

// Takes one move back; with nothing to take back only the turn passes.
ErrCode BoardScreen::playBackward() {
    return takeBack(1);
}

// Takes back numActions actions under the turn rule: the side that played
// the first of them is to move again with the die its turn had. With
// nothing to take back only the turn passes, with the die unset.
ErrCode BoardScreen::takeBack(std::size_t numActions) {
    ++m_uPositionStamp;
    bool flgDieSet = false;
    const ErrCode retErr =
        Interface::takeBackTurns(m_gcGameCtrl, numActions, m_turnDice, &flgDieSet);
    if (retErr != ERR_SUCCESS) {
        m_gcGameCtrl.setPlayerToNext();
        m_gcGameCtrl.setConstraint(Common::DICE_DEFAULT_VALUE);
    }
    m_flgDiceRoll = flgDieSet ? DICE_ROLLED : DICE_NOT_ROLLED;
    m_bcSrcX = m_bcSrcY = m_bcTrgX = m_bcTrgY = -1;
    clearSelection();

    ActionViewList actList;
    m_gcGameCtrl.writeActionList(actList);
    updateHighLightInfo();
    if (!actList.empty()) {
        updateLastActionHighLights(actList.back());
    } else {
        m_bcLastSrcX = m_bcLastSrcY = m_bcLastTrgX = m_bcLastTrgY = -1;
    }
    // The box has no owner, so the window takes input while it is open: it
    // is shown once the turn has passed and the state is whole again.
    if (retErr != ERR_SUCCESS) {
        MessageBoxA(nullptr, kCannotRewindText, "", MB_OK);
    }
    saveRecord();
    return retErr;
}

// Slides the piece, plays the action, passes the turn, records the move and
// announces check or checkmate of the side now to move.
ErrCode BoardScreen::playForward(const ActionView& actFwd) {
    updateLastActionHighLights(actFwd);
    const unsigned uStamp = m_uPositionStamp;
    if (m_ptrApp != nullptr && m_brPiece != nullptr) {
        Animation& anim = m_ptrApp->getAnimationManager();
        anim.enqueueAnimation(cellLeft(m_bcLastSrcX), cellTop(m_bcLastSrcY), cellLeft(m_bcLastTrgX),
                              cellTop(m_bcLastTrgY), *m_brPiece, pieceCellLeft(actFwd.fpAfter),
                              pieceCellTop(actFwd.fpAfter), SQUARE_WIDTH, SQUARE_HEIGHT,
                              SLIDE_STEPS, SLIDE_WAIT_MS);
        anim.enterAnimationLoop();
    }
    // The slide lets other messages run: a move meant for a position that a
    // new game or a take-back has replaced meanwhile is not played.
    if (uStamp != m_uPositionStamp) {
        return ERR_FAILURE;
    }
    ++m_uPositionStamp;
    m_turnDice.recordDie(m_gcGameCtrl.getHistorySize(), m_gcGameCtrl.getConstraint(),
                         m_flgDiceRoll == DICE_ROLLED);
    // A line that cannot be written ends the record's lines; the game goes on.
    std::string lineError;
    m_gsSession.playTurn(m_gcGameCtrl, actFwd, lineError);

    m_flgDiceRoll = DICE_NOT_ROLLED;
    m_bcSrcX = m_bcSrcY = m_bcTrgX = m_bcTrgY = -1;
    clearSelection();
    saveRecord();
    updateHighLightInfo();

    if (m_ptrApp != nullptr) {
        const PlayerIndex side = m_gcGameCtrl.getCurrentPlayer();
        if (m_gcGameCtrl.isCheckMateState(side) == BOOL_TRUE) {
            m_ptrApp->showCheckMateStateMessage();
        } else if (m_gcGameCtrl.isCheckState(side) == BOOL_TRUE) {
            m_ptrApp->showCheckStateMessage();
        }
    }
    return ERR_SUCCESS;
}

// Sets up the position as a fresh game with the die not yet set, as the
// game stands at start-up.
ErrCode BoardScreen::startNewGame(const Game::SfenPosition& posStart) {
    Common::ViewBuffer bufView = {};
    Game::BoardState::copyToViewBuffer(posStart.state, bufView);
    ++m_uPositionStamp;
    const ErrCode retErr = m_gcGameCtrl.setupPosition(bufView, posStart.turn);
    m_gcGameCtrl.setConstraint(Common::DICE_DEFAULT_VALUE);
    m_flgDiceRoll = DICE_NOT_ROLLED;
    m_bsState = BSLS_NOTHING;
    m_prmOptions.clear();
    m_bcSrcX = m_bcSrcY = m_bcTrgX = m_bcTrgY = -1;
    m_bcLastSrcX = m_bcLastSrcY = m_bcLastTrgX = m_bcLastTrgY = -1;
    clearSelection();
    // Nothing of the earlier game is lost: its lines stay in the record.
    m_gsSession.startGame(std::time(nullptr));
    m_turnDice.clear();
    saveRecord();
    return retErr;
}

void BoardScreen::setDiceStart(const Common::MersenneTwister& rndDice) {
    m_kifSave.setDiceStart(rndDice);
    saveRecord();
}

void BoardScreen::setRecordFile(const std::string& sPath) {
    m_kifSave.setFile(sPath);
    saveRecord();
}

// Rewrites the KIF record; the first failure is told in a box naming the
// file, and the game goes on without saving.
void BoardScreen::saveRecord() {
    std::string error;
    if (m_kifSave.save(m_gcGameCtrl, error)) {
        return;
    }
    const std::string text =
        "Cannot write the record file '" + m_kifSave.getFile() +
        "'.\nAutomatic saving stops; the game goes on.\nChoose another file in the match "
        "dialog to save again.";
    std::vector<wchar_t> buf(text.size() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, buf.data(), static_cast<int>(buf.size()));
    MessageBoxW(nullptr, buf.data(), L"棋譜自動保存", MB_OK | MB_ICONWARNING);
}

ErrCode BoardScreen::setPromotionOption(PieceIndex idxSel) {
    if (idxSel < 0 || idxSel >= PieceIndex(m_prmOptions.size())) {
        return ERR_FAILURE;
    }
    const PieceIndex iPrm = m_prmOptions[idxSel];
    m_bsState = BSLS_NOTHING;
    return playAction(m_bcSrcX, m_bcSrcY, m_bcTrgX, m_bcTrgY, iPrm);
}

ErrCode BoardScreen::playAction(BoardCoord srcX, BoardCoord srcY, BoardCoord trgX, BoardCoord trgY,
                                PieceIndex iPrm) {
    PromoteList vProms;
    ActionView actView;
    std::memset(&actView, 0, sizeof(actView));
    setupActionView(m_gcGameCtrl, srcX, srcY, trgX, trgY, &vProms, &actView);
    actView.fpAfter = iPrm;
    actView.fLegals = Common::ALF_LEGAL_ACTION;
    return playForward(actView);
}

// Matches the two cells against the legal actions under the die: no match
// refuses, one plays, two or more (promote or not) ask the player.
ErrCode BoardScreen::setActionInput(BoardCoord srcX, BoardCoord srcY, BoardCoord trgX,
                                    BoardCoord trgY, ActionFlag fLeg) {
    if (srcX == trgX && srcY == trgY) {
        return ERR_FAILURE;
    }
    m_bcSrcX = srcX;
    m_bcSrcY = srcY;
    m_bcTrgX = trgX;
    m_bcTrgY = trgY;

    ActionView actPat;
    std::memset(&actPat, 0, sizeof(actPat));
    setupActionView(m_gcGameCtrl, srcX, srcY, trgX, trgY, &m_prmOptions, &actPat);
    ActionViewList actList;
    m_gcGameCtrl.makeLegalActionList(fLeg, m_gcGameCtrl.getConstraint(), actList);

    m_prmOptions.clear();
    for (ActIter it = actList.begin(); it != actList.end(); ++it) {
        if (it->xPlayNewCol == actPat.xPlayNewCol && it->yPlayNewRow == actPat.yPlayNewRow &&
            it->xPlayOldCol == actPat.xPlayOldCol && it->yPlayOldRow == actPat.yPlayOldRow &&
            it->hpiDrop == actPat.hpiDrop) {
            m_prmOptions.push_back(it->fpAfter);
        }
    }
    m_bsState = BSLS_NOTHING;
    if (m_prmOptions.empty()) {
        return ERR_FAILURE;
    }
    if (m_prmOptions.size() == 1) {
        return playAction(srcX, srcY, trgX, trgY, m_prmOptions.front());
    }
    m_bsState = BSLS_SHOW_PROMOTION;
    return ERR_SUCCESS;
}

// Builds the action record of two view cells: a source on a hand row is a
// drop of that row's hand piece, any other a move on the board.
ErrCode BoardScreen::setupActionView(const GameInterface& giCtrl, BoardCoord srcX, BoardCoord srcY,
                                     BoardCoord trgX, BoardCoord trgY, PromoteList* vProms,
                                     ActionView* ptrAct) {
    vProms->clear();
    if (isHandRow(srcY)) {
        const EHandPiece hp =
            s_tblHandEnc[sideOfHandRow(isTurned(giCtrl.getShowFlag()), srcY)][srcX];
        giCtrl.setupPutActionFromMouse(trgX, trgY - BOARD_TOP_OFFSET, hp, vProms, ptrAct);
    } else {
        giCtrl.setupMoveActionFromMouse(srcX, srcY - BOARD_TOP_OFFSET, trgX,
                                        trgY - BOARD_TOP_OFFSET, vProms, ptrAct);
    }
    return ERR_SUCCESS;
}

// Lights every square that a legal action under the die goes from or to;
// with a cell selected, only that cell's actions (a hand piece: its own
// drops only).
ErrCode BoardScreen::updateHighLightInfo() {
    for (int r = 0; r < POS_NUM_ROWS; ++r) {
        for (int k = 0; k < POS_NUM_COLS; ++k) {
            m_tblHighLight[r][k] = BOOL_FALSE;
        }
    }
    ActionViewList actList;
    m_gcGameCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, m_gcGameCtrl.getConstraint(),
                                     actList);

    const bool flgFilter = m_ddMode != DDM_NOT_START && m_bcSelX >= 0 && m_bcSelY >= 0;
    ActionView actSrc;
    std::memset(&actSrc, 0, sizeof(actSrc));
    if (flgFilter) {
        PromoteList vProms;
        setupActionView(m_gcGameCtrl, m_bcSelX, m_bcSelY, 1, 1, &vProms, &actSrc);
    }
    for (ActIter it = actList.begin(); it != actList.end(); ++it) {
        if (flgFilter && (it->xPlayOldCol != actSrc.xPlayOldCol ||
                          it->yPlayOldRow != actSrc.yPlayOldRow || it->hpiDrop != actSrc.hpiDrop)) {
            continue;
        }
        BoardCoord x = -1;
        BoardCoord y = -1;
        squareToCell(it->xPlayNewCol, it->yPlayNewRow, &x, &y);
        m_tblHighLight[y - BOARD_TOP_OFFSET][x] = BOOL_TRUE;
        // A drop comes from no square.
        if (it->xPlayOldCol >= 1 && it->yPlayOldRow >= 1) {
            squareToCell(it->xPlayOldCol, it->yPlayOldRow, &x, &y);
            m_tblHighLight[y - BOARD_TOP_OFFSET][x] = BOOL_TRUE;
        }
    }
    return ERR_SUCCESS;
}

ErrCode BoardScreen::updateLastActionHighLights(const ActionView& actView) {
    if (actView.hpiDrop != Common::HAND_EMPTY_PIECE) {
        handCell(actView.hpiDrop, &m_bcLastSrcX, &m_bcLastSrcY);
    } else {
        squareToCell(actView.xPlayOldCol, actView.yPlayOldRow, &m_bcLastSrcX, &m_bcLastSrcY);
    }
    squareToCell(actView.xPlayNewCol, actView.yPlayNewRow, &m_bcLastTrgX, &m_bcLastTrgY);
    return ERR_SUCCESS;
}

bool BoardScreen::isBoardTurned() const {
    return isTurned(m_gcGameCtrl.getShowFlag());
}

// The view cell of a square: file 5 at the left and rank 1 at the top, or
// from the opposite corner on a turned board.
void BoardScreen::squareToCell(PosCol xFile, PosRow yRank, BoardCoord* pX, BoardCoord* pY) const {
    BoardCoord x = POS_NUM_COLS - xFile;
    BoardCoord y = yRank - 1;
    if (isBoardTurned()) {
        x = POS_NUM_COLS - 1 - x;
        y = POS_NUM_ROWS - 1 - y;
    }
    *pX = x;
    *pY = y + BOARD_TOP_OFFSET;
}

// The square of a board view cell, read as the mouse builder reads it.
void BoardScreen::cellToSquare(BoardCoord xCell, BoardCoord yCell, PosCol* pFile,
                               PosRow* pRank) const {
    GameInterface::convertCoordsFromMouse(m_gcGameCtrl.getShowFlag(), xCell,
                                          yCell - BOARD_TOP_OFFSET, pFile, pRank);
}

BoardScreen::BoardCoord BoardScreen::handRow(PlayerIndex cPlayer) const {
    return handRowOf(isBoardTurned(), cPlayer);
}

// The hand cell of a hand piece; -1, -1 for a code no hand cell shows.
void BoardScreen::handCell(PieceIndex hpHand, BoardCoord* pX, BoardCoord* pY) const {
    if (hpHand < 0 || hpHand >= Common::NUM_HAND_TYPES || s_tblHandSelX[hpHand] < 0) {
        *pX = *pY = -1;
        return;
    }
    *pX = s_tblHandSelX[hpHand];
    *pY = handRow(hpHand < HANDS_WHITE_PAWN ? Common::PLAYER_BLACK : Common::PLAYER_WHITE);
}

ErrCode BoardScreen::setBoardTurned(bool flgTurned) {
    if (flgTurned == isBoardTurned()) {
        return ERR_SUCCESS;
    }
    const GameInterface::ShowCoordFlags flgShow = m_gcGameCtrl.getShowFlag();
    m_gcGameCtrl.setShowFlag(flgShow ^ Interface::GameController::SCF_ROTATE_BOARD);
    turnCell(&m_bcLastSrcX, &m_bcLastSrcY);
    turnCell(&m_bcLastTrgX, &m_bcLastTrgY);
    turnCell(&m_bcSrcX, &m_bcSrcY);
    turnCell(&m_bcTrgX, &m_bcTrgY);
    return clearSelection();
}

// Replaces a side's computer player by one of the level table.
ErrCode BoardScreen::setComputerLevel(PlayerIndex cPlayer, EngineLevel eLevel) {
    const std::vector<Engine::EngineLevelInfo>& levels = Engine::engineLevels();
    if (eLevel < 0 || eLevel >= static_cast<EngineLevel>(levels.size())) {
        return ERR_FAILURE;
    }
    m_engLevels[cPlayer] = eLevel;
    return m_gcGameCtrl.setComputerEngine(cPlayer, levels[eLevel].name);
}

ErrCode BoardScreen::setConstraint(TConstraint vCons) {
    m_flgDiceRoll = DICE_ROLLED;
    return m_gcGameCtrl.setConstraint(vCons);
}

// The die box shows "DICE ROLL" (column 3, row 2) until the die is set, then
// the face in the mover's colour.
ErrCode BoardScreen::getDiceDisplayIndex(int* pColIdx, int* pRowIdx) const {
    if (m_flgDiceRoll != DICE_ROLLED) {
        *pColIdx = 3;
        *pRowIdx = 2;
    } else {
        *pColIdx = m_gcGameCtrl.getConstraint() - 1;
        *pRowIdx = m_gcGameCtrl.getCurrentPlayer();
    }
    return ERR_SUCCESS;
}

}  // namespace Win32
}  // namespace tessaro_ns
