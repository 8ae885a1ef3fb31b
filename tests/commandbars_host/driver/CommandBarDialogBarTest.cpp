// The host's dialog-bar form under the mouse of the X server: a dialog bar
// docked at the top hosting a list ("Outline"), a floating one without a
// child ("Blank"), and a toolbar with custom controls ("Custom"). Borders
// resize dialog bars, the caption's close button hides them, their client
// sizes come back after the host is started again, and the custom controls
// move their windows with the bar's layout.
#include "HostFixtureTest.h"

#include "TestPaths.h"

#include <cstdint>
#include <functional>

namespace {

using json = nlohmann::json;

constexpr int kTitleId = 9399, kCloseId = 9401;
constexpr int kApplyId = 660, kLevelId = 661;

class CommandBarDialogBarTest : public HostFixtureTest {
protected:
    std::wstring HostArguments() const override { return L"--dialogbar"; }
    // A host that has just started loaded the state a run before saved.
    void ResetForm() override { ASSERT_EQ("reset-bars", Host().Request("reset-bars").value("done", "")); }

    static const json& DialogBar(const json& state, const std::string& name)
    {
        static const json none;
        for (const json& bar : state["dialogBarForm"]["dialogBars"])
            if (bar["name"] == name)
                return bar;
        return none;
    }

    static const json& Custom(const json& state, const std::string& caption)
    {
        static const json none;
        for (const json& control : state["dialogBarForm"]["customControls"])
            if (control["caption"] == caption)
                return control;
        return none;
    }

    static const json& ControlOf(const json& state, const std::string& bar, int id)
    {
        static const json none;
        const json& controls = Bar(state, bar)["controls"];
        const int index = IndexOfId(controls, id);
        return index < 0 ? none : controls[static_cast<std::size_t>(index)];
    }

    static SIZE SizeOf(const json& rect)
    {
        const RECT rc = Rect(rect);
        return SIZE{rc.right - rc.left, rc.bottom - rc.top};
    }

    // The client size a bar's window rectangle leaves: the 3-pixel margins
    // and the caption above.
    static json ClientOf(const json& state, const std::string& name)
    {
        const SIZE size = SizeOf(Bar(state, name)["rect"]);
        return json::array({size.cx - 6, size.cy - DialogBar(state, name)["clientTop"].get<int>() - 3});
    }

    static bool WaitForCapture(const std::string& bar, json* last)
    {
        return Host().WaitFor([&](const json& s) { return s["capture"] == bar; }, 5000, last);
    }

    // A press on the bar's border, a move and the release: one border drag.
    static void DragBorder(const std::string& bar, POINT from, POINT to, json* last)
    {
        Input().ButtonDown(from);
        ASSERT_TRUE(WaitForCapture(bar, last)) << last->dump(1);
        Input().MoveTo(to);
        ASSERT_TRUE(Host().WaitFor([&](const json& s) { return s["cursor"] == json::array({to.x, to.y}); }, 5000,
                                   last));
        Input().ButtonUp(to);
        ASSERT_TRUE(WaitForCapture("", last)) << last->dump(1);
    }

    // Saves the part of the screen once it shows what is asked (the host's
    // repaint reaches the screen after it answered), looked at with a bound.
    static testsupport::WindowCapture Shoot(const RECT& area, const wchar_t* name,
                                            const std::function<bool(const testsupport::WindowCapture&)>& shows)
    {
        testsupport::WindowCapture shot = Input().CaptureWhen(area, shows);
        EXPECT_FALSE(shot.IsEmpty());
        EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(name)));
        return shot;
    }
};

TEST_F(CommandBarDialogBarTest, ABarWithoutChildShowsItsCaptionAtItsClientSize)
{
    const json state = Host().State();
    const json& blank = DialogBar(state, "Blank");
    ASSERT_FALSE(blank.is_null()) << state.dump(1);
    EXPECT_TRUE(blank["dialogBar"].get<bool>());
    EXPECT_TRUE(blank["child"].is_null());
    EXPECT_TRUE(Bar(state, "Blank")["floating"].get<bool>());
    EXPECT_EQ(json::array({200, 200}), ClientOf(state, "Blank"));
    // Title and close button in the caption band, above the client area.
    const RECT bar = Rect(Bar(state, "Blank")["rect"]);
    const int clientTop = bar.top + blank["clientTop"].get<int>();
    for (const int id : {kTitleId, kCloseId}) {
        const json& control = ControlOf(state, "Blank", id);
        ASSERT_FALSE(control.is_null()) << id;
        EXPECT_TRUE(control["visible"].get<bool>()) << id;
        const RECT rc = Rect(control["rect"]);
        EXPECT_GT(rc.bottom, rc.top) << id;
        EXPECT_LE(rc.bottom, clientTop) << id;
        EXPECT_GE(rc.top, bar.top + 3) << id;
    }
    EXPECT_EQ(bar.right - 3, Rect(ControlOf(state, "Blank", kCloseId)["rect"]).right);
    EXPECT_EQ("Blank", ControlOf(state, "Blank", kTitleId)["caption"]);

    // The docked one's list fills the client area below its caption.
    const json& child = DialogBar(state, "Outline")["child"];
    ASSERT_FALSE(child.is_null());
    EXPECT_TRUE(child["visible"].get<bool>());
    EXPECT_TRUE(child["childOfBar"].get<bool>());
    const RECT outline = Rect(Bar(state, "Outline")["rect"]);
    EXPECT_EQ(json::array({outline.left + 3, outline.top + DialogBar(state, "Outline")["clientTop"].get<int>(),
                           outline.right - 3, outline.bottom - 3}),
              child["rect"]);
}

