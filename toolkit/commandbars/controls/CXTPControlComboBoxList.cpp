/*
 * Runs the drop-down of a command-bar combo box as a popup bar whose own window is a hidden,
 * unparented list box. Popup links the list to its box, sizes it from the box's width and row
 * count, and turns tracking on. SetTrackingMode locks the thread's mouse tracker while open and,
 * on closing, notifies CBN_CLOSEUP, hides the window and forgets the box. Keys and mouse messages
 * go straight to the list box; a moved selection or a button release is reported back through the
 * box's OnSelChanged and OnExecute.
 */
#include "CXTPControlComboBoxList.h"

#include "CCmdTargetHold.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPControlComboBox.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "CXTPPropExchangeSection.h"
#include "PropExchangeHelpers.h"

#include <algorithm>

IMPLEMENT_XTP_COMMANDBAR(CXTPControlComboBoxList, CXTPPopupBar)

namespace {
// The list box styles the right-to-left bars give the list.
constexpr DWORD kRtlStyles = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
} // namespace

CXTPControlComboBoxList::CXTPControlComboBoxList()
{
    m_barPosition = xtpBarListBox;
    m_nMRUWidth = 0;
    m_bHideCaret = FALSE;
    m_bShadow = FALSE;
    // LBS_NOINTEGRALHEIGHT keeps the list box from rounding its height to whole items, so Popup
    // can size it exactly.
    m_dwStyle = LBS_NOINTEGRALHEIGHT;
}

BOOL CXTPControlComboBoxList::CreateListBox()
{
    // Only one window per list: later calls succeed without making another.
    if (GetSafeHwnd())
        return TRUE;
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_STATICEDGE, L"LISTBOX", nullptr,
                    m_dwStyle | WS_POPUP | WS_BORDER | WS_VSCROLL | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), nullptr, 0);
}

int CXTPControlComboBoxList::GetCount() const
{
    // No window yet means no items.
    return GetSafeHwnd() ? static_cast<int>(SendMessage(LB_GETCOUNT)) : 0;
}

BOOL CXTPControlComboBoxList::Popup(CXTPControl* pControlPopup, BOOL /*bSelectFirst*/)
{
    auto* pComboBox = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControlPopup);
    if (pComboBox == nullptr || !CreateListBox())
        return FALSE;
    // The hold keeps this bar alive while the site handles the opening message.
    CCmdTargetHold hold(this);
    m_pControlPopup = pControlPopup;
    m_pComboBox = pComboBox;
    if (CXTPPaintManager* pPaintManager = GetPaintManager())
        SetFont(pPaintManager->GetIconFont(), FALSE);
    if (CWnd* pSite = GetSite())
        pSite->SendMessage(WM_CMDBARS_POPUPOPENING, 0, reinterpret_cast<LPARAM>(this));
    const CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars != nullptr && pCommandBars->IsLayoutRTL())
        ModifyStyleEx(0, kRtlStyles);
    else
        ModifyStyleEx(kRtlStyles, 0);
    // Tracking goes on before sizing; this is where the box's OnListShown runs.
    SetTrackingMode(xtpTrackingPopup, FALSE, FALSE);

    // A remembered width wins over the box's width.
    const int nWidth = m_nMRUWidth > 0 ? m_nMRUWidth : pComboBox->GetWidth();
    const int nItemHeight = static_cast<int>(SendMessage(LB_GETITEMHEIGHT, 0));
    // Rows are the smaller of the box's row count and the item count, but at least one: 12 rows
    // asked with 30 items gives 12; with 0 items gives 1.
    const int nRows = std::max(1, std::min(pComboBox->GetDropDownItemCount(), GetCount()));
    UpdateDirection();
    // With an item height of 16 and 12 rows, the requested height is 16 * 12 + 4 = 196.
    Reposition(CSize(nWidth, nItemHeight * nRows + 4));
    EnableWindow(TRUE);
    return TRUE;
}

