// The command-bar test host: a frame with the fixture's bars, or with "--mdi"
// the MDI form (with "--tabs" its client shows tab groups, with "--tabs
// --no-groups" one row of tabs), or with "--ole" the OLE form, driven from
// another process through the host channel (see HostFrame and HostState).
#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPMenuSoundPlayer.h"
#include "HostChannel.h"
#include "HostFrame.h"
#include "HostLog.h"

#include <cwchar>

namespace {

// A key that matches no control beeps: the log tells it, the speaker stays quiet.
BOOL WINAPI LogBeep(UINT)
{
    HostLog::Instance().Write({{"event", "beep"}});
    return TRUE;
}

// The menu sounds the bars ask for, written to the log by the player's own
// thread when it would play them.
CXTPMenuSoundPlayer* LogSoundPlayer()
{
    HostLog& log = HostLog::Instance();   // made first: the player's thread writes to it until the player goes
    static CXTPMenuSoundPlayer player([&log](LPCWSTR pszSound, HMODULE, DWORD) {
        if (pszSound)
            log.Write({{"event", "sound"}, {"sound", hostchannel::Utf8(pszSound)}});
        return TRUE;
    });
    return &player;
}

class HostApp : public CWinApp {
public:
    HostApp() : CWinApp(L"Command bar host") {}

    BOOL InitInstance() override
    {
        CXTPCommandBar::s_pfnMessageBeep = &LogBeep;
        CXTPControl::s_pfnSoundPlayer = &LogSoundPlayer;
        const wchar_t* pszCommandLine = ::GetCommandLineW();
        auto* pFrame = new HostFrame(std::wcsstr(pszCommandLine, L" --mdi") != nullptr,
                                     std::wcsstr(pszCommandLine, L" --tabs") != nullptr,
                                     std::wcsstr(pszCommandLine, L" --no-groups") == nullptr,
                                     std::wcsstr(pszCommandLine, L" --ole") != nullptr);
        if (std::wcsstr(pszCommandLine, L" --dialogbar") != nullptr) {
            SetRegistryKey(HostDialogBars::kRegistryKey);
            pFrame->UseDialogBars();
        }
        if (!pFrame->CreateHost())
            return FALSE;
        m_pMainWnd = pFrame;
        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        pFrame->SetForegroundWindow();
        if (HWND hReply = hostchannel::ReplyWindowFromCommandLine(::GetCommandLineW())) {
            const nlohmann::json ready = {{"window", reinterpret_cast<std::uintptr_t>(pFrame->m_hWnd)},
                                          {"process", ::GetCurrentProcessId()}};
            hostchannel::Send(hReply, pFrame->m_hWnd, hostchannel::kReady, ready.dump());
        }
        return TRUE;
    }
};

HostApp theApp;

} // namespace
