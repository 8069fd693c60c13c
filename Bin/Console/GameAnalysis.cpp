/*
 * Replays a recorded game and measures how much of the mover's winning chance each move gave away,
 * then shows the outcome as a text table or an SVG graph. The chances come from the caller's
 * PositionJudge, except where the side to move has no action, which is settled here. analyseGame
 * must run first: it returns the moves with their marks and fills the list of black's chances, and
 * the graph needs both while the table needs only the moves. That list holds one entry more than
 * the moves, so move i leads from entry i to entry i + 1.
 */
#include "GameAnalysis.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "Common/DefaultShogiPieces.h"
#include "Common/TessaroConst.h"
#include "Interface/GameController.h"

namespace tessaro_ns {
namespace Console {

namespace {

using Game::BoardState;

// Indexed directly by PlayerIndex, so the order must follow the values of the two sides.
const char* const s_tblSideName[2] = {"black", "white"};

// Only whether the result is zero counts here; bbFrom is there because the call asks for it and is
// dropped.
bool isInCheck(const BoardState::InternState& state, PlayerIndex side) {
    BoardState::TBitBoard bbFrom;
    return BoardState::isCheckState(state, side, bbFrom) != 0;
}

// The side to move's chance before its roll: a side without an action has
// lost in check and won outside it; otherwise the judge's.
double chanceBeforeRoll(const PositionJudge& judge, const BoardState::InternState& state,
                        PlayerIndex turn) {
    // The list is built first because the judge must not be asked about a position without an
    // action.
    BoardState::ActionList vLegal;
    BoardState::makeLegalActionList(state, turn, Common::ALF_LEGAL_ACTION, vLegal);
    if (vLegal.empty()) {
        return isInCheck(state, turn) ? 0.0 : 1.0;
    }
    return judge.chanceBeforeRoll(state, turn);
}

// Escapes text for use inside an XML element or a double-quoted attribute. It works in one pass
// over the input, so the '&' of an entity it has just written is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Other bytes pass through unchanged, so the text must already be in the
// encoding the document declares.
std::string xmlText(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
        }
    }
    return out;
}

}  // namespace

// A drop is written as letter, '*' and target; a move on the board as old square, new square and
// '+' when the piece changed on the way. The casts to int make the coordinates print as numbers
// even if their type is a character type.
std::string moveNotation(const Common::ActionView& actView) {
    std::ostringstream out;
    if (actView.hpiDrop != Common::HAND_EMPTY_PIECE) {
        static const char s_tblLetters[] = " PLNSGBRK";
        // Codes above 14 are brought down by 14 so that both ranges share one letter table: 15
        // becomes 1 and gives 'P'. A code past 8 has no letter here and prints the blank at index
        // 0.
        const int code = actView.fpAfter > 14 ? actView.fpAfter - 14 : actView.fpAfter;
        out << s_tblLetters[code <= 8 ? code : 0] << '*' << int(actView.xPlayNewCol)
            << int(actView.yPlayNewRow);
        return out.str();
    }
    out << int(actView.xPlayOldCol) << int(actView.yPlayOldRow) << int(actView.xPlayNewCol)
        << int(actView.yPlayNewRow) << (actView.fpAfter != actView.fpMoved ? "+" : "");
    return out.str();
}

