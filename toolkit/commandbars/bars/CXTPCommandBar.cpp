/*
 * Implements the base of every command bar window. Each bar owns a controls collection and looks
 * up shared things along its parent chain: command bars, site, paint and image managers resolve
 * from the bar itself, then its root parent, then the command bars, and the managers finally fall
 * back to a global default. Lifetime is by reference count: the window procedure holds the bar
 * during each message, and the final release destroys the window before deleting. Creation
 * registers the bar as a customize drop target and destruction unregisters it, so a drag never
 * points at a dead bar.
 */
#include "CXTPCommandBar.h"

#include "CCmdTargetHold.h"
#include "CXTPBarsExchangeParams.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"

#include "CXTPControl.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPControls.h"
#include "CXTPImageManager.h"
#include "CXTPPaintManager.h"
#include "CXTPMouseTracker.h"
#include "CXTPPropExchangeSection.h"
#include "CXTPToolTipContext.h"
#include "CXTPWindowHookManager.h"
#include "PropExchangeHelpers.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPCommandBar, CWnd)

BEGIN_MESSAGE_MAP(CXTPCommandBar, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdate)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_TIMER()
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(CXTPCommandBar, CWnd)
    INTERFACE_PART(CXTPCommandBar, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPCommandBar, IID_IDispatch, Accessible)
END_INTERFACE_MAP()

CXTPCommandBar::CXTPCommandBar()
{
    // The bar holds the collection by reference; the destructor and Copy release it.
    m_pControls = new CXTPControls();
    m_pControls->SetParent(this);
}

CXTPCommandBar::~CXTPCommandBar()
{
    // Before deletion tracking ends, window hooks kept for this bar go and the mouse tracker
    // forgets it, so no later message or hook reaches the freed object.
    if (m_bTracking != xtpTrackingOff)
        SetTrackingMode(xtpTrackingOff, TRUE, FALSE);
    CXTPWindowHookManager::Instance().RemoveAll(this);
    CXTPMouseTracker* pMouseTracker = CXTPMouseTracker::GetThreadTracker();
    if (pMouseTracker->GetLastSelectingBar() == this)
        pMouseTracker->SetLastSelectingBar(nullptr);
    if (m_pControls) {
        // Controls are emptied and unparented before the release, in case another reference keeps
        // the collection alive past the bar.
        m_pControls->RemoveAll();
        m_pControls->SetParent(nullptr);
        m_pControls->InternalRelease();
    }
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    if (m_pToolTipContext)
        m_pToolTipContext->InternalRelease();
}

void CXTPCommandBar::OnFinalRelease()
{
    // The destroy's own messages hold and release the bar (WindowProc): the
    // count must not reach zero twice.
    InternalAddRef();
    // Destroying the window sends messages through WindowProc, whose hold would drop the count
    // again; the extra reference taken first keeps that from deleting the bar a second time.
    if (GetSafeHwnd())
        DestroyWindow();
    delete this;
}

LRESULT CXTPCommandBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler may release the bar's last reference (a frame closed from
    // one of its messages, a torn-off bar closed by its own close button):
    // the bar lives to the end of the dispatch, default handling included.
    CCmdTargetHold hold(this);
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CXTPCommandBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The tooltip context sees every message before normal dispatch, so it can follow the mouse
    // for tips.
    if (m_pToolTipContext)
        m_pToolTipContext->FilterToolTipMessage(this, message, wParam, lParam);
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

int CXTPCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bars of command bars share their owner's tooltip context; a bar
    // without command bars shows the framework's tips.
    if (CXTPCommandBars* pCommandBars = GetCommandBars()) {
        CXTPToolTipContext* pContext = pCommandBars->GetToolTipContext();
        // A bar of the command bars takes customize drags; a list-box bar does not.
        if (m_barPosition != xtpBarListBox)
            pCommandBars->GetDropSource()->RegisterDropTarget(this);
        // The shared context gets a reference before the bar's own is released, so replacing the
        // context with itself never frees it.
        if (pContext && pContext != m_pToolTipContext) {
            pContext->InternalAddRef();
            if (m_pToolTipContext)
                m_pToolTipContext->InternalRelease();
            m_pToolTipContext = pContext;
        }
    } else if (m_barType != xtpBarTypePopup) {
        EnableToolTips(TRUE);
    }
    return 0;
}

