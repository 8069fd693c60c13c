/*
 * Reads the game's state, words it as short pieces of text with a row and a tone, and paints them
 * as a status panel. readGameStatus fills part of a StatusState, makeStatusTexts turns the state
 * into pieces, and StatusLine keeps the pieces and renders them again only when they differ.
 * makePastPositionMark yields the same kind of pieces, so setTexts can take either list. Pieces of
 * one row must stand next to each other in the list, because render returns to the left edge
 * whenever the row number changes.
 */
#include "StatusLine.h"

#include "Common/TessaroConst.h"
#include "Engine/EngineBase.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

using Interface::GameRecord;

const char* const s_tblSideTitle[2] = {"▲先手", "△後手"};
// makeHintText indexes this table with the player constants themselves, so black must be 0 and
// white 1.
const char* const s_tblSideMark[2] = {"▲", "△"};
const int NUM_BLACK_FIELD = 14;  // EFieldPiece: white code = black code + 14

const int TEXT_LEFT = 10;
const int TEXT_GAP = 18;
const int TOP_PAD = 4;

// Row, text and tone each affect the drawing, so a difference in one of them counts as a change.
// Order counts too, since it sets the place within a row.
bool sameTexts(const std::vector<StatusText>& lhs, const std::vector<StatusText>& rhs) {
    if (lhs.size() != rhs.size()) {
        return false;
    }
    for (size_t i = 0; i < lhs.size(); ++i) {
        if (lhs[i].row != rhs[i].row || lhs[i].text != rhs[i].text || lhs[i].tone != rhs[i].tone) {
            return false;
        }
    }
    return true;
}

// The normal tone leaves the switch and shares the last return with any value not listed.
COLORREF toneColour(StatusText::Tone tone) {
    switch (tone) {
        case StatusText::TONE_ALERT:
            return RGB(255, 90, 70);
        case StatusText::TONE_HINT:
            return RGB(140, 230, 140);
        case StatusText::TONE_PAST:
            return RGB(245, 170, 60);
        case StatusText::TONE_NORMAL:
            break;
    }
    return RGB(235, 235, 235);
}

}  // namespace

// Sets only turn, check, move count and ending. The die, side labels, hint, win percentage and
// shown ply keep what the caller put there.
void readGameStatus(const Interface::GameController& gcCtrl, StatusState& stState) {
    stState.turn = gcCtrl.getCurrentPlayer();
    stState.flgCheck = gcCtrl.isCheckState(stState.turn) == BOOL_TRUE;
    stState.numMoves = gcCtrl.getHistorySize();
    Interface::GameController::ActionViewList vLegal;
    // The moves are asked for with DICE_ANY_MOVE, not with the die held in stState, so the ending
    // does not depend on that die.
    gcCtrl.makeLegalActionList(Common::ALF_LEGAL_ACTION, Common::DICE_ANY_MOVE, vLegal);
    if (!vLegal.empty()) {
        stState.ending = GameRecord::RECORD_RUNNING;
    } else {
        // With no move left, check alone separates a checkmate from a side that simply cannot
        // move.
        stState.ending =
            stState.flgCheck ? GameRecord::RECORD_CHECKMATE : GameRecord::RECORD_NO_MOVE;
    }
}

std::string makeHintText(const Interface::GameController& gcCtrl,
                         const Common::ActionView& actHint) {
    Interface::GameController::ActionViewList vHistory;
    gcCtrl.writeActionList(vHistory);
    const PlayerIndex side =
        actHint.fpAfter > NUM_BLACK_FIELD ? Common::PLAYER_WHITE : Common::PLAYER_BLACK;
    // The last move played is passed as the one before the hint, or null when the game has no
    // moves yet.
    return std::string(s_tblSideMark[side]) +
           Interface::writeKifMoveName(actHint, vHistory.empty() ? nullptr : &vHistory.back());
}

