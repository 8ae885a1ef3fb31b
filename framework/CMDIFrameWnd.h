#pragma once
// A frame whose pane is an MDI client: the documents' frames (CMDIChildWnd)
// live inside it. The frame shows the active child's menu and routes commands
// to the active child first.
#include "CFrameWnd.h"

class CMDIChildWnd;
class CMenu;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd() = default;

    // Makes the MDI client as the frame's pane (id AFX_IDW_PANE_FIRST); the
    // children are listed at the end of pWindowMenu when there is one.
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

    // The active child (null when none), and whether it is maximized.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    // Shows hMenuFrame (with hMenuWindow as the window list's menu); answers the previous menu.
    HMENU MDISetMenu(HMENU hMenuFrame, HMENU hMenuWindow);

    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    HWND m_hWndMDIClient = nullptr;

protected:
    // The default handling is the MDI frame's (child activation, the system
    // commands of a maximized child), sizing aside: the frame's layout places
    // the client.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
