#include "Win32/MatchDialog.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "Common/TrimmedText.h"
#include "Engine/EngineLevels.h"
#include "Interface/MatchOptions.h"
#include "Win32/MatchDialogIds.h"

namespace tessaro_ns {
namespace Win32 {

namespace {

using Common::NUM_PLAYERS;
typedef DialogWindow::ComponentID ComponentID;

// The one entry of each name box's list.
const char s_manNullName[] = "";

// Position texts and file names may be longer than the dialog's own buffer.
const int LONG_TEXT_SIZE = 1024;

std::wstring widened(const std::string& sAnsi) {
    std::vector<wchar_t> buf(sAnsi.size() + 1, L'\0');
    MultiByteToWideChar(CP_ACP, 0, sAnsi.c_str(), -1, buf.data(), static_cast<int>(buf.size()));
    return buf.data();
}

// The controls of one side's group.
struct SideControls {
    ComponentID idMan;
    ComponentID idCom;
    ComponentID idName;
    ComponentID idLevel;
    ComponentID idDiceAuto;
    ComponentID idDiceManual;
    ComponentID idStartAuto;
    ComponentID idStartManual;
};

const SideControls s_tblSideControls[NUM_PLAYERS] = {
    {IDC_BLACK_MAN, IDC_BLACK_COM, IDC_BLACK_NAME, IDC_BLACK_LEVEL, IDC_BLACK_DICE_AUTO,
     IDC_BLACK_DICE_MANUAL, IDC_BLACK_START_AUTO, IDC_BLACK_START_MANUAL},
    {IDC_WHITE_MAN, IDC_WHITE_COM, IDC_WHITE_NAME, IDC_WHITE_LEVEL, IDC_WHITE_DICE_AUTO,
     IDC_WHITE_DICE_MANUAL, IDC_WHITE_START_AUTO, IDC_WHITE_START_MANUAL},
};

}  // namespace

// Black is played by a person, white by the computer; both dice roll by
// themselves, and only white's computer moves without being asked.
MatchDialog::MatchDialog()
    : m_strComment(),
      m_rqStart(START_UNCHANGED),
      m_posStart(),
      m_strStartText(),
      m_rqSeed(SEED_UNCHANGED),
      m_uSeed(Common::DICE_START_SEED),
      m_flgAutoSave(false),
      m_strRecordFile(),
      m_flgRecordFileChosen(false),
      m_flgRecordBrowsed(false) {
    m_etPlayers[0] = PLAYER_TYPE_MAN;
    m_etPlayers[1] = PLAYER_TYPE_COM;
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        m_pManNames[p] = "No Name";
        m_engLevels[p] = 3;
        m_fDiceRoll[p] = OPERATION_AUTO;
    }
    m_fEngStart[0] = OPERATION_MANUAL;
    m_fEngStart[1] = OPERATION_AUTO;
}

MatchDialog::~MatchDialog() {}

// Fills the controls from the settings, step by step for both sides.
BOOL MatchDialog::initializeDialog() {
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        setupPlayerTypeOptions(ids.idMan, ids.idCom, m_etPlayers[p]);
    }
    // The list of a name box holds one empty entry; its edit field shows the name.
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        sendDialogItemMessage(ids.idName, CB_INSERTSTRING, 0,
                              reinterpret_cast<LPARAM>(s_manNullName));
        setDialogItemText(ids.idName, m_pManNames[p]);
    }
    // A stored level outside the list selects nothing.
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        // The level table's rows, in its order, without the menu's mnemonic.
        const std::vector<Engine::EngineLevelInfo>& levels = Engine::engineLevels();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string caption = Engine::engineLevelCaption(static_cast<int>(i));
            sendDialogItemMessage(ids.idLevel, CB_INSERTSTRING, static_cast<WPARAM>(i),
                                  reinterpret_cast<LPARAM>(caption.c_str()));
        }
        setComboSelectedIndex(ids.idLevel, m_engLevels[p]);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        setupAutoManualOptions(ids.idDiceManual, ids.idDiceAuto, m_fDiceRoll[p]);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        setupAutoManualOptions(ids.idStartManual, ids.idStartAuto, m_fEngStart[p]);
    }
    setupMatchOptions();
    return TRUE;
}

