#pragma once
// The command-bar host in the session's virtual desktop beside another
// program, with the desktop's input at hand, shared by the tests of every
// suite. Each test starts with the fixture's bars in their first places, the
// host in front, no bar tracking, no menu open, nothing hot and an empty log.
// A suite may ask for another form of the host (its MDI form): the host of
// the other form is ended and this one started.
#include "DesktopSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class HostFixtureTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    void SetUp() override;
    void TearDown() override;

    // The host's command-line arguments for this suite's form.
    virtual std::wstring HostArguments() const { return {}; }
    // Puts the form back as the suite's tests start from (beside the bars).
    virtual void ResetForm() {}

    static HostProcess& Host() { return *DesktopSession::BarHost(); }
    static DesktopInput& Input() { return *DesktopSession::Input(); }

    // The bar of that name in a state; null when there is none.
    static const json& Bar(const json& state, const std::string& name);
    static RECT Rect(const json& rect);
    static POINT Centre(const json& rect);
    static POINT ControlCentre(const json& state, const std::string& bar, int index);
    // The index of the first control with the caption (or id) in a bar's or
    // popup's controls; -1 when none has it.
    static int IndexOf(const json& controls, const std::string& caption);
    static int IndexOfId(const json& controls, int id);
    // The open popup with the title (the caption of its entry without '&');
    // the last one opened when the title is empty; null when none is open.
    static const json& OpenPopup(const json& state, const std::string& title = {});
    // A point of the frame's client area that the dock bars leave, where nothing is hot.
    static POINT EmptyClientPoint(const json& state);
    static POINT OtherProgramPoint();

    // Waits until the bar's field has the value.
    static bool WaitForBar(const std::string& bar, const std::string& field, const json& value, json* last = nullptr);
    // Waits until a log entry has all the given fields.
    static bool WaitForLog(const json& fields, json* last = nullptr);
    // Waits until a popup of that title is open (or, with open false, none is).
    static bool WaitForPopup(const std::string& title, json* last = nullptr, bool open = true);
    // Waits until the host's clock (the ticks of its log) has reached the tick.
    static bool WaitForHostTick(std::uint64_t tick, json* last = nullptr);
    // The log entries that have all the given fields.
    static int CountLog(const json& state, const json& fields);
    // The position in the log of the first entry with all the fields; -1 when none has them.
    static int FindLog(const json& state, const json& fields);
    // Puts the bar into keyboard tracking (first control selected) and waits for it.
    static void Track(const std::string& bar);
};
