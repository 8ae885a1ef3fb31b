/*
 * Adds a check box to each row of an owner-drawn list box. The check states live in m_checks, one
 * byte per row, and WindowProc keeps that vector in step with the rows as strings are added,
 * inserted, deleted or reset. DrawItem paints the box at the rectangle that GetCheckRect also
 * computes. A click inside that box, or the space bar on the selected row, goes through
 * ToggleCheck, which repaints the row and sends CLBN_CHKCHANGE to the parent in a WM_COMMAND.
 */
#include "CCheckListBox.h"

#include "CDC.h"

#include <windowsx.h>

IMPLEMENT_DYNAMIC(CCheckListBox, CListBox)

namespace {
// Side of the square check box in pixels; DrawItem and GetCheckRect both use it, so the painted
// box and the clickable box stay the same.
constexpr int kCheckBox = 13;
constexpr int kCheckMargin = 2;
} // namespace

int CCheckListBox::GetCheck(int nIndex) const
{
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_checks.size() ? m_checks[static_cast<size_t>(nIndex)] : 0;
}

// Any nonzero nCheck is stored as 1. Only the row's own rectangle is invalidated, and the
// background is not erased first, because DrawItem fills the whole row itself.
void CCheckListBox::SetCheck(int nIndex, int nCheck)
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_checks.size())
        return;
    m_checks[static_cast<size_t>(nIndex)] = nCheck != 0 ? 1 : 0;
    CRect rc;
    if (GetItemRect(nIndex, &rc) != LB_ERR)
        InvalidateRect(&rc, FALSE);
}

CRect CCheckListBox::GetCheckRect(int nIndex) const
{
    CRect rc;
    GetItemRect(nIndex, &rc);
    // The box is centred vertically in the row. For example, a 16-pixel row gives nTop = top + (16
    // - 13) / 2 = top + 1, and the box spans left+2 to left+15. DrawItem repeats this arithmetic,
    // so the two must change together.
    const int nTop = rc.top + (rc.Height() - kCheckBox) / 2;
    return CRect(rc.left + kCheckMargin, nTop, rc.left + kCheckMargin + kCheckBox, nTop + kCheckBox);
}

void CCheckListBox::ToggleCheck(int nIndex)
{
    // The parent is notified after the state has changed, so a handler that calls GetCheck sees
    // the new value.
    SetCheck(nIndex, !GetCheck(nIndex));
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // An itemID of -1 (an empty list that has the focus) has no row to draw.
    if (lpDIS->itemID == static_cast<UINT>(-1))
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nIndex = static_cast<int>(lpDIS->itemID);
    CRect rcItem(lpDIS->rcItem);
    const BOOL bSelected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // The whole row is first cleared to the window colour, so the area behind the check box never
    // shows the selection highlight. Only the text part is filled again with the highlight further
    // down.
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));

    const int nTop = rcItem.top + (rcItem.Height() - kCheckBox) / 2;
    CRect rcCheck(rcItem.left + kCheckMargin, nTop, rcItem.left + kCheckMargin + kCheckBox, nTop + kCheckBox);
    UINT nState = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (GetCheck(nIndex))
        nState |= DFCS_CHECKED;
    if (!IsWindowEnabled())
        nState |= DFCS_INACTIVE;
    ::DrawFrameControl(lpDIS->hDC, &rcCheck, DFC_BUTTON, nState);

    // The text starts kCheckMargin pixels to the right of the box. The focus rectangle covers only
    // this text part, not the box.
    CRect rcText(rcCheck.right + kCheckMargin, rcItem.top, rcItem.right, rcItem.bottom);
    pDC->FillSolidRect(&rcText, ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CString strText;
    GetText(nIndex, strText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    CRect rcLabel = rcText;
    rcLabel.left += 2;
    pDC->DrawText(strText, &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((lpDIS->itemState & ODS_FOCUS) != 0)
        pDC->DrawFocusRect(&rcText);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // The base call returns the row's actual index, which for a sorted list need not be the
        // end. Inserting an unchecked entry at that same index keeps each check with its row.
        // Negative results such as LB_ERR leave the vector unchanged.
        const LRESULT nIndex = CListBox::WindowProc(message, wParam, lParam);
        if (nIndex >= 0 && static_cast<size_t>(nIndex) <= m_checks.size())
            m_checks.insert(m_checks.begin() + nIndex, 0);
        return nIndex;
    }
    case LB_DELETESTRING: {
        const LRESULT nResult = CListBox::WindowProc(message, wParam, lParam);
        // Here wParam is the index of the deleted row. Its entry is erased only when the list box
        // reports success.
        if (nResult != LB_ERR && wParam < m_checks.size())
            m_checks.erase(m_checks.begin() + static_cast<std::ptrdiff_t>(wParam));
        return nResult;
    }
    case LB_RESETCONTENT:
        // The vector is cleared, then the switch breaks to the base call, which empties the list
        // itself.
        m_checks.clear();
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // The base handler runs first so that the click still selects the row and takes the focus.
        // The check test comes after it.
        const LRESULT nResult = CListBox::WindowProc(message, wParam, lParam);
        const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        const LRESULT nHit = SendMessage(LB_ITEMFROMPOINT, 0, lParam);
        const int nIndex = LOWORD(nHit);
        // A nonzero HIWORD from LB_ITEMFROMPOINT means the point lies outside the client area, so
        // no row was hit. Otherwise the click toggles the row only when it falls inside that row's
        // box.
        if (HIWORD(nHit) == 0 && GetCheckRect(nIndex).PtInRect(point))
            ToggleCheck(nIndex);
        return nResult;
    }
    case WM_KEYDOWN:
        // Space toggles the current selection and returns 0 without passing the key on. Any other
        // key, or a space with nothing selected, goes to the base handler.
        if (wParam == VK_SPACE && GetCurSel() >= 0) {
            ToggleCheck(GetCurSel());
            return 0;
        }
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