// Fills the match options: no start position or seed button checked, so
// that OK alone asks for nothing; the last position text, the seed in
// effect and the saving of the record.
void MatchDialog::setupMatchOptions() {
    for (ComponentID id = IDC_START_INITIAL; id <= IDC_START_CSA; ++id) {
        CheckDlgButton(m_hDlgWnd, id, BST_UNCHECKED);
    }
    CheckDlgButton(m_hDlgWnd, IDC_SEED_TIME, BST_UNCHECKED);
    CheckDlgButton(m_hDlgWnd, IDC_SEED_VALUE, BST_UNCHECKED);
    setDialogItemText(IDC_START_TEXT, m_strStartText);
    setDialogItemText(IDC_SEED_TEXT, std::to_string(m_uSeed));
    CheckDlgButton(m_hDlgWnd, IDC_RECORD_AUTOSAVE, m_flgAutoSave ? BST_CHECKED : BST_UNCHECKED);
    setDialogItemText(IDC_RECORD_FILE, m_strRecordFile);
    m_flgRecordBrowsed = false;
}

// Reads the match options; a text that cannot be read is refused with a
// message and BOOL_FALSE.
Boolean MatchDialog::readMatchOptions(MatchOptions& opts) const {
    opts.rqStart = START_UNCHANGED;
    opts.posStart = m_posStart;
    opts.strStartText = readLongItemText(IDC_START_TEXT);
    std::string error;
    switch (getCheckedRadioButton(IDC_START_INITIAL, IDC_START_CSA)) {
        case IDC_START_INITIAL:
            Game::parseSfen(Game::INITIAL_SFEN, opts.posStart, error);
            opts.rqStart = START_NEW_GAME;
            break;
        case IDC_START_SFEN:
        case IDC_START_CSA: {
            const Interface::StartNotation notation = isButtonChecked(IDC_START_CSA) == BST_CHECKED
                                                          ? Interface::START_CSA
                                                          : Interface::START_SFEN;
            if (!Interface::readStartPosition(notation, opts.strStartText, opts.posStart, error)) {
                refuseOptions(error);
                return BOOL_FALSE;
            }
            opts.rqStart = START_NEW_GAME;
            break;
        }
        default:
            break;
    }

    opts.rqSeed = SEED_UNCHANGED;
    opts.uSeed = m_uSeed;
    if (isButtonChecked(IDC_SEED_TIME) == BST_CHECKED) {
        opts.rqSeed = SEED_BY_TIME;
    } else if (isButtonChecked(IDC_SEED_VALUE) == BST_CHECKED) {
        if (!Interface::readSeedText(readLongItemText(IDC_SEED_TEXT), opts.uSeed, error)) {
            refuseOptions(error);
            return BOOL_FALSE;
        }
        opts.rqSeed = SEED_BY_VALUE;
    }

    opts.flgAutoSave = isButtonChecked(IDC_RECORD_AUTOSAVE) == BST_CHECKED;
    opts.strRecordFile = Common::trimmed(readLongItemText(IDC_RECORD_FILE));
    // The name counts as chosen for this game when the player typed it or
    // picked it, or turned the saving on with it.
    opts.flgRecordFileChosen =
        opts.flgAutoSave && (sendDialogItemMessage(IDC_RECORD_FILE, EM_GETMODIFY, 0, 0) != 0 ||
                             m_flgRecordBrowsed || !m_flgAutoSave);
    if (opts.flgAutoSave && opts.strRecordFile.empty()) {
        refuseOptions(
            "Automatic saving of the record needs a file name: type one, or pick one "
            "with the button beside the box.");
        return BOOL_FALSE;
    }
    return BOOL_TRUE;
}

// Tells the player what cannot be read; the dialog stays open.
void MatchDialog::refuseOptions(const std::string& sMessage) const {
    MessageBoxW(m_hDlgWnd, widened(sMessage).c_str(), L"対局設定", MB_OK | MB_ICONWARNING);
}

