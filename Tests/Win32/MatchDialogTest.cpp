#include "Win32/MatchDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/EngineLevels.h"
#include "Resource.h"
#include "Win32/OwnerWindowForTests.h"

namespace {

using tessaro_ns::Win32::MatchDialog;
namespace Engine = tessaro_ns::Engine;
typedef MatchDialog::AutoManual AutoManual;
typedef MatchDialog::PlayerType PlayerType;
typedef std::function<void(HWND)> DialogScript;

const AutoManual AUTO = MatchDialog::OPERATION_AUTO;
const AutoManual MANUAL = MatchDialog::OPERATION_MANUAL;
const PlayerType MAN = MatchDialog::PLAYER_TYPE_MAN;
const PlayerType COM = MatchDialog::PLAYER_TYPE_COM;

// Every setting of the dialog, for comparing before and after.
struct Settings {
    PlayerType types[2];
    std::string names[2];
    int levels[2];
    AutoManual dice[2];
    AutoManual starts[2];
    std::string comment;

    bool operator==(const Settings& o) const {
        for (int p = 0; p < 2; ++p) {
            if (types[p] != o.types[p] || names[p] != o.names[p] || levels[p] != o.levels[p] ||
                dice[p] != o.dice[p] || starts[p] != o.starts[p]) {
                return false;
            }
        }
        return comment == o.comment;
    }
};

std::ostream& operator<<(std::ostream& os, const Settings& s) {
    for (int p = 0; p < 2; ++p) {
        os << (p == 0 ? "black {" : " white {") << (s.types[p] == MAN ? "man" : "com") << ", \""
           << s.names[p] << "\", level " << s.levels[p] << ", dice "
           << (s.dice[p] == AUTO ? "auto" : "manual") << ", start "
           << (s.starts[p] == AUTO ? "auto" : "manual") << "}";
    }
    return os << " comment \"" << s.comment << "\"";
}

Settings readSettings(const MatchDialog& dlg) {
    Settings s;
    for (int p = 0; p < 2; ++p) {
        s.types[p] = dlg.getPlayerType(p);
        s.names[p] = dlg.getPlayerName(p);
        s.levels[p] = dlg.getEngineLevel(p);
        s.dice[p] = dlg.getDiceRollMode(p);
        s.starts[p] = dlg.getEngineStart(p);
    }
    s.comment = dlg.getMatchComment();
    return s;
}

void applySettings(MatchDialog& dlg, const Settings& s) {
    for (int p = 0; p < 2; ++p) {
        dlg.setPlayerType(p, s.types[p]);
        dlg.setPlayerName(p, s.names[p]);
        dlg.setEngineLevel(p, s.levels[p]);
        dlg.setDiceRollMode(p, s.dice[p]);
        dlg.setEngineStart(p, s.starts[p]);
    }
    dlg.setMatchComment(s.comment);
}

// What the game starts with.
const Settings s_initial = {{MAN, COM},   {"No Name", "No Name"}, {3, 3},
                            {AUTO, AUTO}, {MANUAL, AUTO},         ""};

// Runs a script inside the modal loop of a dialog: a thread timer finds the
// dialog of this thread once it is up and hands it to the script, which
// ends it. A dialog that stays open anyway is ended with -2 after a while,
// so that a fault fails the test instead of hanging it.
class DialogDriver {
public:
    static MatchDialog::TDialogResult run(MatchDialog& dlg, HWND hOwner, UINT idRes,
                                          const DialogScript& script) {
        s_script = &script;
        s_ticksOpen = 0;
        s_ran = false;
        UINT_PTR timer = SetTimer(nullptr, 0, 10, &onTimer);
        MatchDialog::TDialogResult result = dlg.showModalDialog(idRes, hOwner);
        KillTimer(nullptr, timer);
        s_script = nullptr;
        return result;
    }

private:
    static BOOL CALLBACK findDialog(HWND hWnd, LPARAM lParam) {
        wchar_t cls[16] = {};
        GetClassNameW(hWnd, cls, 16);
        if (std::wstring(cls) == L"#32770" && IsWindowVisible(hWnd)) {
            *reinterpret_cast<HWND*>(lParam) = hWnd;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        HWND hDlg = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &findDialog, reinterpret_cast<LPARAM>(&hDlg));
        if (hDlg == nullptr || s_script == nullptr) {
            return;
        }
        if (!s_ran) {
            s_ran = true;
            (*s_script)(hDlg);
        } else if (++s_ticksOpen == 200) {
            ADD_FAILURE() << "the dialog did not close";
            EndDialog(hDlg, -2);
        }
    }

