// The host's MDI form under the mouse of the X server: a maximized child puts
// its system menu (its icon) at the left end of the menu bar and its
// minimize, restore and close buttons at the right end, which act on it; the
// Window menu lists the first nine visible children, numbered, and activates
// the one chosen; without a tab client the tab-group commands generate
// nothing.
#include "HostFixtureTest.h"

#include "MessagePump.h"
#include "TestPaths.h"

namespace {

using json = nlohmann::json;

// The ids of the menu bar's controls for a maximized child.
constexpr int kSysMenu = 9406, kMinimize = 9405, kRestore = 9404, kClose = 9403;

class CommandBarMdiInputTest : public HostFixtureTest {
protected:
    std::wstring HostArguments() const override { return L"--mdi"; }
    void ResetForm() override { Host().Request("mdi-close-all"); }

    // A new child; options joined by '+' ("max+icon"), "-" for none.
    static void NewChild(const std::string& options, const std::string& title)
    {
        ASSERT_EQ("mdi-new", Host().Request("mdi-new " + options + " " + title).value("done", "")) << title;
    }

    static std::vector<int> MenuBarIds(const json& state)
    {
        std::vector<int> ids;
        for (const json& control : Bar(state, "Menu Bar")["controls"])
            ids.push_back(control["id"]);
        return ids;
    }

    // Waits until the menu bar shows exactly these of the maximized child's controls.
    static bool WaitForChildControls(const std::vector<int>& wanted, json* last)
    {
        return Host().WaitFor(
            [&](const json& s) {
                std::vector<int> shown;
                for (const int id : MenuBarIds(s))
                    if (id >= kClose && id <= kSysMenu)
                        shown.push_back(id);
                return shown == wanted;
            },
            5000, last);
    }

    static const json& Control(const json& state, int id)
    {
        const json& controls = Bar(state, "Menu Bar")["controls"];
        return controls[static_cast<std::size_t>(std::max(0, IndexOfId(controls, id)))];
    }

    // The menu bar's system-menu control as it shows on the screen, and the
    // icon alone drawn as the control draws it (16 by 16 at its top-left
    // corner) on the bar's colour beside it: the same pixels when the control
    // shows that icon.
    static bool ShowsIcon(const json& state, HICON hIcon)
    {
        RECT rc = Rect(Control(state, kSysMenu)["rect"]);
        ::InflateRect(&rc, 2, 2);
        // The host's repaint reaches the screen after it answered: looked at until it shows, with a bound.
        const testsupport::WindowCapture shot =
            Input().CaptureWhen(rc, [hIcon](const testsupport::WindowCapture& capture) { return Matches(capture, hIcon); });
        return !shot.IsEmpty() && Matches(shot, hIcon);
    }

    static bool Matches(const testsupport::WindowCapture& shot, HICON hIcon)
    {
        HDC screen = ::GetDC(nullptr);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 16, 16);
        ::ReleaseDC(nullptr, screen);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        HBRUSH background = ::CreateSolidBrush(shot.At(0, 0));
        RECT cell{0, 0, 16, 16};
        ::FillRect(dc, &cell, background);
        auto hCopy = static_cast<HICON>(::CopyImage(hIcon, IMAGE_ICON, 16, 16, 0));
        ::DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(hCopy), 0, 0, 0, 16, 16, DST_ICON);
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                differing += ::GetPixel(dc, x, y) != shot.At(x + 2, y + 2);
        ::DestroyIcon(hCopy);
        ::DeleteObject(background);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        return differing == 0;
    }
};

