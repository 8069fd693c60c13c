#ifndef TESSARO_INTERFACE_GAME_CONTROLLER_H
#define TESSARO_INTERFACE_GAME_CONTROLLER_H

#include <iosfwd>
#include <string>
#include <vector>

#include "Common/ActionView.h"
#include "Common/TessaroConst.h"
#include "Common/TessaroTypes.h"
#include "Common/ViewBuffer.h"
#include "Game/BoardState.h"

namespace tessaro_ns {
namespace Engine {
class EngineBase;
}

namespace Interface {

// One running game: the position, the history of played actions, the side
// to move, the die, the display flags, one computer player per side and the
// result. It never passes the turn or resets the die by itself; whoever
// plays a move does both.
//
// The die value m_curDice is given in display columns: 1..5 name the column
// a move must land on, 6 (or any other value) allows every move.
class GameController {
public:
    // Show flags: how play coordinates are turned into what the user sees.
    enum ShowCoordFlagValues {
        SCF_NORMAL_SHOW = 0,
        SCF_FLIP_COLUMNS = 1,
        SCF_ROTATE_BOARD = 2,
        SCF_ROTATE_FLIP = 3
    };

    typedef Common::ActionView ActionView;
    typedef std::vector<ActionView> ActionViewList;
    typedef Game::BoardState::ActionData ActionData;
    typedef std::vector<ActionData> ActionDataList;
    typedef TDiceValue TConstraint;
    typedef int ShowCoordFlags;
    typedef Engine::EngineBase TEngineBase;
    typedef std::vector<int> PromoteList;

    // EFieldPiece placed by a drop of each EHandPiece.
    static const PieceIndex s_tblHandConv[Common::NUM_HAND_TYPES];

    GameController();
    virtual ~GameController();

    // Game flow
    virtual ErrCode computeBestAction(ActionView& actRet);
    virtual ErrCode makeLegalActionList(ActionFlag fLegals, int vCons,
                                        ActionViewList& actList) const;
    virtual ErrCode playBackward();
    virtual ErrCode playBackward(const ActionView& actBwd);
    virtual ErrCode playForward(const ActionView& actFwd);
    virtual ErrCode resetGame();
    virtual ErrCode setComputerEngine(PlayerIndex pIndex, const std::string& engName);
    // The computer player of a side, to give it search limits or read its
    // estimate; the controller keeps it.
    TEngineBase* getComputerEngine(PlayerIndex pIndex) const { return m_ptrEngines[pIndex]; }
    virtual GameStateFlags testGameStateResult();

    // Notation, history and snapshot
    virtual std::ostream& writeActionViewSfen(const ActionView& actView, Boolean flgName,
                                              std::ostream& outStr) const;
    virtual std::ostream& writeActionViewCsa(const ActionView& actView, std::ostream& outStr) const;
    virtual ErrCode writeActionList(ActionViewList& actList) const;
    virtual ErrCode writeToViewBuffer(Common::ViewBuffer& bufView) const;

    // Starts a game from a given position with the given side to move: the
    // history is emptied and the game is running again; engines, die and show
    // flags stay. Hand kinds the snapshot does not list are empty.
    ErrCode setupPosition(const Common::ViewBuffer& bufView, PlayerIndex cPlayer);

    // Queries
    Boolean isCheckState(PlayerIndex dPlayer) const;
    Boolean isCheckMateState(PlayerIndex dPlayer) const;
    Common::EFieldPiece getFieldPiece(PosCol xCol, PosRow yRow) const;
    const Game::BoardState& getBoardState() const { return m_gcBoard; }
    size_t getHistorySize() const { return m_actList.size(); }

    // Die, turn, show flags and result
    TConstraint getConstraint() const { return m_curDice; }
    ErrCode setConstraint(TConstraint vCons);
    PlayerIndex getCurrentPlayer() const { return m_curTurn; }
    ErrCode setCurrentPlayer(PlayerIndex cPlayer);
    PlayerIndex setPlayerToNext();
    ShowCoordFlags getShowFlag() const { return m_flgShow; }
    ErrCode setShowFlag(ShowCoordFlags scFlag);
    GameResultVals getGameResult() const { return m_gResult; }
    GameStateFlags getGameStateFlags() const { return m_fStatus; }

    // Record helpers
    static bool isEquals(const ActionView& avLhs, const ActionView& avRhs);
    static TConstraint convertConstraintCoord(ShowCoordFlags flgShow, TConstraint vCons);
    static ErrCode setupActionDisplayCoord(ShowCoordFlags flgShow, ActionView* pvAct);
    static ErrCode decodeActionData(ShowCoordFlags flgShow, const ActionData& actData,
                                    ActionView* pvAct);

private:
    typedef GameController This;
    GameController(const This&);
    This& operator=(const This&);

    Game::BoardState m_gcBoard;
    ActionDataList m_actList;
    ShowCoordFlags m_flgShow;
    PlayerIndex m_curTurn;
    TConstraint m_curDice;
    TEngineBase* m_ptrEngines[Common::NUM_PLAYERS];
    GameStateFlags m_fStatus;
    GameResultVals m_gResult;
};

}  // namespace Interface
}  // namespace tessaro_ns

#endif
