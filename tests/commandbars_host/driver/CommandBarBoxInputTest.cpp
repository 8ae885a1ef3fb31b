// The edit and combo boxes of the host's "Boxes" bar under real input: typing
// completes from the list, Backspace takes the completion back, Escape puts
// back what browsing changed, F4 and Alt+F4, the combo-box and edit codes the
// site gets, Ctrl+C reaching the edit past an accelerator, the context menu,
// the suggestion drop-down that leaves menus open, and a box's width dragged
// while customizing.
#include "HostFixtureTest.h"

#include "TestPaths.h"
#include "WindowCapture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using json = nlohmann::json;

// The controls of the bar, in order.
constexpr int kCity = 0;
constexpr int kPriority = 1;
constexpr int kFind = 2;
constexpr int kMore = 3;
// kCityId and kFindId are the ids that the city box's and the find edit's log entries carry. The
// index constants above pick controls by their position in the bar's "controls" array, so they
// must follow the bar's order.
constexpr int kCityId = 801;
constexpr int kFindId = 803;

// Each test sends real mouse and key input through Input(). It then polls the host's JSON state
// with Host().WaitFor until a predicate holds or 5000 ms pass, and asserts on the last state seen,
// which is also dumped when a wait fails.
class CommandBarBoxInputTest : public HostFixtureTest {
protected:
    // Asks the host to rebuild the boxes form, then waits until the city edit is visible again.
    // Each test therefore starts from the form's first texts and selections, not from what an
    // earlier test typed or chose.
    void ResetForm() override
    {
        ASSERT_EQ("boxes", Host().Request("boxes").value("done", ""));
        json last;
        ASSERT_TRUE(Host().WaitFor([](const json& s) { return Box(s, kCity)["edit"]["visible"] == true; }, 5000, &last))
            << last.dump(1);
    }

    // Looks a control up by its position in the "Boxes" bar, so a constant naming the wrong index
    // reads another control's data without any error.
    static const json& Control(const json& state, int index)
    {
        return Bar(state, "Boxes")["controls"][static_cast<std::size_t>(index)];
    }
    // The "box" object holds the box's own text, curSel, focused flag and width, with "edit" and
    // "list" sub-objects for the parts drawn on screen.
    static const json& Box(const json& state, int index) { return Control(state, index)["box"]; }
    static POINT EditCentre(const json& state, int index) { return Centre(Box(state, index)["edit"]["rect"]); }

    // Clicks into the box's edit and waits until the box holds the keyboard.
    static void FocusBox(int index)
    {
        // Reads a fresh state so the click lands where the edit is now, even after a width change
        // or a list refill.
        Input().Click(EditCentre(Host().State(), index));
        json last;
        ASSERT_TRUE(Host().WaitFor([&](const json& s) { return Box(s, index)["focused"] == true; }, 5000, &last))
            << last.dump(1);
    }
    // The field is compared by json equality, so the type matters: 3 matches curSel 3, but "3"
    // would never match and the wait would run out.
    static bool WaitForBox(int index, const std::string& field, const json& value, json* last)
    {
        return Host().WaitFor([&](const json& s) { return Box(s, index)[field] == value; }, 5000, last);
    }
    static bool WaitForEdit(int index, const std::string& field, const json& value, json* last)
    {
        return Host().WaitFor([&](const json& s) { return Box(s, index)["edit"][field] == value; }, 5000, last);
    }
    // Always waits on the city box's list, whichever box pressed F4, so it only fits tests that
    // focused kCity first.
    static void OpenList()
    {
        Input().Press(VK_F4);
        json last;
        ASSERT_TRUE(Host().WaitFor([](const json& s) { return Box(s, kCity)["list"]["shown"] == true; }, 5000, &last))
            << last.dump(1);
    }
    // The codes the control of that id sent its site, in order.
    static std::vector<int> Codes(const json& state, int id)
    {
        // Only notify entries that carry a "code" are kept, and entries of other ids are skipped.
        // An empty log gives an empty vector.
        std::vector<int> codes;
        for (const json& entry : state["log"])
            if (entry["event"] == "WM_CMDBARS_CONTROLNOTIFY" && entry["id"] == id && entry.contains("code"))
                codes.push_back(entry["code"]);
        return codes;
    }
    // The codes in the order given, each after the one before; others may come between.
    static bool InOrder(const std::vector<int>& codes, const std::vector<int>& expected)
    {
        // A greedy subsequence match. With codes {1,5,2,5,3} and expected {1,2,3}, next moves to 1
        // at the 1, to 2 at the 2 and to 3 at the 3, so the result is true. An empty expected list
        // always matches.
        std::size_t next = 0;
        for (int code : codes)
            if (next < expected.size() && code == expected[next])
                ++next;
        return next == expected.size();
    }
    static std::string Dump(const std::vector<int>& codes)
    {
        // Space-separated, with a trailing space; only used in failure messages.
        std::string text;
        for (int code : codes)
            text += std::to_string(code) + " ";
        return text;
    }
};

