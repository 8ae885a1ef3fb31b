/*
 * Keeps its own list of panes over the native status control, each with text, style, width,
 * visibility and an optional child window, and maps the visible panes in order onto native parts.
 * UpdateAllPanes lays out the parts' right edges, shares spare width among stretching panes, moves
 * child windows into their panes and sends any text still marked pending. SetPaneText either sends
 * text to the native part at once or leaves it pending. Without a paint manager the native control
 * paints; with one, the bar fills the background and each visible pane draws itself with its
 * border, followed by the size grip.
 */
#include "CXTPStatusBar.h"

#include <algorithm>
#include <vector>

#include "CXTObjectSelector.h"
#include "CXTOffscreenDC.h"
#include "CXTPCommandBars.h"
#include "CXTPImageManager.h"
#include "CXTPPaintManager.h"
#include "CXTPToolTipContext.h"
#include "NonClientMetrics.h"

IMPLEMENT_DYNAMIC(CXTPStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CXTPStatusBar, CControlBar)
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
    ON_MESSAGE(SB_SETMINHEIGHT, OnSetMinHeight)
END_MESSAGE_MAP()

namespace {

// Space a pane's borders take beside its content.
constexpr int kPaneBorder = 6;
// Panes with this flag still owe the native control their text.
constexpr UINT kTextPending = 1;

// Windows 95 and NT 4 on: status bars have no border lines of their own.
bool IsNewShell()
{
    // The low byte of the low word of GetVersion is the major version number.
    return LOBYTE(LOWORD(::GetVersion())) >= 4;
}

// The update state of one pane: Enable and SetCheck change its style, SetText its text.
class StatusCmdUI : public CCmdUI {
public:
    // m_pOther names the bar as the control being updated, which is what CCmdUI expects for a
    // control bar.
    explicit StatusCmdUI(CXTPStatusBar* pBar) : m_pBar(pBar) { m_pOther = pBar; }

    void Enable(BOOL bOn) override
    {
        // Marks the enable state as handled for the CCmdUI machinery before the style changes.
        m_bEnableChanged = TRUE;
        // Only the disabled bit is cleared and set again. SetPaneStyle returns at once when the
        // style is unchanged, so repeated updates cost nothing.
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), bOn ? nStyle : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        // A checked pane is shown with the popout style; unchecking clears it.
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? nStyle | SBPS_POPOUT : nStyle);
    }
    // Text from an update handler goes to the native control at once rather than waiting as
    // pending.
    void SetText(LPCTSTR lpszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), lpszText, TRUE); }

private:
    CXTPStatusBar* m_pBar;
};

} // namespace

CXTPStatusBar::CXTPStatusBar()
{
    // m_cyTopBorder is 2 on every shell; OnNcCalcSize takes those 2 pixels back, so the space ends
    // up inside the client area.
    m_cyTopBorder = 2;
    if (IsNewShell()) {
        m_cxLeftBorder = m_cxRightBorder = m_cyBottomBorder = 0;
    } else {
        m_cxLeftBorder = m_cxRightBorder = 2;
        m_cyBottomBorder = 1;
    }
    NonClientMetrics metrics;
    // The status font from the system's non-client metrics is handed to the native control in
    // OnCreate.
    m_fontStatus.CreateFontIndirect(&metrics.lfStatusFont);
    // The tooltip context is released, not deleted, in the destructor.
    m_pToolTipContext = new CXTPToolTipContext;
}

CXTPStatusBar::~CXTPStatusBar()
{
    RemoveAllPanes();
    m_pToolTipContext->InternalRelease();
}

void CXTPStatusBar::RemoveAllPanes()
{
    for (INT_PTR i = 0; i < m_arrPanes.GetSize(); ++i)
        m_arrPanes[i]->InternalRelease();
    m_arrPanes.RemoveAll();
}

