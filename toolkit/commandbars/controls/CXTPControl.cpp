/*
 * Implements the base control of a command bar. It provides setters that ask the parent bar for a
 * delayed layout or redraw, parsing of prompt and caption texts, and comparing and copying of
 * settings. It also runs the command, runs two modal mouse loops (tracking a click and resizing
 * while customizing), handles dragging in customize mode, and answers IAccessible queries.
 * m_pParent links the control to everything else: paint and image managers come from it, with the
 * global ones used when there is no bar. Calls that may run the command or pump messages hold the
 * control and its bar with CCmdTargetHold until they end.
 */
#include "CXTPControl.h"

#include "CCmdTargetHold.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPControls.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPImageManager.h"
#include "CXTPMenuSoundPlayer.h"
#include "CXTPPaintManager.h"
#include "CXTPPopupBar.h"
#include "CXTPResourceManager.h"
#include "FontHelpers.h"
#include "ModalLoopMessage.h"

#include <algorithm>
#include <windowsx.h>

IMPLEMENT_XTP_COMMANDBAR(CXTPControl, CCmdTarget)

CXTPMenuSoundPlayer* (*CXTPControl::s_pfnSoundPlayer)() = &XTPSoundManager;

BEGIN_INTERFACE_MAP(CXTPControl, CCmdTarget)
    INTERFACE_PART(CXTPControl, IID_IAccessible, Accessible)
    INTERFACE_PART(CXTPControl, IID_IDispatch, Accessible)
END_INTERFACE_MAP()

namespace {

// Clears the target, then copies every key/value pair, so the target ends up holding exactly the
// source's entries.
void CopyDocTemplateMap(CXTPControl::CDocTemplateMap& target, const CXTPControl::CDocTemplateMap& source)
{
    target.RemoveAll();
    POSITION pos = source.GetStartPosition();
    while (pos) {
        UINT nKey = 0;
        BOOL bValue = FALSE;
        source.GetNextAssoc(pos, nKey, bValue);
        target.SetAt(nKey, bValue);
    }
}

// The BSTR belongs to the caller, who frees it with SysFreeString.
BSTR AllocText(const CString& str) { return ::SysAllocString(str.GetString()); }

} // namespace

CXTPControl::CXTPControl()
{
    // 17 buckets each; FALSE defers allocating the table until the first entry.
    m_mapDocTemplatesAssigned.InitHashTable(17, FALSE);
    m_mapDocTemplatesExcluded.InitHashTable(17, FALSE);
}

CXTPControl::~CXTPControl()
{
    m_mapDocTemplatesAssigned.RemoveAll();
    m_mapDocTemplatesExcluded.RemoveAll();
}

// Requests a layout even when the value is unchanged, unlike the setters below, which return
// early.
void CXTPControl::SetBeginGroup(BOOL bBeginGroup)
{
    m_bBeginGroup = bBeginGroup;
    DelayLayoutParent();
}

void CXTPControl::SetEnabled(BOOL bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    RedrawParent();
}

void CXTPControl::SetChecked(int nChecked)
{
    if (m_bChecked == nChecked)
        return;
    m_bChecked = nChecked;
    RedrawParent();
}

// Expanding again clears xtpHideExpand; collapsing does not set that flag here.
void CXTPControl::SetCollapsed(BOOL bCollapsed)
{
    m_bCollapsed = bCollapsed;
    if (!bCollapsed)
        m_dwHideFlags &= ~static_cast<DWORD>(xtpHideExpand);
}

void CXTPControl::SetDefaultItem(BOOL bDefaultItem)
{
    if (m_bDefaultItem == bDefaultItem)
        return;
    m_bDefaultItem = bDefaultItem;
    RedrawParent();
}

BOOL CXTPControl::GetPopuped() const
{
    // Both checks are needed: the parent's popuped index must equal this control's index, and that
    // slot must still hold this control, so a stale m_nIndex does not count.
    return m_pParent && m_pParent->GetPopupedIndex() == m_nIndex && m_pParent->GetAt(m_nIndex) == this;
}