TEST_F(CommandBarBoxInputTest, TwoLettersCompleteAndBackspaceTakesTheCompletionBack)
{
    FocusBox(kCity);
    OpenList();
    Input().Press('L');
    Input().Press('O');
    json last;
    // Typing 'L' then 'O' gives "Lo", which the box completes to the first matching item. The
    // selection [2,6] covers "ndon", the four letters added after the two typed.
    ASSERT_TRUE(WaitForEdit(kCity, "text", "London", &last)) << last.dump(1);
    EXPECT_EQ(json::array({2, 6}), Box(last, kCity)["edit"]["selection"]) << "the added tail is selected";
    EXPECT_EQ(14, Box(last, kCity)["curSel"]) << "the list follows";

    // Backspace removes the selected completed tail, leaving only the typed "Lo".
    Input().Press(VK_BACK);
    ASSERT_TRUE(WaitForEdit(kCity, "text", "Lo", &last)) << last.dump(1);
    // A key after Backspace marks that Backspace's change is complete.
    Input().Press(VK_END);
    // End collapses the selection to [2,2], the caret after "Lo". Once that shows, any completion
    // from Backspace would already be visible.
    ASSERT_TRUE(WaitForEdit(kCity, "selection", json::array({2, 2}), &last)) << last.dump(1);
    EXPECT_EQ("Lo", Box(last, kCity)["edit"]["text"]) << "Backspace makes no new completion";
    // curSel -1 means that no list item is selected.
    EXPECT_EQ(-1, Box(last, kCity)["curSel"]) << "no item is exactly the text";
}

TEST_F(CommandBarBoxInputTest, EscapeAfterBrowsingPutsBackTextAndSelection)
{
    // Bern chosen from the list first.
    FocusBox(kCity);
    OpenList();
    json state = Host().State();
    const RECT list = Rect(Box(state, kCity)["list"]["rect"]);
    const int itemHeight = Box(state, kCity)["list"]["itemHeight"];
    // The y value skips the list's 2-pixel top border and three rows, then adds half a row, so the
    // click hits index 3. With itemHeight 16 it is top + 2 + 48 + 8 = top + 58.
    const POINT bern{(list.left + list.right) / 2, list.top + 2 + itemHeight * 3 + itemHeight / 2};
    Input().MoveTo(bern);
    Input().Click(bern);
    json last;
    // Choosing an item closes the list and takes the focus away, so focused turning false marks
    // the choice as finished.
    ASSERT_TRUE(WaitForBox(kCity, "focused", false, &last)) << last.dump(1);
    ASSERT_EQ("Bern", Box(last, kCity)["text"]);
    ASSERT_EQ(3, Box(last, kCity)["curSel"]);
    EXPECT_GT(CountLog(last, {{"event", "WM_COMMAND"}, {"id", kCityId}}), 0) << "the choice ran the command";

    FocusBox(kCity);
    OpenList();
    // From Bern at index 3, two Down presses browse to index 5, Brussels, and change the text as
    // they go. Escape must then restore both the text and curSel that the box had when it got the
    // focus.
    Input().Press(VK_DOWN);
    Input().Press(VK_DOWN);
    ASSERT_TRUE(WaitForBox(kCity, "text", "Brussels", &last)) << last.dump(1);
    EXPECT_EQ(5, Box(last, kCity)["curSel"]);
    Input().Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForBox(kCity, "focused", false, &last)) << last.dump(1);
    EXPECT_EQ("Bern", Box(last, kCity)["text"]);
    EXPECT_EQ(3, Box(last, kCity)["curSel"]);
    EXPECT_FALSE(Box(last, kCity)["list"]["visible"].get<bool>());
}