TEST_F(CommandBarDialogBarTest, AFloatingBarIsResizedByEachBorderAndCorner)
{
    struct Border {
        const char* name;
        int sideX, sideY;   // -1 the left or top edge, 1 the right or bottom edge, 0 neither
    };
    for (const Border& border : {Border{"left", -1, 0}, Border{"right", 1, 0}, Border{"top", 0, -1},
                                 Border{"bottom", 0, 1}, Border{"top-left", -1, -1}, Border{"top-right", 1, -1},
                                 Border{"bottom-left", -1, 1}, Border{"bottom-right", 1, 1}}) {
        SCOPED_TRACE(border.name);
        json last = Host().State();
        const RECT before = Rect(Bar(last, "Blank")["rect"]);
        const POINT from{border.sideX < 0   ? before.left + 1
                         : border.sideX > 0 ? before.right - 2
                                            : (before.left + before.right) / 2,
                         border.sideY < 0   ? before.top + 1
                         : border.sideY > 0 ? before.bottom - 2
                                            : (before.top + before.bottom) / 2};
        // Outwards by 30 pixels on each side taken.
        const POINT to{from.x + 30 * border.sideX, from.y + 30 * border.sideY};
        DragBorder("Blank", from, to, &last);
        const RECT after = Rect(Bar(last, "Blank")["rect"]);
        EXPECT_EQ(before.left + (border.sideX < 0 ? -30 : 0), after.left);
        EXPECT_EQ(before.right + (border.sideX > 0 ? 30 : 0), after.right);
        EXPECT_EQ(before.top + (border.sideY < 0 ? -30 : 0), after.top);
        EXPECT_EQ(before.bottom + (border.sideY > 0 ? 30 : 0), after.bottom);
        EXPECT_EQ(ClientOf(last, "Blank"), DialogBar(last, "Blank")["floatingClient"]);
    }
}

TEST_F(CommandBarDialogBarTest, ABorderDragBelowTheMinimalClientSizeHasNoEffect)
{
    json last = Host().State();
    const RECT start = Rect(Bar(last, "Blank")["rect"]);
    struct Step {
        const char* name;
        int clientWidth;   // what the drag of the right border asks for
        int expected;      // what the bar takes
    };
    int y = start.top + 60;
    for (const Step& step : {Step{"49 pixels", 49, 200}, Step{"50 pixels", 50, 50}}) {
        SCOPED_TRACE(step.name);
        const RECT before = Rect(Bar(last, "Blank")["rect"]);
        // Each press elsewhere: two at one point would make a double click.
        const POINT from{before.right - 2, y += 40};
        const POINT to{start.left + 6 + step.clientWidth - 2, from.y};
        DragBorder("Blank", from, to, &last);
        EXPECT_EQ(step.expected, DialogBar(last, "Blank")["floatingClient"][0]);
        EXPECT_EQ(step.expected + 6, SizeOf(Bar(last, "Blank")["rect"]).cx);
    }
}

TEST_F(CommandBarDialogBarTest, TheCloseButtonHidesTheBar)
{
    json last = Host().State();
    Input().Click(Centre(ControlOf(last, "Blank", kCloseId)["rect"]));
    ASSERT_TRUE(WaitForBar("Blank", "visible", false, &last)) << last.dump(1);
    EXPECT_FALSE(Bar(last, "Blank")["shown"].get<bool>());
    EXPECT_EQ(1, CountLog(last, {{"event", "WM_CMDBARS_VISIBILITYCHANGED"}, {"bar", "Blank"}, {"visible", false}}));
}