void CXTPControl::SetID(int nId)
{
    // An unchanged id costs nothing. A string resource for the new id replaces the prompt texts
    // through SetPrompt before the id changes; without such a string the old texts stay.
    if (m_nId == nId)
        return;
    CString strPrompt;
    if (GetResourceManager()->FetchString(strPrompt, static_cast<UINT>(nId)))
        SetPrompt(strPrompt);
    m_nId = nId;
}

void CXTPControl::SetPrompt(LPCTSTR lpszPrompt)
{
    const CString strPrompt(lpszPrompt);
    if (strPrompt.IsEmpty())
        return;
    // Text before the first newline is the description and the rest is the tooltip. For "Saves the
    // file\nSave\nMore", nNewLine is 14 and nNext is 19, so the tooltip is Mid(15, 4) = "Save".
    // Without a newline, both fields get the whole prompt.
    const int nNewLine = strPrompt.Find(L'\n');
    if (nNewLine < 0) {
        m_strTooltipText = strPrompt;
        m_strDescriptionText = strPrompt;
    } else {
        m_strDescriptionText = strPrompt.Left(nNewLine);
        // Only the text up to a second newline belongs to the tooltip.
        const int nNext = strPrompt.Find(L'\n', nNewLine + 1);
        m_strTooltipText = nNext < 0 ? strPrompt.Mid(nNewLine + 1) : strPrompt.Mid(nNewLine + 1, nNext - nNewLine - 1);
    }
    // The caption is taken from the tooltip only when it is empty, so an explicit caption
    // survives.
    if (m_strCaption.IsEmpty())
        m_strCaption = m_strTooltipText;
}

void CXTPControl::SetCaption(LPCTSTR lpszCaption)
{
    CString strCaption(lpszCaption);
    // Text after a tab is kept as the automatic shortcut even when the caption itself is
    // unchanged: "&Open\tCtrl+O" gives caption "&Open" and shortcut "Ctrl+O". A caption without a
    // tab leaves the earlier automatic shortcut in place.
    const int nTab = strCaption.Find(L'\t');
    if (nTab >= 0) {
        m_strShortcutTextAuto = strCaption.Mid(nTab + 1);
        strCaption = strCaption.Left(nTab);
    }
    if (strCaption == m_strCaption)
        return;
    m_strCaption = strCaption;
    DelayLayoutParent();
}

CString CXTPControl::GetDisplayCaption() const
{
    return m_strCustomCaption.IsEmpty() ? m_strCaption : m_strCustomCaption;
}

CString CXTPControl::GetShortcutText() const
{
    return m_strShortcutText.IsEmpty() ? m_strShortcutTextAuto : m_strShortcutText;
}

int CXTPControl::GetEffectiveIconId() const
{
    // The order is the custom icon, then a positive icon id, then the command id; an icon id of 0
    // or below falls back to m_nId.
    if (m_nCustomIconId != 0)
        return m_nCustomIconId;
    return m_nIconId > 0 ? m_nIconId : m_nId;
}

CXTPImageManagerIcon* CXTPControl::GetImage(int nWidth)
{
    const int nImage = GetEffectiveIconId();
    // No icon id at all means no image, without asking the image manager.
    if (nImage == 0)
        return nullptr;
    CXTPImageManager* pImageManager = GetImageManager();
    return pImageManager ? pImageManager->GetImage(static_cast<UINT>(nImage), nWidth) : nullptr;
}