// The system menu at the left end, minimize, restore and close at the right
// end; a child without a minimize box has no minimize button.
TEST_F(CommandBarMdiInputTest, MaximizedChildShowsItsSystemMenuAndButtons)
{
    NewChild("max", "Report");
    json last;
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kMinimize, kRestore, kClose}, &last))
        << Bar(last, "Menu Bar").dump(1);
    EXPECT_EQ(kSysMenu, MenuBarIds(last).front());
    const RECT bar = Rect(Bar(last, "Menu Bar")["rect"]);
    const RECT close = Rect(Control(last, kClose)["rect"]);
    const RECT restore = Rect(Control(last, kRestore)["rect"]);
    const RECT minimize = Rect(Control(last, kMinimize)["rect"]);
    // Close the rightmost control, at the bar's right end: its border and the
    // room a toolbar keeps for its overflow button (11 pixels) beyond it.
    for (const json& control : Bar(last, "Menu Bar")["controls"])
        EXPECT_LE(Rect(control["rect"]).right, close.right) << control.dump();
    EXPECT_GE(close.right, bar.right - 11 - 4);
    EXPECT_LT(minimize.right, restore.left + 1);
    EXPECT_LT(restore.right, close.left + 1);
    for (const RECT& rc : {close, restore, minimize}) {
        EXPECT_EQ(16, rc.right - rc.left);
        EXPECT_EQ(16, rc.bottom - rc.top);
    }

    // For a person to look at: the menu bar of a maximized child.
    Host().Request("redraw");
    const testsupport::WindowCapture shot = Input().Capture(bar);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_mdi.png")));

    NewChild("max+nomin", "Notes");
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kRestore, kClose}, &last)) << Bar(last, "Menu Bar").dump(1);
}

// A child that answers no icon query shows the system's application icon; one
// that gives the command bars its icon shows that one.
TEST_F(CommandBarMdiInputTest, SystemMenuShowsTheChildsIconOrTheSystemsOne)
{
    NewChild("max", "Plain");
    json last;
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kMinimize, kRestore, kClose}, &last));
    Host().Request("redraw");
    EXPECT_TRUE(ShowsIcon(Host().State(), ::LoadIconW(nullptr, IDI_WINLOGO)));

    NewChild("max+icon", "Iconic");
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["mdi"]["children"].size() == 2; }, 5000, &last));
    // The bar takes the new child's icon once the MDI client has settled: wait for it, bounded.
    int red = 0;
    for (const ULONGLONG end = ::GetTickCount64() + 5000; red < 200 && ::GetTickCount64() < end;) {
        Host().Request("redraw");
        const RECT rc = Rect(Control(Host().State(), kSysMenu)["rect"]);
        const testsupport::WindowCapture shot = Input().Capture(rc);
        ASSERT_FALSE(shot.IsEmpty());
        red = shot.CountColor(RECT{0, 0, 16, 16}, RGB(255, 0, 0), 10);
        if (red < 200)
            testsupport::PumpMessages(50);
    }
    EXPECT_GE(red, 200);
}

