// Menus the user makes in Orbalin's Customize sheet under real input: "New
// Menu" dropped twice from the Commands page gives two menus of their own, a
// command dropped into one is in that one only, a "New Menu" dropped into an
// open copy is a menu inside it and the program goes on, and after a restart
// the menus are as they were left, also when the saved layout was damaged so
// that a menu names the menu above it.
#include "OrbalinBars.h"

#include <algorithm>
#include <functional>

using namespace orbalintest;

namespace {

constexpr int kCategoryList = 9338;
constexpr int kCommandList = 9327;

class OrbalinCustomizeMenus : public OrbalinCustomizing {
protected:
    // Alt+C: the Commands page with its two lists.
    void OpenCommandsPage()
    {
        input.PressWith({VK_MENU}, 'C');
        ASSERT_TRUE(WizardDriver::WaitFor([&] {
            categories = FindDescendant(sheet, kCategoryList);
            commands = FindDescendant(sheet, kCommandList);
            return categories != nullptr && commands != nullptr;
        }, 10000));
    }
    // A category chosen by keyboard in its list: Home for the first, End for
    // the last ("New Menu"); the commands list shows its count of commands.
    void ChooseCategory(WORD key, int nCommands)
    {
        RECT rc{};
        ::GetWindowRect(categories, &rc);
        input.Click(POINT{rc.left + 30, rc.top + 8});
        input.Press(key);
        ASSERT_TRUE(WizardDriver::WaitFor(
            [&] { return static_cast<int>(::SendMessageW(commands, LB_GETCOUNT, 0, 0)) == nCommands; }, 5000));
    }
    POINT CommandRow(int nRow) const
    {
        RECT rc{};
        ::GetWindowRect(commands, &rc);
        const int nItem = static_cast<int>(::SendMessageW(commands, LB_GETITEMHEIGHT, 0, 0));
        return POINT{rc.left + 40, rc.top + 2 + nItem * nRow + nItem / 2};
    }
    // A drag that no earlier click makes a double click of.
    void DragAlone(std::initializer_list<POINT> path)
    {
        ::Sleep(::GetDoubleClickTime() + 100);
        Drag(path);
    }
    RECT StandardRect() const
    {
        RECT rc{};
        ::GetWindowRect(Standard(), &rc);
        return rc;
    }
    // The width "Standard" grows by when a menu is dropped at its start.
    void DropNewMenuAtTheStart(int& nWidth)
    {
        const RECT before = StandardRect();
        const POINT to{before.left + 14, (before.top + before.bottom) / 2};
        ASSERT_NO_FATAL_FAILURE(DragAlone({CommandRow(0), POINT{to.x + 40, to.y + 40}, POINT{to.x + 1, to.y}, to}));
        RECT after{};
        ASSERT_TRUE(WizardDriver::WaitFor([&] {
            after = StandardRect();
            return after.right - after.left > before.right - before.left;
        }, 5000));
        nWidth = (after.right - after.left) - (before.right - before.left);
    }
    // The middle of the n-th control of "Standard" when the first n + 1 are
    // menus of that width.
    POINT OnMenu(int n) const
    {
        const RECT rc = StandardRect();
        return POINT{rc.left + kFirstControl + nMenuWidth * n + nMenuWidth / 2, (rc.top + rc.bottom) / 2};
    }
    // A click on a menu of "Standard": the rectangle of the popup it opens,
    // empty when none opens; Escape closes it again.
    RECT OpenedBy(POINT onMenu)
    {
        ::Sleep(::GetDoubleClickTime() + 100);
        input.Click(onMenu);
        HWND popup = nullptr;
        RECT rc{};
        if (WizardDriver::WaitFor([&] { return (popup = ShownPopup()) != nullptr; }, 3000))
            ::GetWindowRect(popup, &rc);
        return rc;
    }
    // Whether an open menu comes to show what is asked, its rectangle in rc.
    bool MenuShows(RECT& rc, const std::function<bool()>& shows) const
    {
        return WizardDriver::WaitFor([&] {
            HWND popup = ShownPopup();
            return popup != nullptr && ::GetWindowRect(popup, &rc) && shows();
        }, 5000);
    }
    void CloseMenus()
    {
        input.Press(VK_ESCAPE);
        input.Press(VK_ESCAPE);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));
    }
    // The frame's top with its bars and an open menu below them.
    void Shot(const std::wstring& name)
    {
        RECT rcFrame{};
        ::GetWindowRect(frame, &rcFrame);
        const RECT rc{std::max(0L, rcFrame.left), std::max(0L, rcFrame.top), std::max(0L, rcFrame.left) + 640,
                      std::max(0L, rcFrame.top) + 260};
        SaveShot(testsupport::WindowCapture::FromScreen(rc, frame), name);
    }
    static int Width(const RECT& rc) { return rc.right - rc.left; }
    static int Height(const RECT& rc) { return rc.bottom - rc.top; }

    // Where the first control of "Standard" starts, right of its gripper.
    static constexpr int kFirstControl = 6;
    HWND categories = nullptr;
    HWND commands = nullptr;
    int nMenuWidth = 0;
};

