#pragma once
// The command-bar host in the session's virtual desktop beside another
// program, with the desktop's input at hand, shared by the tests of every
// suite. Each test starts with the fixture's bars in their first places, the
// host in front, no bar tracking, nothing hot and an empty log.
#include "DesktopSession.h"

#include <gtest/gtest.h>

#include <string>

class HostFixtureTest : public ::testing::Test {
protected:
    using json = nlohmann::json;

    void SetUp() override;
    void TearDown() override;

    static HostProcess& Host() { return *DesktopSession::BarHost(); }
    static DesktopInput& Input() { return *DesktopSession::Input(); }

    // The bar of that name in a state; null when there is none.
    static const json& Bar(const json& state, const std::string& name);
    static RECT Rect(const json& rect);
    static POINT ControlCentre(const json& state, const std::string& bar, int index);
    // A point of the frame's client area that the dock bars leave, where nothing is hot.
    static POINT EmptyClientPoint(const json& state);
    static POINT OtherProgramPoint();

    // Waits until the bar's field has the value.
    static bool WaitForBar(const std::string& bar, const std::string& field, const json& value, json* last = nullptr);
    // Waits until a log entry has all the given fields.
    static bool WaitForLog(const json& fields, json* last = nullptr);
    // The log entries that have all the given fields.
    static int CountLog(const json& state, const json& fields);
    // Puts the bar into keyboard tracking (first control selected) and waits for it.
    static void Track(const std::string& bar);
};
