// The host's MDI form with a tab client, under the mouse of the X server: the
// Window menu offers the tab-group commands the active child allows and runs
// them; new groups split the share of their source; a splitter dragged live
// re-lays out the groups while it moves and stops at the far edge of its
// neighbour, one dragged as an outline moves them when released; closing the
// active child activates the neighbour tab; a child with a menu of its own
// shows it while it is active. Without grouping one row of tabs surrounds the
// MDI client: clicks on it activate children, maximized ones too, and the
// Window menu offers no tab-group command.
#include "HostFixtureTest.h"

#include "TestPaths.h"

#include <algorithm>

namespace {

using json = nlohmann::json;

constexpr int kMovePrevious = 9420, kMoveNext = 9421, kNewHorizontal = 9422, kNewVertical = 9423;
constexpr int kCloseChild = 2103;

class CommandBarTabClientInputTest : public HostFixtureTest {
protected:
    std::wstring HostArguments() const override { return L"--mdi --tabs"; }
    void ResetForm() override
    {
        Host().Request("mdi-close-all");
        Host().Request("mdi-tracker off");
    }

    static void NewChildren(std::initializer_list<const char*> titles, const std::string& options = "-")
    {
        for (const char* title : titles)
            ASSERT_EQ("mdi-new", Host().Request("mdi-new " + options + " " + title).value("done", "")) << title;
    }

