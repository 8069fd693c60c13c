#ifndef TESSARO_ENGINE_DICE_SEARCHER_H
#define TESSARO_ENGINE_DICE_SEARCHER_H

#include <chrono>
#include <functional>
#include <vector>

#include "Engine/EngineBase.h"
#include "Game/BoardState.h"
#include "Game/FastMoveGen.h"

namespace tessaro_ns {
namespace Engine {

// The terms of the static evaluation, in centipawns from the side to move's
// view before they become a chance of winning: 0.5 + 0.5 * x / sqrt(1 +
// x * x) with x = score / scale. Pieces count by internal board code, pieces in hand by kind.
struct EvalWeights {
    int boardValue[Game::BoardState::NUM_PIECE_TYPES];  // by black's code 0..10, white mirrors
    int handValue[6];     // pawn, silver, gold, bishop, rook, king (unused)
    int attackedSquare;   // each square a side attacks
    int kingZoneAttack;   // each square next to the rival king that a side attacks
    int kingZoneDefence;  // each square next to the own king the own pieces cover
    int dropThreat;       // each empty square next to the king, uncovered, the rival may drop on
    int tempo;            // being the side to move
    double scale;         // centipawns per unit of x
};

extern const EvalWeights g_evalWeights;

// The dice-aware search. Every position below the root is a chance node
// over the die of its side to move: each face 1 to 5 whose column has a
// move gets the best move landing there, the other faces and the 6 the
// best move overall, each with weight 1/6; a side in check plays as with
// a 6. Values are chances of winning of the side to move, 0 to 1. The root
// is a plain choice among the moves its die allows.
class DiceSearcher {
public:
    typedef Game::BoardState BoardState;
    typedef BoardState::InternState InternState;
    typedef BoardState::ActionData ActionData;

    struct Result {
        bool found;
        ActionData best;
        double value;
        int depth;
        unsigned long long nodes;
        int timeMs;
        std::vector<ActionData> pv;
    };

    DiceSearcher();
    ~DiceSearcher();

    // Searches side's choice among rootMoves (non-empty, all legal) under
    // the limits; listener, when set, hears of each finished depth, and of
    // a depth the limits cut short when the move it found is the answer.
    Result search(const InternState& st, PlayerIndex side, const std::vector<ActionData>& rootMoves,
                  const SearchLimits& limits, const std::function<void(const Result&)>& listener);

    // The static evaluation of side to move, as a chance of winning.
    static double evaluate(const InternState& st, PlayerIndex side);

    // A score of the evaluation as a chance of winning, and back.
    static double scoreToWinRate(double score);
    static double winRateToScore(double winRate);

    // The zobrist key of a position with its side to move.
    static unsigned long long positionKey(const InternState& st, PlayerIndex side);

private:
    DiceSearcher(const DiceSearcher&);
    DiceSearcher& operator=(const DiceSearcher&);

    // One transposition table entry, 32 bytes: the key of the position and
    // side to move; the bounds lower <= value <= upper of the position's
    // chance node, searched to depth plies (a bound of 0 and 1 says nothing);
    // per destination column the code of the move that did best there, 0
    // for none (see encodeMove); the column of the best move overall; the
    // generation of the search that wrote it (older ones are empty).
    struct TableEntry {
        unsigned long long key;
        float lower;
        float upper;
        unsigned short columnMove[5];
        signed char depth;
        unsigned char generation;
        signed char bestColumn;
        unsigned char spare[5];
    };

    // A move as 1 + to + 25 * from + 775 * promotes, from being the origin
    // square or 25 + the kind of a dropped piece: never 0.
    static unsigned short encodeMove(const ActionData& act);

    struct StopSearch {};

    // The evaluation, telling also whether side is in check.
    static double evaluate(const InternState& st, PlayerIndex side, bool& inCheck);

    double searchNode(const InternState& st, PlayerIndex side, int depth, double alpha, double beta,
                      int ply);
    double rivalMateChance(const InternState& st, PlayerIndex side, int ply);
    double terminalValue(const InternState& st, PlayerIndex side, bool inCheck, int ply) const;
    void countNode();
    TableEntry* probe(unsigned long long key);
    void collectPv(const InternState& st, PlayerIndex side, const ActionData& first,
                   std::vector<ActionData>& pv);
    int elapsedMs() const;

    std::vector<TableEntry> m_table;
    unsigned char m_generation;
    std::vector<Game::FastMoveGen::ActionBuffer> m_moves;
    std::vector<std::vector<int>> m_order;

    SearchLimits m_limits;
    bool m_stopEnabled;
    unsigned long long m_nodes;
    std::chrono::steady_clock::time_point m_start;
    int m_hardStopMs;
    int m_rootDepth = 1;
};

}  // namespace Engine
}  // namespace tessaro_ns

#endif