TEST_F(CommandBarDialogBarTest, ADockedBarMadeTallerKeepsItsHeightInAnotherRow)
{
    json last = Host().State();
    const RECT before = Rect(Bar(last, "Outline")["rect"]);
    const int row = Bar(last, "Outline")["row"];
    ASSERT_EQ(0, Bar(last, "Outline")["position"]);
    ASSERT_EQ(json::array({220, 90}), DialogBar(last, "Outline")["dockingClient"]);
    const POINT from{(before.left + before.right) / 2, before.bottom - 2};
    DragBorder("Outline", from, POINT{from.x, from.y + 40}, &last);
    EXPECT_EQ(json::array({220, 130}), DialogBar(last, "Outline")["dockingClient"]);
    EXPECT_EQ(before.bottom - before.top + 40, SizeOf(Bar(last, "Outline")["rect"]).cy);

    // Dropped below Custom's row: a new last row of the top dock bar.
    const RECT custom = Rect(Bar(last, "Custom")["rect"]);
    ASSERT_EQ("dock", Host().Request("dock Outline 0 " + std::to_string(custom.left) + " " +
                                     std::to_string(custom.bottom + 2)).value("done", ""));
    ASSERT_TRUE(Host().WaitFor([&](const json& s) { return Bar(s, "Outline")["row"] != row; }, 5000, &last))
        << last.dump(1);
    EXPECT_GT(Bar(last, "Outline")["row"].get<int>(), Bar(last, "Custom")["row"].get<int>());
    EXPECT_EQ(before.bottom - before.top + 40, SizeOf(Bar(last, "Outline")["rect"]).cy);
    EXPECT_EQ(json::array({220, 130}), DialogBar(last, "Outline")["dockingClient"]);
}

TEST_F(CommandBarDialogBarTest, TheTitleOpensTheCaptionPopupOnlyWhenItHoldsControls)
{
    json last = Host().State();
    EXPECT_FALSE(DialogBar(last, "Outline")["titlePopup"].get<bool>());
    Input().Click(Centre(ControlOf(last, "Outline", kTitleId)["rect"]));
    ASSERT_TRUE(WaitForHostTick(last["tick"].get<std::uint64_t>() + 600, &last));
    EXPECT_TRUE(last["openPopups"].empty()) << last["openPopups"].dump(1);

    ASSERT_EQ("caption-popup", Host().Request("caption-popup Outline 2").value("done", ""));
    last = Host().State();
    EXPECT_TRUE(DialogBar(last, "Outline")["titlePopup"].get<bool>());
    Input().Click(Centre(ControlOf(last, "Outline", kTitleId)["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !s["openPopups"].empty(); }, 5000, &last))
        << last.dump(1);
    EXPECT_EQ(2, last["openPopups"][0]["controls"].size());
    Input().Press(VK_ESCAPE);
}

TEST_F(CommandBarDialogBarTest, ClientSizesComeBackAfterARestart)
{
    json last = Host().State();
    // Outline one row taller, Blank wider and shorter.
    RECT outline = Rect(Bar(last, "Outline")["rect"]);
    DragBorder("Outline", POINT{(outline.left + outline.right) / 2, outline.bottom - 2},
               POINT{(outline.left + outline.right) / 2, outline.bottom + 28}, &last);
    RECT blank = Rect(Bar(last, "Blank")["rect"]);
    DragBorder("Blank", POINT{blank.right - 2, blank.bottom - 2}, POINT{blank.right + 38, blank.bottom - 72}, &last);
    const json docking = DialogBar(last, "Outline")["dockingClient"];
    const json floating = DialogBar(last, "Blank")["floatingClient"];
    ASSERT_EQ(json::array({220, 120}), docking);
    ASSERT_EQ(json::array({240, 130}), floating);
    const json outlineRect = Bar(last, "Outline")["rect"];
    const json blankRect = Bar(last, "Blank")["rect"];

    // The host saves its bar state as its frame closes and loads it as it is made.
    std::unique_ptr<HostProcess>& host = DesktopSession::BarHost();
    Host().Request("quit");
    ASSERT_TRUE(host->WaitForExit(10000));
    host = std::make_unique<HostProcess>();
    ASSERT_TRUE(host->Start(COMMANDBARS_HOST_EXE, HostArguments())) << "the host did not start";
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["foreground"].get<bool>(); }, 5000, &last));
    EXPECT_EQ(docking, DialogBar(last, "Outline")["dockingClient"]);
    EXPECT_EQ(floating, DialogBar(last, "Blank")["floatingClient"]);
    EXPECT_EQ(outlineRect, Bar(last, "Outline")["rect"]);
    EXPECT_EQ(blankRect, Bar(last, "Blank")["rect"]);
}

