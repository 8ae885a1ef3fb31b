/*
 * Hosts an outside window in a command bar as a control, falling back to button behaviour wherever
 * that window is not visible. SetControl registers the window with the window hook manager so
 * mouse moves over it reach the bar; SetRect turns it into a child of the bar and places it inside
 * the control's borders. Hide flags and the vertical docking option decide through ShowHosted
 * whether it shows. When a layout is loaded, a stored control id is matched against children of
 * the site and the bars to find the window again.
 */
#include "CXTPControlCustom.h"

#include "CXTPBarsExchangeParams.h"
#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPPopupBar.h"
#include "CXTPPropExchange.h"
#include "CXTPWindowHookManager.h"
#include "PropExchangeHelpers.h"

#include <windowsx.h>

IMPLEMENT_XTP_COMMANDBAR(CXTPControlCustom, CXTPControlButton)

CXTPControlCustom::CXTPControlCustom()
{
    SetType(xtpControlCustom);
    // The control cannot be moved on its bar.
    SetFlags(xtpFlagNoMovable);
}

CXTPControlCustom::~CXTPControlCustom()
{
    // Every hook this control registered goes with it.
    CXTPWindowHookManager::Instance().RemoveAll(this);
}

void CXTPControlCustom::SetControl(HWND hwndControl)
{
    // The old window is unhooked first; passing null only does this.
    if (m_hwndControl != nullptr)
        CXTPWindowHookManager::Instance().RemoveHook(m_hwndControl, this);
    m_hwndControl = hwndControl;
    // Only a live window is hooked, but the handle is kept either way.
    if (hwndControl != nullptr && ::IsWindow(hwndControl))
        CXTPWindowHookManager::Instance().SetHook(hwndControl, this);
    DelayLayoutParent();
}

BOOL CXTPControlCustom::IsHostedVisible() const
{
    // TRUE only for an existing, visible window.
    return m_hwndControl != nullptr && ::IsWindow(m_hwndControl) && ::IsWindowVisible(m_hwndControl);
}

void CXTPControlCustom::SetEnabled(BOOL bEnabled)
{
    CXTPControlButton::SetEnabled(bEnabled);
    // The hosted window is enabled and disabled along with the control.
    if (m_hwndControl != nullptr && ::IsWindow(m_hwndControl))
        ::EnableWindow(m_hwndControl, bEnabled);
}

