#pragma once
// The test program's virtual desktop, made once for the whole run: the first
// program started there (the "other program", an input probe bottom right)
// makes it through Explorer, every later one joins it by name. The session
// owns the desktop's input and the programs that live through the run, and
// ends them at the end of the run so that the desktop goes with them.
#include "DesktopInput.h"
#include "HostProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DesktopSession : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    // Null until the session started them.
    static HostProcess* Other() { return s_other.get(); }
    static DesktopInput* Input() { return s_input.get(); }
    // The command-bar host, started on first need and again after a test
    // ended it.
    static std::unique_ptr<HostProcess>& BarHost() { return s_barHost; }
    // The arguments the running host was started with (its form).
    static std::wstring& BarHostArguments() { return s_barHostArguments; }
    // Ends hosts that run although no test holds them (all but the one of
    // process id keep), naming them on stderr after the given test: a stray
    // host would keep the desktop, and the test runner waiting, past the run.
    static void EndStrayHosts(DWORD keep, const std::string& after);

private:
    static std::unique_ptr<HostProcess> s_other;
    static std::unique_ptr<HostProcess> s_barHost;
    static std::wstring s_barHostArguments;
    static std::unique_ptr<DesktopInput> s_input;
};
