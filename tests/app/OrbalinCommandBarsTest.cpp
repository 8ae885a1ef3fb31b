// Orbalin's command bars as a user meets them: the bars at start (with and
// without visual styles, see CMakeLists.txt), the File menu by keyboard and
// its entries without tips under the mouse, the status line, and a toolbar dragged
// out that is still there after a restart (floating, above the frame, also once
// a click moved the focus into the frame), with the bar state under the
// profile's key. Keys go in with SendInput and the mouse in the X server
// (xdotool), as real input reaches the bars' hooks.
#include "OrbalinBars.h"

using namespace orbalintest;

TEST_F(OrbalinBars, StartShowsTheMenuBarTheStandardToolbarAndTheStatusBar)
{
    HWND menuBar = ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Menu Bar");
    ASSERT_NE(nullptr, menuBar);
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return WindowText(status) == L"Ready"; }, 5000));
    EXPECT_EQ(4, static_cast<int>(::SendMessageW(status, SB_GETPARTS, 0, 0)));
    RECT rcTop{}, rcStatus{};
    ::GetWindowRect(menuBar, &rcTop);
    RECT rcToolbar{};
    ::GetWindowRect(toolbar, &rcToolbar);
    rcTop.bottom = rcToolbar.bottom;
    rcTop.right = rcToolbar.right;
    ::GetWindowRect(status, &rcStatus);
    // Text in the menu bar, and under the toolbar's icons.
    const int menuHeight = static_cast<int>(::GetSystemMetrics(SM_CYMENU));
    const int toolbarTop = rcToolbar.top - rcTop.top;
    const int toolbarHeight = rcToolbar.bottom - rcToolbar.top;
    const auto menuText = [&](const testsupport::WindowCapture& bars) {
        return bars.HasTextLikePixels(RECT{0, 0, 80, menuHeight}, 10);
    };
    const auto toolbarText = [&](const testsupport::WindowCapture& bars) {
        return bars.HasTextLikePixels(RECT{0, toolbarTop + toolbarHeight / 2, bars.Width(), toolbarTop + toolbarHeight},
                                      60);
    };
    // The icons: pixels of colour in the upper half of the toolbar.
    const auto icons = [&](const testsupport::WindowCapture& bars) {
        return bars.CountPixels(RECT{0, toolbarTop, bars.Width(), toolbarTop + toolbarHeight / 2}, [](COLORREF c) {
            const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
            const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
            return hi - lo > 60;
        });
    };
    const auto statusText = [](const testsupport::WindowCapture& shot) {
        return shot.HasTextLikePixels(RECT{0, 0, 60, shot.Height()}, 8);
    };
    // The program paints the bars after its windows show: looked at until they
    // show what is checked, with a bound.
    testsupport::WindowCapture bars, statusShot;
    WizardDriver::WaitFor([&] {
        bars = testsupport::WindowCapture::FromScreen(rcTop, frame);
        statusShot = testsupport::WindowCapture::FromScreen(rcStatus, frame);
        return menuText(bars) && toolbarText(bars) && icons(bars) > 40 && statusText(statusShot);
    }, 5000);
    bars.SavePng(testsupport::TestOutputPath(L"app\\orbalin-bars-" + StyleName() + L".png"));
    statusShot.SavePng(testsupport::TestOutputPath(L"app\\orbalin-status-" + StyleName() + L".png"));
    EXPECT_TRUE(menuText(bars));
    EXPECT_TRUE(toolbarText(bars));
    EXPECT_GT(icons(bars), 40);
    EXPECT_TRUE(statusText(statusShot));
}

