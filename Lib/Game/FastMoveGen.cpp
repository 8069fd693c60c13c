#include "Game/FastMoveGen.h"

#include <cassert>

#include "PieceMoves.h"
#include "PieceTables.h"

namespace tessaro_ns {
namespace Game {
namespace FastMoveGen {

namespace {

using namespace PieceTables;

typedef TSR_UInt32 Bits;
typedef BoardState::InternState InternState;
typedef BoardState::ActionData ActionData;

const Bits ALL_SQUARES = (Bits(1) << 25) - 1;

// The eight directions of the rays, as steps of the piece moves; a square
// number is x * 5 + y, so a step changes it by its column change * 5 plus
// its row change.
enum { DIR_N, DIR_S, DIR_W, DIR_E, DIR_NW, DIR_NE, DIR_SW, DIR_SE, NUM_DIRS };
constexpr int s_tblDirStep[NUM_DIRS] = {PieceMoves::N,  PieceMoves::S,  PieceMoves::W,
                                        PieceMoves::E,  PieceMoves::NW, PieceMoves::NE,
                                        PieceMoves::SW, PieceMoves::SE};

// Per square and piece code the squares reached by single steps and those
// from which a single step arrives, and whether the code slides along the
// diagonals or the lines; per direction the ray to the edge and whether the
// square number grows along it; per pair of aligned squares the squares
// strictly between them.
struct Geometry {
    Bits step[BoardState::NUM_PIECE_TYPES][25];
    Bits stepFrom[BoardState::NUM_PIECE_TYPES][25];
    bool slidesDiagonally[BoardState::NUM_PIECE_TYPES];
    bool slidesStraight[BoardState::NUM_PIECE_TYPES];
    Bits ray[NUM_DIRS][25];
    bool rayUp[NUM_DIRS];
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
    for (int d = 0; d < NUM_DIRS; ++d) {
        const int step = s_tblDirStep[d];
        g.rayUp[d] = PieceMoves::stepColumn(step) * 5 + PieceMoves::stepRow(step) > 0;
    }
    for (int p = 0; p < BoardState::NUM_PIECE_TYPES; ++p) {
        // Every slider here slides all four ways of its kind.
        g.slidesDiagonally[p] = PieceMoves::hasStep(PieceMoves::g_tblJumpDir[p], PieceMoves::NW);
        g.slidesStraight[p] = PieceMoves::hasStep(PieceMoves::g_tblJumpDir[p], PieceMoves::N);
    }
    for (int s = 0; s < 25; ++s) {
        const int x = s / 5;
        const int y = s % 5;
        g.sqX[s] = x;
        g.sqY[s] = y;
        g.column[x] |= Bits(1) << s;
        for (int d = 0; d < NUM_DIRS; ++d) {
            const int dx = PieceMoves::stepColumn(s_tblDirStep[d]);
            const int dy = PieceMoves::stepRow(s_tblDirStep[d]);
            Bits between = 0;
            for (int tx = x + dx, ty = y + dy; onBoard(tx, ty); tx += dx, ty += dy) {
                const int t = tx * 5 + ty;
                g.ray[d][s] |= Bits(1) << t;
                g.between[s][t] = between;
                between |= Bits(1) << t;
            }
        }
        for (int p = 0; p < BoardState::NUM_PIECE_TYPES; ++p) {
            const RuleTables::TDirsTable& walk = PieceMoves::g_tblWalkDir[p];
            for (int d = 0; walk[d] != 0; ++d) {
                const int tx = x + PieceMoves::stepColumn(walk[d]);
                const int ty = y + PieceMoves::stepRow(walk[d]);
                if (onBoard(tx, ty)) {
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
        att &= ~G.ray[d][G.rayUp[d] ? lowest(blockers) : highest(blockers)];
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
    Bits piece[BoardState::NUM_PIECE_TYPES];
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
    for (int side = 0; side < 2; ++side) {
        const int first = pieceCode(side, KIND_PAWN);
        for (int p = first; p < first + NUM_SIDE_CODES; ++p) {
            node.side[side] |= node.piece[p];
        }
    }
    node.occ = node.side[0] | node.side[1];
}

// The squares of side's pieces of a kind, unpromoted or promoted.
inline Bits piecesOf(const Node& node, int side, int kind) {
    return node.piece[pieceCode(side, kind)];
}
inline Bits promotedOf(const Node& node, int side, int kind) {
    return node.piece[promotedCode(side, kind)];
}

inline int kingSquare(const Node& node, int side) {
    return lowest(piecesOf(node, side, KIND_KING));
}

// Both kings present exactly once: the positions this generator takes.
inline bool hasBothKings(const Node& node) {
    const Bits kb = piecesOf(node, Common::PLAYER_BLACK, KIND_KING);
    const Bits kw = piecesOf(node, Common::PLAYER_WHITE, KIND_KING);
    return kb != 0 && (kb & (kb - 1)) == 0 && kw != 0 && (kw & (kw - 1)) == 0;
}

// Side's sliders along the lines and along the diagonals, promoted or not.
inline Bits rooks(const Node& node, int side) {
    return piecesOf(node, side, KIND_ROOK) | promotedOf(node, side, KIND_ROOK);
}
inline Bits bishops(const Node& node, int side) {
    return piecesOf(node, side, KIND_BISHOP) | promotedOf(node, side, KIND_BISHOP);
}

// Squares of side's pieces that attack sq, with occupancy occ.
inline Bits attackersTo(const Node& node, int sq, int side, Bits occ) {
    // The squares from which a piece of the code steps onto sq.
    const auto from = [sq](int code) { return G.stepFrom[code][sq]; };
    const Bits golds = piecesOf(node, side, KIND_GOLD) | promotedOf(node, side, KIND_PAWN) |
                       promotedOf(node, side, KIND_SILVER);
    return (from(pieceCode(side, KIND_PAWN)) & piecesOf(node, side, KIND_PAWN)) |
           (from(pieceCode(side, KIND_SILVER)) & piecesOf(node, side, KIND_SILVER)) |
           (from(pieceCode(side, KIND_GOLD)) & golds) |
           (from(pieceCode(side, KIND_KING)) & piecesOf(node, side, KIND_KING)) |
           (from(promotedCode(side, KIND_BISHOP)) & promotedOf(node, side, KIND_BISHOP)) |
           (from(promotedCode(side, KIND_ROOK)) & promotedOf(node, side, KIND_ROOK)) |
           (rookAttack(sq, occ) & rooks(node, side)) |
           (bishopAttack(sq, occ) & bishops(node, side));
}

// Squares a piece of code p on s reaches, before legality.
inline Bits attacksOf(int p, int s, Bits occ) {
    Bits att = G.step[p][s];
    if (G.slidesDiagonally[p]) {
        att |= bishopAttack(s, occ);
    } else if (G.slidesStraight[p]) {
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
    Bits checkers;
    Bits targets;
    Bits drops;
    Bits pinned;
    Bits pinLine[25];
};

// Works out the limits from the checkers and the pinning sliders.
inline void workOutLimits(const Node& node, int us, MoveLimits& lim) {
    const int them = us ^ 1;
    const int ksq = kingSquare(node, us);
    const Bits checkers = attackersTo(node, ksq, them, node.occ);
    lim.checkers = checkers;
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
    Bits snipers =
        (rookAttack(ksq, 0) & rooks(node, them)) | (bishopAttack(ksq, 0) & bishops(node, them));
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
    promotion.fpAfter = s_tblPromNew[act.fpMoved];
    if (isPawn) {
        return sink.add(promotion);
    }
    return sink.add(act) && (promotion.fpAfter < 0 || sink.add(promotion));
}

// Adds the board moves by piece code and origin; false once the sink stops.
template <class Sink>
bool addBoardMoves(const Node& node, int us, const MoveLimits& lim, Sink& sink) {
    const int them = us ^ 1;
    const int first = pieceCode(us, KIND_PAWN);
    const int farRow = (us == 0) ? 0 : 4;
    for (int p = first; p < first + NUM_SIDE_CODES; ++p) {
        const bool isKing = (p == pieceCode(us, KIND_KING));
        const bool isPawn = (p == pieceCode(us, KIND_PAWN));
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

// The square from which a pawn of us would check the rival king, or -1.
inline int pawnCheckSquare(const Node& node, int us) {
    const int theirKing = kingSquare(node, us ^ 1);
    const int to = (us == 0) ? theirKing + 1 : theirKing - 1;
    return to >= 0 && to < 25 && G.sqX[to] == G.sqX[theirKing] ? to : -1;
}

// The squares of drops a pawn of us may go to before the mate rule: never
// the far row, never the file of an unpromoted pawn of its own.
inline Bits pawnDropSquares(const Node& node, int us, Bits drops) {
    const int farRow = (us == 0) ? 0 : 4;
    for (Bits pawns = piecesOf(node, us, KIND_PAWN); pawns != 0; pawns &= pawns - 1) {
        drops &= ~G.column[G.sqX[lowest(pawns)]];
    }
    for (int x = 0; x < 5; ++x) {
        drops &= ~squareBit(x * 5 + farRow);
    }
    return drops;
}

// The drop of hand code k on square to.
inline ActionData dropAction(int k, int to) {
    return {G.sqX[to], G.sqY[to], -1, -1, 0, 0, s_tblHandConv[k], k, 0};
}

// Whether the drop leaves the rival of us checkmated.
inline bool dropMates(const InternState& st, int us, const ActionData& act) {
    InternState next = st;
    applyAction(act, next);
    return isCheckMated(next, us ^ 1);
}

// Adds the drops by hand code and square onto the allowed empty squares.
template <class Sink>
void addDrops(const Node& node, int us, Bits drops, Sink& sink) {
    const InternState& st = *node.state;
    // A pawn drop is tested for mate when it checks, or when the rival is
    // already in check (a position no game reaches, taken all the same: the
    // drop may even block that check).
    const bool theyInCheck = attackersTo(node, kingSquare(node, us ^ 1), us, node.occ) != 0;
    const int checkSquare = pawnCheckSquare(node, us);
    const int first = handCode(us, KIND_PAWN);
    for (int k = first; k < first + NUM_PIECE_KINDS; ++k) {
        if (st.m_hcHands[k] < 1) {
            continue;
        }
        const bool isPawn = (k == first);
        Bits squares = isPawn ? pawnDropSquares(node, us, drops) : drops;
        for (; squares != 0; squares &= squares - 1) {
            const int to = lowest(squares);
            const ActionData act = dropAction(k, to);
            // A pawn may not be dropped where it gives mate.
            if (isPawn && (theyInCheck || to == checkSquare) && dropMates(st, us, act)) {
                continue;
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
    ActionBuffer& buf;
    bool add(const ActionData& act) {
        assert(buf.count < MAX_ACTIONS);
        buf.actions[buf.count++] = act;
        return true;
    }
};

// Keeps the captures only, and the destination columns of every action.
struct CaptureSink {
    ActionBuffer& buf;
    unsigned columns;
    bool add(const ActionData& act) {
        columns |= 1u << act.xNewCol;
        if (act.fpCatch != 0) {
            assert(buf.count < MAX_ACTIONS);
            buf.actions[buf.count++] = act;
        }
        return true;
    }
};

// The columns (bit x) holding a square of the set.
inline unsigned columnsOf(Bits squares) {
    unsigned columns = 0;
    for (int x = 0; x < 5; ++x) {
        if ((squares & G.column[x]) != 0) {
            columns |= 1u << x;
        }
    }
    return columns;
}

// Tells whether side is in check with no fully legal action. Only a pawn
// drop asks, and a drop leaves both kings on the board.
bool isCheckMated(const InternState& st, PlayerIndex side) {
    Node node;
    setupNode(st, node);
    assert(hasBothKings(node));
    if (attackersTo(node, kingSquare(node, side), side ^ 1, node.occ) == 0) {
        return false;
    }
    AnySink sink;
    generate(node, side, sink);
    return !sink.found;
}

}  // namespace

bool generateLegalActions(const InternState& curStat, PlayerIndex cPlayer, ActionBuffer& actBuf) {
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        return false;
    }
    actBuf.count = 0;
    BufferSink sink = {actBuf};
    generate(node, cPlayer, sink);
    return true;
}

bool generateActions(const InternState& curStat, PlayerIndex cPlayer, bool capturesOnly,
                     ActionBuffer& actBuf, unsigned& columns, bool& inCheck) {
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        return false;
    }
    actBuf.count = 0;
    MoveLimits lim;
    workOutLimits(node, cPlayer, lim);
    inCheck = lim.checkers != 0;
    if (inCheck || !capturesOnly) {
        BufferSink sink = {actBuf};
        generate(node, cPlayer, sink);
        columns = 0;
        for (int i = 0; i < actBuf.count; ++i) {
            columns |= 1u << actBuf.actions[i].xNewCol;
        }
        return true;
    }
    CaptureSink sink = {actBuf, 0};
    addBoardMoves(node, cPlayer, lim, sink);
    columns = sink.columns;

    // Drops never capture: only their columns count. Outside check every
    // empty square takes a piece other than a pawn; a pawn keeps off the far
    // row and its own pawns' files, and off a square where it would mate.
    const int first = handCode(cPlayer, KIND_PAWN);
    for (int k = first + 1; k < first + NUM_PIECE_KINDS; ++k) {
        if (curStat.m_hcHands[k] > 0) {
            columns |= columnsOf(lim.drops);
            break;
        }
    }
    if (curStat.m_hcHands[first] > 0 && (columns & 31u) != 31u) {
        Bits squares = pawnDropSquares(node, cPlayer, lim.drops);
        const int checkSquare = pawnCheckSquare(node, cPlayer);
        const bool checks = checkSquare >= 0 && (squares & squareBit(checkSquare)) != 0;
        if (checks) {
            squares &= ~squareBit(checkSquare);
        }
        columns |= columnsOf(squares);
        if (checks && (columns & (1u << G.sqX[checkSquare])) == 0 &&
            !dropMates(curStat, cPlayer, dropAction(first, checkSquare))) {
            columns |= 1u << G.sqX[checkSquare];
        }
    }
    return true;
}

bool countLegalActions(const InternState& curStat, PlayerIndex cPlayer, unsigned long long& count) {
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        return false;
    }
    CountSink sink;
    generate(node, cPlayer, sink);
    count = sink.count;
    return true;
}

bool isInCheck(const InternState& curStat, PlayerIndex cPlayer) {
    Node node;
    setupNode(curStat, node);
    if (!hasBothKings(node)) {
        return false;
    }
    return attackersTo(node, kingSquare(node, cPlayer), cPlayer ^ 1, node.occ) != 0;
}

TSR_UInt32 pieceAttacks(int p, int s, TSR_UInt32 occ) {
    return attacksOf(p, s, occ);
}

void sideAttacks(const InternState& curStat, TSR_UInt32 occ, TSR_UInt32 attacks[2],
                 TSR_UInt32 kingReach[2]) {
    attacks[0] = attacks[1] = 0;
    kingReach[0] = kingReach[1] = 0;
    for (Bits left = occ; left != 0; left &= left - 1) {
        const int s = lowest(left);
        const int p = curStat.m_bsField[s];
        const int owner = p >= pieceCode(1, KIND_PAWN) ? 1 : 0;
        const Bits reach = attacksOf(p, s, occ);
        if (p == pieceCode(owner, KIND_KING)) {
            kingReach[owner] = reach;
        } else {
            attacks[owner] |= reach;
        }
    }
}

// Generates, then orders the actions by destination square, keeping the
// generation order within a square.
bool appendLegalActions(const InternState& curStat, PlayerIndex cPlayer,
                        BoardState::ActionList& actList) {
    ActionBuffer actBuf;
    if (!generateLegalActions(curStat, cPlayer, actBuf)) {
        return false;
    }
    int start[26] = {0};
    for (int i = 0; i < actBuf.count; ++i) {
        ++start[actBuf.actions[i].xNewCol * 5 + actBuf.actions[i].yNewRow + 1];
    }
    for (int s = 1; s <= 25; ++s) {
        start[s] += start[s - 1];
    }
    const std::size_t first = actList.size();
    actList.resize(first + actBuf.count);
    for (int i = 0; i < actBuf.count; ++i) {
        const ActionData& act = actBuf.actions[i];
        actList[first + start[act.xNewCol * 5 + act.yNewRow]++] = act;
    }
    return true;
}

}  // namespace FastMoveGen
}  // namespace Game
}  // namespace tessaro_ns
