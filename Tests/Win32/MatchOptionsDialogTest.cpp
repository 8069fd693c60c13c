// The match options group of the real match dialog: start position, seed
// and automatic saving, with the message boxes and the save dialog it opens
// driven as a player would answer them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Sfen.h"
#include "Resource.h"
#include "Win32/MatchDialog.h"
#include "Win32/OwnerWindowForTests.h"

namespace {

using tessaro_ns::Game::writeSfen;
using tessaro_ns::Win32::MatchDialog;

// The kinds of window a step waits for on top of the thread's windows.
enum WindowKind { KIND_NONE, KIND_MATCH, KIND_MESSAGE, KIND_SAVE };

struct Step {
    WindowKind kind;
    std::function<void(HWND)> act;  // must not block: post what opens a window
};

std::wstring textOf(HWND hWnd) {
    wchar_t buf[1024] = {};
    GetWindowTextW(hWnd, buf, 1024);
    return buf;
}

BOOL CALLBACK findTopDialog(HWND hWnd, LPARAM lParam) {
    wchar_t cls[16] = {};
    GetClassNameW(hWnd, cls, 16);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The thread's windows come in z-order: the first dialog is the top one.
HWND topDialog(WindowKind* pKind) {
    HWND hTop = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &findTopDialog, reinterpret_cast<LPARAM>(&hTop));
    *pKind = KIND_NONE;
    if (hTop != nullptr) {
        if (GetDlgItem(hTop, IDC_START_TEXT) != nullptr) {
            *pKind = KIND_MATCH;
        } else if (textOf(hTop) == L"棋譜の保存") {
            *pKind = KIND_SAVE;
        } else {
            *pKind = KIND_MESSAGE;
        }
    }
    return hTop;
}

// Runs the steps in order inside the dialog's modal loop, each once its
// kind of window is on top. A thread timer drives them; the next tick comes
// only after what a step posted has been handled. Steps that never come
// fail the test, and every window is closed so that it cannot hang.
class StepDriver {
public:
    static MatchDialog::TDialogResult run(MatchDialog& dlg, HWND hOwner,
                                          const std::vector<Step>& steps) {
        s_steps = &steps;
        s_next = 0;
        s_idle = 0;
        const UINT_PTR timer = SetTimer(nullptr, 0, 10, &onTimer);
        const MatchDialog::TDialogResult result = dlg.showModalDialog(IDD_MATCH_DIALOG, hOwner);
        KillTimer(nullptr, timer);
        EXPECT_EQ(s_next, steps.size()) << "steps left when the dialog closed";
        s_steps = nullptr;
        return result;
    }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD) {
        if (s_steps == nullptr) {
            return;
        }
        WindowKind kind = KIND_NONE;
        const HWND hTop = topDialog(&kind);
        if (s_next < s_steps->size() && kind == (*s_steps)[s_next].kind) {
            s_idle = 0;
            (*s_steps)[s_next++].act(hTop);
            return;
        }
        if (++s_idle == 300 && hTop != nullptr) {
            ADD_FAILURE() << "step " << s_next << " found no window of its kind";
            s_next = s_steps->size() + 1;
            PostMessageW(hTop, WM_COMMAND, IDCANCEL, 0);
        } else if (s_idle > 300 && hTop != nullptr) {
            PostMessageW(hTop, WM_COMMAND, IDCANCEL, 0);
        }
    }

    static const std::vector<Step>* s_steps;
    static size_t s_next;
    static int s_idle;
};

const std::vector<Step>* StepDriver::s_steps = nullptr;
size_t StepDriver::s_next = 0;
int StepDriver::s_idle = 0;

void check(HWND hDlg, int id) {
    SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

void setText(HWND hDlg, int id, const std::wstring& text) {
    SetWindowTextW(GetDlgItem(hDlg, id), text.c_str());
}

// Presses a button by posting its click, so that a window it opens does not
// run inside the step.
void press(HWND hDlg, int id) {
    PostMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

// The text of a message box.
std::wstring messageOf(HWND hBox) {
    return textOf(GetDlgItem(hBox, 0xFFFF));
}

class MatchOptionsDialogTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_hOwner = win32_test::createOwnerWindow(L"TessaroOptionsTestOwner", 100, 80);
    }
    static void TearDownTestSuite() {
        DestroyWindow(s_hOwner);
        s_hOwner = nullptr;
    }
    void SetUp() override { ASSERT_NE(s_hOwner, nullptr); }

    MatchDialog::TDialogResult show(MatchDialog& dlg, const std::vector<Step>& steps) {
        return StepDriver::run(dlg, s_hOwner, steps);
    }

    static HWND s_hOwner;
};