    static const DialogScript* s_script;
    static int s_ticksOpen;
    static bool s_ran;
};

const DialogScript* DialogDriver::s_script = nullptr;
int DialogDriver::s_ticksOpen = 0;
bool DialogDriver::s_ran = false;

// Acting on the controls as a player would.
void click(HWND hDlg, int id) {
    SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

void typeInto(HWND hEdit, const std::wstring& text) {
    SendMessageW(hEdit, EM_SETSEL, 0, -1);
    for (wchar_t c : text) {
        SendMessageW(hEdit, WM_CHAR, c, 1);
    }
}

// The edit field of a drop-down combo box.
HWND comboEdit(HWND hDlg, int id) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(GetDlgItem(hDlg, id), &info);
    return info.hwndItem;
}

std::wstring textOf(HWND hWnd) {
    wchar_t buf[512] = {};
    GetWindowTextW(hWnd, buf, 512);
    return buf;
}

std::wstring comboItem(HWND hDlg, int id, int index) {
    wchar_t buf[64] = {};
    SendDlgItemMessageW(hDlg, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buf));
    return buf;
}

// The owner window the dialog is shown over, kept for the whole suite.
class MatchDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_hOwner = win32_test::createOwnerWindow(L"TessaroDialogTestOwner", 140, 90);
    }
    static void TearDownTestSuite() {
        DestroyWindow(s_hOwner);
        s_hOwner = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_hOwner, nullptr); }

    MatchDialog::TDialogResult show(MatchDialog& dlg, const DialogScript& script) {
        return DialogDriver::run(dlg, s_hOwner, IDD_MATCH_DIALOG, script);
    }

    static HWND s_hOwner;
};

HWND MatchDialogTest::s_hOwner = nullptr;

TEST_F(MatchDialogTest, StartsWithTheGameSettings) {
    MatchDialog dlg;
    EXPECT_EQ(readSettings(dlg), s_initial);
    EXPECT_EQ(dlg.getWindowHandle(), nullptr);
}

