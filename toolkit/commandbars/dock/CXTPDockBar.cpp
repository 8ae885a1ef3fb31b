/*
 * Keeps one dock bar's rows in m_arrBars, a list of bars in which null entries are row breaks; the
 * constructor seeds the opening null. DockCommandBar places a bar through Insert, or as a new last
 * row, and reparents it. It then removes the bar's earlier entry from this or its old dock bar,
 * splits out stretched bars and asks the frame for a new layout. It also records the dock
 * rectangle in the bar's drag context, which ToggleDocking reads back.
 */
#include "CXTPDockBar.h"

#include <algorithm>
#include <vector>

#include "CXTPBarDragContext.h"
#include "CXTPCommandBars.h"
#include "CXTPToolBar.h"

IMPLEMENT_DYNAMIC(CXTPDockBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPDockBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_PRINT, OnPrint)
    ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

CXTPDockBar::CXTPDockBar(CXTPCommandBars* pCommandBars) : m_pCommandBars(pCommandBars)
{
    m_arrBars.Add(nullptr);
}

CXTPDockBar::~CXTPDockBar() = default;

BOOL CXTPDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    // The CBRS_ bits stay in m_dwStyle and are stripped from the window style given to
    // CWnd::Create.
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(lpszClass, nullptr, dwStyle & ~CBRS_ALL, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CXTPDockBar::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPSIBLINGS;
    return CWnd::PreCreateWindow(cs);
}

int CXTPDockBar::GetPosition() const
{
    // A border on the inner side also names the edge, so a bar with CBRS_BORDER_BOTTOM counts as
    // the top one.
    if (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM))
        return xtpBarTop;
    if (m_dwStyle & (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        return xtpBarBottom;
    if (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT))
        return xtpBarLeft;
    return xtpBarRight;
}

int CXTPDockBar::FindBar(CXTPCommandBar* pBar, int nIndexExclude) const
{
    for (int i = 0; i < m_arrBars.GetSize(); i++) {
        if (i != nIndexExclude && m_arrBars[i] == pBar)
            return i;
    }
    return -1;
}

void CXTPDockBar::DockCommandBar(CXTPToolBar* pBar, LPCRECT lpRect)
{
    CRect rcBar;
    pBar->GetWindowRect(&rcBar);
    // The bar is already here, with no rectangle or one equal to its window, so nothing moves.
    if (FindBar(pBar) != -1 && (lpRect == nullptr || CRect(*lpRect) == rcBar))
        return;

    int nIndexKeep;
    CXTPBarDragContext* pContext = pBar->GetDragContext();
    if (lpRect != nullptr) {
        CRect rc(*lpRect);
        ScreenToClient(&rc);
        // Inserting before removing lets nIndexKeep mark the new entry, so an old entry in this
        // same list is found apart from it.
        nIndexKeep = Insert(pBar, rc, rc.CenterPoint());
        if (pContext != nullptr)
            pContext->SetLastDockRect(rc);
    } else {
        m_arrBars.Add(pBar);
        // Add answers the index of the trailing null, so one less is the index of the bar.
        nIndexKeep = static_cast<int>(m_arrBars.Add(nullptr)) - 1;
        if (pContext != nullptr)
            pContext->SetLastDockRect(CRect(0, 0, 0, 0));
    }

    if (pBar->GetParent() != this)
        pBar->SetParent(this);

    CXTPDockBar* pDockBarOld = pBar->GetDockBar();
    if (pDockBarOld == this)
        RemoveCommandBar(pBar, nIndexKeep);
    else if (pDockBarOld != nullptr)
        pDockBarOld->RemoveCommandBar(pBar);

    pBar->SetDockBar(this);
    AdjustStretchBars();
    m_pCommandBars->RecalcFrameLayout(TRUE);
}

int CXTPDockBar::Insert(CXTPCommandBar* pBar, CRect /*rcBar*/, CPoint pt)
{
    const BOOL bHorz = IsHorizontal();
    const int nPos = bHorz ? pt.y : pt.x;
    int nRowStart = 0;      // the null that opens the row being walked
    int nFar = 0;           // far edge of that row
    int nPrevFar = 0;       // far edge of the row before it

    for (int i = 0; i < m_arrBars.GetSize(); i++) {
        CXTPCommandBar* pBarRow = m_arrBars[i];
        if (pBarRow != nullptr) {
            if (pBarRow->IsVisible()) {
                CRect rc;
                pBarRow->GetWindowRect(&rc);
                ScreenToClient(&rc);
                nFar = std::max<int>(nFar, bHorz ? rc.bottom : rc.right);
            }
            continue;
        }
        // Example with horizontal rows ending at 26 and 52: a centre at y 30 joins row two, and
        // one at exactly 26 opens a new row before row two. Past 52 the bar becomes a new last
        // row.
        if (nPos < nFar) {
            // At the leading null nFar is 0, so only a negative position gets here; the bar then
            // forms a new first row.
            if (i == 0) {
                m_arrBars.InsertAt(0, pBar);
                m_arrBars.InsertAt(0, static_cast<CXTPCommandBar*>(nullptr));
                return 1;
            }
            m_arrBars.InsertAt(nRowStart + 1, pBar);
            if (nPos == nPrevFar)
                m_arrBars.InsertAt(nRowStart + 2, static_cast<CXTPCommandBar*>(nullptr));
            return nRowStart + 1;
        }
        // A row of hidden bars takes no room: the next one starts where this ended.
        nPrevFar = nFar;
        nRowStart = i;
    }
    m_arrBars.Add(pBar);
    return static_cast<int>(m_arrBars.Add(nullptr)) - 1;
}

