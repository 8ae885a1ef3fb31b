/*
 * Prepares each test from the session's shared host and input, and reads the host's JSON state for
 * the tests. SetUp keeps a running host whose arguments match the suite's and has it remake its
 * bars; otherwise it starts a new one. Then it resets the form and clicks an empty spot, waiting
 * for that click before the reset. TearDown ends stray hosts and, after a failure, releases the
 * left button. Every wait helper polls the whole state through WaitFor until its condition holds
 * or the bound passes.
 */
#include "HostFixtureTest.h"

namespace {

// True when every key of fields is present in entry with an equal value; empty fields match every
// entry, so CountLog with an empty object counts the whole log.
bool HasFields(const nlohmann::json& entry, const nlohmann::json& fields)
{
    for (const auto& [key, value] : fields.items())
        if (!entry.contains(key) || entry[key] != value)
            return false;
    return true;
}

} // namespace

void HostFixtureTest::SetUp()
{
    ASSERT_TRUE(DesktopSession::Other() && DesktopSession::Other()->IsRunning()) << "the other program did not start";
    ASSERT_TRUE(DesktopSession::Input() && DesktopSession::Input()->IsReady());
    // A test that ended the host, or ran the other form of it, leaves the next
    // one to start it again; one that moved bars leaves them to be made again.
    std::unique_ptr<HostProcess>& host = DesktopSession::BarHost();
    std::wstring& arguments = DesktopSession::BarHostArguments();
    // Resetting the host of another form asks it to quit, or ends it, so the branch below starts
    // one with this suite's arguments.
    if (host && host->IsRunning() && arguments != HostArguments())
        host.reset();
    if (!host || !host->IsRunning()) {
        host = std::make_unique<HostProcess>();
        arguments = HostArguments();
        ASSERT_TRUE(host->Start(COMMANDBARS_HOST_EXE, arguments)) << "the host did not start";
    } else {
        // A kept host is not restarted; it must answer with done set to reset-bars.
        ASSERT_EQ("reset-bars", host->Request("reset-bars").value("done", "")) << "the host could not make its bars";
    }
    ResetForm();
    json state = Host().State();
    ASSERT_FALSE(state.is_null());
    // In front, the mouse on an empty spot, nothing tracking or hot, an empty
    // log. The click must have arrived before the test begins: a late one would
    // end the tracking the test starts.
    Host().Request("clear-log");
    Input().Click(EmptyClientPoint(state));
    ASSERT_TRUE(Host().WaitFor(
        [](const json& s) { return s["foreground"].get<bool>() && CountLog(s, {{"event", "WM_LBUTTONDOWN"}}) > 0; },
        5000, &state))
        << state.dump(1);
    // Sent only after the click shows in the log, so that nothing the click logs can arrive after
    // the reset.
    Host().Request("reset");
}

void HostFixtureTest::TearDown()
{
    // A test that stopped half-way through a press must not leave the button
    // down for the next one.
    std::unique_ptr<HostProcess>& host = DesktopSession::BarHost();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // With no running host held, keep is 0 and every host process found is ended.
    DesktopSession::EndStrayHosts(host && host->IsRunning() ? host->ProcessId() : 0,
                                  std::string(test->test_suite_name()) + "." + test->name());
    // Only a failed test, with input and a live host, gets the button released over the pane's
    // centre.
    if (!HasFailure() || !DesktopSession::Input() || !host || !host->IsRunning())
        return;
    const json state = host->State();
    if (!state.is_null())
        Input().ButtonUp(EmptyClientPoint(state));
}

const nlohmann::json& HostFixtureTest::Bar(const json& state, const std::string& name)
{
    // The result is a reference, so a miss needs a static null that outlives the call.
    static const json none;
    for (const json& bar : state["bars"])
        if (bar["name"] == name)
            return bar;
    return none;
}

RECT HostFixtureTest::Rect(const json& rect)
{
    // The JSON rectangle is an array of left, top, right, bottom.
    return RECT{rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
}

POINT HostFixtureTest::Centre(const json& rect)
{
    // Integer division: a rect [10, 20, 15, 31] gives (12, 25).
    return POINT{(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
}

POINT HostFixtureTest::ControlCentre(const json& state, const std::string& bar, int index)
{
    // index picks the control by its position in the bar's controls array.
    return Centre(Bar(state, bar)["controls"][static_cast<std::size_t>(index)]["rect"]);
}

int HostFixtureTest::IndexOf(const json& controls, const std::string& caption)
{
    for (const json& control : controls)
        if (control["caption"] == caption)
            return control["index"];
    return -1;
}

int HostFixtureTest::IndexOfId(const json& controls, int id)
{
    for (const json& control : controls)
        if (control["id"] == id)
            return control["index"];
    return -1;
}

const nlohmann::json& HostFixtureTest::OpenPopup(const json& state, const std::string& title)
{
    static const json none;
    const json& popups = state["openPopups"];
    // Checked first, because back() on an empty array is undefined.
    if (!popups.is_array() || popups.empty())
        return none;
    if (title.empty())
        return popups.back();
    for (const json& popup : popups)
        if (popup["title"] == title)
            return popup;
    return none;
}

POINT HostFixtureTest::EmptyClientPoint(const json& state)
{
    const RECT pane = Rect(state["pane"]);
    return POINT{(pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2};
}

POINT HostFixtureTest::OtherProgramPoint()
{
    const json rect = DesktopSession::Other()->State()["rect"];
    // The other program's state is asked afresh each call; a rect [400, 300, 800, 500] gives (600,
    // 460), centred and 40 pixels above its bottom edge.
    return POINT{(rect[0].get<int>() + rect[2].get<int>()) / 2, rect[3].get<int>() - 40};
}

bool HostFixtureTest::WaitForBar(const std::string& bar, const std::string& field, const json& value, json* last)
{
    return Host().WaitFor([&](const json& state) { return Bar(state, bar)[field] == value; }, 5000, last);
}

bool HostFixtureTest::WaitForLog(const json& fields, json* last)
{
    return Host().WaitFor([&](const json& state) { return CountLog(state, fields) > 0; }, 5000, last);
}

bool HostFixtureTest::WaitForPopup(const std::string& title, json* last, bool open)
{
    // With open false, the wait ends once the lookup comes back null.
    return Host().WaitFor([&](const json& state) { return OpenPopup(state, title).is_null() != open; }, 5000, last);
}

bool HostFixtureTest::WaitForHostTick(std::uint64_t tick, json* last)
{
    // Compared with >=, so a host already past the tick satisfies it at once; the bound is 10000
    // ms, twice the other waits'.
    return Host().WaitFor([&](const json& state) { return state["tick"].get<std::uint64_t>() >= tick; }, 10000, last);
}

int HostFixtureTest::FindLog(const json& state, const json& fields)
{
    int position = 0;
    for (const json& entry : state["log"]) {
        if (HasFields(entry, fields))
            return position;
        ++position;
    }
    return -1;
}

int HostFixtureTest::CountLog(const json& state, const json& fields)
{
    int count = 0;
    for (const json& entry : state["log"])
        count += HasFields(entry, fields);
    return count;
}

void HostFixtureTest::Track(const std::string& bar)
{
    Host().Request("track " + bar);
    json last;
    // The request alone shows nothing; the state is polled until tracking is 1, and the first
    // control must then be the selected one.
    ASSERT_TRUE(WaitForBar(bar, "tracking", 1, &last)) << last.dump(1);
    ASSERT_EQ(0, Bar(last, bar)["selected"]);
    // Cleared after the checks, so the log holds only what the test's own input causes.
    Host().Request("clear-log");
}