BOOL CXTPStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CXTPStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID)
{
    // Only the CBRS_ control bar bits stay in m_dwStyle; the rest become window styles. The CCS_
    // flags keep the native control from placing, sizing or dividing itself, because the control
    // bar layout does that.
    m_dwStyle = dwStyle & CBRS_ALL;
    DWORD dwWndStyle = (dwStyle & ~CBRS_ALL) | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NOMOVEY;
    // A size grip is only requested when the parent can be resized.
    if (pParentWnd != nullptr && (pParentWnd->GetStyle() & WS_THICKFRAME))
        dwWndStyle |= SBARS_SIZEGRIP;
    return CWnd::Create(STATUSCLASSNAMEW, nullptr, dwWndStyle | dwCtrlStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CXTPStatusBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // The frame's edge is border enough for a bar at the bottom.
    if (IsNewShell() && (m_dwStyle & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY)) == (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP))
        m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_BORDER_3D);
    return CControlBar::PreCreateWindow(cs);
}

int CXTPStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_fontStatus.GetSafeHandle()));
    // This goes through OnSetMinHeight, which also records 20 as m_nMinHeight for CalcFixedLayout.
    SendMessage(SB_SETMINHEIGHT, 20);
    return 0;
}

BOOL CXTPStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // Old panes are released first; with a window present, UpdateAllPanes on the empty list sends
    // zero native parts.
    RemoveAllPanes();
    if (GetSafeHwnd() != nullptr)
        UpdateAllPanes(TRUE, TRUE);
    // A null array leaves the bar with no panes and still succeeds.
    if (lpIDArray == nullptr)
        return TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        auto* pPane = new CXTPStatusBarPane;
        m_arrPanes.Add(pPane);
        pPane->m_pStatusBar = this;
        pPane->m_nID = lpIDArray[i];
        // Every new pane starts pending, so the next UpdateAllPanes sends its text.
        pPane->m_nFlags |= kTextPending;
        if (pPane->m_nID != 0) {
            // The text comes from the string resource with the pane's id; if it is missing, FALSE
            // is returned and the panes created so far are kept.
            if (!pPane->m_strText.LoadString(pPane->m_nID))
                return FALSE;
            pPane->BestFit();
        } else {
            // A pane with id 0 gets a quarter of the screen width, for example 480 pixels on a
            // 1920 wide screen. At index 0 it also stretches and has no borders.
            pPane->m_nWidth = ::GetSystemMetrics(SM_CXSCREEN) / 4;
            if (i == 0)
                pPane->m_nStyle |= SBPS_NOBORDERS | SBPS_STRETCH;
        }
    }
    if (GetSafeHwnd() != nullptr)
        UpdateAllPanes(TRUE, TRUE);
    return TRUE;
}

CXTPStatusBarPane* CXTPStatusBar::GetPane(int nIndex) const
{
    // Any index outside the list gives null, which the style and text methods treat as no pane.
    return nIndex >= 0 && nIndex < GetPaneCount() ? m_arrPanes[nIndex] : nullptr;
}

int CXTPStatusBar::GetVisiblePaneCount() const
{
    int nCount = 0;
    for (int i = 0; i < GetPaneCount(); ++i)
        nCount += m_arrPanes[i]->IsVisible() ? 1 : 0;
    return nCount;
}

int CXTPStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_arrPanes[i]->GetID() == nIDFind)
            return i;
    return -1;
}

UINT CXTPStatusBar::GetPaneStyle(int nIndex) const
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    return pPane != nullptr ? pPane->m_nStyle : 0;
}

void CXTPStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr || pPane->m_nStyle == nStyle)
        return;
    // A change of the stretch bit alters how spare width is shared, so the native parts are laid
    // out again.
    const BOOL bStretchChanged = ((pPane->m_nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pPane->m_nStyle = nStyle;
    if (bStretchChanged && GetSafeHwnd() != nullptr)
        UpdateAllPanes(TRUE, FALSE);
    // The native control takes a pane's draw style only together with its text, so the text is
    // marked pending and sent again with the new style.
    pPane->m_nFlags |= kTextPending;
    SetPaneText(nIndex, pPane->m_strText, TRUE);
}

BOOL CXTPStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL bUpdate)
{
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr)
        return FALSE;
    const CString strNewText(lpszNewText != nullptr ? lpszNewText : L"");
    // Unchanged text is skipped unless the pane is pending, since pending means its native part
    // has not received the text yet.
    if (!(pPane->m_nFlags & kTextPending) && pPane->m_strText == strNewText)
        return TRUE;
    pPane->m_strText = strNewText;
    // A hidden pane keeps the new text for when it is shown, but reports FALSE.
    if (!pPane->m_bVisible)
        return FALSE;
    // Without bUpdate the text waits as pending until the next UpdateAllPanes, which OnPaint
    // always runs.
    if (!bUpdate) {
        pPane->m_nFlags |= kTextPending;
        return TRUE;
    }
    pPane->m_nFlags &= ~kTextPending;
    if (GetSafeHwnd() == nullptr)
        return TRUE;
    // A disabled pane keeps its text but shows none natively.
    const WPARAM wParam = static_cast<WPARAM>(pPane->m_nPart) | (pPane->m_nStyle & 0xFFFF);
    const LPCTSTR lpszSent = (pPane->m_nStyle & SBPS_DISABLED) ? nullptr : pPane->m_strText.GetString();
    DefWindowProc(SB_SETTEXTW, wParam, reinterpret_cast<LPARAM>(lpszSent));
    Invalidate(FALSE);
    return TRUE;
}

