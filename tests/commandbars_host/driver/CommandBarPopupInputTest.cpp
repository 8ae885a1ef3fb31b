// The owner's popups under the mouse of the X server: a right click on a bar
// shows the list of the toolbars, whose entries hide and show them; the
// overflow popup of a bar longer than its row shows what the row hid and,
// under "Add or Remove Buttons", a check entry per button and Reset, whose
// question the driver answers; a quit posted while the toolbar list's own
// message loop runs ends the host.
#include "HostFixtureTest.h"

namespace {

using json = nlohmann::json;

class CommandBarPopupInputTest : public HostFixtureTest {
protected:
    // A right click on the bar's gripper, and the toolbar list it opens.
    static json ToolbarList(const std::string& bar)
    {
        const RECT rc = Rect(Bar(Host().State(), bar)["rect"]);
        Input().Click({rc.left + 4, (rc.top + rc.bottom) / 2}, true);
        json last;
        EXPECT_TRUE(Host().WaitFor([](const json& s) { return !OpenPopup(s).is_null(); }, 5000, &last))
            << last["log"].dump(1);
        return last;
    }

    // The host's message box; null when none shows.
    static json QuestionBox(const json& state)
    {
        for (const json& window : state["windows"])
            if (window["class"] == "#32770")
                return window;
        return nullptr;
    }

