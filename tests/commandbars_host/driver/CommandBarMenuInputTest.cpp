// The menu bar and its menus under real keys and the mouse of the X server:
// Alt and F10 take the menu bar (Shift+Alt does not), arrows walk along the
// open menu bar and in and out of submenus, a submenu opens when the mouse
// rests on its entry, split entries run or open by where they are pressed,
// a second click closes a menu, a double click runs the default entry, a
// disabled menu never opens, a collapsed menu expands when the mouse rests on
// its entry, and a command reaches the frame as the bar's notice, then
// WM_COMMAND, with the menu sounds asked for on the way.
#include "HostFixtureTest.h"

namespace {

using json = nlohmann::json;

class CommandBarMenuInputTest : public HostFixtureTest {
protected:
    // The entries of the menu bar (File, Edit, View, Tools, Long, Colors).
    enum { kFile, kEdit, kView, kTools, kLong, kColors };

    static POINT MenuCentre(const json& state, int index) { return ControlCentre(state, "Menu Bar", index); }

    // Clicks the menu bar's entry and waits for its menu.
    static json OpenByClick(int index, const std::string& title)
    {
        const json state = Host().State();
        Input().Click(MenuCentre(state, index));
        json last;
        EXPECT_TRUE(WaitForPopup(title, &last)) << title << "\n" << last["openPopups"].dump(1);
        return last;
    }

