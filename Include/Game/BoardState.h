#ifndef TESSARO_GAME_BOARD_STATE_H
#define TESSARO_GAME_BOARD_STATE_H

#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroTypes.h"
#include "Common/ViewBuffer.h"

namespace tessaro_ns {
namespace Game {

// One position of the 5 x 5 game: the 25 squares and both hands, in a
// compact internal coding, with the rule queries of the game.
//
// Internal coordinates: column x 0..4 (0 = black's right edge, play column
// 1), row y 0..4 (0 = white's back rank). Square number = x * 5 + y, so the
// squares run column by column; that numbering is what sorts the legal
// action list by destination column.
class BoardState {
public:
    enum { POS_NUM_ROWS = 5, POS_NUM_COLS = 5, BOARD_SIZE = 25 };

    // Internal board codes; the white code of a piece is the black code + 10.
    enum {
        BOARD_EMPTY_SQUARE = 0,
        BOARD_BLACK_PAWN = 1,
        BOARD_BLACK_SILVER = 2,
        BOARD_BLACK_GOLD = 3,
        BOARD_BLACK_BISHOP = 4,
        BOARD_BLACK_ROOK = 5,
        BOARD_BLACK_KING = 6,
        BOARD_BLACK_PR_PAWN = 7,
        BOARD_BLACK_PR_SILVER = 8,
        BOARD_BLACK_PR_BISHOP = 9,
        BOARD_BLACK_PR_ROOK = 10,
        BOARD_WHITE_PAWN = 11,
        BOARD_WHITE_SILVER = 12,
        BOARD_WHITE_GOLD = 13,
        BOARD_WHITE_BISHOP = 14,
        BOARD_WHITE_ROOK = 15,
        BOARD_WHITE_KING = 16,
        BOARD_WHITE_PR_PAWN = 17,
        BOARD_WHITE_PR_SILVER = 18,
        BOARD_WHITE_PR_BISHOP = 19,
        BOARD_WHITE_PR_ROOK = 20,
        NUM_PIECE_TYPES = 21
    };

    // Internal hand codes.
    enum {
        IHAND_EMPTY_PIECE = 0,
        IHAND_BLACK_PAWN = 1,
        IHAND_BLACK_SILVER = 2,
        IHAND_BLACK_GOLD = 3,
        IHAND_BLACK_BISHOP = 4,
        IHAND_BLACK_ROOK = 5,
        IHAND_BLACK_KING = 6,
        IHAND_WHITE_PAWN = 7,
        IHAND_WHITE_SILVER = 8,
        IHAND_WHITE_GOLD = 9,
        IHAND_WHITE_BISHOP = 10,
        IHAND_WHITE_ROOK = 11,
        IHAND_WHITE_KING = 12,
        NUM_IHAND_TYPES = 13
    };

    // The whole position: 38 integers, no pointers, copied freely.
    // m_bsField[x * 5 + y] is the internal board code of square (x, y);
    // m_hcHands[h] the count in hand of internal hand code h (entry 0 unused).
    struct InternState {
        int m_bsField[BOARD_SIZE];
        int m_hcHands[NUM_IHAND_TYPES];
    };

    // One action in internal terms; it carries everything needed to take it
    // back. A drop has origin (-1, -1), fpMoved 0 and a non-zero hpiDrop.
    struct ActionData {
        PosCol xNewCol;
        PosRow yNewRow;
        PosCol xOldCol;
        PosRow yOldRow;
        PieceIndex fpCatch;
        PieceIndex fpMoved;
        PieceIndex fpAfter;
        PieceIndex hpiDrop;
        ActionFlag fLegals;
    };

    typedef std::vector<ActionData> ActionList;
    typedef std::vector<int> TBitBoard;
    typedef Common::ActionView ActionView;

    BoardState();
    ~BoardState();

    // Copying and setting up
    ErrCode cloneFrom(const BoardState& objSrc);
    ErrCode cloneInternState(InternState* stClone) const;
    ErrCode resetGameBoard();
    static ErrCode resetGameBoard(InternState* pCurStat);

    // Squares and codes
    PieceIndex getFieldPiece(PosCol xCol, PosRow yRow) const;
    static PieceIndex getFieldPiece(const InternState& curStat, PosCol xCol, PosRow yRow);
    Common::EFieldPiece decodeFieldPiece(PosCol xCol, PosRow yRow) const;
    static FieldIndex getMatrixPos(PosCol xCol, PosRow yRow) { return xCol * POS_NUM_ROWS + yRow; }
    const InternState& getInternState() const { return m_icState; }

    // Conversions to and from the shared records
    static ErrCode decodeActionData(const ActionData& actData, ActionView* actView);
    static ErrCode encodeActionData(const ActionView& actView, ActionData* actData);
    ErrCode copyToViewBuffer(Common::ViewBuffer& bufView) const;
    static ErrCode copyToViewBuffer(const InternState& curStat, Common::ViewBuffer& bufView);
    ErrCode encodeFromViewBuffer(const Common::ViewBuffer& bufView);
    static ErrCode encodeFromViewBuffer(const Common::ViewBuffer& bufView, InternState& curStat);

    // Doing and undoing actions
    ErrCode playForward(const ActionData& actFwd);
    static ErrCode playForward(const ActionData& actFwd, InternState& curStat);
    ErrCode playBackward(const ActionData& actBwd);
    static ErrCode playBackward(const ActionData& actBwd, InternState& curStat);

    // Rule queries
    static ErrCode getAttackFromList(const InternState& curStat, FieldIndex posTrg,
                                     PlayerIndex oPlayer, TBitBoard& bbFrom);
    unsigned int isCheckState(PlayerIndex dPlayer, TBitBoard& bbFrom) const;
    static unsigned int isCheckState(const InternState& curStat, PlayerIndex dPlayer,
                                     TBitBoard& bbFrom);
    Boolean isCheckMateState(PlayerIndex dPlayer) const;
    static Boolean isCheckMateState(const InternState& curStat, PlayerIndex dPlayer);
    static Boolean isUtifudumeAction(const InternState& curStat, const ActionData& actData,
                                     PlayerIndex ciTurn);
    ErrCode makeLegalActionList(PlayerIndex cPlayer, ActionFlag fLegals, ActionList& actList) const;
    static ErrCode makeLegalActionList(const InternState& curStat, PlayerIndex cPlayer,
                                       ActionFlag fLegals, ActionList& actList);

    // The legal actions built literally from the attack tables, one copy and
    // check test per candidate. makeLegalActionList gives the same list
    // faster; this form serves positions the fast generator does not take
    // (a missing king, a non-zero flag mask) and checks it in the tests.
    static ErrCode makeLegalActionListByTables(const InternState& curStat, PlayerIndex cPlayer,
                                               ActionFlag fLegals, ActionList& actList);

    // Counts the leaves of the legal action tree of the given depth, sides
    // alternating from cPlayer; the last ply is counted without being played.
    static unsigned long long countLeafNodes(const InternState& curStat, PlayerIndex cPlayer,
                                             int depth);

private:
    InternState m_icState;
};

}  // namespace Game
}  // namespace tessaro_ns

#endif
