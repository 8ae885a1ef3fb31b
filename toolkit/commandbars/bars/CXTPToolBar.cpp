/*
 * The toolbar's core behaviour lives here. It creates the drag context the first time flags are
 * set. It takes its icon size and text mode from its own settings or else from the owner's
 * options. It fills itself from a toolbar resource and shows or hides itself, telling the owner's
 * layout and site. It docks or floats through the owner, stores its flags according to the schema,
 * and goes back to its initial controls on Reset.
 */
#include "CXTPToolBar.h"

#include "CXTPBarDragContext.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPPropExchange.h"
#include "CXTPResourceManager.h"
#include "PropExchangeHelpers.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPToolBar, CXTPCommandBar)

BEGIN_MESSAGE_MAP(CXTPToolBar, CXTPCommandBar)
    ON_WM_RBUTTONDOWN()
    ON_WM_NCCREATE()
    ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CXTPToolBar::CXTPToolBar()
{
    m_dwStyle = CBRS_GRIPPER;
    m_bCloseable = TRUE;
}

CXTPToolBar::~CXTPToolBar()
{
    // SetFlags creates the drag context and the bar owns it; a bar that was never given flags
    // holds null, which delete ignores.
    delete m_pDragContext;
}

void CXTPToolBar::SetFlags(DWORD dwFlags)
{
    // Only the first call creates the context; later calls change only the flags.
    if (!m_pDragContext)
        m_pDragContext = new CXTPBarDragContext(this);
    m_dwFlags = dwFlags;
}

void CXTPToolBar::SetShowTextBelowIcons(int nMode)
{
    m_nDerivedMode = nMode;
    DelayLayout();
}

int CXTPToolBar::GetShowTextBelowIcons() const
{
    // Modes 0 and 1 are returned as they were set. Mode 2 follows the owner's option and gives 0
    // when there is no owner.
    if (m_nDerivedMode != 2)
        return m_nDerivedMode;
    const CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars ? pCommandBars->GetCommandBarsOptions()->bShowTextBelowIcons : 0;
}

CSize CXTPToolBar::GetBarIconSize() const
{
    const CXTPCommandBars* pCommandBars = GetCommandBars();
    // With no owner, the bar's own size is used if it has a width, otherwise 16x16.
    if (!pCommandBars)
        return m_szIcons.cx > 0 ? m_szIcons : CSize(16, 16);
    const CXTPCommandBarsOptions* pOptions = pCommandBars->GetCommandBarsOptions();
    if (m_barType == xtpBarTypePopup)
        return m_szIcons.cx > 0 ? m_szIcons : pOptions->szPopupIcons;

    // The bar's own size comes first, then the options' size, then 16x16. Large icons win only
    // when the bar has no fixed button width: the options' large size, or else double the size
    // chosen above (16x16 becomes 32x32).
    CSize szIcons = m_szIcons.cx > 0 ? m_szIcons : pOptions->szIcons.cx > 0 ? pOptions->szIcons : CSize(16, 16);
    if (pOptions->bLargeIcons && m_szButtons.cx == 0)
        szIcons = pOptions->szLargeIcons.cx > 0 ? pOptions->szLargeIcons : CSize(szIcons.cx * 2, szIcons.cy * 2);
    return szIcons;
}

BOOL CXTPToolBar::LoadToolBar(UINT nIDResource, BOOL bLoadIcons)
{
    // The id is set even when loading fails; Reset needs it to reload the resource.
    m_nBarID = static_cast<int>(nIDResource);
    if (!LoadToolBarResource(nIDResource, bLoadIcons))
        return FALSE;
    // The original set is made only after a successful load; Reset and the add/remove list go by
    // it.
    m_pControls->CreateOriginalControls();
    return TRUE;
}

void CXTPToolBar::SetVisible(BOOL bVisible)
{
    // Setting the same state again returns at once, so nobody is told and no layout is redone.
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    if (!bVisible && m_bTracking != xtpTrackingOff)
        EndTracking();
    if (GetSafeHwnd())
        ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);

    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return;
    // Only a docked bar takes room in the frame's layout.
    if (m_pDockBar)
        pCommandBars->RecalcFrameLayout();
    // The site gets the bar itself as wParam and the new state as lParam.
    if (CWnd* pFrame = pCommandBars->GetSite(); pFrame && pFrame->GetSafeHwnd())
        pFrame->SendMessage(WM_CMDBARS_VISIBILITYCHANGED, reinterpret_cast<WPARAM>(this), bVisible);
    // A bar torn off a popup lives only while it is shown.
    if (!bVisible && m_bTearOff)
        pCommandBars->RemoveCommandBar(this);
}

BOOL CXTPToolBar::SetPosition(int barPosition)
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return FALSE;
    // Positions from xtpBarTop to xtpBarRight dock into that side, and floating goes through the
    // owner; any other value fails with nothing changed.
    if (barPosition >= xtpBarTop && barPosition <= xtpBarRight)
        return pCommandBars->DockCommandBar(this, barPosition);
    if (barPosition == xtpBarFloating)
        return pCommandBars->FloatCommandBar(this);
    return FALSE;
}

