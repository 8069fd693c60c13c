#ifndef TESSARO_WIN32_STATUS_LINE_H
#define TESSARO_WIN32_STATUS_LINE_H

#include <cstddef>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Interface/GameRecord.h"
#include "ScreenLayer.h"
#include "TextCanvas.h"

namespace tessaro_ns {
namespace Interface {
class GameController;
}
namespace Win32 {

// What the status line tells: whose turn it is, the die, check, the result
// of a finished game, the computer's hint and which past position is shown.
struct StatusState {
    PlayerIndex turn;
    std::string sideLabels[2];  // per side: its name, or its computer level
    bool flgDieSet;             // the die of the turn has been set
    TDiceValue die;             // its face, when set
    bool flgCheck;              // the side to move is in check
    Interface::GameRecord::Ending ending;
    std::size_t numMoves;
    std::string hint;  // the hinted move in KIF words ("▲２五銀"), or empty
    int winPercent;    // the hint's chance of winning, or -1
    int shownPly;      // the past position shown, or -1
};

// Fills turn, check, ending and number of moves from the game; the other
// fields are left as they are.
void readGameStatus(const Interface::GameController& gcCtrl, StatusState& stState);

// The hinted move as the status line names it: the side's mark and the
// KIF move ("▲２五銀", "△同　飛").
std::string makeHintText(const Interface::GameController& gcCtrl,
                         const Common::ActionView& actHint);

// The chance of winning, in percent, that the side's computer player gave
// with its last answer, or -1 when its level makes no such estimate.
int readWinPercent(const Interface::GameController& gcCtrl, PlayerIndex side);

// One piece of the status line: its row (0 the top), text and tone.
struct StatusText {
    enum Tone { TONE_NORMAL, TONE_ALERT, TONE_HINT, TONE_PAST };
    int row;
    std::string text;
    Tone tone;
};
std::vector<StatusText> makeStatusTexts(const StatusState& stState);

// The mark beside the board while a past position is shown: "過去の局面",
// the move ("12手目", or "開始局面") and how to return; empty for the game.
std::vector<StatusText> makePastPositionMark(int shownPly);

// The status line below the board: the texts of the state it was last
// given, in rows of ROW_HEIGHT pixels; pieces of one row follow each other.
// The window also shows the mark of a past position in one.
class StatusLine : public ScreenLayer {
public:
    static const int ROW_HEIGHT = 28;
    static const int FONT_PIXELS = 17;

    StatusLine();
    virtual ~StatusLine();

    // Takes the texts of a state, or texts of its own; the line is drawn
    // anew only when they change.
    void setState(const StatusState& stState);
    void setTexts(const std::vector<StatusText>& vTexts);
    const std::vector<StatusText>& getTexts() const { return m_vTexts; }

    virtual ErrCode drawScreenLayer(BitmapImage* bmpTrg) const;

private:
    StatusLine(const StatusLine&);
    StatusLine& operator=(const StatusLine&);
    void render() const;

    std::vector<StatusText> m_vTexts;
    mutable TextCanvas m_canvas;
    mutable bool m_flgDirty;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