int readWinPercent(const Interface::GameController& gcCtrl, PlayerIndex side) {
    const Engine::EngineBase* ptrEngine = gcCtrl.getComputerEngine(side);
    double winRate = 0;
    // -1 stands for no engine or no estimate, and makeStatusTexts leaves out the percentage for
    // negative values.
    if (ptrEngine == nullptr || ptrEngine->getLastEstimate(winRate) != BOOL_TRUE) {
        return -1;
    }
    // Adding 0.5 rounds to the nearest percent: 0.537 gives 54.2, cut to 54. The result is then
    // held within 0..100.
    const int percent = int(winRate * 100 + 0.5);
    return percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

// Row 0 the turn or the result, row 1 the die and check, row 2 the hint,
// row 3 the past position shown.
std::vector<StatusText> makeStatusTexts(const StatusState& stState) {
    std::vector<StatusText> vTexts;
    const PlayerIndex side = stState.turn == Common::PLAYER_WHITE ? 1 : 0;
    if (stState.ending == GameRecord::RECORD_RUNNING) {
        std::string turn = std::string("手番：") + s_tblSideTitle[side];
        if (!stState.sideLabels[side].empty()) {
            turn += " " + stState.sideLabels[side];
        }
        vTexts.push_back({0, turn, StatusText::TONE_NORMAL});
        // A side in check plays with a 6, whatever the die box shows.
        if (stState.flgCheck) {
            vTexts.push_back({1, "ダイス：6", StatusText::TONE_NORMAL});
            vTexts.push_back({1, "王手", StatusText::TONE_ALERT});
        } else if (stState.flgDieSet) {
            vTexts.push_back(
                {1, "ダイス：" + std::to_string(stState.die), StatusText::TONE_NORMAL});
        } else {
            vTexts.push_back({1, "ダイス待ち", StatusText::TONE_NORMAL});
        }
    } else {
        // Any ending other than checkmate or no move is worded as an interruption.
        const char* const how = stState.ending == GameRecord::RECORD_CHECKMATE ? "詰み"
                                : stState.ending == GameRecord::RECORD_NO_MOVE ? "指せる手なし"
                                                                               : "中断";
        vTexts.push_back({0, how, StatusText::TONE_ALERT});
        vTexts.push_back(
            {0, Interface::writeKifEndingLine(stState.ending, stState.numMoves, stState.turn),
             StatusText::TONE_ALERT});
    }
    if (!stState.hint.empty()) {
        vTexts.push_back({2, "ヒント：" + stState.hint, StatusText::TONE_HINT});
        // The win percentage sits inside the hint's branch, so it is not shown without a hint.
        if (stState.winPercent >= 0) {
            vTexts.push_back(
                {2, "勝率 " + std::to_string(stState.winPercent) + "%", StatusText::TONE_HINT});
        }
    }
    if (stState.shownPly >= 0) {
        const std::string what = stState.shownPly == 0
                                     ? std::string("開始局面")
                                     : std::to_string(stState.shownPly) + "手目の局面";
        vTexts.push_back({3, what + "を表示中（End / Esc で戻る）", StatusText::TONE_PAST});
    }
    return vTexts;
}

std::vector<StatusText> makePastPositionMark(int shownPly) {
    std::vector<StatusText> vTexts;
    if (shownPly < 0) {
        return vTexts;
    }
    // Row 2 is left out on purpose of the numbering: render places text by row number, so the
    // return hint stays on row 3 with an empty line above it.
    vTexts.push_back({0, "過去の局面", StatusText::TONE_PAST});
    vTexts.push_back({1,
                      shownPly == 0 ? std::string("開始局面") : std::to_string(shownPly) + "手目",
                      StatusText::TONE_PAST});
    vTexts.push_back({3, "End で戻る", StatusText::TONE_NORMAL});
    return vTexts;
}

StatusLine::StatusLine() : ScreenLayer(), m_vTexts(), m_canvas(), m_flgDirty(true) {}

StatusLine::~StatusLine() {}

void StatusLine::setState(const StatusState& stState) {
    setTexts(makeStatusTexts(stState));
}

void StatusLine::setTexts(const std::vector<StatusText>& vNew) {
    std::vector<StatusText> vTexts = vNew;
    // Equal texts leave the finished drawing in use, so setting the same state again costs a
    // comparison and no rendering.
    if (!sameTexts(vTexts, m_vTexts)) {
        m_vTexts.swap(vTexts);
        m_flgDirty = true;
    }
}

ErrCode StatusLine::drawScreenLayer(BitmapImage* bmpTrg) const {
    if (bmpTrg == nullptr || !m_canvas.fitSize(getWidth(), getHeight(), FONT_PIXELS, m_flgDirty)) {
        return ERR_FAILURE;
    }
    // Cleared only after render has run, so a change stays pending until it has been drawn.
    if (m_flgDirty) {
        render();
        m_flgDirty = false;
    }
    return bmpTrg->copyRectangle(0, 0, getWidth(), getHeight(), m_canvas.getImage(), 0, 0);
}

// Each row's pieces from the left, a gap between them.
void StatusLine::render() const {
    const int w = getWidth();
    const int h = getHeight();
    TextCanvas& cv = m_canvas;
    cv.fill(0, 0, w, h, 96, 96, 96);
    cv.fill(1, 1, w - 2, h - 2, 24, 24, 24);
    // No piece made here has row -1, so the first one starts a row at the left edge.
    int row = -1;
    int x = TEXT_LEFT;
    for (const StatusText& t : m_vTexts) {
        if (t.row != row) {
            row = t.row;
            x = TEXT_LEFT;
        }
        const int y = TOP_PAD + row * ROW_HEIGHT;
        // The width ends TEXT_LEFT pixels before the right edge, matching the left margin.
        cv.drawText(x, y, w - x - TEXT_LEFT, ROW_HEIGHT, t.text, toneColour(t.tone), DT_LEFT);
        // A first piece measuring 60 pixels puts the next one at 10 + 60 + 18 = 88.
        x += cv.measureText(t.text) + TEXT_GAP;
    }
    cv.flush();
}

}  // namespace Win32
}  // namespace tessaro_ns