TEST_F(CommandBarBoxInputTest, TheHintShowsUntilTheBoxHasTheFocusAndComesBackWhenItIsLeftEmpty)
{
    json state = Host().State();
    // Before it has the focus, the edit shows the hint while the box's own text stays empty; the
    // hint is never the box's value.
    EXPECT_EQ("Choose a city", Box(state, kCity)["edit"]["text"]);
    EXPECT_EQ("", Box(state, kCity)["text"]);
    FocusBox(kCity);
    json last;
    ASSERT_TRUE(WaitForEdit(kCity, "text", "", &last)) << last.dump(1);
    // A click on an empty part of the client area takes the focus away and leaves the box empty,
    // so the hint comes back.
    Input().Click(EmptyClientPoint(last));
    ASSERT_TRUE(WaitForEdit(kCity, "text", "Choose a city", &last)) << last.dump(1);
    EXPECT_EQ("", Box(last, kCity)["text"]);
    EXPECT_FALSE(Box(last, kCity)["focused"].get<bool>());
}

TEST_F(CommandBarBoxInputTest, AltF4GoesOnAndF4AloneOpensTheList)
{
    FocusBox(kCity);
    // The log is cleared so that the wait below can only find the close command caused by this
    // Alt+F4.
    Host().Request("clear-log");
    Input().PressWith({VK_MENU}, VK_F4);
    json last;
    ASSERT_TRUE(WaitForLog({{"event", "WM_SYSCOMMAND"}, {"wParam", SC_CLOSE}}, &last)) << last["log"].dump(1);
    EXPECT_FALSE(Box(last, kCity)["list"]["shown"].get<bool>());

    // As many rows as items, at most the box's 12, at least one.
    struct Case {
        int items;
        int rows;
    };
    // The list height is itemHeight times rows plus 4 for the borders. For example, 30 items are
    // clamped to 12 rows, which with itemHeight 16 gives 196. Three items give 3 rows, and no
    // items still give one row.
    for (const Case c : {Case{30, 12}, Case{3, 3}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        // Refills the city list with this case's number of items before it is opened.
        Host().Request("city-items " + std::to_string(c.items));
        FocusBox(kCity);
        OpenList();
        json state = Host().State();
        const RECT list = Rect(Box(state, kCity)["list"]["rect"]);
        EXPECT_EQ(Box(state, kCity)["list"]["itemHeight"].get<int>() * c.rows + 4, list.bottom - list.top);
        EXPECT_EQ(Box(state, kCity)["width"].get<int>(), list.right - list.left);
        // F4 closes the list again, then Escape leaves the box, so the next case's FocusBox starts
        // from an unfocused box.
        Input().Press(VK_F4);
        ASSERT_TRUE(Host().WaitFor([](const json& s) { return Box(s, kCity)["list"]["shown"] == false; }, 5000, &last))
            << last.dump(1);
        Input().Press(VK_ESCAPE);
        ASSERT_TRUE(WaitForBox(kCity, "focused", false, &last)) << last.dump(1);
    }
}

TEST_F(CommandBarBoxInputTest, TheSiteGetsTheComboBoxCodesInOrder)
{
    struct Case {
        const char* name;
        bool choose;                  // an item clicked, else Escape
        std::vector<int> expected;    // in this order
    };
    // Each expected list must appear in this order, with other codes allowed between. A chosen
    // item must never bring CBN_SELENDCANCEL, and a cancelled one never CBN_SELENDOK, as checked
    // below.
    const Case cases[] = {
        {"chosen", true, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_KILLFOCUS}},
        {"cancelled", false, {CBN_SETFOCUS, CBN_DROPDOWN, CBN_EDITCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host().Request("clear-log");
        FocusBox(kCity);
        OpenList();
        json last;
        if (c.choose) {
            json state = Host().State();
            const RECT list = Rect(Box(state, kCity)["list"]["rect"]);
            // Half a row below the 2-pixel top border: the first item, index 0.
            const POINT first{(list.left + list.right) / 2, list.top + 2 + Box(state, kCity)["list"]["itemHeight"].get<int>() / 2};
            Input().MoveTo(first);
            Input().Click(first);
        } else {
            // Typing changes the edit text, so the cancelled path also produces CBN_EDITCHANGE.
            // The key is pressed without Shift, so the text reads "x".
            Input().Press('X');
            ASSERT_TRUE(WaitForEdit(kCity, "text", "x", &last)) << last.dump(1);
            Input().Press(VK_ESCAPE);
        }
        ASSERT_TRUE(WaitForBox(kCity, "focused", false, &last)) << last.dump(1);
        const std::vector<int> codes = Codes(last, kCityId);
        EXPECT_TRUE(InOrder(codes, c.expected)) << Dump(codes);
        const int unwanted = c.choose ? CBN_SELENDCANCEL : CBN_SELENDOK;
        EXPECT_EQ(codes.end(), std::find(codes.begin(), codes.end(), unwanted)) << Dump(codes);
    }
}

TEST_F(CommandBarBoxInputTest, TheEditBoxSendsItsCodesAndEscapePutsBackItsText)
{
    FocusBox(kFind);
    Input().Press('A');
    Input().Press('B');
    json last;
    // Two typed letters give the two EN_CHANGE codes expected below.
    ASSERT_TRUE(WaitForEdit(kFind, "text", "ab", &last)) << last.dump(1);
    EXPECT_EQ("ab", Box(last, kFind)["text"]);
    Input().Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForBox(kFind, "focused", false, &last)) << last.dump(1);
    // Escape restores the text the edit had when it got the focus, here empty, so the edit shows
    // its "Search" hint again.
    EXPECT_EQ("", Box(last, kFind)["text"]) << "the text it had when it got the focus";
    EXPECT_EQ("Search", Box(last, kFind)["edit"]["text"]);
    const std::vector<int> codes = Codes(last, kFindId);
    EXPECT_TRUE(InOrder(codes, {EN_SETFOCUS, EN_CHANGE, EN_CHANGE, EN_KILLFOCUS})) << Dump(codes);
}

// The frame maps Ctrl+C to a command; keys typed into a bar's edit reach it
// untranslated, Enter, Tab and Escape excepted.
TEST_F(CommandBarBoxInputTest, CtrlCReachesTheEditPastTheAccelerator)
{
    Host().Request("clipboard");
    FocusBox(kFind);
    // The letters are pressed without Shift, so the edit holds lowercase "oslo".
    for (WORD key : {'O', 'S', 'L', 'O'})
        Input().Press(key);
    json last;
    ASSERT_TRUE(WaitForEdit(kFind, "text", "oslo", &last)) << last.dump(1);
    // Shift+Home selects from the caret at 4 back to 0, which gives [0,4].
    Input().PressWith({VK_SHIFT}, VK_HOME);
    ASSERT_TRUE(WaitForEdit(kFind, "selection", json::array({0, 4}), &last)) << last.dump(1);
    Input().PressWith({VK_CONTROL}, 'C');
    EXPECT_TRUE(Host().WaitFor([](const json& s) { return s["clipboard"] == "oslo"; }, 5000, &last)) << last.dump(1);
    // 806 is the command that Ctrl+C runs outside the edit, as the end of this test checks; while
    // the edit has the focus it must not run.
    EXPECT_EQ(0, CountLog(last, {{"event", "WM_COMMAND"}, {"id", 806}})) << last["log"].dump(1);
    EXPECT_TRUE(Box(last, kFind)["focused"].get<bool>());

    // Elsewhere the accelerator stands.
    Input().Press(VK_ESCAPE);
    ASSERT_TRUE(WaitForBox(kFind, "focused", false, &last)) << last.dump(1);
    Input().PressWith({VK_CONTROL}, 'C');
    EXPECT_TRUE(WaitForLog({{"event", "WM_COMMAND"}, {"id", 806}}, &last)) << last["log"].dump(1);
}

TEST_F(CommandBarBoxInputTest, TheContextMenuCutsCopiesAndPastesAsTheSelectionAndClipboardAllow)
{
    Host().Request("clipboard Oslo");
    json state = Host().State();
    Input().Click(EditCentre(state, kFind), true);
    json last;
    ASSERT_TRUE(WaitForPopup("", &last)) << last.dump(1);
    const json& menu = OpenPopup(last);
    // The ids are checked in order; the messages below name the three items Cut, Copy and Paste.
    ASSERT_EQ(3u, menu["controls"].size());
    std::vector<int> ids;
    for (const json& entry : menu["controls"])
        ids.push_back(entry["id"]);
    EXPECT_EQ((std::vector<int>{57635, 57634, 57637}), ids);
    // The edit is empty with nothing selected, so Cut and Copy are disabled, while the clipboard
    // text set above enables Paste.
    EXPECT_FALSE(menu["controls"][0]["enabled"].get<bool>()) << "Cut: nothing selected";
    EXPECT_FALSE(menu["controls"][1]["enabled"].get<bool>()) << "Copy: nothing selected";
    EXPECT_TRUE(menu["controls"][2]["enabled"].get<bool>()) << "Paste: text on the clipboard";
    Input().Click(Centre(menu["controls"][2]["rect"]));
    ASSERT_TRUE(WaitForEdit(kFind, "text", "Oslo", &last)) << last.dump(1);

    // Selecting all four pasted characters should enable Cut and Copy in the next menu.
    Input().PressWith({VK_SHIFT}, VK_HOME);
    ASSERT_TRUE(WaitForEdit(kFind, "selection", json::array({0, 4}), &last)) << last.dump(1);
    Input().Click(EditCentre(last, kFind), true);
    ASSERT_TRUE(WaitForPopup("", &last)) << last.dump(1);
    const json& again = OpenPopup(last);
    ASSERT_EQ(3u, again["controls"].size());
    EXPECT_TRUE(again["controls"][0]["enabled"].get<bool>());
    EXPECT_TRUE(again["controls"][1]["enabled"].get<bool>());
    // Issued just before Cut, so that the later wait on the clipboard field reflects the text this
    // Cut puts there.
    Host().Request("clipboard");
    Input().Click(Centre(again["controls"][0]["rect"]));
    ASSERT_TRUE(WaitForEdit(kFind, "text", "", &last)) << last.dump(1);
    EXPECT_TRUE(Host().WaitFor([](const json& s) { return s["clipboard"] == "Oslo"; }, 5000, &last)) << last.dump(1);
}

// Clicks and the wheel in the suggestion drop-down of an edit in an open menu
// leave the menu open. Wine's shell shows none here: a window of its class does.
TEST_F(CommandBarBoxInputTest, TheSuggestionDropDownLeavesTheMenusOpen)
{
    // The More control opens a popup menu that holds a single edit control.
    Input().Click(Centre(Control(Host().State(), kMore)["rect"]));
    json last;
    ASSERT_TRUE(WaitForPopup("", &last)) << last.dump(1);
    const json& menu = OpenPopup(last);
    ASSERT_EQ(1u, menu["controls"].size());
    ASSERT_EQ("edit", menu["controls"][0]["kind"]);
    Input().Click(Centre(menu["controls"][0]["box"]["edit"]["rect"]));
    // focusClass is the class of the focused window; the click must put the focus into the rich
    // edit inside the menu.
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["focusClass"] == "RichEdit20W"; }, 5000, &last))
        << last.dump(1);
    // The host is asked to show the suggestion drop-down, and the test waits until a window of
    // that class exists. The request is set back to 0 at the end.
    Host().Request("suggest 1");
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            for (const json& w : s["windows"])
                if (w["class"] == "Auto-Suggest Dropdown")
                    return true;
            return false;
        },
        5000, &last))
        << last.dump(1);
    RECT suggestion{};
    // If several windows match, the last one wins; the wait above ensures there is at least one.
    for (const json& w : last["windows"])
        if (w["class"] == "Auto-Suggest Dropdown")
            suggestion = Rect(w["rect"]);
    const POINT inside{(suggestion.left + suggestion.right) / 2, (suggestion.top + suggestion.bottom) / 2};
    Input().Click(inside);
    // The click has come through once the host's clock has passed it.
    const std::uint64_t tick = Host().State()["tick"].get<std::uint64_t>() + 300;
    ASSERT_TRUE(WaitForHostTick(tick, &last));
    EXPECT_FALSE(OpenPopup(last).is_null()) << "the menu stays open: " << last.dump(1);
    EXPECT_EQ("RichEdit20W", last["focusClass"]);
    Host().Request("suggest 0");
}

