#include "DiceSearcher.h"

#include <algorithm>
#include <cmath>

#include "Common/TessaroConst.h"

namespace tessaro_ns {
namespace Engine {

namespace {

typedef TSR_UInt32 Bits;
typedef Game::BoardState BoardState;
typedef BoardState::InternState InternState;
typedef BoardState::ActionData ActionData;

// Plies of the main search and of the quiescence search below it.
const int MAX_PLY = 96;
const int MAX_DEPTH = 48;
const int MAX_QUIESCE = 8;
const int TABLE_BITS = 18;
const int NUM_COLUMNS = 5;
const int NUM_FACES = 6;

// A win and a loss, brought a little towards the middle by their distance
// so that the search prefers the quicker win and the later loss.
const double VALUE_WIN = 1.0;
const double VALUE_LOSS = 0.0;
const double PLY_STEP = 1e-5;
// The share of standing pat's value lost to each chance of the rival's
// mate in one after it: the side to move may still have a defence.
const double MATE_THREAT_LOSS = 0.5;
// Values this close to a win or a loss settle the root.
const double DECIDED_MARGIN = 1e-3;

const int SIDE_CODES = 10;

// Counts set bits without a library call where the target has no
// instruction for it.
inline int popCount(Bits b) {
    b = b - ((b >> 1) & 0x55555555u);
    b = (b & 0x33333333u) + ((b >> 2) & 0x33333333u);
    b = (b + (b >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((b * 0x01010101u) >> 24);
}

// The zobrist keys: per board code and square, per hand code and count, and
// the side to move, from a fixed splitmix64 stream.
struct ZobristKeys {
    unsigned long long field[BoardState::NUM_PIECE_TYPES][BoardState::BOARD_SIZE];
    unsigned long long hand[BoardState::NUM_IHAND_TYPES][4];
    unsigned long long white;
};

constexpr unsigned long long splitMix(unsigned long long& state) {
    state += 0x9E3779B97F4A7C15ull;
    unsigned long long z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr ZobristKeys makeZobristKeys() {
    ZobristKeys keys{};
    unsigned long long state = 0x7E55A120ull;
    for (int p = 1; p < BoardState::NUM_PIECE_TYPES; ++p) {
        for (int s = 0; s < BoardState::BOARD_SIZE; ++s) {
            keys.field[p][s] = splitMix(state);
        }
    }
    for (int h = 1; h < BoardState::NUM_IHAND_TYPES; ++h) {
        for (int n = 1; n < 4; ++n) {
            keys.hand[h][n] = splitMix(state);
        }
    }
    keys.white = splitMix(state);
    return keys;
}

constexpr ZobristKeys ZOBRIST = makeZobristKeys();

// The side owning a board code other than 0, and its black twin.
inline int ownerOf(int code) {
    return code > SIDE_CODES ? 1 : 0;
}
inline int blackCode(int code) {
    return code > SIDE_CODES ? code - SIDE_CODES : code;
}

// The value of one child window bound: the least v for which
// c0 + wOwn * max(a, v) + wAny * max(b, v) reaches target (b >= a), below
// 0 when any v does, above 1 when none does.
double solveThreshold(double target, double c0, double wOwn, double a, double wAny, double b) {
    const double f0 = c0 + wOwn * a + wAny * b;
    if (f0 >= target) {
        return -1.0;
    }
    // Between a and b only the own weight moves the sum, above b both.
    if (wOwn > 0.0) {
        const double v = a + (target - f0) / wOwn;
        if (v <= b) {
            return v;
        }
    }
    const double fb = c0 + wOwn * b + wAny * b;
    const double slope = wOwn + wAny;
    if (slope <= 0.0) {
        return 2.0;
    }
    return b + (target - fb) / slope;
}

// The value of a move for ordering: captures by victim then attacker,
// promotions, then the rest.
int captureOrder(const ActionData& act) {
    static const int s_tblOrderValue[SIDE_CODES + 1] = {0, 100, 380, 420, 480, 560,
                                                        0, 420, 420, 700, 800};
    int score = 0;
    if (act.fpCatch != 0) {
        score += 100000 + s_tblOrderValue[blackCode(act.fpCatch)] * 16 -
                 s_tblOrderValue[blackCode(act.fpAfter)] / 8;
    }
    if (act.fpMoved != 0 && act.fpAfter != act.fpMoved) {
        score += 20000;
    }
    return score;
}

// The squares a check is looked for on: all pieces, and the rival king.
struct CheckTarget {
    Bits occupied = 0;
    Bits rivalKing = 0;
};

CheckTarget checkTargetOf(const InternState& st, PlayerIndex side) {
    CheckTarget target;
    const int rivalKing =
        side == Common::PLAYER_BLACK ? BoardState::BOARD_WHITE_KING : BoardState::BOARD_BLACK_KING;
    for (int s = 0; s < BoardState::BOARD_SIZE; ++s) {
        if (st.m_bsField[s] != 0) {
            target.occupied |= Bits(1) << s;
        }
        if (st.m_bsField[s] == rivalKing) {
            target.rivalKing = Bits(1) << s;
        }
    }
    return target;
}

// Whether the piece act moves or drops attacks the rival king from where it
// lands (a check it uncovers behind it is not looked for).
bool checksDirectly(const ActionData& act, const CheckTarget& target) {
    const int to = act.xNewCol * 5 + act.yNewRow;
    Bits occupied = target.occupied | Bits(1) << to;
    if (act.hpiDrop == 0) {
        occupied &= ~(Bits(1) << (act.xOldCol * 5 + act.yOldRow));
    }
    return (Game::FastMoveGen::pieceAttacks(act.fpAfter, to, occupied) & target.rivalKing) != 0;
}

// Whether act leaves the rival in check without a legal move; scratch
// holds the rival's moves meanwhile.
bool matesInOne(const InternState& st, PlayerIndex side, const ActionData& act,
                Game::FastMoveGen::ActionBuffer& scratch) {
    InternState next = st;
    BoardState::playForward(act, next);
    unsigned columns = 0;
    bool inCheck = false;
    return Game::FastMoveGen::generateActions(next, side ^ 1, true, scratch, columns, inCheck) &&
           inCheck && columns == 0;
}

// The columns (bit x) on which one of mover's moves, or of its quiet moves
// alone, checks and leaves the rival without a move; scratch holds the
// rival's moves meanwhile.
unsigned mateInOneColumns(const InternState& st, PlayerIndex mover,
                          const Game::FastMoveGen::ActionBuffer& moves, bool quietOnly,
                          Game::FastMoveGen::ActionBuffer& scratch) {
    const CheckTarget target = checkTargetOf(st, mover);
    unsigned mating = 0;
    for (int i = 0; i < moves.count; ++i) {
        const ActionData& act = moves.actions[i];
        if ((quietOnly && act.fpCatch != 0) || (mating >> act.xNewCol & 1u) != 0) {
            continue;
        }
        if (checksDirectly(act, target) && matesInOne(st, mover, act, scratch)) {
            mating |= 1u << act.xNewCol;
        }
    }
    return mating;
}

}  // namespace

// The weights of the evaluation.
const EvalWeights g_evalWeights = {
    // empty, pawn, silver, gold, bishop, rook, king, +pawn, +silver, horse, dragon
    {0, 100, 380, 420, 480, 560, 0, 420, 420, 700, 800},
    // in hand: pawn, silver, gold, bishop, rook, king
    {140, 460, 500, 580, 680, 0},
    /* attackedSquare */ 6,
    /* kingZoneAttack */ 24,
    /* kingZoneDefence */ 10,
    /* dropThreat */ 18,
    /* tempo */ 30,
    /* scale */ 3000.0,
};

DiceSearcher::DiceSearcher()
    : m_table(std::size_t(1) << TABLE_BITS),
      m_generation(0),
      m_moves(MAX_PLY + 2),
      m_order(MAX_PLY + 1, std::vector<int>(Game::FastMoveGen::MAX_ACTIONS)),
      m_limits(),
      m_stopEnabled(false),
      m_nodes(0),
      m_start(),
      m_hardStopMs(0) {}

DiceSearcher::~DiceSearcher() {}

unsigned long long DiceSearcher::positionKey(const InternState& st, PlayerIndex side) {
    unsigned long long key = side == Common::PLAYER_WHITE ? ZOBRIST.white : 0;
    for (int s = 0; s < BoardState::BOARD_SIZE; ++s) {
        if (st.m_bsField[s] != 0) {
            key ^= ZOBRIST.field[st.m_bsField[s]][s];
        }
    }
    for (int h = 1; h < BoardState::NUM_IHAND_TYPES; ++h) {
        const int n = st.m_hcHands[h];
        if (n > 0) {
            key ^= ZOBRIST.hand[h][n < 3 ? n : 3];
        }
    }
    return key;
}

unsigned short DiceSearcher::encodeMove(const ActionData& act) {
    const int to = act.xNewCol * 5 + act.yNewRow;
    const int from = act.hpiDrop != 0 ? 25 + (act.hpiDrop - 1) % 6 : act.xOldCol * 5 + act.yOldRow;
    const int promotes = (act.fpMoved != 0 && act.fpAfter != act.fpMoved) ? 1 : 0;
    return static_cast<unsigned short>(1 + to + 25 * from + 775 * promotes);
}

// Material, pieces in hand, the squares each side attacks and the squares
// around each king (attacked, covered, open to a drop), from side's view.
double DiceSearcher::evaluate(const InternState& st, PlayerIndex side) {
    bool inCheck = false;
    return evaluate(st, side, inCheck);
}

double DiceSearcher::evaluate(const InternState& st, PlayerIndex side, bool& inCheck) {
    const EvalWeights& w = g_evalWeights;
    Bits occ = 0;
    int kingSq[2] = {-1, -1};
    int score[2] = {0, 0};
    for (int s = 0; s < BoardState::BOARD_SIZE; ++s) {
        const int code = st.m_bsField[s];
        if (code == 0) {
            continue;
        }
        occ |= Bits(1) << s;
        const int owner = ownerOf(code);
        score[owner] += w.boardValue[blackCode(code)];
        if (blackCode(code) == BoardState::BOARD_BLACK_KING) {
            kingSq[owner] = s;
        }
    }
    bool hasHand[2] = {false, false};
    for (int h = 1; h < BoardState::NUM_IHAND_TYPES; ++h) {
        const int n = st.m_hcHands[h];
        if (n > 0) {
            const int owner = h > 6 ? 1 : 0;
            score[owner] += n * w.handValue[(h - 1) % 6];
            hasHand[owner] = true;
        }
    }

    // Attacks without the kings, then the kings' own.
    Bits attacks[2];
    Bits kingZone[2];
    Game::FastMoveGen::sideAttacks(st, occ, attacks, kingZone);
    inCheck =
        kingSq[side] >= 0 && ((attacks[side ^ 1] | kingZone[side ^ 1]) >> kingSq[side] & 1u) != 0;
    for (int p = 0; p < 2; ++p) {
        const int q = p ^ 1;
        score[p] += w.attackedSquare * popCount(attacks[p] | kingZone[p]);
        if (kingSq[p] < 0) {
            continue;
        }
        score[p] -= w.kingZoneAttack * popCount(kingZone[p] & (attacks[q] | kingZone[q]));
        score[p] += w.kingZoneDefence * popCount(kingZone[p] & attacks[p]);
        if (hasHand[q]) {
            score[p] -= w.dropThreat * popCount(kingZone[p] & ~occ & ~attacks[p]);
        }
    }

    const int total = score[side] - score[side ^ 1] + w.tempo;
    return scoreToWinRate(total);
}

// An algebraic sigmoid rather than tanh: square roots are exact on every
// platform, so a node-limited search gives the same answer everywhere.
double DiceSearcher::scoreToWinRate(double score) {
    const double x = score / g_evalWeights.scale;
    return 0.5 + 0.5 * x / std::sqrt(1.0 + x * x);
}

double DiceSearcher::winRateToScore(double winRate) {
    const double y = 2.0 * winRate - 1.0;
    return g_evalWeights.scale * y / std::sqrt(1.0 - y * y);
}

int DiceSearcher::elapsedMs() const {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - m_start)
                                .count());
}

// Counts a position and stops the search at its limits; the clock is read
// every 256 positions and only when there is a time limit.
void DiceSearcher::countNode() {
    ++m_nodes;
    if (!m_stopEnabled) {
        return;
    }
    if (m_limits.nodeLimit != 0 && m_nodes >= m_limits.nodeLimit) {
        throw StopSearch();
    }
    if (m_limits.moveTimeMs > 0 && (m_nodes & 255) == 0 && elapsedMs() >= m_hardStopMs) {
        throw StopSearch();
    }
}

DiceSearcher::TableEntry* DiceSearcher::probe(unsigned long long key) {
    return &m_table[key & ((std::size_t(1) << TABLE_BITS) - 1)];
}

// A side without a legal move loses in check and wins outside it, unless
// the rival has no move either: then it loses, as the game judges.
double DiceSearcher::terminalValue(const InternState& st, PlayerIndex side, bool inCheck,
                                   int ply) const {
    bool wins = !inCheck;
    if (wins) {
        unsigned long long rivalMoves = 0;
        Game::FastMoveGen::countLegalActions(st, side ^ 1, rivalMoves);
        wins = rivalMoves != 0;
    }
    return wins ? VALUE_WIN - ply * PLY_STEP : VALUE_LOSS + ply * PLY_STEP;
}

// The chance node of side to move, depth plies deep (quiescence at 0 and
// below), fail-soft within (alpha, beta).
//
// The moves fall into groups: one per destination column, weighted 1/6,
// whose value is its best move; the best of all groups also counts for the
// faces whose column has no move and for the 6. A side in check has one
// group of weight 0 and plays the best move (the 6 alone). Each move is
// searched once, the best-ordered move of each group first, within a
// window worked out from the bounds of all groups so far.
double DiceSearcher::searchNode(const InternState& st, PlayerIndex side, int depth, double alpha,
                                double beta, int ply) {
    countNode();
    if (ply >= MAX_PLY) {
        return evaluate(st, side);
    }
    // Standing pat already fails high: nothing below can lower the value.
    // Where the quiescence search starts, the rival's mate threats can, so
    // the cut waits for them there.
    double standPatValue = -1.0;
    if (depth <= 0) {
        bool checked = false;
        standPatValue = evaluate(st, side, checked);
        if (!checked && standPatValue >= beta && depth < 0) {
            return standPatValue;
        }
    }
    // Below the main search only captures are searched outside check, so
    // only they are listed, with the columns that have a move; the first
    // ply below it also looks for a mate in one, so it lists everything.
    Game::FastMoveGen::ActionBuffer& buf = m_moves[ply];
    unsigned columns = 0;
    bool inCheck = false;
    if (!Game::FastMoveGen::generateActions(st, side, depth < 0, buf, columns, inCheck)) {
        return evaluate(st, side);
    }
    if (columns == 0) {
        return terminalValue(st, side, inCheck, ply);
    }
    // A check is searched a ply deeper, up to twice the root's depth.
    if (inCheck && depth > 0 && ply < 2 * m_rootDepth) {
        ++depth;
    }
    const bool quiet = depth <= 0;
    if (quiet && depth <= -MAX_QUIESCE) {
        return evaluate(st, side);
    }
    const bool standPat = quiet && !inCheck;
    const double floorValue = standPat ? standPatValue : VALUE_LOSS;

    // The table: a bound that settles the window, and the best moves.
    // The quiescence search neither reads nor writes it.
    const unsigned long long key = quiet ? 0 : positionKey(st, side);
    TableEntry* entry = quiet ? nullptr : probe(key);
    const bool hit = !quiet && entry->generation == m_generation && entry->key == key;
    if (hit && !quiet && entry->depth >= depth) {
        if (entry->lower >= beta) {
            return entry->lower;
        }
        if (entry->upper <= alpha) {
            return entry->upper;
        }
        if (entry->lower == entry->upper) {
            return entry->lower;
        }
    }

    // Groups and their weights.
    int numGroups = 0;
    double weightOwn = 0.0;
    double weightAny = 1.0;
    bool present[NUM_COLUMNS] = {false, false, false, false, false};
    if (!inCheck) {
        for (int c = 0; c < NUM_COLUMNS; ++c) {
            present[c] = (columns >> c & 1u) != 0;
        }
        int numPresent = 0;
        for (int c = 0; c < NUM_COLUMNS; ++c) {
            numPresent += present[c] ? 1 : 0;
        }
        numGroups = NUM_COLUMNS;
        weightOwn = 1.0 / NUM_FACES;
        weightAny = double(NUM_FACES - numPresent) / NUM_FACES;
    } else {
        numGroups = 1;
        present[0] = true;
    }
    const auto groupOf = [inCheck](const ActionData& act) { return inCheck ? 0 : act.xNewCol; };

    // The moves to search, best first, then the first of each group moved
    // to the front. Where the quiescence search starts, a quiet move that
    // checks is not searched, but a column with one that mates is a win.
    InternState child;
    std::vector<int>& order = m_order[ply];
    int numOrdered = 0;
    int sortKey[Game::FastMoveGen::MAX_ACTIONS];
    int remaining[NUM_COLUMNS] = {0, 0, 0, 0, 0};
    const bool probeMates = standPat && depth == 0;
    const unsigned mateColumns =
        probeMates ? mateInOneColumns(st, side, buf, true, m_moves[ply + 1]) : 0;
    for (int i = 0; i < buf.count; ++i) {
        const ActionData& act = buf.actions[i];
        if (standPat && act.fpCatch == 0) {
            continue;
        }
        int score = captureOrder(act);
        if (hit) {
            const unsigned short code = encodeMove(act);
            if (code == entry->columnMove[act.xNewCol]) {
                score += act.xNewCol == entry->bestColumn ? 2000000 : 1000000;
            }
        }
        sortKey[i] = score;
        order[numOrdered++] = i;
        ++remaining[groupOf(act)];
    }
    // Insertion sort: stable, and the lists are short.
    for (int k = 1; k < numOrdered; ++k) {
        const int moving = order[k];
        int j = k;
        for (; j > 0 && sortKey[order[j - 1]] < sortKey[moving]; --j) {
            order[j] = order[j - 1];
        }
        order[j] = moving;
    }
    {
        bool seen[NUM_COLUMNS] = {false, false, false, false, false};
        int front = 0;
        for (int k = 0; k < numOrdered; ++k) {
            const int g = groupOf(buf.actions[order[k]]);
            if (!seen[g]) {
                seen[g] = true;
                std::rotate(order.begin() + front, order.begin() + k, order.begin() + k + 1);
                ++front;
            }
        }
    }

    // Per group: lower bound, the highest upper bound of its searched
    // moves, and its best move.
    double lower[NUM_COLUMNS];
    double upperSeen[NUM_COLUMNS];
    int bestIndex[NUM_COLUMNS] = {-1, -1, -1, -1, -1};
    // Standing pat where the rival could then mate is worth less.
    const double standValue =
        probeMates ? floorValue * (1.0 - MATE_THREAT_LOSS * rivalMateChance(st, side, ply))
                   : floorValue;
    for (int g = 0; g < NUM_COLUMNS; ++g) {
        lower[g] = standValue;
        upperSeen[g] = standValue;
        if ((mateColumns >> g & 1u) != 0) {
            lower[g] = VALUE_WIN - (ply + 1) * PLY_STEP;
            upperSeen[g] = lower[g];
        }
    }
    const auto upperOf = [&](int g) { return remaining[g] > 0 ? VALUE_WIN : upperSeen[g]; };
    const auto combine = [&](const double* values, int skip, double* sumOut, double* maxOut) {
        double sum = 0.0;
        double best = -1.0;
        for (int g = 0; g < numGroups; ++g) {
            if (!present[g] || g == skip) {
                continue;
            }
            sum += weightOwn * values[g];
            best = std::max(best, values[g]);
        }
        *sumOut = sum;
        *maxOut = best;
    };

    double upper[NUM_COLUMNS];
    double valueLow = 0.0;
    double valueHigh = 1.0;
    const auto bounds = [&]() {
        double sum = 0.0;
        double best = 0.0;
        for (int g = 0; g < numGroups; ++g) {
            upper[g] = upperOf(g);
        }
        combine(lower, -1, &sum, &best);
        valueLow = sum + weightAny * best;
        combine(upper, -1, &sum, &best);
        valueHigh = sum + weightAny * best;
    };

    for (int k = 0; k < numOrdered; ++k) {
        bounds();
        if (valueLow >= beta || valueHigh <= alpha) {
            break;
        }
        const ActionData& act = buf.actions[order[k]];
        const int g = groupOf(act);

        // The window: below it the move cannot matter (no better than its
        // group, or the node fails low even if the whole group is this
        // low); above it the node fails high.
        double sumLow = 0.0;
        double maxLow = -1.0;
        combine(lower, g, &sumLow, &maxLow);
        const double hiB = solveThreshold(beta, sumLow, weightOwn, lower[g], weightAny,
                                          std::max(lower[g], maxLow));
        double sumHigh = 0.0;
        double maxHigh = -1.0;
        combine(upper, g, &sumHigh, &maxHigh);
        const double seen = std::max(upperSeen[g], VALUE_LOSS);
        const double loA =
            solveThreshold(alpha, sumHigh, weightOwn, seen, weightAny, std::max(seen, maxHigh));
        double a = std::max(lower[g], loA);
        double b = std::min(hiB, 1.5);
        if (b <= a) {
            b = a + 1e-9;
        }

        child = st;
        BoardState::playForward(act, child);
        const double r = 1.0 - searchNode(child, side ^ 1, depth - 1, 1.0 - b, 1.0 - a, ply + 1);
        --remaining[g];
        if (r <= a) {
            upperSeen[g] = std::max(upperSeen[g], r);
        } else if (r >= b) {
            upperSeen[g] = VALUE_WIN;
            if (r > lower[g]) {
                lower[g] = r;
                bestIndex[g] = order[k];
            }
        } else {
            upperSeen[g] = std::max(upperSeen[g], r);
            if (r > lower[g]) {
                lower[g] = r;
                bestIndex[g] = order[k];
            }
        }
    }
    bounds();

    if (!quiet) {
        const bool replace =
            entry->generation != m_generation || entry->key != key || entry->depth <= depth;
        if (replace) {
            TableEntry fresh = {};
            fresh.key = key;
            fresh.lower = static_cast<float>(valueLow);
            fresh.upper = static_cast<float>(valueHigh);
            fresh.depth = static_cast<signed char>(depth);
            fresh.generation = m_generation;
            fresh.bestColumn = -1;
            double bestValue = -1.0;
            for (int g = 0; g < numGroups; ++g) {
                if (bestIndex[g] < 0) {
                    continue;
                }
                const ActionData& act = buf.actions[bestIndex[g]];
                fresh.columnMove[act.xNewCol] = encodeMove(act);
                if (lower[g] > bestValue) {
                    bestValue = lower[g];
                    fresh.bestColumn = static_cast<signed char>(act.xNewCol);
                }
            }
            // Keep the old best moves of columns this search did not settle.
            if (hit) {
                for (int c = 0; c < NUM_COLUMNS; ++c) {
                    if (fresh.columnMove[c] == 0) {
                        fresh.columnMove[c] = entry->columnMove[c];
                    }
                }
                if (fresh.bestColumn < 0) {
                    fresh.bestColumn = entry->bestColumn;
                }
            }
            *entry = fresh;
        }
    }
    if (valueHigh <= alpha) {
        return valueHigh;
    }
    return valueLow;
}

// The rival's chance to mate in one if side passed: the faces of the
// columns where a check of the rival mates, and then also the 6 and the
// faces of the columns where the rival has no move.
double DiceSearcher::rivalMateChance(const InternState& st, PlayerIndex side, int ply) {
    const PlayerIndex rival = side ^ 1;
    Game::FastMoveGen::ActionBuffer& moves = m_moves[ply + 1];
    unsigned columns = 0;
    bool inCheck = false;
    if (!Game::FastMoveGen::generateActions(st, rival, false, moves, columns, inCheck)) {
        return 0.0;
    }
    const unsigned mating = mateInOneColumns(st, rival, moves, false, m_moves[ply + 2]);
    if (mating == 0) {
        return 0.0;
    }
    return (popCount(mating) + 1 + NUM_COLUMNS - popCount(columns)) / double(NUM_FACES);
}

// Follows the best moves the table keeps from the position after first.
void DiceSearcher::collectPv(const InternState& st, PlayerIndex side, const ActionData& first,
                             std::vector<ActionData>& pv) {
    pv.clear();
    pv.push_back(first);
    InternState cur = st;
    BoardState::playForward(first, cur);
    PlayerIndex mover = side ^ 1;
    Game::FastMoveGen::ActionBuffer& buf = m_moves[0];
    for (int ply = 1; ply < 16; ++ply) {
        const unsigned long long key = positionKey(cur, mover);
        const TableEntry* entry = probe(key);
        if (entry->generation != m_generation || entry->key != key || entry->bestColumn < 0) {
            break;
        }
        const unsigned short code = entry->columnMove[entry->bestColumn];
        if (!Game::FastMoveGen::generateLegalActions(cur, mover, buf)) {
            break;
        }
        int found = -1;
        for (int i = 0; i < buf.count; ++i) {
            if (encodeMove(buf.actions[i]) == code) {
                found = i;
                break;
            }
        }
        if (found < 0) {
            break;
        }
        pv.push_back(buf.actions[found]);
        BoardState::playForward(buf.actions[found], cur);
        mover ^= 1;
    }
}

// Deepens one ply at a time over the root moves, best of the last depth
// first, and answers with the last finished depth, or with a move of the
// depth a limit cut short that beat the moves searched before it there. The
// first depth always finishes; a time limit also starts no depth it expects
// to overrun.
DiceSearcher::Result DiceSearcher::search(const InternState& st, PlayerIndex side,
                                          const std::vector<ActionData>& rootMoves,
                                          const SearchLimits& limits,
                                          const std::function<void(const Result&)>& listener) {
    m_limits = limits;
    m_start = std::chrono::steady_clock::now();
    m_nodes = 0;
    m_hardStopMs =
        limits.moveTimeMs > 0 ? limits.moveTimeMs - std::max(1, limits.moveTimeMs / 20) : 0;
    if (++m_generation == 0) {
        std::fill(m_table.begin(), m_table.end(), TableEntry());
        m_generation = 1;
    }

    Result result = {};
    result.found = !rootMoves.empty();
    if (!result.found) {
        return result;
    }
    result.best = rootMoves[0];
    result.value = 0.0;

    std::vector<int> order(rootMoves.size());
    std::vector<double> scores(rootMoves.size(), 0.0);
    for (std::size_t i = 0; i < rootMoves.size(); ++i) {
        order[i] = static_cast<int>(i);
        scores[i] = captureOrder(rootMoves[i]) / 1e6;
    }
    const int maxDepth = limits.depthLimit > 0 ? std::min(limits.depthLimit, MAX_DEPTH) : MAX_DEPTH;
    int lastIterationMs = 0;
    for (int depth = 1; depth <= maxDepth; ++depth) {
        if (depth > 1 && limits.moveTimeMs > 0) {
            const int now = elapsedMs();
            if (now + 3 * std::max(lastIterationMs, 0) >= m_hardStopMs) {
                break;
            }
        }
        const int iterationStart = elapsedMs();
        m_stopEnabled = depth > 1;
        m_rootDepth = depth;
        std::stable_sort(order.begin(), order.end(),
                         [&scores](int a, int b) { return scores[a] > scores[b]; });
        int bestIdx = -1;
        double best = -1.0;
        try {
            InternState child;
            for (int idx : order) {
                child = st;
                BoardState::playForward(rootMoves[idx], child);
                const double a = bestIdx < 0 ? -0.5 : best;
                const double r = 1.0 - searchNode(child, side ^ 1, depth - 1, -0.5, 1.0 - a, 1);
                scores[idx] = r;
                if (r > best) {
                    best = r;
                    bestIdx = idx;
                }
            }
        } catch (const StopSearch&) {
            // The cut depth searched the last depth's best move first: a
            // move it found better than every move before it stands.
            m_stopEnabled = false;
            if (bestIdx >= 0) {
                result.best = rootMoves[bestIdx];
                result.value = best;
                // A new answer is reported too, with the depth it comes from.
                if (listener && bestIdx != order.front()) {
                    Result cut = result;
                    cut.depth = depth;
                    cut.nodes = m_nodes;
                    cut.timeMs = elapsedMs();
                    collectPv(st, side, cut.best, cut.pv);
                    listener(cut);
                }
            }
            break;
        }
        m_stopEnabled = false;
        // The best move leads the next depth.
        scores[bestIdx] += 10.0;
        lastIterationMs = elapsedMs() - iterationStart;
        result.best = rootMoves[bestIdx];
        result.value = best;
        result.depth = depth;
        result.nodes = m_nodes;
        result.timeMs = elapsedMs();
        if (listener) {
            collectPv(st, side, result.best, result.pv);
            listener(result);
        }
        if (best >= VALUE_WIN - DECIDED_MARGIN || best <= VALUE_LOSS + DECIDED_MARGIN) {
            break;
        }
    }
    result.nodes = m_nodes;
    result.timeMs = elapsedMs();
    collectPv(st, side, result.best, result.pv);
    return result;
}

}  // namespace Engine
}  // namespace tessaro_ns