// Lets the player pick the record file in the system's save dialog.
void MatchDialog::browseRecordFile() {
    wchar_t szFile[MAX_PATH] = {};
    GetDlgItemTextW(m_hDlgWnd, IDC_RECORD_FILE, szFile, MAX_PATH);
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_hDlgWnd;
    ofn.lpstrFilter = L"KIF (*.kifu)\0*.kifu\0すべてのファイル (*.*)\0*.*\0";
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = L"棋譜の保存";
    ofn.lpstrDefExt = L"kifu";
    // The working folder stays: "Kifu.txt" is written there.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetSaveFileNameW(&ofn)) {
        SetDlgItemTextW(m_hDlgWnd, IDC_RECORD_FILE, szFile);
        m_flgRecordBrowsed = true;
    }
}

std::string MatchDialog::readLongItemText(ComponentID idItem) const {
    char buf[LONG_TEXT_SIZE] = {};
    const UINT len = GetDlgItemTextA(m_hDlgWnd, idItem, buf, LONG_TEXT_SIZE);
    return std::string(buf, len);
}

void MatchDialog::clearRequests() {
    m_rqStart = START_UNCHANGED;
    m_rqSeed = SEED_UNCHANGED;
    m_flgRecordFileChosen = false;
}

MatchDialog::PlayerType MatchDialog::getPlayerType(PlayerIndex cPlayer) const {
    return m_etPlayers[cPlayer];
}

ErrCode MatchDialog::setPlayerType(PlayerIndex cPlayer, PlayerType ptVal) {
    m_etPlayers[cPlayer] = ptVal;
    return ERR_SUCCESS;
}

const std::string& MatchDialog::getPlayerName(PlayerIndex cPlayer) const {
    return m_pManNames[cPlayer];
}

ErrCode MatchDialog::setPlayerName(PlayerIndex cPlayer, const std::string& sName) {
    m_pManNames[cPlayer] = sName;
    return ERR_SUCCESS;
}

MatchDialog::EngineLevel MatchDialog::getEngineLevel(PlayerIndex cPlayer) const {
    return m_engLevels[cPlayer];
}

ErrCode MatchDialog::setEngineLevel(PlayerIndex cPlayer, EngineLevel lvVal) {
    m_engLevels[cPlayer] = lvVal;
    return ERR_SUCCESS;
}

MatchDialog::AutoManual MatchDialog::getDiceRollMode(PlayerIndex cPlayer) const {
    return m_fDiceRoll[cPlayer];
}

ErrCode MatchDialog::setDiceRollMode(PlayerIndex cPlayer, AutoManual amVal) {
    m_fDiceRoll[cPlayer] = amVal;
    return ERR_SUCCESS;
}

MatchDialog::AutoManual MatchDialog::getEngineStart(PlayerIndex cPlayer) const {
    return m_fEngStart[cPlayer];
}

ErrCode MatchDialog::setEngineStart(PlayerIndex cPlayer, AutoManual amVal) {
    m_fEngStart[cPlayer] = amVal;
    return ERR_SUCCESS;
}

const std::string& MatchDialog::getMatchComment() const {
    return m_strComment;
}

ErrCode MatchDialog::setMatchComment(const std::string& sComment) {
    m_strComment = sComment;
    return ERR_SUCCESS;
}

BOOL MatchDialog::dialogProc(UINT uiMsg, WPARAM wParam, LPARAM lParam) {
    switch (uiMsg) {
        case WM_INITDIALOG:
            return initializeDialog();
        case WM_COMMAND:
            return onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        default:
            return FALSE;
    }
}

