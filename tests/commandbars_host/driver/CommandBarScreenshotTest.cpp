// Pictures taken from the screen of the host's desktop and kept in the test
// output folder for a person to look at: a bar with a hot, a pressed and a
// keyboard-selected control, keyboard cues shown; the frame with toolbars in
// all four dock bars, a wrapped row and a floating bar; an open menu with a
// submenu, a collapsed menu, a scrolled menu and a toolbar's overflow popup;
// the frame with a menu open in themes 1, 2 (each colour scheme) and 4.
#include "HostFixtureTest.h"

#include "TestPaths.h"

#include <functional>

namespace {

using json = nlohmann::json;

class CommandBarScreenshotTest : public HostFixtureTest {
protected:
    // Clicks the menu bar's entry and waits for its menu.
    static json OpenMenu(const std::string& caption, const std::string& title)
    {
        const json state = Host().State();
        Input().Click(ControlCentre(state, "Menu Bar", IndexOf(Bar(state, "Menu Bar")["controls"], caption)));
        json last;
        EXPECT_TRUE(WaitForPopup(title, &last)) << last["openPopups"].dump(1);
        return last;
    }

    static const json& Entry(const json& popup, const std::string& caption)
    {
        return popup["controls"][static_cast<std::size_t>(std::max(0, IndexOf(popup["controls"], caption)))];
    }

    // The smallest rectangle around all the rectangles.
    static RECT Around(std::initializer_list<RECT> rects)
    {
        RECT all = *rects.begin();
        for (const RECT& rc : rects)
            ::UnionRect(&all, &all, &rc);
        return all;
    }

    // Saves the part of the screen and answers its capture, relative to area.
    static testsupport::WindowCapture Shoot(const RECT& area, const wchar_t* name)
    {
        testsupport::WindowCapture shot = Input().Capture(area);
        EXPECT_FALSE(shot.IsEmpty());
        EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(name)));
        return shot;
    }

    static RECT Relative(const RECT& rc, const RECT& area)
    {
        return RECT{rc.left - area.left, rc.top - area.top, rc.right - area.left, rc.bottom - area.top};
    }
};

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
    // The host answers before the repaint reaches the screen: look until the
    // three posed controls show.
    const testsupport::WindowCapture posed = Input().CaptureWhen(bar, [&](const testsupport::WindowCapture& shot) {
        for (std::size_t i = 0; i <= 2 && i < controls.size(); ++i)
            if (Pixels(plain, bar, Rect(controls[i]["rect"])) == Pixels(shot, bar, Rect(controls[i]["rect"])))
                return false;
        return true;
    });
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
    const auto hasStrip = [&](const testsupport::WindowCapture& shot) {
        return shot.IsMostlyColor(strip, ::GetSysColor(COLOR_ACTIVECAPTION), 0.5);
    };
    const auto hasTitle = [&](const testsupport::WindowCapture& shot) {
        return shot.CountColor(strip, ::GetSysColor(COLOR_BTNHIGHLIGHT), 40) >= 10;
    };
    const auto hasGlyph = [&](const testsupport::WindowCapture& shot) {
        return shot.CountColor(glyph, ::GetSysColor(COLOR_BTNTEXT), 40)
                   + shot.CountColor(glyph, ::GetSysColor(COLOR_BTNHIGHLIGHT), 40)
               >= 4;
    };
    // The host answers before its repaint reaches the screen: looked at until it shows, with a bound.
    const testsupport::WindowCapture shot = Input().CaptureWhen(area, [&](const testsupport::WindowCapture& seen) {
        return hasStrip(seen) && hasTitle(seen) && hasGlyph(seen);
    });
    ASSERT_FALSE(shot.IsEmpty());
    ASSERT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_docking.png")));
    EXPECT_TRUE(hasStrip(shot)) << "no caption strip";
    EXPECT_TRUE(hasTitle(shot)) << "no title";
    EXPECT_TRUE(hasGlyph(shot)) << "no glyph on the close button";
}

