// The host's toolbars dragged, docked, floated and resized with the mouse of
// the X server: the bar's drag loop holds the mouse capture while the button
// is down and moves the bar between the dock bars and the floating state as
// the mouse goes; a double click on a bar's empty part or caption docks or
// floats it; a floating bar's outer border sizes it.
#include "HostFixtureTest.h"

namespace {

using json = nlohmann::json;

class CommandBarDragTest : public HostFixtureTest {
protected:
    // Where a bar is taken to be dragged: the gripper of a docked bar (left
    // end of a horizontal one, top of a vertical one), the caption of a
    // floating one.
    static POINT Grip(const json& state, const std::string& name)
    {
        const json& bar = Bar(state, name);
        const RECT rc = Rect(bar["rect"]);
        const int position = bar["position"];
        if (position == 4) {
            const int controlsTop = bar["controls"][0]["rect"][1];
            return POINT{rc.left + 10, (rc.top + 3 + controlsTop) / 2};
        }
        if (position >= 2)
            return POINT{(rc.left + rc.right) / 2, rc.top + 4};
        return POINT{rc.left + 4, (rc.top + rc.bottom) / 2};
    }

    // Points over each dock bar's edge of the client area, and one far from all of them.
    struct Targets {
        POINT left, right, bottom, away;
    };
    static Targets DockTargets(const json& state)
    {
        const RECT client = Rect(state["client"]);
        const RECT pane = Rect(state["pane"]);
        const int midX = (pane.left + pane.right) / 2, midY = (pane.top + pane.bottom) / 2;
        return {{client.left + 4, midY}, {client.right - 4, midY}, {midX, client.bottom - 4}, {midX, midY}};
    }

    static bool Contains(const json& rect, POINT pt)
    {
        const RECT rc = Rect(rect);
        return ::PtInRect(&rc, pt) != FALSE;
    }

    // Waits until the host has seen the mouse at the point.
    static bool WaitForCursor(POINT pt, json* last = nullptr)
    {
        return Host().WaitFor([&](const json& s) { return s["cursor"] == json::array({pt.x, pt.y}); }, 5000, last);
    }

    static bool WaitForCapture(const std::string& bar, json* last = nullptr)
    {
        return Host().WaitFor([&](const json& s) { return s["capture"] == bar; }, 5000, last);
    }

    // Presses on Palette, moves and releases; the loop the press started (a
    // drag, a resize or a button's press loop) holds the mouse capture until
    // the release. The state after it in last.
    static void PressMoveRelease(POINT from, POINT to, json* last)
    {
        Input().ButtonDown(from);
        ASSERT_TRUE(WaitForCapture("Palette", last)) << last->dump(1);
        Input().MoveTo(to);
        Input().ButtonUp(to);
        ASSERT_TRUE(WaitForCapture("", last)) << last->dump(1);
    }
};

TEST_F(CommandBarDragTest, DraggedBetweenDockBarsAndOutToFloat)
{
    const json state = Host().State();
    const Targets targets = DockTargets(state);
    Input().ButtonDown(Grip(state, "Align"));
    json last;
    ASSERT_TRUE(WaitForCapture("Align", &last)) << last.dump(1);

    struct Step {
        const char* name;
        POINT to;
        int position;
    };
    for (const Step& step : {Step{"left", targets.left, 2}, Step{"right", targets.right, 3},
                             Step{"bottom", targets.bottom, 1}, Step{"away", targets.away, 4}}) {
        SCOPED_TRACE(step.name);
        Input().MoveTo(step.to);
        ASSERT_TRUE(WaitForBar("Align", "position", step.position, &last)) << last.dump(1);
        // Docked it is the first bar of its row in the new dock bar; floating
        // it is under the mouse.
        EXPECT_EQ(step.position == 4, Bar(last, "Align")["floating"].get<bool>());
        if (step.position != 4) {
            EXPECT_EQ(step.position == 1 ? 2 : 0, Bar(last, "Align")["row"])
                << "a new row, at the bottom below Zoom's and Overflow's";
        }
        EXPECT_TRUE(Contains(Bar(last, "Align")["rect"], step.to)) << Bar(last, "Align")["rect"];
    }
    Input().ButtonUp(targets.away);
    ASSERT_TRUE(WaitForCapture("", &last)) << last.dump(1);
    EXPECT_TRUE(Bar(last, "Align")["floating"].get<bool>());
    EXPECT_TRUE(Contains(Bar(last, "Align")["rect"], targets.away));
    // The top dock bar closed the row Align left (below the menu bar's and Standard's).
    EXPECT_EQ(3, Bar(last, "Heading")["row"]);
}

TEST_F(CommandBarDragTest, EscapeEndsTheDragWhereTheBarWasLastPut)
{
    const json state = Host().State();
    const Targets targets = DockTargets(state);
    Input().ButtonDown(Grip(state, "Align"));
    json last;
    ASSERT_TRUE(WaitForCapture("Align", &last)) << last.dump(1);
    Input().MoveTo(targets.left);
    ASSERT_TRUE(WaitForBar("Align", "position", 2, &last)) << last.dump(1);

    Input().Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForCapture("", &last)) << last.dump(1);
    // The mouse goes on with the button still down: the drag is over.
    Input().MoveTo(targets.right);
    ASSERT_TRUE(WaitForCursor(targets.right, &last)) << last.dump(1);
    Input().ButtonUp(targets.right);
    last = Host().State();
    EXPECT_EQ(2, Bar(last, "Align")["position"]);
    EXPECT_EQ(0, Bar(last, "Align")["row"]);
}