BOOL CXTPControlComboBoxList::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    // Nothing else happens when the bar refuses the mode change.
    if (!CXTPCommandBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard))
        return FALSE;
    CCmdTargetHold hold(this);
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    // A local copy is kept because the box is cleared from m_pComboBox below while it is still
    // needed.
    CXTPControlComboBox* pComboBox = m_pComboBox;
    if (bMode) {
        // The mouse tracker stays locked for as long as the list is open; the off branch unlocks
        // it.
        pTracker->Lock();
        if (pComboBox != nullptr)
            pComboBox->OnListShown();
        return TRUE;
    }
    if (pComboBox != nullptr)
        pComboBox->NotifySite(CBN_CLOSEUP);
    pTracker->Unlock();
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
    // Tells the box's bar that no control is popped up any more.
    if (pComboBox != nullptr && pComboBox->GetParent() != nullptr)
        pComboBox->GetParent()->SetPopuped(-1);
    m_pComboBox = nullptr;
    m_pControlPopup = nullptr;
    return TRUE;
}

BOOL CXTPControlComboBoxList::ListKey(UINT nChar, LPARAM lParam, BOOL bDialog)
{
    // The selection before the key is what decides the result.
    const LRESULT nBefore = SendMessage(LB_GETCURSEL);
    if (bDialog) {
        // In dialog mode the key goes through IsDialogMessageW as a built WM_KEYDOWN, and the
        // thread's idle pass then runs once.
        MSG msg{m_hWnd, WM_KEYDOWN, nChar, lParam, 0, {}};
        ::IsDialogMessageW(m_hWnd, &msg);
        if (CWinThread* pThread = AfxGetThread())
            pThread->OnIdle(0);
    } else {
        DefWindowProc(WM_KEYDOWN, nChar, lParam);
    }
    // With item 3 selected, VK_DOWN gives 4 and TRUE; on the last item the selection stays and
    // gives FALSE.
    return SendMessage(LB_GETCURSEL) != nBefore;
}

// Returns 1 when the list took the key and 0 to pass it on.
int CXTPControlComboBoxList::OnKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = m_pComboBox;
    if (pComboBox == nullptr)
        return 0;
    CCmdTargetHold hold(pComboBox);
    const BOOL bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (nChar) {
    case VK_ESCAPE:
        // While the box's edit has the focus, Escape is left to the box.
        if (pComboBox->IsFocused())
            return 0;
        SetTrackingMode(xtpTrackingOff);
        return 1;
    case VK_TAB:
        return 0;
    case VK_RETURN:
        pComboBox->OnExecute();
        return 1;
    default:
        break;
    }
    BOOL bMoved = FALSE;
    // With an edit window only page and arrow keys without Alt reach the list, so typing stays in
    // the edit.
    if (pComboBox->GetEditCtrl() != nullptr) {
        if (bAlt || (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN))
            return 0;
        bMoved = ListKey(nChar, lParam, FALSE);
    } else {
        // In a drop list Alt+Up, Alt+Down and F4 without Alt are passed on; every other key goes
        // to the list box.
        if (((nChar == VK_UP || nChar == VK_DOWN) && bAlt) || (nChar == VK_F4 && !bAlt))
            return 0;
        bMoved = ListKey(nChar, lParam, TRUE);
    }
    // m_pComboBox is checked again because the key may have closed the list, which clears it.
    if (bMoved && m_pComboBox != nullptr) {
        pComboBox->OnSelChanged();
        // The whole edit text is selected after the edit follows the new item.
        if (CXTPEdit* pEdit = pComboBox->GetEditCtrl(); pEdit != nullptr && pEdit->GetSafeHwnd())
            pEdit->SetSel(0, -1);
    }
    return 1;
}

void CXTPControlComboBoxList::DrawFrame()
{
    // The window DC covers the non-client area, so the rectangle is moved to origin 0,0.
    CWindowDC dc(this);
    CRect rc;
    GetWindowRect(&rc);
    rc.OffsetRect(-rc.TopLeft());
    CXTPColorManager* pColors = GetColorManager();
    // An outer one-pixel shadow line, then an inner one-pixel line in the window colour.
    dc.Draw3dRect(&rc, pColors->GetColor(COLOR_BTNSHADOW), pColors->GetColor(COLOR_BTNSHADOW));
    rc.DeflateRect(1, 1);
    dc.Draw3dRect(&rc, pColors->GetColor(COLOR_WINDOW), pColors->GetColor(COLOR_WINDOW));
}