// The controls show the stored settings, the dialog sits at the owner's
// client origin, and the match options start empty.
TEST_F(MatchDialogTest, OpensAtTheClientOriginShowingTheSettings) {
    MatchDialog dlg;
    const Settings stored = {{COM, MAN},     {"Sente", "Gote"}, {1, 0},
                             {MANUAL, AUTO}, {AUTO, MANUAL},    "comment"};
    applySettings(dlg, stored);

    HWND hSeen = nullptr;
    const int result = show(dlg, [&](HWND hDlg) {
        hSeen = hDlg;
        EXPECT_EQ(dlg.getWindowHandle(), hDlg);
        EXPECT_EQ(GetWindow(hDlg, GW_OWNER), s_hOwner);
        EXPECT_TRUE(textOf(hDlg) == L"対局設定");
        // The template's (0, 0) puts the dialog's client area at the owner's
        // client origin; the frame lies around it.
        POINT ownerOrigin = {0, 0}, dlgOrigin = {0, 0};
        ClientToScreen(s_hOwner, &ownerOrigin);
        ClientToScreen(hDlg, &dlgOrigin);
        EXPECT_EQ(dlgOrigin.x, ownerOrigin.x);
        EXPECT_EQ(dlgOrigin.y, ownerOrigin.y);
        RECT units = {0, 0, 344, 232}, client;
        MapDialogRect(hDlg, &units);
        GetClientRect(hDlg, &client);
        EXPECT_EQ(client.right, units.right);
        EXPECT_EQ(client.bottom, units.bottom);

        // Radio buttons: black is a computer with a manual die that starts by
        // itself; white the opposite.
        const int checked[] = {103, 107, 109, 112, 116, 120};
        const int unchecked[] = {102, 106, 110, 113, 117, 119};
        for (int id : checked) {
            EXPECT_EQ(dlg.isButtonChecked(id), static_cast<UINT>(BST_CHECKED)) << id;
        }
        for (int id : unchecked) {
            EXPECT_EQ(dlg.isButtonChecked(id), static_cast<UINT>(BST_UNCHECKED)) << id;
        }

        // A name box lists one empty entry and shows the name in its field.
        for (int id : {104, 114}) {
            EXPECT_EQ(SendDlgItemMessageW(hDlg, id, CB_GETCOUNT, 0, 0), 1) << id;
            EXPECT_TRUE(comboItem(hDlg, id, 0).empty()) << id;
        }
        std::string name;
        EXPECT_EQ(dlg.getDialogItemText(104, name), 5u);
        EXPECT_EQ(name, "Sente");
        EXPECT_TRUE(textOf(comboEdit(hDlg, 114)) == L"Gote");

        // A level list holds the levels of the level table, the stored one
        // selected.
        const int numLevels = static_cast<int>(Engine::engineLevels().size());
        EXPECT_EQ(numLevels, 6);
        for (int id : {105, 115}) {
            ASSERT_EQ(SendDlgItemMessageW(hDlg, id, CB_GETCOUNT, 0, 0), numLevels) << id;
            for (int i = 0; i < numLevels; ++i) {
                EXPECT_TRUE(comboItem(hDlg, id, i) == L"Level " + std::to_wstring(i)) << id;
            }
        }
        EXPECT_EQ(dlg.getComboSelectedIndex(105), 1);
        EXPECT_EQ(dlg.getComboSelectedIndex(115), 0);

        // The match options ask for nothing; the seed box shows the seed
        // in effect.
        EXPECT_EQ(dlg.getCheckedRadioButton(121, 124), 0);
        EXPECT_EQ(dlg.getCheckedRadioButton(126, 127), 0);
        EXPECT_EQ(dlg.isButtonChecked(129), static_cast<UINT>(BST_UNCHECKED));
        for (int id : {125, 130}) {
            EXPECT_TRUE(textOf(GetDlgItem(hDlg, id)).empty()) << id;
        }
        EXPECT_TRUE(textOf(GetDlgItem(hDlg, 128)) == L"13579");
        click(hDlg, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(hSeen, nullptr);
    // The handle of the last showing stays.
    EXPECT_EQ(dlg.getWindowHandle(), hSeen);
    EXPECT_EQ(readSettings(dlg), stored);
}

// Every control of both sides and of the match options changed.
void changeEverything(HWND hDlg) {
    for (int id : {103, 112, 107, 117, 109, 120, 122, 127, 129}) {
        click(hDlg, id);
    }
    typeInto(comboEdit(hDlg, 104), L"Taro");
    typeInto(comboEdit(hDlg, 114), L"Hanako");
    SendDlgItemMessageW(hDlg, 105, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(hDlg, 115, CB_SETCURSEL, 2, 0);
    for (int id : {125, 130}) {
        typeInto(GetDlgItem(hDlg, id), L"x.txt");
    }
    typeInto(GetDlgItem(hDlg, 128), L"24680");
}

struct EditCase {
    const char* name;
    Settings before;
    std::function<void(HWND)> edit;
    int closeWith;  // IDOK or IDCANCEL clicked; 0 for the close box
    int result;
    Settings after;
};

// The text as the ANSI code page of the prefix holds it.
std::string ansi(const std::wstring& text) {
    char buf[64] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buf, sizeof(buf), nullptr, nullptr);
    return buf;
}

Settings with(Settings s, const std::function<void(Settings&)>& change) {
    change(s);
    return s;
}

TEST_F(MatchDialogTest, EditsAreStoredOnOkOnly) {
    const std::string longName(300, 'n');
    const Settings everything = {{COM, MAN},       {"Taro", "Hanako"}, {0, 2},
                                 {MANUAL, MANUAL}, {AUTO, MANUAL},     ""};
    const EditCase cases[] = {
        {"OK without changes", s_initial, [](HWND) {}, IDOK, IDOK, s_initial},
        {"cancel after changing everything", s_initial, changeEverything, IDCANCEL, IDCANCEL,
         s_initial},
        {"close box after changing everything", s_initial, changeEverything, 0, IDCANCEL,
         s_initial},
        {"OK after changing everything", s_initial, changeEverything, IDOK, IDOK, everything},
        {"manual dice for black", s_initial, [](HWND h) { click(h, 107); }, IDOK, IDOK,
         with(s_initial, [](Settings& s) { s.dice[0] = MANUAL; })},
        {"a typed name", s_initial, [](HWND h) { typeInto(comboEdit(h, 104), L"Ichiro"); }, IDOK,
         IDOK, with(s_initial, [](Settings& s) { s.names[0] = "Ichiro"; })},
        {"a Japanese name, kept in the ANSI code page", s_initial,
         [](HWND h) { typeInto(comboEdit(h, 114), L"花子"); }, IDOK, IDOK,
         with(s_initial, [](Settings& s) { s.names[1] = ansi(L"花子"); })},
        {"level 1 for white", s_initial,
         [](HWND h) { SendDlgItemMessageW(h, 115, CB_SETCURSEL, 1, 0); }, IDOK, IDOK,
         with(s_initial, [](Settings& s) { s.levels[1] = 1; })},
        {"the match options change no player setting", s_initial,
         [](HWND h) {
             for (int id : {122, 126, 129}) {
                 click(h, id);
             }
             for (int id : {125, 128, 130}) {
                 typeInto(GetDlgItem(h, id), L"5/5/5/5/5 b - 1");
             }
         },
         IDOK, IDOK, s_initial},
        {"a long name is cut to 255 characters", s_initial,
         [&](HWND h) { SetWindowTextA(GetDlgItem(h, 104), longName.c_str()); }, IDOK, IDOK,
         with(s_initial, [](Settings& s) { s.names[0] = std::string(255, 'n'); })},
        {"a level outside the list is stored as none",
         with(s_initial, [](Settings& s) { s.levels[0] = 6; }), [](HWND) {}, IDOK, IDOK,
         with(s_initial, [](Settings& s) { s.levels[0] = -1; })},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        MatchDialog dlg;
        applySettings(dlg, c.before);
        const int result = show(dlg, [&](HWND hDlg) {
            c.edit(hDlg);
            if (c.closeWith != 0) {
                click(hDlg, c.closeWith);
            } else {
                SendMessageW(hDlg, WM_CLOSE, 0, 0);
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(readSettings(dlg), c.after);
    }
}

// Each showing builds the dialog anew: the lists are filled once per
// showing, and a setting stored from outside (the menu's Level items) is
// what the next showing selects.
TEST_F(MatchDialogTest, EachShowingStartsFromTheStoredSettings) {
    MatchDialog dlg;
    for (int level : {2, 0}) {
        dlg.setEngineLevel(1, level);
        const int result = show(dlg, [&](HWND hDlg) {
            EXPECT_EQ(SendDlgItemMessageW(hDlg, 104, CB_GETCOUNT, 0, 0), 1);
            EXPECT_EQ(SendDlgItemMessageW(hDlg, 115, CB_GETCOUNT, 0, 0),
                      static_cast<LRESULT>(Engine::engineLevels().size()));
            EXPECT_EQ(dlg.getComboSelectedIndex(115), level);
            click(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.getEngineLevel(1), level);
    }
}

// A dialog whose handlers throw: the exception stops at the dialog
// procedure, the dialog ends with -1 and nothing is stored.
class ThrowingDialog : public MatchDialog {
public:
    explicit ThrowingDialog(bool onOpen) : m_onOpen(onOpen) {}
    BOOL initializeDialog() override {
        if (m_onOpen) {
            throw std::runtime_error("fill");
        }
        return MatchDialog::initializeDialog();
    }

protected:
    tessaro_ns::Boolean saveDialogItems() override { throw std::runtime_error("save"); }

private:
    bool m_onOpen;
};

TEST_F(MatchDialogTest, FailuresEndTheDialogAndKeepTheSettings) {
    MatchDialog missing;
    EXPECT_EQ(DialogDriver::run(missing, s_hOwner, 29999, [](HWND) {}), -1);
    EXPECT_EQ(missing.getWindowHandle(), nullptr);
    EXPECT_EQ(readSettings(missing), s_initial);

    for (bool onOpen : {true, false}) {
        SCOPED_TRACE(onOpen ? "thrown while filling" : "thrown while storing");
        ThrowingDialog dlg(onOpen);
        const int result = show(dlg, [](HWND hDlg) {
            click(hDlg, 107);
            click(hDlg, IDOK);
        });
        EXPECT_EQ(result, -1);
        EXPECT_EQ(readSettings(dlg), s_initial);
    }
}

}  // namespace
