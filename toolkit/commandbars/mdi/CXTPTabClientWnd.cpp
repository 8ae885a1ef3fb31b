/*
 * Subclasses an MDI frame's client window and shows its children as tabs, in one of two modes. In
 * the first, a separate sibling window holds one tab row and the client is kept on that row's
 * page. In the second, the client itself paints several tab groups, split along a single axis.
 * UpdateContents is the central pass: it removes tabs of children that left, drops empty groups,
 * adds new children, syncs captions and selection, and lays out when m_bLayoutPending is set.
 * WindowProc runs it after MDI messages, resizes and each idle update. The flags m_bRefreshing,
 * m_bMovingItem and m_bClickGuard stop the pass and tab selection from reacting to their own
 * changes. Group sizes are weights in m_dShare, which splitter drags and new groups rewrite.
 */
#include "CXTPTabClientWnd.h"

#include "CXTDragTracker.h"
#include "CXTOffscreenDC.h"
#include "CXTPCommandBars.h"
#include "CXTPFrameWndBase.h"
#include "CXTPTabAppearanceSet.h"
#include "CXTPTabPaintManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CXTPTabClientWnd, CWnd)

namespace {
// The splitter styles of the appearance's client frame: across (groups one
// above the other) and along (groups side by side).
constexpr int kSplitterAcross = 3;
// Passed as the style to DrawClientFrame when OnPaintGroups draws a splitter, chosen by
// m_bHorizSplitting.
constexpr int kSplitterAlong = 2;
} // namespace

// ---------------------------------------------------------------------------
// A tab group

CXTPTabManagerItem* CXTPTabClientWnd::CWorkspace::FindItem(HWND hWnd) const
{
    // This is a linear search by window handle. It returns null when hWnd has no tab in this
    // group.
    for (int i = 0; i < CountItems(); ++i)
        if (ItemAtIndex(i)->GetHandle() == hWnd)
            return ItemAtIndex(i);
    return nullptr;
}

void CXTPTabClientWnd::CWorkspace::Reposition()
{
    // This only marks the layout as due. During a move OnWorkspaceCommand sets the flag itself
    // once the move is done.
    if (!m_pClient->m_bMovingItem)
        m_pClient->m_bLayoutPending = TRUE;
    RedrawControl();
}

void CXTPTabClientWnd::CWorkspace::SetSelectedItem(CXTPTabManagerItem* pItem)
{
    CXTPTabManager::SetSelectedItem(pItem);
    // A tab chosen by the user brings its child forward; the client's own
    // updates only follow the MDI client's choice.
    if (pItem != nullptr && !m_pClient->m_bRefreshing && !m_pClient->m_bMovingItem && ::IsWindow(pItem->GetHandle())) {
        // Marking the group active before the message means the UpdateContents that WindowProc
        // runs for WM_MDIACTIVATE keeps this group.
        m_pClient->m_pActiveWorkspace = this;
        ::SendMessageW(m_pClient->m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(pItem->GetHandle()), 0);
    }
}

CXTPTabPaintManager* CXTPTabClientWnd::CWorkspace::GetPaintManager() const
{
    return m_pClient->m_pPaintManager;
}

void CXTPTabClientWnd::CWorkspace::RedrawControl()
{
    // Only the group's own rect is invalidated, and without erasing, because the paint fills the
    // whole client.
    if (::IsWindow(m_pClient->m_hWnd))
        ::InvalidateRect(m_pClient->m_hWnd, &m_rcWorkspace, FALSE);
}

BOOL CXTPTabClientWnd::CWorkspace::DrawIcon(CDC*, CPoint, CXTPTabManagerItem*, BOOL, CSize&) const
{
    return FALSE;   // the tabs show their children's titles only
}

// ---------------------------------------------------------------------------
// The client

CXTPTabClientWnd::CXTPTabClientWnd() : m_pPaintManager(new CXTPTabPaintManager())
{
    // The up-down cursor serves groups stacked one above the other (m_bHorizSplitting), and the
    // left-right cursor serves groups side by side.
    m_hCursorHoriz = ::LoadCursorW(nullptr, IDC_SIZENS);
    m_hCursorVert = ::LoadCursorW(nullptr, IDC_SIZEWE);
}

CXTPTabClientWnd::~CXTPTabClientWnd()
{
    // A client still subclassed at destruction is handed back to the MDI client first.
    if (m_hWnd != nullptr)
        Detach();
    m_arrWorkspace.clear();
    m_pPaintManager->InternalRelease();
}