// Stores the controls into the settings, step by step for both sides. Every
// control is read before any setting changes, so that a failure part way
// leaves the settings as they were.
Boolean MatchDialog::saveDialogItems() {
    PlayerType types[NUM_PLAYERS];
    std::string names[NUM_PLAYERS];
    int levels[NUM_PLAYERS];
    AutoManual dice[NUM_PLAYERS];
    AutoManual starts[NUM_PLAYERS];
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        types[p] = readPlayerTypeOption(ids.idMan, ids.idCom, m_etPlayers[p]);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        getDialogItemText(s_tblSideControls[p].idName, names[p]);
    }
    // -1 when nothing is selected.
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        levels[p] = getComboSelectedIndex(s_tblSideControls[p].idLevel);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        dice[p] = readAutoManualOption(ids.idDiceManual, ids.idDiceAuto, m_fDiceRoll[p]);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        const SideControls& ids = s_tblSideControls[p];
        starts[p] = readAutoManualOption(ids.idStartManual, ids.idStartAuto, m_fEngStart[p]);
    }
    for (PlayerIndex p = 0; p < NUM_PLAYERS; ++p) {
        m_etPlayers[p] = types[p];
        m_pManNames[p].swap(names[p]);
        m_engLevels[p] = levels[p];
        m_fDiceRoll[p] = dice[p];
        m_fEngStart[p] = starts[p];
    }
    return BOOL_TRUE;
}

// OK stores the settings, Cancel (also Escape and the close box) keeps them.
// OK with match options that cannot be read stores nothing and stays open.
BOOL MatchDialog::onCommand(UINT wID, UINT wNotifyCode, HWND) {
    switch (wID) {
        case IDOK: {
            MatchOptions opts;
            if (readMatchOptions(opts) != BOOL_TRUE) {
                return TRUE;
            }
            saveDialogItems();
            m_rqStart = opts.rqStart;
            m_posStart = opts.posStart;
            m_strStartText = opts.strStartText;
            m_rqSeed = opts.rqSeed;
            m_uSeed = opts.uSeed;
            m_flgAutoSave = opts.flgAutoSave;
            m_strRecordFile = opts.strRecordFile;
            m_flgRecordFileChosen = opts.flgRecordFileChosen;
            EndDialog(m_hDlgWnd, IDOK);
            return TRUE;
        }
        case IDC_RECORD_BROWSE:
            if (wNotifyCode == BN_CLICKED) {
                browseRecordFile();
            }
            return TRUE;
        case IDCANCEL:
            EndDialog(m_hDlgWnd, IDCANCEL);
            return TRUE;
        default:
            return FALSE;
    }
}

MatchDialog::AutoManual MatchDialog::readAutoManualOption(ComponentID idManual, ComponentID idAuto,
                                                          AutoManual defVal) const {
    if (isButtonChecked(idManual) == BST_CHECKED) {
        return OPERATION_MANUAL;
    }
    if (isButtonChecked(idAuto) == BST_CHECKED) {
        return OPERATION_AUTO;
    }
    return defVal;
}

MatchDialog::PlayerType MatchDialog::readPlayerTypeOption(ComponentID idMan, ComponentID idCom,
                                                          PlayerType defVal) const {
    if (isButtonChecked(idMan) == BST_CHECKED) {
        return PLAYER_TYPE_MAN;
    }
    if (isButtonChecked(idCom) == BST_CHECKED) {
        return PLAYER_TYPE_COM;
    }
    return defVal;
}

Boolean MatchDialog::setupAutoManualOptions(ComponentID idManual, ComponentID idAuto,
                                            AutoManual curVal) {
    setupRadioButton(idManual, curVal, OPERATION_MANUAL);
    setupRadioButton(idAuto, curVal, OPERATION_AUTO);
    return BOOL_TRUE;
}

Boolean MatchDialog::setupPlayerTypeOptions(ComponentID idMan, ComponentID idCom,
                                            PlayerType curVal) {
    setupRadioButton(idMan, curVal, PLAYER_TYPE_MAN);
    setupRadioButton(idCom, curVal, PLAYER_TYPE_COM);
    return BOOL_TRUE;
}

// Checks the button when the setting has the button's value, else unchecks it.
template <typename T>
Boolean MatchDialog::setupRadioButton(ComponentID idItem, T curVal, T btnVal) {
    CheckDlgButton(m_hDlgWnd, idItem, curVal == btnVal ? BST_CHECKED : BST_UNCHECKED);
    return BOOL_TRUE;
}

}  // namespace Win32
}  // namespace tessaro_ns
