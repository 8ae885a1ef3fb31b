// What the tests of Orbalin's command bars share: the program started on step 1
// and in front (the fixture OrbalinBars; a test file derives its own fixture
// from it so that test names stay apart), the bar state's sections removed
// around each test, and ways to find the program's windows and read what they
// show. Keys go in with SendInput and the mouse in the X server (xdotool), as
// real input reaches the bars' hooks.
#pragma once

#include <gtest/gtest.h>

#include "DesktopInput.h"
#include "OrbalinProcess.h"
#include "TestPaths.h"
#include "ThemedRun.h"
#include "WindowCapture.h"
#include "WizardDriver.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace orbalintest {


inline constexpr int kViewId = 0xE900;
inline constexpr int kFirstStepId = 59648;
inline constexpr int kTopDockBarId = 59419;
inline constexpr int kLeftDockBarId = 59420;
inline constexpr int kStatusBarId = 59393;
inline constexpr wchar_t kProfile[] = L"Software\\Local AppWizard-Generated Applications\\ Orbalin";

// The bar state's sections of the profile, removed before and after a test so
// that no other test starts with the bars where this one left them.
class BarStateSections {
public:
    BarStateSections() { Remove(); }
    ~BarStateSections() { Remove(); }

    static std::vector<std::wstring> Names()
    {
        std::vector<std::wstring> names;
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kProfile, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return names;
        wchar_t name[256];
        for (DWORD i = 0;; ++i) {
            DWORD size = 256;
            if (::RegEnumKeyExW(hKey, i, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            if (std::wcsncmp(name, L"CommandBars", 11) == 0)
                names.push_back(name);
        }
        ::RegCloseKey(hKey);
        return names;
    }
    static DWORD Value(const std::wstring& section, const wchar_t* value, DWORD dwDefault = 0xFFFFFFFF)
    {
        DWORD data = dwDefault, size = sizeof(data);
        ::RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kProfile) + L"\\" + section).c_str(), value, RRF_RT_REG_DWORD,
                       nullptr, &data, &size);
        return data;
    }

private:
    static void Remove()
    {
        for (const std::wstring& name : Names())
            ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kProfile) + L"\\" + name).c_str());
    }
};

// The screenshots' name for the run: the shared prefix has no visual style.
inline std::wstring StyleName()
{
    return CurrentRunStyle() == RunStyle::Light ? L"light" : L"classic";
}

// A window's text as the window itself answers it (GetWindowText does not ask
// windows of other processes).
inline std::wstring WindowText(HWND hWnd)
{
    wchar_t text[256] = {};
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

// Keys of the keyboard, pressed in order and released in reverse order.
inline void PressChord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto it = keys.end(); it != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--it;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}