void CXTPStatusBar::GetNativeBorders(int borders[3]) const
{
    // Zeroed first, so layout proceeds with no borders if the control fills in nothing.
    borders[0] = borders[1] = borders[2] = 0;
    const_cast<CXTPStatusBar*>(this)->DefWindowProc(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
}

BOOL CXTPStatusBar::HasVisibleGripper() const
{
    CWnd* pParent = GetParent();
    // The grip shows only while the window has the grip style and the parent is sizable and not
    // maximized.
    return (GetStyle() & SBARS_SIZEGRIP) && pParent != nullptr && (pParent->GetStyle() & WS_THICKFRAME)
           && !pParent->IsZoomed();
}

void CXTPStatusBar::CalcInsideRect(CRect& rect, BOOL bHorz) const
{
    CControlBar::CalcInsideRect(rect, bHorz);
    if (!(GetStyle() & SBARS_SIZEGRIP) || GetParent() == nullptr || GetParent()->IsZoomed())
        return;
    int borders[3];
    GetNativeBorders(borders);
    // Room for the grip on the right: the native horizontal border, a scroll bar's width and two
    // border lines.
    rect.right -= borders[0] + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXBORDER);
}

void CXTPStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText)
{
    if (bUpdateRects) {
        CRect rect;
        GetWindowRect(&rect);
        rect.OffsetRect(-rect.left, -rect.top);
        CalcInsideRect(rect, TRUE);
        int borders[3];
        GetNativeBorders(borders);
        // nExtra starts as the inside width plus one gap. Every visible pane below subtracts a
        // gap, but n panes have only n - 1 gaps between them.
        int nExtra = rect.Width() + borders[2];
        int nStretchy = 0;
        int nVisible = 0;
        for (int i = 0; i < GetPaneCount(); ++i) {
            CXTPStatusBarPane* pPane = m_arrPanes[i];
            pPane->m_nIndex = i;
            // Hidden panes get no native part; GetItemRect gives them an empty rectangle because
            // their part is -1.
            if (!pPane->m_bVisible) {
                pPane->m_nPart = -1;
                continue;
            }
            // A pane that moves to another native part owes it its text.
            if (pPane->m_nPart != nVisible)
                pPane->m_nFlags |= kTextPending;
            pPane->m_nPart = nVisible++;
            if (pPane->m_nStyle & SBPS_STRETCH)
                ++nStretchy;
            nExtra -= pPane->m_nWidth + kPaneBorder + borders[2];
        }
        std::vector<int> rights;
        int nRight = borders[0];
        for (int i = 0; i < GetPaneCount(); ++i) {
            CXTPStatusBarPane* pPane = m_arrPanes[i];
            if (!pPane->m_bVisible)
                continue;
            nRight += pPane->m_nWidth + kPaneBorder;
            // Spare width is split left to right, each stretching pane taking the remainder
            // divided by the stretching panes left, so the last one absorbs rounding: 100 over
            // three gives 33, 33, 34. Example: left border 0, inside width 800, gap 2, panes of
            // 100 and 200 with the first stretching: nExtra = 802 - 108 - 208 = 486, and the right
            // edges are 592 and 800.
            if ((pPane->m_nStyle & SBPS_STRETCH) && nExtra > 0) {
                const int nShare = nExtra / nStretchy;
                nRight += nShare;
                nExtra -= nShare;
                --nStretchy;
            }
            rights.push_back(nRight);
            nRight += borders[2];
        }
        // Each entry is a part's right edge, in visible-pane order; with no visible pane, zero
        // parts are sent.
        DefWindowProc(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));

        // Child windows are placed after SB_SETPARTS because GetItemRect asks the native control
        // for the new part rectangles. Bordered panes inset their child by one edge on each side.
        for (int i = 0; i < GetPaneCount(); ++i) {
            CXTPStatusBarPane* pPane = m_arrPanes[i];
            if (pPane->m_pChild == nullptr || pPane->m_pChild->GetSafeHwnd() == nullptr)
                continue;
            CRect rcPane;
            GetItemRect(i, &rcPane);
            if (!(pPane->m_nStyle & SBPS_NOBORDERS))
                rcPane.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
            pPane->m_pChild->SetWindowPos(nullptr, rcPane.left, rcPane.top, rcPane.Width(), rcPane.Height(),
                                          SWP_NOZORDER | SWP_NOACTIVATE);
            pPane->m_pChild->Invalidate(FALSE);
        }
    }
    if (bUpdateText) {
        for (int i = 0; i < GetPaneCount(); ++i) {
            CXTPStatusBarPane* pPane = m_arrPanes[i];
            // Only visible pending panes are sent; hidden ones keep their flag until they are
            // shown.
            if (pPane->m_bVisible && (pPane->m_nFlags & kTextPending))
                SetPaneText(i, pPane->m_strText, TRUE);
        }
    }
}

void CXTPStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    ::SetRectEmpty(lpRect);
    CXTPStatusBarPane* pPane = GetPane(nIndex);
    if (pPane == nullptr || pPane->m_nPart < 0)
        return;
    auto* pThis = const_cast<CXTPStatusBar*>(this);
    if (!pThis->DefWindowProc(SB_GETRECT, static_cast<WPARAM>(pPane->m_nPart), reinterpret_cast<LPARAM>(lpRect))) {
        ::SetRectEmpty(lpRect);
        return;
    }
    // Only the last visible pane's rectangle is changed from the native one.
    if (pPane->m_nPart != GetVisiblePaneCount() - 1)
        return;
    // The last pane: a stretching one reaches the size grip (or the edge).
    if (pPane->m_nStyle & SBPS_STRETCH) {
        CRect rcClient;
        GetClientRect(&rcClient);
        lpRect->right = rcClient.right;
        if (HasVisibleGripper())
            lpRect->right -= ::GetSystemMetrics(SM_CXSMICON) + ::GetSystemMetrics(SM_CXEDGE);
    } else {
        // A fixed-width last pane gets its width plus three edges, however wide its native part
        // is.
        lpRect->right = lpRect->left + pPane->m_nWidth + 3 * ::GetSystemMetrics(SM_CXEDGE);
    }
}

CXTPStatusBarPane* CXTPStatusBar::HitTest(CPoint pt, CRect* lpRect) const
{
    // Panes are tried in list order, skipping hidden ones; the first whose rectangle holds the
    // point is returned.
    for (int i = 0; i < GetPaneCount(); ++i) {
        if (!m_arrPanes[i]->m_bVisible)
            continue;
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(pt)) {
            if (lpRect != nullptr)
                *lpRect = rc;
            return m_arrPanes[i];
        }
    }
    return nullptr;
}

CXTPPaintManager* CXTPStatusBar::GetPaintManager() const
{
    // Null means native drawing: OnEraseBkgnd and OnPaint then leave the work to the control.
    if (!m_bUsePaintManager)
        return nullptr;
    if (m_pCommandBars != nullptr)
        return m_pCommandBars->GetPaintManager();
    return CXTPPaintManager::GetGlobalPaintManager();
}

CXTPImageManager* CXTPStatusBar::GetImageManager() const
{
    return m_pCommandBars != nullptr ? m_pCommandBars->GetImageManager() : XTPImageManager();
}

