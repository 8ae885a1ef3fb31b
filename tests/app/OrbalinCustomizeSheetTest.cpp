// Orbalin's Customize sheet under real input, where its thread filters see the
// mouse and the keys: the names the New Toolbar dialog refuses, a second
// Customize while the sheet runs, the context menu of a menu's entry and the
// style and group commands of a button's, Reset after them, and drops onto a
// bar that must land where the user sees them land. (The dialog's last toolbar id is tested in process:
// 255 toolbars made here would take minutes.)
#include "OrbalinBars.h"

using namespace orbalintest;

namespace {

constexpr int kToolbarList = 9305;
constexpr int kNewButton = 9308;
constexpr int kToolbarName = 9329;

class OrbalinCustomizeSheet : public OrbalinCustomizing {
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

    // The program's shown windows titled "Customize".
    int ShownSheets() const
    {
        int n = 0;
        for (HWND hWnd : program->Windows())
            n += ::IsWindowVisible(hWnd) && WindowText(hWnd) == L"Customize" ? 1 : 0;
        return n;
    }
    // The bar as it shows once it has settled.
    testsupport::WindowCapture Shot(HWND bar)
    {
        RECT rc{};
        ::GetWindowRect(bar, &rc);
        return input.Capture(rc, bar);
    }
    // The mouse away from the bars and no tip over them, for pictures of a
    // bar: under the mouse a bar shows the tip of the button there across its
    // picture, 500 ms after the mouse comes to rest or 100 ms when the last
    // mouse message the tooltip saw was on another button, however long ago
    // (the mouse's way through the sheet during a drag tells the bar nothing).
    // Away from the bars, no tip comes up again.
    void MouseAwayFromTheBars()
    {
        input.MoveTo(AwayFromTheBars());
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownTip() == nullptr; }, 5000)) << "a tip stays over a bar";
    }
};

// The box around the pixels that differ between two shots of one size.
RECT Changed(const testsupport::WindowCapture& before, const testsupport::WindowCapture& after)
{
    RECT rc{after.Width(), after.Height(), 0, 0};
    for (int y = 0; y < std::min(before.Height(), after.Height()); ++y)
        for (int x = 0; x < std::min(before.Width(), after.Width()); ++x)
            if (before.At(x, y) != after.At(x, y)) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    return rc;
}

// A clear colour, as icons have and bars' backgrounds, captions and frames lack.
bool IsClearColour(COLORREF c)
{
    return std::max({GetRValue(c), GetGValue(c), GetBValue(c)}) - std::min({GetRValue(c), GetGValue(c), GetBValue(c)})
           > 60;
}

// The middles of the icons' columns across a side bar's shot, from the right.
std::vector<int> IconColumns(const testsupport::WindowCapture& shot)
{
    std::vector<int> columns;
    bool bInIcon = false;
    int nStart = 0;
    for (int x = shot.Width() - 1; x >= -1; --x) {
        const bool bIcon = x >= 0 && shot.CountPixels(RECT{x, 0, x + 1, shot.Height()}, IsClearColour) > 0;
        if (bIcon && !bInIcon)
            nStart = x;
        if (!bIcon && bInIcon)
            columns.push_back((nStart + x + 1) / 2);
        bInIcon = bIcon;
    }
    return columns;
}