TEST_F(CommandBarBoxInputTest, DraggingAnEditsGripWhileCustomizingChangesItsWidthAndEscapeKeepsIt)
{
    // Starts customizing the Boxes bar, with kFind's index as the control the request names.
    Host().Request("customize 1 Boxes " + std::to_string(kFind));
    json state = Host().State();
    const RECT rc = Rect(Control(state, kFind)["rect"]);
    const int width = Box(state, kFind)["width"];
    // The grip is one pixel inside the control's right edge, at half its height.
    const POINT grip{rc.right - 1, (rc.top + rc.bottom) / 2};
    json last;
    // Presses on the same spot within the double-click time would make a double click.
    auto pastDoubleClick = [&] {
        // Waits in host ticks for the double-click time plus 100. With a double-click time of 500
        // ms, the wait is 600 ticks past the current tick.
        ASSERT_TRUE(WaitForHostTick(Host().State()["tick"].get<std::uint64_t>() + ::GetDoubleClickTime() + 100, &last));
    };
    Input().ButtonDown(grip);
    // A capture named "Boxes" shows that the bar has taken the mouse for the drag.
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "Boxes"; }, 5000, &last)) << last.dump(1);
    Input().MoveTo(POINT{grip.x + 20, grip.y});
    Input().MoveTo(POINT{grip.x + 40, grip.y});
    Input().ButtonUp(POINT{grip.x + 40, grip.y});
    // Two moves to the right, of 20 and then 40 pixels, widen the box by the full 40.
    ASSERT_TRUE(WaitForBox(kFind, "width", width + 40, &last)) << last.dump(1);

    // Escape during a drag keeps the width.
    const RECT wider = Rect(Control(last, kFind)["rect"]);
    // The grip moved with the widened right edge, so it is taken again from the new rect.
    const POINT grip2{wider.right - 1, grip.y};
    pastDoubleClick();
    Input().ButtonDown(grip2);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "Boxes"; }, 5000, &last)) << last.dump(1);
    Input().MoveTo(POINT{grip2.x - 30, grip.y});
    // Escape while dragged 30 to the left ends the capture, and the width stays at width + 40
    // rather than width + 10. The release that follows must not change it either.
    Input().Press(VK_ESCAPE);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == ""; }, 5000, &last)) << last.dump(1);
    Input().ButtonUp(POINT{grip2.x - 30, grip.y});
    EXPECT_EQ(width + 40, Box(Host().State(), kFind)["width"]);

    // A quit posted during the drag ends the loop and the host.
    pastDoubleClick();
    Input().ButtonDown(grip2);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "Boxes"; }, 5000, &last)) << last.dump(1);
    // A quit posted while the bar holds the capture must end the host within 10 s. The button is
    // released afterwards so the mouse is not left down.
    Host().Request("post-quit");
    EXPECT_TRUE(Host().WaitForExit(10000));
    Input().ButtonUp(grip2);
}