    // The centre of an entry of an open popup.
    static POINT EntryCentre(const json& popup, const std::string& caption)
    {
        const int index = IndexOf(popup["controls"], caption);
        EXPECT_GE(index, 0) << caption;
        return Centre(popup["controls"][static_cast<std::size_t>(std::max(index, 0))]["rect"]);
    }
};

TEST_F(CommandBarMenuInputTest, AltAndF10TakeTheMenuBarButShiftAltDoesNot)
{
    struct Case {
        const char* name;
        std::vector<WORD> modifiers;
        WORD key;
        bool takes;
    };
    const Case cases[] = {
        {"Alt", {}, VK_MENU, true},
        {"F10", {}, VK_F10, true},
        {"Shift+Alt", {VK_SHIFT}, VK_MENU, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().Request("reset");
        if (c.modifiers.empty())
            Input().Press(c.key);
        else
            Input().PressWith({c.modifiers[0]}, c.key);
        json last;
        if (c.takes) {
            ASSERT_TRUE(WaitForBar("Menu Bar", "tracking", 1, &last)) << last["log"].dump(1);
            EXPECT_EQ(0, Bar(last, "Menu Bar")["selected"]);
            EXPECT_TRUE(Bar(last, "Menu Bar")["keyboardSelected"].get<bool>());
            EXPECT_TRUE(last["openPopups"].empty());
            EXPECT_EQ(1, CountLog(last, {{"event", "WM_CMDBARS_TRACKINGMODE"}, {"bar", "Menu Bar"}}));
        } else {
            // The menu key goes on to the frame, which the bar left alone.
            ASSERT_TRUE(WaitForLog({{"event", "WM_SYSCOMMAND"}, {"wParam", SC_KEYMENU}}, &last)) << last["log"].dump(1);
            EXPECT_EQ(0, Bar(last, "Menu Bar")["tracking"]);
        }
    }
}

// Down opens the selected menu and Up does too; Right and Left move along the
// open menu bar, opening each menu they reach (none on the disabled Tools);
// in a menu Right opens the selected submenu and Left closes it.
TEST_F(CommandBarMenuInputTest, ArrowsWalkAlongTheOpenMenuBarAndInAndOutOfSubmenus)
{
    struct Step {
        WORD key;
        int selected;        // on the menu bar
        const char* open;    // the last popup open, "" for none
        int popupSelected;   // its selection
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"along the menu bar",
         {{VK_DOWN, kFile, "File", 0},
          {VK_RIGHT, kEdit, "Edit", 0},
          {VK_RIGHT, kView, "View", 0},
          {VK_RIGHT, kTools, "", -1},
          {VK_RIGHT, kLong, "Long", 0},
          {VK_LEFT, kTools, "", -1},
          {VK_LEFT, kView, "View", 0}}},
        {"Up opens too", {{VK_UP, kFile, "File", 0}}},
        {"into a submenu and out",
         {{VK_DOWN, kFile, "File", 0},
          {VK_DOWN, kFile, "File", 1},
          {VK_DOWN, kFile, "File", 2},
          {VK_RIGHT, kFile, "Send To", 0},
          {VK_LEFT, kFile, "File", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().Request("reset");
        Track("Menu Bar");
        int stepIndex = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(stepIndex++);
            Input().Press(step.key);
            json last;
            EXPECT_TRUE(Host().WaitFor(
                [&](const json& s) {
                    const json& popup = OpenPopup(s);
                    const bool open = *step.open ? !popup.is_null() && popup["title"] == step.open
                                                 : s["openPopups"].empty();
                    return Bar(s, "Menu Bar")["selected"] == step.selected && open
                           && (!*step.open || popup["selected"] == step.popupSelected);
                },
                5000, &last))
                << Bar(last, "Menu Bar").dump() << "\n" << last["openPopups"].dump(1);
            // The keys stay with the menus: none reaches the frame.
            EXPECT_EQ(0, CountLog(last, {{"event", "WM_KEYDOWN"}}));
        }
    }
}

// The mouse resting on a submenu's entry for the hover delay (300 ms) opens
// it; an entry the mouse leaves sooner does not open.
TEST_F(CommandBarMenuInputTest, SubmenuOpensWhenTheMouseRestsOnItsEntry)
{
    json state = OpenByClick(kFile, "File");
    const json file = OpenPopup(state, "File");
    Host().Request("clear-log");
    Input().MoveTo(EntryCentre(file, "Send &To"));
    Input().MoveTo(EntryCentre(file, "&Close"));
    Input().MoveTo(EntryCentre(file, "Send &To"));
    json last;
    ASSERT_TRUE(WaitForPopup("Send To", &last)) << last["log"].dump(1);

    // The first time its submenu opened, and the last time before that the
    // mouse came onto Send To: a visit that opened it lasted the delay, a
    // shorter one (to Close and back) did not.
    std::int64_t onSendTo = -1, opened = -1;
    for (const json& entry : last["log"]) {
        if (opened >= 0)
            break;
        if (entry["event"] == "WM_CMDBARS_CONTROLSELECTED" && entry.value("caption", "") == "Send &To")
            onSendTo = entry["tick"];
        if (entry["event"] == "WM_CMDBARS_POPUPOPENING" && entry["bar"] == "Send To")
            opened = entry["tick"];
    }
    ASSERT_GE(onSendTo, 0) << last["log"].dump(1);
    // Timers may run a tick early against the clock of the log.
    EXPECT_GE(opened - onSendTo, 250) << last["log"].dump(1);
    // Beside its entry, to the right of the menu.
    const RECT menu = Rect(OpenPopup(last, "File")["rect"]);
    const RECT sub = Rect(OpenPopup(last, "Send To")["rect"]);
    EXPECT_GE(sub.left, menu.right - 8);
}

// A split button on a toolbar runs its command when pressed left of its
// 11-pixel arrow and opens its popup in it; a split entry in a menu opens its
// submenu in its right 20 pixels and runs on release left of them.
TEST_F(CommandBarMenuInputTest, SplitZonesRunOrOpen)
{
    json state = Host().State();
    const json& format = Bar(state, "Standard")["controls"][5];
    ASSERT_EQ("split", format["kind"]);
    const RECT rc = Rect(format["rect"]);
    const int y = (rc.top + rc.bottom) / 2;
    Input().Click({rc.right - 12, y});
    json last;
    ASSERT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", 106}}, &last)) << last["log"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty());

    Host().Request("clear-log");
    Input().Click({rc.right - 11, y});
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !OpenPopup(s).is_null(); }, 5000, &last));
    EXPECT_EQ(json({{"bar", "Standard"}, {"index", 5}}), OpenPopup(last)["parent"]);
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_COMMAND"}}));

    // In Edit, Paste: left of its zone the release runs it and closes the menus.
    Host().Request("reset");
    state = OpenByClick(kEdit, "Edit");
    const json& paste = OpenPopup(state, "Edit")["controls"][static_cast<std::size_t>(
        IndexOf(OpenPopup(state, "Edit")["controls"], "&Paste"))];
    ASSERT_EQ("split", paste["kind"]);
    const RECT entry = Rect(paste["rect"]);
    const int entryY = (entry.top + entry.bottom) / 2;
    Host().Request("clear-log");
    Input().Click({entry.right - 21, entryY});
    ASSERT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", 1203}}, &last)) << last["log"].dump(1);
    EXPECT_TRUE(WaitForPopup("", &last, false)) << last["openPopups"].dump(1);
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_CMDBARS_POPUPOPENING"}, {"bar", "Paste"}}));

