// The host's OLE form under the mouse of the X server: with the embedded
// object selected, the Edit menu shows a popup entry of the object's verbs in
// place of its verb placeholder, and a verb chosen there reaches the object;
// without a selection the menu has no such entry; the host, its object
// embedded and selected, ends cleanly.
#include "HostFixtureTest.h"

#include "TestPaths.h"

namespace {

using json = nlohmann::json;

class CommandBarOleInputTest : public HostFixtureTest {
protected:
    std::wstring HostArguments() const override { return L"--ole"; }

    // Opens the Edit menu with a click and waits for it.
    static json OpenEdit()
    {
        json state = Host().State();
        const int edit = IndexOf(Bar(state, "Menu Bar")["controls"], "&Edit");
        EXPECT_GE(edit, 0);
        Input().Click(ControlCentre(state, "Menu Bar", edit));
        EXPECT_TRUE(WaitForPopup("Edit", &state)) << state["log"].dump(1);
        return state;
    }
};

TEST_F(CommandBarOleInputTest, ChosenVerbOfTheSelectedObjectReachesIt)
{
    json state = Host().State();
    ASSERT_TRUE(state["ole"].is_object()) << state.dump(1);
    Input().Click(Centre(state["ole"]["item"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["ole"]["selected"].get<bool>(); }, 5000, &state))
        << state["ole"].dump(1);

    state = OpenEdit();
    const json& edit = OpenPopup(state, "Edit")["controls"];
    const int entry = IndexOf(edit, "Recorder &Object");
    ASSERT_GE(entry, 0) << edit.dump(1);
    EXPECT_FALSE(edit[static_cast<std::size_t>(IndexOfId(edit, 57872))]["visible"].get<bool>());

    // Hovering the entry opens the verbs, the ones a menu lists, enabled.
    Input().MoveTo(Centre(edit[static_cast<std::size_t>(entry)]["rect"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["openPopups"].size() == 2; }, 5000, &state))
        << state["openPopups"].dump(1);
    const json verbs = OpenPopup(state)["controls"];
    std::vector<std::pair<int, std::string>> listed;
    for (const json& verb : verbs) {
        listed.emplace_back(verb["id"], verb["caption"]);
        EXPECT_TRUE(verb["enabled"].get<bool>()) << verb.dump();
    }
    const std::vector<std::pair<int, std::string>> expected = {{57872, "&Edit"}, {57873, "&Open"}, {57874, "&Play"}};
    EXPECT_EQ(expected, listed);

    // For a person to look at: the frame with the selected object, the Edit
    // menu and the verbs open beside it.
    RECT shown = Rect(state["frame"]);
    const RECT verbRect = Rect(OpenPopup(state)["rect"]);
    ::UnionRect(&shown, &shown, &verbRect);
    const testsupport::WindowCapture shot = Input().Capture(shown);
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_TRUE(shot.SavePng(testsupport::TestOutputPath(L"commandbars_host_ole_verbs.png")));

    const int play = IndexOf(verbs, "&Play");
    ASSERT_GE(play, 0);
    Input().Click(Centre(verbs[static_cast<std::size_t>(play)]["rect"]));
    ASSERT_TRUE(WaitForLog({{"event", "verb"}, {"verb", 2}}, &state)) << state["log"].dump(1);
    EXPECT_EQ(1, CountLog(state, {{"event", "verb"}}));
    EXPECT_TRUE(state["openPopups"].empty());
}

TEST_F(CommandBarOleInputTest, NoVerbEntryWithoutASelectedObject)
{
    json state = Host().State();
    ASSERT_FALSE(state["ole"]["selected"].get<bool>());
    state = OpenEdit();
    const json& edit = OpenPopup(state, "Edit")["controls"];
    // Copy and the hidden placeholder alone.
    ASSERT_EQ(2u, edit.size()) << edit.dump(1);
    EXPECT_EQ("&Copy", edit[0]["caption"]);
    EXPECT_EQ(57872, edit[1]["id"]);
    EXPECT_FALSE(edit[1]["visible"].get<bool>());
}

// Quitting lets the embedded object go before the class it was made from
// is withdrawn and OLE ends: the host ends as it should, not by a fault.
TEST_F(CommandBarOleInputTest, HostEndsCleanlyWithItsObjectSelected)
{
    json state = Host().State();
    Input().Click(Centre(state["ole"]["item"]));
    ASSERT_TRUE(Host().WaitFor([](const json& s) { return s["ole"]["selected"].get<bool>(); }, 5000, &state));
    Host().Request("quit");
    ASSERT_TRUE(Host().WaitForExit(10000));
    EXPECT_EQ(0u, Host().ExitCode());
}

} // namespace