    // The titles of each group's tabs.
    static std::vector<std::vector<std::string>> Groups(const json& state)
    {
        std::vector<std::vector<std::string>> groups;
        for (const json& group : state["mdi"]["groups"]) {
            groups.emplace_back();
            for (const json& tab : group["tabs"])
                groups.back().push_back(tab["title"]);
        }
        return groups;
    }
    static bool WaitForGroups(const std::vector<std::vector<std::string>>& wanted, json* last)
    {
        return Host().WaitFor([&](const json& s) { return Groups(s) == wanted; }, 5000, last);
    }
    static std::string ActiveTitle(const json& state)
    {
        for (const json& child : state["mdi"]["children"])
            if (child["active"].get<bool>())
                return child["title"];
        return {};
    }
    static bool WaitForActive(const std::string& title, json* last)
    {
        return Host().WaitFor([&](const json& s) { return ActiveTitle(s) == title; }, 5000, last);
    }
    // Clicks the tab with the title and waits until its child is active.
    static void ClickTab(const std::string& title)
    {
        const json state = Host().State();
        for (const json& group : state["mdi"]["groups"])
            for (const json& tab : group["tabs"])
                if (tab["title"] == title) {
                    Input().Click(Centre(tab["rect"]));
                    json last;
                    ASSERT_TRUE(WaitForActive(title, &last)) << last["mdi"].dump(1);
                    return;
                }
        FAIL() << "no tab " << title << ": " << state["mdi"].dump(1);
    }
    // Opens the menu bar's popup with the title; its state in last.
    static void OpenMenu(const std::string& title, json* last)
    {
        const json state = Host().State();
        const int index = IndexOf(Bar(state, "Menu Bar")["controls"], "&" + title);
        ASSERT_GE(index, 0) << Bar(state, "Menu Bar").dump(1);
        Input().Click(ControlCentre(state, "Menu Bar", index));
        ASSERT_TRUE(WaitForPopup(title, last)) << (*last)["log"].dump(1);
    }
    // Escape closes the open popup, a second one ends the menu bar's tracking.
    static void CloseMenu(json* last)
    {
        Input().Press(VK_ESCAPE);
        ASSERT_TRUE(WaitForPopup("", last, false));
        Input().Press(VK_ESCAPE);
        ASSERT_TRUE(WaitForBar("Menu Bar", "tracking", 0, last)) << Bar(*last, "Menu Bar").dump(1);
    }
    // The tab-group commands the Window menu lists, in its order.
    static std::vector<int> WorkspaceEntries(json* last)
    {
        OpenMenu("Window", last);
        std::vector<int> ids;
        for (const json& entry : OpenPopup(*last, "Window")["controls"])
            if (entry["id"] >= kMovePrevious && entry["id"] <= kNewVertical && entry["visible"].get<bool>())
                ids.push_back(entry["id"]);
        return ids;
    }
    // Runs the entry of the open popup with the id.
    static void RunEntry(const json& state, const std::string& popup, int id)
    {
        const json& controls = OpenPopup(state, popup)["controls"];
        const int index = IndexOfId(controls, id);
        ASSERT_GE(index, 0) << OpenPopup(state, popup).dump(1);
        Input().Click(Centre(controls[static_cast<std::size_t>(index)]["rect"]));
    }
    static int Width(const json& rect) { return rect[2].get<int>() - rect[0].get<int>(); }
    static int Height(const json& rect) { return rect[3].get<int>() - rect[1].get<int>(); }
};

// One tab: no command. Four tabs: the two new groups; a new vertical group
// takes the active child beside, half its source's width less the splitter;
// then only moving back is offered, and moving the last tab out of its group
// drops the group.
TEST_F(CommandBarTabClientInputTest, WindowMenuRunsTheTabGroupCommandsTheActiveChildAllows)
{
    NewChildren({"A"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A"}}, &last)) << last["mdi"].dump(1);
    EXPECT_TRUE(WorkspaceEntries(&last).empty()) << OpenPopup(last, "Window").dump(1);
    const json& controls = OpenPopup(last, "Window")["controls"];
    EXPECT_FALSE(controls[static_cast<std::size_t>(IndexOfId(controls, 35002))]["visible"].get<bool>())
        << "the placeholder hides where a tab client is";
    CloseMenu(&last);

    NewChildren({"B", "C", "D"});
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C", "D"}}, &last)) << last["mdi"].dump(1);
    const int whole = Width(last["mdi"]["groups"][0]["rect"]);
    EXPECT_EQ(std::vector<int>({kNewHorizontal, kNewVertical}), WorkspaceEntries(&last));
    // The entries read as their string resources' tips.
    for (const auto& [id, caption] : {std::pair<int, std::string>{kNewHorizontal, "New Hori&zontal Tab Group"},
                                      std::pair<int, std::string>{kNewVertical, "New &Vertical Tab Group"}}) {
        const json& entries = OpenPopup(last, "Window")["controls"];
        EXPECT_EQ(caption, entries[static_cast<std::size_t>(IndexOfId(entries, id))]["caption"]) << id;
    }
    RunEntry(last, "Window", kNewVertical);
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C"}, {"D"}}, &last)) << last["mdi"].dump(1);
    EXPECT_EQ("D", ActiveTitle(last));
    EXPECT_FALSE(last["mdi"]["horizontal"].get<bool>());
    const json& groups = last["mdi"]["groups"];
    const int splitter = Width(groups[0]["splitter"]);
    EXPECT_NEAR((whole - splitter) / 2.0, Width(groups[1]["rect"]), 1.0);
    EXPECT_EQ(groups[0]["rect"][2], groups[0]["splitter"][0]);
    EXPECT_EQ(groups[0]["splitter"][2], groups[1]["rect"][0]);
    EXPECT_EQ(groups[0]["rect"][1], groups[1]["rect"][1]) << "side by side";

    EXPECT_EQ(std::vector<int>({kMovePrevious}), WorkspaceEntries(&last));
    const json& entries = OpenPopup(last, "Window")["controls"];
    EXPECT_EQ(std::string("Move to P&revious Tab Group"),
              entries[static_cast<std::size_t>(IndexOfId(entries, kMovePrevious))]["caption"]);
    RunEntry(last, "Window", kMovePrevious);
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C", "D"}}, &last)) << last["mdi"].dump(1);
    EXPECT_EQ(whole, Width(last["mdi"]["groups"][0]["rect"]));
}

// Three groups side by side: a group of two tabs may open another side-by-side
// group, not one below; a horizontal group stacks the groups.
TEST_F(CommandBarTabClientInputTest, ThreeSideBySideGroupsOfferOnlyAnotherVerticalGroup)
{
    NewChildren({"A", "B", "C", "D"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C", "D"}}, &last));
    WorkspaceEntries(&last);
    RunEntry(last, "Window", kNewVertical);
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C"}, {"D"}}, &last));
    ClickTab("C");
    WorkspaceEntries(&last);
    RunEntry(last, "Window", kNewVertical);
    ASSERT_TRUE(WaitForGroups({{"A", "B"}, {"C"}, {"D"}}, &last)) << last["mdi"].dump(1);
    ClickTab("A");
    EXPECT_EQ(std::vector<int>({kNewVertical, kMoveNext}), WorkspaceEntries(&last));
    CloseMenu(&last);

    // Each group shows its tabs in its own header.
    for (const json& group : last["mdi"]["groups"])
        for (const json& tab : group["tabs"]) {
            const RECT rcTab = Rect(tab["rect"]), rcGroup = Rect(group["rect"]);
            EXPECT_TRUE(rcTab.left >= rcGroup.left && rcTab.right <= rcGroup.right) << group.dump();
        }
    // For a person to look at: three tab groups side by side.
    Host().Request("redraw");
    const testsupport::WindowCapture shot = Input().Capture(Rect(last["mdi"]["client"]));
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_tab_groups.png")));

    Host().Request("mdi-close-all");
    NewChildren({"E", "F"});
    ASSERT_TRUE(WaitForGroups({{"E", "F"}}, &last));
    WorkspaceEntries(&last);
    RunEntry(last, "Window", kNewHorizontal);
    ASSERT_TRUE(WaitForGroups({{"E"}, {"F"}}, &last));
    const json& groups = last["mdi"]["groups"];
    EXPECT_TRUE(last["mdi"]["horizontal"].get<bool>());
    EXPECT_EQ(groups[0]["splitter"][3], groups[1]["rect"][1]) << "one above the other";
    EXPECT_EQ(groups[0]["rect"][0], groups[1]["rect"][0]);
}

// A live drag moves the splitter and the groups with the pointer before the
// release; past the neighbour's far edge it stops there.
TEST_F(CommandBarTabClientInputTest, LiveSplitterDragFollowsThePointerWithinBothGroups)
{
    NewChildren({"A", "B"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B"}}, &last));
    WorkspaceEntries(&last);
    RunEntry(last, "Window", kNewVertical);
    ASSERT_TRUE(WaitForGroups({{"A"}, {"B"}}, &last));
    const json before = last["mdi"];
    const RECT splitter = Rect(before["groups"][0]["splitter"]);
    const RECT client = Rect(before["client"]);
    const POINT start = Centre(before["groups"][0]["splitter"]);
    Input().ButtonDown(start);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "MDIClient"; }, 5000, &last));
    Input().MoveTo({start.x - 60, start.y + 30});
    ASSERT_TRUE(Host().WaitFor(
        [&](const json& s) { return s["mdi"]["groups"][0]["splitter"][0] == splitter.left - 60; }, 5000, &last))
        << last["mdi"].dump(1);
    EXPECT_EQ(splitter.left - 60, last["mdi"]["groups"][0]["rect"][2].get<int>()) << "laid out while dragging";
    EXPECT_EQ(splitter.right - 60, last["mdi"]["groups"][1]["rect"][0].get<int>());

    // Far beyond the right edge: the splitter ends at the second group's far edge.
    Input().MoveTo({client.right + 200, start.y});
    ASSERT_TRUE(Host().WaitFor(
        [&](const json& s) { return s["mdi"]["groups"][0]["splitter"][2] == before["groups"][1]["rect"][2]; }, 5000,
        &last))
        << last["mdi"].dump(1);
    Input().ButtonUp({client.right + 200, start.y});
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == ""; }, 5000, &last));
    EXPECT_EQ(0, Width(last["mdi"]["groups"][1]["rect"]));
    EXPECT_EQ(before["groups"][0]["rect"][0], last["mdi"]["groups"][0]["rect"][0]);
}

// As an outline the groups stay until the release, then take the place.
TEST_F(CommandBarTabClientInputTest, TrackerSplitterDragMovesTheGroupsOnRelease)
{
    Host().Request("mdi-tracker on");
    NewChildren({"A", "B"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B"}}, &last));
    WorkspaceEntries(&last);
    RunEntry(last, "Window", kNewHorizontal);
    ASSERT_TRUE(WaitForGroups({{"A"}, {"B"}}, &last));
    const json before = last["mdi"];
    const RECT splitter = Rect(before["groups"][0]["splitter"]);
    const POINT start = Centre(before["groups"][0]["splitter"]);
    Input().ButtonDown(start);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["capture"] == "MDIClient"; }, 5000, &last));
    Input().MoveTo({start.x, start.y + 40});
    const std::uint64_t tick = last["log"].empty() ? 0 : last["log"].back()["tick"].get<std::uint64_t>();
    WaitForHostTick(tick + 200, &last);
    EXPECT_EQ(before["groups"], last["mdi"]["groups"]) << "the outline moves, not the groups";
    Input().ButtonUp({start.x, start.y + 40});
    ASSERT_TRUE(Host().WaitFor(
        [&](const json& s) { return s["mdi"]["groups"][0]["splitter"][1] == splitter.top + 40; }, 5000, &last))
        << last["mdi"].dump(1);
    EXPECT_EQ(splitter.top + 40, last["mdi"]["groups"][0]["rect"][3].get<int>());
    EXPECT_EQ(before["groups"][1]["rect"][3], last["mdi"]["groups"][1]["rect"][3]);
}

