#include "DesktopSession.h"

std::unique_ptr<HostProcess> DesktopSession::s_other;
std::unique_ptr<HostProcess> DesktopSession::s_barHost;
std::wstring DesktopSession::s_barHostArguments;
std::unique_ptr<DesktopInput> DesktopSession::s_input;

namespace {

const ::testing::Environment* const g_session = ::testing::AddGlobalTestEnvironment(new DesktopSession);

} // namespace

void DesktopSession::SetUp()
{
    s_other = std::make_unique<HostProcess>();
    ASSERT_TRUE(s_other->Start(INPUT_PROBE_EXE, L"--at 600 420")) << "the other program did not start";
    s_input = std::make_unique<DesktopInput>(HostProcess::kDesktop);
    ASSERT_TRUE(s_input->IsReady());
}

void DesktopSession::TearDown()
{
    // The input thread leaves the desktop first; the programs end as a user
    // would end them, the one that made the desktop last, and it waits for the
    // desktop to go.
    s_input.reset();
    s_barHost.reset();
    s_other.reset();
}