// Walks the game from its start: before each move the judge gives its best
// action under the move's die and the mover's chance; after it, the
// opponent's chance before its roll, which is one minus the mover's.
std::vector<MoveAnalysis> analyseGame(const Interface::GameRecord& gRecord,
                                      const PositionJudge& judge, std::vector<double>& blackChances,
                                      const std::function<void(int)>& progress) {
    std::vector<MoveAnalysis> vMoves;
    BoardState::InternState state = gRecord.startState;
    PlayerIndex turn = gRecord.startTurn;
    double chanceToMove = chanceBeforeRoll(judge, state, turn);
    // The first entry is the starting position, before any move. The judge speaks for the side to
    // move, so its chance is turned round when that side is white.
    blackChances.assign(1, turn == Common::PLAYER_BLACK ? chanceToMove : 1.0 - chanceToMove);
    for (std::size_t i = 0; i < gRecord.actions.size(); ++i) {
        MoveAnalysis move = {};
        move.mover = turn;
        move.played = gRecord.actions[i];
        // The dice list may be shorter than the action list, and an entry outside 1 to 6 counts as
        // unknown.
        move.flgDieKnown = i < gRecord.dice.size() && gRecord.dice[i] >= 1 && gRecord.dice[i] <= 6;
        // A side in check plays with 6 whatever the die said.
        move.die =
            move.flgDieKnown && !isInCheck(state, turn) ? gRecord.dice[i] : Common::DICE_ANY_MOVE;
        // The judge and the check test above need the position before the move, so both come
        // before playForward changes state.
        judge.bestUnderDie(state, turn, move.die, move.best, move.before);

        BoardState::ActionData actData = {};
        BoardState::encodeActionData(move.played, &actData);
        BoardState::playForward(actData, state);
        turn ^= Common::PLAYER_OPPOSITE;
        chanceToMove = chanceBeforeRoll(judge, state, turn);
        move.after = 1.0 - chanceToMove;
        blackChances.push_back(turn == Common::PLAYER_BLACK ? chanceToMove : 1.0 - chanceToMove);

        const double loss = move.before - move.after;
        // The mark must be a real string even when empty, since both writers read its first
        // character; the zeroed struct holds a null pointer.
        move.mark = "";
        // The judge's own choice goes unmarked even when the numbers show a loss, because before
        // is taken with the die known and after is the judge's view of a later position.
        if (!Interface::GameController::isEquals(move.played, move.best)) {
            move.mark = loss > BLUNDER_LOSS ? "??" : loss > MISTAKE_LOSS ? "?" : "";
        }
        vMoves.push_back(move);
        progress(static_cast<int>(i + 1));
    }
    return vMoves;
}

std::string writeAnalysisTable(const std::vector<MoveAnalysis>& vMoves) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(2);
    out << " move  side   die  played  best    before  after\n";
    int numMarks[2][2] = {{0, 0}, {0, 0}};
    for (std::size_t i = 0; i < vMoves.size(); ++i) {
        const MoveAnalysis& move = vMoves[i];
        // setw holds for one item only, while left and right stay in force until changed, hence
        // the switches between columns.
        out << std::setw(5) << i + 1 << "  " << std::left << std::setw(5)
            << s_tblSideName[move.mover] << std::right << std::setw(5)
            << (move.flgDieKnown ? std::to_string(move.die) : std::string("-")) << "  " << std::left
            << std::setw(6) << moveNotation(move.played) << "  " << std::setw(6)
            << moveNotation(move.best) << std::right << std::setw(8) << move.before << std::setw(7)
            << move.after;
        if (move.mark[0] != '\0') {
            out << "  " << move.mark;
            // For "?" the second character is the terminating zero, so this read stays inside the
            // string.
            ++numMarks[move.mover][move.mark[1] == '?' ? 1 : 0];
        }
        out << "\n";
    }
    for (int side = 0; side < 2; ++side) {
        out << (side == 0 ? "marks: " : ", ") << s_tblSideName[side] << " " << numMarks[side][0]
            << " ?, " << numMarks[side][1] << " ??";
    }
    out << "\n";
    return out.str();
}