BOOL CXTPControl::IsCaptionVisible()
{
    // Popup bars always show captions. Elsewhere an empty caption never shows, an explicit caption
    // or icon style decides next, and otherwise the control type decides, with buttons showing
    // their caption only when they have no image.
    if (m_pParent && m_pParent->GetType() == xtpBarTypePopup)
        return TRUE;
    if (GetDisplayCaption().IsEmpty())
        return FALSE;
    const int nStyle = GetEffectiveStyle();
    if (nStyle == xtpButtonCaption || nStyle == xtpButtonIconAndCaption)
        return TRUE;
    if (nStyle == xtpButtonIcon)
        return FALSE;
    switch (m_controlType) {
    case xtpControlButton:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
    case xtpControlCustom:
        return GetImage(0) == nullptr;
    case xtpControlPopup:
    case xtpControlLabel:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CXTPControl::Compare(CXTPControl* pOther)
{
    if (!pOther)
        return FALSE;
    // Compares the effective style and icon rather than the stored ones. Of the hide flags only
    // the customize bit counts, so controls hidden for other reasons still compare equal.
    return GetEffectiveStyle() == pOther->GetEffectiveStyle() && m_controlType == pOther->m_controlType &&
           m_nId == pOther->m_nId && m_dwFlags == pOther->m_dwFlags && m_bBeginGroup == pOther->m_bBeginGroup &&
           GetEffectiveIconId() == pOther->GetEffectiveIconId() && m_strCaption == pOther->m_strCaption &&
           m_strTooltipText == pOther->m_strTooltipText && m_strDescriptionText == pOther->m_strDescriptionText &&
           m_strCustomCaption == pOther->m_strCustomCaption && m_buttonCustomStyle == pOther->m_buttonCustomStyle &&
           m_strParameter == pOther->m_strParameter &&
           (m_dwHideFlags & xtpHideCustomize) == (pOther->m_dwHideFlags & xtpHideCustomize);
}

void CXTPControl::Copy(CXTPControl* pControl, BOOL /*bRecursive*/)
{
    // Copies ids, flags, texts, icon ids, states and both document template maps. m_pParent,
    // m_nIndex, m_rcControl and the selected state are not copied, and bRecursive is ignored at
    // this level.
    m_nId = pControl->m_nId;
    m_nTag = pControl->m_nTag;
    m_dwFlags = pControl->m_dwFlags;
    m_controlType = pControl->m_controlType;
    m_strCaption = pControl->m_strCaption;
    m_strCustomCaption = pControl->m_strCustomCaption;
    m_strShortcutText = pControl->m_strShortcutText;
    m_strShortcutTextAuto = pControl->m_strShortcutTextAuto;
    m_strTooltipText = pControl->m_strTooltipText;
    m_strDescriptionText = pControl->m_strDescriptionText;
    m_nCustomIconId = pControl->m_nCustomIconId;
    m_nIconId = pControl->m_nIconId;
    m_bTemporary = pControl->m_bTemporary;
    m_strParameter = pControl->m_strParameter;
    m_strCategory = pControl->m_strCategory;
    m_dwHideFlags = pControl->m_dwHideFlags;
    m_bDefaultItem = pControl->m_bDefaultItem;
    m_bEnabled = pControl->m_bEnabled;
    m_bChecked = pControl->m_bChecked;
    m_buttonCustomStyle = pControl->m_buttonCustomStyle;
    m_buttonStyle = pControl->m_buttonStyle;
    m_bBeginGroup = pControl->m_bBeginGroup;
    m_bCloseSubMenuOnClick = pControl->m_bCloseSubMenuOnClick;
    CopyDocTemplateMap(m_mapDocTemplatesAssigned, pControl->m_mapDocTemplatesAssigned);
    CopyDocTemplateMap(m_mapDocTemplatesExcluded, pControl->m_mapDocTemplatesExcluded);
}

CXTPControl* CXTPControl::Clone(BOOL bRecursive)
{
    // Creates an object of this control's runtime class, so a derived control clones as its own
    // type, then fills it through Copy.
    auto* pControl = static_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
    pControl->Copy(this, bRecursive);
    return pControl;
}

CSize CXTPControl::GetSize(CDC* pDC)
{
    // Measuring and drawing share one paint manager call: FALSE returns the size only, and TRUE
    // paints.
    return GetPaintManager()->DrawControl(pDC, this, FALSE);
}

void CXTPControl::Draw(CDC* pDC)
{
    GetPaintManager()->DrawControl(pDC, this, TRUE);
}

BOOL CXTPControl::IsCustomizeMode() const
{
    return m_pParent ? m_pParent->IsCustomizeMode() : FALSE;
}

CXTPPaintManager* CXTPControl::GetPaintManager() const
{
    // A control without a bar uses the global paint manager.
    if (m_pParent)
        return m_pParent->GetPaintManager();
    return CXTPPaintManager::GetGlobalPaintManager();
}

CXTPImageManager* CXTPControl::GetImageManager() const
{
    if (m_pParent)
        return m_pParent->GetImageManager();
    return XTPImageManager();
}

void CXTPControl::DelayLayoutParent()
{
    // Asks for a delayed layout; unlike RedrawParent, it does not require the parent's window.
    if (m_pParent)
        m_pParent->DelayLayout();
}

void CXTPControl::RedrawParent()
{
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->DelayRedraw();
}

void CXTPControl::RedrawParentNow()
{
    if (m_pParent)
        m_pParent->RedrawNow();
}

BOOL CXTPControl::IsCursorOver() const
{
    // The cursor is converted to the parent's client coordinates, in which m_rcControl is kept.
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    m_pParent->ScreenToClient(&pt);
    return m_rcControl.PtInRect(pt);
}

void CXTPControl::NotifySite(int nCode)
{
    if (!m_pParent)
        return;
    CWnd* pOwner = m_pParent->GetOwnerSite();
    if (!pOwner)
        return;
    // Sent rather than posted, so the notify structure on the stack outlives its use.
    ControlNotify notify = {{nullptr, static_cast<UINT_PTR>(m_nId), static_cast<UINT>(nCode)}, this};
    pOwner->SendMessage(WM_CMDBARS_CONTROLNOTIFY, static_cast<WPARAM>(m_nId), reinterpret_cast<LPARAM>(&notify));
}

void CXTPControl::Execute()
{
    // The command's handler may take this control off its bar or release the
    // bar; both stay alive until the execution has finished with them.
    CCmdTargetHold holdControl(this);
    // Copied so the bar is still known if the command's handler changes m_pParent.
    CXTPCommandBar* pParent = m_pParent;
    CCmdTargetHold holdParent(pParent);

    s_pfnSoundPlayer()->Play(CXTPMenuSoundPlayer::MenuCommand);
    m_bPressed = 2;

    CXTPCommandBar* pRoot = pParent ? pParent->GetRootParent() : nullptr;
    CWnd* pOwner = pParent ? pParent->GetOwnerSite() : nullptr;
    const int nId = m_nId;

    // When the root bar has a return-command slot, the menus end and the id is written there, and
    // no notification or command is sent.
    if (pRoot && pRoot->GetReturnCmd()) {
        int* pReturnCmd = pRoot->GetReturnCmd();
        pRoot->EndMenus();
        *pReturnCmd = nId;
        return;
    }
    ControlNotify notify = {{nullptr, static_cast<UINT_PTR>(nId), CBN_XTP_EXECUTE}, this};
    // Adaptive menus show the commands used, and the submenus they are in.
    if (CXTPCommandBars* pCommandBars = pParent ? pParent->GetCommandBars() : nullptr) {
        if (nId != 0)
            pCommandBars->SetCommandUsed(static_cast<UINT>(nId));
        auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, pParent);
        if (CXTPControl* pOpener = pPopupBar ? pPopupBar->GetControlPopup() : nullptr; pOpener && pOpener->GetID() != 0)
            pCommandBars->SetCommandUsed(static_cast<UINT>(pOpener->GetID()));
    }
    // This one flag decides both whether the menus close now and whether the bar is updated after
    // the command.
    const BOOL bCloseMenus = m_bCloseSubMenuOnClick;
    if (bCloseMenus && pRoot)
        pRoot->EndMenus();
    // A control with id 0, or a bar without an owner site, sends nothing.
    if (nId == 0 || !pOwner)
        return;
    // WM_COMMAND goes out only when the notification got a zero result.
    if (pOwner->SendMessage(WM_CMDBARS_CONTROLNOTIFY, static_cast<WPARAM>(nId), reinterpret_cast<LPARAM>(&notify)) == 0)
        pOwner->SendMessage(WM_COMMAND, static_cast<WPARAM>(nId), 0);
    // A handler that took the control off its bar leaves nothing to update.
    if (!bCloseMenus && m_pParent == pParent && pParent) {
        pParent->OnUpdateCmdUI();
        pParent->RedrawNow();
    }
}

// Runs a modal loop while the button is down, with the mouse captured by the bar. Moves inside the
// control select it and moves outside deselect it. Other messages are dispatched, and losing the
// capture ends the loop. On release the click counts if the control is still selected and either
// the mouse never moved or its last position lies in rcTrack; an empty rcTrack means the control's
// own rectangle. Execute runs only after the pressed state is cleared and a redraw is requested.
void CXTPControl::TrackClick(CRect rcTrack)
{
    CXTPCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd())
        return;
    CCmdTargetHold holdControl(this);
    CCmdTargetHold holdBar(pBar);
    if (rcTrack.IsRectEmpty())
        rcTrack = m_rcControl;

    pBar->SetSelected(m_nIndex, FALSE);
    m_bPressed = 1;
    pBar->RedrawNow();
    ::SetCapture(pBar->m_hWnd);

    BOOL bClick = FALSE;
    BOOL bMoved = FALSE;
    CPoint ptLast(0, 0);
    MSG msg = {};
    while (NextLoopMessage(msg) == LoopMessage::Message) {
        if (msg.message == WM_LBUTTONUP) {
            bClick = GetSelected() != 0 && (!bMoved || rcTrack.PtInRect(ptLast));
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            bMoved = TRUE;
            ptLast = CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            if (OnSetSelected(m_rcControl.PtInRect(ptLast)))
                pBar->RedrawNow();
            continue;
        }
        ::DispatchMessageW(&msg);
        if (::GetCapture() != pBar->m_hWnd)
            break;
    }

    if (::GetCapture() == pBar->m_hWnd)
        ::ReleaseCapture();
    if (GetSelected()) {
        pBar->SetSelected(-1);
        m_bSelected = 0;
        pBar->SetStatusIndex(m_nIndex);
    }
    m_bPressed = 0;
    RedrawParent();
    if (bClick)
        Execute();
}

