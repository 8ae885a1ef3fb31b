/*
 * Owner-draws and drives the commands list of the Commands page once m_pPage leads to command
 * bars. Each row's item data is a control pointer, painted by DrawListBoxControl. Painting and
 * erasing also go through DrawListBoxControl for the background. A left press on a row selects it,
 * tells the owner, and starts a drag of that control through the command bars' drop source.
 */
#include "CXTPCustomizeCommandsList.h"

#include "CXTOffscreenDC.h"
#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPPaintManager.h"

BEGIN_MESSAGE_MAP(CXTPCustomizeCommandsList, CListBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {

CXTPCommandBars* CommandBarsOf(const CXTPCustomizeCommandsPage* pPage)
{
    return pPage != nullptr ? pPage->GetCommandBars() : nullptr;
}

} // namespace

void CXTPCustomizeCommandsList::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CXTPCommandBars* pCommandBars = CommandBarsOf(m_pPage);
    auto* pControl = reinterpret_cast<CXTPControl*>(lpDIS->itemData);
    // An itemID of -1 comes with an empty list, where there is no row to draw.
    if (pCommandBars == nullptr || pControl == nullptr || lpDIS->itemID == static_cast<UINT>(-1))
        return;
    pCommandBars->GetPaintManager()->DrawListBoxControl(CDC::FromHandle(lpDIS->hDC), pControl, CRect(lpDIS->rcItem),
                                                        (lpDIS->itemState & ODS_SELECTED) != 0, TRUE, pCommandBars);
}

LRESULT CXTPCustomizeCommandsList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CXTPCommandBars* pCommandBars = CommandBarsOf(m_pPage);
    if (pCommandBars != nullptr && message == WM_PAINT) {
        CRect rcClient;
        GetClientRect(&rcClient);
        PAINTSTRUCT ps;
        CDC* pPaintDC = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
        {
            // The background is drawn first; the list box then paints its rows over it into the
            // memory DC passed as wParam.
            CXTOffscreenDC memDC(pPaintDC, rcClient);
            pCommandBars->GetPaintManager()->DrawListBoxControl(&memDC, nullptr, rcClient, FALSE, TRUE, pCommandBars);
            CListBox::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memDC.GetSafeHdc()), 0);
        }
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    if (pCommandBars != nullptr && message == WM_ERASEBKGND) {
        CRect rcClient;
        GetClientRect(&rcClient);
        pCommandBars->GetPaintManager()->DrawListBoxControl(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), nullptr,
                                                            rcClient, FALSE, TRUE, pCommandBars);
        // Returning nonzero tells Windows the background has been erased.
        return 1;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}

void CXTPCustomizeCommandsList::OnLButtonDown(UINT nFlags, CPoint point)
{
    CXTPCommandBars* pCommandBars = CommandBarsOf(m_pPage);
    if (pCommandBars == nullptr) {
        CListBox::OnLButtonDown(nFlags, point);
        return;
    }
    // Any selection on a bar is cleared before a row is picked.
    pCommandBars->SetCustomizeSelection(nullptr);
    const LRESULT nHit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    const int nIndex = LOWORD(nHit);
    CXTPControl* pControl = nullptr;
    // HIWORD is nonzero when the point lies outside the client area.
    if (HIWORD(nHit) == 0 && nIndex < GetCount()) {
        SetCurSel(nIndex);
        SetFocus();
        CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
        // SetCurSel sends no LBN_SELCHANGE, so the notice is posted by hand.
        if (pOwner != nullptr)
            pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
        pControl = reinterpret_cast<CXTPControl*>(GetItemData(nIndex));
    }
    if (pControl != nullptr) {
        // The default handler is skipped so the list box does not track the press during the drag.
        pCommandBars->GetDropSource()->DoDragDrop(pControl, TRUE);
        return;
    }
    CListBox::OnLButtonDown(nFlags, point);
}