// Draws the chance as a line over a grid of quarters, the marked moves as
// dots with their labels, in a fixed 800 x 360 picture.
std::string writeAnalysisSvg(const std::vector<MoveAnalysis>& vMoves,
                             const std::vector<double>& blackChances, const std::string& title) {
    const double left = 56.0, right = 24.0, top = 44.0, bottom = 44.0;
    const double width = 800.0, height = 360.0;
    const double plotW = width - left - right, plotH = height - top - bottom;
    // The cast comes before the subtraction so that an empty list gives -1 and the loops over
    // plies do not run, instead of wrapping round.
    const int numPlies = static_cast<int>(blackChances.size()) - 1;
    // The plot is 720 wide and 272 high, so with 72 plies each move takes 10 units. A game without
    // moves divides by 1 rather than 0.
    auto xOf = [&](int ply) { return left + plotW * ply / (numPlies > 0 ? numPlies : 1); };
    // SVG counts y downwards, so the chance is flipped: 1.0 lies at 44, 0.5 at 180 and 0.0 at 316.
    auto yOf = [&](double chance) { return top + plotH * (1.0 - chance); };

    std::ostringstream out;
    out << std::fixed << std::setprecision(1);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<g font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<text x=\"" << left << "\" y=\"24\" font-size=\"15\" fill=\"#222222\">"
        << xmlText(title) << "</text>\n"
        << "<text x=\"" << width - right - 210 << "\" y=\"24\" fill=\"#e08a00\">? loses over "
        << "10%</text>\n"
        << "<text x=\"" << width - right - 90
        << "\" y=\"24\" fill=\"#d62728\">?? over 25%</text>\n";
    // The grid: quarters of the chance across, every tenth move down.
    for (int q = 0; q <= 4; ++q) {
        const double y = yOf(q / 4.0);
        out << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << left + plotW << "\" y2=\""
            << y << "\" stroke=\"" << (q == 2 ? "#888888" : "#dddddd")
            << "\" stroke-width=\"1\"/>\n"
            << "<text x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\" "
            << "fill=\"#555555\">" << q * 25 << "%</text>\n";
    }
    // Past 100 moves the lines are set twice as far apart to keep their numbers from crowding.
    const int step = numPlies > 100 ? 20 : 10;
    for (int ply = 0; ply <= numPlies; ply += step) {
        out << "<line x1=\"" << xOf(ply) << "\" y1=\"" << top << "\" x2=\"" << xOf(ply)
            << "\" y2=\"" << top + plotH << "\" stroke=\"#eeeeee\" stroke-width=\"1\"/>\n"
            << "<text x=\"" << xOf(ply) << "\" y=\"" << top + plotH + 18
            << "\" text-anchor=\"middle\" fill=\"#555555\">" << ply << "</text>\n";
    }
    out << "<text x=\"" << left + plotW / 2 << "\" y=\"" << height - 6
        << "\" text-anchor=\"middle\" fill=\"#555555\">move</text>\n";
    out << "<polyline fill=\"none\" stroke=\"#1f3a93\" stroke-width=\"2\" points=\"";
    // Finer than the grid's one decimal; the setting stays in force for the dots and labels below.
    out << std::setprecision(2);
    for (int ply = 0; ply <= numPlies; ++ply) {
        out << (ply ? " " : "") << xOf(ply) << "," << yOf(blackChances[ply]);
    }
    out << "\"/>\n";
    // The marked moves, each at the position it left; a white copy under
    // the label keeps it readable where it crosses the line.
    for (std::size_t i = 0; i < vMoves.size() && i + 1 < blackChances.size(); ++i) {
        const MoveAnalysis& move = vMoves[i];
        if (move.mark[0] == '\0') {
            continue;
        }
        const int ply = static_cast<int>(i + 1);
        const double x = xOf(ply);
        const double y = yOf(blackChances[ply]);
        const char* colour = move.mark[1] == '?' ? "#d62728" : "#e08a00";
        // The label goes towards the middle of the plot. At a chance of 0.0 the dot is at 316, and
        // a label 18 below it would land on the row of move numbers at 334.
        const double yLabel = blackChances[ply] > 0.5 ? y + 18 : y - 10;
        out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"4.5\" fill=\"" << colour
            << "\"/>\n"
            << "<text x=\"" << x << "\" y=\"" << yLabel << "\" text-anchor=\"middle\" fill=\""
            << "#ffffff\" stroke=\"#ffffff\" stroke-width=\"4\">" << ply << move.mark << "</text>\n"
            << "<text x=\"" << x << "\" y=\"" << yLabel << "\" text-anchor=\"middle\" fill=\""
            << colour << "\">" << ply << move.mark << "</text>\n";
    }
    out << "</g>\n</svg>\n";
    return out.str();
}

}  // namespace Console
}  // namespace tessaro_ns