BOOL CXTPControl::OnLButtonDblClk(CPoint point)
{
    OnClick(FALSE, point);
    return TRUE;
}

// Returns TRUE only when the state changed. State 2 first clears the parent's popuped control.
BOOL CXTPControl::OnSetSelected(int bSelected)
{
    if (bSelected == m_bSelected)
        return FALSE;
    if (bSelected == 2 && m_pParent)
        m_pParent->SetPopuped(-1);
    m_bSelected = bSelected;
    if (m_pParent)
        m_pParent->OnControlSelected(bSelected, this);
    RedrawParent();
    return TRUE;
}

void CXTPControl::OnMouseHover()
{
    if (!m_pParent)
        return;
    // Clears the parent's popuped control. When that reports TRUE and a bar that is not a popup is
    // in tracking mode 2, tracking is switched off.
    if (m_pParent->SetPopuped(-1) && m_pParent->GetTrackingMode() == 2 && m_pParent->GetType() != xtpBarTypePopup)
        m_pParent->SetTrackingMode(FALSE, TRUE);
}

void CXTPControl::OnCustomizeDragOver(CXTPControl* /*pDataObject*/, CPoint /*point*/, DWORD& /*dropEffect*/)
{
    if (!m_pParent)
        return;
    m_pParent->SetPopuped(-1);
    m_pParent->SetSelected(-1);
}

