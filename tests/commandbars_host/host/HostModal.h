#pragma once
// A push button of the frame, shown on request, whose click opens one of the
// frame's own modal windows: a dialog of the host's resources, the system's
// open-file dialog or a message box, each owned by the frame; or the same
// dialog modeless, beside which the frame keeps its own message loop (and
// idle time). As any push button, it takes the keyboard focus when pressed,
// before the window opens.
#include "Framework.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

class HostModal {
public:
    // "dialog", "file", "message" or "modeless"; false for any other kind.
    static bool IsKind(const std::string& kind);

    // Shows the button for that kind in the frame's client area at the point
    // (client coordinates); false when it cannot be made.
    bool Show(CWnd* pFrame, const std::string& kind, CPoint pt);
    // Hides the button and ends the modeless dialog.
    void Hide();
    // The frame's command: runs the modal window (or shows the modeless
    // dialog) when it is the button's.
    bool OnCommand(CWnd* pFrame, UINT nID);
    // The button's rectangle (screen) when it shows, else null.
    nlohmann::json Json() const;

private:
    HWND m_hButton = nullptr;
    std::unique_ptr<CDialog> m_pModeless;
    std::size_t m_nKind = 0;
};