// The box around the clearly coloured pixels (an icon's) of the area.
RECT ColouredBox(const testsupport::WindowCapture& shot, const RECT& area)
{
    RECT rc{area.right, area.bottom, area.left, area.top};
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, shot.Height()); ++y)
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, shot.Width()); ++x)
            if (IsClearColour(shot.At(x, y))) {
                rc.left = std::min<LONG>(rc.left, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.right = std::max<LONG>(rc.right, x + 1);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
    return rc;
}

// Whether the area of the shot shows, somewhere, the pixels of the part of
// another shot.
bool Shows(const testsupport::WindowCapture& shot, const RECT& area, const testsupport::WindowCapture& from,
           const RECT& part)
{
    const int w = part.right - part.left, h = part.bottom - part.top;
    for (int y = std::max<LONG>(area.top, 0); y + h <= std::min<LONG>(area.bottom, shot.Height()); ++y)
        for (int x = std::max<LONG>(area.left, 0); x + w <= std::min<LONG>(area.right, shot.Width()); ++x) {
            bool bSame = true;
            for (int dy = 0; dy < h && bSame; ++dy)
                for (int dx = 0; dx < w && bSame; ++dx)
                    bSame = shot.At(x + dx, y + dy) == from.At(part.left + dx, part.top + dy);
            if (bSame)
                return true;
        }
    return false;
}

// The customize selection's frame: the box around the black lines of at
// least 16 pixels (captions and icons have none that long).
RECT SelectionFrame(const testsupport::WindowCapture& shot)
{
    RECT rc{shot.Width(), shot.Height(), 0, 0};
    for (int y = 0; y < shot.Height(); ++y) {
        int run = 0;
        for (int x = 0; x <= shot.Width(); ++x) {
            if (x < shot.Width() && shot.At(x, y) == RGB(0, 0, 0)) {
                ++run;
                continue;
            }
            if (run >= 16) {
                rc.left = std::min<LONG>(rc.left, x - run);
                rc.right = std::max<LONG>(rc.right, x);
                rc.top = std::min<LONG>(rc.top, y);
                rc.bottom = std::max<LONG>(rc.bottom, y + 1);
            }
            run = 0;
        }
    }
    return rc;
}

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
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}

// Customize again while the sheet runs (the frame's command 35001, as the
// toolbars context menu gives it) opens no second sheet and leaves the first
// one customizing: its context menu still deletes a button.
TEST_F(OrbalinCustomizeSheet, CustomizeWhileTheSheetRunsOpensNoSecondSheet)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    ::PostMessageW(frame, WM_COMMAND, MAKEWPARAM(35001, 0), 0);
    EXPECT_FALSE(WizardDriver::WaitFor([&] { return ShownSheets() > 1; }, 1500));
    EXPECT_TRUE(::IsWindowVisible(sheet));

    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rcToolbar{};
    ::GetWindowRect(toolbar, &rcToolbar);
    const int nColoured = ColouredPixels(toolbar, frame);
    input.Click(POINT{rcToolbar.left + 200, (rcToolbar.top + rcToolbar.bottom) / 2}, true);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
    input.Press('D');
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(toolbar, frame) < nColoured; }, 5000));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    EXPECT_FALSE(WizardDriver::WaitFor([&] { return ShownSheets() > 0; }, 1500));
}

// While customizing, a right click on an entry of an open menu shows the
// entry's context menu over it, and the menu stays open; Escape closes the
// context menu alone.
TEST_F(OrbalinCustomizeSheet, AMenuEntrysContextMenuLeavesItsMenuOpen)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    HWND fileMenu = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenFileMenu(fileMenu));
    RECT rcFile{};
    ::GetWindowRect(fileMenu, &rcFile);
    // The first entry, "Add File(S)".
    input.Click(POINT{rcFile.left + 40, rcFile.top + 12}, true);
    HWND contextMenu = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        for (HWND hWnd : ShownPopups())
            if (hWnd != fileMenu)
                contextMenu = hWnd;
        return contextMenu != nullptr;
    }, 10000));
    EXPECT_TRUE(::IsWindowVisible(fileMenu)) << "the menu closed";
    RECT rcContext{};
    ::GetWindowRect(contextMenu, &rcContext);
    SaveShot(input.Capture(RECT{rcFile.left, rcFile.top, std::max(rcFile.right, rcContext.right),
                                std::max(rcFile.bottom, rcContext.bottom)},
                           contextMenu),
             L"customize-menu-entry-context-menu");
    input.Press(VK_ESCAPE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindowVisible(contextMenu); }, 5000));
    EXPECT_TRUE(::IsWindowVisible(fileMenu)) << "the menu closed with its entry's context menu";
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}