// Restore gives the child its size back and the buttons go; Close closes it.
TEST_F(CommandBarMdiInputTest, RestoreAndCloseButtonsActOnTheChild)
{
    NewChild("max", "Letter");
    json last;
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kMinimize, kRestore, kClose}, &last));
    Input().Click(Centre(Control(last, kRestore)["rect"]));
    ASSERT_TRUE(WaitForChildControls({}, &last)) << Bar(last, "Menu Bar").dump(1);
    EXPECT_FALSE(last["mdi"]["children"][0]["maximized"].get<bool>());

    Host().Request("mdi-close-all");
    NewChild("max", "Memo");
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kMinimize, kRestore, kClose}, &last));
    Input().Click(Centre(Control(last, kClose)["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["mdi"]["children"].empty(); }, 5000, &last))
        << last["mdi"].dump(1);
    ASSERT_TRUE(WaitForChildControls({}, &last)) << Bar(last, "Menu Bar").dump(1);
}

// The system menu's popup is built from the child's system menu: its system
// commands, Close the default entry; Close, clicked, closes the child.
TEST_F(CommandBarMdiInputTest, SystemMenuPopupActsOnTheChild)
{
    NewChild("max", "Sheet");
    json last;
    ASSERT_TRUE(WaitForChildControls({kSysMenu, kMinimize, kRestore, kClose}, &last));
    Input().Click(Centre(Control(last, kSysMenu)["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !OpenPopup(s).is_null(); }, 5000, &last))
        << last["log"].dump(1);
    const json popup = OpenPopup(last);
    EXPECT_EQ(json({{"bar", "Menu Bar"}, {"index", 0}}), popup["parent"]);
    const json* close = nullptr;
    for (const json& entry : popup["controls"]) {
        EXPECT_EQ(entry["id"] == SC_CLOSE, entry["default"].get<bool>()) << entry.dump();
        if (entry["id"] == SC_CLOSE)
            close = &entry;
    }
    ASSERT_NE(nullptr, close) << popup.dump(1);
    EXPECT_GE(IndexOfId(popup["controls"], SC_RESTORE), 0);
    EXPECT_TRUE((*close)["beginGroup"].get<bool>());
    // Below the icon, grown by a pixel on each side: one pixel below it.
    EXPECT_EQ(Rect(Control(last, kSysMenu)["rect"]).bottom + 1, Rect(popup["rect"]).top);
    // For a person to look at: the popup with the system commands' pictures.
    const testsupport::WindowCapture shot = Input().Capture(Rect(popup["rect"]));
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_mdi_sysmenu.png")));

    Input().Click(Centre((*close)["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["mdi"]["children"].empty(); }, 5000, &last))
        << last["log"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
}

// Twelve children, the third hidden and the fifth with '&' in its title: the
// Window menu lists the first nine visible ones, numbered from &1, the '&'
// doubled, the active one checked; an entry activates its child.
TEST_F(CommandBarMdiInputTest, WindowMenuListsTheFirstNineVisibleChildren)
{
    for (int i = 1; i <= 12; ++i)
        NewChild(i == 3 ? "hidden" : "-", (i == 5 ? "R&D " : "Doc ") + std::to_string(i));
    json state;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["mdi"]["children"].size() == 12; }, 5000, &state));
    const int window = IndexOf(Bar(state, "Menu Bar")["controls"], "&Window");
    ASSERT_GE(window, 0);

    auto listed = [&](json* last) {
        Input().Click(ControlCentre(Host().State(), "Menu Bar", window));
        EXPECT_TRUE(WaitForPopup("Window", last)) << (*last)["log"].dump(1);
        std::vector<std::pair<std::string, int>> entries;
        for (const json& entry : OpenPopup(*last, "Window")["controls"])
            if (entry["id"].get<int>() >= 0xFF00)
                entries.emplace_back(entry["caption"], entry["checked"]);
        return entries;
    };
    json last;
    const auto entries = listed(&last);
    const std::vector<std::string> expected = {"&1 Doc 1", "&2 Doc 2", "&3 Doc 4",  "&4 R&&D 5", "&5 Doc 6",
                                               "&6 Doc 7", "&7 Doc 8", "&8 Doc 9",  "&9 Doc 10"};
    ASSERT_EQ(expected.size(), entries.size()) << OpenPopup(last, "Window").dump(1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], entries[i].first);
        EXPECT_EQ(0, entries[i].second) << "Doc 12, the active child, is not listed";
    }
    // No tab client: the tab-group commands stay a placeholder.
    const json& controls = OpenPopup(last, "Window")["controls"];
    EXPECT_TRUE(controls[static_cast<std::size_t>(IndexOfId(controls, 35002))]["visible"].get<bool>());
    for (const json& entry : controls)
        EXPECT_FALSE(entry["id"] >= 9420 && entry["id"] <= 9423) << entry.dump();

    // The second entry activates Doc 2, which the list then checks.
    Input().Click(Centre(controls[static_cast<std::size_t>(IndexOf(controls, "&2 Doc 2"))]["rect"]));
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            for (const json& child : s["mdi"]["children"])
                if (child["active"].get<bool>())
                    return child["title"] == "Doc 2";
            return false;
        },
        5000, &last))
        << last["mdi"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
    const auto after = listed(&last);
    ASSERT_EQ(expected.size(), after.size());
    EXPECT_EQ(1, after[1].second);
}

} // namespace