void CXTPStatusBar::UsePaintManager(BOOL bUse)
{
    m_bUsePaintManager = bUse;
    // A full invalidate with erase, because the erase handler also depends on the paint manager.
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CXTPStatusBar::SetDrawDisabledText(BOOL bDraw)
{
    m_bDrawDisabledText = bDraw;
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

CSize CXTPStatusBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    CRect rcInside;
    rcInside.SetRectEmpty();
    // rcInside starts empty and CalcInsideRect shrinks it by the bar's borders, so its height is
    // negative and subtracting it adds that space.
    CalcInsideRect(rcInside, bHorz);
    int borders[3];
    GetNativeBorders(borders);
    CClientDC dc(this);
    CXTObjectSelector font(&dc, &m_fontStatus);
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    // Example: tmHeight 16, internal leading 3, SM_CYBORDER 1, native vertical border 0 and inside
    // height -2 give 16 - 3 - 1 + 2 + 2 = 16, which is then raised to the minimum height of 20.
    int cy = tm.tmHeight - tm.tmInternalLeading - 1 + 2 * (::GetSystemMetrics(SM_CYBORDER) + borders[1])
             - rcInside.Height();
    // 32767 asks for all the length the frame offers; the height never falls below the value
    // SB_SETMINHEIGHT last set.
    return CSize(32767, std::max(cy, m_nMinHeight));
}

void CXTPStatusBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    // Border bits decide the non-client area, so changing them makes the window recalculate its
    // frame.
    if (GetSafeHwnd() != nullptr && ((dwOldStyle ^ dwNewStyle) & CBRS_BORDER_ANY))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CXTPStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    StatusCmdUI state(this);
    // m_nIndexMax and m_nIndex tell StatusCmdUI which pane each update handler changes.
    state.m_nIndexMax = static_cast<UINT>(GetPaneCount());
    for (int i = 0; i < GetPaneCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_arrPanes[i]->GetID();
        // The bar's own handlers first, then the frame's route.
        if (CWnd::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        // FALSE here means a pane with no handler anywhere is left as it is, not disabled.
        state.DoUpdate(pTarget, FALSE);
    }
    // Child controls of the bar are then updated through the same target.
    UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

BOOL CXTPStatusBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The tooltip context sees every message before normal handling, so pane tooltips need no
    // handlers of their own.
    m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CControlBar::OnWndMsg(message, wParam, lParam, pResult);
}

INT_PTR CXTPStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // Tools the base class finds, such as child windows, win over panes.
    const INT_PTR nHit = CControlBar::OnToolHitTest(point, pTI);
    if (nHit != -1)
        return nHit;
    CRect rcPane;
    CXTPStatusBarPane* pPane = HitTest(point, &rcPane);
    if (pPane == nullptr || pPane->GetTooltip().IsEmpty())
        return -1;
    if (pTI != nullptr)
        CXTPToolTipContext::FillInToolInfo(pTI, m_hWnd, rcPane, pPane->GetID(), pPane->GetTooltip());
    // The pane's id is returned as the tool id; a pane without tooltip text yields -1.
    return pPane->GetID();
}

LRESULT CXTPStatusBar::OnNcHitTest(CPoint)
{
    const LRESULT lResult = Default();
    // Only the size grip's answer is kept; every other hit is reported as client area.
    return lResult == HTBOTTOMRIGHT ? HTBOTTOMRIGHT : HTCLIENT;
}

void CXTPStatusBar::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
{
    // The border space of an empty bar, without the size grip's share.
    CRect rect;
    rect.SetRectEmpty();
    // rect starts empty, so its left and top become the border widths and its right and bottom
    // their negatives. Adding them shrinks the client rectangle, with the top shrinking by 2 less.
    CControlBar::CalcInsideRect(rect, TRUE);
    lpncsp->rgrc[0].left += rect.left;
    lpncsp->rgrc[0].top += rect.top - 2;
    lpncsp->rgrc[0].right += rect.right;
    lpncsp->rgrc[0].bottom += rect.bottom;
}

void CXTPStatusBar::OnSize(UINT, int, int)
{
    // Default lets the native control resize first, so the parts are laid out on the new width.
    Default();
    UpdateAllPanes(TRUE, FALSE);
    Invalidate(FALSE);
}

void CXTPStatusBar::OnWindowPosChanging(WINDOWPOS* lpWndPos)
{
    // The native control draws no border lines: none move with the size.
    const DWORD dwStyle = m_dwStyle;
    m_dwStyle &= ~CBRS_BORDER_ANY;
    CControlBar::OnWindowPosChanging(lpWndPos);
    // The saved style is restored right after, so the border bits stay set for layout and
    // painting.
    m_dwStyle = dwStyle;
}