void CXTPControlCustom::ShowHosted()
{
    // The window shows only while it is in the layout and no hide flag is set; the flags change
    // nothing but visibility.
    const BOOL bShow = m_bShowInLayout && m_dwHideFlags == 0;
    ::SetWindowPos(m_hwndControl, nullptr, 0, 0, 0, 0,
                   (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                       SWP_NOACTIVATE);
}

void CXTPControlCustom::SetRect(CRect rcControl)
{
    const HWND hwndBar = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : nullptr;
    const BOOL bHosted = m_hwndControl != nullptr && ::IsWindow(m_hwndControl);
    // Nothing is redone when the rectangle is the same and the window is already a child of this
    // bar, so a new bar or parent always gets it placed again.
    if (m_rcControl == rcControl && bHosted && hwndBar != nullptr && ::GetParent(m_hwndControl) == hwndBar)
        return;
    m_rcControl = rcControl;
    // The rectangle is still kept when there is no window or bar to place.
    if (!bHosted || hwndBar == nullptr)
        return;
    // A window made as a popup would only be owned by the bar.
    const LONG_PTR style = ::GetWindowLongPtrW(m_hwndControl, GWL_STYLE);
    ::SetWindowLongPtrW(m_hwndControl, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    ::SetParent(m_hwndControl, hwndBar);
    CRect rcWindow = rcControl;
    // Rectangle 0,0,100,24 with borders of 2 gives 2,2,98,22, a 96 by 20 window.
    rcWindow.DeflateRect(m_rcBorders.left, m_rcBorders.top, m_rcBorders.right, m_rcBorders.bottom);
    ::MoveWindow(m_hwndControl, rcWindow.left, rcWindow.top, rcWindow.Width(), rcWindow.Height(), TRUE);
    ShowHosted();
}

void CXTPControlCustom::SetHideFlags(DWORD dwFlags)
{
    CXTPControlButton::SetHideFlags(dwFlags);
    if (m_hwndControl != nullptr && ::IsWindow(m_hwndControl))
        ShowHosted();
}

CSize CXTPControlCustom::GetSize(CDC* pDC)
{
    // With no window, or when vertical docking shows the control as a button, it is measured as a
    // button.
    if (m_hwndControl == nullptr || !m_bShowInLayout)
        return CXTPControlButton::GetSize(pDC);
    // A control size of 80 by 20 with borders of 2 gives 84 by 24.
    return CSize(m_szControl.cx + m_rcBorders.left + m_rcBorders.right,
                 m_szControl.cy + m_rcBorders.top + m_rcBorders.bottom);
}

void CXTPControlCustom::Draw(CDC* pDC)
{
    // The button is drawn only where the hosted window is not visible.
    if (!IsHostedVisible())
        CXTPControlButton::Draw(pDC);
}

void CXTPControlCustom::OnCalcDynamicSize(DWORD dwMode)
{
    const BOOL bVertical = (dwMode & LM_VERTDOCK) != 0;
    if (m_nVerticalOptions == xtpVerticalHide) {
        // In hide mode only the docking-position hide flag is set or cleared, keeping the other
        // flags.
        SetHideFlags(bVertical ? m_dwHideFlags | xtpHideDockingPosition
                               : m_dwHideFlags & ~static_cast<DWORD>(xtpHideDockingPosition));
    } else if (m_nVerticalOptions == xtpVerticalButton) {
        // In button mode the hosted window is hidden while docked vertically and the control acts
        // as a button.
        m_bShowInLayout = !bVertical;
        if (m_hwndControl != nullptr && ::IsWindow(m_hwndControl))
            ShowHosted();
    }
}

void CXTPControlCustom::OnClick(BOOL bKeyboard, CPoint point)
{
    // Clicks belong to the hosted window unless it is hidden or customization is on.
    if (!IsHostedVisible() || IsCustomizeMode())
        CXTPControlButton::OnClick(bKeyboard, point);
}

BOOL CXTPControlCustom::IsDropAllowed(CXTPCommandBar* pCommandBar, CPoint /*point*/, DWORD& dropEffect)
{
    // The control can be dropped only onto popup bars.
    if (DYNAMIC_DOWNCAST(CXTPPopupBar, pCommandBar) != nullptr)
        return TRUE;
    dropEffect = DROPEFFECT_NONE;
    return FALSE;
}

int CXTPControlCustom::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& /*lResult*/)
{
    if (nMessage != WM_MOUSEMOVE || m_pParent == nullptr || m_pParent->GetSafeHwnd() == nullptr)
        return 0;
    // The mouse move is forwarded to the bar as a copy, with the point mapped from the hosted
    // window's coordinates to the bar's.
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::MapWindowPoints(hWnd, m_pParent->GetSafeHwnd(), &pt, 1);
    m_pParent->SendMessage(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
    return 0;
}

void CXTPControlCustom::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    if (auto* pCustom = DYNAMIC_DOWNCAST(CXTPControlCustom, pControl)) {
        m_rcBorders = pCustom->m_rcBorders;
        m_szControl = pCustom->m_szControl;
        m_nVerticalOptions = pCustom->m_nVerticalOptions;
        // SetControl hooks the source's window for this copy too.
        SetControl(pCustom->m_hwndControl);
        m_nControlId = pCustom->m_nControlId;
        m_bShowInLayout = pCustom->m_bShowInLayout;
    }
    CXTPControlButton::Copy(pControl, bRecursive);
}

HWND CXTPControlCustom::FindHostedById(CXTPCommandBars* pCommandBars) const
{
    if (pCommandBars == nullptr)
        return nullptr;
    if (CWnd* pSite = pCommandBars->GetSite(); pSite != nullptr && pSite->GetSafeHwnd() != nullptr) {
        // GetDlgItem looks only at direct children, first of the site, then of each bar in order;
        // null when none has the id.
        if (HWND hwnd = ::GetDlgItem(pSite->GetSafeHwnd(), m_nControlId))
            return hwnd;
    }
    for (int i = 0; i < pCommandBars->GetCount(); ++i) {
        const HWND hwndBar = pCommandBars->GetAt(i)->GetSafeHwnd();
        if (HWND hwnd = hwndBar != nullptr ? ::GetDlgItem(hwndBar, m_nControlId) : nullptr)
            return hwnd;
    }
    return nullptr;
}

void CXTPControlCustom::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlButton::DoPropExchange(pPX);
    PX_Rect(pPX, L"Borders", m_rcBorders, CRect(0, 0, 0, 0));
    PX_Size(pPX, L"ControlSize", m_szControl, CSize(0, 0));
    PX_Int(pPX, L"VerticalOptions", m_nVerticalOptions, xtpVerticalHide);
    // The control id is exchanged only with schemas above 5; older layouts leave it unchanged.
    if (pPX->m_nSchema > 5)
        PX_Int(pPX, L"ControlId", m_nControlId, 0);
    // A loaded nonzero id rebinds the control to the window found through the exchange's command
    // bars; if none is found the current window stays.
    if (pPX->IsLoading() && m_nControlId != 0) {
        const auto* pParams = static_cast<const CXTPBarsExchangeParams*>(pPX->m_pParameters);
        if (HWND hwndFound = FindHostedById(pParams != nullptr ? pParams->pCommandBars : nullptr))
            SetControl(hwndFound);
    }
}
