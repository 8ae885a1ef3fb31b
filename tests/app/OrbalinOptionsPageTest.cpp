// The Options page of Orbalin's Customize sheet as a user meets it: its check
// boxes each turn their own option over and grey the options that depend on
// them, Large icons doubles the toolbar at once, resetting the usage data asks
// first and the emptied record stays empty after a restart, and a chosen menu
// animation is the next menu's.
#include "OrbalinBars.h"

#include "CXTPCommandBarsOptions.h"
#include "CXTPPropExchangeRegistry.h"

#include <atomic>
#include <map>
#include <thread>

using namespace orbalintest;

namespace {

constexpr int kFullMenus = 9340;
constexpr int kAfterDelay = 9341;
constexpr int kResetData = 9342;
constexpr int kLargeIcons = 9343;
constexpr int kScreenTips = 9344;
constexpr int kShortcutTips = 9345;
constexpr int kPersonalizedCaption = 9352;
constexpr int kOtherCaption = 9353;
constexpr int kAnimation = 9410;
constexpr UINT kPrintCommand = 57607;
constexpr wchar_t kResetQuestion[] =
    L"This will delete the record of the commands you've used in this application and restore the default set of "
    L"visible commands to the menus and toolbars.  It will not undo any explicit customizations.   Are you sure you "
    L"want to do this?";

bool IsChecked(HWND button)
{
    return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The command bars' options as the program keeps them in the profile.
class StoredOptions {
public:
    // Loads what the profile holds (members keep their defaults where it holds nothing).
    StoredOptions()
    {
        Exchange(TRUE);
    }
    void Store()
    {
        Exchange(FALSE);
    }
    CXTPCommandBarsOptions options;

private:
    void Exchange(BOOL bLoading)
    {
        HKEY hKey = nullptr;
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, kProfile, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr)
            != ERROR_SUCCESS)
            return;
        {
            CXTPPropExchangeRegistry px(bLoading, hKey, L"CommandBars-Options");
            options.DoPropExchange(&px, TRUE);
        }
        ::RegCloseKey(hKey);
    }
};

class OrbalinOptionsPage : public OrbalinBars {
protected:
    // The sheet open on its Options page (Alt+O, as the tab's mnemonic says).
    void OpenOptions()
    {
        ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
        input.PressWith({VK_MENU}, 'O');
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Item(kFullMenus) != nullptr; }, 10000));
    }
    void CloseSheet()
    {
        input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownWindow(L"Customize") == nullptr; }, 10000));
    }
    HWND Item(int nID) const { return FindDescendant(sheet, nID); }
    void ClickItem(int nID)
    {
        HWND hWnd = Item(nID);
        ASSERT_NE(nullptr, hWnd) << nID;
        input.Click(Center(hWnd));
    }
    // Picks the animation by its first letter in the combo box, reached by its
    // label's mnemonic (Return would close the sheet).
    void ChooseAnimation(WORD key, const std::wstring& name)
    {
        input.PressWith({VK_MENU}, 'M');
        ASSERT_TRUE(WizardDriver::WaitFor([&] {
            GUITHREADINFO info{sizeof(info)};
            ::GetGUIThreadInfo(::GetWindowThreadProcessId(sheet, nullptr), &info);
            return info.hwndFocus == Item(kAnimation);
        }, 5000));
        input.Press(key);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return WindowText(Item(kAnimation)) == name; }, 5000))
            << testing::PrintToString(WindowText(Item(kAnimation)));
    }

    HWND sheet = nullptr;
};

} // namespace

