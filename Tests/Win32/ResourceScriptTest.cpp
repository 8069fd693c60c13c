// The program's compiled resource script: the sprite sheets, the main menu
// and the template of the match dialog, read back from this test program,
// which links the same script. Texts are compared as UTF-16, so the check
// does not depend on the ANSI code page of the Wine prefix.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Resource.h"
#include "Win32/WindowsHeader.h"

namespace {

// The primary language sits in the low ten bits and the sublanguage above them, so this is 0x0411.
const WORD LANG_JA = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The resource's bytes, in Japanese only.
const std::uint8_t* findJapanese(LPCWSTR type, LPCWSTR name, DWORD* size) {
    // A null name stands for the running executable, which is the test program with the script
    // linked in.
    HMODULE hMod = GetModuleHandleW(nullptr);
    HRSRC hRes = FindResourceExW(hMod, type, name, LANG_JA);
    // *size stays untouched on this path, so callers start it at 0 and check the pointer before
    // they use either.
    if (hRes == nullptr) {
        return nullptr;
    }
    *size = SizeofResource(hMod, hRes);
    // The pointer leads into the loaded module itself: nothing is to be freed, and it stays valid
    // while the program runs.
    return static_cast<const std::uint8_t*>(LockResource(LoadResource(hMod, hRes)));
}

// A bitmap resource has no 14-byte file header, so its data starts straight at the
// BITMAPINFOHEADER.
TEST(ResourceScript, SpriteSheetsAre24BitBitmapsOfTheirSizes) {
    struct Sheet {
        int id;
        LONG width, height;
    };
    const Sheet sheets[] = {
        {IDB_BOARD, 832, 640}, {IDB_DICE, 768, 384}, {IDB_ICONS, 640, 320}, {IDB_PIECES, 896, 128}};
    for (const Sheet& s : sheets) {
        DWORD size = 0;
        const std::uint8_t* data = findJapanese(MAKEINTRESOURCEW(2), MAKEINTRESOURCEW(s.id), &size);
        ASSERT_NE(data, nullptr) << s.id;
        // Must come before the cast, so that every header field read below lies inside the
        // resource.
        ASSERT_GE(size, sizeof(BITMAPINFOHEADER)) << s.id;
        const BITMAPINFOHEADER* hdr = reinterpret_cast<const BITMAPINFOHEADER*>(data);
        EXPECT_EQ(hdr->biSize, 40u) << s.id;
        EXPECT_EQ(hdr->biWidth, s.width) << s.id;
        EXPECT_EQ(hdr->biHeight, s.height) << s.id;
        EXPECT_EQ(hdr->biBitCount, 24) << s.id;
        EXPECT_EQ(hdr->biCompression, static_cast<DWORD>(BI_RGB)) << s.id;
        // Each line takes 3 bytes a pixel, rounded up to a multiple of 4. The board has 832 * 3 =
        // 2496 bytes a line, already a multiple, so its size is 40 + 2496 * 640 = 1597480.
        EXPECT_EQ(size, 40u + static_cast<DWORD>(((s.width * 3 + 3) & ~3) * s.height)) << s.id;
    }
}

// One item of a menu, read back: its text, identifier (0 for a popup) and
// whether it opens a popup.
struct MenuEntry {
    std::wstring text;
    UINT id;
    bool popup;
};

// Walks the menu depth first, each popup directly before its own items. The recursion appends to
// the one shared states list in the same order, so states[i] belongs to entry i of the outermost
// result. Each level adds two spaces in front of the texts below it.
std::vector<MenuEntry> readMenu(HMENU hMenu, std::vector<UINT>& states) {
    std::vector<MenuEntry> out;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        // Zeroed for each item, so that one without a string, such as a separator, reads as empty
        // text. The 64 characters include the terminator.
        wchar_t buf[64] = {};
        MENUITEMINFOW mii = {};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_STRING | MIIM_ID | MIIM_SUBMENU | MIIM_STATE | MIIM_FTYPE;
        mii.dwTypeData = buf;
        mii.cch = 64;
        // TRUE makes i a position instead of a command identifier. A failed item is skipped before
        // either list grows, which keeps the two in step.
        if (!GetMenuItemInfoW(hMenu, i, TRUE, &mii)) {
            ADD_FAILURE() << "item " << i;
            continue;
        }
        // MFT_STRING and MFS_ENABLED are both 0, so a plain, enabled, unchecked item gives exactly
        // 0 here.
        states.push_back(mii.fState | mii.fType);
        out.push_back({buf, mii.hSubMenu != nullptr ? 0u : mii.wID, mii.hSubMenu != nullptr});
        if (mii.hSubMenu != nullptr) {
            for (const MenuEntry& e : readMenu(mii.hSubMenu, states)) {
                out.push_back({L"  " + e.text, e.id, e.popup});
            }
        }
    }
    return out;
}

