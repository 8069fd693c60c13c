#include "ChoiceScreen.h"

#include "Common/TessaroConst.h"
#include "TessaroApp.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

// The dice sheet: 6 x 3 cells of 128 x 128.
enum { DICE_SHEET_COLUMNS = 6, DICE_SHEET_ROWS = 3, DICE_CELL_SIZE = 128 };

}  // namespace

ChoiceScreen::ChoiceScreen() : ChoiceScreen(0, 0, 0, 0) {}

ChoiceScreen::ChoiceScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                           WindowCoord wcHeight)
    : ScreenLayer(wcLeft, wcTop, wcWidth, wcHeight),
      m_prmOptions(),
      m_brIcons(nullptr),
      m_xSelCol(-1),
      m_ySelRow(-1),
      m_psSelected(-1),
      m_xImgWidth(0),
      m_yImgHeight(0),
      m_numSrcCols(0),
      m_numSrcRows(0),
      m_numSelCols(0),
      m_numSelRows(0) {}

ChoiceScreen::~ChoiceScreen() {}

// Copies the option cells opaquely, row by row of the displayed grid.
ErrCode ChoiceScreen::drawScreenLayer(BitmapImage* bmpTrg) const {
    if (bmpTrg == nullptr || m_brIcons == nullptr || m_numSrcCols <= 0) {
        return ERR_FAILURE;
    }
    int x = 0;
    int y = 0;
    int col = 0;
    for (const int v : m_prmOptions) {
        bmpTrg->copyRectangle(x, y, m_xImgWidth, m_yImgHeight, *m_brIcons,
                              m_xImgWidth * (v % m_numSrcCols), m_yImgHeight * (v / m_numSrcCols));
        ++col;
        x += m_xImgWidth;
        if (col == m_numSelCols) {
            col = 0;
            x = 0;
            y += m_yImgHeight;
        }
    }
    return ERR_SUCCESS;
}

ErrCode ChoiceScreen::setupBitmapImages(const BitmapResource& bmpRes, ChoiceIndex numCols,
                                        ChoiceIndex numRows, ChoiceSize xWidth,
                                        ChoiceSize yHeight) {
    m_brIcons = &bmpRes;
    m_numSrcCols = numCols;
    m_numSrcRows = numRows;
    m_xImgWidth = xWidth;
    m_yImgHeight = yHeight;
    return ERR_SUCCESS;
}

ErrCode ChoiceScreen::setChoiceList(const OptionArray& vSelect) {
    m_prmOptions = vSelect;
    return ERR_SUCCESS;
}

ErrCode ChoiceScreen::setupChoiceDisplay(ChoiceIndex numCols, ChoiceIndex numRows) {
    m_numSelCols = numCols;
    m_numSelRows = numRows;
    return ERR_SUCCESS;
}

// Records the cell released on. A release outside the layer, or on a cell
// that holds no option, is no choice: an earlier choice must not be taken
// for the player's answer to this click.
ChoiceScreen::EventResult ChoiceScreen::onLButtonUp(DWORD, WindowCoord xPos, WindowCoord yPos) {
    m_xSelCol = m_ySelRow = m_psSelected = -1;
    if (!isInside(xPos, yPos) || m_xImgWidth <= 0 || m_yImgHeight <= 0) {
        return EH_RESULT_REDRAW;
    }
    const ChoiceIndex col = xPos / m_xImgWidth;
    const ChoiceIndex row = yPos / m_yImgHeight;
    const ChoiceIndex index = col + m_numSelCols * row;
    if (col < m_numSelCols && index >= 0 && index < ChoiceIndex(m_prmOptions.size())) {
        m_xSelCol = col;
        m_ySelRow = row;
        m_psSelected = index;
    }
    return EH_RESULT_REDRAW;
}

DiceScreen::DiceScreen() : DiceScreen(0, 0, 0, 0) {}

DiceScreen::DiceScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                       WindowCoord wcHeight)
    : ChoiceScreen(wcLeft, wcTop, wcWidth, wcHeight) {}

DiceScreen::~DiceScreen() {}

ErrCode DiceScreen::setupBitmapImages(const TessaroApp& objApp) {
    return ChoiceScreen::setupBitmapImages(objApp.getDiceBitmap(), DICE_SHEET_COLUMNS,
                                           DICE_SHEET_ROWS, DICE_CELL_SIZE, DICE_CELL_SIZE);
}

// Offers the mover's six faces (sheet row 0 for black, 1 for white), then
// the random roll, the new seed and the take-back, on a 3 x 3 grid.
ErrCode DiceScreen::setSelectionList(PlayerIndex piTurn) {
    setupChoiceDisplay(3, 3);
    OptionArray vOptions;
    for (int face = 0; face < Common::DICE_MAX_VALUE; ++face) {
        vOptions.push_back(DICE_SHEET_COLUMNS * piTurn + face);
    }
    vOptions.push_back(DICE_USE_RANDOM);
    vOptions.push_back(DICE_SET_SEED);
    vOptions.push_back(DICE_BACK_COMMAND);
    return setChoiceList(vOptions);
}

PromotionScreen::PromotionScreen() : PromotionScreen(0, 0, 0, 0) {}

PromotionScreen::PromotionScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                                 WindowCoord wcHeight)
    : ScreenLayer(wcLeft, wcTop, wcWidth, wcHeight),
      m_prmOptions(),
      m_brPiece(nullptr),
      m_psSelected(-1) {}

PromotionScreen::~PromotionScreen() {}

// Clears the band, then copies each offered piece with its white background,
// wrapping to the next row when the layer is full.
ErrCode PromotionScreen::drawScreenLayer(BitmapImage* bmpTrg) const {
    if (bmpTrg == nullptr || m_brPiece == nullptr) {
        return ERR_FAILURE;
    }
    bmpTrg->drawRectangle(0, 0, getWidth(), getHeight(), 0, 0, 0);
    int x = 0;
    int y = 0;
    for (const int c : m_prmOptions) {
        bmpTrg->copyRectangle(x, y, SQUARE_WIDTH, SQUARE_HEIGHT, *m_brPiece, pieceCellLeft(c),
                              pieceCellTop(c));
        x += SQUARE_WIDTH;
        if (x + SQUARE_WIDTH > getWidth()) {
            x = 0;
            y += SQUARE_HEIGHT;
        }
    }
    return ERR_SUCCESS;
}

ErrCode PromotionScreen::setupBitmapImages(const TessaroApp& objApp) {
    m_brPiece = &objApp.getPieceBitmap();
    return ERR_SUCCESS;
}

ErrCode PromotionScreen::setSelectionList(const OptionArray& vSelect) {
    m_prmOptions = vSelect;
    return ERR_SUCCESS;
}

// Records the piece released on; outside the layer or on an empty cell it is
// no choice, so the overlay stays open.
PromotionScreen::EventResult PromotionScreen::onLButtonUp(DWORD, WindowCoord xPos,
                                                          WindowCoord yPos) {
    m_psSelected = -1;
    if (!isInside(xPos, yPos)) {
        return EH_RESULT_REDRAW;
    }
    const PieceIndex index =
        xPos / SQUARE_WIDTH + (getWidth() / SQUARE_WIDTH) * (yPos / SQUARE_HEIGHT);
    if (index >= 0 && index < PieceIndex(m_prmOptions.size())) {
        m_psSelected = index;
    }
    return EH_RESULT_REDRAW;
}

}  // namespace Win32
}  // namespace tessaro_ns