// The page shows the options as they are; Always show full menus greys Show
// full menus after a short delay, ScreenTips off greys the shortcut keys, and
// Large icons makes the toolbar's buttons twice as big while the sheet is
// still open.
TEST_F(OrbalinOptionsPage, ChecksGreyTheirDependentsAndLargeIconsDoubleTheToolbarAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    RECT rcSheet{};
    ::GetWindowRect(sheet, &rcSheet);

    EXPECT_EQ(L"Personalized Menus and Toolbars", WindowText(Item(kPersonalizedCaption)));
    EXPECT_EQ(L"Other", WindowText(Item(kOtherCaption)));
    // Each group caption runs on as an etched line to its right edge, where a
    // plain static shows nothing.
    for (int nID : {kPersonalizedCaption, kOtherCaption}) {
        RECT rcCaption{};
        ::GetWindowRect(Item(nID), &rcCaption);
        const int y = (rcCaption.bottom - rcCaption.top) / 2, cx = rcCaption.right - rcCaption.left;
        const RECT rcLineEnd{cx - 20, y, cx, y + 1};
        const RECT rcBelow{cx - 20, y + 1, cx, y + 2};
        const auto line = [&](const testsupport::WindowCapture& shot) {
            return shot.IsMostlyColor(rcLineEnd, ::GetSysColor(COLOR_BTNSHADOW), 1.0, 0);
        };
        const auto lineBelow = [&](const testsupport::WindowCapture& shot) {
            return shot.IsMostlyColor(rcBelow, ::GetSysColor(COLOR_BTNHIGHLIGHT), 1.0, 0);
        };
        // The page's paint reaches the screen after it shows: looked at until the line shows, with a bound.
        const auto caption = input.CaptureWhen(
            rcCaption, [&](const testsupport::WindowCapture& shot) { return line(shot) && lineBelow(shot); });
        EXPECT_TRUE(line(caption)) << nID;
        EXPECT_TRUE(lineBelow(caption)) << nID;
    }
    SaveShot(input.Capture(rcSheet, sheet), L"customize-options-page-" + StyleName());
    // The sheet has no Apply button: every change is in force at once.
    EXPECT_EQ(nullptr, FindButton(sheet, L"&Apply"));
    EXPECT_EQ(nullptr, FindButton(sheet, L"Apply"));
    // Orbalin hides rarely used commands; tips show, without their keys.
    EXPECT_FALSE(IsChecked(Item(kFullMenus)));
    EXPECT_TRUE(::IsWindowEnabled(Item(kAfterDelay)));
    EXPECT_TRUE(IsChecked(Item(kScreenTips)));
    EXPECT_TRUE(::IsWindowEnabled(Item(kShortcutTips)));
    EXPECT_FALSE(IsChecked(Item(kLargeIcons)));
    EXPECT_EQ(6, ::SendMessageW(Item(kAnimation), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(L"(System default)", WindowText(Item(kAnimation)));

    ASSERT_NO_FATAL_FAILURE(ClickItem(kFullMenus));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindowEnabled(Item(kAfterDelay)); }, 5000));
    EXPECT_TRUE(IsChecked(Item(kFullMenus)));
    ASSERT_NO_FATAL_FAILURE(ClickItem(kFullMenus));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ::IsWindowEnabled(Item(kAfterDelay)) != FALSE; }, 5000));

    ASSERT_NO_FATAL_FAILURE(ClickItem(kScreenTips));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindowEnabled(Item(kShortcutTips)); }, 5000));
    ASSERT_NO_FATAL_FAILURE(ClickItem(kScreenTips));
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return ::IsWindowEnabled(Item(kShortcutTips)) != FALSE; }, 5000));

    // Large icons: the toolbar's icons, painted by the program, at twice the size.
    HWND toolbar = Standard();
    ASSERT_NE(nullptr, toolbar);
    RECT rcSmall{};
    ::GetWindowRect(toolbar, &rcSmall);
    const int nSmallColour = ColouredPixels(toolbar, frame);
    ASSERT_GT(nSmallColour, 50);
    ASSERT_NO_FATAL_FAILURE(ClickItem(kLargeIcons));
    RECT rcLarge{};
    EXPECT_TRUE(WizardDriver::WaitFor([&] {
        ::GetWindowRect(Standard(), &rcLarge);
        return rcLarge.bottom - rcLarge.top >= rcSmall.bottom - rcSmall.top + 14;
    }, 5000)) << rcSmall.bottom - rcSmall.top << " -> " << rcLarge.bottom - rcLarge.top;
    EXPECT_TRUE(::IsWindowVisible(sheet));
    const auto large = input.CaptureWhen(rcLarge, [&](const testsupport::WindowCapture&) {
        return ColouredPixels(rcLarge, nullptr) > nSmallColour * 3;
    });
    SaveShot(large, L"customize-options-large-icons");
    EXPECT_GT(ColouredPixels(rcLarge, nullptr), nSmallColour * 3) << nSmallColour;

    ASSERT_NO_FATAL_FAILURE(ClickItem(kLargeIcons));
    EXPECT_TRUE(WizardDriver::WaitFor([&] {
        RECT rc{};
        ::GetWindowRect(Standard(), &rc);
        return rc.bottom - rc.top == rcSmall.bottom - rcSmall.top;
    }, 5000));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
}

// The two personalized-menu boxes and the two tip boxes each turn their own
// option over, as the options the program saves at close show. The dependent
// box of each pair is clicked first, while it is enabled.
TEST_F(OrbalinOptionsPage, EachCheckBoxTurnsItsOwnOptionOver)
{
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    const int boxes[] = {kAfterDelay, kShortcutTips, kFullMenus, kScreenTips};
    std::map<int, bool> shown;
    for (int nID : boxes)
        shown[nID] = IsChecked(Item(nID));
    for (int nID : boxes) {
        ASSERT_NO_FATAL_FAILURE(ClickItem(nID));
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return IsChecked(Item(nID)) != shown[nID]; }, 5000)) << nID;
    }
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    ASSERT_NO_FATAL_FAILURE(Close());
    const StoredOptions stored;
    EXPECT_EQ(stored.options.bShowFullAfterDelay != FALSE, !shown[kAfterDelay]);
    EXPECT_EQ(stored.options.bToolBarAccelTips != FALSE, !shown[kShortcutTips]);
    EXPECT_EQ(stored.options.bAlwaysShowFullMenus != FALSE, !shown[kFullMenus]);
    EXPECT_EQ(stored.options.bToolBarScreenTips != FALSE, !shown[kScreenTips]);
}