    // In its zone the press opens the submenu and nothing runs.
    OpenByClick(kEdit, "Edit");
    Host().Request("clear-log");
    Input().Click({entry.right - 20, entryY});
    ASSERT_TRUE(WaitForPopup("Paste", &last)) << last["log"].dump(1);
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_COMMAND"}}));
}

TEST_F(CommandBarMenuInputTest, SecondClickOnAnOpenMenuClosesIt)
{
    json state = OpenByClick(kFile, "File");
    EXPECT_EQ(2, Bar(state, "Menu Bar")["tracking"]);
    // Far enough from the first click not to make a double click of the two.
    const POINT second{MenuCentre(state, kFile).x + 2 * ::GetSystemMetrics(SM_CXDOUBLECLK), MenuCentre(state, kFile).y};
    ASSERT_LT(second.x, Rect(Bar(state, "Menu Bar")["controls"][kFile]["rect"]).right);
    Input().Click(second);
    json last;
    EXPECT_TRUE(WaitForBar("Menu Bar", "tracking", 0, &last)) << last.dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_COMMAND"}}));
}

// File's Open is its default entry (drawn bold).
TEST_F(CommandBarMenuInputTest, DoubleClickOnAMenuRunsItsDefaultEntry)
{
    const json state = Host().State();
    Input().DoubleClick(MenuCentre(state, kFile));
    json last;
    ASSERT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", 1102}}, &last)) << last["log"].dump(1);
    EXPECT_TRUE(WaitForBar("Menu Bar", "tracking", 0, &last));
    EXPECT_TRUE(last["openPopups"].empty());
    EXPECT_EQ(1, CountLog(last, {{"event", "WM_COMMAND"}}));
}

// Tools is disabled: neither a click, the mouse resting on it while another
// menu is open, Down on it, nor its letter opens it.
TEST_F(CommandBarMenuInputTest, DisabledMenuNeverOpens)
{
    json state = Host().State();
    ASSERT_FALSE(Bar(state, "Menu Bar")["controls"][kTools]["enabled"].get<bool>());
    const POINT tools = MenuCentre(state, kTools);
    json last;

    // A click, and then one on the frame that shows the first was handled.
    Input().Click(tools);
    Input().Click(EmptyClientPoint(state));
    ASSERT_TRUE(WaitForLog({{"event", "WM_LBUTTONDOWN"}}, &last)) << last["log"].dump(1);

    // Moved onto it from an open menu, and rested on past the hover delay.
    OpenByClick(kFile, "File");
    Input().MoveTo(tools);
    ASSERT_TRUE(WaitForBar("Menu Bar", "selected", kTools, &last)) << last.dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
    ASSERT_TRUE(WaitForHostTick(last["tick"].get<std::uint64_t>() + 600, &last));

    // Down on it, and its letter.
    Host().Request("reset");
    Track("Menu Bar");
    for (int i = 0; i < kTools; ++i)
        Input().Press(VK_RIGHT);
    ASSERT_TRUE(WaitForBar("Menu Bar", "selected", kTools, &last)) << last.dump(1);
    Input().Press(VK_DOWN);
    Input().Press(VK_HOME);
    Input().Press('T');
    // The letter matches no enabled entry: a beep, after Down was done with.
    ASSERT_TRUE(WaitForLog({{"event", "beep"}}, &last)) << last["log"].dump(1);
    EXPECT_EQ(1, Bar(last, "Menu Bar")["tracking"]);

    EXPECT_EQ(0, CountLog(last, {{"event", "WM_CMDBARS_POPUPOPENING"}, {"bar", "Tools"}})) << last["log"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty()) << last["openPopups"].dump(1);
}

