#ifndef TESSARO_WIN32_MATCH_DIALOG_H
#define TESSARO_WIN32_MATCH_DIALOG_H

#include <string>

#include "Common/ConfiguredTessaro.h"
#include "Common/TessaroConst.h"
#include "Common/TessaroTypes.h"
#include "Game/Sfen.h"
#include "Win32/DialogWindow.h"
#include "Win32/WindowsHeader.h"

namespace tessaro_ns {
namespace Win32 {

// The match settings, per side, and the dialog (resource 20000) that shows
// and edits them. The settings outlive the dialog window: each showing fills
// the controls from the members, OK stores the controls back, Cancel keeps
// the members as they were.
//
// The match options group asks for things to be done once: a new game
// (121 to 125; none of the buttons is checked when the dialog opens) and a
// new dice seed (126 to 128; the box shows the seed in effect). OK with a
// start position or a seed that cannot be read shows a message naming the
// fault and keeps the dialog open, with nothing stored. The window carries
// out what OK asked for and then clears the requests. Automatic saving of
// the record (129, 130; 131 picks the file) is a setting like the others.
class MatchDialog : public DialogWindow {
public:
    enum AutoManual { OPERATION_MANUAL = 0, OPERATION_AUTO = 1 };
    enum PlayerType { PLAYER_TYPE_MAN = 0, PLAYER_TYPE_COM = 1 };
    typedef int EngineLevel;
    // What OK asked for the game: nothing, or a new game from a position.
    enum StartRequest {
        START_UNCHANGED = 0,  // no button, or "現在の局面": the game goes on
        START_NEW_GAME = 1    // "平手", "SFEN 指定" or "CSA 指定"
    };
    // What OK asked for the dice generator.
    enum SeedRequest { SEED_UNCHANGED = 0, SEED_BY_TIME = 1, SEED_BY_VALUE = 2 };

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

    // Match options: the requests of the last OK, until cleared
    StartRequest getStartRequest() const { return m_rqStart; }
    const Game::SfenPosition& getStartPosition() const { return m_posStart; }
    SeedRequest getSeedRequest() const { return m_rqSeed; }
    void clearRequests();
    // The seed in effect, shown in 128 at opening; the requested one after OK
    TSR_UInt32 getSeedValue() const { return m_uSeed; }
    void setSeedValue(TSR_UInt32 uSeed) { m_uSeed = uSeed; }
    // Automatic saving of the record
    bool isAutoSave() const { return m_flgAutoSave; }
    void setAutoSave(bool flgAutoSave) { m_flgAutoSave = flgAutoSave; }
    const std::string& getRecordFile() const { return m_strRecordFile; }
    void setRecordFile(const std::string& sFile) { m_strRecordFile = sFile; }
    // Whether the last OK chose the file for the game to come (typed, picked
    // or the saving turned on), rather than keeping the one in use; a
    // request, cleared with the others.
    bool isRecordFileChosen() const { return m_flgRecordFileChosen; }
    void setRecordFileChosen(bool flgChosen) { m_flgRecordFileChosen = flgChosen; }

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
    // The match options group
    struct MatchOptions {
        StartRequest rqStart;
        Game::SfenPosition posStart;
        std::string strStartText;
        SeedRequest rqSeed;
        TSR_UInt32 uSeed;
        bool flgAutoSave;
        std::string strRecordFile;
        bool flgRecordFileChosen;
    };
    void setupMatchOptions();
    Boolean readMatchOptions(MatchOptions& opts) const;
    void refuseOptions(const std::string& sMessage) const;
    void browseRecordFile();
    std::string readLongItemText(ComponentID idItem) const;

    MatchDialog(const This&);
    This& operator=(const This&);

private:
    PlayerType m_etPlayers[Common::NUM_PLAYERS];
    std::string m_pManNames[Common::NUM_PLAYERS];
    int m_engLevels[Common::NUM_PLAYERS];  // index into the level list
    AutoManual m_fDiceRoll[Common::NUM_PLAYERS];
    AutoManual m_fEngStart[Common::NUM_PLAYERS];  // computer thinks after the die, or on a click
    std::string m_strComment;
    StartRequest m_rqStart;
    Game::SfenPosition m_posStart;
    std::string m_strStartText;  // the text of 125, shown again at the next opening
    SeedRequest m_rqSeed;
    TSR_UInt32 m_uSeed;
    bool m_flgAutoSave;
    std::string m_strRecordFile;
    bool m_flgRecordFileChosen;
    bool m_flgRecordBrowsed;  // the file was picked with 131 in this showing
};

}  // namespace Win32
}  // namespace tessaro_ns

#endif
