#pragma once
// The MDI client of a frame shown as tabs: every MDI child is a tab, and with
// grouping on the tabs live in tab groups that share the client side by side
// or one above the other, with splitters between them that the user drags.
// Without grouping one workspace window beside the MDI client draws a single
// row of tabs around it, and the MDI client keeps the page under the tabs.
// The tab-group commands move the active child's tab between groups or open
// a new group; the workspace-actions list offers them.
#include <memory>
#include <vector>

#include "Framework.h"
#include "CXTPTabManager.h"

// The tab-group commands: move to the previous or next group, new horizontal
// or vertical group.
#define XTP_ID_WORKSPACE_MOVEPREVIOUS 9420
#define XTP_ID_WORKSPACE_MOVENEXT 9421
#define XTP_ID_WORKSPACE_NEWHORIZONTAL 9422
#define XTP_ID_WORKSPACE_NEWVERTICAL 9423

class CXTPTabPaintManager;

class CXTPTabClientWnd : public CWnd {
    DECLARE_DYNCREATE(CXTPTabClientWnd)
public:
    // One tab group: its tabs carry the children's handles.
    class CWorkspace : public CXTPTabManager {
    public:
        explicit CWorkspace(CXTPTabClientWnd* pClient) : m_pClient(pClient) {}

        const CRect& GetRect() const { return m_rcWorkspace; }
        // The splitter after this group; empty for the last one.
        const CRect& GetSplitterRect() const { return m_rcSplitter; }
        // The group's part of the client along the arrangement's axis.
        double GetShare() const { return m_dShare; }
        void SetShare(double dShare) { m_dShare = dShare; }
        // The tab whose page is the window; null when none.
        CXTPTabManagerItem* FindItem(HWND hWnd) const;

        void Reposition() override;
        void SetSelectedItem(CXTPTabManagerItem* pItem) override;
        CXTPTabPaintManager* GetPaintManager() const override;
        void RedrawControl() override;
        BOOL DrawIcon(CDC* pDC, CPoint pt, CXTPTabManagerItem* pItem, BOOL bDraw, CSize& szIcon) const override;

    protected:
        HWND GetManagerWindow() const override { return m_pClient->GetSafeHwnd(); }

    private:
        friend class CXTPTabClientWnd;
        friend class CSingleWorkspace;
        CXTPTabClientWnd* m_pClient;
        CRect m_rcWorkspace{0, 0, 0, 0};
        CRect m_rcSplitter{0, 0, 0, 0};
        double m_dShare = 1.0;
        HWND m_hLaidOutSelection = nullptr;   // the chosen tab's child at the last layout
    };

    // The one tab row used without grouping: a window of the frame under the
    // MDI client, drawing the tabs around the client's place.
    class CSingleWorkspace : public CWnd, public CWorkspace {
    public:
        explicit CSingleWorkspace(CXTPTabClientWnd* pClient) : CWorkspace(pClient) {}
        void RedrawControl() override;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
        HWND GetManagerWindow() const override { return m_hWnd; }

    private:
        void OnPaintTabs();
    };

    CXTPTabClientWnd();
    ~CXTPTabClientWnd() override;

