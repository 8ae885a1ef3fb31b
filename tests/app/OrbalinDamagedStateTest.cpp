// Orbalin started with a damaged bar state in its profile (a bar named twice
// in the dock rows, a floating bar stored off the screen, the menu bar hidden,
// a toolbar stored under the menu bar's id): the main window shows with File
// and Help and every bar on the screen.
#include "OrbalinBars.h"

#include <algorithm>
#include <cstring>
#include <functional>

using namespace orbalintest;

namespace {

constexpr int kStandardBar = 214;

class OrbalinDamagedState : public OrbalinBars {
protected:
    // Started by each test once its profile is damaged.
    void SetUp() override {}

    static void SetInt(const wchar_t* section, const wchar_t* value, int n)
    {
        const std::wstring key = std::wstring(kProfile) + L"\\" + section;
        ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), value, REG_DWORD, &n, sizeof(n));
    }
    // The bar of the program titled so, docked or floating; null when none.
    HWND Bar(const std::wstring& title) const
    {
        for (int id : {kTopDockBarId, 59422, kLeftDockBarId, 59421})
            for (HWND hWnd = ::GetWindow(::GetDlgItem(frame, id), GW_CHILD); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
                if (WindowText(hWnd) == title)
                    return hWnd;
        for (HWND hWnd : program->Windows())
            if (WindowText(hWnd) == title)
                return hWnd;
        return nullptr;
    }
    // Shown, whole on the screen's work area.
    static bool OnScreen(HWND hWnd)
    {
        RECT rc{}, work{};
        ::GetWindowRect(hWnd, &rc);
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        return ::IsWindowVisible(hWnd) && rc.right - rc.left > 10 && rc.left >= work.left && rc.top >= work.top
               && rc.right <= work.right && rc.bottom <= work.bottom;
    }
    // A menu opened by its Alt key shows the description of its first entry.
    void OpensByAlt(WORD key, const std::wstring& description)
    {
        PressChord({VK_MENU, key});
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return WindowText(status) == description; }, 5000))
            << "status: " << testing::PrintToString(WindowText(status));
        input.Press(VK_ESCAPE);
        input.Press(VK_ESCAPE);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() == nullptr; }, 5000));
    }
    // Started with the profile as it is: the window, its bars, File and Help.
    void StartsWhole(const std::wstring& shot)
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        // A program still busy starting up answers no window text for a while.
        HWND menuBar = nullptr, standard = nullptr;
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (menuBar = Bar(L"Menu Bar")) != nullptr; }, 10000));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (standard = Bar(L"Standard")) != nullptr; }, 10000));
        EXPECT_TRUE(WizardDriver::WaitFor([&] { return OnScreen(menuBar) && OnScreen(standard); }, 5000));
        // This Wine (no window manager) stacks the maximised frame over its
        // floating bars, which Windows keeps above their owner: the picture
        // shows the bar where it is.
        if (::GetAncestor(standard, GA_PARENT) == ::GetDesktopWindow())
            ::SetWindowPos(standard, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        RECT work{};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        SaveShot(testsupport::WindowCapture::FromScreen(work, frame), L"damaged-state-" + shot);
        ASSERT_NO_FATAL_FAILURE(OpensByAlt('F', L"Add NSF files from this computer to the list"));
        ASSERT_NO_FATAL_FAILURE(OpensByAlt('H', L"Open the help file"));
        ASSERT_NO_FATAL_FAILURE(Close());
    }
};

} // namespace