TEST_F(OrbalinBars, AltFOpensFileItsEntryShowsItsDescriptionAndAddFilesReachesStepOne)
{
    WizardDriver driver(*program);
    PressChord({VK_MENU, 'F'});
    HWND popup = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (popup = ShownPopup()) != nullptr; }, 10000));
    // Opened by keyboard, the menu selects its first entry: its description is on the status line.
    EXPECT_TRUE(WizardDriver::WaitFor(
        [&] { return WindowText(status) == L"Add NSF files from this computer to the list"; }, 5000))
        << "status: " << testing::PrintToString(WindowText(status));
    input.Press(VK_RETURN);
    HWND dialog = driver.WaitForDialog(L"Open", 10000);
    ASSERT_NE(nullptr, dialog);
    EXPECT_FALSE(::IsWindowVisible(popup));
    EXPECT_EQ(L"Ready", WindowText(status));
    WizardDriver::Click(dialog, IDCANCEL);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(dialog); }));
}

// Orbalin's menus keep the command bars' default: their entries show no tips, while
// the toolbar's buttons do (the tip rules of popups are tested in the host).
TEST_F(OrbalinBars, MenuEntriesShowNoTipsWhereToolbarButtonsDo)
{
    ASSERT_NO_FATAL_FAILURE(RestOnFileEntry());
    EXPECT_FALSE(WizardDriver::WaitFor([&] { return ShownTip() != nullptr; }, 3000)) << "a tip in the File menu";
    input.Press(VK_ESCAPE);
    input.Press(VK_ESCAPE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rc{};
    ::GetWindowRect(toolbar, &rc);
    input.MoveTo(POINT{rc.left + 30, (rc.top + rc.bottom) / 2});
    input.MoveTo(POINT{rc.left + 32, (rc.top + rc.bottom) / 2 + 1});
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ShownTip() != nullptr; }, 10000)) << "no tip on the toolbar";
    // Left where the toolbar is, the mouse would put its buttons' texts on the
    // status line of the next start.
    input.MoveTo(AwayFromTheBars());
}

TEST_F(OrbalinBars, ASideButtonsHoverTextShowsInTheMessagePane)
{
    HWND help = ::GetDlgItem(::GetDlgItem(frame, kViewId), 5);
    ASSERT_NE(nullptr, help);
    ::PostMessageW(help, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return WindowText(status) == L"Orbalin Help file"; }, 5000))
        << testing::PrintToString(WindowText(status));
}