// File below its entry, Send To opened beside its entry by the resting mouse.
TEST_F(CommandBarScreenshotTest, OpenMenuWithASubmenu)
{
    json state = OpenMenu("&File", "File");
    Input().MoveTo(Centre(Entry(OpenPopup(state, "File"), "Send &To")["rect"]));
    ASSERT_TRUE(WaitForPopup("Send To", &state));
    const RECT entry = Rect(Bar(state, "Menu Bar")["controls"][0]["rect"]);
    const RECT file = Rect(OpenPopup(state, "File")["rect"]);
    const RECT sendTo = Rect(OpenPopup(state, "Send To")["rect"]);
    const RECT sendToEntry = Rect(Entry(OpenPopup(state, "File"), "Send &To")["rect"]);
    const RECT area = Around({Rect(Bar(state, "Menu Bar")["rect"]), file, sendTo});
    // Painted: the menus' text, not the frame's workspace behind them.
    const auto painted = [&](const testsupport::WindowCapture& shot) {
        for (const RECT& menu : {file, sendTo})
            if (shot.IsMostlyColor(Relative(menu, area), ::GetSysColor(COLOR_APPWORKSPACE), 0.5) ||
                shot.CountColor(Relative(menu, area), ::GetSysColor(COLOR_MENUTEXT), 40) < 20)
                return false;
        return true;
    };
    Input().CaptureWhen(area, painted);
    const testsupport::WindowCapture shot = Shoot(area, L"commandbars_host_menu.png");

    EXPECT_LE(std::abs(file.top - entry.bottom), 2);
    EXPECT_LE(std::abs(file.left - entry.left), 2);
    EXPECT_GE(sendTo.left, file.right - 8);
    EXPECT_LE(std::abs(sendTo.top - sendToEntry.top), 6);
    EXPECT_TRUE(painted(shot));
}

// File opened from the keyboard and faded in ends on the very picture it
// shows when it opens without animation.
TEST_F(CommandBarScreenshotTest, FadedMenuEndsOnTheWholePicture)
{
    // The menu as it shows once the capture shows what is asked and two
    // captures in a row agree (Wine hands the painted pixels on to the X
    // server a little later), looked at with a bound.
    const auto Picture = [](int kind, const wchar_t* name,
                            const std::function<bool(const testsupport::WindowCapture&)>& shows) {
        Host().Request("animation " + std::to_string(kind));
        Input().MoveTo(OtherProgramPoint());
        Track("Menu Bar");
        Input().Press(VK_DOWN);
        json last;
        if (!WaitForPopup("File", &last)) {
            ADD_FAILURE() << "File did not open\n" << last["openPopups"].dump(1);
            return testsupport::WindowCapture();
        }
        Host().Request("update-popups");
        const RECT rect = Rect(OpenPopup(last, "File")["rect"]);
        testsupport::WindowCapture previous;
        const testsupport::WindowCapture shot = Input().CaptureWhen(rect, [&](const testsupport::WindowCapture& seen) {
            const bool bSteady = seen.Rgb() == previous.Rgb();
            previous = seen;
            return bSteady && shows(seen);
        });
        EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(name)));
        Host().Request("reset");
        EXPECT_TRUE(WaitForPopup("", &last, false));
        return shot;
    };
    // Painted: the menu's text, not the frame's workspace behind it.
    const testsupport::WindowCapture plain =
        Picture(5, L"commandbars_host_menu_plain.png", [](const testsupport::WindowCapture& shot) {
            return !shot.IsMostlyColor(shot.Bounds(), ::GetSysColor(COLOR_APPWORKSPACE), 0.5)
                   && shot.CountColor(shot.Bounds(), ::GetSysColor(COLOR_MENUTEXT), 40) >= 20;
        });
    // The fade's last frame may reach the screen later than its earlier ones.
    const testsupport::WindowCapture faded = Picture(
        4, L"commandbars_host_menu_faded.png", [&](const testsupport::WindowCapture& shot) { return shot.Rgb() == plain.Rgb(); });
    Host().Request("animation 5");
    ASSERT_FALSE(plain.IsEmpty());
    ASSERT_EQ(plain.Width(), faded.Width());
    ASSERT_EQ(plain.Height(), faded.Height());
    int differing = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            differing += plain.At(x, y) != faded.At(x, y) ? 1 : 0;
    EXPECT_EQ(0, differing) << "of " << plain.Width() * plain.Height() << " pixels";
}

