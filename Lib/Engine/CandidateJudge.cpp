#include "CandidateJudge.h"

#include "Common/TessaroConst.h"
#include "EngineTrace.h"

namespace tessaro_ns {
namespace Engine {

namespace {

typedef Game::BoardState BoardState;
typedef BoardState::InternState InternState;
typedef BoardState::ActionData ActionData;
typedef BoardState::ActionList ActionList;

// What a captured piece is worth to its capturer, who gets it unpromoted,
// by internal board code.
const int s_tblCatchScore[BoardState::NUM_PIECE_TYPES] = {
    0,                      // empty
    10, 50, 60, 70, 80, 0,  // black pawn, silver, gold, bishop, rook, king
    10, 50, 70, 80,         // black promoted pawn, silver, bishop, rook
    10, 50, 60, 70, 80, 0,  // white pawn .. king
    10, 50, 70, 80};        // white promoted pieces

// What a piece standing on the board is worth to its owner.
const int s_tblPieceScore[BoardState::NUM_PIECE_TYPES] = {
    0,                       // empty
    10, 50, 60, 70,  80, 0,  // black pawn, silver, gold, bishop, rook, king
    35, 55, 90, 100,         // black promoted pawn, silver, bishop, rook
    10, 50, 60, 70,  80, 0,  // white pawn .. king
    35, 55, 90, 100};        // white promoted pieces

const int NUM_DIE_FACES = 6;
const int IDX_ANY_COLUMN = 5;

// The running choice of one call.
struct Selection {
    int idxMax;
    int scrMax;
    int idxTmr;
    int scrTmr;
};

// The move lists of one call, kept to reuse their storage.
struct Workspace {
    ActionList actReplies;
    ActionList actOwn;
    ActionList actFollow;
    BoardState::TBitBoard bbFrom;
};

// Plays each of the mover's own actions in the new position, as if it moved
// twice, and traces those after which the rival has no legal action. Returns
// the mate-threat score: distinct destination columns * 1000 + mates.
int scoreMateThreat(const InternState& stNew, PlayerIndex piTurn, Workspace& wrk,
                    TraceLine& trcLine) {
    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    int numWinPats = 0;
    int numWinDice = 0;
    int flgWins[NUM_DIE_FACES] = {0, 0, 0, 0, 0, 0};
    for (size_t s = 0; s < wrk.actOwn.size(); ++s) {
        const ActionData& actFollow = wrk.actOwn[s];
        InternState stTry = stNew;
        BoardState::playForward(actFollow, stTry);
        wrk.actFollow.clear();
        BoardState::makeLegalActionList(stTry, piRival, 0, wrk.actFollow);
        if (!wrk.actFollow.empty()) {
            continue;
        }
        if (++flgWins[actFollow.xNewCol] == 1) {
            ++numWinDice;
        }
        trcLine.followUp(actFollow);
        ++numWinPats;
    }
    return numWinPats == 0 ? 0 : numWinDice * 1000 + numWinPats;
}

// Finds, per destination column, the most valuable piece the rival can take
// there (entry 5: anywhere). A piece that has just promoted on arrival and is
// taken back on its square counts at its value before promotion.
void collectRivalCaptures(const ActionData& actCand, const ActionList& actReplies,
                          int* scrAtkMaxs) {
    const bool flgPromoted = actCand.hpiDrop == 0 && actCand.fpAfter != actCand.fpMoved;
    for (int i = 0; i < NUM_DIE_FACES; ++i) {
        scrAtkMaxs[i] = 0;
    }
    for (size_t e = 0; e < actReplies.size(); ++e) {
        const ActionData& actReply = actReplies[e];
        if (actReply.fpCatch == 0) {
            continue;
        }
        const int nx = actReply.xNewCol;
        int sc = s_tblPieceScore[actReply.fpCatch];
        if (flgPromoted && actReply.xNewCol == actCand.xNewCol &&
            actReply.yNewRow == actCand.yNewRow) {
            sc = s_tblPieceScore[actCand.fpMoved];
        }
        if (scrAtkMaxs[nx] < sc) {
            if (scrAtkMaxs[IDX_ANY_COLUMN] < sc) {
                scrAtkMaxs[IDX_ANY_COLUMN] = sc;
            }
            scrAtkMaxs[nx] = sc;
        }
    }
}

// Evaluates a candidate that neither mates nor threatens mate, records it
// when it beats the best so far and ends its trace line.
void evaluateCandidate(int r, const ActionData& actCand, const InternState& stNew,
                       PlayerIndex piTurn, bool flgCheck, Workspace& wrk, Selection& sel,
                       TraceLine& trcLine) {
    const int scrCatchUp = s_tblCatchScore[actCand.fpCatch] * 6;
    int scrAtkMaxs[NUM_DIE_FACES];
    collectRivalCaptures(actCand, wrk.actReplies, scrAtkMaxs);
    if (flgCheck) {
        // The own list is only built here when the rival is in check; the
        // mate-threat test has built it for every other candidate.
        wrk.actOwn.clear();
        BoardState::makeLegalActionList(stNew, piTurn, 0, wrk.actOwn);
    }
    const int cntLegSelf = static_cast<int>(wrk.actOwn.size());
    int cntLegOppn = static_cast<int>(wrk.actReplies.size());

    // Each die face adds the rival's best capture it allows; a side in check
    // always plays with a 6, so then every face counts the best anywhere.
    int scrCatchMe = 0;
    if (flgCheck) {
        trcLine << "CHECK.";
        cntLegOppn *= 3;
        scrCatchMe = scrAtkMaxs[IDX_ANY_COLUMN] * 6;
    } else {
        for (int i = 0; i < NUM_DIE_FACES; ++i) {
            scrCatchMe += scrAtkMaxs[i];
        }
    }
    const int sbProm = actCand.hpiDrop != 0
                           ? 0
                           : s_tblPieceScore[actCand.fpAfter] - s_tblPieceScore[actCand.fpMoved];
    const int scrCur = (scrCatchUp - scrCatchMe) + (cntLegSelf - cntLegOppn) + sbProm;
    if (sel.scrMax < scrCur) {
        trcLine << "*SEL ";
        sel.idxMax = r;
        sel.scrMax = scrCur;
    }
    trcLine << "@ " << scrCur << " / " << sel.scrMax << ", # +CU=" << scrCatchUp
            << ", -CM=" << scrCatchMe << ", +MS=" << cntLegSelf << ", -ME=" << cntLegOppn;
    trcLine.endLine();
}

}  // namespace

// Examines every candidate in list order and settles on one.
int judgeCandidates(const InternState& stCur, PlayerIndex piTurn,
                    const std::vector<Common::ActionView>& actList) {
    const PlayerIndex piRival = piTurn ^ Common::PLAYER_OPPOSITE;
    Selection sel = {0, -10000000, -1, -1};
    Workspace wrk;
    TraceLine trcLine;
    const int numActs = static_cast<int>(actList.size());
    for (int r = 0; r < numActs; ++r) {
        ActionData actCand;
        BoardState::encodeActionData(actList[r], &actCand);
        InternState stNew = stCur;
        BoardState::playForward(actCand, stNew);
        wrk.actReplies.clear();
        BoardState::makeLegalActionList(stNew, piRival, 0, wrk.actReplies);
        trcLine.candidateHeader(r, actCand);

        const bool flgCheck = BoardState::isCheckState(stNew, piRival, wrk.bbFrom) != 0;
        if (flgCheck) {
            if (wrk.actReplies.empty()) {
                trcLine << " CHECK MATE";
                trcLine.endLine();
                return r;
            }
            evaluateCandidate(r, actCand, stNew, piTurn, flgCheck, wrk, sel, trcLine);
            continue;
        }
        if (wrk.actReplies.empty()) {
            // Leaving the rival without a move outside check wins nothing.
            trcLine << "STALE MATE";
            trcLine.endLine();
            continue;
        }

        wrk.actOwn.clear();
        BoardState::makeLegalActionList(stNew, piTurn, 0, wrk.actOwn);
        const int scrThreat = scoreMateThreat(stNew, piTurn, wrk, trcLine);
        if (scrThreat == 0) {
            evaluateCandidate(r, actCand, stNew, piTurn, flgCheck, wrk, sel, trcLine);
            continue;
        }
        if (sel.scrTmr < scrThreat) {
            trcLine << "*SEL ";
            sel.idxMax = r;
            sel.idxTmr = r;
            sel.scrTmr = scrThreat;
            sel.scrMax = scrThreat;
        }
        trcLine << "  TUMERO : " << scrThreat << " / " << sel.scrTmr;
        trcLine.endLine();
    }

    // A mate threat outranks every evaluation.
    if (sel.idxTmr >= 0) {
        trcLine << "# INFO : TUMERO (or HISSI) Finded .";
        trcLine.endLine();
        sel.idxMax = sel.idxTmr;
    }
    trcLine << "# INFO : Select Index = " << sel.idxMax;
    trcLine.endLine();
    return sel.idxMax;
}

}  // namespace Engine
}  // namespace tessaro_ns
