// The Keyboard page of Orbalin's Customize sheet as a user meets it: the
// commands of the program's menu, a key pressed in the capture edit and
// assigned, the question when the key is taken, removal, Reset All, and the
// keys at work in the frame, in the File menu and after a restart.
#include "OrbalinBars.h"

using namespace orbalintest;

namespace {

constexpr int kCategoryCombo = 9391;
constexpr int kCommandList = 9381;
constexpr int kKeyList = 9383;
constexpr int kKeyEdit = 9385;
constexpr int kAssign = 9386;
constexpr int kRemove = 9387;
constexpr int kResetAll = 9388;
constexpr int kDescription = 9390;
constexpr wchar_t kReassignQuestion[] =
    L"This shortcut is currently assigned.\nDo you want to re-assign this shortcut?";
constexpr wchar_t kResetQuestion[] =
    L"Are you sure you want to reset the key assignments?  This action will remove all custom key assignments at "
    L"the text level.";
constexpr wchar_t kExportRefusal[] = L"Please add NSF file(s) to the list before exporting";

// The rows of a list box or a combo box of the program, as it answers them.
std::vector<std::wstring> Rows(HWND hWnd, bool combo = false)
{
    std::vector<std::wstring> rows;
    const int nCount = static_cast<int>(::SendMessageW(hWnd, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        wchar_t text[256] = {};
        ::SendMessageW(hWnd, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        rows.push_back(text);
    }
    return rows;
}

// A key held down (or let go) through the system's input, as a user does.
void Key(WORD key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

class OrbalinKeyboard : public OrbalinBars {
protected:
    // Opens the sheet and its Keyboard page with Alt+K.
    void OpenKeyboardPage()
    {
        ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return FindDescendant(sheet, 9308) != nullptr; }, 10000));
        input.PressWith({VK_MENU}, 'K');
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (edit = FindDescendant(sheet, kKeyEdit)) != nullptr; }, 10000));
        commands = FindDescendant(sheet, kCommandList);
        keys = FindDescendant(sheet, kKeyList);
        ASSERT_NE(nullptr, commands);
        ASSERT_NE(nullptr, keys);
    }
    void CloseSheet()
    {
        input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet) || !::IsWindowVisible(sheet); }, 10000));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::GetForegroundWindow() == frame; }, 10000));
    }
    // Clicks the row of the list box that shows the text.
    void ClickRow(HWND list, const std::wstring& text)
    {
        const std::vector<std::wstring> rows = Rows(list);
        const auto it = std::find(rows.begin(), rows.end(), text);
        ASSERT_NE(rows.end(), it) << testing::PrintToString(text);
        const int nRow = static_cast<int>(it - rows.begin());
        RECT rc{};
        ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&rc));
        POINT pt{rc.left + 12, (rc.top + rc.bottom) / 2};
        ::ClientToScreen(list, &pt);
        input.Click(pt);
        ASSERT_TRUE(WizardDriver::WaitFor(
            [&] { return static_cast<int>(::SendMessageW(list, LB_GETCURSEL, 0, 0)) == nRow; }, 5000));
    }
    bool Enabled(int nID) const { return ::IsWindowEnabled(FindDescendant(sheet, nID)) != FALSE; }
    // The key pressed into the capture edit with the modifiers held.
    void Capture(std::initializer_list<WORD> modifiers, WORD key, const std::wstring& shown)
    {
        input.Click(Center(edit));
        input.PressWith(modifiers, key);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return WindowText(edit) == shown; }, 5000))
            << testing::PrintToString(WindowText(edit));
    }
    // Captures Ctrl+Shift+key and assigns it to the command.
    void Assign(const std::wstring& command, WORD key)
    {
        ASSERT_NO_FATAL_FAILURE(ClickRow(commands, command));
        const std::wstring shown = std::wstring(L"Ctrl+Shift+") + static_cast<wchar_t>(key);
        ASSERT_NO_FATAL_FAILURE(Capture({VK_CONTROL, VK_SHIFT}, key, shown));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Enabled(kAssign); }, 5000));
        input.Click(Center(FindDescendant(sheet, kAssign)));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return WindowText(edit).empty(); }, 5000));
    }
    bool ExportRunsOnCtrlShiftE(DWORD milliseconds = 10000)
    {
        ::SetForegroundWindow(frame);
        input.PressWith({VK_CONTROL, VK_SHIFT}, 'E');
        HWND box = program->WaitForMessageBox(kExportRefusal, milliseconds);
        if (box == nullptr)
            return false;
        PressButton(box, IDOK);
        return WizardDriver::WaitFor([&] { return !::IsWindow(box); }, 10000);
    }
    // The File menu opened with Alt+F, captured once it shows what is asked
    // and two captures in a row agree (the menu may open animated), with a
    // bound; closed again.
    testsupport::WindowCapture FileMenu(const std::function<bool(const testsupport::WindowCapture&)>& shows)
    {
        ::SetForegroundWindow(frame);
        PressChord({VK_MENU, 'F'});
        HWND popup = nullptr;
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return (popup = ShownPopup()) != nullptr; }, 10000));
        RECT rc{};
        ::GetWindowRect(popup, &rc);
        testsupport::WindowCapture previous;
        testsupport::WindowCapture shot = input.CaptureWhen(rc, [&](const testsupport::WindowCapture& seen) {
            const bool bSteady = seen.Rgb() == previous.Rgb();
            previous = seen;
            return bSteady && shows(seen);
        });
        input.Press(VK_ESCAPE);
        input.Press(VK_ESCAPE);
        WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000);
        return shot;
    }
    // The profile's "Accelerators" value; {0xFF} when there is none.
    std::vector<BYTE> StoredKeys() const
    {
        const std::wstring key = std::wstring(kProfile) + L"\\CommandBars";
        std::vector<BYTE> bytes(256);
        DWORD size = static_cast<DWORD>(bytes.size());
        if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Accelerators", RRF_RT_REG_BINARY, nullptr, bytes.data(),
                           &size)
            != ERROR_SUCCESS)
            return {0xFF};
        bytes.resize(size);
        return bytes;
    }
    void Restart()
    {
        ASSERT_NO_FATAL_FAILURE(Close());
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    HWND sheet = nullptr;
    HWND edit = nullptr;
    HWND commands = nullptr;
    HWND keys = nullptr;
};

} // namespace