TEST(ResourceScript, MainMenuHoldsEveryItemInOrder) {
    DWORD size = 0;
    // LoadMenuW takes no language and chooses one itself, so the Japanese menu is looked up
    // separately first. The size is not used.
    ASSERT_NE(findJapanese(MAKEINTRESOURCEW(4), L"IDM_MAIN_MENU", &size), nullptr);
    HMENU hMenu = LoadMenuW(GetModuleHandleW(nullptr), L"IDM_MAIN_MENU");
    ASSERT_NE(hMenu, nullptr);

    // Items of a popup are indented under it. The Level items follow each
    // side's first item at run time, from the level table.
    const std::vector<MenuEntry> expected = {
        {L"&File", 0, true},
        {L"  新規対局 (&New)\tCtrl+N", 10002, false},
        {L"  待った (&Undo)\tCtrl+Z", 10003, false},
        {L"  ヒント (&Hint)\tCtrl+H", 10004, false},
        {L"  ", 0, false},  // the separator
        {L"  終了 (E&xit)", 10001, false},
        {L"対局 (&Match)", 10100, false},
        {L"&Dice", 0, true},
        {L"  手動 (&Manual)", 10301, false},
        {L"  自動 (&Auto)", 10302, false},
        {L"先手(&Black)", 0, true},
        {L"  人間 (&Man)", 10401, false},
        {L"後手(&White)", 0, true},
        {L"  人間(&M)", 10501, false},
        {L"手番(&Turn)", 0, true},
        {L"  先手/黒番 (&Black)", 10601, false},
        {L"  後手/白番 (&White)", 10602, false},
        {L"表示(&View)", 0, true},
        {L"  盤面反転 (&Flip)\tCtrl+F", 10701, false},
    };
    std::vector<UINT> states;
    const std::vector<MenuEntry> actual = readMenu(hMenu, states);
    // Freed before the checks, because a failing ASSERT leaves the test at once. The entries hold
    // their own copies of the texts.
    DestroyMenu(hMenu);

    // Stops on a difference in length, since the loop indexes actual and states by the positions
    // of expected.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(actual[i].text == expected[i].text) << "item " << i;
        EXPECT_EQ(actual[i].id, expected[i].id) << "item " << i;
        EXPECT_EQ(actual[i].popup, expected[i].popup) << "item " << i;
        // Plain text items, none checked or greyed in the resource (the
        // program marks the settings in play), and the one separator
        // (which the system reports greyed).
        if (expected[i].text == L"  " && !expected[i].popup) {
            EXPECT_NE(states[i] & MFT_SEPARATOR, 0u) << "item " << i;
        } else {
            EXPECT_EQ(states[i], 0u) << "item " << i;
        }
    }
}