TEST_F(OrbalinDamagedState, StartsWithItsMenusAndBarsOnScreen)
{
    const int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    auto floating = [&](int x, int y) {
        SetInt(L"CommandBars-Summary", L"Bars", 1);
        SetInt(L"CommandBars-Summary", L"ScreenCX", cx);
        SetInt(L"CommandBars-Summary", L"ScreenCY", cy);
        SetInt(L"CommandBars-Bar0", L"BarID", kStandardBar);
        SetInt(L"CommandBars-Bar0", L"Floating", 1);
        SetInt(L"CommandBars-Bar0", L"XPos", x);
        SetInt(L"CommandBars-Bar0", L"YPos", y);
    };
    const struct {
        const wchar_t* name;
        std::function<void()> damage;
    } cases[] = {
        {L"twice-in-the-bottom-row", [] {
             SetInt(L"CommandBars-DockBar1", L"Bars", 3);
             SetInt(L"CommandBars-DockBar1", L"Bar#0", kStandardBar);
             SetInt(L"CommandBars-DockBar1", L"Bar#1", 0);
             SetInt(L"CommandBars-DockBar1", L"Bar#2", kStandardBar);
         }},
        {L"at-the-top-and-on-the-left", [] {
             SetInt(L"CommandBars-DockBar0", L"Bars", 2);
             SetInt(L"CommandBars-DockBar0", L"Bar#0", kStandardBar);
             SetInt(L"CommandBars-DockBar0", L"Bar#1", 0);
             SetInt(L"CommandBars-DockBar2", L"Bars", 3);
             SetInt(L"CommandBars-DockBar2", L"Bar#0", 0);
             SetInt(L"CommandBars-DockBar2", L"Bar#1", kStandardBar);
             SetInt(L"CommandBars-DockBar2", L"Bar#2", 0);
         }},
        {L"floating-left-of-the-screen", [&] { floating(-1500, 300); }},
        {L"floating-far-above-the-screen", [&] { floating(300, -2000000000); }},
        {L"menu-bar-hidden", [] {
             SetInt(L"CommandBars-Summary", L"Bars", 1);
             SetInt(L"CommandBars-Bar0", L"BarID", 1);
             SetInt(L"CommandBars-Bar0", L"Visible", 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        BarStateSections clean;
        c.damage();
        EXPECT_NO_FATAL_FAILURE(StartsWhole(c.name));
    }
}

// The layout of a toolbar the user made, damaged to carry the menu bar's id:
// the program's menu bar stays, with File and Help.
TEST_F(OrbalinDamagedState, StartsWithItsMenuBarWhenTheLayoutStoresAToolbarUnderItsId)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    HWND sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));
    HWND newButton = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (newButton = FindDescendant(sheet, 9308)) != nullptr; }, 10000));
    input.Click(Center(newButton));
    HWND dialog = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (dialog = ShownWindow(L"New Toolbar")) != nullptr; }, 10000));
    input.Press(VK_RETURN);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return Bar(L"Custom 1") != nullptr; }, 10000));
    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::GetForegroundWindow() == frame; }, 10000));
    ASSERT_NO_FATAL_FAILURE(Close());

    // The layout holds that toolbar alone: its class name, its type, its
    // position, then its bar id.
    const std::wstring key = std::wstring(kProfile) + L"\\CommandBars-Controls";
    DWORD size = 0;
    ASSERT_EQ(ERROR_SUCCESS,
              ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, nullptr, &size));
    std::vector<BYTE> bytes(size);
    ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, bytes.data(), &size);
    const char toolbarClass[] = "CXTPToolBar";
    const auto at = std::search(bytes.begin(), bytes.end(), toolbarClass, toolbarClass + 11);
    ASSERT_GE(bytes.end() - at, 11 + 12);
    int nBarId = 0;
    std::memcpy(&nBarId, &*(at + 11 + 8), 4);
    ASSERT_EQ(0xE800, nBarId);
    const int nMenuBarId = 1;
    std::memcpy(&*(at + 11 + 8), &nMenuBarId, 4);
    ASSERT_EQ(ERROR_SUCCESS, ::RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", REG_BINARY, bytes.data(), size));
    ASSERT_NO_FATAL_FAILURE(StartsWhole(L"toolbar-under-the-menu-bars-id"));
}