HWND MatchOptionsDialogTest::s_hOwner = nullptr;

TEST_F(MatchOptionsDialogTest, EachStartChoiceAsksOnceForWhatItNames) {
    const struct {
        const char* what;
        int button;  // 0: none
        const wchar_t* text;
        MatchDialog::StartRequest request;
        const char* sfen;
    } s_tblCases[] = {
        {"no button", 0, L"", MatchDialog::START_UNCHANGED, nullptr},
        {"平手", IDC_START_INITIAL, L"garbage is not read", MatchDialog::START_NEW_GAME,
         "rbsgk/4p/5/P4/KGSBR b - 1"},
        {"現在の局面", IDC_START_CURRENT, L"garbage is not read", MatchDialog::START_UNCHANGED,
         nullptr},
        {"SFEN 指定", IDC_START_SFEN, L" 4k/5/4G/5/K4 w G 1 ", MatchDialog::START_NEW_GAME,
         "4k/5/4G/5/K4 w G 1"},
        {"CSA 指定", IDC_START_CSA, L"PI54FU,P+00FU,+", MatchDialog::START_NEW_GAME,
         "rbsgk/4p/5/5/KGSBR b P 1"},
    };
    MatchDialog dlg;
    for (const auto& c : s_tblCases) {
        SCOPED_TRACE(c.what);
        const int result = show(
            dlg, {{KIND_MATCH, [&](HWND h) {
                       // The last choice is not checked again.
                       EXPECT_EQ(0, dlg.getCheckedRadioButton(IDC_START_INITIAL, IDC_START_CSA));
                       if (c.button != 0) {
                           check(h, c.button);
                       }
                       setText(h, IDC_START_TEXT, c.text);
                       press(h, IDOK);
                   }}});
        ASSERT_EQ(IDOK, result);
        EXPECT_EQ(c.request, dlg.getStartRequest());
        if (c.sfen != nullptr) {
            const tessaro_ns::Game::SfenPosition& pos = dlg.getStartPosition();
            EXPECT_EQ(c.sfen, writeSfen(pos.state, pos.turn));
        }
        // The request is the window's to carry out once, then cleared.
        dlg.clearRequests();
    }
    // No button is checked at the next opening, so OK alone asks for
    // nothing; the last text is offered again.
    show(dlg, {{KIND_MATCH, [&](HWND h) {
                    EXPECT_TRUE(textOf(GetDlgItem(h, IDC_START_TEXT)) == L"PI54FU,P+00FU,+");
                    press(h, IDOK);
                }}});
    EXPECT_EQ(MatchDialog::START_UNCHANGED, dlg.getStartRequest());
}

TEST_F(MatchOptionsDialogTest, UnreadableOptionsAreRefusedAndTheDialogStaysOpen) {
    const struct {
        const char* what;
        std::function<void(HWND)> edit;
        const wchar_t* message;
    } s_tblCases[] = {
        {"bad SFEN",
         [](HWND h) {
             check(h, IDC_START_SFEN);
             setText(h, IDC_START_TEXT, L"5/5/5 b - 1");
         },
         L"Bad SFEN position: the board has 3 ranks, expected 5."},
        {"empty CSA",
         [](HWND h) {
             check(h, IDC_START_CSA);
             setText(h, IDC_START_TEXT, L"");
         },
         L"No CSA position given"},
        {"seed too large",
         [](HWND h) {
             check(h, IDC_SEED_VALUE);
             setText(h, IDC_SEED_TEXT, L"4294967296");
         },
         L"Bad random seed '4294967296'"},
        {"seed not a number",
         [](HWND h) {
             check(h, IDC_SEED_VALUE);
             setText(h, IDC_SEED_TEXT, L"12a");
         },
         L"Bad random seed '12a'"},
        {"saving without a file",
         [](HWND h) {
             check(h, IDC_RECORD_AUTOSAVE);
             setText(h, IDC_RECORD_FILE, L"  ");
         },
         L"Automatic saving of the record needs a file name"},
    };
    // One showing: each refusal leaves the dialog open for the next try.
    MatchDialog dlg;
    std::vector<std::wstring> vMessages;
    std::vector<Step> steps;
    for (const auto& c : s_tblCases) {
        steps.push_back({KIND_MATCH, [&](HWND h) {
                             // Every try starts from the options as they opened.
                             for (int id : {IDC_START_SFEN, IDC_START_CSA, IDC_SEED_VALUE,
                                            IDC_RECORD_AUTOSAVE}) {
                                 CheckDlgButton(h, id, BST_UNCHECKED);
                             }
                             check(h, IDC_BLACK_DICE_MANUAL);
                             c.edit(h);
                             press(h, IDOK);
                         }});
        steps.push_back({KIND_MESSAGE, [&](HWND hBox) {
                             vMessages.push_back(messageOf(hBox));
                             PostMessageW(hBox, WM_COMMAND, IDOK, 0);
                         }});
    }
    steps.push_back({KIND_MATCH, [&](HWND h) { press(h, IDCANCEL); }});
    EXPECT_EQ(IDCANCEL, show(dlg, steps));
    ASSERT_EQ(sizeof(s_tblCases) / sizeof(s_tblCases[0]), vMessages.size());
    for (size_t i = 0; i < vMessages.size(); ++i) {
        const std::wstring& message = vMessages[i];
        EXPECT_EQ(0u, message.find(s_tblCases[i].message))
            << s_tblCases[i].what << ": " << std::string(message.begin(), message.end());
    }
    // Nothing of a refused OK was stored.
    EXPECT_EQ(MatchDialog::OPERATION_AUTO, dlg.getDiceRollMode(0));
    EXPECT_EQ(MatchDialog::START_UNCHANGED, dlg.getStartRequest());
    EXPECT_EQ(MatchDialog::SEED_UNCHANGED, dlg.getSeedRequest());
    EXPECT_EQ(13579u, dlg.getSeedValue());
    EXPECT_FALSE(dlg.isAutoSave());
}

