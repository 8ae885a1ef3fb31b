#include "HostProcess.h"

#include "HostChannel.h"
#include "MessagePump.h"
#include "ProcessEnvironment.h"

#include <cstdio>

namespace {

const wchar_t kReplyClass[] = L"OrbalinHostDriver";

} // namespace

HostProcess::HostProcess()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReplyProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kReplyClass;
    ::RegisterClassW(&wc);
    m_reply = ::CreateWindowExW(0, kReplyClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    ::SetWindowLongPtrW(m_reply, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

HostProcess::~HostProcess()
{
    if (m_process) {
        // Programs are asked to end as a user would end them; a test that failed
        // half-way may leave one that does not answer.
        if (IsRunning() && !Request("quit").is_null())
            ::WaitForSingleObject(m_process, 5000);
        // A test that failed half-way leaves the program running: end it, so that
        // the next one starts alone in the desktop.
        if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process, 1);
            ::WaitForSingleObject(m_process, 5000);
        }
        ::CloseHandle(m_process);
    }
    if (m_desktopOwner) {
        // The desktop goes with its last program; Explorer then ends.
        if (::WaitForSingleObject(m_desktopOwner, 10000) != WAIT_OBJECT_0)
            std::fprintf(stderr, "the desktop's Explorer did not end\n");
        ::CloseHandle(m_desktopOwner);
    }
    ::DestroyWindow(m_reply);
}

LRESULT CALLBACK HostProcess::ReplyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<HostProcess*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (message == WM_COPYDATA && self) {
        std::string text;
        if (hostchannel::Read(lParam, hostchannel::kReady, text)) {
            self->m_ready = nlohmann::json::parse(text, nullptr, false);
            return TRUE;
        }
        if (hostchannel::Read(lParam, hostchannel::kReply, text)) {
            self->m_lastReply = std::move(text);
            self->m_replied = true;
            return TRUE;
        }
    }
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

bool HostProcess::Launch(std::wstring commandLine, HANDLE* desktopOwner)
{
    // A program started through Explorer while the desktop exists could land
    // in a second desktop of the same name, where the desktop's input never
    // reaches it: Explorer only for the first.
    HDESK existing = ::OpenDesktopW(kDesktop, 0, FALSE, DESKTOP_READOBJECTS);
    if (existing)
        ::CloseDesktop(existing);
    else {
        // Explorer makes the named virtual desktop (and draws window frames
        // there) and starts the program in it. The desktop has the size of the
        // screen: Wine keeps the display settings of the last desktop made for
        // the whole prefix, and programs started later on the plain desktop
        // would take a smaller desktop's size for the screen's.
        commandLine = L"explorer.exe /desktop=" + std::wstring(kDesktop) + L","
                      + std::to_wstring(::GetSystemMetrics(SM_CXSCREEN)) + L"x"
                      + std::to_wstring(::GetSystemMetrics(SM_CYSCREEN)) + L" " + commandLine;
    }
    // No audio driver, so that menu sounds neither wait on nor depend on the
    // machine's sound system.
    std::wstring env = testsupport::EnvironmentWithListEntry(
        L"WINEDLLOVERRIDES", L"winealsa.drv,winepulse.drv,wineoss.drv=d", testsupport::ListPlace::Last);
    // The programs must not hold the test's output open, or the test runner
    // would wait for them (Explorer outlives the test program while its desktop
    // has windows): their standard handles go to NUL, and nothing else is
    // inherited.
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    std::wstring desktop = L"WinSta0\\" + std::wstring(kDesktop);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdOutput = si.hStdError = nul;
    if (existing)
        si.lpDesktop = desktop.data();
    PROCESS_INFORMATION pi{};
    const BOOL started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                                          CREATE_UNICODE_ENVIRONMENT, env.data(), nullptr, &si, &pi);
    ::CloseHandle(nul);
    if (!started) {
        std::fprintf(stderr, "%ls did not start (error %lu)\n", commandLine.c_str(), ::GetLastError());
        return false;
    }
    ::CloseHandle(pi.hThread);
    if (!existing && desktopOwner)
        *desktopOwner = pi.hProcess;
    else
        ::CloseHandle(pi.hProcess);
    return true;
}

bool HostProcess::Start(const std::wstring& exe, const std::wstring& arguments, DWORD boundMs)
{
    std::wstring commandLine = L"\"" + exe + L"\" --reply " + std::to_wstring(reinterpret_cast<ULONG_PTR>(m_reply));
    if (!arguments.empty())
        commandLine += L" " + arguments;
    m_ready = nullptr;
    if (!Launch(commandLine, &m_desktopOwner))
        return false;
    testsupport::PumpMessagesUntil([this] { return !m_ready.is_null(); }, boundMs);
    if (m_ready.is_null()) {
        std::fprintf(stderr, "the program did not announce itself within %lu ms\n", boundMs);
        return false;
    }
    m_window = reinterpret_cast<HWND>(m_ready.value("window", std::uintptr_t{0}));
    m_process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                              m_ready.value("process", DWORD{0}));
    return m_process != nullptr && ::IsWindow(m_window);
}

bool HostProcess::IsRunning() const
{
    return m_process && ::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

bool HostProcess::WaitForExit(DWORD boundMs)
{
    return m_process && ::WaitForSingleObject(m_process, boundMs) == WAIT_OBJECT_0;
}

DWORD HostProcess::ExitCode() const
{
    DWORD code = STILL_ACTIVE;
    if (m_process)
        ::GetExitCodeProcess(m_process, &code);
    return code;
}

nlohmann::json HostProcess::Request(const std::string& request)
{
    m_replied = false;
    if (!hostchannel::Send(m_window, m_reply, hostchannel::kRequest, request) || !m_replied)
        return nullptr;
    return nlohmann::json::parse(m_lastReply, nullptr, false);
}

bool HostProcess::WaitFor(const std::function<bool(const nlohmann::json&)>& condition, DWORD boundMs,
                          nlohmann::json* last)
{
    const ULONGLONG end = ::GetTickCount64() + boundMs;
    for (;;) {
        nlohmann::json state = State();
        const bool met = !state.is_null() && condition(state);
        if (last)
            *last = std::move(state);
        if (met)
            return true;
        if (::GetTickCount64() >= end)
            return false;
        testsupport::PumpMessages(10);
    }
}
