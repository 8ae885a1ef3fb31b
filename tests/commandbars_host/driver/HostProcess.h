#pragma once
// A program driven from outside (the command-bar host, the input probe),
// started in the tests' Wine virtual desktop so that the programs there are
// the only ones in front, with the input of that desktop (DesktopInput)
// reaching it as a user's would. Its state comes back as JSON through the
// host channel.
#include <windows.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

class HostProcess {
public:
    // The virtual desktop the programs run in.
    static constexpr const wchar_t* kDesktop = L"OrbalinCommandBars";

    HostProcess();
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Starts the program with the arguments (after "--reply <window>") and waits,
    // within the bound, until it announces itself. The first program makes the
    // desktop, later ones join it. Without an audio driver: menu sounds must not
    // depend on the machine.
    bool Start(const std::wstring& exe, const std::wstring& arguments = {}, DWORD boundMs = 30000);
    bool IsRunning() const;
    bool WaitForExit(DWORD boundMs);
    // The program's exit code once it has ended; STILL_ACTIVE before.
    DWORD ExitCode() const;
    // The program's process id; 0 before it announced itself.
    DWORD ProcessId() const { return m_process ? ::GetProcessId(m_process) : 0; }
    HWND Window() const { return m_window; }
    const nlohmann::json& Announcement() const { return m_ready; }

    // Sends a request and answers the program's JSON reply; null when no reply came.
    nlohmann::json Request(const std::string& request);
    nlohmann::json State() { return Request("state"); }
    // Asks for the state until the condition holds, for at most boundMs; the
    // last state asked for is kept in last when given.
    bool WaitFor(const std::function<bool(const nlohmann::json&)>& condition, DWORD boundMs = 5000,
                 nlohmann::json* last = nullptr);

private:
    static LRESULT CALLBACK ReplyProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Starts the command line in the desktop, which exists already, or through
    // Explorer, which makes it (desktopOwner then receives Explorer's process).
    static bool Launch(std::wstring commandLine, HANDLE* desktopOwner);

    HWND m_reply = nullptr;
    HWND m_window = nullptr;
    HANDLE m_process = nullptr;
    HANDLE m_desktopOwner = nullptr;   // Explorer, when this program made the desktop
    nlohmann::json m_ready;
    std::string m_lastReply;
    bool m_replied = false;
};