    // Clicks the entry of the last popup open and waits for the popup it opens.
    static json OpenEntry(const json& state, const std::string& caption)
    {
        const json& controls = OpenPopup(state)["controls"];
        const int index = IndexOf(controls, caption);
        EXPECT_GE(index, 0) << caption << "\n" << controls.dump(1);
        Input().Click(Centre(controls[static_cast<std::size_t>(std::max(index, 0))]["rect"]));
        const std::size_t open = state["openPopups"].size();
        json last;
        EXPECT_TRUE(Host().WaitFor([&](const json& s) { return s["openPopups"].size() == open + 1; }, 5000, &last))
            << caption << "\n" << last["openPopups"].dump(1);
        EXPECT_EQ(index, OpenPopup(last)["parent"].value("index", -1)) << caption;
        return last;
    }
};

// The list holds the toolbars that may close, checked while shown (the menu
// bar is no toolbar of the list); the host handles the customize command, so
// Customize closes the list.
TEST_F(CommandBarPopupInputTest, RightClickShowsTheToolbarListWhichHidesAndShowsBars)
{
    json state = ToolbarList("Standard");
    const json& list = OpenPopup(state);
    EXPECT_TRUE(list["parent"].is_null());
    std::vector<std::string> captions;
    for (const json& entry : list["controls"]) {
        if (entry["id"] != 59392)
            continue;
        captions.push_back(entry["caption"]);
        EXPECT_EQ(1, entry["checked"]) << entry["caption"];
    }
    const std::vector<std::string> expected = {"Standard", "Align", "Mirrored", "Heading", "Zoom", "Palette",
                                               "Overflow"};
    EXPECT_EQ(expected, captions);
    EXPECT_EQ(35001, list["controls"].back()["id"]);
    EXPECT_TRUE(list["controls"].back()["beginGroup"].get<bool>());
    EXPECT_EQ(1, CountLog(state, {{"event", "WM_CMDBARS_CONTEXTMENU"}, {"bar", "Standard"}}));

    // Align's entry hides Align and closes the list.
    Input().Click(Centre(list["controls"][1]["rect"]));
    json last;
    ASSERT_TRUE(WaitForBar("Align", "visible", false, &last)) << last["log"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
    EXPECT_FALSE(Bar(last, "Align")["shown"].get<bool>());

    // Shown unchecked in the next list, its entry shows it again.
    state = ToolbarList("Zoom");
    const json& again = OpenPopup(state)["controls"][1];
    EXPECT_EQ("Align", again["caption"]);
    EXPECT_EQ(0, again["checked"]);
    Input().Click(Centre(again["rect"]));
    ASSERT_TRUE(WaitForBar("Align", "visible", true, &last)) << last["log"].dump(1);
    EXPECT_TRUE(Bar(last, "Align")["shown"].get<bool>());
}

// Overflow is longer than its row: its overflow button opens a popup toolbar
// with the buttons the row hid and "Add or Remove Buttons", whose list for the
// bar hides a button by its check entry; Reset asks its question, and OK
// brings the button back.
TEST_F(CommandBarPopupInputTest, OverflowPopupAddOrRemoveButtonsAndReset)
{
    json state = Host().State();
    const json& bar = Bar(state, "Overflow");
    std::vector<int> hidden;
    for (const json& control : bar["controls"])
        if (control["hideFlags"] == 0x02)
            hidden.push_back(control["id"]);
    ASSERT_FALSE(hidden.empty()) << bar.dump(1);
    const int expand = IndexOfId(bar["controls"], 9400);
    ASSERT_GE(expand, 0);
    Input().Click(Centre(bar["controls"][static_cast<std::size_t>(expand)]["rect"]));
    json last;
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return !OpenPopup(s).is_null(); }, 5000, &last));
    const json overflow = OpenPopup(last);
    EXPECT_EQ("toolbar", overflow["kind"]);
    EXPECT_EQ(json({{"bar", "Overflow"}, {"index", expand}}), overflow["parent"]);
    std::vector<int> copies;
    for (const json& control : overflow["controls"])
        if (control["kind"] == "button")
            copies.push_back(control["id"]);
    EXPECT_EQ(hidden, copies);
    EXPECT_EQ("&Add or Remove Buttons", overflow["controls"].back()["caption"]);

    state = OpenEntry(last, "&Add or Remove Buttons");
    state = OpenEntry(state, "Overflow");
    // A check entry per button of the bar, and Reset.
    const json list = OpenPopup(state)["controls"];
    ASSERT_EQ(36u + 1u, list.size()) << list.dump(1);
    EXPECT_EQ("Reset", list.back()["caption"]);
    EXPECT_EQ(1, list[0]["checked"]);

    // Tool 1's check entry hides it; the menus stay open.
    Input().Click(Centre(list[0]["rect"]));
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) { return (Bar(s, "Overflow")["controls"][0]["hideFlags"].get<int>() & 0x10) != 0; }, 5000,
        &last))
        << Bar(last, "Overflow").dump(1);
    EXPECT_EQ(0, OpenPopup(last)["controls"][0]["checked"]);

    // Reset asks; the driver answers OK on the box with the mouse.
    Input().Click(Centre(list.back()["rect"]));
    json box;
    ASSERT_TRUE(Host().WaitFor(
        [&](const json& s) {
            box = QuestionBox(s);
            return !box.is_null();
        },
        5000, &last))
        << last["windows"].dump(1);
    EXPECT_TRUE(last["openPopups"].empty());
    std::string question;
    POINT ok{};
    for (const json& child : box["children"]) {
        const std::string text = child["text"];
        if (text.find("'Overflow' toolbar") != std::string::npos)
            question = text;
        if (text == "OK")
            ok = Centre(child["rect"]);
    }
    EXPECT_EQ("Are you sure you want to reset the changes made to the 'Overflow' toolbar?", question)
        << box.dump(1);
    ASSERT_NE(0, ok.x) << box.dump(1);
    Input().Click(ok);
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            return QuestionBox(s).is_null() && (Bar(s, "Overflow")["controls"][0]["hideFlags"].get<int>() & 0x10) == 0;
        },
        5000, &last))
        << last["windows"].dump(1) << Bar(last, "Overflow")["controls"][0].dump();
}

// The toolbar list runs its own message loop until it closes; a quit posted
// meanwhile ends that loop and then the host.
TEST_F(CommandBarPopupInputTest, QuitPostedWhileTheToolbarListIsOpenEndsTheHost)
{
    ToolbarList("Align");
    Host().Request("post-quit");
    EXPECT_TRUE(Host().WaitForExit(10000));
}

} // namespace
