#pragma once
// The host's frame: a command-bars frame with the fixture's toolbars in its
// dock bars (and floating), the site of the bars (it writes what they send it
// to the host log and makes their controls as the fixture says), the target of
// their commands (enabled and checked as the fixture says), and the end of the
// host channel: it answers the driver's requests.
#include "CXTPFrameWnd.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class CXTPToolBar;
struct ControlCreateInfo;

class HostFrame : public CXTPFrameWnd {
public:
    HostFrame() = default;

    BOOL CreateHost();
    // The fixture's bars, in the fixture's order.
    const std::vector<CXTPToolBar*>& Bars() const { return m_bars; }
    CXTPToolBar* FindBar(const std::string& name) const;
    // The frame's client area that the dock bars leave, in screen coordinates.
    CRect PaneRect() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    // Makes the fixture's bars, each in its first place; false when a bar's
    // resource does not give the fixture's controls.
    bool AddBars();
    void RemoveBars();
    // The fixture's control for a button the toolbar resource makes.
    BOOL CreateControl(ControlCreateInfo* pInfo);
    // Carries out one request of the driver; answers the reply.
    nlohmann::json Answer(const std::string& request);
    void PaintClient();

    std::vector<CXTPToolBar*> m_bars;
};