// Returns the distance to the right edge when the point lies inside a resizable control but off
// its grips (at least 3 px from the left, more than 2 px from the right). On a grip it sets the
// resize cursor and returns 0. For a control spanning x 10 to 60, x = 30 gives 30, while x = 59
// sets the cursor.
int CXTPControl::OnCustomizeSetCursor(CPoint point)
{
    if (!IsResizable() || !m_rcControl.PtInRect(point))
        return 0;
    if (point.x - m_rcControl.left >= 3 && m_rcControl.right - point.x > 2)
        return m_rcControl.right - point.x;
    ::SetCursor(GetResourceManager()->FetchCursor(XTP_IDC_VRESIZE));
    return 0;
}

void CXTPControl::OnCustomizeMouseDown(CPoint point)
{
    CXTPCommandBars* pCommandBars = m_pParent ? m_pParent->GetCommandBars() : nullptr;
    if (!pCommandBars)
        return;
    // A press on the already selected resizable control resizes it when the press lands on a grip;
    // otherwise the control is selected and dragged.
    if (pCommandBars->GetCustomizeSelection() == this && IsResizable() && CustomizeResize(point))
        return;
    CCmdTargetHold hold(this);
    pCommandBars->SetCustomizeSelection(this);
    const int nResult = pCommandBars->GetDropSource()->DoDragDrop(this, FALSE);
    CXTPCommandBar* pBar = m_pParent;
    // A drag that ended with no effect or as a move takes the control off its bar, provided it
    // still has one.
    if (pBar != nullptr && (nResult == XTP_DROPEFFECT_NONE || nResult == XTP_DROPEFFECT_MOVE)) {
        CCmdTargetHold holdBar(pBar);
        pBar->SetPopuped(-1);
        pBar->SetSelected(-1);
        if (pCommandBars->GetCustomizeSelection() == this)
            pCommandBars->SetCustomizeSelection(nullptr);
        // The group marks stay where the user sees them once the control is gone.
        CXTPControls* pControls = pBar->GetControls();
        const int nCount = pControls->GetCount();
        // The second rule runs last, so when the first control goes, its successor never starts a
        // group, even if the first control had begun one.
        if (m_bBeginGroup && m_nIndex < nCount - 1)
            pControls->GetAt(m_nIndex + 1)->SetBeginGroup(TRUE);
        if (m_nIndex == 0 && nCount >= 2)
            pControls->GetAt(1)->SetBeginGroup(FALSE);
        pControls->Remove(this);
        pBar->OnRecalcLayout();
    }
    pCommandBars->SetCustomizeSelection(pCommandBars->GetCustomizeSelection());
}