// Looks for each expected shortcut anywhere in the table, so neither the order of the entries nor
// additional ones matter.
TEST(ResourceScript, ShortcutsGiveTheMenuCommands) {
    HACCEL hAccel = LoadAcceleratorsW(GetModuleHandleW(nullptr), L"IDA_MAIN_ACCEL");
    ASSERT_NE(hAccel, nullptr);
    ACCEL entries[16] = {};
    // Returns the number of entries copied, 16 at most, and only those are searched.
    const int count = CopyAcceleratorTableW(hAccel, entries, 16);
    struct Shortcut {
        WORD key;
        WORD cmd;
    };
    const Shortcut expected[] = {
        {'N', IDM_FILE_NEW}, {'Z', IDM_TAKE_BACK}, {'H', IDM_HINT}, {'F', IDM_VIEW_FLIP}};
    for (const Shortcut& sc : expected) {
        bool flgFound = false;
        for (int i = 0; i < count; ++i) {
            // FVIRTKEY has to be set because key is then a virtual-key code, which for a letter
            // equals its capital: 'N' is 0x4E. The mask leaves other flags, such as FNOINVERT, out
            // of the comparison.
            flgFound =
                flgFound || (entries[i].key == sc.key && entries[i].cmd == sc.cmd &&
                             (entries[i].fVirt & (FVIRTKEY | FCONTROL)) == (FVIRTKEY | FCONTROL));
        }
        EXPECT_TRUE(flgFound) << "Ctrl+" << char(sc.key);
    }
}

// A classic dialog template, read back field by field.
class TemplateReader {
public:
    TemplateReader(const std::uint8_t* data, DWORD size) : m_data(data), m_size(size), m_at(0) {}

    // The position moves on even when a read finds no data, so after one read past the end this
    // stays false. Ending exactly at m_size is still fine.
    bool ok() const { return m_at <= m_size; }
    // Counts from the start of the template. The first control here begins at 32 and takes 18
    // bytes of fixed fields, 4 of class, 6 of "OK" and 2 of extra count; that ends at 62, and the
    // next one starts at 64.
    void alignTo4() { m_at = (m_at + 3) & ~std::size_t(3); }

    // Reads the low byte first. Past the end it gives 0 but still advances, which is how ok()
    // comes to notice.
    std::uint16_t word() {
        std::uint16_t v = 0;
        if (m_at + 2 <= m_size) {
            v = static_cast<std::uint16_t>(m_data[m_at] | m_data[m_at + 1] << 8);
        }
        m_at += 2;
        return v;
    }
    std::uint32_t dword() {
        // Read in a statement of its own: the operands of | have no fixed order, and the halves
        // could otherwise be swapped.
        std::uint32_t lo = word();
        return lo | std::uint32_t(word()) << 16;
    }
    short coord() { return static_cast<short>(word()); }

    // A string, or an ordinal (0xFFFF, value) shown as "#value".
    std::wstring textOrOrdinal() {
        std::uint16_t first = word();
        if (first == 0xFFFF) {
            return L"#" + std::to_wstring(word());
        }
        std::wstring s;
        // An empty field is a single 0 word, so the loop does not run at all. On truncated data
        // word() gives 0 too, so the loop ends there as well.
        for (std::uint16_t c = first; c != 0 && ok(); c = word()) {
            s.push_back(static_cast<wchar_t>(c));
        }
        return s;
    }

private:
    // Not owned; it points at the resource bytes that the caller looked up.
    const std::uint8_t* m_data;
    DWORD m_size;
    std::size_t m_at;
};

// The predefined control classes by ordinal.
std::wstring className(const std::wstring& raw) {
    // The reader writes ordinals in decimal, so the words 0xFFFF, 0x0080 arrive as "#128".
    if (raw == L"#128")
        return L"BUTTON";
    if (raw == L"#129")
        return L"EDIT";
    if (raw == L"#130")
        return L"STATIC";
    if (raw == L"#133")
        return L"COMBOBOX";
    return raw;
}

// What one control of the template must be. Rows are matched by position, not by id, since -1
// occurs many times.
struct ControlRow {
    int id;
    const wchar_t* kind;
    DWORD style;  // without WS_CHILD | WS_VISIBLE, which every control has
    const wchar_t* text;
    // In dialog units. A combo box's height includes its dropped list, which is why 60 may reach
    // over the rows below.
    short x, y, w, h;
};

