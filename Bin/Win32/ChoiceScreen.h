#ifndef TESSARO_WIN32_CHOICE_SCREEN_H
#define TESSARO_WIN32_CHOICE_SCREEN_H

#include <vector>

#include "ScreenLayer.h"
#include "TextMask.h"
#include "Win32/BitmapResource.h"

namespace tessaro_ns {
namespace Win32 {

class TessaroApp;

// A grid of pictures cut from a sprite sheet, one of which the player
// clicks. Options are cell indices of the sheet (row x sheet columns +
// column), shown row by row in the displayed grid; each cell has the same
// size in the sheet and on the screen.
class ChoiceScreen : public ScreenLayer {
public:
    typedef std::vector<int> OptionArray;
    typedef int ChoiceIndex;
    typedef int ChoiceSize;

    ChoiceScreen();
    ChoiceScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth, WindowCoord wcHeight);
    virtual ~ChoiceScreen();

    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const;
    virtual ErrCode setupBitmapImages(const BitmapResource& bmpRes, ChoiceIndex numCols,
                                      ChoiceIndex numRows, ChoiceSize xWidth, ChoiceSize yHeight);

    // Options and the last choice (-1 when none)
    ErrCode setChoiceList(const OptionArray& vSelect);
    ErrCode setupChoiceDisplay(ChoiceIndex numCols, ChoiceIndex numRows);
    ChoiceIndex getUserSelectIndex() const { return m_psSelected; }
    ChoiceIndex getUserSelectCol() const { return m_xSelCol; }
    ChoiceIndex getUserSelectRow() const { return m_ySelRow; }

protected:
    virtual EventResult onLButtonUp(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);

private:
    typedef ChoiceScreen This;
    typedef const BitmapResource* PcBitmapResource;
    ChoiceScreen(const This&);
    This& operator=(const This&);

    OptionArray m_prmOptions;
    PcBitmapResource m_brIcons;
    ChoiceIndex m_xSelCol;
    ChoiceIndex m_ySelRow;
    ChoiceIndex m_psSelected;
    ChoiceSize m_xImgWidth;
    ChoiceSize m_yImgHeight;
    ChoiceIndex m_numSrcCols;
    ChoiceIndex m_numSrcRows;
    ChoiceIndex m_numSelCols;
    ChoiceIndex m_numSelRows;
};

// The dice overlay: the six faces of the side to move's die, then three
// commands (random roll, new seed from the clock, take back).
class DiceScreen : public ChoiceScreen {
public:
    // Command cells of the dice sheet.
    enum { DICE_USE_RANDOM = 12, DICE_SET_SEED = 13, DICE_BACK_COMMAND = 14 };

    DiceScreen();
    DiceScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth, WindowCoord wcHeight);
    virtual ~DiceScreen();

    virtual ErrCode setupBitmapImages(const TessaroApp& objApp);
    virtual ErrCode setSelectionList(PlayerIndex piTurn);

    ChoiceIndex getUserSelect() const { return getUserSelectIndex(); }

private:
    typedef DiceScreen This;
    using ChoiceScreen::setupBitmapImages;
    DiceScreen(const This&);
    This& operator=(const This&);
};

// The promotion overlay: a row of piece pictures (EFieldPiece codes), one per
// form the pending move may end in; rows wrap when the layer is full. With a
// prompt it is a small panel: the prompt above the pictures, a margin and a
// border around them, and the size that fits them (getFittedWidth/Height).
class PromotionScreen : public ScreenLayer {
public:
    typedef std::vector<int> OptionArray;

    PromotionScreen();
    PromotionScreen(WindowCoord wcLeft, WindowCoord wcTop, WindowCoord wcWidth,
                    WindowCoord wcHeight);
    virtual ~PromotionScreen();

    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const;
    virtual ErrCode setupBitmapImages(const TessaroApp& objApp);
    virtual ErrCode setSelectionList(const OptionArray& vSelect);
    // The question above the pictures; empty for none.
    void setPrompt(const std::wstring& sPrompt);
    // The sheet the pictures come from (the board's, turned with it).
    void setPieceSheet(const Interface::PixelMatrix& sheet) { m_brPiece = &sheet; }
    WindowCoord getFittedWidth() const;
    WindowCoord getFittedHeight() const;
    // Where the first picture lies in the layer.
    WindowCoord getCellsLeft() const;
    WindowCoord getCellsTop() const;

    // Position of the chosen code in the list (not the code), -1 when none.
    PieceIndex getUserSelect() const { return m_psSelected; }

protected:
    virtual EventResult onLButtonUp(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);

private:
    typedef PromotionScreen This;
    typedef const Interface::PixelMatrix* PcBitmapResource;
    enum { SQUARE_WIDTH = 64, SQUARE_HEIGHT = 64 };
    int cellsPerRow() const;
    PromotionScreen(const This&);
    This& operator=(const This&);

    OptionArray m_prmOptions;
    PcBitmapResource m_brPiece;
    PieceIndex m_psSelected;
    TextMask m_txtPrompt;
    bool m_flgPrompt;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
