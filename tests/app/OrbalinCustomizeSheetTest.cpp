// Orbalin's Customize sheet under real input, where its thread filters see the
// mouse and the keys: the New Toolbar dialog's names and its last id, a second
// Customize while the sheet runs, and drops onto a bar that must land where
// the user sees them land.
#include "OrbalinBars.h"

#include <cstdio>

using namespace orbalintest;

namespace {

constexpr int kToolbarList = 9305;
constexpr int kNewButton = 9308;
constexpr int kToolbarName = 9329;

class OrbalinCustomizeSheet : public OrbalinBars {
protected:
    // New... on the Toolbars page: the New Toolbar dialog once it shows.
    HWND OpenNewToolbar()
    {
        HWND newButton = FindDescendant(sheet, kNewButton);
        if (newButton == nullptr)
            return nullptr;
        input.Click(Center(newButton));
        HWND dialog = nullptr;
        WizardDriver::WaitFor([&] { return (dialog = ShownWindow(L"New Toolbar")) != nullptr; }, 10000);
        return dialog;
    }
    // Types letters (and spaces) as the keys give them, capitals with Shift.
    void Type(const std::wstring& text)
    {
        for (wchar_t c : text) {
            if (c >= L'A' && c <= L'Z')
                input.PressWith({VK_SHIFT}, static_cast<WORD>(c));
            else if (c >= L'a' && c <= L'z')
                input.Press(static_cast<WORD>(c - L'a' + L'A'));
            else
                input.Press(static_cast<WORD>(c));
        }
    }
    // Enter in the dialog; the box that refuses the name shows its text, and
    // Enter on it leaves the dialog open with the name's edit box.
    void RefusedWith(HWND dialog, const std::wstring& message)
    {
        input.Press(VK_RETURN);
        HWND box = program->WaitForMessageBox(message, 10000);
        ASSERT_NE(nullptr, box) << testing::PrintToString(message);
        input.Press(VK_RETURN);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(box); }, 5000));
        EXPECT_TRUE(::IsWindowVisible(dialog));
    }
    int ListedBars() const
    {
        return static_cast<int>(::SendMessageW(FindDescendant(sheet, kToolbarList), LB_GETCOUNT, 0, 0));
    }
    // A shown toolbar of the top dock bar with exactly that title (FindWindow
    // compares without case).
    HWND TopBarTitled(const std::wstring& title) const
    {
        HWND dock = ::GetDlgItem(frame, kTopDockBarId);
        for (HWND hWnd = ::GetWindow(dock, GW_CHILD); hWnd != nullptr; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
            if (::IsWindowVisible(hWnd) && WindowText(hWnd) == title)
                return hWnd;
        return nullptr;
    }

    HWND sheet = nullptr;
};

} // namespace

// An empty name and a name a bar has are refused with their messages and the
// dialog stays; the same name in other letter case makes a new toolbar.
TEST_F(OrbalinCustomizeSheet, NewToolbarRefusesEmptyAndTakenNamesButNotAnotherCase)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    ASSERT_EQ(2, ListedBars());
    HWND dialog = OpenNewToolbar();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"Custom 1", WindowText(::GetDlgItem(dialog, kToolbarName)));
    // The suggested name is selected in the box: Delete empties it.
    input.Press(VK_DELETE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return WindowText(::GetDlgItem(dialog, kToolbarName)).empty(); }, 5000));
    ASSERT_NO_FATAL_FAILURE(RefusedWith(dialog, L"The toolbar name cannot be blank. Type a name."));

    Type(L"Standard");
    ASSERT_NO_FATAL_FAILURE(
        RefusedWith(dialog, L"A toolbar named 'Standard' already exists. Type another name."));
    EXPECT_EQ(2, ListedBars());

    input.Press(VK_HOME);
    input.PressWith({VK_SHIFT}, VK_END);
    Type(L"standard");
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return WindowText(::GetDlgItem(dialog, kToolbarName)) == L"standard"; }, 5000));
    input.Press(VK_RETURN);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(dialog); }, 5000));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return TopBarTitled(L"standard") != nullptr; }, 5000));
    EXPECT_NE(nullptr, TopBarTitled(L"Standard"));
    EXPECT_EQ(3, ListedBars());
    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
}

// New toolbars take the ids from 0xE800 to 0xE8FE: the built-in bars use none
// of them, so after 255 new toolbars the next OK says the limit is reached,
// ends the dialog and makes no bar.
TEST_F(OrbalinCustomizeSheet, NewToolbarsRunOutAfterTheLastId)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    const DWORD dwStart = ::GetTickCount();
    for (int n = 1; n <= 255; ++n) {
        HWND dialog = OpenNewToolbar();
        ASSERT_NE(nullptr, dialog) << "toolbar " << n;
        input.Press(VK_RETURN);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(dialog) && ListedBars() == 2 + n; }, 10000))
            << "toolbar " << n;
        if (n == 10)
            std::printf("10 toolbars in %lu ms\n", ::GetTickCount() - dwStart);
    }
    HWND dialog = OpenNewToolbar();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ(L"Custom 256", WindowText(::GetDlgItem(dialog, kToolbarName)));
    input.Press(VK_RETURN);
    HWND box = program->WaitForMessageBox(L"Sorry you have reached your limit.", 10000);
    ASSERT_NE(nullptr, box);
    input.Press(VK_RETURN);
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(box) && !::IsWindow(dialog); }, 5000));
    EXPECT_EQ(2 + 255, ListedBars());
    EXPECT_EQ(nullptr, TopBarTitled(L"Custom 256"));
    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
}
