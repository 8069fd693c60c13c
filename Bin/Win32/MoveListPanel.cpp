/*
 * Turns a game's moves and dice into rows of text, tracks which ply is shown, and paints the
 * visible rows. updateGame rebuilds the rows, while keys, wheel and clicks all end in showPly.
 * Both paths set the scroll through scrollToFocus and mark the canvas dirty, and drawScreenLayer
 * renders again only when that mark is set. The row index equals the ply, with row 0 for the start
 * position, so rows and plies are used interchangeably.
 */
#include "MoveListPanel.h"

#include <algorithm>

#include "Interface/GameController.h"
#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

const int NUM_BLACK_FIELD = 14;  // EFieldPiece: white code = black code + 14
// The delta Windows reports for one wheel notch (WHEEL_DELTA).
const int WHEEL_NOTCH = 120;

const char kStartRowText[] = "開始局面";
const char kBlackMark[] = "▲";
const char kWhiteMark[] = "△";

// Columns of a row: the number right-aligned, the move, the die at the right.
const int NUMBER_LEFT = 2;
const int NUMBER_WIDTH = 34;
const int MOVE_LEFT = 42;
const int DIE_WIDTH = 28;
const int RIGHT_PAD = 6;

// The components stay separate because the canvas fills take r, g and b, while its text takes a
// COLORREF from ref().
struct Colour {
    int r, g, b;
    COLORREF ref() const { return RGB(r, g, b); }
};
const Colour kPanelBack = {24, 24, 24};
const Colour kFrame = {96, 96, 96};
const Colour kHeaderBack = {60, 60, 60};
const Colour kText = {230, 230, 230};
const Colour kLatestBack = {40, 70, 140};
const Colour kLatestText = {255, 255, 255};
const Colour kShownBack = {235, 150, 30};
const Colour kShownText = {0, 0, 0};