TEST_F(OrbalinBars, TheBarStateIsSavedAtCloseAndADraggedToolbarComesBackWhereItWasPut)
{
    // To the left dock bar: after a restart it is docked there.
    RECT rcFrame{}, rcLeft{};
    ::GetWindowRect(frame, &rcFrame);
    ::GetWindowRect(::GetDlgItem(frame, kLeftDockBarId), &rcLeft);
    const int yMiddle = (rcFrame.top + rcFrame.bottom) / 2;
    ASSERT_NO_FATAL_FAILURE(DragStandard(POINT{rcLeft.left + 2, yMiddle}));
    EXPECT_EQ(::GetDlgItem(frame, kLeftDockBarId), ::GetAncestor(Standard(), GA_PARENT));
    ASSERT_NO_FATAL_FAILURE(Close());

    const std::vector<std::wstring> names = BarStateSections::Names();
    for (const wchar_t* name : {L"CommandBars-Summary", L"CommandBars-Bar0", L"CommandBars-Bar1",
                                L"CommandBars-DockBar0", L"CommandBars-DockBar2", L"CommandBars-Options"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << testing::PrintToString(name);
    // The frame customizes: the layout of the bars' contents is saved as well.
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), L"CommandBars-Controls"));
    EXPECT_EQ(2u, BarStateSections::Value(L"CommandBars-Summary", L"Bars"));
    EXPECT_EQ(214u, BarStateSections::Value(L"CommandBars-DockBar2", L"Bar#1"));

    ASSERT_NO_FATAL_FAILURE(Start());
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(::GetDlgItem(frame, kLeftDockBarId), ::GetAncestor(toolbar, GA_PARENT));
    EXPECT_TRUE(::IsWindowVisible(toolbar));

    // Out of the left dock bar into the middle of the frame: it floats there,
    // and after another restart it floats at the same place.
    const POINT away{(rcFrame.left + rcFrame.right) / 2, yMiddle};
    ASSERT_NO_FATAL_FAILURE(DragStandard(away));
    toolbar = Standard();
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(toolbar, GA_PARENT));
    RECT rcFloat{};
    ::GetWindowRect(toolbar, &rcFloat);
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(1u, BarStateSections::Value(L"CommandBars-Bar1", L"Floating"));

    ASSERT_NO_FATAL_FAILURE(Start());
    toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    EXPECT_EQ(::GetDesktopWindow(), ::GetAncestor(toolbar, GA_PARENT));
    EXPECT_EQ(frame, ::GetWindow(toolbar, GW_OWNER));
    // It shows once the frame has come up, at the program's idle time.
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ::IsWindowVisible(toolbar) != FALSE; }, 5000));
    RECT rcAgain{};
    ::GetWindowRect(toolbar, &rcAgain);
    EXPECT_EQ(rcFloat.left, rcAgain.left);
    EXPECT_EQ(rcFloat.top, rcAgain.top);
    EXPECT_EQ(rcFloat.right - rcFloat.left, rcAgain.right - rcAgain.left);
    // Above the maximised frame, in reach of the mouse: the window at its
    // caption is the bar, and the screen shows its icons there.
    const POINT onCaption{rcAgain.left + 12, rcAgain.top + 8};
    const auto expectAboveTheFrame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return ::WindowFromPoint(onCaption) == toolbar; }, 5000))
            << "the window there: " << ::WindowFromPoint(onCaption);
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(toolbar, toolbar) > 40; }, 5000))
            << ColouredPixels(toolbar, toolbar) << " coloured pixels";
    };
    expectAboveTheFrame("at start");

    // A click into step 1's list of databases, away from the bar, moves the
    // keyboard focus into the frame; the bar stays above it.
    HWND list = WizardDriver::ChildOfClass(FirstStep(), WC_LISTVIEWW);
    ASSERT_NE(nullptr, list);
    ASSERT_NE(list, Focus());
    RECT rcList{};
    ::GetWindowRect(list, &rcList);
    input.Click(POINT{rcList.left + 40, rcList.bottom - 20});
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Focus() == list; }, 5000)) << "the focus: " << Focus();
    // The program has handled what the click brought before it answers.
    ::SendMessageTimeoutW(frame, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    expectAboveTheFrame("after a click into the list");
}

namespace {

// The first button of a bar: just right of its gripper.
POINT onExport0(const RECT& rcBar)
{
    return POINT{rcBar.left + 14, (rcBar.top + rcBar.bottom) / 2};
}

} // namespace