void CXTPToolBar::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPCommandBar::DoPropExchange(pPX);
    PX_Bool(pPX, L"BuiltIn", m_bBuiltIn, TRUE);
    PX_Bool(pPX, L"TearOff", m_bTearOff, FALSE);
    // Closeable exists only above schema 6. Older data loads as closeable, and storing at an older
    // schema writes nothing for it.
    if (pPX->m_nSchema > 6)
        PX_Bool(pPX, L"Closeable", m_bCloseable, TRUE);
    else if (pPX->IsLoading())
        m_bCloseable = TRUE;
    // ContextMenuPresent follows the same rule, starting above schema 7.
    if (pPX->m_nSchema > 7)
        PX_Bool(pPX, L"ContextMenuPresent", m_bContextMenuPresent, TRUE);
    else if (pPX->IsLoading())
        m_bContextMenuPresent = TRUE;
}

// Only a bar without a drag context (never given flags) handles Tab itself; other keys and other
// bars go to the base.
int CXTPToolBar::OnKeyDown(UINT nChar, LPARAM lParam)
{
    // A bar placed in a dialog passes Tab on to the dialog's next tab stop.
    if (m_pDragContext || nChar != VK_TAB)
        return CXTPCommandBar::OnKeyDown(nChar, lParam);
    CWnd* pParent = GetParent();
    if (!pParent)
        return CXTPCommandBar::OnKeyDown(nChar, lParam);
    // Holding Shift moves to the previous tab stop instead of the next.
    const BOOL bPrevious = ::GetKeyState(VK_SHIFT) < 0;
    HWND hwndNext = ::GetNextDlgTabItem(pParent->GetSafeHwnd(), m_hWnd, bPrevious);
    // With no other tab stop, the focus stays where it is; either way the key counts as handled.
    if (hwndNext && hwndNext != m_hWnd) {
        ::SetFocus(hwndNext);
        EndTracking();
    }
    return 1;
}

void CXTPToolBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    CXTPCommandBar::Copy(pCommandBar, bRecursive);
    // The toolbar's own fields are copied only when the source is a toolbar; the base class copies
    // the rest.
    if (auto* pToolBar = DYNAMIC_DOWNCAST(CXTPToolBar, pCommandBar)) {
        m_bBuiltIn = pToolBar->m_bBuiltIn;
        m_bTearOff = pToolBar->m_bTearOff;
        m_bCloseable = pToolBar->m_bCloseable;
    }
}

void CXTPToolBar::Reset()
{
    // Only a built-in, customizable bar with a positive id resets; any other bar returns without
    // asking.
    if (!m_bBuiltIn || m_nBarID <= 0 || !m_bCustomizable)
        return;
    CString strPrompt;
    GetResourceManager()->FetchString(strPrompt, XTP_IDS_CONFIRM_RESETTOOLBAR);
    CString strMessage;
    strMessage.Format(strPrompt, m_strTitle.GetString());
    if (AfxMessageBox(strMessage, MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
        return;

    // When there is an original set, the controls are rebuilt as clones of it with temporary
    // controls left out. Without one, the resource is loaded again by the bar id, without icons.
    if (CXTPControls* pOriginal = m_pControls->GetOriginalControls()) {
        m_pControls->RemoveAll();
        for (int i = 0; i < pOriginal->GetCount(); i++) {
            if (!pOriginal->GetAt(i)->IsTemporary())
                m_pControls->AddClone(pOriginal->GetAt(i));
        }
    } else {
        LoadToolBarResource(static_cast<UINT>(m_nBarID), FALSE);
    }
    // State and layout are refreshed so the new controls show their current state at their proper
    // sizes.
    OnUpdateCmdUI();
    OnRecalcLayout();
}

void CXTPToolBar::OnSetPreviewMode(BOOL bPreview)
{
    // A repeated call changes nothing, so a second entry into preview cannot overwrite the
    // remembered visibility.
    if (m_bPreviewMode == bPreview)
        return;
    m_bPreviewMode = bPreview;
    // Only the window goes: the preview is no user's hiding, so nobody is
    // told and a tear-off bar stays in the owner's list.
    if (bPreview) {
        // The visibility at entry is remembered; a bar that was already hidden stays hidden after
        // the preview.
        m_bPreviewVisible = m_bVisible;
        if (!m_bVisible)
            return;
        if (m_bTracking != xtpTrackingOff)
            EndTracking();
        m_bVisible = FALSE;
        if (GetSafeHwnd())
            ShowWindow(SW_HIDE);
        return;
    }
    if (!m_bPreviewVisible)
        return;
    m_bVisible = TRUE;
    if (GetSafeHwnd())
        ShowWindow(SW_SHOWNA);
    // Popups take no room in the frame, so only other bar types ask the frame for a new layout.
    if (m_barType != xtpBarTypePopup) {
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->RecalcLayout();
    }
}

int CXTPToolBar::GetItemIndex(CXTPControls* pControls, CXTPControl* pControl, int nStart)
{
    // A null control matches nothing, and so does an nStart past the end.
    if (!pControl)
        return -1;
    for (int i = nStart; i < pControls->GetCount(); i++) {
        CXTPControl* pItem = pControls->GetAt(i);
        if (pItem->GetID() == pControl->GetID() && pItem->GetType() == pControl->GetType())
            return i;
    }
    return -1;
}