// fpAfter is compared as well because the row's side mark is derived from it.
bool sameActions(const std::vector<Common::ActionView>& lhs,
                 const std::vector<Common::ActionView>& rhs) {
    if (lhs.size() != rhs.size()) {
        return false;
    }
    for (size_t i = 0; i < lhs.size(); ++i) {
        if (!Interface::GameController::isEquals(lhs[i], rhs[i]) ||
            lhs[i].fpAfter != rhs[i].fpAfter) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The start row exists from the beginning, so getLatestRow() is at least 0 even before the first
// updateGame. The dirty flag starts true so that the first draw renders.
MoveListPanel::MoveListPanel()
    : ScreenLayer(),
      m_vActions(),
      m_vDice(),
      m_vRows(1, Row{std::string(), kStartRowText, std::string()}),
      m_nShownPly(SHOW_GAME),
      m_nTopRow(0),
      m_canvas(),
      m_flgDirty(true) {}

MoveListPanel::~MoveListPanel() {}

// Builds one row per action; the die list may be shorter (no die shown) or
// longer (dice of moves taken back) than the actions. The rows are built
// only when the moves or their dice changed: the window asks every paint.
bool MoveListPanel::updateGame(const Interface::GameController& gcCtrl,
                               const std::vector<TDiceValue>& vDice) {
    std::vector<Common::ActionView> vActions;
    gcCtrl.writeActionList(vActions);
    // Dice are brought to the length of the action list before the comparison, so leftover dice of
    // moves taken back cause no rebuild. With three actions, dice {2, 9, 4, 5} become {2, 0, 4}.
    std::vector<TDiceValue> vShownDice(vActions.size(), 0);
    for (size_t i = 0; i < vActions.size() && i < vDice.size(); ++i) {
        vShownDice[i] = vDice[i] >= 1 && vDice[i] <= 6 ? vDice[i] : 0;
    }
    // Kept apart from the dice comparison: a change of dice alone rebuilds the rows but leaves a
    // browse where it is.
    const bool flgMovesChanged = !sameActions(vActions, m_vActions);
    if (!flgMovesChanged && vShownDice == m_vDice) {
        return false;
    }
    std::vector<Row> vRows(1, Row{std::string(), kStartRowText, std::string()});
    for (size_t i = 0; i < vActions.size(); ++i) {
        const Common::ActionView& actView = vActions[i];
        Row row;
        row.number = std::to_string(i + 1);
        row.move = std::string(actView.fpAfter > NUM_BLACK_FIELD ? kWhiteMark : kBlackMark) +
                   Interface::writeKifMoveName(actView, i > 0 ? &vActions[i - 1] : nullptr);
        if (vShownDice[i] != 0) {
            row.die = "[" + std::to_string(vShownDice[i]) + "]";
        }
        vRows.push_back(row);
    }
    m_vActions.swap(vActions);
    m_vDice.swap(vShownDice);
    m_vRows.swap(vRows);
    // A past position of a game that has changed may no longer exist.
    if (flgMovesChanged) {
        m_nShownPly = SHOW_GAME;
    }
    // Must follow the swap and the reset above, since it reads both the new row count and the
    // shown ply.
    scrollToFocus();
    m_flgDirty = true;
    return true;
}

std::string MoveListPanel::getRowText(int row) const {
    if (row < 0 || row >= getNumRows()) {
        return std::string();
    }
    const Row& r = m_vRows[size_t(row)];
    std::string text = r.number.empty() ? r.move : r.number + " " + r.move;
    return r.die.empty() ? text : text + " " + r.die;
}

// Counts whole rows only, and at least one even for a panel too low for any. A height of 424 gives
// (424 - 24) / 20 = 20 rows.
int MoveListPanel::getVisibleRows() const {
    return std::max(1, (getHeight() - HEADER_HEIGHT) / ROW_HEIGHT);
}

void MoveListPanel::showPly(int ply) {
    const int latest = getLatestRow();
    // The latest ply is stored as SHOW_GAME, so a browsed ply lies in 0..latest - 1. With 40
    // moves, showPly(40) follows the game and showPly(39) browses.
    const int shown = (ply < 0 || ply >= latest) ? int(SHOW_GAME) : ply;
    if (shown == m_nShownPly) {
        return;
    }
    m_nShownPly = shown;
    scrollToFocus();
    m_flgDirty = true;
}

// Keeps the focus row in view: the shown row while browsing, else the
// latest, at the bottom once the list is longer than the panel.
void MoveListPanel::scrollToFocus() {
    const int visible = getVisibleRows();
    // The largest top row that still fills the panel: 41 rows with 20 visible give 21, which shows
    // rows 21 to 40.
    const int maxTop = std::max(0, getNumRows() - visible);
    if (!isBrowsing()) {
        m_nTopRow = maxTop;
        return;
    }
    // While browsing, the list scrolls only as far as needed. With top row 5 and 20 visible, ply
    // 10 moves nothing and ply 30 sets the top to 11.
    if (m_nShownPly < m_nTopRow) {
        m_nTopRow = m_nShownPly;
    } else if (m_nShownPly >= m_nTopRow + visible) {
        m_nTopRow = m_nShownPly - visible + 1;
    }
    m_nTopRow = std::min(std::max(m_nTopRow, 0), maxTop);
}

ScreenLayer::EventResult MoveListPanel::onKeyDown(UINT uKey) {
    const int latest = getLatestRow();
    // While following the game the steps count from the latest row, so the first Left shows the
    // position one move back.
    const int current = isBrowsing() ? m_nShownPly : latest;
    int target = current;
    switch (uKey) {
        case VK_LEFT:
            target = std::max(0, current - 1);
            break;
        case VK_RIGHT:
            target = std::min(latest, current + 1);
            break;
        case VK_HOME:
            target = 0;
            break;
        case VK_END:
        case VK_ESCAPE:
            target = latest;
            break;
        default:
            return EH_RESULT_SUCCESS;
    }
    // The shown ply is compared before and after, so a key that changes nothing, such as Left at
    // the start position, asks for no repaint.
    const int before = m_nShownPly;
    showPly(target);
    return before != m_nShownPly ? EH_RESULT_REDRAW : EH_RESULT_SUCCESS;
}

ScreenLayer::EventResult MoveListPanel::onMouseWheel(int nDelta) {
    // The division drops the remainder, so a delta of 240 gives 2 steps and 40 gives 0. The test
    // below turns such a small delta into one whole step in its direction.
    int steps = nDelta / WHEEL_NOTCH;
    if (steps == 0 && nDelta != 0) {
        steps = nDelta > 0 ? 1 : -1;
    }
    const int latest = getLatestRow();
    const int current = isBrowsing() ? m_nShownPly : latest;
    const int before = m_nShownPly;
    showPly(std::min(latest, std::max(0, current - steps)));
    return before != m_nShownPly ? EH_RESULT_REDRAW : EH_RESULT_SUCCESS;
}

// A click on a row shows the position after its move; on the latest row
// it returns to the game.
ScreenLayer::EventResult MoveListPanel::onLButtonUp(DWORD, WindowCoord xPos, WindowCoord yPos) {
    // Releases outside the panel can arrive here because the dispatch does no hit test. The header
    // test also keeps the division below from going wrong: y 14 would give -10 / 20 = 0 and pick
    // the top row.
    if (!isInside(xPos, yPos) || yPos < HEADER_HEIGHT) {
        return EH_RESULT_SUCCESS;
    }
    // With top row 21, a click at y 70 gives 21 + 46 / 20 = 23.
    const int row = m_nTopRow + (yPos - HEADER_HEIGHT) / ROW_HEIGHT;
    if (row >= getNumRows()) {
        return EH_RESULT_SUCCESS;
    }
    const int before = m_nShownPly;
    showPly(row);
    return before != m_nShownPly ? EH_RESULT_REDRAW : EH_RESULT_SUCCESS;
}

// Copies the panel, drawn anew only when its rows, scroll or browse changed.
ErrCode MoveListPanel::drawScreenLayer(BitmapImage* bmpTrg) const {
    // The canvas and the dirty flag are mutable, so this const method can keep its drawing between
    // paints. A failure returns before the flag is cleared here.
    if (bmpTrg == nullptr || !m_canvas.fitSize(getWidth(), getHeight(), FONT_PIXELS, m_flgDirty)) {
        return ERR_FAILURE;
    }
    if (m_flgDirty) {
        render();
        m_flgDirty = false;
    }
    return bmpTrg->copyRectangle(0, 0, getWidth(), getHeight(), m_canvas.getImage(), 0, 0);
}

// Header, then the visible rows with the latest and the shown one marked.
void MoveListPanel::render() const {
    const int w = getWidth();
    const int h = getHeight();
    TextCanvas& cv = m_canvas;
    // The whole area is filled in the frame colour, then all but a one-pixel edge is covered,
    // which leaves the border.
    cv.fill(0, 0, w, h, kFrame.r, kFrame.g, kFrame.b);
    cv.fill(1, 1, w - 2, h - 2, kPanelBack.r, kPanelBack.g, kPanelBack.b);

    const int latest = getLatestRow();
    if (isBrowsing()) {
        cv.fill(1, 1, w - 2, HEADER_HEIGHT - 1, kShownBack.r, kShownBack.g, kShownBack.b);
        const std::string head = m_nShownPly == 0
                                     ? std::string("過去の局面　開始局面")
                                     : "過去の局面　" + std::to_string(m_nShownPly) + "手目";
        cv.drawText(8, 0, w - 16, HEADER_HEIGHT, head, kShownText.ref(), DT_LEFT);
    } else {
        cv.fill(1, 1, w - 2, HEADER_HEIGHT - 1, kHeaderBack.r, kHeaderBack.g, kHeaderBack.b);
        cv.drawText(8, 0, w - 16, HEADER_HEIGHT, "棋譜", kText.ref(), DT_LEFT);
        cv.drawText(8, 0, w - 16, HEADER_HEIGHT, std::to_string(latest) + "手", kText.ref(),
                    DT_RIGHT);
    }

    const int visible = getVisibleRows();
    for (int i = 0; i < visible && m_nTopRow + i < getNumRows(); ++i) {
        const int row = m_nTopRow + i;
        const Row& r = m_vRows[size_t(row)];
        const int y = HEADER_HEIGHT + i * ROW_HEIGHT;
        COLORREF colour = kText.ref();
        // While the game is followed m_nShownPly is -1 and matches no row, so the latest row gets
        // its own colour. While browsing, both rows are marked.
        if (row == m_nShownPly) {
            cv.fill(2, y, w - 4, ROW_HEIGHT, kShownBack.r, kShownBack.g, kShownBack.b);
            colour = kShownText.ref();
        } else if (row == latest) {
            cv.fill(2, y, w - 4, ROW_HEIGHT, kLatestBack.r, kLatestBack.g, kLatestBack.b);
            colour = kLatestText.ref();
        }
        cv.drawText(NUMBER_LEFT, y, NUMBER_WIDTH, ROW_HEIGHT, r.number, colour, DT_RIGHT);
        // The move takes what the fixed columns leave: in a panel 200 wide it gets 124 pixels from
        // x 42, and the die starts at 166.
        cv.drawText(MOVE_LEFT, y, w - MOVE_LEFT - DIE_WIDTH - RIGHT_PAD, ROW_HEIGHT, r.move, colour,
                    DT_LEFT);
        cv.drawText(w - DIE_WIDTH - RIGHT_PAD, y, DIE_WIDTH, ROW_HEIGHT, r.die, colour, DT_RIGHT);
    }
    cv.flush();
}

}  // namespace Win32
}  // namespace tessaro_ns