    // Takes over the MDI client of pFrame; its children become tabs, in tab
    // groups when bEnableGroups. False when the frame has no MDI client.
    // Attach before the menu bar is made: the menu bar hooks the client and
    // puts back the procedure it found there when it goes.
    BOOL Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups = TRUE);
    // Gives the MDI client back its own look.
    void Detach();
    BOOL IsAttached() const { return m_bAttached; }

    // Rebuilds the tabs from the MDI children when they changed, places the
    // groups, their splitters and the children when layout is pending, and
    // drops empty groups.
    virtual void UpdateContents();
    // Runs the update; with bRecalcLayout also the frame's non-client area and
    // its bars' layout.
    void Refresh(BOOL bRecalcLayout = FALSE);

    // Whether the tab-group command can run for the active child.
    virtual BOOL IsWorkspaceCommandEnabled(UINT nID) const;
    // Runs the command when it can run.
    void OnWorkspaceCommand(UINT nID);

    CXTPTabPaintManager* GetPaintManager() const { return m_pPaintManager; }
    int GetWorkspaceCount() const { return static_cast<int>(m_arrWorkspace.size()); }
    CWorkspace* GetWorkspace(int nIndex) const;
    BOOL IsGroupingEnabled() const { return m_bEnableGroups; }
    // Groups stacked one above the other (TRUE) or side by side.
    BOOL IsHorizontalSplitting() const { return m_bHorizSplitting; }
    int GetSplitterWidth() const { return m_nSplitterSize; }
    void SetSplitterWidth(int nWidth) { m_nSplitterSize = nWidth; m_bLayoutPending = TRUE; }
    // A dragged splitter shows as an outline until released (else it moves live).
    void SetSplitterTracker(BOOL bTracker) { m_bUseSplitterTracker = bTracker; }
    BOOL IsSplitterTracker() const { return m_bUseSplitterTracker; }
    // Set, a closing child does not activate its neighbour tab.
    void SetCloseQuietly(BOOL bQuiet) { m_bCloseQuietly = bQuiet; }
    // The tab row used without grouping; null with grouping.
    CSingleWorkspace* GetSingleWorkspace() const;
    // Set by a press on the tabs and kept until the next idle pass: the
    // update waits meanwhile, so the tabs stay where the press found them.
    BOOL IsClickGuarded() const { return m_bClickGuard; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The drag of the splitter after group nSplitter, from point (client).
    void TrackSplitter(int nSplitter, CPoint point);
    // The splitter after group nSplitter now at rcSplitter within rcLimits
    // (the two groups' union): their shares follow and the client lays out again.
    void ApplySplitterPosition(int nSplitter, const CRect& rcSplitter, const CRect& rcLimits);
    // The group whose splitter is under the point; -1 when none.
    int HitTestSplitter(CPoint point) const;
    // The active child's tab and its group; false when there is none.
    BOOL FindActiveItem(CXTPTabManagerItem*& pItem, int& nGroup) const;

private:
    void OnPaintGroups();
    void OnSplitterMouseDown(CPoint point);
    // Every group's share becomes its length on the arrangement's axis.
    void SharesFromRects();
    void MoveToGroup(CXTPTabManagerItem* pItem, CWorkspace* pSource, CWorkspace* pTarget);
    void NewGroup(CXTPTabManagerItem* pItem, int nSource, BOOL bHorizontal);
    void ActivateNeighbour(HWND hChild);
    // A press on the tabs: the update waits for the next idle pass.
    void GuardClick();
    void LayoutGroups();
    // Lays out one group's tab control in rc, keeping the header's scrolling
    // unless the group changed size or its chosen tab changed.
    void LayoutWorkspace(CWorkspace* pGroup, CDC* pDC, const CRect& rc, BOOL bResized);
    // Without grouping: the tab row laid out, the MDI client on its page.
    void LayoutSingleWorkspace();
    // The page of the tab row in the frame's client coordinates.
    CRect SingleWorkspacePage() const;
    // Without grouping the frame's layout places the tab row where it puts
    // the MDI client, and the client on the row's page.
    void OnClientPosChanging(WINDOWPOS* pPos);
    BOOL CreateSingleWorkspace();
    // The MDI children that show, in the client's order.
    std::vector<HWND> ListChildren() const;
    void StripChildFrame(HWND hChild) const;
    HWND ActiveChild() const;

    std::vector<std::unique_ptr<CWorkspace>> m_arrWorkspace;
    CXTPTabPaintManager* m_pPaintManager = nullptr;
    CMDIFrameWnd* m_pFrame = nullptr;
    CWorkspace* m_pActiveWorkspace = nullptr;   // where new children go
    BOOL m_bAttached = FALSE;
    BOOL m_bRefreshing = FALSE;
    BOOL m_bLayoutPending = TRUE;
    BOOL m_bClickGuard = FALSE;
    BOOL m_bIdleFlag = FALSE;
    BOOL m_bMovingItem = FALSE;
    BOOL m_bEnableGroups = FALSE;
    BOOL m_bHorizSplitting = FALSE;
    HCURSOR m_hCursorHoriz = nullptr;
    HCURSOR m_hCursorVert = nullptr;
    BOOL m_bUseSplitterTracker = FALSE;
    int m_nSplitterSize = 5;
    BOOL m_bCloseQuietly = FALSE;
    HWND m_hWndExclude = nullptr;   // left out when the tab row paints: the MDI client
    BOOL m_bPlacingClient = FALSE;   // the MDI client moves onto the page by our hand
};
