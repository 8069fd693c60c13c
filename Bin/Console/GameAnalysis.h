#ifndef TESSARO_CONSOLE_GAME_ANALYSIS_H
#define TESSARO_CONSOLE_GAME_ANALYSIS_H

#include <functional>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Game/BoardState.h"
#include "Interface/GameRecord.h"

namespace tessaro_ns {
namespace Console {

// What the analysis asks of a computer player: the best action for the
// side to move under a die with that side's chance of winning (0 to 1);
// and the side to move's chance before its die is rolled. A position whose
// side has no action never reaches it.
struct PositionJudge {
    std::function<void(const Game::BoardState::InternState&, PlayerIndex, TDiceValue,
                       Common::ActionView&, double&)>
        bestUnderDie;
    std::function<double(const Game::BoardState::InternState&, PlayerIndex)> chanceBeforeRoll;
};

// One move of the game as the analysis sees it.
struct MoveAnalysis {
    PlayerIndex mover;
    TDiceValue die;  // the die it was played with: 6 in check or when unknown
    bool flgDieKnown;
    Common::ActionView played;
    Common::ActionView best;  // the judge's best action under the die
    double before;            // the mover's chance with the die known
    double after;             // the mover's chance once the move is played
    const char* mark;         // "", "?" or "??"
};

// A move that loses more than this much of the mover's chance gets "?",
// more than the second "??". A move that is the judge's own best gets none.
const double MISTAKE_LOSS = 0.10;
const double BLUNDER_LOSS = 0.25;

// Judges every move of the record. blackChances gets black's chance in each
// position of the game, before its side to move rolls: from the start to
// the end, one more than the moves. progress(done) is called after each
// move.
std::vector<MoveAnalysis> analyseGame(const Interface::GameRecord& gRecord,
                                      const PositionJudge& judge, std::vector<double>& blackChances,
                                      const std::function<void(int)>& progress);

// The analysis as a table: one line per move (number, side, die, the move
// played, the best move, the chances before and after, the mark), then the
// marks per side.
std::string writeAnalysisTable(const std::vector<MoveAnalysis>& vMoves);

// A graph of black's chance over the game as a plain SVG document, the
// marked moves labelled with their number and mark.
std::string writeAnalysisSvg(const std::vector<MoveAnalysis>& vMoves,
                             const std::vector<double>& blackChances, const std::string& title);

// A move in the game's coordinate notation: "5453", "2221+", "P*34".
std::string moveNotation(const Common::ActionView& actView);

}  // namespace Console
}  // namespace tessaro_ns

#endif
