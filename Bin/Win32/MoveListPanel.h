#ifndef TESSARO_WIN32_MOVE_LIST_PANEL_H
#define TESSARO_WIN32_MOVE_LIST_PANEL_H

#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "ScreenLayer.h"
#include "TextCanvas.h"

namespace tessaro_ns {
namespace Interface {
class GameController;
}
namespace Win32 {

// The move list (棋譜) beside the board: a header, then one row for the
// start position and one per move in KIF words with the mover's mark and
// the die it was played under ("12 ▲２四角 [3]"). The latest move is
// marked and the list scrolls to keep it in view. Clicking a row, the
// arrow keys, Home and End and the mouse wheel show the position after
// that row's move: the list is then browsing, and End, Escape or a click
// on the latest move returns to the game.
//
//   y 0 .. 23              header: "棋譜  40手", or the shown move
//   y 24 + 20 r .. + 19    row getTopRow() + r
class MoveListPanel : public ScreenLayer {
public:
    static const int HEADER_HEIGHT = 24;
    static const int ROW_HEIGHT = 20;
    static const int FONT_PIXELS = 15;
    // Shown ply while the list follows the game.
    enum { SHOW_GAME = -1 };

    MoveListPanel();
    virtual ~MoveListPanel();

    // Reads the game's moves and the die of each (play columns; a missing
    // or unknown die shows none). A browse ends when the moves changed.
    // Returns true when the rows changed.
    bool updateGame(const Interface::GameController& gcCtrl, const std::vector<TDiceValue>& vDice);

    // Rows: 0 the start position, r the r-th move
    int getNumRows() const { return int(m_vRows.size()); }
    int getLatestRow() const { return getNumRows() - 1; }
    std::string getRowText(int row) const;
    int getTopRow() const { return m_nTopRow; }
    int getVisibleRows() const;

    // Browsing: the ply shown, or SHOW_GAME
    bool isBrowsing() const { return m_nShownPly != SHOW_GAME; }
    int getShownPly() const { return m_nShownPly; }
    // Shows the position after ply moves; the latest ply returns to the game.
    void showPly(int ply);
    void returnToGame() { showPly(SHOW_GAME); }
    // Left and Right step, Home goes to the start, End and Escape back to
    // the game; other keys do nothing (EH_RESULT_SUCCESS).
    EventResult onKeyDown(UINT uKey);
    // Up (a positive delta) steps back, down forward, one step a notch.
    EventResult onMouseWheel(int nDelta);

    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const;

protected:
    virtual EventResult onLButtonUp(DWORD fwKeys, WindowCoord xPos, WindowCoord yPos);

private:
    struct Row {
        std::string number;  // "12", empty for the start
        std::string move;    // "▲２四角", or "開始局面"
        std::string die;     // "[3]", or empty
    };

    MoveListPanel(const MoveListPanel&);
    MoveListPanel& operator=(const MoveListPanel&);
    void scrollToFocus();
    void render() const;

    std::vector<Common::ActionView> m_vActions;
    std::vector<TDiceValue> m_vDice;  // per action, 0 when unknown
    std::vector<Row> m_vRows;
    int m_nShownPly;
    int m_nTopRow;
    mutable TextCanvas m_canvas;
    mutable bool m_flgDirty;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
