/*
 * Keeps the run's shared programs and input in static members, set up and ended once by a global
 * test environment registered at static initialisation. SetUp starts the other program before the
 * input, because its launch makes the desktop and the input thread then joins that desktop by
 * name. TearDown ends the other program last. Stray hosts are found by executable name in a
 * process snapshot.
 */
#include "DesktopSession.h"

#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>

std::unique_ptr<HostProcess> DesktopSession::s_other;
std::unique_ptr<HostProcess> DesktopSession::s_barHost;
std::wstring DesktopSession::s_barHostArguments;
std::unique_ptr<DesktopInput> DesktopSession::s_input;

namespace {

// gtest owns the environment once it is added; the constant only makes the registration run before
// main.
const ::testing::Environment* const g_session = ::testing::AddGlobalTestEnvironment(new DesktopSession);

} // namespace

void DesktopSession::SetUp()
{
    s_other = std::make_unique<HostProcess>();
    ASSERT_TRUE(s_other->Start(INPUT_PROBE_EXE, L"--at 600 420")) << "the other program did not start";
    s_input = std::make_unique<DesktopInput>(HostProcess::kDesktop);
    ASSERT_TRUE(s_input->IsReady());
}

void DesktopSession::EndStrayHosts(DWORD keep, const std::string& after)
{
    // Snapshot entries name the bare file, so the configured path is cut after its last backslash.
    const wchar_t* exe = std::wcsrchr(COMMANDBARS_HOST_EXE, L'\\');
    exe = exe ? exe + 1 : COMMANDBARS_HOST_EXE;
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == keep || ::_wcsicmp(entry.szExeFile, exe) != 0)
            continue;
        std::fprintf(stderr, "a host (process %lu) was left running after %s: ended\n", entry.th32ProcessID,
                     after.c_str());
        if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
            ::TerminateProcess(process, 1);
            ::WaitForSingleObject(process, 5000);
            ::CloseHandle(process);
        }
    }
    ::CloseHandle(snapshot);
}

void DesktopSession::TearDown()
{
    // The input thread leaves the desktop first; the programs end as a user
    // would end them, the one that made the desktop last, and it waits for the
    // desktop to go.
    s_input.reset();
    s_barHost.reset();
    EndStrayHosts(0, "the run");
    s_other.reset();
}