// Heading may dock only at the top: over the left dock bar it floats under
// the mouse, and the left dock bar stays empty.
TEST_F(CommandBarDragTest, TopOnlyBarOverTheLeftDockBarFloats)
{
    const json state = Host().State();
    const Targets targets = DockTargets(state);
    Input().ButtonDown(Grip(state, "Heading"));
    json last;
    ASSERT_TRUE(WaitForCapture("Heading", &last)) << last.dump(1);
    Input().MoveTo(targets.left);
    ASSERT_TRUE(WaitForBar("Heading", "position", 4, &last)) << last.dump(1);
    EXPECT_TRUE(Contains(Bar(last, "Heading")["rect"], targets.left)) << Bar(last, "Heading")["rect"];
    Input().ButtonUp(targets.left);
    ASSERT_TRUE(WaitForCapture("", &last)) << last.dump(1);
    for (const json& bar : last["bars"])
        EXPECT_NE(2, bar["position"]) << bar["name"];
    EXPECT_TRUE(Bar(last, "Heading")["floating"].get<bool>());
}

// A docked bar floats on a double click only when the option allows it; a
// floating bar docks again where it was last docked by a drag.
TEST_F(CommandBarDragTest, DoubleClicksFloatAndDockABar)
{
    json last;
    json state = Host().State();
    Input().DoubleClick(Grip(state, "Align"));
    ASSERT_TRUE(WaitForLog({{"event", "WM_LBUTTONDBLCLK"}, {"bar", "Align"}}, &last)) << last["log"].dump(1);
    EXPECT_EQ(0, Bar(last, "Align")["position"]);
    EXPECT_EQ(2, Bar(last, "Align")["row"]);

    // Dragged onto the left dock bar, the bar keeps where it was put.
    const Targets targets = DockTargets(state);
    Input().ButtonDown(Grip(state, "Align"));
    ASSERT_TRUE(WaitForCapture("Align", &last)) << last.dump(1);
    Input().MoveTo(targets.left);
    Input().ButtonUp(targets.left);
    ASSERT_TRUE(WaitForCapture("", &last)) << last.dump(1);
    ASSERT_EQ(2, Bar(last, "Align")["position"]);
    const json docked = Bar(last, "Align")["rect"];

    Host().Request("dblclick-float 1");
    Input().DoubleClick(Grip(last, "Align"));
    ASSERT_TRUE(WaitForBar("Align", "position", 4, &state)) << state.dump(1);
    Input().DoubleClick(Grip(state, "Align"));
    ASSERT_TRUE(WaitForBar("Align", "position", 2, &last)) << last.dump(1);
    EXPECT_EQ(docked, Bar(last, "Align")["rect"]);
}