// Resizes the control by a grip within 2 px of either edge, drawing a 2-pixel inverted frame on
// the desktop until the button is released. Each move inverts the old frame, which erases it, and
// then draws the new one; the inversion after the loop erases the last frame. Escape or a lost
// capture cancels the resize. Returns TRUE once a grip was hit, whether or not the width changed.
BOOL CXTPControl::CustomizeResize(CPoint point)
{
    CXTPCommandBar* pBar = m_pParent;
    if (!pBar || !pBar->GetSafeHwnd() || !m_rcControl.PtInRect(point))
        return FALSE;
    const BOOL bLeftGrip = point.x - m_rcControl.left <= 2;
    const BOOL bRightGrip = m_rcControl.right - point.x <= 2;
    if (!bLeftGrip && !bRightGrip)
        return FALSE;
    CCmdTargetHold holdControl(this);
    CCmdTargetHold holdBar(pBar);

    pBar->RedrawNow();
    CRect rcStart = m_rcControl;
    pBar->ClientToScreen(&rcStart);
    CPoint ptStart = point;
    pBar->ClientToScreen(&ptStart);
    ::SetCapture(pBar->m_hWnd);
    ::SetCursor(GetResourceManager()->FetchCursor(XTP_IDC_VRESIZE));
    HWND hwndDesktop = ::GetDesktopWindow();
    const BOOL bLocked = ::LockWindowUpdate(hwndDesktop);
    HDC hdc = ::GetDCEx(hwndDesktop, nullptr, bLocked ? 0x403 : 0x3);

    // A point that lies on both grips counts as the left one.
    const BOOL bMoveRight = !bLeftGrip;
    const int nMinWidth = GetMinWidth();
    CRect rcFrame = rcStart;
    auto invertFrame = [hdc](const CRect& rc) {
        ::PatBlt(hdc, rc.left, rc.top, rc.Width(), 2, DSTINVERT);
        ::PatBlt(hdc, rc.left, rc.bottom - 2, rc.Width(), 2, DSTINVERT);
        ::PatBlt(hdc, rc.left, rc.top + 2, 2, rc.Height() - 4, DSTINVERT);
        ::PatBlt(hdc, rc.right - 2, rc.top + 2, 2, rc.Height() - 4, DSTINVERT);
    };
    invertFrame(rcFrame);

    BOOL bCommit = FALSE;
    MSG msg = {};
    while (NextLoopMessage(msg) == LoopMessage::Message) {
        if (::GetCapture() != pBar->m_hWnd)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_LBUTTONUP) {
            bCommit = TRUE;
            break;
        }
        if (msg.message == WM_MOUSEMOVE) {
            CPoint pt(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            pBar->ClientToScreen(&pt);
            invertFrame(rcFrame);
            const int nOffset = pt.x - ptStart.x;
            rcFrame = rcStart;
            // The moving edge stops at nMinWidth. For a start of x 100 to 160 with a minimum of
            // 20, dragging the right grip 50 px left gives max(110, 120) = 120, a width of 20.
            if (bMoveRight)
                rcFrame.right = std::max(rcStart.right + nOffset, rcStart.left + nMinWidth);
            else
                rcFrame.left = std::min(rcStart.left + nOffset, rcStart.right - nMinWidth);
            invertFrame(rcFrame);
            continue;
        }
        ::DispatchMessageW(&msg);
    }

    invertFrame(rcFrame);
    if (::GetCapture() == pBar->m_hWnd)
        ::ReleaseCapture();
    if (bLocked)
        ::LockWindowUpdate(nullptr);
    ::ReleaseDC(hwndDesktop, hdc);
    // The width is set only on a release that changed it.
    if (bCommit && rcFrame.Width() != rcStart.Width()) {
        SetWidth(rcFrame.Width());
        pBar->OnRecalcLayout();
    }
    // The pending redraw flag is cleared, then the bar is invalidated unless redraw is locked.
    pBar->SetState(pBar->GetState() & ~static_cast<DWORD>(XTP_BARSTATE_REDRAW));
    if (!pBar->IsRedrawLocked())
        pBar->Invalidate(FALSE);
    return TRUE;
}