BOOL CXTPTabClientWnd::Attach(CMDIFrameWnd* pFrame, BOOL bEnableGroups)
{
    // Attaching fails when already attached, with no frame, or before the frame has made its MDI
    // client.
    if (m_bAttached || pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return FALSE;
    if (!SubclassWindow(pFrame->m_hWndMDIClient))
        return FALSE;
    m_pFrame = pFrame;
    m_bEnableGroups = bEnableGroups;
    m_bAttached = TRUE;
    // Grouping mode takes the children's captions and frames off, because the tabs take their
    // place. The single-row mode instead needs its row window, and on failure everything done so
    // far is undone.
    if (m_bEnableGroups) {
        for (HWND hChild : ListChildren())
            StripChildFrame(hChild);
    } else if (!CreateSingleWorkspace()) {
        m_bAttached = FALSE;
        UnsubclassWindow();
        m_pFrame = nullptr;
        return FALSE;
    }
    // Refresh(TRUE) builds the tabs and makes the frame lay itself out again.
    m_bLayoutPending = TRUE;
    Refresh(TRUE);
    return TRUE;
}

BOOL CXTPTabClientWnd::CreateSingleWorkspace()
{
    // The row window starts on the MDI client's current rect, in frame client coordinates, so it
    // takes exactly the client's place. The client is moved onto the row's page later.
    CRect rcArea;
    GetWindowRect(&rcArea);
    m_pFrame->ScreenToClient(&rcArea);
    auto pWorkspace = std::make_unique<CSingleWorkspace>(this);
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!pWorkspace->CreateEx(0, lpszClass, nullptr, WS_CHILD | WS_VISIBLE, rcArea, m_pFrame, 0))
        return FALSE;
    // Under the MDI client, whose place it paints around.
    pWorkspace->SetWindowPos(this, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The row's paint clips out this window, so it draws around the client and never over it.
    m_hWndExclude = m_hWnd;
    m_arrWorkspace.push_back(std::move(pWorkspace));
    m_pActiveWorkspace = m_arrWorkspace.front().get();
    return TRUE;
}

CXTPTabClientWnd::CSingleWorkspace* CXTPTabClientWnd::GetSingleWorkspace() const
{
    // Returns null in grouping mode, and before the row exists or after Detach.
    if (m_bEnableGroups || m_arrWorkspace.empty())
        return nullptr;
    return static_cast<CSingleWorkspace*>(m_arrWorkspace.front().get());
}

void CXTPTabClientWnd::Detach()
{
    if (!m_bAttached)
        return;
    m_bAttached = FALSE;
    // The MDI client takes back the place of the tab row.
    CRect rcArea;
    // The row's rect is read in the client's parent coordinates while the group list still holds
    // it.
    const BOOL bHadRow = GetSingleWorkspace() != nullptr;
    if (bHadRow) {
        GetSingleWorkspace()->GetWindowRect(&rcArea);
        ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rcArea), 2);
    }
    m_arrWorkspace.clear();
    m_hWndExclude = nullptr;
    // The client grows back over the whole area the row took.
    if (bHadRow)
        SetWindowPos(nullptr, rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_pActiveWorkspace = nullptr;
    UnsubclassWindow();
    // Once unsubclassed, the client's WM_NCCALCSIZE no longer passes through this WindowProc, so
    // the frame change lets it work out its own frame again.
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWndMDIClient))
        ::SetWindowPos(m_pFrame->m_hWndMDIClient, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    m_pFrame = nullptr;
}

CXTPTabClientWnd::CWorkspace* CXTPTabClientWnd::GetWorkspace(int nIndex) const
{
    // An out-of-range index gives null rather than failing.
    if (nIndex < 0 || nIndex >= GetWorkspaceCount())
        return nullptr;
    return m_arrWorkspace[static_cast<size_t>(nIndex)].get();
}

HWND CXTPTabClientWnd::ActiveChild() const
{
    return reinterpret_cast<HWND>(::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0));
}