// The list dropped over the frame, the drop list's hint and the edit's hint.
TEST_F(CommandBarBoxInputTest, Screenshot)
{
    FocusBox(kCity);
    OpenList();
    // Down from no selection picks item 0, which the wait below checks with curSel.
    Input().Press(VK_DOWN);
    json last;
    ASSERT_TRUE(WaitForBox(kCity, "curSel", 0, &last)) << last.dump(1);
    Host().Request("redraw");
    // The dropped list reaches beyond the bar, so the captured area is the union of the bar's rect
    // and the list's rect.
    RECT area = Rect(Bar(last, "Boxes")["rect"]);
    const RECT list = Rect(Box(last, kCity)["list"]["rect"]);
    ::UnionRect(&area, &area, &list);

    // In a rectangle of the screen, whether some pixel of the capture has the colour.
    auto has = [&](const testsupport::WindowCapture& shot, const RECT& rc, COLORREF colour) {
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (shot.At(x - area.left, y - area.top) == colour)
                    return true;
        return false;
    };
    // The chosen row is highlighted, the drop list's hint and the edit's are grey.
    const int itemHeight = Box(last, kCity)["list"]["itemHeight"];
    // The first row lies below the list's 2-pixel border and is one itemHeight tall, with its
    // right 20 pixels left out.
    const RECT firstRow{list.left + 2, list.top + 2, list.right - 20, list.top + 2 + itemHeight};
    const RECT priority = Rect(Control(last, kPriority)["rect"]);
    const RECT priorityText{priority.left + 4, priority.top + 4, priority.right - 25, priority.bottom - 4};
    const RECT findEdit = Rect(Box(last, kFind)["edit"]["rect"]);
    // The host answers before its repaint reaches the screen: looked at until it shows, with a bound.
    const testsupport::WindowCapture shot = Input().CaptureWhen(area, [&](const testsupport::WindowCapture& seen) {
        // All three colours must be present before the capture is taken; the EXPECTs below then
        // check the saved shot itself.
        return has(seen, firstRow, ::GetSysColor(COLOR_HIGHLIGHT)) && has(seen, priorityText, ::GetSysColor(COLOR_GRAYTEXT))
               && has(seen, findEdit, ::GetSysColor(COLOR_GRAYTEXT));
    });
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_boxes.png")));
    EXPECT_TRUE(has(shot, firstRow, ::GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_TRUE(has(shot, priorityText, ::GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_TRUE(has(shot, findEdit, ::GetSysColor(COLOR_GRAYTEXT)));
}

} // namespace