int CXTPDockBar::RemoveCommandBar(CXTPCommandBar* pBar, int nIndexKeep)
{
    int nIndex = FindBar(pBar, nIndexKeep);
    if (nIndex == -1)
        return 0;
    // Taking out a bar alone in its row leaves two nulls side by side, and the test below drops
    // one of them.
    m_arrBars.RemoveAt(nIndex);
    // The list begins with a null and ends with one, but while rows are being
    // loaded a bar may come first.
    if (nIndex > 0 && nIndex < m_arrBars.GetSize() && m_arrBars[nIndex - 1] == nullptr && m_arrBars[nIndex] == nullptr)
        m_arrBars.RemoveAt(nIndex);
    // Only a toolbar that still points to this dock bar is detached.
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pBar); pToolBar != nullptr && pToolBar->GetDockBar() == this)
        pToolBar->SetDockBar(nullptr);
    m_pCommandBars->RecalcFrameLayout(TRUE);
    return 0;
}

void CXTPDockBar::InsertEntry(int nIndex, CXTPCommandBar* pBar)
{
    // Past the end, SetAtGrow fills the gap with null entries, which are row breaks that
    // CompactRows later merges.
    if (nIndex < m_arrBars.GetSize())
        m_arrBars.InsertAt(nIndex, pBar);
    else
        m_arrBars.SetAtGrow(nIndex, pBar);
}

void CXTPDockBar::CompactRows()
{
    if (m_arrBars.GetSize() == 0 || m_arrBars[0] != nullptr)
        m_arrBars.InsertAt(0, static_cast<CXTPCommandBar*>(nullptr));
    // Walking backwards means RemoveAt shifts only entries already seen. For example, [A, null,
    // null, B] ends as [null, A, null, B, null].
    for (INT_PTR i = m_arrBars.GetSize() - 1; i > 0; --i) {
        if (m_arrBars[i] == nullptr && m_arrBars[i - 1] == nullptr)
            m_arrBars.RemoveAt(i);
    }
    if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr)
        m_arrBars.Add(nullptr);
}

void CXTPDockBar::GetRowBars(int nIndex, CXTPCommandBarArray& arrBars) const
{
    // An index past the end is clamped to the last entry before walking back to the row's opening
    // null.
    int nStart = std::min<int>(nIndex, static_cast<int>(m_arrBars.GetSize()) - 1);
    while (nStart > 0 && m_arrBars[nStart] != nullptr)
        nStart--;
    const BOOL bVert = (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT)) != 0;
    std::vector<std::pair<int, CXTPCommandBar*>> row;
    for (int i = nStart + 1; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; i++) {
        CXTPCommandBar* pBar = m_arrBars[i];
        if (!pBar->IsVisible())
            continue;
        CRect rc;
        pBar->GetWindowRect(&rc);
        row.emplace_back(bVert ? rc.top : rc.left, pBar);
    }
    // Bars are sorted by left edge, or by top edge for a vertical dock bar. The sort is stable, so
    // equal positions keep their list order.
    std::stable_sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : row)
        arrBars.Add(entry.second);
}

void CXTPDockBar::AdjustStretchBars()
{
    for (int i = 1; i < m_arrBars.GetSize(); i++) {
        CXTPCommandBar* pBar = m_arrBars[i];
        if (pBar == nullptr || (pBar->GetFlags() & xtpFlagStretched) == 0)
            continue;
        // The post-increment leaves i on the stretched bar after the inserted break.
        if (m_arrBars[i - 1] != nullptr)
            m_arrBars.InsertAt(i++, static_cast<CXTPCommandBar*>(nullptr));
        if (i + 1 < m_arrBars.GetSize() && m_arrBars[i + 1] != nullptr)
            m_arrBars.InsertAt(i + 1, static_cast<CXTPCommandBar*>(nullptr));
    }
}