// The page lists the menu's commands by category, without separators; the
// Assign button waits for a whole key combination; Ctrl+Shift+E given to
// Export runs it in the frame, shows in the File menu beside it and is still
// there after a restart.
TEST_F(OrbalinKeyboard, CtrlShiftEAssignedToExportRunsItShowsInTheFileMenuAndSurvivesARestart)
{
    EXPECT_FALSE(ExportRunsOnCtrlShiftE(2000)) << "no key before it is assigned";
    // The menu's entries: text down its left part.
    const testsupport::WindowCapture before = FileMenu([](const testsupport::WindowCapture& shot) {
        return shot.HasTextLikePixels(RECT{0, 0, shot.Width() / 2, shot.Height()}, 40);
    });
    SaveShot(before, L"customize-keyboard-file-menu-before");

    ASSERT_NO_FATAL_FAILURE(OpenKeyboardPage());
    HWND combo = FindDescendant(sheet, kCategoryCombo);
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ((std::vector<std::wstring>{L"File", L"Help"}), Rows(combo, true));
    EXPECT_EQ((std::vector<std::wstring>{L"Add File(S)", L"Add Domino File(S)", L"Export", L"Exit"}), Rows(commands));
    EXPECT_FALSE(Enabled(kAssign));
    EXPECT_FALSE(Enabled(kRemove));

    ASSERT_NO_FATAL_FAILURE(ClickRow(commands, L"Export"));
    EXPECT_TRUE(Rows(keys).empty());
    EXPECT_TRUE(WizardDriver::WaitFor(
        [&] { return WindowText(FindDescendant(sheet, kDescription)) == L"Save the calendars of the listed files"; },
        5000))
        << testing::PrintToString(WindowText(FindDescendant(sheet, kDescription)));

    // Modifiers alone show in the edit but make no key to assign.
    input.Click(Center(edit));
    Key(VK_CONTROL, false);
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return WindowText(edit) == L"Ctrl"; }, 5000))
        << testing::PrintToString(WindowText(edit));
    EXPECT_FALSE(Enabled(kAssign));
    Key(VK_CONTROL, true);
    // A plain Esc is no shortcut: the edit empties.
    input.Press(VK_ESCAPE);
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return WindowText(edit).empty(); }, 5000));
    EXPECT_TRUE(::IsWindowVisible(sheet)) << "Esc in the edit does not close the sheet";

    ASSERT_NO_FATAL_FAILURE(Assign(L"Export", 'E'));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return Rows(keys) == std::vector<std::wstring>{L"Ctrl+Shift+E"}; }, 5000));
    EXPECT_FALSE(Enabled(kAssign)) << "the edit is emptied after Assign";
    RECT rcSheet{};
    ::GetWindowRect(sheet, &rcSheet);
    ASSERT_NO_FATAL_FAILURE(ClickRow(keys, L"Ctrl+Shift+E"));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return Enabled(kRemove); }, 5000));
    SaveShot(input.Capture(rcSheet, sheet), L"customize-keyboard-page");
    ASSERT_NO_FATAL_FAILURE(CloseSheet());

    EXPECT_TRUE(ExportRunsOnCtrlShiftE());
    // The key's text in the File menu: dark pixels in its right part that
    // were not there before (the rest of the menu is drawn the same).
    const auto dark = [](COLORREF c) { return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) < 90; };
    const RECT rcKeyColumn{before.Width() / 2, 0, before.Width() - 4, before.Height()};
    const auto showsKey = [&](const testsupport::WindowCapture& shot) {
        return shot.CountPixels(rcKeyColumn, dark) > before.CountPixels(rcKeyColumn, dark) + 30;
    };
    const testsupport::WindowCapture after = FileMenu(showsKey);
    SaveShot(after, L"customize-keyboard-file-menu");
    ASSERT_EQ(before.Width(), after.Width());
    EXPECT_GT(after.CountPixels(rcKeyColumn, dark), before.CountPixels(rcKeyColumn, dark) + 30);

    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ((std::vector<BYTE>{FVIRTKEY | FCONTROL | FSHIFT, 0, 'E', 0, 0x07, 0x80}), StoredKeys());
    EXPECT_TRUE(ExportRunsOnCtrlShiftE()) << "after a restart";
    const testsupport::WindowCapture restarted = FileMenu(showsKey);
    EXPECT_GT(restarted.CountPixels(rcKeyColumn, dark), before.CountPixels(rcKeyColumn, dark) + 30);
}