HRESULT CXTPControl::QueryAccParent(IDispatch** ppdispParent)
{
    if (!ppdispParent)
        return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!m_pParent)
        return E_FAIL;
    return m_pParent->ExternalQueryInterface(&IID_IAccessible, reinterpret_cast<void**>(ppdispParent));
}

HRESULT CXTPControl::QueryAccChildCount(long* pcountChildren)
{
    if (!pcountChildren)
        return E_INVALIDARG;
    *pcountChildren = GetCommandBar() ? 1 : 0;
    return S_OK;
}

HRESULT CXTPControl::QueryAccChild(VARIANT varChild, IDispatch** ppdispChild)
{
    if (!ppdispChild)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    CXTPCommandBar* pPopup = GetCommandBar();
    // Child 1 is that bar's IDispatch; any other child, or a missing bar, gives S_FALSE.
    if (GetChildIndex(&varChild) == 1 && pPopup)
        return pPopup->ExternalQueryInterface(&IID_IDispatch, reinterpret_cast<void**>(ppdispChild));
    return S_FALSE;
}

HRESULT CXTPControl::QueryAccName(VARIANT varChild, BSTR* pszName)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    // The name is the caption after StripMnemonics, followed by a tab and the shortcut text when
    // there is one.
    CString strName = GetDisplayCaption();
    StripMnemonics(strName);
    const CString strShortcut = GetShortcutText();
    if (!strShortcut.IsEmpty())
        strName += L"\t" + strShortcut;
    *pszName = AllocText(strName);
    return S_OK;
}