TEST_F(CommandBarDialogBarTest, CustomControlsFollowTheBarsDirection)
{
    json last = Host().State();
    // Across the top: both windows show in their controls, children of the bar;
    // the edit made as a popup is a plain child now.
    for (const char* caption : {"Level", "Find"}) {
        SCOPED_TRACE(caption);
        const json& window = Custom(last, caption)["window"];
        ASSERT_FALSE(window.is_null());
        EXPECT_TRUE(window["visible"].get<bool>());
        EXPECT_TRUE(window["childOfBar"].get<bool>());
        EXPECT_TRUE(window["child"].get<bool>());
        EXPECT_FALSE(window["popup"].get<bool>());
    }
    const int level = IndexOfId(Bar(last, "Custom")["controls"], kLevelId);
    RECT control = Rect(Bar(last, "Custom")["controls"][static_cast<std::size_t>(level)]["rect"]);
    EXPECT_EQ(json::array({control.left + 2, control.top + 2, control.right - 2, control.bottom - 2}),
              Custom(last, "Level")["window"]["rect"]);
    EXPECT_EQ(json::array({100 + 4, 18 + 4}), json::array({control.right - control.left, control.bottom - control.top}));

    // At the left: Level stands in as a button of its caption, which runs
    // its command; Find hides.
    ASSERT_EQ("dock", Host().Request("dock Custom 2").value("done", ""));
    ASSERT_TRUE(WaitForBar("Custom", "position", 2, &last)) << last.dump(1);
    EXPECT_FALSE(Custom(last, "Level")["shownInLayout"].get<bool>());
    EXPECT_FALSE(Custom(last, "Level")["window"]["visible"].get<bool>());
    EXPECT_FALSE(Custom(last, "Find")["window"]["visible"].get<bool>());
    const json& find = ControlOf(last, "Custom", 662);
    EXPECT_FALSE(find["visible"].get<bool>());
    EXPECT_EQ(4, find["hideFlags"].get<int>() & 4);
    const json& button = ControlOf(last, "Custom", kLevelId);
    EXPECT_TRUE(button["visible"].get<bool>());
    Input().Click(Centre(button["rect"]));
    ASSERT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", kLevelId}}, &last))
        << Bar(last, "Custom").dump() << last["log"].dump();

    // At the top again, both windows are back.
    ASSERT_EQ("dock", Host().Request("dock Custom 0").value("done", ""));
    ASSERT_TRUE(WaitForBar("Custom", "position", 0, &last)) << last.dump(1);
    EXPECT_TRUE(Custom(last, "Level")["window"]["visible"].get<bool>());
    EXPECT_TRUE(Custom(last, "Find")["window"]["visible"].get<bool>());
    EXPECT_TRUE(ControlOf(last, "Custom", 662)["visible"].get<bool>());
}

TEST_F(CommandBarDialogBarTest, Screenshots)
{
    Host().Request("redraw");
    json state = Host().State();
    const RECT frame = Rect(state["frame"]);
    const RECT blank = Rect(Bar(state, "Blank")["rect"]);
    // The caption's title text and the close cross are painted in the button text colour.
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    const RECT title = Rect(ControlOf(state, "Blank", kTitleId)["rect"]);
    const RECT close = Rect(ControlOf(state, "Blank", kCloseId)["rect"]);
    const auto captionShows = [&](const testsupport::WindowCapture& shot) {
        for (const RECT& rc : {title, close}) {
            const RECT relative{rc.left - blank.left, rc.top - blank.top, rc.right - blank.left, rc.bottom - blank.top};
            if (shot.CountColor(relative, text, 40) < 6)
                return false;
        }
        return true;
    };
    const testsupport::WindowCapture floating = Shoot(blank, L"dialogbar_floating.png", captionShows);
    EXPECT_TRUE(captionShows(floating));
    Shoot(frame, L"dialogbar_docked_custom.png", [](const testsupport::WindowCapture&) { return true; });

    // At the left, Level stands in as a button showing its caption.
    ASSERT_EQ("dock", Host().Request("dock Custom 2").value("done", ""));
    ASSERT_TRUE(WaitForBar("Custom", "position", 2, &state)) << state.dump(1);
    Host().Request("redraw");
    const RECT custom = Rect(Bar(state, "Custom")["rect"]);
    const RECT level = Rect(ControlOf(state, "Custom", kLevelId)["rect"]);
    const RECT levelInBar{level.left - custom.left, level.top - custom.top, level.right - custom.left,
                          level.bottom - custom.top};
    const testsupport::WindowCapture vertical = Shoot(custom, L"dialogbar_custom_vertical.png",
                                                      [&](const testsupport::WindowCapture& shot) {
                                                          return shot.CountColor(levelInBar, text, 40) >= 6;
                                                      });
    EXPECT_GE(vertical.CountColor(levelInBar, text, 40), 6);
}

} // namespace