// The Customize entry of the toolbars context menu opens the sheet; a toolbar
// made on its Toolbars page gets "Export" dragged from the Commands page and
// "Help" copied from "Standard" with Ctrl; a drag ended by Escape changes
// nothing, "Export" dragged off the bar is gone; the bar comes back after a
// restart through the saved layout as it was left.
TEST_F(OrbalinBars, CustomizeMakesAToolbarThatGetsACommandAndComesBackAfterARestart)
{
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rcToolbar{};
    ::GetWindowRect(toolbar, &rcToolbar);
    HWND sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    HWND newButton = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (newButton = FindDescendant(sheet, 9308)) != nullptr; }, 10000));
    EXPECT_EQ(L"Close", WindowText(::GetDlgItem(sheet, IDCANCEL)));
    RECT rcSheet{};
    ::GetWindowRect(sheet, &rcSheet);
    SaveShot(input.Capture(rcSheet, sheet), L"customize-toolbars-page");

    // A closing question of the frame is refused while the sheet runs.
    ::PostMessageW(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(nullptr, program->WaitForMessageBox(L"Are you sure , You want to close the software?", 1500));

    // New...: the suggested name, replaced by the typed one.
    input.Click(Center(newButton));
    HWND dialog = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (dialog = ShownWindow(L"New Toolbar")) != nullptr; }, 10000));
    EXPECT_EQ(L"Custom 1", WindowText(::GetDlgItem(dialog, 9329)));
    input.PressWith({VK_SHIFT}, 'M');
    for (WORD key : {'I', 'N', 'E'})
        input.Press(key);
    input.Press(VK_RETURN);
    HWND mine = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        return (mine = ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Mine")) != nullptr
               && ::IsWindowVisible(mine);
    }, 10000));
    RECT rcEmpty{};
    ::GetWindowRect(mine, &rcEmpty);
    // Empty: no icon once its first paint reaches the screen (until then its
    // place may still show what lay there before).
    int nEmptyColour = -1;
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return (nEmptyColour = ColouredPixels(mine, frame)) == 0; }, 5000))
        << nEmptyColour << " coloured pixels";

    // Alt+C: the Commands page; "Export" is the third command of "File".
    input.PressWith({VK_MENU}, 'C');
    HWND commands = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (commands = FindDescendant(sheet, 9327)) != nullptr; }, 10000));
    RECT rcList{};
    ::GetWindowRect(commands, &rcList);
    // Once the page shows its commands.
    const RECT rcListInSheet{rcList.left - rcSheet.left, rcList.top - rcSheet.top, rcList.right - rcSheet.left,
                             rcList.bottom - rcSheet.top};
    SaveShot(input.CaptureWhen(rcSheet, [&](const testsupport::WindowCapture& shot) {
                 return shot.HasTextLikePixels(rcListInSheet, 40);
             }),
             L"customize-commands-page");
    // The new bar where the frame's layout put it.
    ::GetWindowRect(mine, &rcEmpty);
    const int nItem = static_cast<int>(::SendMessageW(commands, LB_GETITEMHEIGHT, 0, 0));
    ASSERT_GT(nItem, 0);
    const POINT export_{rcList.left + 40, rcList.top + 2 + nItem * 2 + nItem / 2};
    const POINT onMine{(rcEmpty.left + rcEmpty.right) / 2 + 4, (rcEmpty.top + rcEmpty.bottom) / 2};
    RECT rcFrame{};
    ::GetWindowRect(frame, &rcFrame);
    RECT rcBars{std::max(0L, rcFrame.left), std::max(0L, rcFrame.top), 500, rcEmpty.bottom + 8};
    const auto beforeDrag = testsupport::WindowCapture::FromScreen(rcBars, frame);
    input.ButtonDown(export_);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
    input.MoveTo(POINT{(export_.x + onMine.x) / 2, (export_.y + onMine.y) / 2});
    input.MoveTo(onMine);
    input.MoveTo(POINT{onMine.x + 1, onMine.y});
    // The frame in customize mode with the drop marker on the new toolbar, once it shows.
    SaveShot(input.CaptureWhen(rcBars, [&](const testsupport::WindowCapture& shot) { return shot.Rgb() != beforeDrag.Rgb(); }),
             L"customize-drop-marker");
    input.ButtonUp(onMine);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    // The copy of "Export" shows its icon on the new bar.
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(mine, frame) > 20; }, 5000));
    RECT rcWithExport{};
    ::GetWindowRect(mine, &rcWithExport);
    // The bar shows the copy (above): the same paint drew its selection.
    SaveShot(testsupport::WindowCapture::FromScreen(rcBars, frame), L"customize-selection");

    // "Help" copied from "Standard" with Ctrl held: both bars have it.
    const int nMineColour = ColouredPixels(mine, frame);
    const POINT onHelp{rcToolbar.left + 246, (rcToolbar.top + rcToolbar.bottom) / 2};
    const RECT rcHelpIcon{onHelp.x - 12, rcToolbar.top, onHelp.x + 12, onHelp.y};
    const int nStandardColour = ColouredPixels(rcHelpIcon, frame);
    ASSERT_GT(nStandardColour, 20);
    const POINT afterExport{rcWithExport.right - 12, onMine.y};
    // Ctrl goes down first: every move of the drag then carries it.
    input.HoldModifier(L"ctrl", true);
    input.ButtonDown(onHelp);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
    input.MoveTo(POINT{onHelp.x, onMine.y});
    input.MoveTo(afterExport);
    input.MoveTo(POINT{afterExport.x + 1, afterExport.y});
    input.ButtonUp(afterExport);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    input.HoldModifier(L"ctrl", false);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(mine, frame) > nMineColour + 20; }, 5000));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(rcHelpIcon, frame) >= nStandardColour; }, 5000));
    const int nMineWithHelp = ColouredPixels(mine, frame);

    // Escape or a right click during a drag: nothing moves. (A press this
    // soon on the same place would make a double click of the last one.) The
    // buttons go up away from the bars, where a right button opens no menu.
    RECT rcMine{};
    ::GetWindowRect(mine, &rcMine);
    const POINT onMineEnd{rcMine.right - 6, onMine.y};
    for (const bool bRightClick : {false, true}) {
        SCOPED_TRACE(bRightClick ? "right click" : "Escape");
        ::Sleep(::GetDoubleClickTime() + 100);
        input.ButtonDown(onHelp);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
        input.MoveTo(POINT{onHelp.x, onMine.y});
        input.MoveTo(onMineEnd);
        if (bRightClick)
            input.ButtonDown(onMineEnd, true);
        else
            input.Press(VK_ESCAPE);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
        input.MoveTo(AwayFromTheBars());
        if (bRightClick)
            input.ButtonUp(AwayFromTheBars(), true);
        input.ButtonUp(AwayFromTheBars());
        EXPECT_EQ(nMineWithHelp, ColouredPixels(mine, frame));
        EXPECT_GE(ColouredPixels(rcHelpIcon, frame), nStandardColour);
    }

    // "Export" dragged off its bar into the wizard: gone from the bar.
    RECT rcView{};
    ::GetWindowRect(::GetDlgItem(frame, kViewId), &rcView);
    const POINT inWizard{(rcView.left + rcView.right) / 2, (rcView.top + rcView.bottom) / 2};
    ::Sleep(::GetDoubleClickTime() + 100);
    input.ButtonDown(onExport0(rcWithExport));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
    input.MoveTo(POINT{inWizard.x, onMine.y + 40});
    input.MoveTo(inWizard);
    input.ButtonUp(inWizard);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(mine, frame) < nMineWithHelp; }, 5000));
    const int nMineHelpOnly = ColouredPixels(mine, frame);
    ::GetWindowRect(mine, &rcWithExport);

    // The remaining button's context menu, with the palette of Change Button Image.
    const POINT onExport = onExport0(rcWithExport);
    input.Click(onExport, true);
    HWND menu = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (menu = ShownPopup()) != nullptr; }, 10000));
    input.Press('B');
    RECT rcMenu{};
    ::GetWindowRect(menu, &rcMenu);
    // Once the palette of images shows beside the menu: its icons' colours.
    const int nMenuWidth = rcMenu.right - rcMenu.left;
    SaveShot(input.CaptureWhen(RECT{rcMenu.left, rcMenu.top, rcMenu.right + 200, rcMenu.bottom + 120},
                               [&](const testsupport::WindowCapture& shot) {
                                   return shot.CountPixels(RECT{nMenuWidth, 0, shot.Width(), shot.Height()}, [](COLORREF c) {
                                       const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                                       const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
                                       return hi - lo > 60;
                                   }) > 40;
                               }),
             L"customize-context-menu");
    input.Press(VK_ESCAPE);
    input.Press(VK_ESCAPE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));

    // Alt+B: back to the Toolbars page; "Standard" reset after its question.
    input.PressWith({VK_MENU}, 'B');
    ASSERT_NO_FATAL_FAILURE(ResetStandard(sheet));
    EXPECT_GE(ColouredPixels(rcHelpIcon, frame), nStandardColour);

    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    HWND mineAgain = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        for (int id : {kTopDockBarId, 59422, kLeftDockBarId, 59421})
            if ((mineAgain = ::FindWindowExW(::GetDlgItem(frame, id), nullptr, nullptr, L"Mine")) != nullptr)
                return true;
        return false;
    }, 10000));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ColouredPixels(mineAgain, frame) == nMineHelpOnly; }, 5000))
        << ColouredPixels(mineAgain, frame) << " coloured pixels, " << nMineHelpOnly << " before the restart";
}