// View with its three hidden commands collapsed behind the expand entry at its bottom.
TEST_F(CommandBarScreenshotTest, CollapsedMenu)
{
    const json state = OpenMenu("&View", "View");
    const json& view = OpenPopup(state, "View");
    const RECT rect = Rect(view["rect"]);
    Shoot(rect, L"commandbars_host_collapsed.png");

    int visible = 0, lowest = 0;
    RECT expand{};
    for (const json& entry : view["controls"]) {
        if (!entry["visible"].get<bool>())
            continue;
        if (entry["id"] == 9402) {
            expand = Rect(entry["rect"]);
            continue;
        }
        ++visible;
        lowest = std::max(lowest, static_cast<int>(Rect(entry["rect"]).bottom));
    }
    EXPECT_EQ(3, visible);
    EXPECT_GE(expand.top, lowest);
    EXPECT_LE(expand.bottom, rect.bottom);
}

// Long scrolled down some way: both scroll areas show their arrows.
TEST_F(CommandBarScreenshotTest, ScrolledMenu)
{
    json state = OpenMenu("&Long", "Long");
    Input().MoveTo(Centre(OpenPopup(state, "Long")["scrollDown"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return OpenPopup(s, "Long")["firstShown"] >= 10; }, 10000, &state));
    // Off the menu, which stays open and stops scrolling: it shows the same
    // entries a few scroll steps (80 ms) later.
    const RECT pane = Rect(state["pane"]);
    const POINT away{pane.right - 20, (pane.top + pane.bottom) / 2};
    Input().MoveTo(away);
    ASSERT_TRUE(Host().WaitFor([&](const json& s) { return s["cursor"] == json::array({away.x, away.y}); }, 5000,
                                &state));
    json settled;
    ASSERT_TRUE(WaitForHostTick(state["tick"].get<std::uint64_t>() + 200, &settled));
    ASSERT_TRUE(WaitForHostTick(settled["tick"].get<std::uint64_t>() + 300, &state));
    EXPECT_EQ(OpenPopup(settled, "Long")["firstShown"], OpenPopup(state, "Long")["firstShown"]);
    const json& popup = OpenPopup(state, "Long");
    const RECT rect = Rect(popup["rect"]);
    const RECT up = Rect(popup["scrollUp"]), down = Rect(popup["scrollDown"]);
    // The arrows, in the button text colour.
    const auto arrowsShow = [&](const testsupport::WindowCapture& shot) {
        for (const RECT& area : {up, down})
            if (shot.CountColor(Relative(area, rect), ::GetSysColor(COLOR_BTNTEXT), 10) < 6)
                return false;
        return true;
    };
    // The host answers before its repaint reaches the screen: looked at until it shows, with a bound.
    Input().CaptureWhen(rect, arrowsShow);
    const testsupport::WindowCapture shot = Shoot(rect, L"commandbars_host_scrolled.png");

    EXPECT_EQ(16, up.bottom - up.top);
    EXPECT_EQ(16, down.bottom - down.top);
    const int first = popup["firstShown"];
    int shown = 0;
    for (const json& entry : popup["controls"]) {
        if (!entry["visible"].get<bool>())
            continue;
        if (shown++ == 0) {
            EXPECT_EQ("Entry " + std::to_string(first + 1), entry["caption"]);
        }
        EXPECT_GE(Rect(entry["rect"]).top, up.bottom);
        EXPECT_LE(Rect(entry["rect"]).bottom, down.top);
    }
    EXPECT_GT(shown, 20);
    for (const RECT& area : {up, down})
        EXPECT_GE(shot.CountColor(Relative(area, rect), ::GetSysColor(COLOR_BTNTEXT), 10), 6);
}