// A key another command has is given only after the question; No leaves the
// keys as they were. Removing a key moves the table's last entry into its
// place, which shows in the order of a command's keys.
TEST_F(OrbalinKeyboard, ATakenKeyAsksFirstAndRemovingAKeyReordersTheTable)
{
    ASSERT_NO_FATAL_FAILURE(OpenKeyboardPage());
    for (WORD key : {'E', 'X', 'Y'})
        ASSERT_NO_FATAL_FAILURE(Assign(L"Export", key));
    EXPECT_EQ((std::vector<std::wstring>{L"Ctrl+Shift+E", L"Ctrl+Shift+X", L"Ctrl+Shift+Y"}), Rows(keys));

    // Ctrl+Shift+X for Exit: No keeps it with Export; Yes moves it.
    for (const bool bYes : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(ClickRow(commands, L"Exit"));
        ASSERT_NO_FATAL_FAILURE(Capture({VK_CONTROL, VK_SHIFT}, 'X', L"Ctrl+Shift+X"));
        input.Click(Center(FindDescendant(sheet, kAssign)));
        HWND box = program->WaitForMessageBox(kReassignQuestion);
        ASSERT_NE(nullptr, box);
        PressButton(box, bYes ? IDYES : IDNO);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(box); }, 10000));
        const std::vector<std::wstring> exitKeys =
            bYes ? std::vector<std::wstring>{L"Ctrl+Shift+X"} : std::vector<std::wstring>{};
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return Rows(keys) == exitKeys; }, 5000)) << bYes;
        ASSERT_NO_FATAL_FAILURE(ClickRow(commands, L"Export"));
        EXPECT_EQ(bYes ? (std::vector<std::wstring>{L"Ctrl+Shift+E", L"Ctrl+Shift+Y"})
                       : (std::vector<std::wstring>{L"Ctrl+Shift+E", L"Ctrl+Shift+X", L"Ctrl+Shift+Y"}),
                  Rows(keys))
            << bYes;
    }

    // Table: E (Export), X (Exit), Y (Export). Removing E puts Y first.
    ASSERT_NO_FATAL_FAILURE(ClickRow(keys, L"Ctrl+Shift+E"));
    input.Click(Center(FindDescendant(sheet, kRemove)));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return Rows(keys) == std::vector<std::wstring>{L"Ctrl+Shift+Y"}; }, 5000));
    EXPECT_FALSE(Enabled(kRemove)) << "no key row is selected any more";
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    EXPECT_FALSE(ExportRunsOnCtrlShiftE(2000)) << "the removed key";
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_EQ((std::vector<BYTE>{FVIRTKEY | FCONTROL | FSHIFT, 0, 'Y', 0, 0x07, 0x80, FVIRTKEY | FCONTROL | FSHIFT, 0,
                                 'X', 0, 0x41, 0xE1}),
              StoredKeys());
}

// Reset All asks first (No keeps the keys); Yes brings back the default,
// which this program has none of, and the next start has no keys either.
TEST_F(OrbalinKeyboard, ResetAllBringsBackTheDefaultAfterItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(OpenKeyboardPage());
    ASSERT_NO_FATAL_FAILURE(Assign(L"Export", 'E'));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_TRUE(ExportRunsOnCtrlShiftE());

    ASSERT_NO_FATAL_FAILURE(OpenKeyboardPage());
    ASSERT_NO_FATAL_FAILURE(ClickRow(commands, L"Export"));
    for (const bool bYes : {false, true}) {
        input.Click(Center(FindDescendant(sheet, kResetAll)));
        HWND box = program->WaitForMessageBox(kResetQuestion);
        ASSERT_NE(nullptr, box);
        PressButton(box, bYes ? IDYES : IDNO);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(box); }, 10000));
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return Rows(keys).empty() == bYes; }, 5000)) << bYes;
    }
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    EXPECT_FALSE(ExportRunsOnCtrlShiftE(2000));
    ASSERT_NO_FATAL_FAILURE(Restart());
    EXPECT_TRUE(StoredKeys().empty()) << "no keys stored over the old ones";
    EXPECT_FALSE(ExportRunsOnCtrlShiftE(2000)) << "the reset is kept";
}