// On "Export" of "Standard", by its context menu: Text Only drops its icon,
// Image and Text and Default Style bring it back, Begin a Group puts a
// separator before it. After "Help" is deleted too, Reset on the Toolbars page
// brings the bar back as it was.
TEST_F(OrbalinCustomizeSheet, StylesAndAGroupByTheContextMenuAndResetUndoesThem)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    ASSERT_NO_FATAL_FAILURE(MouseAwayFromTheBars());
    RECT rc{};
    ::GetWindowRect(toolbar, &rc);
    const int y = (rc.top + rc.bottom) / 2;
    const int nWidth = rc.right - rc.left;
    const int nColoured = ColouredPixels(toolbar, frame);
    ASSERT_GT(nColoured, 100);
    int nShift = 0;   // how far the group mark moved "Export" and what follows it
    // A command of the context menu of the button at x, by its mnemonic.
    const auto command = [&](int x, WORD key) {
        // Far enough from the last press not to make a double click of it.
        ::Sleep(::GetDoubleClickTime() + 100);
        input.Click(POINT{x + nShift, y}, true);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
        input.Press(key);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));
        input.MoveTo(AwayFromTheBars());
    };
    const int onExport = rc.left + 200, onHelp = rc.left + 246;
    const auto iconShows = [&](bool bShows) {
        return WizardDriver::WaitFor([&] {
            const int n = ColouredPixels(Standard(), frame);
            return bShows ? n == nColoured : n < nColoured - 20;
        }, 5000);
    };

    ASSERT_NO_FATAL_FAILURE(command(onExport, 'T'));
    EXPECT_TRUE(iconShows(false)) << "Text Only";
    ASSERT_NO_FATAL_FAILURE(command(onExport, 'A'));
    EXPECT_TRUE(iconShows(true)) << "Image and Text";
    ASSERT_NO_FATAL_FAILURE(command(onExport, 'T'));
    EXPECT_TRUE(iconShows(false)) << "Text Only again";
    ASSERT_NO_FATAL_FAILURE(command(onExport, 'U'));
    EXPECT_TRUE(iconShows(true)) << "Default Style";
    ASSERT_NO_FATAL_FAILURE(command(onExport, 'G'));
    RECT rcGrouped{};
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        ::GetWindowRect(Standard(), &rcGrouped);
        return rcGrouped.right - rcGrouped.left > nWidth;
    }, 5000)) << "Begin a Group: a separator before it";
    nShift = (rcGrouped.right - rcGrouped.left) - nWidth;
    SaveShot(input.Capture(rcGrouped, Standard()), L"customize-styles-and-group");
    ASSERT_NO_FATAL_FAILURE(command(onHelp, 'D'));
    EXPECT_TRUE(iconShows(false)) << "Help deleted";

    ASSERT_NO_FATAL_FAILURE(ResetStandard(sheet));
    EXPECT_TRUE(iconShows(true)) << "after Reset";
    RECT rcReset{};
    ::GetWindowRect(Standard(), &rcReset);
    EXPECT_EQ(nWidth, rcReset.right - rcReset.left);
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}

// A button dragged away and back onto its own place: the bar is as before,
// pixel for pixel (the button selected before and after).
TEST_F(OrbalinCustomizeSheet, ADropOnItsOwnPlaceChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rc{};
    ::GetWindowRect(toolbar, &rc);
    const int y = (rc.top + rc.bottom) / 2;
    // "Add Domino File(S)", the second button, right of its middle: dropped
    // there after a move of more than a few pixels it would take a group
    // mark, dropped back within them it keeps everything. "Help", the fourth.
    const POINT onDomino{rc.left + 150, y}, onHelp{rc.left + 246, y};
    input.Click(onDomino);
    ASSERT_NO_FATAL_FAILURE(MouseAwayFromTheBars());
    ::Sleep(::GetDoubleClickTime() + 100);
    const testsupport::WindowCapture before = Shot(toolbar);
    ASSERT_NO_FATAL_FAILURE(Drag({onDomino, POINT{onDomino.x + 30, y}, onHelp, POINT{onDomino.x + 2, y},
                                  POINT{onDomino.x + 1, y}}));
    ASSERT_NO_FATAL_FAILURE(MouseAwayFromTheBars());
    // The bar's repaint after the drop reaches the screen later: looked at
    // until it is the bar before the drag again, with a bound.
    ::GetWindowRect(toolbar, &rc);
    const testsupport::WindowCapture after =
        input.CaptureWhen(rc, [&](const testsupport::WindowCapture& shot) { return shot.Rgb() == before.Rgb(); });
    EXPECT_EQ(before.Width(), after.Width());
    const RECT changed = Changed(before, after);
    EXPECT_TRUE(before.Rgb() == after.Rgb())
        << "changed from " << changed.left << "," << changed.top << " to " << changed.right << "," << changed.bottom;
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}