void CXTPCommandBar::OnDestroy()
{
    // Destruction mirrors creation: tracking ends and the bar leaves the drop targets, which also
    // clears it as the current target of a running drag.
    if (m_bTracking != xtpTrackingOff)
        SetTrackingMode(xtpTrackingOff, TRUE, FALSE);
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->GetDropSource()->UnregisterDropTarget(this);
    CWnd::OnDestroy();
}

CXTPControl* CXTPCommandBar::GetAt(int nIndex) const
{
    return m_pControls->GetAt(nIndex);
}

CXTPCommandBars* CXTPCommandBar::GetCommandBars() const
{
    // Walks up the parent chain, so a popup finds the command bars of the bar that opened it; null
    // when no bar in the chain has any.
    for (const CXTPCommandBar* pBar = this; pBar; pBar = pBar->GetParentCommandBar()) {
        if (pBar->m_pCommandBars)
            return pBar->m_pCommandBars;
    }
    return nullptr;
}

CXTPCommandBar* CXTPCommandBar::GetRootParent()
{
    CXTPCommandBar* pRoot = this;
    while (CXTPCommandBar* pParent = pRoot->GetParentCommandBar())
        pRoot = pParent;
    return pRoot;
}

BOOL CXTPCommandBar::IsCustomizeMode() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->IsCustomizeMode();
}

BOOL CXTPCommandBar::IsKeyboardCuesVisible() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    // Without command bars the keyboard cues always show.
    return pCommandBars == nullptr || pCommandBars->IsKeyboardCuesVisible();
}

BOOL CXTPCommandBar::IsHelpMode() const
{
    // Context help is the mode of the command bars' frame; the plain command
    // bars hand out no frame.
    return FALSE;
}

CXTPControl* CXTPCommandBar::GetCustomizeSelected() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    return pCommandBars != nullptr && pCommandBars->IsCustomizeMode() ? pCommandBars->GetCustomizeSelection() : nullptr;
}

CWnd* CXTPCommandBar::GetSite()
{
    // Site order: the command bars' site, the root's explicit owner, the root window's owner, then
    // the application's main window.
    if (CXTPCommandBars* pCommandBars = GetCommandBars(); pCommandBars && pCommandBars->GetSite())
        return pCommandBars->GetSite();
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pOwner)
        return pRoot->m_pOwner;
    if (pRoot->GetSafeHwnd()) {
        if (CWnd* pOwner = pRoot->GetOwner())
            return pOwner;
    }
    return AfxGetMainWnd();
}

CWnd* CXTPCommandBar::GetOwnerSite()
{
    CXTPCommandBar* pRoot = GetRootParent();
    // A notify owner set on the root, as TrackPopupMenu does, takes notifications ahead of the
    // site.
    return pRoot->m_pNotifyOwner ? pRoot->m_pNotifyOwner : pRoot->GetSite();
}

CXTPPaintManager* CXTPCommandBar::GetPaintManager()
{
    if (m_pPaintManager)
        return m_pPaintManager;
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pPaintManager)
        return pRoot->m_pPaintManager;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetPaintManager();
    return CXTPPaintManager::GetGlobalPaintManager();
}

// The bar takes over the reference passed in and refreshes its metrics; null makes GetPaintManager
// fall back to the inherited lookup.
void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager)
{
    if (m_pPaintManager)
        m_pPaintManager->InternalRelease();
    m_pPaintManager = pPaintManager;
    if (m_pPaintManager)
        m_pPaintManager->RefreshMetrics();
}

CXTPImageManager* CXTPCommandBar::GetImageManager()
{
    if (m_pImageManager)
        return m_pImageManager;
    CXTPCommandBar* pRoot = GetRootParent();
    if (pRoot->m_pImageManager)
        return pRoot->m_pImageManager;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        return pCommandBars->GetImageManager();
    return XTPImageManager();
}

// Takes over the passed reference like SetPaintManager, without any refresh.
void CXTPCommandBar::SetImageManager(CXTPImageManager* pImageManager)
{
    if (m_pImageManager)
        m_pImageManager->InternalRelease();
    m_pImageManager = pImageManager;
}

CSize CXTPCommandBar::GetBarIconSize() const
{
    const CSize szIcons = GetIconSize();
    // An unset icon width means the default: for example an icon size of 0×0 gives 16×16.
    return szIcons.cx > 0 ? szIcons : CSize(16, 16);
}