// While the sheet runs, a click into the frame's wizard does nothing while the
// bars still take the mouse; a button renamed through its context menu's Name
// box keeps the name in the saved layout; a user's toolbar is renamed and
// deleted after its question, and "Standard" is reset after its own.
TEST_F(OrbalinBars, WhileCustomizingTheWizardIsStillAndTheContextMenuAndToolbarsPageEditTheBars)
{
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rcToolbar{};
    ::GetWindowRect(toolbar, &rcToolbar);
    HWND sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));

    // The wizard's "Add File(s)" is still: no file dialog opens.
    WizardDriver driver(*program);
    HWND addFiles = FindButton(frame, L"Add File(s)");
    ASSERT_NE(nullptr, addFiles);
    input.Click(Center(addFiles));
    EXPECT_EQ(nullptr, driver.WaitForDialog(L"Open", 1500));

    // Name: typed into the context menu's box of the toolbar's third button ("Export"),
    // in small letters as the keys give them without Shift.
    const POINT onExport{rcToolbar.left + 200, (rcToolbar.top + rcToolbar.bottom) / 2};
    input.Click(onExport, true);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
    input.Press('N');
    for (WORD key : {'X', 'Y', 'Z', 'Z', 'Y', 'Q'})
        input.Press(key);
    input.Press(VK_RETURN);
    // The box keeps the menu open: the first Escape leaves the box, the second the menu.
    input.Press(VK_ESCAPE);
    input.Press(VK_ESCAPE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));

    // A user's toolbar: made, renamed, then deleted after its question.
    HWND newButton = FindDescendant(sheet, 9308);
    ASSERT_NE(nullptr, newButton);
    input.Click(Center(newButton));
    HWND dialog = driver.WaitForDialog(L"New Toolbar", 10000);
    ASSERT_NE(nullptr, dialog);
    input.Press(VK_RETURN);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(dialog); }, 5000));
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        return ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Custom 1") != nullptr;
    }, 5000));
    // The new bar is the list's third row: selected by the keyboard, then renamed.
    HWND list = FindDescendant(sheet, 9305);
    ASSERT_NE(nullptr, list);
    RECT rcList{};
    ::GetWindowRect(list, &rcList);
    const int nRow = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    input.Click(POINT{rcList.left + 60, rcList.top + 2 + nRow * 2 + nRow / 2});
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == 2; }, 5000));
    input.Click(Center(FindDescendant(sheet, 9309)));
    dialog = driver.WaitForDialog(L"Rename Toolbar", 10000);
    ASSERT_NE(nullptr, dialog);
    input.PressWith({VK_SHIFT}, 'M');
    for (WORD key : {'I', 'N', 'E'})
        input.Press(key);
    input.Press(VK_RETURN);
    // The row shows the new name ("Mine", 4 letters, in place of "Custom 1").
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::SendMessageW(list, LB_GETTEXTLEN, 2, 0) == 4; }, 5000));
    EXPECT_EQ(2, ::SendMessageW(list, LB_GETCURSEL, 0, 0));
    input.Click(Center(FindDescendant(sheet, 9310)));
    HWND question = program->WaitForMessageBox(L"Are you sure you want to delete the 'Mine' toolbar?", 10000);
    ASSERT_NE(nullptr, question);
    PressButton(question, IDOK);
    ASSERT_TRUE(WizardDriver::WaitFor([&] {
        return ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Custom 1") == nullptr;
    }, 5000));
    EXPECT_EQ(2, ::SendMessageW(list, LB_GETCOUNT, 0, 0));
    EXPECT_EQ(LB_ERR, ::SendMessageW(list, LB_GETCURSEL, 0, 0));

    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
    // The wizard takes the mouse again once the sheet is closed.
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::GetForegroundWindow() == frame; }, 10000));
    input.Click(Center(addFiles));
    HWND open = driver.WaitForDialog(L"Open", 10000);
    ASSERT_NE(nullptr, open);
    WizardDriver::Click(open, IDCANCEL);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(open); }));
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_NE(std::wstring::npos, SavedLayout().find(L"xyzzyq"));
}
