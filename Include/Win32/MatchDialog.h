#ifndef TESSARO_WIN32_MATCH_DIALOG_H
#define TESSARO_WIN32_MATCH_DIALOG_H

#include <string>

#include "Common/TessaroConst.h"
#include "Common/TessaroTypes.h"
#include "Win32/DialogWindow.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// The match settings, per side, and the dialog (resource 20000) that shows
// and edits them. The settings outlive the dialog window: each showing fills
// the controls from the members, OK stores the controls back, Cancel keeps
// the members as they were.
class MatchDialog : public DialogWindow {
public:
    enum AutoManual { OPERATION_MANUAL = 0, OPERATION_AUTO = 1 };
    enum PlayerType { PLAYER_TYPE_MAN = 0, PLAYER_TYPE_COM = 1 };
    typedef int EngineLevel;

private:
    typedef MatchDialog This;

public:
    MatchDialog();
    virtual ~MatchDialog();

    // Fills the controls from the settings; TRUE lets the system focus the
    // first control.
    virtual BOOL initializeDialog();

    // Settings per side (0 black, 1 white; not checked)
    PlayerType getPlayerType(PlayerIndex cPlayer) const;
    ErrCode setPlayerType(PlayerIndex cPlayer, PlayerType ptVal);
    const std::string& getPlayerName(PlayerIndex cPlayer) const;
    ErrCode setPlayerName(PlayerIndex cPlayer, const std::string& sName);
    EngineLevel getEngineLevel(PlayerIndex cPlayer) const;
    ErrCode setEngineLevel(PlayerIndex cPlayer, EngineLevel lvVal);
    AutoManual getDiceRollMode(PlayerIndex cPlayer) const;
    ErrCode setDiceRollMode(PlayerIndex cPlayer, AutoManual amVal);
    AutoManual getEngineStart(PlayerIndex cPlayer) const;
    ErrCode setEngineStart(PlayerIndex cPlayer, AutoManual amVal);

    // The match comment (no control shows it)
    const std::string& getMatchComment() const;
    ErrCode setMatchComment(const std::string& sComment);

protected:
    virtual BOOL dialogProc(UINT uiMsg, WPARAM wParam, LPARAM lParam);
    // Stores the controls into the settings; always BOOL_TRUE.
    virtual Boolean saveDialogItems();
    virtual BOOL onCommand(UINT wID, UINT wNotifyCode, HWND hWndControl);

private:
    // Radio button pairs: the value whose button is checked, else defVal
    AutoManual readAutoManualOption(ComponentID idManual, ComponentID idAuto,
                                    AutoManual defVal) const;
    PlayerType readPlayerTypeOption(ComponentID idMan, ComponentID idCom, PlayerType defVal) const;
    Boolean setupAutoManualOptions(ComponentID idManual, ComponentID idAuto, AutoManual curVal);
    Boolean setupPlayerTypeOptions(ComponentID idMan, ComponentID idCom, PlayerType curVal);
    template <typename T>
    Boolean setupRadioButton(ComponentID idItem, T curVal, T btnVal);

    MatchDialog(const This&);
    This& operator=(const This&);

private:
    PlayerType m_etPlayers[Common::NUM_PLAYERS];
    std::string m_pManNames[Common::NUM_PLAYERS];
    int m_engLevels[Common::NUM_PLAYERS];  // index into the level list
    AutoManual m_fDiceRoll[Common::NUM_PLAYERS];
    AutoManual m_fEngStart[Common::NUM_PLAYERS];  // computer thinks after the die, or on a click
    std::string m_strComment;
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
