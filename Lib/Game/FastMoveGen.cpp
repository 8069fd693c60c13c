#include "FastMoveGen.h"

#include <cassert>

#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {
namespace FastMoveGen {

namespace {

typedef TSR_UInt32 Bits;
typedef BoardState::InternState InternState;
typedef BoardState::ActionData ActionData;

const Bits ALL_SQUARES = (Bits(1) << 25) - 1;
const int MAX_ACTIONS = 512;

// Directions as column and row steps; a square number is x * 5 + y, so a
// step changes it by dx * 5 + dy. North is towards row 0.
enum { DIR_N, DIR_S, DIR_W, DIR_E, DIR_NW, DIR_NE, DIR_SW, DIR_SE, NUM_DIRS };
constexpr int s_tblDirX[NUM_DIRS] = {0, 0, 1, -1, 1, -1, 1, -1};
constexpr int s_tblDirY[NUM_DIRS] = {-1, 1, 0, 0, -1, -1, 1, 1};
// Whether the square number grows along the direction.
constexpr bool s_tblDirUp[NUM_DIRS] = {false, true, true, false, true, false, true, false};

constexpr int bitOf(int d) {
    return 1 << d;
}
constexpr int ORTHOGONAL = bitOf(DIR_N) | bitOf(DIR_S) | bitOf(DIR_W) | bitOf(DIR_E);
constexpr int DIAGONAL = bitOf(DIR_NW) | bitOf(DIR_NE) | bitOf(DIR_SW) | bitOf(DIR_SE);
constexpr int BLACK_GOLD = ORTHOGONAL | bitOf(DIR_NW) | bitOf(DIR_NE);
constexpr int WHITE_GOLD = ORTHOGONAL | bitOf(DIR_SW) | bitOf(DIR_SE);

// Single steps of each internal piece code, as direction bits.
constexpr int s_tblWalkDirs[21] = {
    0,
    bitOf(DIR_N),
    DIAGONAL | bitOf(DIR_N),
    BLACK_GOLD,
    0,
    0,
    ORTHOGONAL | DIAGONAL,
    BLACK_GOLD,
    BLACK_GOLD,
    ORTHOGONAL,
    DIAGONAL,
    bitOf(DIR_S),
    DIAGONAL | bitOf(DIR_S),
    WHITE_GOLD,
    0,
    0,
    ORTHOGONAL | DIAGONAL,
    WHITE_GOLD,
    WHITE_GOLD,
    ORTHOGONAL,
    DIAGONAL,
};

// Per square and piece code the squares reached by single steps and those
// from which a single step arrives; per direction the ray to the edge; per
// pair of aligned squares the squares strictly between them.
struct Geometry {
    Bits step[21][25];
    Bits stepFrom[21][25];
    Bits ray[NUM_DIRS][25];
    Bits between[25][25];
    Bits column[5];
    int sqX[25];
    int sqY[25];
};

constexpr bool onBoard(int x, int y) {
    return x >= 0 && x < 5 && y >= 0 && y < 5;
}

constexpr Geometry makeGeometry() {
    Geometry g{};
    for (int s = 0; s < 25; ++s) {
        const int x = s / 5;
        const int y = s % 5;
        g.sqX[s] = x;
        g.sqY[s] = y;
        g.column[x] |= Bits(1) << s;
        for (int d = 0; d < NUM_DIRS; ++d) {
            Bits between = 0;
            for (int tx = x + s_tblDirX[d], ty = y + s_tblDirY[d]; onBoard(tx, ty);
                 tx += s_tblDirX[d], ty += s_tblDirY[d]) {
                const int t = tx * 5 + ty;
                g.ray[d][s] |= Bits(1) << t;
                g.between[s][t] = between;
                between |= Bits(1) << t;
            }
        }
        for (int p = 0; p < 21; ++p) {
            for (int d = 0; d < NUM_DIRS; ++d) {
                const int tx = x + s_tblDirX[d];
                const int ty = y + s_tblDirY[d];
                if ((s_tblWalkDirs[p] & bitOf(d)) != 0 && onBoard(tx, ty)) {
                    g.step[p][s] |= Bits(1) << (tx * 5 + ty);
                    g.stepFrom[p][tx * 5 + ty] |= Bits(1) << s;
                }
            }
        }
    }
    return g;
}

constexpr Geometry G = makeGeometry();

inline int lowest(Bits b) {
    return __builtin_ctz(b);
}
inline int highest(Bits b) {
    return 31 - __builtin_clz(b);
}
inline Bits squareBit(int s) {
    return Bits(1) << s;
}

// Squares a slider on s reaches along direction d, up to the first piece.
inline Bits rayAttack(int d, int s, Bits occ) {
    Bits att = G.ray[d][s];
    const Bits blockers = att & occ;
    if (blockers != 0) {
        att &= ~G.ray[d][s_tblDirUp[d] ? lowest(blockers) : highest(blockers)];
    }
    return att;
}

inline Bits rookAttack(int s, Bits occ) {
    return rayAttack(DIR_N, s, occ) | rayAttack(DIR_S, s, occ) | rayAttack(DIR_W, s, occ) |
           rayAttack(DIR_E, s, occ);
}

inline Bits bishopAttack(int s, Bits occ) {
    return rayAttack(DIR_NW, s, occ) | rayAttack(DIR_NE, s, occ) | rayAttack(DIR_SW, s, occ) |
           rayAttack(DIR_SE, s, occ);
}

// The position as square sets: all pieces, each side's, each code's.
struct Node {
    const InternState* state;
    Bits occ;
    Bits side[2];
    Bits piece[21];
};

void setupNode(const InternState& st, Node& node) {
    node.state = &st;
    for (Bits& b : node.piece) {
        b = 0;
    }
    for (int s = 0; s < 25; ++s) {
        node.piece[st.m_bsField[s]] |= squareBit(s);
    }
    node.side[0] = 0;
    node.side[1] = 0;
    for (int p = 1; p <= 10; ++p) {
        node.side[0] |= node.piece[p];
        node.side[1] |= node.piece[p + 10];
    }
    node.occ = node.side[0] | node.side[1];
}

// Both kings present exactly once: the positions this generator takes.
inline bool hasBothKings(const Node& node) {
    const Bits kb = node.piece[BoardState::BOARD_BLACK_KING];
    const Bits kw = node.piece[BoardState::BOARD_WHITE_KING];
    return kb != 0 && (kb & (kb - 1)) == 0 && kw != 0 && (kw & (kw - 1)) == 0;
}

// Squares of side's pieces that attack sq, with occupancy occ.
inline Bits attackersTo(const Node& node, int sq, int side, Bits occ) {
    const int b = side * 10;
    const Bits* pc = node.piece;
    const Bits golds = pc[b + 3] | pc[b + 7] | pc[b + 8];
    return (G.stepFrom[b + 1][sq] & pc[b + 1]) | (G.stepFrom[b + 2][sq] & pc[b + 2]) |
           (G.stepFrom[b + 3][sq] & golds) | (G.stepFrom[b + 6][sq] & pc[b + 6]) |
           (G.stepFrom[b + 9][sq] & pc[b + 9]) | (G.stepFrom[b + 10][sq] & pc[b + 10]) |
           (rookAttack(sq, occ) & (pc[b + 5] | pc[b + 10])) |
           (bishopAttack(sq, occ) & (pc[b + 4] | pc[b + 9]));
}

// Squares a piece of code p on s reaches, before legality.
inline Bits attacksOf(int p, int s, Bits occ) {
    Bits att = G.step[p][s];
    const int kind = (p - 1) % 10;  // 3 bishop, 4 rook, 8 promoted bishop, 9 promoted rook
    if (kind == 3 || kind == 8) {
        att |= bishopAttack(s, occ);
    } else if (kind == 4 || kind == 9) {
        att |= rookAttack(s, occ);
    }
    return att;
}

bool isCheckMated(const InternState& st, PlayerIndex side);

// What limits the side to move before each piece is looked at: where a
// non-king move may land (anywhere but its own pieces; only onto the checker
// or the line it checks along; nowhere in a double check), where a drop may
// go, and which pieces are pinned to the king along which line.
struct MoveLimits {
    Bits targets;
    Bits drops;
    Bits pinned;
    Bits pinLine[25];
};

// Works out the limits from the checkers and the pinning sliders.
inline void workOutLimits(const Node& node, int us, MoveLimits& lim) {
    const int them = us ^ 1;
    const int ksq = lowest(node.piece[us * 10 + 6]);
    const Bits checkers = attackersTo(node, ksq, them, node.occ);
    lim.targets = ~node.side[us] & ALL_SQUARES;
    lim.drops = ~node.occ & ALL_SQUARES;
    if (checkers != 0) {
        if ((checkers & (checkers - 1)) != 0) {
            lim.targets = 0;
            lim.drops = 0;
        } else {
            const Bits line = G.between[ksq][lowest(checkers)];
            lim.targets = checkers | line;
            lim.drops = line;
        }
    }

    // A piece alone between the king and a rival slider may only move
    // along that line.
    lim.pinned = 0;
    const Bits* pc = node.piece;
    Bits snipers = (rookAttack(ksq, 0) & (pc[them * 10 + 5] | pc[them * 10 + 10])) |
                   (bishopAttack(ksq, 0) & (pc[them * 10 + 4] | pc[them * 10 + 9]));
    for (; snipers != 0; snipers &= snipers - 1) {
        const int s = lowest(snipers);
        const Bits between = G.between[ksq][s] & node.occ;
        if (between != 0 && (between & (between - 1)) == 0 && (between & node.side[us]) != 0) {
            lim.pinned |= between;
            lim.pinLine[lowest(between)] = G.between[ksq][s] | squareBit(s);
        }
    }
}

// Adds a board move with its promotion options, unpromoted first: in the
// far row a pawn must promote, other promotable pieces may.
template <class Sink>
inline bool addWithPromotions(Sink& sink, const ActionData& act, bool inZone, bool isPawn) {
    if (!inZone) {
        return sink.add(act);
    }
    ActionData promotion = act;
    promotion.fpAfter = PieceTables::s_tblPromNew[act.fpMoved];
    if (isPawn) {
        return sink.add(promotion);
    }
    return sink.add(act) && (promotion.fpAfter < 0 || sink.add(promotion));
}

// Adds the board moves by piece code and origin; false once the sink stops.
template <class Sink>
bool addBoardMoves(const Node& node, int us, const MoveLimits& lim, Sink& sink) {
    const int them = us ^ 1;
    const int base = us * 10;
    const int farRow = (us == 0) ? 0 : 4;
    for (int p = base + 1; p <= base + 10; ++p) {
        const bool isKing = (p == base + 6);
        const bool isPawn = (p == base + 1);
        for (Bits pieces = node.piece[p]; pieces != 0; pieces &= pieces - 1) {
            const int from = lowest(pieces);
            Bits moves;
            if (isKing) {
                moves = G.step[p][from] & ~node.side[us];
            } else {
                moves = attacksOf(p, from, node.occ) & lim.targets;
                if ((lim.pinned & squareBit(from)) != 0) {
                    moves &= lim.pinLine[from];
                }
            }
            // The king may not step where it is attacked, also along the
            // line of a slider that checks it.
            const Bits occNoKing = node.occ & ~squareBit(from);
            for (; moves != 0; moves &= moves - 1) {
                const int to = lowest(moves);
                if (isKing && attackersTo(node, to, them, occNoKing) != 0) {
                    continue;
                }
                const ActionData act = {
                    G.sqX[to], G.sqY[to], G.sqX[from], G.sqY[from], node.state->m_bsField[to], p, p,
                    0,         0};
                const bool inZone = G.sqY[to] == farRow || G.sqY[from] == farRow;
                if (!addWithPromotions(sink, act, inZone, isPawn)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Adds the drops by hand code and square onto the allowed empty squares.
template <class Sink>
void addDrops(const Node& node, int us, Bits drops, Sink& sink) {
    const InternState& st = *node.state;
    const int them = us ^ 1;
    const int farRow = (us == 0) ? 0 : 4;
    // A pawn drop is tested for mate when it checks, or when the rival is
    // already in check (a position no game reaches, taken all the same: the
    // drop may even block that check).
    const int theirKing = lowest(node.piece[them * 10 + 6]);
    const bool theyInCheck = attackersTo(node, theirKing, us, node.occ) != 0;
    const int pawnCheckSquare = (us == 0) ? theirKing + 1 : theirKing - 1;
    Bits pawnFiles = 0;
    for (Bits pawns = node.piece[us * 10 + 1]; pawns != 0; pawns &= pawns - 1) {
        pawnFiles |= G.column[G.sqX[lowest(pawns)]];
    }
    Bits farRowSquares = 0;
    for (int x = 0; x < 5; ++x) {
        farRowSquares |= squareBit(x * 5 + farRow);
    }
    const int handBase = us * 6;
    for (int k = handBase + 1; k <= handBase + 6; ++k) {
        if (st.m_hcHands[k] < 1) {
            continue;
        }
        const bool isPawn = (k == handBase + 1);
        Bits squares = drops;
        if (isPawn) {
            // Never on the far row, never beside an unpromoted pawn.
            squares &= ~farRowSquares & ~pawnFiles;
        }
        for (; squares != 0; squares &= squares - 1) {
            const int to = lowest(squares);
            const ActionData act = {
                G.sqX[to], G.sqY[to], -1, -1, 0, 0, PieceTables::s_tblHandConv[k], k, 0};
            if (isPawn &&
                (theyInCheck || (to == pawnCheckSquare && G.sqX[to] == G.sqX[theirKing]))) {
                // A pawn may not be dropped where it gives mate.
                InternState next = st;
                BoardState::playForward(act, next);
                if (isCheckMated(next, them)) {
                    continue;
                }
            }
            if (!sink.add(act)) {
                return;
            }
        }
    }
}

// The generator proper: calls sink.add for every fully legal action of us
// and stops early when it returns false. Board moves come by piece code
// and origin, then drops by hand code and square.
template <class Sink>
void generate(const Node& node, int us, Sink& sink) {
    MoveLimits lim;
    workOutLimits(node, us, lim);
    if (addBoardMoves(node, us, lim, sink) && lim.drops != 0) {
        addDrops(node, us, lim.drops, sink);
    }
}

struct CountSink {
    unsigned long long count = 0;
    bool add(const ActionData&) {
        ++count;
        return true;
    }
};

struct AnySink {
    bool found = false;
    bool add(const ActionData&) {
        found = true;
        return false;
    }
};

struct BufferSink {
    ActionData actions[MAX_ACTIONS];
    int count = 0;
    bool add(const ActionData& act) {
        assert(count < MAX_ACTIONS);
        actions[count++] = act;
        return true;
    }
};

// Tells whether side is in check with no fully legal action.
bool isCheckMated(const InternState& st, PlayerIndex side) {
    Node node;
    setupNode(st, node);
    if (!hasBothKings(node)) {
        return BoardState::isCheckMateState(st, side) == BOOL_TRUE;
    }
    if (attackersTo(node, lowest(node.piece[side * 10 + 6]), side ^ 1, node.occ) == 0) {
        return false;
    }
    AnySink sink;
    generate(node, side, sink);
    return !sink.found;
}

}  // namespace

// Generates, then orders the actions by destination square, keeping the
// generation order within a square.
bool appendLegalActions(const InternState& curStat, PlayerIndex cPlayer,
                        BoardState::ActionList& actList) {
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        return false;
    }
    BufferSink sink;
    generate(node, cPlayer, sink);

    int start[26] = {0};
    for (int i = 0; i < sink.count; ++i) {
        ++start[sink.actions[i].xNewCol * 5 + sink.actions[i].yNewRow + 1];
    }
    for (int s = 1; s <= 25; ++s) {
        start[s] += start[s - 1];
    }
    const std::size_t first = actList.size();
    actList.resize(first + sink.count);
    for (int i = 0; i < sink.count; ++i) {
        const ActionData& act = sink.actions[i];
        actList[first + start[act.xNewCol * 5 + act.yNewRow]++] = act;
    }
    return true;
}

unsigned long long countLeafNodes(const InternState& curStat, PlayerIndex cPlayer, int depth) {
    if (depth <= 0) {
        return 1;
    }
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        BoardState::ActionList actList;
        BoardState::makeLegalActionListByTables(curStat, cPlayer, 0, actList);
        if (depth == 1) {
            return actList.size();
        }
        unsigned long long total = 0;
        for (const ActionData& act : actList) {
            InternState next = curStat;
            BoardState::playForward(act, next);
            total += countLeafNodes(next, cPlayer ^ 1, depth - 1);
        }
        return total;
    }
    if (depth == 1) {
        CountSink sink;
        generate(node, cPlayer, sink);
        return sink.count;
    }
    BufferSink sink;
    generate(node, cPlayer, sink);
    unsigned long long total = 0;
    for (int i = 0; i < sink.count; ++i) {
        InternState next = curStat;
        BoardState::playForward(sink.actions[i], next);
        total += countLeafNodes(next, cPlayer ^ 1, depth - 1);
    }
    return total;
}

}  // namespace FastMoveGen
}  // namespace Game
}  // namespace tessaro_ns