// The saved layout with the inner "New Menu"'s sub-bar id replaced by the id
// of the menu that holds it. Popup bars are numbered from 0x1000000 as the save
// meets them: the second menu's, the first one's, then the inner one's, whose
// id comes first in the stream as the sub-bar id of the inner menu.
bool CloseTheCircleInTheSavedLayout()
{
    const std::wstring key = std::wstring(kProfile) + L"\\CommandBars-Controls";
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, nullptr, &size)
        != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> bytes(size);
    ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    const BYTE inner[] = {0x02, 0x00, 0x00, 0x01};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(inner), std::end(inner));
    if (at == bytes.end())
        return false;
    *at = 0x01;
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", REG_BINARY, bytes.data(), size)
           == ERROR_SUCCESS;
}

} // namespace

TEST_F(OrbalinCustomizeMenus, NewMenusAreMenusOfTheirOwnAndComeBackAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    ASSERT_NO_FATAL_FAILURE(OpenCommandsPage());
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(VK_END, 1));
    // Twice "New Menu" at the start of "Standard": the second goes before the first.
    ASSERT_NO_FATAL_FAILURE(DropNewMenuAtTheStart(nMenuWidth));
    int nSecondWidth = 0;
    ASSERT_NO_FATAL_FAILURE(DropNewMenuAtTheStart(nSecondWidth));
    EXPECT_EQ(nMenuWidth, nSecondWidth);
    const POINT onSecond = OnMenu(0), onFirst = OnMenu(1);

    // The first one opened, empty; "Export" dropped into it.
    const RECT empty = OpenedBy(onFirst);
    ASSERT_GT(Height(empty), 0) << "the new menu does not open";
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(VK_HOME, 4));
    const POINT inFirst{(empty.left + empty.right) / 2, (empty.top + empty.bottom) / 2};
    ASSERT_NO_FATAL_FAILURE(
        DragAlone({CommandRow(2), POINT{onFirst.x, onFirst.y + 60}, onFirst, POINT{inFirst.x, inFirst.y - 1}, inFirst}));
    RECT withExport{};
    ASSERT_TRUE(MenuShows(withExport, [&] { return Width(withExport) > Width(empty); })) << "Export is not in the first menu";
    Shot(L"new-menu-first-with-export");

    // The second one still opens empty.
    const RECT second = OpenedBy(onSecond);
    Shot(L"new-menu-second-empty");
    EXPECT_EQ(Width(empty), Width(second)) << "the second menu shows what went into the first";
    EXPECT_EQ(Height(empty), Height(second));

    // "New Menu" dropped into the open first one: a menu inside it, and the
    // program goes on.
    ASSERT_NO_FATAL_FAILURE(ChooseCategory(VK_END, 1));
    const RECT first = OpenedBy(onFirst);
    ASSERT_EQ(Width(withExport), Width(first));
    ASSERT_EQ(Height(withExport), Height(first));
    // Straight into the open menu, over no entry of the bar.
    const POINT inExport{(first.left + first.right) / 2, first.bottom - 6};
    ASSERT_NO_FATAL_FAILURE(
        DragAlone({CommandRow(0), POINT{inExport.x, inExport.y + 80}, POINT{inExport.x, inExport.y - 1}, inExport}));
    EXPECT_FALSE(program->WaitForExit(500)) << "Orbalin ended";
    RECT nested{};
    EXPECT_TRUE(MenuShows(nested, [&] { return Height(nested) > Height(withExport); })) << "no menu in the first menu";
    Shot(L"new-menu-inside-the-first");
    ASSERT_NO_FATAL_FAILURE(CloseSheet());

    // Outside the sheet: what the two menus open, before and after a restart.
    const RECT firstBefore = OpenedBy(onFirst);
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
    const RECT secondBefore = OpenedBy(onSecond);
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
    EXPECT_GT(Width(firstBefore), Width(secondBefore));
    ASSERT_NO_FATAL_FAILURE(Close());
    ASSERT_NO_FATAL_FAILURE(Start());
    const RECT firstAfter = OpenedBy(onFirst);
    Shot(L"new-menu-first-after-restart");
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
    const RECT secondAfter = OpenedBy(onSecond);
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
    EXPECT_EQ(Width(firstBefore), Width(firstAfter));
    EXPECT_EQ(Height(firstBefore), Height(firstAfter));
    EXPECT_EQ(Width(secondBefore), Width(secondAfter));
    EXPECT_EQ(Height(secondBefore), Height(secondAfter));
    ASSERT_NO_FATAL_FAILURE(Close());

    // The saved layout damaged so that the inner menu names the first one: the
    // program starts and the first menu opens with its two entries.
    ASSERT_TRUE(CloseTheCircleInTheSavedLayout());
    ASSERT_NO_FATAL_FAILURE(Start());
    const RECT circle = OpenedBy(onFirst);
    Shot(L"new-menu-circle-cut");
    EXPECT_EQ(Width(firstBefore), Width(circle));
    EXPECT_EQ(Height(firstBefore), Height(circle));
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
}
