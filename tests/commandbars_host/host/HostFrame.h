#pragma once
// The host's frame: a command-bars frame with the fixture's menu bar and
// toolbars in its dock bars (and floating), or, in its MDI form, the MDI
// fixture's menu bar over an MDI client with children, in its dialog-bar form,
// dialog bars and custom controls beside the menu bar, or, in its OLE form,
// the OLE fixture's menu bar over a view of a document with an embedded
// object. It is the site of the
// bars (it writes what they send it to the host log and makes their controls
// as the fixture says), the target of their commands (enabled and checked as
// the fixture says), and the end of the host channel: it answers the driver's
// requests (HostFrameRequests.cpp).
#include "CXTPMDIFrameWnd.h"
#include "CXTPTabClientWnd.h"
#include "HostDialogBars.h"
#include "HostMdi.h"
#include "HostModal.h"
#include "HostOle.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

class CXTPMenuBar;
class CXTPToolBar;
struct ControlCreateInfo;
struct HostFixtureMenuBar;

class HostFrame : public CXTPMDIFrameWnd {
public:
    // bTabs: the MDI form's client shows its children as tabs, in tab groups
    // when bGroups, else in one row of tabs.
    HostFrame(bool bMdi, bool bTabs, bool bGroups, bool bOle)
        : m_bMdi(bMdi), m_bTabs(bMdi && bTabs), m_bGroups(bGroups), m_bOle(bOle) {}

    BOOL CreateHost();
    bool IsMdi() const { return m_bMdi; }
    // The dialog-bar form: its bars beside the menu bar, its bar state kept.
    void UseDialogBars() { m_bDialogBars = true; }
    bool IsDialogBarForm() const { return m_bDialogBars; }
    const HostDialogBars& DialogBars() const { return m_dialogBars; }
    // Every toolbar of the command bars (the menu bar, the fixture's bars, bars
    // torn off menus), in the command bars' order.
    std::vector<CXTPToolBar*> Bars() const;
    CXTPToolBar* FindBar(const std::string& name) const;
    // The frame's client area that the dock bars leave, in screen coordinates.
    CRect PaneRect() const;
    const HostMdi& Mdi() const { return m_mdi; }
    bool IsOle() const { return m_bOle; }
    const HostOle& Ole() const { return m_ole; }
    const HostModal& Modal() const { return m_modal; }
    // The tab client of the MDI form with tabs; null otherwise.
    const CXTPTabClientWnd* TabClient() const { return m_bTabs ? &m_tabClient : nullptr; }
    // The size a bar floats at.
    static CSize FloatSize(CXTPToolBar* pBar);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Only the MDI form has an MDI client.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

private:
    const HostFixtureMenuBar& MenuFixture() const;
    // A command of the fixture's bars, which the frame enables and logs.
    bool IsHostCommand(UINT nID) const;
    // Makes the menu bar and the fixture's bars, each in its first place;
    // false when a bar's resource does not give the fixture's controls.
    bool AddBars();
    bool AddMenuBar();
    void RemoveBars();
    // The fixture's control for a button the toolbar resource makes, or the
    // kind of an entry the menu resource makes.
    BOOL CreateControl(ControlCreateInfo* pInfo);
    // Carries out one request of the driver; answers the reply.
    nlohmann::json Answer(const std::string& request);
    nlohmann::json AnswerMdi(const std::string& verb, std::istringstream& words);
    void PaintClient();
    // A window of the shell's suggestion drop-down class under the focused window.
    void ShowSuggestion(bool bShow);

    bool m_bMdi;
    bool m_bTabs;
    bool m_bGroups;
    bool m_bDialogBars = false;
    HostMdi m_mdi;
    CXTPTabClientWnd m_tabClient;
    HostDialogBars m_dialogBars;
    bool m_bOle;
    HostOle m_ole;
    HostModal m_modal;
    HWND m_hwndSuggestion = nullptr;
};