BOOL CXTPControlComboBoxList::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The list box draws and scrolls itself; the bar's own handling of
    // these messages is not for it.
    LRESULT lResult = 0;
    // Returning TRUE with *pResult consumes the message; FALSE hands it on to the default
    // handling.
    switch (message) {
    case WM_NCPAINT:
        // The list box paints its non-client area first, then the frame is drawn over it.
        DefWindowProc(message, wParam, lParam);
        DrawFrame();
        break;
    case WM_MOUSEACTIVATE:
        // Clicking the list never activates it, so the focus stays where it was.
        lResult = MA_NOACTIVATE;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // The choice is made on the button's release.
        break;
    case WM_MOUSEMOVE: {
        const LRESULT nItem = DefWindowProc(LB_ITEMFROMPOINT, 0, lParam);
        // A zero high word means the point lies within the client area, so the selection follows
        // the pointer only there.
        if (HIWORD(nItem) == 0 && static_cast<LRESULT>(LOWORD(nItem)) != SendMessage(LB_GETCURSEL))
            SendMessage(LB_SETCURSEL, LOWORD(nItem));
        break;
    }
    case WM_LBUTTONUP:
        if (CXTPControlComboBox* pComboBox = m_pComboBox) {
            CCmdTargetHold hold(pComboBox);
            const LRESULT nItem = DefWindowProc(LB_ITEMFROMPOINT, 0, lParam);
            // A release outside the client area chooses nothing.
            if (HIWORD(nItem) == 0) {
                pComboBox->OnSelChanged();
                pComboBox->OnExecute();
            }
        }
        break;
    case WM_DESTROY:
        // Stopping tracking here unlocks the mouse tracker and notifies the box before the window
        // goes away.
        if (m_bTracking != xtpTrackingOff)
            SetTrackingMode(xtpTrackingOff);
        return FALSE;
    case WM_NCDESTROY:
        // WM_NCDESTROY goes straight to CWnd, past the bar's own handling.
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    default:
        return FALSE;
    }
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

void CXTPControlComboBoxList::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPPopupBar::DoPropExchange(pPX);
    CXTPPropExchangeSection pSection(pPX->GetSection(L"Items"));
    CString strName;
    // Items are stored as a count followed by Item0, Item1 and so on; three items give Item0 to
    // Item2.
    if (pPX->IsStoring()) {
        const int nCount = GetCount();
        pSection->WriteCount(static_cast<DWORD>(nCount));
        for (int i = 0; i < nCount; ++i) {
            CString strItem;
            const int nLength = static_cast<int>(SendMessage(LB_GETTEXTLEN, i));
            SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(strItem.GetBuffer(nLength + 1)));
            strItem.ReleaseBuffer(nLength);
            strName.Format(L"Item%i", i);
            PX_String(pSection.get(), strName, strItem, L"");
        }
        return;
    }
    const DWORD nCount = pSection->ReadCount();
    PX_CheckCount(pPX, nCount);
    // Loading needs the window, since items live only in the list box; failing to create it
    // throws.
    if (!CreateListBox())
        AfxThrowArchiveException(CArchiveException::genericException);
    SendMessage(LB_RESETCONTENT);
    for (DWORD i = 0; i < nCount; ++i) {
        CString strItem;
        strName.Format(L"Item%i", static_cast<int>(i));
        // A missing item loads as an empty string.
        PX_String(pSection.get(), strName, strItem, L"");
        SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strItem.GetString()));
    }
}

void CXTPControlComboBoxList::Copy(CXTPCommandBar* pCommandBar, BOOL bRecursive)
{
    // Items are copied only when the source is also a list and this list has a window; the bar
    // copy below runs in every case.
    if (auto* pOther = DYNAMIC_DOWNCAST(CXTPControlComboBoxList, pCommandBar); pOther != nullptr && CreateListBox()) {
        SendMessage(LB_RESETCONTENT);
        for (int i = 0; i < pOther->GetCount(); ++i) {
            const int nLength = static_cast<int>(pOther->SendMessage(LB_GETTEXTLEN, i));
            CString strItem;
            pOther->SendMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(strItem.GetBuffer(nLength + 1)));
            strItem.ReleaseBuffer(nLength);
            SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strItem.GetString()));
        }
    }
    CXTPPopupBar::Copy(pCommandBar, bRecursive);
}