CSize CXTPCommandBar::GetButtonSize() const
{
    if (m_szButtons.cx > 0)
        return m_szButtons;
    const CSize szIcons = GetBarIconSize();
    // Without an explicit button size, buttons are the icon size plus 7: 16×16 icons give 23×23
    // buttons.
    return CSize(szIcons.cx + 7, szIcons.cy + 7);
}

void CXTPCommandBar::UnlockRedraw()
{
    // Locks nest, so only the unlock that brings the count back to zero repaints; an unlock
    // without a lock does nothing.
    if (m_nLockRedraw > 0 && --m_nLockRedraw == 0 && GetSafeHwnd())
        Invalidate(FALSE);
}

void CXTPCommandBar::RedrawNow()
{
    if (GetSafeHwnd())
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CXTPCommandBar::InvalidateParents()
{
    // Invalidates this bar and every parent bar that has a window, since a change inside a popup
    // can show in the bars above it.
    for (CXTPCommandBar* pBar = this; pBar; pBar = pBar->GetParentCommandBar()) {
        if (pBar->GetSafeHwnd())
            pBar->Invalidate(FALSE);
    }
}

BOOL CXTPCommandBar::IsRTL() const
{
    return GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
}

int CXTPCommandBar::IsPointInBar(CPoint point) const
{
    if (!GetSafeHwnd())
        return 0;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return rcWindow.PtInRect(point) ? 1 : 0;
}

void CXTPCommandBar::AddToBarList(CXTPCommandBarList* pList)
{
    if (!pList->Find(this))
        pList->AddTail(this);
}

void CXTPCommandBar::SetStatusText(const CString& strText)
{
    // The owner's option can switch status texts off; a bar without command bars always sends
    // them.
    if (CXTPCommandBars* pCommandBars = GetCommandBars();
        pCommandBars && !pCommandBars->GetCommandBarsOptions()->bShowStatusTexts)
        return;
    CWnd* pSite = GetSite();
    if (!pSite || !pSite->GetSafeHwnd())
        return;
    // A non-empty text is shown on the site's status bar; an empty one brings back the idle
    // message.
    if (!strText.IsEmpty())
        pSite->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(strText.GetString()));
    else
        pSite->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE, 0);
}

// Tells the site of the selection, with a null control on deselect, then sets the control's
// description as status text unless m_nStatusIndex already marks that control; a deselect of the
// marked control only clears the mark.
void CXTPCommandBar::OnControlSelected(int bSelected, CXTPControl* pControl)
{
    if (!pControl)
        return;
    if (CWnd* pSite = GetSite()) {
        if (pSite->GetSafeHwnd())
            pSite->SendMessage(WM_CMDBARS_CONTROLSELECTED, bSelected ? reinterpret_cast<WPARAM>(pControl) : 0, 0);
    }
    if (pControl->GetIndex() != m_nStatusIndex) {
        m_nStatusIndex = -1;
        SetStatusText(bSelected ? pControl->GetDescription() : CString());
    } else if (bSelected <= 0) {
        m_nStatusIndex = -1;
    }
}

void CXTPCommandBar::OnControlsChanged()
{
    // Control indices may have changed, so the selection and open popup indices reset and a new
    // layout is requested.
    m_nSelected = -1;
    m_nPopuped = -1;
    DelayLayout();
}

BOOL CXTPCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveControls)
{
    if (!pMenu || !::IsMenu(pMenu->GetSafeHmenu()))
        return FALSE;
    if (bRemoveControls) {
        // The open popup belongs to a control that goes now.
        SetPopuped(-1);
        m_pControls->RemoveAll();
    }
    m_pControls->AddMenuItems(pMenu);
    if (GetSafeHwnd()) {
        // Flags the parent frame to lay out and notify on its next idle pass, so the new menu
        // items get updated.
        if (CFrameWnd* pFrame = GetParentFrame())
            pFrame->m_nIdleFlags |= CFrameWnd::idleLayout | CFrameWnd::idleNotify;
    }
    return TRUE;
}

