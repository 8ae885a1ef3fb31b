// A floating bar follows its frame's activation: it stays shown, above the
// frame, while the frame's own modal windows are up (its dialog, the system's
// open-file dialog, a message box), opened by a push button of the frame that
// takes the keyboard focus when pressed, and it hides while another program's
// window has the foreground, taken from the frame or from its dialog. It
// goes back above its frame when the frame's activation changes, never above
// another program's window lying over the frame under the frame's dialog.
#include "HostFixtureTest.h"

namespace {

using json = nlohmann::json;

class CommandBarFloatingActivationTest : public HostFixtureTest {
protected:
    void SetUp() override
    {
        HostFixtureTest::SetUp();
        if (HasFatalFailure())
            return;
        // Palette over the frame's pane at its right end, where the modal
        // windows (at the frame's top left or the screen's centre) leave it be.
        const json state = Host().State();
        const RECT pane = Rect(state["pane"]), bar = Rect(Bar(state, "Palette")["rect"]);
        const int x = pane.right - (bar.right - bar.left) - 10, y = pane.top + 60;
        ASSERT_EQ("float", Host().Request("float Palette " + std::to_string(x) + " " + std::to_string(y)).value("done", ""));
        // Floating it again activated it: the frame comes back in front (a
        // click away from the fixture's, which would make a double click).
        Input().Click({pane.left + 20, pane.bottom - 20});
        json last;
        ASSERT_TRUE(Host().WaitFor(
            [](const json& s) { return s["foreground"].get<bool>() && Bar(s, "Palette")["shown"].get<bool>(); }, 5000,
            &last))
            << last["foregroundWindow"].dump() << Bar(last, "Palette").dump(1);
        ASSERT_TRUE(PaletteShowsOnScreen(last));
    }

    void TearDown() override
    {
        // A modal window left open would hold the host for the next test.
        if (!m_modal.is_null())
            CloseModal();
        HostFixtureTest::TearDown();
    }

    // Clicks the frame's button for that kind of modal window (or the modeless
    // dialog) and waits until the window is in front; answers the state then.
    json OpenModal(const std::string& kind)
    {
        EXPECT_EQ("modal-button", Host().Request("modal-button " + kind).value("done", ""));
        const json button = Host().State()["modalButton"];
        EXPECT_FALSE(button.is_null());
        if (button.is_null())
            return {};
        Input().Click(Centre(button));
        m_modeless = kind == "modeless";
        const std::string opened = m_modeless ? "modeless" : "modal";
        json last;
        EXPECT_TRUE(Host().WaitFor(
            [&](const json& s) {
                return s["foregroundWindow"]["class"] == "#32770" && CountLog(s, {{"event", opened}}) > 0;
            },
            10000, &last))
            << last["foregroundWindow"].dump() << last["log"].dump(1);
        m_modal = last["foregroundWindow"];
        return last;
    }

    // A point of the modal window's caption, clear of the other program's window.
    POINT ModalCaption() const
    {
        const RECT rc = Rect(m_modal["rect"]);
        return {rc.left + 30, rc.top + 10};
    }

    // The modal window brought in front and closed with Esc (the modeless
    // dialog hidden so).
    void CloseModal()
    {
        Input().Click(ModalCaption());
        Input().Press(VK_ESCAPE);
        json last;
        if (m_modeless)
            EXPECT_TRUE(Host().WaitFor([](const json& s) { return s["foreground"].get<bool>(); }, 5000, &last))
                << last["foregroundWindow"].dump();
        else
            EXPECT_TRUE(WaitForLog({{"event", "modal ended"}}, &last)) << last["log"].dump(1);
        m_modal = nullptr;
        Host().Request("clear-log");
    }

    // Palette's first button as the screen shows it: its red square, drawn
    // from the fixture's image, shows (or does not), looked at with a bound.
    static bool PaletteShowsOnScreen(const json& state, bool shows = true)
    {
        const RECT button = Rect(Bar(state, "Palette")["controls"][0]["rect"]);
        const auto red = [&](const testsupport::WindowCapture& shot) {
            return (shot.CountColor(shot.Bounds(), RGB(200, 30, 30), 24) >= 40) == shows;
        };
        return red(Input().CaptureWhen(button, red));
    }

