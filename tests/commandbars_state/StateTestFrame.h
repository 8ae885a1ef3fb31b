#pragma once
// A command-bars frame of the bar-state tests: a status bar with the four
// indicators, the menu bar from the test menu and two toolbars, "Standard"
// (bar 200: First, Second | Popup) and "Second" (bar 201: Other), both as the
// program built them (their original controls kept). The customizing frame
// answers the Customize command, so its layout is saved and loaded too.
#include "CXTPCommandBars.h"
#include "CXTPFrameWnd.h"
#include "CXTPStatusBar.h"
#include "CXTPToolBar.h"

#include <vector>

class StateTestFrame : public CXTPFrameWnd {
    DECLARE_DYNCREATE(StateTestFrame)
public:
    // Made at (50, 50), 700 x 400, and laid out; it deletes itself when destroyed.
    static StateTestFrame* Make(BOOL bCustomizing = TRUE);

    CXTPCommandBars* Bars() const { return m_pCommandBars; }
    CXTPToolBar* Standard() const;
    CXTPToolBar* Second() const;
    CXTPStatusBar& StatusBar() { return m_wndStatusBar; }
    // The ids of a bar's controls, in order; the bar's own temporary ones left out.
    static std::vector<int> Ids(CXTPCommandBar* pBar);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    CXTPStatusBar m_wndStatusBar;
    BOOL m_bCustomizing = TRUE;
};

// Destroys a test frame at the end of a scope.
struct StateFrameHolder {
    explicit StateFrameHolder(StateTestFrame* pFrame) : p(pFrame) {}
    ~StateFrameHolder()
    {
        if (p != nullptr && ::IsWindow(p->GetSafeHwnd()))
            p->DestroyWindow();
    }
    StateTestFrame* operator->() const { return p; }
    StateTestFrame* p;
};