// A click on an entry: the menu asked for the popup sound when it opened; the
// frame hears of the command first as the bar's notice, then as WM_COMMAND;
// the command sound is asked for and every menu closes.
TEST_F(CommandBarMenuInputTest, CommandReachesTheFrameAsNoticeThenCommandWithItsSounds)
{
    Host().Request("clear-log");
    const json state = OpenByClick(kFile, "File");
    json last;
    ASSERT_TRUE(WaitForLog({{"event", "sound"}, {"sound", "MenuPopup"}}, &last)) << last["log"].dump(1);
    EXPECT_LT(FindLog(last, {{"event", "WM_CMDBARS_POPUPOPENING"}, {"bar", "File"}}),
              FindLog(last, {{"event", "sound"}, {"sound", "MenuPopup"}}));

    Input().Click(EntryCentre(OpenPopup(state, "File"), "&New"));
    ASSERT_TRUE(WaitForLog({{"event", "sound"}, {"sound", "MenuCommand"}}, &last)) << last["log"].dump(1);
    ASSERT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", 1101}}, &last)) << last["log"].dump(1);
    const int notice = FindLog(last, {{"event", "WM_CMDBARS_CONTROLNOTIFY"}, {"id", 1101}});
    EXPECT_GE(notice, 0) << last["log"].dump(1);
    EXPECT_LT(notice, FindLog(last, {{"event", "WM_COMMAND"}, {"id", 1101}}));
    EXPECT_EQ(1, CountLog(last, {{"event", "WM_COMMAND"}}));
    EXPECT_TRUE(WaitForBar("Menu Bar", "tracking", 0, &last));
    EXPECT_TRUE(last["openPopups"].empty());
}

// View hides three commands and Edit one: they open collapsed behind the
// expand entry; Ctrl+Down shows them, and the menus opened after that in the
// same tracking show theirs at once.
TEST_F(CommandBarMenuInputTest, CollapsedMenuExpandsWithCtrlDownAndTheNextMenusOpenExpanded)
{
    json state = OpenByClick(kView, "View");
    const json view = OpenPopup(state, "View");
    EXPECT_TRUE(view["collapsed"].get<bool>());
    EXPECT_FALSE(view["expanded"].get<bool>());
    const json& entries = view["controls"];
    for (const char* hidden : {"&Outline", "&Ruler", "&Grid"})
        EXPECT_EQ(0x20, entries[static_cast<std::size_t>(IndexOf(entries, hidden))]["hideFlags"]) << hidden;
    const int expand = IndexOfId(entries, 9402);
    ASSERT_GE(expand, 0);
    EXPECT_TRUE(entries[static_cast<std::size_t>(expand)]["visible"].get<bool>());

    Input().PressWith({VK_CONTROL}, VK_DOWN);
    json last;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return OpenPopup(s, "View")["expanded"] == true; }, 5000, &last))
        << last["openPopups"].dump(1);
    const json& expanded = OpenPopup(last, "View")["controls"];
    for (const char* hidden : {"&Outline", "&Ruler", "&Grid"}) {
        const json& entry = expanded[static_cast<std::size_t>(IndexOf(expanded, hidden))];
        EXPECT_TRUE(entry["visible"].get<bool>()) << hidden;
        EXPECT_TRUE(entry["collapsed"].get<bool>()) << hidden;   // drawn as a rarely used command
    }
    EXPECT_FALSE(expanded[static_cast<std::size_t>(expand)]["visible"].get<bool>());

    // Along the open menu bar to Edit: it opens expanded.
    Input().Press(VK_LEFT);
    ASSERT_TRUE(WaitForPopup("Edit", &last)) << last["openPopups"].dump(1);
    const json& edit = OpenPopup(last, "Edit");
    EXPECT_FALSE(edit["collapsed"].get<bool>());
    EXPECT_TRUE(edit["controls"][static_cast<std::size_t>(IndexOf(edit["controls"], "Select &All"))]["visible"]
                    .get<bool>());
}

// Opened by a click, View stays collapsed while the mouse rests on its entry
// of the menu bar, and shows its hidden commands by itself after the rest (5 s).
TEST_F(CommandBarMenuInputTest, CollapsedMenuExpandsAfterTheMouseRestsOnItsEntry)
{
    const json state = OpenByClick(kView, "View");
    ASSERT_TRUE(OpenPopup(state, "View")["collapsed"].get<bool>());
    // The state was read after the menu opened: 4.5 s of the host's clock after it,
    // the menu has rested for at least that long and is still collapsed.
    const std::uint64_t opened = state["tick"].get<std::uint64_t>();
    json last;
    ASSERT_TRUE(Host().WaitFor([opened](const json& s) { return s["tick"].get<std::uint64_t>() >= opened + 4500; },
                               20000, &last));
    EXPECT_TRUE(OpenPopup(last, "View")["collapsed"].get<bool>()) << last["openPopups"].dump(1);
    EXPECT_NE(true, OpenPopup(last, "View")["expanded"]);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return OpenPopup(s, "View")["expanded"] == true; }, 20000, &last))
        << last["openPopups"].dump(1);
    const json& entries = OpenPopup(last, "View")["controls"];
    for (const char* hidden : {"&Outline", "&Ruler", "&Grid"})
        EXPECT_TRUE(entries[static_cast<std::size_t>(IndexOf(entries, hidden))]["visible"].get<bool>()) << hidden;
    EXPECT_EQ(kView, Bar(last, "Menu Bar")["selected"]);
}