    json m_modal;   // the modal window that is open: class, text and rectangle
    bool m_modeless = false;   // it is the modeless dialog
};

TEST_F(CommandBarFloatingActivationTest, StaysShownAboveTheFrameWhileTheFramesModalWindowsAreUp)
{
    for (const char* kind : {"dialog", "file", "message"}) {
        SCOPED_TRACE(kind);
        const json state = OpenModal(kind);
        ASSERT_FALSE(m_modal.is_null());
        RECT common{}, modal = Rect(m_modal["rect"]), bar = Rect(Bar(state, "Palette")["rect"]);
        ASSERT_FALSE(::IntersectRect(&common, &modal, &bar)) << "the modal window covers the bar";
        EXPECT_TRUE(Bar(state, "Palette")["shown"].get<bool>());
        EXPECT_TRUE(PaletteShowsOnScreen(state)) << "the frame covers the bar";
        CloseModal();
    }
}

TEST_F(CommandBarFloatingActivationTest, HidesWhileAnotherProgramIsInFront)
{
    Input().Click(OtherProgramPoint());
    json last;
    EXPECT_TRUE(WaitForBar("Palette", "shown", false, &last)) << last["foregroundWindow"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(last, false));
    Input().Click(EmptyClientPoint(last));
    EXPECT_TRUE(WaitForBar("Palette", "shown", true, &last)) << last["foregroundWindow"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(last));

    // The same with the frame's dialog in front.
    OpenModal("dialog");
    ASSERT_FALSE(m_modal.is_null());
    Input().Click(OtherProgramPoint());
    EXPECT_TRUE(WaitForBar("Palette", "shown", false, &last)) << last["foregroundWindow"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(last, false));
    Input().Click(ModalCaption());
    EXPECT_TRUE(WaitForBar("Palette", "shown", true, &last)) << last["foregroundWindow"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(last));
    CloseModal();
}

// The other program's window over the frame, under the frame's modeless
// dialog (the frame keeps its idle time): moving the focus inside the dialog
// leaves the bar under that window, on the screen too; the frame's activation
// puts it back just above the frame, in front of that window again.
TEST_F(CommandBarFloatingActivationTest, StaysUnderAnotherProgramsWindowOverTheFrameWhileTheFocusMoves)
{
    // Palette where the other program's window lies, clear of the dialog
    // (centred on the frame) and of the point that clicks that window.
    const RECT other = Rect(DesktopSession::Other()->State()["rect"]);
    json state = Host().State();
    const RECT bar = Rect(Bar(state, "Palette")["rect"]);
    const int x = other.right - (bar.right - bar.left) - 20, y = other.top + 50;
    ASSERT_EQ("float", Host().Request("float Palette " + std::to_string(x) + " " + std::to_string(y)).value("done", ""));
    Input().Click(EmptyClientPoint(state));
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) { return s["foreground"].get<bool>() && Bar(s, "Palette")["shown"].get<bool>(); }, 5000,
        &state));
    ASSERT_TRUE(PaletteShowsOnScreen(state));

    // The other program comes in front and the dialog again: that window now
    // lies between the frame and the dialog, over the bar.
    OpenModal("modeless");
    ASSERT_FALSE(m_modal.is_null());
    Input().Click(OtherProgramPoint());
    ASSERT_TRUE(WaitForBar("Palette", "shown", false, &state)) << state["foregroundWindow"].dump();
    Input().Click(ModalCaption());
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            return s["foregroundWindow"]["class"] == "#32770" && Bar(s, "Palette")["shown"].get<bool>();
        },
        5000, &state))
        << state["foregroundWindow"].dump();
    const std::string otherClass = "OrbalinInputProbe";
    EXPECT_EQ(otherClass, Bar(state, "Palette")["windowAbove"]["class"]) << Bar(state, "Palette")["windowAbove"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(state, false)) << "the bar lies over the other program's window";

    // Tab moves the focus between the dialog's buttons. The state asked for
    // after the one that shows the move comes after the frame's idle time.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::string focus = state["focusText"];
        Input().Press(VK_TAB);
        ASSERT_TRUE(Host().WaitFor([&](const json& s) { return s["focusText"] != focus; }, 5000, &state))
            << state["focusText"];
        state = Host().State();
        EXPECT_EQ(otherClass, Bar(state, "Palette")["windowAbove"]["class"])
            << Bar(state, "Palette")["windowAbove"].dump();
        EXPECT_TRUE(PaletteShowsOnScreen(state, false)) << "the bar lies over the other program's window";
    }

    // The frame activated (at a corner of its pane, clear of the other
    // program's window): the bar is over its frame, in front of that window,
    // which is below the frame now.
    const RECT pane = Rect(state["pane"]);
    Input().Click({pane.left + 20, pane.bottom - 20});
    EXPECT_TRUE(Host().WaitFor(
        [&](const json& s) {
            return s["foreground"].get<bool>() && Bar(s, "Palette")["windowAbove"]["class"] != otherClass;
        },
        5000, &state))
        << state["foregroundWindow"].dump() << Bar(state, "Palette")["windowAbove"].dump();
    EXPECT_TRUE(PaletteShowsOnScreen(state)) << "the frame or the other program's window covers the bar";
}

} // namespace