// Palette has floated from the start: docked by a double click it goes into a
// new first row of the top dock bar, above the menu bar's.
TEST_F(CommandBarDragTest, NeverDockedBarDocksInANewTopRow)
{
    const json state = Host().State();
    Input().DoubleClick(Grip(state, "Palette"));
    json last;
    ASSERT_TRUE(WaitForBar("Palette", "position", 0, &last)) << last.dump(1);
    EXPECT_EQ(0, Bar(last, "Palette")["row"]);
    EXPECT_EQ(1, Bar(last, "Menu Bar")["row"]);
    EXPECT_EQ(2, Bar(last, "Standard")["row"]);
    EXPECT_FALSE(Bar(last, "Palette")["floating"].get<bool>());
}

// The outer three pixels of a floating bar's edge are its sizing border:
// taken 2 pixels inside and moved (a side edge inwards by most of a button,
// the bottom edge outwards by a row and more), the border sizes the bar: its
// buttons wrap into more, narrower rows and the opposite edges stay. Taken 3
// pixels inside, the edge does not size it.
TEST_F(CommandBarDragTest, FloatingBarSizesByItsBorder)
{
    enum Edge { Right, Left, Bottom };
    struct Case {
        const char* name;
        Edge edge;
        int inset;
        bool sizes;
    };
    const Case cases[] = {
        {"right, 2 inside", Right, 2, true},   {"right, 3 inside", Right, 3, false},
        {"left, 2 inside", Left, 2, true},     {"left, 3 inside", Left, 3, false},
        {"bottom, 2 inside", Bottom, 2, true}, {"bottom, 3 inside", Bottom, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ("reset-bars", Host().Request("reset-bars").value("done", ""));
        const json state = Host().State();
        const RECT before = Rect(Bar(state, "Palette")["rect"]);
        const int width = before.right - before.left, height = before.bottom - before.top;
        // The outermost pixel of the edge, then inset further in.
        const int midX = (before.left + before.right) / 2, midY = (before.top + before.bottom) / 2;
        POINT from{}, to{};
        switch (c.edge) {
        case Right: from = {before.right - 1 - c.inset, midY}; to = {from.x - 20, midY}; break;
        case Left: from = {before.left + c.inset, midY}; to = {from.x + 20, midY}; break;
        case Bottom: from = {midX, before.bottom - 1 - c.inset}; to = {midX, from.y + 40}; break;
        }
        json last;
        PressMoveRelease(from, to, &last);
        if (HasFatalFailure())
            return;
        const RECT after = Rect(Bar(last, "Palette")["rect"]);
        EXPECT_EQ(c.sizes, after.right - after.left != width || after.bottom - after.top != height)
            << Bar(last, "Palette")["rect"];
        if (c.sizes) {
            EXPECT_LT(after.right - after.left, width);
            EXPECT_GT(after.bottom - after.top, height);
            EXPECT_EQ(c.edge == Left ? before.right : before.left, c.edge == Left ? after.right : after.left);
            EXPECT_EQ(before.top, after.top);
        }
    }
}

// A floating bar of three rows with only its bottom border on the screen:
// taken by that border and raised, it would lose a row and leave the work
// area above the screen, so it keeps its size.
TEST_F(CommandBarDragTest, ResizeLeavingTheWorkAreaIsRefused)
{
    const RECT work = Rect(Host().State()["workArea"]);
    // One button wide, then placed so that its bottom edge is 8 pixels down the screen.
    ASSERT_EQ("float", Host().Request("float Palette 200 200 30").value("done", ""));
    const int height = Rect(Bar(Host().State(), "Palette")["rect"]).bottom - 200;
    const std::string place = "float Palette 200 " + std::to_string(work.top + 8 - height) + " 30";
    ASSERT_EQ("float", Host().Request(place).value("done", ""));
    const json state = Host().State();
    const RECT before = Rect(Bar(state, "Palette")["rect"]);
    ASSERT_EQ(work.top + 8, before.bottom);
    ASSERT_GE(height, 60) << "three rows";

    const POINT from{(before.left + before.right) / 2, before.bottom - 2};
    const POINT to{from.x, work.top};
    json last;
    PressMoveRelease(from, to, &last);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Bar(state, "Palette")["rect"], Bar(last, "Palette")["rect"]);
}

} // namespace
