// The host's bars under the mouse of the X server: the hot control follows the
// pointer, leaving a bar clears it, a click outside tracking bars ends their
// tracking and still reaches the window below, and a press on a button
// executes only when released on it.
#include "HostFixtureTest.h"

#include <cstdlib>

namespace {

using json = nlohmann::json;

class CommandBarMouseInputTest : public HostFixtureTest {};

// The menu bar comes from its menu, the toolbars from their toolbar
// resources, each in its first place: five rows of the top dock bar, two of
// the bottom one, and one floating.
TEST_F(CommandBarMouseInputTest, HostStartsInFrontAt96DpiWithItsFixture)
{
    json state;
    // The idle update gives the fixture's command states: Save disabled, Bold checked.
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            const json& controls = Bar(s, "Standard")["controls"];
            return !controls[3]["enabled"].get<bool>() && controls[4]["checked"] == 1;
        },
        5000, &state))
        << state.dump(1);
    EXPECT_EQ(96, state["dpi"]);
    EXPECT_TRUE(state["foreground"].get<bool>());
    ASSERT_EQ(8u, state["bars"].size());
    EXPECT_TRUE(Bar(state, "Mirrored")["rtl"].get<bool>());
    struct Place {
        const char* bar;
        int position;
        int row;
    };
    for (const Place& place : {Place{"Menu Bar", 0, 0}, Place{"Standard", 0, 1}, Place{"Align", 0, 2},
                               Place{"Mirrored", 0, 3}, Place{"Heading", 0, 4}, Place{"Zoom", 1, 0},
                               Place{"Overflow", 1, 1}, Place{"Palette", 4, -1}}) {
        const json& bar = Bar(state, place.bar);
        EXPECT_EQ(place.position, bar["position"]) << place.bar;
        EXPECT_EQ(place.row, bar["row"]) << place.bar;
        EXPECT_EQ(place.position == 4, bar["floating"].get<bool>()) << place.bar;
        EXPECT_TRUE(bar["visible"].get<bool>() && bar["shown"].get<bool>()) << place.bar;
    }
    const RECT pane = Rect(state["pane"]);
    EXPECT_LT(pane.top, pane.bottom);
    for (const json& bar : state["bars"]) {
        for (const json& control : bar["controls"]) {
            if (!control["visible"].get<bool>())
                continue;
            const json& rect = control["rect"];
            EXPECT_LT(rect[0].get<int>(), rect[2].get<int>()) << control.dump();
            EXPECT_LT(rect[1].get<int>(), rect[3].get<int>()) << bar["name"] << " " << control["caption"];
        }
    }
}

TEST_F(CommandBarMouseInputTest, HotControlFollowsTheMouse)
{
    const json state = Host().State();
    for (const int index : {0, 1, 2, 1}) {
        Input().MoveTo(ControlCentre(state, "Standard", index));
        json last;
        ASSERT_TRUE(WaitForBar("Standard", "selected", index, &last)) << index << last.dump(1);
        EXPECT_EQ(1, Bar(last, "Standard")["controls"][static_cast<std::size_t>(index)]["selected"]);
        EXPECT_FALSE(Bar(last, "Standard")["keyboardSelected"].get<bool>());
    }
}

// Onto the frame's empty client area and off the frame onto the desktop the
// bar learns it through the mouse tracker's 50 ms timer; onto another bar the
// first one hears of it before the second takes the hot control.
TEST_F(CommandBarMouseInputTest, LeavingABarClearsItsHotControl)
{
    const json state = Host().State();
    const POINT outsideFrame{state["frame"][2].get<int>() + 60, state["frame"][3].get<int>() + 60};
    for (const POINT target : {EmptyClientPoint(state), outsideFrame}) {
        Input().MoveTo(ControlCentre(state, "Standard", 1));
        ASSERT_TRUE(WaitForBar("Standard", "selected", 1));
        Input().MoveTo(target);
        json last;
        EXPECT_TRUE(WaitForBar("Standard", "selected", -1, &last)) << last.dump(1);
    }

    Input().MoveTo(ControlCentre(state, "Standard", 1));
    ASSERT_TRUE(WaitForBar("Standard", "selected", 1));
    Host().Request("clear-log");
    Input().MoveTo(ControlCentre(state, "Align", 0));
    json last;
    ASSERT_TRUE(WaitForBar("Align", "selected", 0, &last)) << last.dump(1);
    EXPECT_EQ(-1, Bar(last, "Standard")["selected"]);
    int left = -1, entered = -1, position = 0;
    for (const json& entry : last["log"]) {
        if (entry["event"] == "selected" && entry["bar"] == "Standard" && entry["state"] == 0 && left < 0)
            left = position;
        if (entry["event"] == "selected" && entry["bar"] == "Align" && entry["state"] == 1 && entered < 0)
            entered = position;
        ++position;
    }
    EXPECT_GE(left, 0) << last["log"].dump(1);
    EXPECT_LT(left, entered) << "the first bar must lose its hot control before the next one takes it\n"
                             << last["log"].dump(1);
}

