#ifndef TESSARO_TESTS_KIF_DICE_REPLAY_H
#define TESSARO_TESTS_KIF_DICE_REPLAY_H

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Common/MersenneTwister.h"
#include "Common/TessaroConst.h"
#include "Interface/GameController.h"
#include "Interface/TurnRule.h"
#include "Support/SfenFixture.h"

namespace tessaro_test {

// What a reader of a KIF record finds when it rolls the automatic dice
// again from the header: the seed ("乱数シード："), the outputs drawn from it
// before the first move ("乱数消費："), then move by move the changes of the
// stream ("*乱数シード変更：N", "*乱数消費：K") and, for a side with
// automatic dice outside check, the next output, which must be the move's
// "*ダイス：" die. The moves are played on a controller from startSfen to
// know who is in check.
struct KifDiceReplay {
    int numMoves = 0;   // moves played
    int numRolled = 0;  // automatic dice rolled again and found equal
    std::string fault;  // the first thing that did not agree; empty when all did
};

namespace kif_replay_detail {

typedef tessaro_ns::Interface::GameController Controller;

// The number after a header key or comment key, or -1 without one.
inline long long valueAfter(const std::string& line, const std::string& key) {
    if (line.compare(0, key.size(), key) != 0) {
        return -1;
    }
    return std::strtoll(line.c_str() + key.size(), nullptr, 10);
}

// Index 1..5 of a full-width digit or a kanji number at pos, 0 for none.
inline int numberAt(const std::string& text, std::size_t pos) {
    static const char* const s_tblDigit[] = {"１", "２", "３", "４", "５"};
    static const char* const s_tblKanji[] = {"一", "二", "三", "四", "五"};
    for (int i = 0; i < 5; ++i) {
        if (text.compare(pos, 3, s_tblDigit[i]) == 0 || text.compare(pos, 3, s_tblKanji[i]) == 0) {
            return i + 1;
        }
    }
    return 0;
}

// Finds the legal action a KIF move text names: destination ("同" the
// previous one), then the origin in brackets or "打", and "成" just before
// the bracket for a promotion ("不成" declines it).
inline bool findKifAction(const Controller& gcCtrl, const std::string& text, int& col, int& row,
                          Controller::ActionView& actRet) {
    if (text.compare(0, 3, "同") != 0) {
        col = numberAt(text, 0);
        row = numberAt(text, 3);
    }
    const std::size_t open = text.find('(');
    const bool flgDrop = open == std::string::npos;
    const std::string head = text.substr(0, open);
    const bool flgPromote = head.size() >= 3 && head.compare(head.size() - 3, 3, "成") == 0 &&
                            (head.size() < 6 || head.compare(head.size() - 6, 3, "不") != 0);
    const int oldCol = flgDrop ? 0 : text[open + 1] - '0';
    const int oldRow = flgDrop ? 0 : text[open + 2] - '0';
    Controller::ActionViewList actList;
    gcCtrl.makeLegalActionList(tessaro_ns::Common::ALF_LEGAL_ACTION,
                               tessaro_ns::Common::DICE_ANY_MOVE, actList);
    for (const Controller::ActionView& actView : actList) {
        const bool flgIsDrop = actView.hpiDrop != tessaro_ns::Common::HAND_EMPTY_PIECE;
        if (actView.xPlayNewCol != col || actView.yPlayNewRow != row || flgIsDrop != flgDrop) {
            continue;
        }
        if (!flgDrop && (actView.xPlayOldCol != oldCol || actView.yPlayOldRow != oldRow ||
                         (actView.fpAfter != actView.fpMoved) != flgPromote)) {
            continue;
        }
        if (flgDrop) {
            // The piece name before "打" tells the drops on one square apart.
            static const char* const s_tblName[] = {"", "歩", "", "", "銀", "金", "角", "飛"};
            const int code = actView.fpAfter > 14 ? actView.fpAfter - 14 : actView.fpAfter;
            if (code > 7 || text.find(s_tblName[code]) == std::string::npos) {
                continue;
            }
        }
        actRet = actView;
        return true;
    }
    return false;
}

}  // namespace kif_replay_detail

inline KifDiceReplay replayKifDice(const std::string& kif, const std::string& startSfen) {
    namespace ns = tessaro_ns;
    using kif_replay_detail::valueAfter;
    KifDiceReplay result;
    long long seed = -1;
    long long draws = -1;
    bool flgAuto[2] = {false, false};
    struct Move {
        std::string text;
        std::vector<std::string> comments;
    };
    std::vector<Move> vMoves;
    std::istringstream in(kif);
    std::string line;
    bool flgBody = false;
    while (std::getline(in, line)) {
        if (!flgBody) {
            seed = valueAfter(line, "乱数シード：") >= 0 ? valueAfter(line, "乱数シード：") : seed;
            draws = valueAfter(line, "乱数消費：") >= 0 ? valueAfter(line, "乱数消費：") : draws;
            for (int side = 0; side < 2; ++side) {
                const std::string key = std::string(side == 0 ? "先手" : "後手") + "ダイス：";
                if (line.compare(0, key.size(), key) == 0) {
                    flgAuto[side] = line.substr(key.size()) == "自動";
                }
            }
            flgBody = line.compare(0, 6, "手数") == 0;
        } else if (line.find_first_not_of(' ') != std::string::npos &&
                   std::isdigit(static_cast<unsigned char>(line[line.find_first_not_of(' ')]))) {
            // "   9 ..." and "  10 ...": the number, one space, the move.
            const std::size_t gap = line.find(' ', line.find_first_not_of(' '));
            vMoves.push_back(Move{gap == std::string::npos ? "" : line.substr(gap + 1), {}});
        } else if (!line.empty() && line[0] == '*' && !vMoves.empty()) {
            vMoves.back().comments.push_back(line);
        }
    }
    if (seed < 0 || draws < 0 || !flgBody) {
        result.fault = "the header has no 乱数シード or 乱数消費 line";
        return result;
    }
    // No game draws that many dice before it starts.
    const long long MAX_DRAWS = 10000000;
    if (seed > 0xFFFFFFFFLL || draws > MAX_DRAWS) {
        result.fault = "the header's seed or draws are out of range";
        return result;
    }
    ns::Common::MersenneTwister rndDice(static_cast<TSR_UInt32>(seed));
    for (long long i = 0; i < draws; ++i) {
        rndDice.getNext();
    }
    ns::Interface::GameController gcCtrl;
    {
        const ns::Game::SfenPosition pos = positionOf(startSfen);
        ns::Common::ViewBuffer bufView = {};
        ns::Game::BoardState::copyToViewBuffer(pos.state, bufView);
        gcCtrl.setupPosition(bufView, pos.turn);
    }
    int col = 0;
    int row = 0;
    for (const Move& move : vMoves) {
        kif_replay_detail::Controller::ActionView actView = {};
        if (!kif_replay_detail::findKifAction(gcCtrl, move.text, col, row, actView)) {
            // The ending line ("詰み", "中断", ...) plays nothing.
            break;
        }
        long long die = -1;
        for (const std::string& comment : move.comments) {
            const long long newSeed = valueAfter(comment, "*乱数シード変更：");
            const long long newDraws = valueAfter(comment, "*乱数消費：");
            if (newSeed >= 0) {
                seed = newSeed;
                rndDice.setSeedValue(static_cast<TSR_UInt32>(seed));
            }
            if (newDraws > MAX_DRAWS) {
                result.fault =
                    "move " + std::to_string(result.numMoves + 1) + ": draws out of range";
                return result;
            }
            if (newDraws >= 0) {
                rndDice.setSeedValue(static_cast<TSR_UInt32>(seed));
                for (long long i = 0; i < newDraws; ++i) {
                    rndDice.getNext();
                }
            }
            die = valueAfter(comment, "*ダイス：") >= 0 ? valueAfter(comment, "*ダイス：") : die;
        }
        const int side = gcCtrl.getCurrentPlayer();
        if (flgAuto[side] && gcCtrl.isCheckState(side) == ns::BOOL_FALSE) {
            const int rolled = ns::Interface::drawDieValue(rndDice);
            if (rolled != die) {
                result.fault = "move " + std::to_string(result.numMoves + 1) + " '" + move.text +
                               "': the header's dice give " + std::to_string(rolled) +
                               ", the record says " + std::to_string(die);
                return result;
            }
            ++result.numRolled;
        }
        ns::Interface::playTurnAction(gcCtrl, actView);
        ++result.numMoves;
    }
    return result;
}

}  // namespace tessaro_test

#endif
