// Pictures taken from the screen of the host's desktop and kept in the test
// output folder for a person to look at: a bar with a hot, a pressed and a
// keyboard-selected control, keyboard cues shown; the frame with toolbars in
// all four dock bars, a wrapped row and a floating bar.
#include "HostFixtureTest.h"

#include "TestPaths.h"

namespace {

using json = nlohmann::json;

class CommandBarScreenshotTest : public HostFixtureTest {};

// The part of a capture of bar that a control covers.
std::vector<COLORREF> Pixels(const testsupport::WindowCapture& capture, const RECT& bar, const RECT& control)
{
    std::vector<COLORREF> pixels;
    for (int y = control.top; y < control.bottom; ++y)
        for (int x = control.left; x < control.right; ++x)
            pixels.push_back(capture.At(x - bar.left, y - bar.top));
    return pixels;
}

TEST_F(CommandBarScreenshotTest, BarWithHotPressedAndKeyboardSelectedControls)
{
    const json state = Host().State();
    const RECT bar = Rect(Bar(state, "Standard")["rect"]);
    const json& controls = Bar(state, "Standard")["controls"];
    const testsupport::WindowCapture plain = Input().Capture(bar);
    ASSERT_FALSE(plain.IsEmpty());

    // New hot, Open pressed, Find keyboard-selected.
    ASSERT_EQ("pose", Host().Request("pose Standard 0 1 2").value("done", ""));
    const testsupport::WindowCapture posed = Input().Capture(bar);
    ASSERT_FALSE(posed.IsEmpty());
    ASSERT_TRUE(posed.SavePng(testsupport::TestOutputPath(L"commandbars_host_states.png")));

    for (std::size_t i = 0; i < controls.size(); ++i) {
        const RECT rect = Rect(controls[i]["rect"]);
        const bool changed = Pixels(plain, bar, rect) != Pixels(posed, bar, rect);
        EXPECT_EQ(i <= 2, changed) << controls[i]["caption"];
    }
}

// Standard and Align share a row of the left dock bar that is too short for
// both: they hide no control, so Align wraps into a column of its own. Heading
// stays at the top, Mirrored goes right, Zoom stays at the bottom, Palette
// floats with its caption and close button.
TEST_F(CommandBarScreenshotTest, ToolbarsInEveryDockBarWithAWrappedRowAndAFloatingBar)
{
    ASSERT_EQ("dock", Host().Request("dock Standard 2").value("done", ""));
    ASSERT_EQ("dock", Host().Request("dock Mirrored 3").value("done", ""));
    json state = Host().State();
    const RECT left = Rect(state["dockBars"][2]);
    const RECT align = Rect(Bar(state, "Align")["rect"]);
    // Dropped with its centre on Standard's column, below Standard.
    const int x = (left.left + left.right) / 2 - (align.right - align.left) / 2;
    const int y = Rect(Bar(state, "Standard")["rect"]).bottom - 10;
    ASSERT_EQ("dock", Host().Request("dock Align 2 " + std::to_string(x) + " " + std::to_string(y)).value("done", ""));
    json last;
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            return Bar(s, "Align")["position"] == 2 && Bar(s, "Standard")["controls"][4]["checked"] == 1;
        },
        5000, &last))
        << last.dump(1);

    const struct {
        const char* bar;
        int position;
    } places[] = {{"Heading", 0}, {"Zoom", 1}, {"Standard", 2}, {"Align", 2}, {"Mirrored", 3}, {"Palette", 4}};
    for (const auto& place : places) {
        EXPECT_EQ(place.position, Bar(last, place.bar)["position"]) << place.bar;
        if (place.position < 4) {
            RECT dock = Rect(last["dockBars"][place.position]), bar = Rect(Bar(last, place.bar)["rect"]), common{};
            EXPECT_TRUE(::IntersectRect(&common, &dock, &bar) && ::EqualRect(&common, &bar)) << place.bar;
        }
    }
    // One row, two columns.
    EXPECT_EQ(Bar(last, "Standard")["row"], Bar(last, "Align")["row"]);
    const RECT standard = Rect(Bar(last, "Standard")["rect"]), wrapped = Rect(Bar(last, "Align")["rect"]);
    EXPECT_GE(wrapped.left, standard.right);

    // The frame and the floating bar below it, painted.
    ASSERT_EQ("redraw", Host().Request("redraw").value("done", ""));
    const RECT frame = Rect(last["frame"]), palette = Rect(Bar(last, "Palette")["rect"]);
    RECT area{};
    ::UnionRect(&area, &frame, &palette);
    const testsupport::WindowCapture shot = Input().Capture(area, Host().Window());
    ASSERT_FALSE(shot.IsEmpty());
    ASSERT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_docking.png")));

    // The floating bar's caption strip shows its title, in the highlight
    // colour, left of the close button, whose glyph is drawn in it too.
    const json* close = nullptr;
    for (const json& control : Bar(last, "Palette")["controls"])
        if (control["id"] == 9401)
            close = &control;
    ASSERT_NE(nullptr, close) << Bar(last, "Palette").dump(1);
    EXPECT_TRUE((*close)["visible"].get<bool>());
    const RECT button = Rect((*close)["rect"]);
    const RECT strip{palette.left + 3 - area.left, button.top - area.top, button.left - area.left,
                     button.bottom - area.top};
    const RECT glyph{button.left - area.left, button.top - area.top, button.right - area.left,
                     button.bottom - area.top};
    EXPECT_TRUE(shot.IsMostlyColor(strip, ::GetSysColor(COLOR_ACTIVECAPTION), 0.5)) << "no caption strip";
    EXPECT_GE(shot.CountColor(strip, ::GetSysColor(COLOR_BTNHIGHLIGHT), 40), 10) << "no title";
    EXPECT_GE(shot.CountColor(glyph, ::GetSysColor(COLOR_BTNTEXT), 40)
                  + shot.CountColor(glyph, ::GetSysColor(COLOR_BTNHIGHLIGHT), 40),
              4)
        << "no glyph on the close button";
}

} // namespace