// Long is taller than the work area: it stops 5 pixels above the work area's
// bottom and scrolls down while the mouse rests on its lower scroll area, to
// its last entry, and back up on the upper one.
TEST_F(CommandBarMenuInputTest, TallMenuScrollsWhileTheMouseRestsOnItsScrollAreas)
{
    json state = OpenByClick(kLong, "Long");
    const json popup = OpenPopup(state, "Long");
    ASSERT_TRUE(popup["scrolling"].get<bool>()) << popup.dump(1);
    EXPECT_EQ(Rect(state["workArea"]).bottom - 5, Rect(popup["rect"]).bottom);
    EXPECT_EQ(0, popup["firstShown"]);
    EXPECT_EQ(json::array({0, 0, 0, 0}), popup["scrollUp"]);
    const int count = static_cast<int>(popup["controls"].size());
    ASSERT_EQ(60, count);
    ASSERT_LT(popup["endIndex"].get<int>(), count);

    Input().MoveTo(Centre(popup["scrollDown"]));
    json last;
    ASSERT_TRUE(Host().WaitFor([&](const json& s) { return OpenPopup(s, "Long")["endIndex"] == count; }, 20000, &last))
        << OpenPopup(last, "Long").dump(1);
    const json bottom = OpenPopup(last, "Long");
    EXPECT_GT(bottom["firstShown"].get<int>(), 0);
    EXPECT_TRUE(bottom["controls"][59]["visible"].get<bool>());
    EXPECT_EQ(0x08, bottom["controls"][0]["hideFlags"]);   // scrolled away

    Input().MoveTo(Centre(bottom["scrollUp"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return OpenPopup(s, "Long")["firstShown"] == 0; }, 20000, &last))
        << OpenPopup(last, "Long").dump(1);
    EXPECT_EQ(json::array({0, 0, 0, 0}), OpenPopup(last, "Long")["scrollUp"]);
}

// A drag on Colors' gripper out of the menu tears it off into a floating
// toolbar with its entries; the toolbar's close button, clicked, takes it away.
TEST_F(CommandBarMenuInputTest, MenuTornOffIntoAFloatingToolbarThatItsCloseButtonTakesAway)
{
    json state = OpenByClick(kColors, "Colors");
    const json colors = OpenPopup(state, "Colors");
    const RECT gripper = Rect(colors["gripper"]);
    ASSERT_LT(gripper.top, gripper.bottom) << colors.dump(1);
    const POINT from = Centre(colors["gripper"]);
    const POINT to{from.x + 250, from.y + 200};
    Input().ButtonDown(from);
    json last;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "Colors"; }, 5000, &last)) << last.dump(1);
    Input().MoveTo({from.x + 120, from.y + 100});
    Input().MoveTo(to);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !Bar(s, "Colors").is_null(); }, 5000, &last));
    Input().ButtonUp(to);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["openPopups"].empty() && s["capture"] == ""; }, 5000,
                                &last))
        << last.dump(1);

    const json& bar = Bar(last, "Colors");
    EXPECT_TRUE(bar["floating"].get<bool>());
    EXPECT_TRUE(bar["visible"].get<bool>());
    for (const int id : {1601, 1602, 1603})
        EXPECT_GE(IndexOfId(bar["controls"], id), 0) << id;
    // Its top centre follows the mouse, 10 pixels above it.
    const RECT rc = Rect(bar["rect"]);
    EXPECT_EQ(to.y - 10, rc.top);
    EXPECT_LE(std::abs((rc.left + rc.right) / 2 - to.x), 1);

    const int close = IndexOfId(bar["controls"], 9401);
    ASSERT_GE(close, 0);
    Input().Click(Centre(bar["controls"][static_cast<std::size_t>(close)]["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return Bar(s, "Colors").is_null(); }, 5000, &last))
        << Bar(last, "Colors").dump(1);
    // The host lives on: it answers.
    EXPECT_TRUE(Host().IsRunning());
}

// A menu of the menu bar lives in the host's own message loop; a quit posted
// while it is open ends the host.
TEST_F(CommandBarMenuInputTest, QuitPostedWhileAMenuIsOpenEndsTheHost)
{
    OpenByClick(kFile, "File");
    Host().Request("post-quit");
    EXPECT_TRUE(Host().WaitForExit(10000));
}

} // namespace