std::vector<HWND> CXTPTabClientWnd::ListChildren() const
{
    std::vector<HWND> children;
    // Hidden children and owned windows get no tab.
    for (HWND hChild = ::GetWindow(m_hWnd, GW_CHILD); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (::IsWindowVisible(hChild) && ::GetWindow(hChild, GW_OWNER) == nullptr)
            children.push_back(hChild);
    // Creation order (the MDI ids count up), not the stacking order.
    std::sort(children.begin(), children.end(),
              [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    return children;
}

void CXTPTabClientWnd::StripChildFrame(HWND hChild) const
{
    // The tab is the child's caption; the group gives it its place.
    ModifyStyle(hChild, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0);
    ModifyStyleEx(hChild, WS_EX_CLIENTEDGE, 0, 0);
    ::SetWindowPos(hChild, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CXTPTabClientWnd::UpdateContents()
{
    // A press on the tabs keeps them as they are until the next idle pass.
    if (!m_bAttached || m_bMovingItem || m_bClickGuard)
        return;
    // The flag is saved and restored rather than cleared, so a call nested inside another pass
    // leaves the outer pass still marked. While it is set, SetSelectedItem only follows the MDI
    // choice.
    const BOOL bWasRefreshing = m_bRefreshing;
    m_bRefreshing = TRUE;
    const std::vector<HWND> children = ListChildren();
    BOOL bChanged = FALSE;

    // Tabs of children that went (or hid) go.
    for (auto& pGroup : m_arrWorkspace) {
        // Walking backwards means a removal never shifts an item that has not been checked yet.
        for (int i = pGroup->CountItems() - 1; i >= 0; --i) {
            HWND hWnd = pGroup->ItemAtIndex(i)->GetHandle();
            if (std::find(children.begin(), children.end(), hWnd) == children.end()) {
                pGroup->RemoveItemAt(i);
                bChanged = TRUE;
            }
        }
    }
    // Empty groups go; a neighbour takes their part. The tab row stays.
    for (size_t i = 0; m_bEnableGroups && i < m_arrWorkspace.size();) {
        if (m_arrWorkspace[i]->CountItems() > 0) {
            ++i;
            continue;
        }
        if (m_arrWorkspace.size() > 1) {
            const size_t nHeir = i + 1 < m_arrWorkspace.size() ? i + 1 : i - 1;
            m_arrWorkspace[nHeir]->m_dShare += m_arrWorkspace[i]->m_dShare + m_nSplitterSize;
        }
        // The active pointer is cleared before the group it points at is erased.
        if (m_pActiveWorkspace == m_arrWorkspace[i].get())
            m_pActiveWorkspace = nullptr;
        m_arrWorkspace.erase(m_arrWorkspace.begin() + static_cast<std::ptrdiff_t>(i));
        bChanged = TRUE;
    }

    // New children join the group of the active child, else the first group.
    const HWND hActive = ActiveChild();
    for (HWND hChild : children) {
        BOOL bKnown = FALSE;
        for (auto& pGroup : m_arrWorkspace)
            bKnown |= pGroup->FindItem(hChild) != nullptr;
        if (bKnown)
            continue;
        // When every group has gone, a new child starts a new first group.
        if (m_arrWorkspace.empty())
            m_arrWorkspace.push_back(std::make_unique<CWorkspace>(this));
        CWorkspace* pTarget = m_pActiveWorkspace ? m_pActiveWorkspace : m_arrWorkspace.front().get();
        CXTPTabManagerItem* pItem = pTarget->InsertItem(pTarget->CountItems());
        pItem->AttachPageWindow(hChild);
        bChanged = TRUE;
    }

    // Titles, and each group's tab of the active child selected.
    for (auto& pGroup : m_arrWorkspace) {
        for (int i = 0; i < pGroup->CountItems(); ++i) {
            CXTPTabManagerItem* pItem = pGroup->ItemAtIndex(i);
            // Titles longer than 255 characters are cut off in the tab.
            wchar_t title[256] = {};
            ::GetWindowTextW(pItem->GetHandle(), title, 256);
            // The caption is set only when it differs, so an unchanged title causes no redraw.
            if (pItem->ReadCaption() != title)
                pItem->SetCaption(title);
            // The active child's group becomes the active group. Its SetSelectedItem sends no
            // WM_MDIACTIVATE here, because m_bRefreshing is set.
            if (pItem->GetHandle() == hActive) {
                m_pActiveWorkspace = pGroup.get();
                if (pGroup->CurrentSelection() != pItem)
                    pGroup->SetSelectedItem(pItem);
            }
        }
        // A group with no selection selects its first tab.
        if (pGroup->CurrentSelection() == nullptr && pGroup->CountItems() > 0)
            pGroup->SetSelectedItem(pGroup->ItemAtIndex(0));
        pGroup->SetActive(pGroup.get() == m_pActiveWorkspace);
    }

    if (bChanged)
        m_bLayoutPending = TRUE;
    if (m_bLayoutPending) {
        if (m_bEnableGroups)
            LayoutGroups();
        else
            LayoutSingleWorkspace();
    }
    m_bRefreshing = bWasRefreshing;
}

void CXTPTabClientWnd::LayoutGroups()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nGroups = GetWorkspaceCount();
    // With no groups, only the background is repainted.
    if (nGroups == 0) {
        m_bLayoutPending = FALSE;
        Invalidate(FALSE);
        return;
    }
    const BOOL bHorizontal = m_bHorizSplitting;
    const int nLength = bHorizontal ? rcClient.Height() : rcClient.Width();
    // Splitters take their size first, and the groups share the rest; the result never drops below
    // zero. Negative shares count as zero in the sum.
    const int nAvailable = std::max(0, nLength - (nGroups - 1) * m_nSplitterSize);
    double dSum = 0;
    for (auto& pGroup : m_arrWorkspace)
        dSum += std::max(0.0, pGroup->m_dShare);
    int nPos = bHorizontal ? rcClient.top : rcClient.left;
    const int nEnd = bHorizontal ? rcClient.bottom : rcClient.right;
    CClientDC dc(this);
    for (int i = 0; i < nGroups; ++i) {
        CWorkspace* pGroup = m_arrWorkspace[static_cast<size_t>(i)].get();
        const BOOL bLast = i == nGroups - 1;
        // Example: width 404, two groups, splitter 4, shares 100 and 300. Available is 400. Group
        // 0 gets (int)(400 * 100 / 400 + 0.5) = 100, the splitter takes 100..104, and the last
        // group gets 404 - 104 = 300. Giving the last group the remainder means rounding never
        // leaves a gap. If every share is zero, the groups split evenly.
        int nSize = bLast ? nEnd - nPos
                          : (dSum > 0 ? static_cast<int>(nAvailable * std::max(0.0, pGroup->m_dShare) / dSum + 0.5)
                                      : nAvailable / nGroups);
        // The size is clamped to what is left, so rounded sizes never run past the client edge.
        nSize = std::max(0, std::min(nSize, nEnd - nPos));
        CRect rc = rcClient;
        if (bHorizontal) {
            rc.top = nPos;
            rc.bottom = nPos + nSize;
        } else {
            rc.left = nPos;
            rc.right = nPos + nSize;
        }
        // A changed rect restarts the header scrolling in LayoutWorkspace.
        const BOOL bResized = pGroup->m_rcWorkspace != rc;
        pGroup->m_rcWorkspace = rc;
        nPos += nSize;
        pGroup->m_rcSplitter.SetRectEmpty();
        if (!bLast) {
            CRect rcSplitter = rcClient;
            // The splitter is cut short at the client edge when no room is left.
            const int nSplitterEnd = std::min(nEnd, nPos + m_nSplitterSize);
            if (bHorizontal) {
                rcSplitter.top = nPos;
                rcSplitter.bottom = nSplitterEnd;
            } else {
                rcSplitter.left = nPos;
                rcSplitter.right = nSplitterEnd;
            }
            pGroup->m_rcSplitter = rcSplitter;
            nPos = nSplitterEnd;
        }
        LayoutWorkspace(pGroup, &dc, rc, bResized);
        // This is the selection LayoutWorkspace has just recorded for the group.
        const HWND hSelected = pGroup->m_hLaidOutSelection;
        const CRect rcPage = pGroup->GetTabClientRect();
        // The group's chosen page above its other pages, which it covers:
        // they move without being painted.
        for (int j = 0; j < pGroup->CountItems(); ++j) {
            HWND hChild = pGroup->ItemAtIndex(j)->GetHandle();
            // Only the selected page is moved to the top of the z-order and drawn. The others keep
            // their z-order and move without redrawing.
            const UINT nFlags = hChild == hSelected ? SWP_NOACTIVATE : SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
            ::SetWindowPos(hChild, HWND_TOP, rcPage.left, rcPage.top, std::max(0, rcPage.Width()),
                           std::max(0, rcPage.Height()), nFlags);
        }
    }
    m_bLayoutPending = FALSE;   // the headers' own scrolling asked for this layout too
    Invalidate(FALSE);
}

void CXTPTabClientWnd::LayoutWorkspace(CWorkspace* pGroup, CDC* pDC, const CRect& rc, BOOL bResized)
{
    // A group of a new size scrolls its header from the start again, as far
    // as its chosen tab needs: an offset kept from another size would hide
    // the tabs. A newly chosen tab is scrolled into view once laid out;
    // otherwise the user's scrolling stays.
    CXTPTabManagerItem* pSelected = pGroup->CurrentSelection();
    const HWND hSelected = pSelected ? pSelected->GetHandle() : nullptr;
    // Here the offset goes back to 0 before the tabs are measured.
    if (bResized)
        pGroup->ScrollHeaderTo(0);
    m_pPaintManager->LayoutTabControl(pGroup, pDC, rc);
    if (pSelected != nullptr && (bResized || hSelected != pGroup->m_hLaidOutSelection)) {
        // The offset is remembered so the tabs are laid out a second time only when scrolling into
        // view actually moved them.
        const int nOffset = pGroup->GetScrollOffset();
        m_pPaintManager->ScrollTabIntoView(pGroup, pSelected);
        if (pGroup->GetScrollOffset() != nOffset)
            m_pPaintManager->LayoutTabControl(pGroup, pDC, rc);
    }
    // The selection is recorded, so the next layout scrolls only when a different tab is chosen.
    pGroup->m_hLaidOutSelection = hSelected;
}

void CXTPTabClientWnd::LayoutSingleWorkspace()
{
    CSingleWorkspace* pWorkspace = GetSingleWorkspace();
    if (pWorkspace == nullptr)
        return;
    CRect rc;
    // The row is laid out in its own client coordinates; its page is mapped out later.
    pWorkspace->GetClientRect(&rc);
    const BOOL bResized = pWorkspace->m_rcWorkspace != rc;
    pWorkspace->m_rcWorkspace = rc;
    {
        CClientDC dc(pWorkspace);
        LayoutWorkspace(pWorkspace, &dc, rc, bResized);
    }
    m_bLayoutPending = FALSE;
    pWorkspace->Invalidate(FALSE);
    CRect rcNow;
    GetWindowRect(&rcNow);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rcNow), 2);
    // The page in the client's parent coordinates is the place the MDI client must fill.
    const CRect rcPage = SingleWorkspacePage();
    // Skipping an unchanged place avoids an extra WM_WINDOWPOSCHANGING round trip.
    if (rcPage == rcNow)
        return;
    // While the flag is set, OnClientPosChanging lets this move through as it is, instead of
    // treating the page as the row's new area.
    m_bPlacingClient = TRUE;
    SetWindowPos(nullptr, rcPage.left, rcPage.top, rcPage.Width(), rcPage.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_bPlacingClient = FALSE;
}

CRect CXTPTabClientWnd::SingleWorkspacePage() const
{
    CSingleWorkspace* pWorkspace = GetSingleWorkspace();
    // The row must exist, because it is used without a check. The rect is normalised before it is
    // mapped out of the row window.
    CRect rcPage = pWorkspace->GetTabClientRect();
    rcPage.NormalizeRect();
    ::MapWindowPoints(pWorkspace->m_hWnd, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rcPage), 2);
    return rcPage;
}

void CXTPTabClientWnd::OnClientPosChanging(WINDOWPOS* pPos)
{
    CSingleWorkspace* pWorkspace = GetSingleWorkspace();
    const UINT nNoPlace = SWP_NOMOVE | SWP_NOSIZE;
    // The request is left alone during the client's own placement, without a row, or when it
    // neither moves nor sizes.
    if (m_bPlacingClient || pWorkspace == nullptr || (pPos->flags & nNoPlace) == nNoPlace)
        return;
    // The place asked for is the tab row's; the client goes on its page.
    CRect rcArea;
    // Starting from the row's current rect means a move-only or size-only request keeps the other
    // half as it is.
    pWorkspace->GetWindowRect(&rcArea);
    ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<POINT*>(&rcArea), 2);
    if (!(pPos->flags & SWP_NOMOVE))
        rcArea.MoveToXY(pPos->x, pPos->y);
    if (!(pPos->flags & SWP_NOSIZE)) {
        rcArea.right = rcArea.left + std::max(0, pPos->cx);
        rcArea.bottom = rcArea.top + std::max(0, pPos->cy);
    }
    // Inserting the row after this window keeps it directly below the client in the z-order.
    pWorkspace->SetWindowPos(this, rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height(), SWP_NOACTIVATE);
    CRect rc;
    pWorkspace->GetClientRect(&rc);
    const BOOL bResized = pWorkspace->m_rcWorkspace != rc;
    pWorkspace->m_rcWorkspace = rc;
    {
        CClientDC dc(pWorkspace);
        LayoutWorkspace(pWorkspace, &dc, rc, bResized);
    }
    pWorkspace->Invalidate(FALSE);
    const CRect rcPage = SingleWorkspacePage();
    pPos->x = rcPage.left;
    pPos->y = rcPage.top;
    pPos->cx = std::max(0, rcPage.Width());
    pPos->cy = std::max(0, rcPage.Height());
    // Both flags are cleared so the window manager uses the rewritten position and size.
    pPos->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
}

void CXTPTabClientWnd::Refresh(BOOL bRecalcLayout)
{
    // A call during a running pass is dropped.
    if (!m_bAttached || m_bRefreshing)
        return;
    if (bRecalcLayout)
        m_bLayoutPending = TRUE;
    UpdateContents();
    if (m_bEnableGroups) {
        CPoint pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        for (auto& pGroup : m_arrWorkspace)
            pGroup->PerformMouseMove(m_hWnd, pGroup->GetRect().PtInRect(pt) ? pt : CPoint(-1, -1));
    } else {
        Invalidate(FALSE);
        if (CSingleWorkspace* pWorkspace = GetSingleWorkspace())
            pWorkspace->Invalidate(FALSE);
    }
    if (bRecalcLayout && m_pFrame != nullptr) {
        // The frame change re-runs WM_NCCALCSIZE, where the appearance sets the client frame.
        if (m_bEnableGroups)
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // A frame with command bars lays out through them; any other frame uses RecalcLayout.
        auto* pFrame = dynamic_cast<CXTPFrameWndBase<CMDIFrameWnd>*>(m_pFrame);
        if (pFrame != nullptr && pFrame->GetCommandBars() != nullptr)
            pFrame->GetCommandBars()->RecalcFrameLayout();
        else
            m_pFrame->RecalcLayout();
    }
}

BOOL CXTPTabClientWnd::FindActiveItem(CXTPTabManagerItem*& pItem, int& nGroup) const
{
    // Returns FALSE when no child is active or the active child has no tab, and then pItem and
    // nGroup are left unchanged.
    const HWND hActive = ActiveChild();
    if (hActive == nullptr)
        return FALSE;
    for (int i = 0; i < GetWorkspaceCount(); ++i) {
        if (CXTPTabManagerItem* pFound = GetWorkspace(i)->FindItem(hActive)) {
            pItem = pFound;
            nGroup = i;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CXTPTabClientWnd::IsWorkspaceCommandEnabled(UINT nID) const
{
    CXTPTabManagerItem* pItem = nullptr;
    int nGroup = -1;
    // These commands exist only in grouping mode and need an active tab.
    if (!m_bEnableGroups || !FindActiveItem(pItem, nGroup))
        return FALSE;
    const int nGroups = GetWorkspaceCount();
    const BOOL bSeveral = GetWorkspace(nGroup)->CountItems() > 1;
    switch (nID) {
    case XTP_ID_WORKSPACE_MOVEPREVIOUS: return nGroup > 0;
    case XTP_ID_WORKSPACE_MOVENEXT: return nGroup < nGroups - 1;
    // A new group needs at least two tabs in the source group, so the source is not left empty.
    // All groups share one axis, so with several groups only that axis can be added. For example,
    // with two groups side by side, NEWHORIZONTAL is disabled.
    case XTP_ID_WORKSPACE_NEWHORIZONTAL: return bSeveral && (nGroups == 1 || m_bHorizSplitting);
    case XTP_ID_WORKSPACE_NEWVERTICAL: return bSeveral && (nGroups == 1 || !m_bHorizSplitting);
    default: return FALSE;
    }
}

void CXTPTabClientWnd::OnWorkspaceCommand(UINT nID)
{
    // This check also ensures that FindActiveItem below succeeds.
    if (!IsWorkspaceCommandEnabled(nID))
        return;
    CXTPTabManagerItem* pItem = nullptr;
    int nGroup = -1;
    FindActiveItem(pItem, nGroup);
    switch (nID) {
    case XTP_ID_WORKSPACE_MOVEPREVIOUS:
        MoveToGroup(pItem, GetWorkspace(nGroup), GetWorkspace(nGroup - 1));
        break;
    case XTP_ID_WORKSPACE_MOVENEXT:
        MoveToGroup(pItem, GetWorkspace(nGroup), GetWorkspace(nGroup + 1));
        break;
    default:
        NewGroup(pItem, nGroup, nID == XTP_ID_WORKSPACE_NEWHORIZONTAL);
        break;
    }
    // The move flag set by MoveToGroup or NewGroup is cleared before the single pass that lays out
    // and drops a source group the move emptied.
    m_bMovingItem = FALSE;
    m_bLayoutPending = TRUE;
    UpdateContents();
}

void CXTPTabClientWnd::MoveToGroup(CXTPTabManagerItem* pItem, CWorkspace* pSource, CWorkspace* pTarget)
{
    if (pSource == pTarget)
        return;
    // The flag keeps SetSelectedItem from activating the child and keeps UpdateContents out while
    // items change groups.
    m_bMovingItem = TRUE;
    // A reference is added before the item leaves pSource, so the same item can be inserted into
    // pTarget.
    pItem->InternalAddRef();
    pSource->RemoveItemAt(pItem->GetIndex());
    pTarget->InsertItem(pTarget->CountItems(), pItem);
    pTarget->SetSelectedItem(pItem);
    m_pActiveWorkspace = pTarget;
}

void CXTPTabClientWnd::SharesFromRects()
{
    // Shares become the groups' current pixel sizes along the split axis, so the new weights match
    // what is shown.
    for (auto& pGroup : m_arrWorkspace)
        pGroup->m_dShare = m_bHorizSplitting ? pGroup->m_rcWorkspace.Height() : pGroup->m_rcWorkspace.Width();
}

void CXTPTabClientWnd::NewGroup(CXTPTabManagerItem* pItem, int nSource, BOOL bHorizontal)
{
    SharesFromRects();
    // With one group the new arrangement decides the axis the share is taken on.
    if (GetWorkspaceCount() == 1 && bHorizontal != m_bHorizSplitting) {
        m_bHorizSplitting = bHorizontal;
        SharesFromRects();
    }
    m_bMovingItem = TRUE;
    CWorkspace* pSource = GetWorkspace(nSource);
    pItem->InternalAddRef();
    pSource->RemoveItemAt(pItem->GetIndex());
    auto pNew = std::make_unique<CWorkspace>(this);
    CWorkspace* pTarget = pNew.get();
    // The new group goes right after its source.
    m_arrWorkspace.insert(m_arrWorkspace.begin() + nSource + 1, std::move(pNew));
    pTarget->InsertItem(0, pItem);
    pTarget->SetSelectedItem(pItem);
    const double dShare = pSource->m_dShare;
    // Example: source share 404, splitter 4. The new group gets (404 - 4) / 2 = 200 and the source
    // 404 - 200 - 4 = 200, so the total with the splitter stays 404.
    pTarget->m_dShare = (dShare - m_nSplitterSize) / 2;
    pSource->m_dShare = dShare - pTarget->m_dShare - m_nSplitterSize;
    m_bHorizSplitting = bHorizontal;
    m_pActiveWorkspace = pTarget;
}

void CXTPTabClientWnd::ActivateNeighbour(HWND hChild)
{
    // Before a child is destroyed, the tab to its right is brought forward, or else the one to its
    // left. A lone tab leaves the choice to the MDI client.
    for (auto& pGroup : m_arrWorkspace) {
        CXTPTabManagerItem* pItem = pGroup->FindItem(hChild);
        if (pItem == nullptr)
            continue;
        const int nIndex = pItem->GetIndex();
        CXTPTabManagerItem* pNeighbour = nIndex + 1 < pGroup->CountItems() ? pGroup->ItemAtIndex(nIndex + 1)
                                         : nIndex > 0                     ? pGroup->ItemAtIndex(nIndex - 1)
                                                                          : nullptr;
        if (pNeighbour != nullptr)
            ::BringWindowToTop(pNeighbour->GetHandle());
        return;
    }
}

int CXTPTabClientWnd::HitTestSplitter(CPoint point) const
{
    // The last group has no splitter. The index returned is that of the group above or to the left
    // of the splitter hit.
    for (int i = 0; i + 1 < GetWorkspaceCount(); ++i)
        if (GetWorkspace(i)->GetSplitterRect().PtInRect(point))
            return i;
    return -1;
}

void CXTPTabClientWnd::ApplySplitterPosition(int nSplitter, const CRect& rcSplitter, const CRect& rcLimits)
{
    CWorkspace* pFirst = GetWorkspace(nSplitter);
    CWorkspace* pSecond = GetWorkspace(nSplitter + 1);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    const int nLimits = m_bHorizSplitting ? rcLimits.Height() : rcLimits.Width();
    // Two groups with no room between them leave no position to take.
    if (nLimits <= 0)
        return;
    // The two groups' shares plus the splitter give the total that the splitter divides.
    const double dTotal = m_nSplitterSize + pFirst->m_dShare + pSecond->m_dShare;
    const int nOffset = m_bHorizSplitting ? rcSplitter.top - rcLimits.top : rcSplitter.left - rcLimits.left;
    // Example: limits width 404, splitter at offset 100, total 404. dShare = 404 * 100 / 404 = 100
    // and the second group gets 404 - 100 - 4 = 300.
    double dShare = dTotal * nOffset / nLimits;
    if (!m_bHorizSplitting && (GetExStyle() & WS_EX_LAYOUTRTL))
        dShare = dTotal - dShare - m_nSplitterSize;
    pFirst->m_dShare = dShare;
    pSecond->m_dShare = dTotal - dShare - m_nSplitterSize;
    m_bLayoutPending = TRUE;
    // The layout is redone at once, so the groups follow the splitter.
    UpdateContents();
}

void CXTPTabClientWnd::TrackSplitter(int nSplitter, CPoint point)
{
    CWorkspace* pFirst = GetWorkspace(nSplitter);
    CWorkspace* pSecond = GetWorkspace(nSplitter + 1);
    if (pFirst == nullptr || pSecond == nullptr)
        return;
    // The drag starts from the sizes shown, not from stale weights.
    SharesFromRects();
    // Both groups' span, the splitter between them included, even when one of
    // them was dragged down to nothing (a plain union would leave that one
    // out, and the splitter would no longer follow the pointer).
    const CRect& rcFirst = pFirst->GetRect();
    const CRect& rcSecond = pSecond->GetRect();
    const CRect rcLimits(std::min(rcFirst.left, rcSecond.left), std::min(rcFirst.top, rcSecond.top),
                         std::max(rcFirst.right, rcSecond.right), std::max(rcFirst.bottom, rcSecond.bottom));
    CRect rcSplitter = pFirst->GetSplitterRect();
    const BOOL bHorizontal = m_bHorizSplitting;

    // In tracker mode the drag runs in screen coordinates, and the result is applied once when it
    // ends.
    if (m_bUseSplitterTracker) {
        CRect rcScreen = rcSplitter;
        CRect rcLimitsScreen = rcLimits;
        ClientToScreen(&rcScreen);
        ClientToScreen(&rcLimitsScreen);
        CPoint ptScreen = point;
        ClientToScreen(&ptScreen);
        CXTDragTracker tracker(this);
        // The splitter's near edge may go from the limits' start to where it
        // still fits before their end.
        const int nMinX = rcLimitsScreen.left, nMinY = rcLimitsScreen.top;
        const int nMaxX = rcLimitsScreen.right - rcScreen.Width(), nMaxY = rcLimitsScreen.bottom - rcScreen.Height();
        if (tracker.Track(nMinX, nMinY, nMaxX, nMaxY, rcScreen, ptScreen, !bHorizontal)) {
            ScreenToClient(&rcScreen);
            ApplySplitterPosition(nSplitter, rcScreen, rcLimits);
        }
        return;
    }

    // In live mode the groups resize at every step, inside a message loop of this method's own
    // that runs while capture lasts.
    SetCapture();
    // What waits to be painted shows before the drag starts. The quit comes
    // through whatever the filter: the program is quitting, and its main loop
    // must still see it.
    MSG msg{};
    BOOL bQuit = FALSE;
    while (!bQuit && ::PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
        bQuit = msg.message == WM_QUIT;
        if (!bQuit)
            ::DispatchMessageW(&msg);
    }
    // The pointer's grip offset on the splitter is kept, so the splitter does not jump to the
    // pointer.
    const CSize offset = point - rcSplitter.TopLeft();
    while (!bQuit && ::GetCapture() == m_hWnd) {
        const BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
        // A result of 0 means WM_QUIT and -1 an error; either one ends the loop.
        bQuit = bGot == 0;
        if (bGot == 0 || bGot == -1)
            break;
        // The drag ends at the button release or at Escape, where it stands.
        if (msg.message == WM_LBUTTONUP || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // Other messages are dispatched as usual while dragging.
        if (msg.message != WM_MOUSEMOVE) {
            ::DispatchMessageW(&msg);
            continue;
        }
        CPoint pt(msg.lParam);
        // Points from other windows are mapped into this client first.
        if (msg.hwnd != m_hWnd)
            ::MapWindowPoints(msg.hwnd, m_hWnd, &pt, 1);
        CPoint ptSplitter = pt - offset;
        // The splitter's near edge is clamped into the limits. With limits 0..404 and a 4-wide
        // splitter, x stays within 0..400.
        ptSplitter.x = std::max(rcLimits.left, std::min(ptSplitter.x, rcLimits.right - rcSplitter.Width()));
        ptSplitter.y = std::max(rcLimits.top, std::min(ptSplitter.y, rcLimits.bottom - rcSplitter.Height()));
        const int nDelta = bHorizontal ? ptSplitter.y - rcSplitter.top : ptSplitter.x - rcSplitter.left;
        // A move across the split axis changes nothing and is skipped.
        if (nDelta == 0)
            continue;
        rcSplitter.OffsetRect(bHorizontal ? 0 : nDelta, bHorizontal ? nDelta : 0);
        ApplySplitterPosition(nSplitter, rcSplitter, rcLimits);
        // The new layout is painted now, before the next mouse message.
        UpdateWindow();
    }
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // The quit message taken from the queue is posted again, so the main loop still sees it.
    if (bQuit)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
}

void CXTPTabClientWnd::OnSplitterMouseDown(CPoint point)
{
    const int nSplitter = HitTestSplitter(point);
    if (nSplitter >= 0) {
        TrackSplitter(nSplitter, point);
        return;
    }
    // The guard keeps UpdateContents from changing the tabs under this click until the next idle
    // pass.
    GuardClick();
    for (auto& pGroup : m_arrWorkspace) {
        if (!pGroup->GetRect().PtInRect(point))
            continue;
        // Clicking in another group makes it the active group at once and repaints the groups.
        if (m_pActiveWorkspace != pGroup.get()) {
            m_pActiveWorkspace = pGroup.get();
            for (auto& pOther : m_arrWorkspace)
                pOther->SetActive(pOther.get() == m_pActiveWorkspace);
            Invalidate(FALSE);
        }
        pGroup->PerformClick(m_hWnd, point);
        break;
    }
}

void CXTPTabClientWnd::GuardClick()
{
    // The idle flag lets the next WM_IDLEUPDATECMDUI lift the guard.
    m_bClickGuard = TRUE;
    m_bIdleFlag = TRUE;
}

void CXTPTabClientWnd::OnPaintGroups()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rcClient;
    GetClientRect(&rcClient);
    {
        CDC* pTarget = CDC::FromHandle(hDC);
        CXTOffscreenDC dc(pTarget, rcClient);
        // The offscreen DC covers the whole client, and the background shows where no group
        // paints.
        dc.FillSolidRect(rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
        CXTPTabAppearanceSet* pAppearance = m_pPaintManager->GetAppearanceSet();
        for (int i = GetWorkspaceCount() - 1; i >= 0; --i) {
            CWorkspace* pGroup = GetWorkspace(i);
            m_pPaintManager->PaintTabControl(pGroup, &dc, pGroup->GetRect());
            CRect rcSplitter = pGroup->GetSplitterRect();
            // The last group's splitter rect is empty, so no splitter is drawn after it.
            if (!rcSplitter.IsRectEmpty())
                pAppearance->DrawClientFrame(&dc, rcSplitter, m_bHorizSplitting ? kSplitterAcross : kSplitterAlong);
        }
    }
    ::EndPaint(m_hWnd, &ps);
}

BOOL CXTPTabClientWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Only the workspace command ids, and only while attached, are handled here; the ids are taken
    // as one range.
    if (!m_bAttached || nID < XTP_ID_WORKSPACE_MOVEPREVIOUS || nID > XTP_ID_WORKSPACE_NEWVERTICAL)
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    // A query for handler information is answered as handled.
    if (pHandlerInfo != nullptr)
        return TRUE;
    // Update requests set the enabled state, commands run, and any other code is left unhandled.
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))
        static_cast<CCmdUI*>(pExtra)->Enable(IsWorkspaceCommandEnabled(nID));
    else if (nCode == static_cast<int>(CN_COMMAND))
        OnWorkspaceCommand(nID);
    else
        return FALSE;
    return TRUE;
}

LRESULT CXTPTabClientWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Once detached, every message goes straight to the default processing.
    if (!m_bAttached)
        return CWnd::WindowProc(message, wParam, lParam);
    switch (message) {
    case WM_MDIACTIVATE: {
        if (m_bEnableGroups) {
            const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            UpdateContents();
            return result;
        }
        // In single-row mode, redraw is off during the activation, and then the client and all its
        // children repaint at once.
        SendMessage(WM_SETREDRAW, FALSE);
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        SendMessage(WM_SETREDRAW, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
        UpdateContents();
        return result;
    }
    case WM_MDICREATE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // A new child in grouping mode loses its caption and frame before its tab is added.
        if (result != 0 && m_bEnableGroups)
            StripChildFrame(reinterpret_cast<HWND>(result));
        UpdateContents();
        return result;
    }
    case WM_MDIDESTROY: {
        // The neighbour is brought forward before the default processing destroys the child.
        // m_bCloseQuietly skips this.
        if (!m_bCloseQuietly)
            ActivateNeighbour(reinterpret_cast<HWND>(wParam));
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        UpdateContents();
        return result;
    }
    case WM_SIZE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // A resize always lays out again.
        m_bLayoutPending = TRUE;
        UpdateContents();
        return result;
    }
    case WM_IDLEUPDATECMDUI:
        // The first idle pass after a click lifts the click guard, and the pass below then takes
        // up the tabs.
        if (m_bIdleFlag) {
            m_bIdleFlag = FALSE;
            m_bClickGuard = FALSE;
        }
        UpdateContents();
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_SYSCOLORCHANGE: {
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // Metrics are reloaded for the new colours before everything is rebuilt.
        m_pPaintManager->ReloadMetrics();
        Refresh(TRUE);
        return result;
    }
    default:
        break;
    }
    if (!m_bEnableGroups) {
        switch (message) {
        case WM_WINDOWPOSCHANGING:
            // Position requests for the client are rewritten onto the row's page, then passed on
            // to the default processing.
            OnClientPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
            break;
        case WM_ERASEBKGND:
            return TRUE;   // the paint fills everything
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hDC = ::BeginPaint(m_hWnd, &ps);
            // Only the background needs filling; the children cover the rest.
            CDC::FromHandle(hDC)->FillSolidRect(&ps.rcPaint, ::GetSysColor(COLOR_APPWORKSPACE));
            ::EndPaint(m_hWnd, &ps);
            return 0;
        }
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    switch (message) {
    case WM_PAINT:
        OnPaintGroups();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;   // the paint fills everything
    case WM_NCCALCSIZE: {
        auto* pParams = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        CRect rc(pParams->rgrc[0]);
        // The appearance set adjusts the proposed client rect first, and the default processing
        // then works on what it leaves.
        m_pPaintManager->GetAppearanceSet()->DrawClientFrame(nullptr, rc, 1);
        pParams->rgrc[0] = rc;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    case WM_NCPAINT: {
        CWindowDC dc(this);
        CRect rc;
        GetWindowRect(&rc);
        // The window rect is moved to window coordinates, so the frame is drawn from (0, 0).
        rc.OffsetRect(-rc.TopLeft());
        m_pPaintManager->GetAppearanceSet()->DrawClientFrame(&dc, rc, 0);
        return 0;
    }
    case WM_NCACTIVATE:
        // Returning TRUE gives the frame no default caption-state painting.
        return TRUE;
    case WM_SETCURSOR:
        // The resize cursor shows only over a splitter in the client area; otherwise default
        // handling sets the cursor.
        if (LOWORD(lParam) == HTCLIENT) {
            CPoint pt;
            ::GetCursorPos(&pt);
            ScreenToClient(&pt);
            if (HitTestSplitter(pt) >= 0) {
                ::SetCursor(m_bHorizSplitting ? m_hCursorHoriz : m_hCursorVert);
                return TRUE;
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Every left click and double click goes to the splitters or the groups, never to the
        // default processing.
        OnSplitterMouseDown(CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE: {
        const CPoint pt(lParam);
        // Each group updates its hover, and the message then goes on to the default processing.
        for (auto& pGroup : m_arrWorkspace)
            pGroup->PerformMouseMove(m_hWnd, pGroup->GetRect().PtInRect(pt) ? pt : CPoint(-1, -1));
        break;
    }
    case WM_MOUSELEAVE:
        for (auto& pGroup : m_arrWorkspace)
            pGroup->PerformMouseMove(m_hWnd, CPoint(-1, -1));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The tab row without grouping

void CXTPTabClientWnd::CSingleWorkspace::RedrawControl()
{
    // The whole row window is invalidated, without erasing.
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CXTPTabClientWnd::CSingleWorkspace::OnPaintTabs()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CDC* pTarget = CDC::FromHandle(hDC);
    CRect rc;
    GetClientRect(&rc);
    // The MDI client shows its children on the page: the row draws around it.
    const HWND hExclude = m_pClient->m_hWndExclude;
    if (::IsWindow(hExclude) && ::IsWindowVisible(hExclude)) {
        CRect rcExclude;
        ::GetWindowRect(hExclude, &rcExclude);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcExclude), 2);
        pTarget->ExcludeClipRect(&rcExclude);
    }
    {
        // The offscreen DC writes back through the clipped target, so the excluded area stays
        // untouched.
        CXTOffscreenDC dc(pTarget, rc);
        dc.FillSolidRect(rc, ::GetSysColor(COLOR_APPWORKSPACE));
        m_pClient->m_pPaintManager->PaintTabControl(this, &dc, rc);
    }
    ::EndPaint(m_hWnd, &ps);
}

LRESULT CXTPTabClientWnd::CSingleWorkspace::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaintTabs();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A click on the row also guards the tabs until the next idle pass.
        m_pClient->GuardClick();
        PerformClick(m_hWnd, CPoint(lParam));
        return 0;
    case WM_MOUSEMOVE:
        PerformMouseMove(m_hWnd, CPoint(lParam));
        break;
    case WM_MOUSELEAVE:
        PerformMouseMove(m_hWnd, CPoint(-1, -1));
        return 0;
    case WM_RBUTTONDOWN:
        // Right clicks on the row are swallowed.
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