// A window of the program below parent whose id is nID; null when none.
inline HWND FindDescendant(HWND parent, int nID)
{
    struct Search {
        int nID;
        HWND found;
    } search{nID, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<Search*>(lParam);
            if (::GetDlgCtrlID(hWnd) == p->nID && ::IsWindowVisible(hWnd)) {
                p->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Pixels of clear colour (an icon's) in a rectangle of the screen.
inline int ColouredPixels(const RECT& rc, HWND shown)
{
    const auto shot = testsupport::WindowCapture::FromScreen(rc, shown);
    return shot.CountPixels(RECT{0, 0, shot.Width(), shot.Height()}, [](COLORREF c) {
        const int lo = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
        const int hi = std::max({GetRValue(c), GetGValue(c), GetBValue(c)});
        return hi - lo > 60;
    });
}

inline int ColouredPixels(HWND hWnd, HWND shown)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return ColouredPixels(rc, shown);
}

// The shown button of the program below parent with that text; null when none.
inline HWND FindButton(HWND parent, const std::wstring& text)
{
    struct Search {
        const std::wstring* text;
        HWND found;
    } search{&text, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* p = reinterpret_cast<Search*>(lParam);
            wchar_t cls[32] = {};
            ::GetClassNameW(hWnd, cls, 32);
            if (::IsWindowVisible(hWnd) && _wcsicmp(cls, L"Button") == 0 && WindowText(hWnd) == *p->text) {
                p->found = hWnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

inline POINT Center(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Where the screenshots a reader of the run looks at go, beside the test output.
inline void SaveShot(const testsupport::WindowCapture& shot, const std::wstring& name)
{
    shot.SavePng(testsupport::TestOutputPath(name + L".png"));
}



// The layout of the bars' contents as the program saved it, as text (UTF-16).
inline std::wstring SavedLayout()
{
    const std::wstring key = std::wstring(kProfile) + L"\\CommandBars-Controls";
    DWORD size = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, nullptr, &size)
        != ERROR_SUCCESS)
        return {};
    std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
    ::RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Controls", RRF_RT_REG_BINARY, nullptr, data.data(), &size);
    return data;
}


// The program started on step 1 and in front, its bars at hand.
class OrbalinBars : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
    void TearDown() override
    {
        if (program != nullptr && !program->WaitForExit(0))
            Close();
    }

    void Start()
    {
        program = std::make_unique<OrbalinProcess>();
        ASSERT_TRUE(program->Start(NOTES_CLIENT_DIR));
        frame = program->WaitForMainWindow();
        ASSERT_NE(nullptr, frame);
        ASSERT_TRUE(WizardDriver::WaitFor([&] {
            HWND step = FirstStep();
            return step != nullptr && ::IsWindowVisible(step);
        }));
        ::SetForegroundWindow(frame);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::GetForegroundWindow() == frame; }, 10000));
        status = ::GetDlgItem(frame, kStatusBarId);
        ASSERT_NE(nullptr, status);
    }
    void Close()
    {
        ::PostMessageW(frame, WM_CLOSE, 0, 0);
        HWND box = program->WaitForMessageBox(L"Are you sure , You want to close the software?");
        ASSERT_NE(nullptr, box);
        PressButton(box, IDYES);
        ASSERT_TRUE(program->WaitForExit(20000));
    }
    // The wizard's step 1, with its list of databases.
    HWND FirstStep() const { return ::GetDlgItem(::GetDlgItem(::GetDlgItem(frame, kViewId), 100), kFirstStepId); }
    // The "Standard" toolbar: in the top dock bar at first.
    HWND Standard() const
    {
        for (int id : {kTopDockBarId, 59422, kLeftDockBarId, 59421}) {
            if (HWND hWnd = ::FindWindowExW(::GetDlgItem(frame, id), nullptr, nullptr, L"Standard"))
                return hWnd;
        }
        for (HWND hWnd : program->Windows())
            if (WindowText(hWnd) == L"Standard")
                return hWnd;
        return nullptr;
    }
    // The window holding the mouse capture in the program, or null.
    HWND Capture() const { return ThreadInfo().hwndCapture; }
    // The window with the keyboard focus in the program, or null.
    HWND Focus() const { return ThreadInfo().hwndFocus; }
    GUITHREADINFO ThreadInfo() const
    {
        GUITHREADINFO info{sizeof(info)};
        ::GetGUIThreadInfo(::GetWindowThreadProcessId(frame, nullptr), &info);
        return info;
    }
    // The popup menus of the program that show now.
    std::vector<HWND> ShownPopups() const
    {
        std::vector<HWND> popups;
        for (HWND hWnd : program->Windows()) {
            if (hWnd != frame && ::IsWindowVisible(hWnd) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_POPUP)
                && WindowText(hWnd).empty())
                popups.push_back(hWnd);
        }
        return popups;
    }
    // A popup menu of the program that shows now.
    HWND ShownPopup() const
    {
        const std::vector<HWND> popups = ShownPopups();
        return popups.empty() ? nullptr : popups.front();
    }
    // A tooltip of the program that shows now, or null.
    HWND ShownTip() const
    {
        for (HWND hWnd : program->Windows()) {
            wchar_t name[64] = {};
            ::GetClassNameW(hWnd, name, 64);
            if (std::wstring(name) == TOOLTIPS_CLASSW && ::IsWindowVisible(hWnd))
                return hWnd;
        }
        return nullptr;
    }
    // A point of the frame away from the bars, where the mouse hovers nothing.
    POINT AwayFromTheBars() const
    {
        RECT rcFrame{};
        ::GetWindowRect(frame, &rcFrame);
        return POINT{(rcFrame.left + rcFrame.right) / 2, rcFrame.bottom - 60};
    }
    // Opens File with a click on the menu bar: its popup, once it shows.
    void OpenFileMenu(HWND& popup)
    {
        HWND menuBar = ::FindWindowExW(::GetDlgItem(frame, kTopDockBarId), nullptr, nullptr, L"Menu Bar");
        ASSERT_NE(nullptr, menuBar);
        RECT rcBar{};
        ::GetWindowRect(menuBar, &rcBar);
        input.Click(POINT{rcBar.left + 22, (rcBar.top + rcBar.bottom) / 2});
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (popup = ShownPopup()) != nullptr; }, 10000));
    }
    // Opens File and rests the mouse on its first entry, whose description
    // then shows on the status line.
    void RestOnFileEntry()
    {
        input.MoveTo(AwayFromTheBars());
        HWND popup = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenFileMenu(popup));
        RECT rc{};
        ::GetWindowRect(popup, &rc);
        input.MoveTo(POINT{rc.left + 40, rc.top + 12});
        input.MoveTo(POINT{rc.left + 44, rc.top + 13});
        ASSERT_TRUE(WizardDriver::WaitFor(
            [&] { return WindowText(status) == L"Add NSF files from this computer to the list"; }, 5000))
            << "status: " << testing::PrintToString(WindowText(status));
    }
    // A shown top-level window of the program with that caption; null when none.
    HWND ShownWindow(const std::wstring& caption) const
    {
        for (HWND hWnd : program->Windows())
            if (::IsWindowVisible(hWnd) && WindowText(hWnd) == caption)
                return hWnd;
        return nullptr;
    }
    // Opens the Customize sheet as a user does: a right click at the end of
    // "Standard" opens the toolbars context menu, whose Customize entry is C.
    void OpenCustomize(HWND& sheet)
    {
        HWND toolbar = Standard();
        ASSERT_NE(nullptr, toolbar);
        RECT rcToolbar{};
        ::GetWindowRect(toolbar, &rcToolbar);
        input.Click(POINT{rcToolbar.right - 6, (rcToolbar.top + rcToolbar.bottom) / 2}, true);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
        input.Press('C');
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (sheet = ShownWindow(L"Customize")) != nullptr; }, 10000));
    }
    // On the sheet's Toolbars page: "Standard", the list's second row, reset
    // after its question.
    void ResetStandard(HWND sheet)
    {
        HWND list = nullptr;
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return (list = FindDescendant(sheet, 9305)) != nullptr; }, 10000));
        RECT rcList{};
        ::GetWindowRect(list, &rcList);
        const int nRow = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        input.Click(POINT{rcList.left + 60, rcList.top + 2 + nRow + nRow / 2});
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::SendMessageW(list, LB_GETCURSEL, 0, 0) == 1; }, 5000));
        input.Click(Center(FindDescendant(sheet, 9311)));
        HWND question = program->WaitForMessageBox(
            L"Are you sure you want to reset the changes made to the 'Standard' toolbar?", 10000);
        ASSERT_NE(nullptr, question);
        PressButton(question, IDOK);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(question); }, 5000));
    }
    // Drags the toolbar by its gripper to the point.
    void DragStandard(POINT to)
    {
        HWND toolbar = Standard();
        ASSERT_NE(nullptr, toolbar);
        RECT rc{};
        ::GetWindowRect(toolbar, &rc);
        // Docked: its gripper at the left; floating: its caption.
        const bool bFloating = ::GetAncestor(toolbar, GA_PARENT) == ::GetDesktopWindow();
        const POINT grip = bFloating ? POINT{rc.left + 12, rc.top + 8} : POINT{rc.left + 4, (rc.top + rc.bottom) / 2};
        input.ButtonDown(grip);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == toolbar; }, 5000));
        input.MoveTo(POINT{(grip.x + to.x) / 2, (grip.y + to.y) / 2});
        input.MoveTo(to);
        input.ButtonUp(to);
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    }

    BarStateSections sections;
    DesktopInput input{L"Default"};
    std::unique_ptr<OrbalinProcess> program;
    HWND frame = nullptr;
    HWND status = nullptr;
};


// The fixture of tests in the Customize sheet: the sheet once it runs, drags
// in it and its closing.
class OrbalinCustomizing : public OrbalinBars {
protected:
    // A drag of the left button from one point over others to the last,
    // where it is released; the capture of the drag is the sheet's.
    void Drag(std::initializer_list<POINT> path)
    {
        input.ButtonDown(*path.begin());
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == sheet; }, 5000));
        for (auto it = path.begin() + 1; it != path.end(); ++it)
            input.MoveTo(*it);
        input.ButtonUp(*(path.end() - 1));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return Capture() == nullptr; }, 5000));
    }
    // Close, and the frame in front again: the sheet's run has ended.
    void CloseSheet()
    {
        input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
        ASSERT_TRUE(WizardDriver::WaitFor([&] { return ::GetForegroundWindow() == frame; }, 10000));
    }

    HWND sheet = nullptr;
};

} // namespace orbalintest