// "Standard" docked on the left of a short frame lays its buttons out in
// columns while the sheet runs (no bar hides buttons then). "Export" dragged
// from the Commands page to between two columns shows the drop marker, and
// the copy lands there: selected, in the column of the button the marker
// stood on, right before it.
TEST_F(OrbalinCustomizeSheet, ADropBetweenTwoColumnsOfASideBarLandsWhereTheMarkerShowed)
{
    RECT rcFrame{}, rcLeft{};
    ::GetWindowRect(frame, &rcFrame);
    ::GetWindowRect(::GetDlgItem(frame, kLeftDockBarId), &rcLeft);
    ASSERT_NO_FATAL_FAILURE(DragStandard(POINT{rcLeft.left + 2, (rcFrame.top + rcFrame.bottom) / 2}));
    HWND toolbar = Standard();
    ASSERT_EQ(::GetDlgItem(frame, kLeftDockBarId), ::GetAncestor(toolbar, GA_PARENT));
    ::SetWindowPos(frame, nullptr, 0, 0, rcFrame.right - rcFrame.left, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));

    // The columns: where the bar's icons are, across its width.
    RECT rcBar{};
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        ::GetWindowRect(toolbar, &rcBar);
        return rcBar.right - rcBar.left > rcBar.bottom - rcBar.top;
    }, 5000)) << "no columns";
    // The mouse still rests where it opened the sheet, on the bar.
    ASSERT_NO_FATAL_FAILURE(MouseAwayFromTheBars());
    // The bar is repainted in columns after it takes its new shape: looked at
    // until two captures in a row agree and show two columns, with a bound.
    testsupport::WindowCapture previous;
    const testsupport::WindowCapture before = input.CaptureWhen(rcBar, [&](const testsupport::WindowCapture& shot) {
        const bool bSteady = shot.Rgb() == previous.Rgb();
        previous = shot;
        return bSteady && IconColumns(shot).size() >= 2;
    });
    const std::vector<int> columns = IconColumns(before);
    ASSERT_GE(columns.size(), 2u);
    // Between the first two columns, above the middle of the first row.
    const POINT between{rcBar.left + (columns[0] + columns[1]) / 2, rcBar.top + 14};

    input.PressWith({VK_MENU}, 'C');
    HWND commands = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (commands = FindDescendant(sheet, 9327)) != nullptr; }, 10000));
    RECT rcList{};
    ::GetWindowRect(commands, &rcList);
    const int nItem = static_cast<int>(::SendMessageW(commands, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(nItem, 0);
    const POINT onExport{rcList.left + 40, rcList.top + 2 + nItem * 2 + nItem / 2};
    input.ButtonDown(onExport);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
    input.MoveTo(POINT{(onExport.x + between.x) / 2, between.y});
    input.MoveTo(POINT{between.x + 1, between.y});
    input.MoveTo(between);
    const testsupport::WindowCapture marked =
        input.CaptureWhen(rcBar, [&](const testsupport::WindowCapture& shot) { return shot.Rgb() != before.Rgb(); });
    SaveShot(marked, L"customize-marker-between-columns");
    const RECT marker = Changed(before, marked);
    input.ButtonUp(between);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    ASSERT_LT(marker.left, marker.right) << "no marker";

    // The copy is selected; the button the marker stood on follows it in its
    // column, whatever the columns became. The mouse rested on the bar after
    // the drop: a tip there would hide part of the selection's frame.
    ASSERT_NO_FATAL_FAILURE(MouseAwayFromTheBars());
    RECT selection{};
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        selection = SelectionFrame(Shot(toolbar));
        return selection.bottom - selection.top > 16;   // both its lines, above and below the button
    }, 5000)) << "no selection";
    // The icon of the button the marker stood on, and where it is now: in
    // the copy's column, right below it.
    const int nHeight = selection.bottom - selection.top;
    const RECT icon = ColouredBox(before, RECT{marker.left, marker.top, marker.right, marker.top + nHeight});
    ASSERT_LT(icon.left, icon.right) << "no button under the marker";
    const RECT below{selection.left, selection.bottom, selection.right, selection.bottom + nHeight};
    // The bar's repaint with the mouse away reaches the screen later: looked at until it shows, with a bound.
    RECT rcDropped{};
    ::GetWindowRect(toolbar, &rcDropped);
    const testsupport::WindowCapture dropped = input.CaptureWhen(
        rcDropped, [&](const testsupport::WindowCapture& shot) { return Shows(shot, below, before, icon); });
    SaveShot(dropped, L"customize-dropped-between-columns");
    EXPECT_TRUE(Shows(dropped, below, before, icon)) << "the button under the marker is not the one after the copy";
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}