const DWORD AUTO_RADIO = BS_AUTORADIOBUTTON;
// WS_GROUP on a label also ends the radio group before it, so the buttons above are not tied to
// those that follow.
const DWORD LABEL = SS_RIGHT | WS_GROUP;
// The edit boxes scroll, so that a position or a path longer than the box
// can be typed whole.
const DWORD EDIT_BOX = ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// CBS_DROPDOWN lets the user type a text of their own, while CBS_DROPDOWNLIST below allows only a
// choice from the list.
const DWORD NAME_BOX = CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP;
const DWORD LEVEL_LIST = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// The order is part of the check, as it sets the tab order and the radio groups. Buttons 102 and
// 103 exclude each other although box 104 stands between them, because no WS_GROUP comes before
// the next label.
const ControlRow s_tblControls[] = {
    {1, L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, L"OK", 200, 208, 64, 16},
    {2, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"CANCEL", 272, 208, 64, 16},
    {-1, L"BUTTON", BS_GROUPBOX, L"先手／黒番 (&Black)", 8, 8, 160, 96},
    {102, L"BUTTON", AUTO_RADIO | BS_RIGHT | WS_GROUP, L"人間：", 16, 20, 52, 12},
    {104, L"COMBOBOX", NAME_BOX, L"", 72, 20, 88, 60},
    {103, L"BUTTON", AUTO_RADIO | BS_RIGHT, L"エンジン：", 16, 36, 52, 12},
    {105, L"COMBOBOX", LEVEL_LIST, L"", 72, 36, 88, 60},
    {-1, L"STATIC", LABEL, L"ダイス：", 16, 52, 52, 12},
    {106, L"BUTTON", AUTO_RADIO | WS_GROUP, L"自動", 72, 52, 40, 12},
    {107, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"手動", 116, 52, 40, 12},
    {-1, L"STATIC", LABEL, L"乱数制御：", 16, 68, 52, 12},
    {-1, L"STATIC", LABEL, L"思考開始：", 16, 84, 52, 12},
    {109, L"BUTTON", AUTO_RADIO | WS_GROUP, L"自動", 72, 84, 40, 12},
    {110, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"手動", 116, 84, 40, 12},
    {-1, L"BUTTON", BS_GROUPBOX, L"後手／白番 (&White)", 176, 8, 160, 96},
    {112, L"BUTTON", AUTO_RADIO | BS_RIGHT | WS_GROUP, L"人間：", 184, 20, 52, 12},
    {114, L"COMBOBOX", NAME_BOX, L"", 240, 20, 88, 60},
    {113, L"BUTTON", AUTO_RADIO | BS_RIGHT, L"エンジン：", 184, 36, 52, 12},
    {115, L"COMBOBOX", LEVEL_LIST, L"", 240, 36, 88, 60},
    {-1, L"STATIC", LABEL, L"ダイス：", 184, 52, 52, 12},
    {116, L"BUTTON", AUTO_RADIO | WS_GROUP, L"自動", 240, 52, 40, 12},
    {117, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"手動", 284, 52, 40, 12},
    {-1, L"STATIC", LABEL, L"乱数制御：", 184, 68, 52, 12},
    {-1, L"STATIC", LABEL, L"思考開始：", 184, 84, 52, 12},
    {119, L"BUTTON", AUTO_RADIO | WS_GROUP, L"自動", 240, 84, 40, 12},
    {120, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"手動", 284, 84, 40, 12},
    {-1, L"BUTTON", BS_GROUPBOX, L"対局オプション (&Configurations)", 8, 112, 328, 88},
    {-1, L"STATIC", LABEL, L"開始局面：", 16, 124, 64, 12},
    {121, L"BUTTON", AUTO_RADIO | WS_GROUP, L"平手", 84, 124, 40, 12},
    {122, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"現在の局面", 128, 124, 56, 12},
    {123, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"SFEN 指定", 188, 124, 56, 12},
    {124, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"CSA 指定", 244, 124, 56, 12},
    {125, L"EDIT", EDIT_BOX, L"", 84, 140, 244, 12},
    {-1, L"STATIC", LABEL, L"乱数シード：", 16, 156, 64, 12},
    {126, L"BUTTON", AUTO_RADIO | WS_GROUP, L"現在時刻で初期化", 84, 156, 80, 12},
    {127, L"BUTTON", AUTO_RADIO | WS_TABSTOP, L"右の値で初期化", 172, 156, 80, 12},
    {128, L"EDIT", EDIT_BOX, L"", 244, 156, 84, 12},
    {129, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, L"棋譜自動保存", 16, 172, 64, 12},
    {130, L"EDIT", EDIT_BOX, L"", 84, 172, 212, 12},
    {131, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, L"参照", 304, 172, 24, 12},
};

