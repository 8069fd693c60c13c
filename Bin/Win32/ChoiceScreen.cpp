#include "ChoiceScreen.h"

#include "Common/TessaroConst.h"
#include "TessaroApp.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

// The dice sheet: 6 x 3 cells of 128 x 128.
enum { DICE_SHEET_COLUMNS = 6, DICE_SHEET_ROWS = 3, DICE_CELL_SIZE = 128 };

// The promotion panel: margin, the band of the prompt, its font, colours.
const int PANEL_PAD = 6;
const int PANEL_BORDER = 2;
const int PROMPT_BAND = 24;
const int PROMPT_FONT = 16;
const int PROMPT_MARGIN = 12;
const TSR_UInt8 PANEL_COLOUR[3] = {252, 244, 222};
const TSR_UInt8 PANEL_BORDER_COLOUR[3] = {160, 96, 32};
const TSR_UInt8 PROMPT_COLOUR[3] = {40, 20, 0};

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
      m_psSelected(-1),
      m_txtPrompt(),
      m_flgPrompt(false) {}

PromotionScreen::~PromotionScreen() {}

// Clears the band (or draws the panel with its prompt), then copies each
// offered piece with its white background, wrapping to the next row when
// the row is full.
ErrCode PromotionScreen::drawScreenLayer(BitmapImage* bmpTrg) const {
    if (bmpTrg == nullptr || m_brPiece == nullptr) {
        return ERR_FAILURE;
    }
    if (m_flgPrompt) {
        const TSR_UInt8* b = PANEL_BORDER_COLOUR;
        const TSR_UInt8* c = PANEL_COLOUR;
        bmpTrg->drawRectangle(0, 0, getWidth(), getHeight(), b[0], b[1], b[2]);
        bmpTrg->drawRectangle(PANEL_BORDER, PANEL_BORDER, getWidth() - 2 * PANEL_BORDER,
                              getHeight() - 2 * PANEL_BORDER, c[0], c[1], c[2]);
        m_txtPrompt.blendCentred(*bmpTrg, getWidth() / 2, PANEL_PAD + PROMPT_BAND / 2,
                                 PROMPT_COLOUR[0], PROMPT_COLOUR[1], PROMPT_COLOUR[2]);
    } else {
        bmpTrg->drawRectangle(0, 0, getWidth(), getHeight(), 0, 0, 0);
    }
    const int perRow = cellsPerRow();
    int i = 0;
    for (const int c : m_prmOptions) {
        bmpTrg->copyRectangle(getCellsLeft() + (i % perRow) * SQUARE_WIDTH,
                              getCellsTop() + (i / perRow) * SQUARE_HEIGHT, SQUARE_WIDTH,
                              SQUARE_HEIGHT, *m_brPiece, pieceCellLeft(c), pieceCellTop(c));
        ++i;
    }
    return ERR_SUCCESS;
}

void PromotionScreen::setPrompt(const std::wstring& sPrompt) {
    m_flgPrompt = !sPrompt.empty() && m_txtPrompt.render(sPrompt, PROMPT_FONT, true);
}

PromotionScreen::WindowCoord PromotionScreen::getCellsLeft() const {
    return m_flgPrompt ? (getWidth() - cellsPerRow() * SQUARE_WIDTH) / 2 : 0;
}

PromotionScreen::WindowCoord PromotionScreen::getCellsTop() const {
    return m_flgPrompt ? PANEL_PAD + PROMPT_BAND : 0;
}

// Without a prompt the band's width decides; the panel holds all its
// pictures in one row.
int PromotionScreen::cellsPerRow() const {
    if (m_flgPrompt) {
        return m_prmOptions.empty() ? 1 : int(m_prmOptions.size());
    }
    return getWidth() / SQUARE_WIDTH > 0 ? getWidth() / SQUARE_WIDTH : 1;
}

PromotionScreen::WindowCoord PromotionScreen::getFittedWidth() const {
    const int cells = int(m_prmOptions.size()) * SQUARE_WIDTH + 2 * PANEL_PAD;
    const int prompt = m_flgPrompt ? m_txtPrompt.getWidth() + 2 * PROMPT_MARGIN : 0;
    return cells > prompt ? cells : prompt;
}

PromotionScreen::WindowCoord PromotionScreen::getFittedHeight() const {
    return (m_flgPrompt ? PROMPT_BAND : 0) + SQUARE_HEIGHT + 2 * PANEL_PAD;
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
    const int x = xPos - getCellsLeft();
    const int y = yPos - getCellsTop();
    const int perRow = cellsPerRow();
    if (x < 0 || y < 0 || x >= perRow * SQUARE_WIDTH) {
        return EH_RESULT_REDRAW;
    }
    const PieceIndex index = x / SQUARE_WIDTH + perRow * (y / SQUARE_HEIGHT);
    if (index >= 0 && index < PieceIndex(m_prmOptions.size())) {
        m_psSelected = index;
    }
    return EH_RESULT_REDRAW;
}

}  // namespace Win32
}  // namespace tessaro_ns