void CXTPCommandBar::DoPropExchange(CXTPPropExchange* pPX)
{
    PX_Int(pPX, L"Type", m_barType, xtpBarTypeNormal);
    PX_Int(pPX, L"Position", m_barPosition, xtpBarTop);
    PX_Int(pPX, L"BarID", m_nBarID, 0);
    PX_DWord(pPX, L"Flags", m_dwFlags, 0);
    PX_DWord(pPX, L"Style", m_dwStyle, 0);
    PX_String(pPX, L"Title", m_strTitle, L"");
    PX_Bool(pPX, L"Customizable", m_bCustomizable, TRUE);
    PX_Int(pPX, L"MRUWidth", m_nMRUWidth, 0);
    // The icon size is exchanged only from schema 3 onwards, so older data keeps the current icon
    // size.
    if (pPX->m_nSchema > 2)
        PX_Size(pPX, L"IconSize", m_szIcons, CSize(0, 0));
    if (pPX->IsLoading()) {
        // Stored data is not trusted: a kind or place no bar has is damage.
        if (m_barType < xtpBarTypeMenuBar || m_barType > xtpBarTypePopup || m_barPosition < xtpBarTop ||
            m_barPosition > xtpBarNone)
            AfxThrowArchiveException(CArchiveException::genericException);
        // When loading with exchange parameters, the bar takes its command bars from them.
        if (const auto* pParams = static_cast<const CXTPBarsExchangeParams*>(pPX->m_pParameters))
            m_pCommandBars = pParams->pCommandBars;
    }
    CXTPPropExchangeSection pSection(pPX->GetSection(L"Controls"));
    m_pControls->DoPropExchange(pSection.get());
}

// Copies the settings and replaces this bar's controls with a duplicate of the source's, recursing
// into popups when bRecursive is set; the source keeps its own controls.
void CXTPCommandBar::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    m_barType = pCommandBar->m_barType;
    m_barPosition = pCommandBar->m_barPosition;
    m_nBarID = pCommandBar->m_nBarID;
    m_dwFlags = pCommandBar->m_dwFlags;
    m_dwStyle = pCommandBar->m_dwStyle;
    m_strTitle = pCommandBar->m_strTitle;
    m_bCustomizable = pCommandBar->m_bCustomizable;
    m_nMRUWidth = pCommandBar->m_nMRUWidth;
    m_szIcons = pCommandBar->m_szIcons;
    m_szButtons = pCommandBar->m_szButtons;
    m_pCommandBars = pCommandBar->m_pCommandBars;
    m_pControls->RemoveAll();
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = pCommandBar->m_pControls->Duplicate(bRecursive);
    m_pControls->SetParent(this);
}

CXTPCommandBar* CXTPCommandBar::Clone(BOOL bRecursive)
{
    // The clone is of the same runtime class, created through dynamic creation, and then filled by
    // Copy.
    auto* pBar = static_cast<CXTPCommandBar*>(GetRuntimeClass()->CreateObject());
    pBar->Copy(this, bRecursive);
    return pBar;
}

LRESULT CXTPCommandBar::OnHelpHitTest(WPARAM /*wParam*/, LPARAM lParam)
{
    // The command under the point, whatever the tip options say: help is
    // wanted where tips are switched off too.
    CXTPControl* pControl = m_pControls->HitTest(CPoint(lParam));
    const int nId = pControl ? pControl->GetID() : 0;
    // Help ids: 0x10000 plus the command id for a control, else 0x50000 plus the bar's control id,
    // else 0; for example command 100 gives 0x10064.
    if (nId > 0)
        return 0x10000 + nId;
    const int nCtrlId = GetDlgCtrlID();
    return nCtrlId != 0 ? 0x50000 + nCtrlId : 0;
}

LRESULT CXTPCommandBar::OnNcHitTest(CPoint point)
{
    if (!IsHelpMode())
        return CWnd::OnNcHitTest(point);
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    CXTPControl* pControl = m_pControls->HitTest(ptClient);
    // In help mode a popup control without a command id of its own answers HTMENU; every other
    // point answers HTCLIENT.
    if (pControl && pControl->GetID() <= 0 && pControl->GetType() >= xtpControlPopup &&
        pControl->GetType() <= xtpControlSplitButtonPopup)
        return HTMENU;
    return HTCLIENT;
}

void CXTPCommandBar::OnNcLButtonDown(UINT nHitTest, CPoint point)
{
    if (!IsHelpMode()) {
        CWnd::OnNcLButtonDown(nHitTest, point);
        return;
    }
    // In help mode a non-client click becomes a client click at the same place, so help can be
    // asked for there too.
    ScreenToClient(&point);
    OnLButtonDown(0, point);
}