// File's Close on the active child: the tab to its right becomes active, or
// the one to its left when it was the last.
TEST_F(CommandBarTabClientInputTest, ClosingTheActiveChildActivatesItsNeighbourTab)
{
    NewChildren({"A", "B", "C", "D"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C", "D"}}, &last));
    auto closeActive = [&] {
        OpenMenu("File", &last);
        RunEntry(last, "File", kCloseChild);
    };
    ClickTab("B");
    closeActive();
    ASSERT_TRUE(WaitForGroups({{"A", "C", "D"}}, &last)) << last["mdi"].dump(1);
    EXPECT_EQ("C", ActiveTitle(last));
    ClickTab("A");
    ClickTab("D");
    closeActive();
    ASSERT_TRUE(WaitForGroups({{"A", "C"}}, &last)) << last["mdi"].dump(1);
    EXPECT_EQ("C", ActiveTitle(last));
}

// Ctrl+F6 activates the next child through the MDI client alone: the tabs
// follow at the next idle update.
TEST_F(CommandBarTabClientInputTest, TabsFollowAnActivationByTheKeyboard)
{
    NewChildren({"A", "B", "C"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C"}}, &last));
    ASSERT_TRUE(WaitForActive("C", &last));
    Input().PressWith({VK_CONTROL}, VK_F6);
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return ActiveTitle(s) != "C"; }, 5000, &last))
        << last["mdi"].dump(1);
    const std::string active = ActiveTitle(last);
    ASSERT_TRUE(Host().WaitFor(
        [&](const json& s) {
            for (const json& tab : s["mdi"]["groups"][0]["tabs"])
                if (tab["selected"].get<bool>())
                    return tab["title"] == active;
            return false;
        },
        5000, &last))
        << last["mdi"].dump(1);
}

// The child with its own menu shows Chart on the menu bar while it is active.
TEST_F(CommandBarTabClientInputTest, ActiveChildShowsItsOwnMenu)
{
    NewChildren({"Plain"});
    NewChildren({"Chart"}, "menu");
    json last;
    auto showsChart = [](const json& s) { return IndexOf(Bar(s, "Menu Bar")["controls"], "&Chart") >= 0; };
    ASSERT_TRUE(Host().WaitFor(showsChart, 5000, &last)) << Bar(last, "Menu Bar").dump(1);
    ClickTab("Plain");
    ASSERT_TRUE(Host().WaitFor([&](const json& s) { return !showsChart(s); }, 5000, &last))
        << Bar(last, "Menu Bar").dump(1);
    ClickTab("Chart");
    ASSERT_TRUE(Host().WaitFor(showsChart, 5000, &last)) << Bar(last, "Menu Bar").dump(1);
    OpenMenu("Chart", &last);
    EXPECT_GE(IndexOfId(OpenPopup(last, "Chart")["controls"], 2121), 0);
}

// The MDI form whose tab client has no groups: one row of tabs.
class CommandBarTabRowInputTest : public CommandBarTabClientInputTest {
protected:
    std::wstring HostArguments() const override { return L"--mdi --tabs --no-groups"; }
};

// The row holds a tab for every child above the MDI client, which keeps its
// children's frames on the row's page; a click on a tab activates its child;
// the Window menu offers no tab-group command; closing the active child
// activates the tab to its right.
TEST_F(CommandBarTabRowInputTest, OneRowOfTabsActivatesTheChildrenItShows)
{
    NewChildren({"A", "B", "C"});
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B", "C"}}, &last)) << last["mdi"].dump(1);
    ASSERT_TRUE(WaitForActive("C", &last));
    const json& mdi = last["mdi"];
    EXPECT_FALSE(mdi["grouping"].get<bool>());
    const RECT row = Rect(mdi["groups"][0]["rect"]), client = Rect(mdi["client"]);
    const RECT page = Rect(mdi["groups"][0]["page"]);
    EXPECT_EQ(page.left, client.left);
    EXPECT_EQ(page.top, client.top);
    EXPECT_EQ(page.right, client.right);
    EXPECT_EQ(page.bottom, client.bottom);
    EXPECT_TRUE(client.left >= row.left && client.right <= row.right && client.bottom <= row.bottom);
    for (const json& tab : mdi["groups"][0]["tabs"])
        EXPECT_LE(Rect(tab["rect"]).bottom, client.top) << tab.dump();
    for (const json& child : mdi["children"])
        EXPECT_TRUE(child["rect"][1].get<int>() >= client.top) << child.dump();

    ClickTab("A");
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            return !s["mdi"]["groups"].empty() && s["mdi"]["groups"][0]["tabs"][0]["selected"].get<bool>();
        },
        5000, &last))
        << last["mdi"].dump(1);
    EXPECT_TRUE(WorkspaceEntries(&last).empty()) << OpenPopup(last, "Window").dump(1);
    CloseMenu(&last);

    // For a person to look at: the row of tabs around the client.
    Host().Request("redraw");
    const testsupport::WindowCapture shot = Input().Capture(row);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_tab_row.png")));

    OpenMenu("File", &last);
    RunEntry(last, "File", kCloseChild);
    ASSERT_TRUE(WaitForGroups({{"B", "C"}}, &last)) << last["mdi"].dump(1);
    EXPECT_EQ("B", ActiveTitle(last));
}

// A maximized child fills the client under the row; the tabs stay and a click
// on one brings its child up, maximized in turn.
TEST_F(CommandBarTabRowInputTest, TabsStayOverMaximizedChildren)
{
    NewChildren({"A", "B"}, "max");
    json last;
    ASSERT_TRUE(WaitForGroups({{"A", "B"}}, &last)) << last["mdi"].dump(1);
    ASSERT_TRUE(WaitForActive("B", &last));
    ClickTab("A");
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) {
            for (const json& child : s["mdi"]["children"])
                if (child["title"] == "A")
                    return child["maximized"].get<bool>() && child["visible"].get<bool>();
            return false;
        },
        5000, &last))
        << last["mdi"].dump(1);
    const RECT client = Rect(last["mdi"]["client"]);
    for (const json& tab : last["mdi"]["groups"][0]["tabs"])
        EXPECT_LE(Rect(tab["rect"]).bottom, client.top) << "the tabs above the maximized child";
    ClickTab("B");
}

} // namespace