// With a used command on record: Enter on the question keeps it (No is the
// default button); Yes empties the record, which the program saves at close
// and still finds empty after another start.
TEST_F(OrbalinOptionsPage, ResetUsageDataAsksFirstAndTheEmptiedRecordSurvivesARestart)
{
    ASSERT_NO_FATAL_FAILURE(Close());
    {
        StoredOptions stored;
        stored.options.bAlwaysShowFullMenus = FALSE;
        stored.options.mapUsedCommands.SetAt(kPrintCommand, TRUE);
        stored.Store();
    }
    ASSERT_NO_FATAL_FAILURE(Start());

    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_NO_FATAL_FAILURE(ClickItem(kResetData));
    ASSERT_NE(nullptr, program->WaitForMessageBox(kResetQuestion));
    input.Press(VK_RETURN);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return program->WaitForMessageBox(kResetQuestion, 0) == nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(1, StoredOptions().options.mapUsedCommands.GetCount());

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_NO_FATAL_FAILURE(ClickItem(kResetData));
    ASSERT_NE(nullptr, program->WaitForMessageBox(kResetQuestion));
    input.Press('Y');
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return program->WaitForMessageBox(kResetQuestion, 0) == nullptr; }, 5000));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(0, StoredOptions().options.mapUsedCommands.GetCount());

    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(0, StoredOptions().options.mapUsedCommands.GetCount());
}

// Unfold chosen on the page is the animation of the next menu that opens: the
// menu's thread then spends the animation's tenth of a second painting it,
// and answers nothing meanwhile (Wine shows the menu's window once painted,
// so the unfolding itself never reaches the screen). None is stored at close.
TEST_F(OrbalinOptionsPage, AChosenMenuAnimationIsTheNextMenusAtOnce)
{
    HWND menuBar = ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Menu Bar");
    ASSERT_NE(nullptr, menuBar);
    RECT rcBar{};
    ::GetWindowRect(menuBar, &rcBar);
    const POINT onFile{rcBar.left + 22, (rcBar.top + rcBar.bottom) / 2};
    const DWORD uiThread = ::GetWindowThreadProcessId(frame, nullptr);

    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    ASSERT_NO_FATAL_FAILURE(ChooseAnimation('U', L"Unfold"));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());

    // The longest the program's thread keeps a message to the new menu waiting
    // while the menu opens.
    std::atomic<bool> stop{false};
    std::atomic<DWORD> longestWait{0};
    std::thread watcher([&] {
        HWND popup = nullptr;
        while (!stop && popup == nullptr) {
            ::EnumThreadWindows(
                uiThread,
                [](HWND hWnd, LPARAM lParam) -> BOOL {
                    wchar_t cls[64] = {};
                    ::GetClassNameW(hWnd, cls, 64);
                    if (::IsWindowVisible(hWnd) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP)
                        && ::GetWindowTextLengthW(hWnd) == 0 && std::wstring(cls) != TOOLTIPS_CLASSW) {
                        *reinterpret_cast<HWND*>(lParam) = hWnd;
                        return FALSE;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&popup));
        }
        for (const DWORD dwStart = ::GetTickCount(); !stop && ::GetTickCount() - dwStart < 1000;) {
            const DWORD dwSent = ::GetTickCount();
            ::SendMessageTimeoutW(popup, WM_NULL, 0, 0, SMTO_NORMAL, 5000, nullptr);
            longestWait = std::max<DWORD>(longestWait, ::GetTickCount() - dwSent);
        }
    });
    input.MoveTo(onFile);
    input.Click(onFile);
    const bool shown = WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000);
    if (!shown)
        stop = true;
    watcher.join();
    ASSERT_TRUE(shown);
    // Ten steps a hundredth of a second apart.
    EXPECT_GE(longestWait, 80u) << longestWait;
    input.Press(VK_ESCAPE);
    input.Press(VK_ESCAPE);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));

    ASSERT_NO_FATAL_FAILURE(OpenOptions());
    EXPECT_EQ(L"Unfold", WindowText(Item(kAnimation)));
    ASSERT_NO_FATAL_FAILURE(ChooseAnimation('N', L"None"));
    ASSERT_NO_FATAL_FAILURE(CloseSheet());
    ASSERT_NO_FATAL_FAILURE(Close());
    EXPECT_EQ(5, StoredOptions().options.nAnimationType);
}