TEST_F(MatchOptionsDialogTest, SeedBoxShowsTheSeedInEffectAndReseeds) {
    MatchDialog dlg;
    dlg.setSeedValue(24680);
    show(dlg, {{KIND_MATCH, [&](HWND h) {
                    EXPECT_TRUE(textOf(GetDlgItem(h, IDC_SEED_TEXT)) == L"24680");
                    check(h, IDC_SEED_VALUE);
                    setText(h, IDC_SEED_TEXT, L" 4294967295 ");
                    press(h, IDOK);
                }}});
    EXPECT_EQ(MatchDialog::SEED_BY_VALUE, dlg.getSeedRequest());
    EXPECT_EQ(4294967295u, dlg.getSeedValue());

    dlg.clearRequests();
    show(dlg, {{KIND_MATCH, [&](HWND h) {
                    EXPECT_EQ(0, dlg.getCheckedRadioButton(IDC_SEED_TIME, IDC_SEED_VALUE));
                    // The value box is read only with its button.
                    setText(h, IDC_SEED_TEXT, L"not read");
                    check(h, IDC_SEED_TIME);
                    press(h, IDOK);
                }}});
    EXPECT_EQ(MatchDialog::SEED_BY_TIME, dlg.getSeedRequest());
}

TEST_F(MatchOptionsDialogTest, AutoSaveKeepsItsFileAndTheBrowseButtonPicksOne) {
    MatchDialog dlg;
    std::wstring shown;
    show(dlg, {{KIND_MATCH,
                [&](HWND h) {
                    check(h, IDC_RECORD_AUTOSAVE);
                    press(h, IDC_RECORD_BROWSE);
                }},
               {KIND_SAVE,
                [&](HWND hSave) {
                    // The file name box of the system's save dialog.
                    HWND hName = GetDlgItem(hSave, 0x47C);
                    SetWindowTextW(hName != nullptr ? hName : GetDlgItem(hSave, 0x480), L"picked");
                    PostMessageW(hSave, WM_COMMAND, IDOK, 0);
                }},
               {KIND_MATCH, [&](HWND h) {
                    shown = textOf(GetDlgItem(h, IDC_RECORD_FILE));
                    press(h, IDOK);
                }}});
    const std::wstring suffix = L"picked.kifu";
    ASSERT_GE(shown.size(), suffix.size()) << "the save dialog put no name in the box";
    EXPECT_TRUE(shown.compare(shown.size() - suffix.size(), suffix.size(), suffix) == 0);
    EXPECT_TRUE(dlg.isAutoSave());
    EXPECT_EQ(std::string(shown.begin(), shown.end()), dlg.getRecordFile());

    // The next opening shows the setting; unchecking it stops the saving.
    show(dlg, {{KIND_MATCH, [&](HWND h) {
                    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), dlg.isButtonChecked(129));
                    EXPECT_TRUE(textOf(GetDlgItem(h, IDC_RECORD_FILE)) == shown);
                    check(h, IDC_RECORD_AUTOSAVE);
                    press(h, IDOK);
                }}});
    EXPECT_FALSE(dlg.isAutoSave());
}

}  // namespace