// Reads the template strictly from front to back; every field must be consumed, even one expected
// to be empty, or all later ones shift.
TEST(ResourceScript, MatchDialogTemplateHoldsTheFortyControls) {
    DWORD size = 0;
    const std::uint8_t* data =
        findJapanese(MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(IDD_MATCH_DIALOG), &size);
    ASSERT_NE(data, nullptr);
    TemplateReader rd(data, size);

    // A modal frame with caption and system menu, in the system font: no
    // DS_SETFONT, so no font follows the caption.
    EXPECT_EQ(rd.dword(), static_cast<DWORD>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(rd.dword(), 0u);
    const std::uint16_t count = rd.word();
    // Declarators are evaluated from left to right, so the four reads follow the order of the
    // fields.
    const short x = rd.coord(), y = rd.coord(), w = rd.coord(), h = rd.coord();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 344);
    EXPECT_EQ(h, 232);
    EXPECT_TRUE(rd.textOrOrdinal().empty());  // no menu
    EXPECT_TRUE(rd.textOrOrdinal().empty());  // the system dialog class
    EXPECT_TRUE(rd.textOrOrdinal() == L"対局設定");
    // Checked before the walk, which takes its number of steps from the table and not from the
    // template.
    ASSERT_EQ(count, sizeof(s_tblControls) / sizeof(s_tblControls[0]));

    for (const ControlRow& row : s_tblControls) {
        rd.alignTo4();
        const DWORD style = rd.dword();
        const DWORD exStyle = rd.dword();
        const short cx = rd.coord(), cy = rd.coord(), cw = rd.coord(), ch = rd.coord();
        const std::uint16_t id = rd.word();
        const std::wstring kind = className(rd.textOrOrdinal());
        const std::wstring text = rd.textOrOrdinal();
        // The byte count of creation data after the control. It is 0 throughout, so the loop has
        // nothing to skip before aligning.
        const std::uint16_t extra = rd.word();
        // One check covers the whole item and comes before the comparisons, so that zeros read
        // past the end are not taken for fields.
        ASSERT_TRUE(rd.ok());
        // Names the row in each failure below; the position tells the -1 controls apart.
        SCOPED_TRACE(testing::Message()
                     << "control " << row.id << " at " << row.x << ", " << row.y);
        EXPECT_EQ(id, static_cast<std::uint16_t>(row.id));  // -1 is 65535
        EXPECT_TRUE(kind == row.kind);
        EXPECT_EQ(style, row.style | WS_CHILD | WS_VISIBLE);
        EXPECT_EQ(exStyle, 0u);
        EXPECT_TRUE(text == row.text);
        EXPECT_EQ(cx, row.x);
        EXPECT_EQ(cy, row.y);
        EXPECT_EQ(cw, row.w);
        EXPECT_EQ(ch, row.h);
        EXPECT_EQ(extra, 0);
    }
}

}  // namespace
