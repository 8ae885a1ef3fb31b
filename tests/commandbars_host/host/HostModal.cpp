/*
 * Drives one push button of the frame that opens a window of the kind named last. Show makes the
 * button once, titles and places it, and records the kind's index; its click reaches the frame as
 * a command with IDC_HOST_MODAL, on which OnCommand acts. OnCommand logs a modal window before and
 * after it runs, or creates the modeless dialog on first use and shows it again later; Hide hides
 * the button and destroys that dialog. Json reports the button's rectangle while it shows.
 */
#include "HostModal.h"

#include "HostChannel.h"
#include "HostJson.h"
#include "HostLog.h"
#include "HostResources.h"

#include <array>

namespace {

// The index of a kind is its number throughout: RunKind's branches and kModeless depend on this
// order, and kNoKind, one past the end, marks an unknown kind.
constexpr std::array<const char*, 4> kKinds = {"dialog", "file", "message", "modeless"};
constexpr std::size_t kModeless = 3;
constexpr std::size_t kNoKind = kKinds.size();

std::size_t KindIndex(const std::string& kind)
{
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kind == kKinds[i])
            return i;
    return kNoKind;
}

// Runs one modal window to its end on the calling thread: 0 the host's dialog, 1 the open-file
// dialog, anything else a message box; DoModal returns only once the window closes.
void RunKind(CWnd* pFrame, std::size_t nKind)
{
    if (nKind == 0) {
        CDialog dialog(IDD_HOST_MODAL, pFrame);
        dialog.DoModal();
    } else if (nKind == 1) {
        wchar_t name[MAX_PATH] = {};
        CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, L"All files (*.*)|*.*||", pFrame);
        // The chosen name goes to a MAX_PATH buffer on this stack, which lives until DoModal
        // returns.
        dialog.m_ofn.lpstrFile = name;
        dialog.m_ofn.nMaxFile = MAX_PATH;
        dialog.DoModal();
    } else {
        AfxMessageBox(L"The host asks a question.", MB_OKCANCEL);
    }
}

} // namespace

bool HostModal::IsKind(const std::string& kind)
{
    return KindIndex(kind) != kNoKind;
}

bool HostModal::Show(CWnd* pFrame, const std::string& kind, CPoint pt)
{
    // Made on the first Show and reused; its control id turns its click into a frame command.
    if (m_hButton == nullptr)
        m_hButton = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0, pFrame->GetSafeHwnd(),
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_HOST_MODAL)),
                                      AfxGetInstanceHandle(), nullptr);
    if (m_hButton == nullptr)
        return false;
    // An unknown kind still shows the button, but kNoKind makes OnCommand ignore its clicks.
    m_nKind = KindIndex(kind);
    ::SetWindowTextW(m_hButton, hostchannel::Utf16("Open " + kind).c_str());
    ::SetWindowPos(m_hButton, HWND_TOP, pt.x, pt.y, 120, 26, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    return true;
}

void HostModal::Hide()
{
    if (m_hButton != nullptr)
        ::ShowWindow(m_hButton, SW_HIDE);
    if (m_pModeless != nullptr && m_pModeless->GetSafeHwnd() != nullptr)
        m_pModeless->DestroyWindow();
    // The object is dropped even when its window is already gone, so the next modeless click
    // creates a fresh dialog.
    m_pModeless.reset();
}

bool HostModal::OnCommand(CWnd* pFrame, UINT nID)
{
    // Returns false for any other command, leaving it to the frame.
    if (nID != IDC_HOST_MODAL || m_nKind == kNoKind)
        return false;
    HostLog& log = HostLog::Instance();
    if (m_nKind == kModeless) {
        // Its OK and Cancel only hide it (EndDialog); the button shows it again.
        if (m_pModeless == nullptr) {
            m_pModeless = std::make_unique<CDialog>();
            if (!m_pModeless->Create(IDD_HOST_MODAL, pFrame)) {
                // On failure the object is dropped so the next click tries again; the command
                // still counts as handled.
                m_pModeless.reset();
                return true;
            }
        }
        m_pModeless->ShowWindow(SW_SHOW);
        log.Write({{"event", "modeless"}});
        return true;
    }
    // Logged before and after because DoModal blocks here: "modal ended" comes after everything
    // logged while the window was open.
    log.Write({{"event", "modal"}, {"kind", kKinds[m_nKind]}});
    RunKind(pFrame, m_nKind);
    log.Write({{"event", "modal ended"}, {"kind", kKinds[m_nKind]}});
    return true;
}

nlohmann::json HostModal::Json() const
{
    // null, not an empty rectangle, when the button was never made or is hidden.
    if (m_hButton == nullptr || !::IsWindowVisible(m_hButton))
        return nullptr;
    RECT rc{};
    ::GetWindowRect(m_hButton, &rc);
    return hostjson::RectJson(rc);
}