// The overflow popup below the bar's overflow button: the hidden buttons in a
// row, and "Add or Remove Buttons".
TEST_F(CommandBarScreenshotTest, OverflowPopup)
{
    json state = Host().State();
    const json& controls = Bar(state, "Overflow")["controls"];
    const RECT button = Rect(controls[static_cast<std::size_t>(IndexOfId(controls, 9400))]["rect"]);
    Input().Click(Centre(controls[static_cast<std::size_t>(IndexOfId(controls, 9400))]["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !OpenPopup(s).is_null(); }, 5000, &state));
    const json& popup = OpenPopup(state);
    const RECT rect = Rect(popup["rect"]);
    Shoot(Around({Rect(Bar(state, "Overflow")["rect"]), rect}), L"commandbars_host_overflow.png");

    EXPECT_TRUE(rect.top >= button.bottom - 1 || rect.bottom <= button.top + 1);
    int top = -1;
    for (const json& entry : popup["controls"]) {
        if (entry["kind"] != "button")
            continue;
        if (top < 0)
            top = Rect(entry["rect"]).top;
        EXPECT_EQ(top, Rect(entry["rect"]).top) << entry["caption"];
    }
    EXPECT_GE(Rect(popup["controls"].back()["rect"]).top, top);
}

} // namespace

// The frame with its File menu open in theme 1, theme 2 in the classic look
// and each colour scheme, and theme 4; every menu painted and shadowed.
TEST_F(CommandBarScreenshotTest, ThemesWithAMenuOpen)
{
    const struct {
        int nTheme, nScheme;
        const wchar_t* name;
    } looks[] = {
        {1, 0, L"commandbars_host_theme1.png"},        {2, 0, L"commandbars_host_theme2_classic.png"},
        {2, 1, L"commandbars_host_theme2_blue.png"},   {2, 2, L"commandbars_host_theme2_olive.png"},
        {2, 3, L"commandbars_host_theme2_silver.png"}, {4, 0, L"commandbars_host_theme4.png"},
    };
    int nClick = 0;
    for (const auto& look : looks) {
        SCOPED_TRACE(testing::Message() << "theme " << look.nTheme << ", scheme " << look.nScheme);
        const json answer = Host().Request("theme " + std::to_string(look.nTheme) + " " + std::to_string(look.nScheme));
        ASSERT_FALSE(answer.contains("error")) << answer.dump();
        // Clicks one after another on one spot would make a double click.
        json state = Host().State();
        POINT pt = ControlCentre(state, "Menu Bar", IndexOf(Bar(state, "Menu Bar")["controls"], "&File"));
        pt.x += ++nClick % 2 ? -6 : 6;
        Input().Click(pt);
        ASSERT_TRUE(WaitForPopup("File", &state));
        const RECT file = Rect(OpenPopup(state, "File")["rect"]);
        RECT frame{};
        ::GetWindowRect(Host().Window(), &frame);
        RECT area = Around({frame, file});
        ::InflateRect(&area, 0, 8);
        // The host answers before its repaint reaches the screen: looked at until the menu shows, with a bound.
        const auto menuShows = [&](const testsupport::WindowCapture& seen) {
            return !seen.IsMostlyColor(Relative(file, area), ::GetSysColor(COLOR_APPWORKSPACE), 0.5);
        };
        Input().CaptureWhen(area, menuShows);
        const testsupport::WindowCapture shot = Shoot(area, look.name);
        EXPECT_TRUE(menuShows(shot));
        Host().Request("reset");
    }
    Host().Request("theme -1 4");
}