TEST_F(CommandBarMouseInputTest, ClickOutsideEndsTrackingAndReachesTheWindowBelow)
{
    Track("Standard");
    const json state = Host().State();
    Input().Click(EmptyClientPoint(state));
    json last;
    EXPECT_TRUE(WaitForBar("Standard", "tracking", 0, &last)) << last.dump(1);
    EXPECT_TRUE(WaitForLog({{"event", "WM_LBUTTONDOWN"}}, &last)) << last["log"].dump(1);
    EXPECT_TRUE(last["trackedBars"].empty());
    EXPECT_EQ(0, last["keyboardClients"]);
}

// The bar's hover timer (300 ms) reaches the control the mouse rests on; a
// control the mouse leaves for another one sooner gets no hover.
TEST_F(CommandBarMouseInputTest, HoverReachesTheControlTheMouseRestsOn)
{
    const json state = Host().State();
    Input().MoveTo(ControlCentre(state, "Align", 1));
    Input().MoveTo(ControlCentre(state, "Align", 2));
    json last;
    ASSERT_TRUE(WaitForLog({{"event", "hover"}, {"caption", "Fit"}}, &last)) << last["log"].dump(1);

    std::uint64_t onRight = 0, onFit = 0, hoverFit = 0;
    for (const json& entry : last["log"]) {
        const std::uint64_t tick = entry["tick"];
        if (entry["event"] == "selected" && entry["state"] == 1)
            (entry["index"] == 1 ? onRight : onFit) = tick;
        if (entry["event"] == "hover")
            hoverFit = tick;
    }
    // Timers may run a tick early against the clock of the log.
    EXPECT_GE(hoverFit - onFit, 250u) << last["log"].dump(1);
    if (onFit - onRight < 300) {
        EXPECT_EQ(0, CountLog(last, {{"event", "hover"}, {"caption", "&Right"}})) << last["log"].dump(1);
    }
}

// The mouse resting on a button shows the tip of its prompt string near the
// mouse; onto the next button the tip follows, off the bar it goes.
TEST_F(CommandBarMouseInputTest, ButtonShowsTheTooltipOfItsPrompt)
{
    const json state = Host().State();
    struct Step {
        POINT to;
        bool shown;
        const char* text;
    };
    for (const Step& step : {Step{ControlCentre(state, "Standard", 0), true, "New"},
                             Step{ControlCentre(state, "Standard", 1), true, "Open"},
                             Step{EmptyClientPoint(state), false, ""}}) {
        SCOPED_TRACE(step.text);
        Input().MoveTo(step.to);
        json last;
        ASSERT_TRUE(Host().WaitFor(
            [&](const json& s) {
                const json& tip = s["tooltip"];
                return tip["shown"] == step.shown && (!step.shown || tip["text"] == step.text);
            },
            5000, &last))
            << last["tooltip"].dump();
        if (step.shown) {
            const RECT tip = Rect(last["tooltip"]["rect"]);
            EXPECT_LE(std::abs(tip.top - step.to.y), 40) << last["tooltip"].dump();
            EXPECT_LE(std::abs(tip.left - step.to.x), 40) << last["tooltip"].dump();
        }
    }
}

