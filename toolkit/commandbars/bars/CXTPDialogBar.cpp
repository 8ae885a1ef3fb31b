/*
 * Creates and releases the caption popup, hosts one child window and keeps that child filling the
 * area below the caption. SetChild may run before the bar has a window; it then only stores the
 * handle, and OnCreate calls it again once the window exists. The caption's title and close
 * controls are made on demand by EnsureCaptionControl, which the layout code calls each time it
 * places them. The child's position depends on m_nClientTop, which a layout pass sets, so layout
 * must run before PlaceChild gives a correct place.
 */
#include "CXTPDialogBar.h"

#include "CXTPControls.h"
#include "CXTPDialogBarCloseButton.h"
#include "CXTPDialogBarTitle.h"
#include "CXTPPopupBar.h"

IMPLEMENT_XTP_COMMANDBAR(CXTPDialogBar, CXTPToolBar)

BEGIN_MESSAGE_MAP(CXTPDialogBar, CXTPToolBar)
    ON_WM_CREATE()
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CXTPDialogBar::CXTPDialogBar()
{
    // The popup lives as long as the bar and is released in the destructor; the title is given
    // this popup only once it holds controls.
    m_pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
    m_bCustomizable = FALSE;
}

CXTPDialogBar::~CXTPDialogBar()
{
    m_pPopupBar->InternalRelease();
}

int CXTPDialogBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPToolBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A child given before the bar had a window becomes its child now.
    if (m_hwndChild != nullptr)
        SetChild(m_hwndChild);
    return 0;
}

CXTPCommandBar* CXTPDialogBar::Clone(BOOL bRecursive)
{
    // The base makes the copy. Only a copy that really is a dialog bar gets the two client sizes;
    // any other copy keeps what the base gave it.
    CXTPCommandBar* pCopy = CXTPToolBar::Clone(bRecursive);
    if (auto* pDialogBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pCopy)) {
        pDialogBar->m_szDockingClient = m_szDockingClient;
        pDialogBar->m_szFloatingClient = m_szFloatingClient;
    }
    return pCopy;
}

void CXTPDialogBar::SetChild(HWND hwndChild)
{
    m_hwndChild = hwndChild;
    if (hwndChild == nullptr || GetSafeHwnd() == nullptr)
        return;
    // A dialog made as a popup would only be owned by the bar.
    const LONG_PTR style = ::GetWindowLongPtrW(hwndChild, GWL_STYLE);
    ::SetWindowLongPtrW(hwndChild, GWL_STYLE, (style & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD);
    ::SetParent(hwndChild, m_hWnd);
    CRect rc;
    GetClientRect(&rc);
    // PlaceChild reads m_nClientTop, so the child lands under the caption measured by the last
    // layout.
    PlaceChild(rc.Size());
}

void CXTPDialogBar::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption;
    DelayLayout();
}

CXTPControl* CXTPDialogBar::EnsureCaptionControl(int nId)
{
    // Looking the id up first lets repeated layouts reuse one title and one close button instead
    // of adding a new one each time.
    if (CXTPControl* pControl = m_pControls->FindControl(nId))
        return pControl;
    CXTPControl* pControl = nId == XTP_ID_DIALOGBAR_TITLE ? static_cast<CXTPControl*>(new CXTPDialogBarTitle())
                                                           : new CXTPDialogBarCloseButton();
    return m_pControls->AddControl(pControl, nId, L"", -1, TRUE);
}

void CXTPDialogBar::OnSize(UINT nType, int cx, int cy)
{
    CXTPToolBar::OnSize(nType, cx, cy);
    // The child follows every size change. For example, with margins of 3, m_nClientTop of 23 and
    // a bar of 206 by 226, the child goes to (3, 23) with a size of 200 by 200.
    PlaceChild(CSize(cx, cy));
}

void CXTPDialogBar::PlaceChild(CSize szBar)
{
    // The hosted window may be destroyed apart from the bar, so a dead handle is skipped.
    if (m_hwndChild == nullptr || !::IsWindow(m_hwndChild))
        return;
    ::SetWindowPos(m_hwndChild, nullptr, m_rcMargins.left, m_nClientTop,
                   szBar.cx - m_rcMargins.right - m_rcMargins.left, szBar.cy - m_rcMargins.bottom - m_nClientTop,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::InvalidateRect(m_hwndChild, nullptr, FALSE);
}