BOOL CXTPStatusBar::OnEraseBkgnd(CDC* pDC)
{
    // With a paint manager, OnPaint fills the background itself, so no erase is done here.
    if (GetPaintManager() != nullptr)
        return TRUE;
    return CControlBar::OnEraseBkgnd(pDC);
}

void CXTPStatusBar::OnPaint()
{
    // Pending text is sent first on both paths, so text set without an update shows at the next
    // paint.
    UpdateAllPanes(FALSE, TRUE);
    CXTPPaintManager* pPaintManager = GetPaintManager();
    if (pPaintManager == nullptr) {
        Default();
        return;
    }
    CPaintDC paintDC(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Everything is drawn into an offscreen DC the size of the client area.
    CXTOffscreenDC dc(&paintDC, rcClient);
    pPaintManager->FillStatusBar(&dc, this);
    // The last visible pane is found first because its border is drawn as the last one.
    int nLastVisible = -1;
    for (int i = 0; i < GetPaneCount(); ++i)
        if (m_arrPanes[i]->m_bVisible)
            nLastVisible = i;
    for (int i = 0; i < GetPaneCount(); ++i) {
        CXTPStatusBarPane* pPane = m_arrPanes[i];
        if (!pPane->m_bVisible)
            continue;
        CRect rcItem;
        GetItemRect(i, &rcItem);
        if (!(pPane->m_nStyle & SBPS_NOBORDERS))
            pPaintManager->DrawStatusBarPaneBorder(&dc, rcItem, i == nLastVisible);
        DrawPaneEntry(&dc, i, rcItem);
    }
    // The grip is drawn after the panes.
    if (HasVisibleGripper())
        DrawStretch(&dc, rcClient);
}

void CXTPStatusBar::DrawPaneEntry(CDC* pDC, int nIndex, CRect rcItem)
{
    if (CXTPStatusBarPane* pPane = GetPane(nIndex))
        pPane->Draw(pDC, rcItem);
}

void CXTPStatusBar::DrawStretch(CDC* pDC, CRect& rcClient)
{
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        pPaintManager->DrawStatusBarGripper(pDC, rcClient);
}

LRESULT CXTPStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // Window text is the text of the first pane with id 0. The result is -1 when there is no such
    // pane or its text cannot be set, as with a hidden pane.
    const int nIndex = CommandToIndex(0);
    if (nIndex < 0)
        return -1;
    return SetPaneText(nIndex, reinterpret_cast<LPCTSTR>(lParam), TRUE) ? 0 : -1;
}

LRESULT CXTPStatusBar::OnGetText(WPARAM wParam, LPARAM lParam)
{
    auto* pszOut = reinterpret_cast<LPTSTR>(lParam);
    // wParam is the buffer size in characters, including the terminating zero; a zero size writes
    // nothing.
    if (wParam == 0 || pszOut == nullptr)
        return 0;
    const int nIndex = CommandToIndex(0);
    const CString strText = nIndex >= 0 ? m_arrPanes[nIndex]->GetText() : CString();
    // Longer text is cut: a 5 character buffer and "Ready now" copy 4 characters plus the zero,
    // and 4 is returned.
    const int nCopied = std::min(strText.GetLength(), static_cast<int>(wParam) - 1);
    wmemcpy(pszOut, strText.GetString(), static_cast<size_t>(nCopied));
    pszOut[nCopied] = 0;
    // The characters copied, without the terminating zero, as for any window.
    return nCopied;
}

LRESULT CXTPStatusBar::OnGetTextLength(WPARAM, LPARAM)
{
    const int nIndex = CommandToIndex(0);
    // 0 when no pane has id 0, matching the empty text OnGetText gives.
    return nIndex >= 0 ? m_arrPanes[nIndex]->GetText().GetLength() : 0;
}

LRESULT CXTPStatusBar::OnSetMinHeight(WPARAM wParam, LPARAM)
{
    // The native control applies the height; the value is also kept for CalcFixedLayout.
    const LRESULT lResult = Default();
    m_nMinHeight = static_cast<int>(wParam);
    return lResult;
}