// In an open menu the mouse resting on an entry shows its tip only while the
// screen tips and the tips in menus are both on.
TEST_F(CommandBarMouseInputTest, MenuEntryShowsItsTipOnlyWithTipsInMenusOn)
{
    struct Case {
        const char* tips;   // screen tips, tips in menus
        bool shown;
    };
    for (const Case& c : {Case{"tips 1 1", true}, Case{"tips 0 1", false}, Case{"tips 1 0", false}}) {
        SCOPED_TRACE(c.tips);
        Host().Request("reset");
        Host().Request(c.tips);
        Track("Menu Bar");
        Input().Press(VK_DOWN);
        json last;
        ASSERT_TRUE(WaitForPopup("File", &last)) << last["openPopups"].dump(1);
        const json& entries = OpenPopup(last, "File")["controls"];
        const POINT entry = Centre(entries[static_cast<std::size_t>(IndexOf(entries, "&New"))]["rect"]);
        Input().MoveTo(entry);
        Input().MoveTo({entry.x + 3, entry.y});
        if (c.shown) {
            EXPECT_TRUE(Host().WaitFor(
                [](const json& s) { return s["tooltip"]["shown"] == true && s["tooltip"]["text"] == "New file"; },
                5000, &last))
                << last["tooltip"].dump();
        } else {
            // Well past the tip's delay (half a second) by the host's clock.
            ASSERT_TRUE(WaitForHostTick(last["tick"].get<std::uint64_t>() + 2000, &last));
            EXPECT_FALSE(last["tooltip"]["shown"].get<bool>()) << last["tooltip"].dump();
        }
    }
    Host().Request("tips 1 0");
}

TEST_F(CommandBarMouseInputTest, RightClickOnAControlTellsTheSite)
{
    const json state = Host().State();
    Input().Click(ControlCentre(state, "Align", 1), true);
    json last;
    EXPECT_TRUE(WaitForLog({{"event", "WM_CMDBARS_CONTROLRCLICK"}, {"caption", "&Right"}}, &last))
        << last["log"].dump(1);
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_COMMAND"}}));
}

// A press on a button runs the press loop: released on the button it executes,
// also after leaving and coming back; released elsewhere, or on a disabled
// button, it does not.
TEST_F(CommandBarMouseInputTest, PressedButtonExecutesOnlyWhenReleasedOnIt)
{
    struct Case {
        const char* name;
        int index;
        bool comeBack;
        bool executes;
    };
    const Case cases[] = {
        {"straight click", 0, true, true},
        {"leaves and comes back", 1, true, true},
        {"released outside", 1, false, false},
        {"disabled", 3, true, false},
    };
    json state;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !Bar(s, "Standard")["controls"][3]["enabled"]; }, 5000,
                                &state));
    const POINT away = EmptyClientPoint(state);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().Request("clear-log");
        const POINT centre = ControlCentre(state, "Standard", c.index);
        const int id = Bar(state, "Standard")["controls"][static_cast<std::size_t>(c.index)]["id"];
        Input().ButtonDown(centre);
        if (c.index != 3) {
            json last;
            ASSERT_TRUE(Host().WaitFor(
                [&](const json& s) { return Bar(s, "Standard")["controls"][static_cast<std::size_t>(c.index)]["pressed"] == 1; },
                5000, &last))
                << last.dump(1);
        }
        if (std::string(c.name) != "straight click")
            Input().MoveTo(away);
        Input().ButtonUp(c.comeBack ? centre : away);
        json last;
        // The release ends the press loop: the button is no longer pressed.
        ASSERT_TRUE(Host().WaitFor(
            [&](const json& s) { return Bar(s, "Standard")["controls"][static_cast<std::size_t>(c.index)]["pressed"] == 0; },
            5000, &last));
        if (c.executes) {
            EXPECT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", id}}, &last)) << last["log"].dump(1);
        } else {
            EXPECT_EQ(0, CountLog(Host().State(), {{"event", "WM_COMMAND"}})) << last["log"].dump(1);
        }
        Input().MoveTo(away);
    }
}

// The press loop is a modal loop of the host's thread: a quit posted while it
// runs must end the loop and then the host, not be eaten by the loop.
TEST_F(CommandBarMouseInputTest, QuitPostedDuringAPressEndsTheHost)
{
    const json state = Host().State();
    const POINT centre = ControlCentre(state, "Standard", 1);
    Input().ButtonDown(centre);
    json last;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return Bar(s, "Standard")["controls"][1]["pressed"] == 1; }, 5000,
                                &last))
        << last.dump(1);
    Host().Request("post-quit");
    EXPECT_TRUE(Host().WaitForExit(10000));
    Input().ButtonUp(centre);
}

} // namespace