HRESULT CXTPControl::QueryAccDescription(VARIANT varChild, BSTR* pszDescription)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pszDescription = AllocText(GetDescription());
    return S_OK;
}

HRESULT CXTPControl::QueryAccRole(VARIANT varChild, VARIANT* pvarRole)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    // On a normal bar the role is a menu button when the control has a command bar, and a push
    // button otherwise; on any other bar it is a menu item.
    if (m_pParent && m_pParent->GetType() == xtpBarTypeNormal)
        pvarRole->lVal = GetCommandBar() ? ROLE_SYSTEM_BUTTONMENU : ROLE_SYSTEM_PUSHBUTTON;
    else
        pvarRole->lVal = ROLE_SYSTEM_MENUITEM;
    return S_OK;
}

HRESULT CXTPControl::QueryAccState(VARIANT varChild, VARIANT* pvarState)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    long nState = STATE_SYSTEM_FOCUSABLE;
    if (m_bSelected)
        nState |= STATE_SYSTEM_HOTTRACKED | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
    // Any hide flag, a missing parent or a hidden parent makes the control invisible.
    if (!m_pParent || !m_pParent->IsVisible() || m_dwHideFlags != 0)
        nState |= STATE_SYSTEM_INVISIBLE;
    if (!m_bEnabled)
        nState |= STATE_SYSTEM_UNAVAILABLE;
    if (m_bChecked)
        nState |= STATE_SYSTEM_CHECKED;
    if (m_bPressed)
        nState |= STATE_SYSTEM_PRESSED;
    if (GetCommandBar())
        nState |= STATE_SYSTEM_HASPOPUP;
    pvarState->vt = VT_I4;
    pvarState->lVal = nState;
    return S_OK;
}

HRESULT CXTPControl::QueryAccDefaultAction(VARIANT varChild, BSTR* pszDefaultAction)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pszDefaultAction = ::SysAllocString(L"Click");
    return S_OK;
}

HRESULT CXTPControl::HandleAccSelect(long /*flagsSelect*/, VARIANT varChild)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    // Selecting enters tracking mode and selects the control, but only while the parent has a
    // window.
    if (m_pParent && m_pParent->GetSafeHwnd()) {
        m_pParent->SetTrackingMode(TRUE);
        m_pParent->SetSelected(m_nIndex, TRUE);
    }
    return S_OK;
}

HRESULT CXTPControl::HandleAccLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    // Without a parent window, the location stays all zeros.
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return S_OK;
    CRect rc = m_rcControl;
    m_pParent->ClientToScreen(&rc);
    *pxLeft = rc.left;
    *pyTop = rc.top;
    *pcxWidth = rc.Width();
    *pcyHeight = rc.Height();
    return S_OK;
}

HRESULT CXTPControl::HandleAccHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    // The point must lie in the parent's window and then, in client coordinates, in the control's
    // rectangle; the answer then names the control itself.
    if (!m_pParent || !m_pParent->GetSafeHwnd())
        return S_FALSE;
    CRect rcWindow;
    m_pParent->GetWindowRect(&rcWindow);
    CPoint pt(xLeft, yTop);
    if (!rcWindow.PtInRect(pt))
        return S_FALSE;
    m_pParent->ScreenToClient(&pt);
    if (!m_rcControl.PtInRect(pt))
        return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
}

HRESULT CXTPControl::HandleAccDoDefaultAction(VARIANT varChild)
{
    if (GetChildIndex(&varChild) != CHILDID_SELF)
        return E_INVALIDARG;
    OnClick(TRUE);
    return S_OK;
}
