/*
 * Implements a command-bar combo box whose popup bar is a list box, with an edit window in
 * drop-down style and drawn text when there is no edit. The selection lives in the list window
 * when one exists and in m_nCurSel otherwise, and list and edit changes keep each other in step.
 * Focusing, opening the list and Execute share m_nLastSel and m_bSelEndOk: opening or focusing
 * records the selection, Execute marks it accepted, and closing or unfocusing without acceptance
 * sends CBN_SELENDCANCEL and, under each method's own conditions, restores it. OnHookKeyDown
 * routes keys to the list, the auto-complete hook or the edit. Each step is reported to the site
 * window with a combo-box notification code.
 */
#include "CXTPControlComboBox.h"

#include "CCmdTargetHold.h"
#include "CXTObjectSelector.h"
#include "CXTPAutoCompleteHook.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBar.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPImageManager.h"
#include "CXTPMouseTracker.h"
#include "CXTPPaintManager.h"
#include "PropExchangeHelpers.h"

#include <shlwapi.h>

IMPLEMENT_XTP_COMMANDBAR(CXTPControlComboBox, CXTPControlPopup)

CXTPControlComboBox::CXTPControlComboBox()
{
    SetType(xtpControlComboBox);
    // Releasing right after SetCommandBar drops the reference CreateObject gave, so the reference
    // held for the stored pointer keeps the list alive.
    auto* pList = static_cast<CXTPControlComboBoxList*>(RUNTIME_CLASS(CXTPControlComboBoxList)->CreateObject());
    pList->CreateListBox();
    SetCommandBar(pList);
    pList->InternalRelease();
    // Every new combo starts with an edit window attached; SetDropDownListStyle(FALSE) later
    // destroys it.
    AttachEditWindow(CreateEditControl());
}

CXTPControlComboBox::~CXTPControlComboBox()
{
    DestroyEditWindow();
}

CXTPControlComboBoxList* CXTPControlComboBox::GetListBox() const
{
    // Null when there is no popup bar or it is not a combo list; most callers check, and the rest
    // use it only after IsListShown has proven it non-null.
    return DYNAMIC_DOWNCAST(CXTPControlComboBoxList, m_pCommandBar);
}

int CXTPControlComboBox::AddString(LPCTSTR lpszItem)
{
    CXTPControlComboBoxList* pList = GetListBox();
    // The list window is made sure of before adding; with no list or no window the result is
    // LB_ERR.
    if (pList == nullptr || !pList->CreateListBox())
        return LB_ERR;
    return static_cast<int>(pList->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

BOOL CXTPControlComboBox::IsListShown() const
{
    CXTPControlComboBoxList* pList = GetListBox();
    // Tracking alone is not enough: the list must also report this combo through GetComboBox.
    return pList != nullptr && pList->IsTrackingMode() && pList->GetComboBox() == this;
}

void CXTPControlComboBox::SetCurSel(int nIndex)
{
    // The cached index is written even when a list window exists, so GetCurSel can fall back to it
    // when no window is there.
    m_nCurSel = nIndex;
    CXTPControlComboBoxList* pList = GetListBox();
    if (pList != nullptr && pList->GetSafeHwnd())
        pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nIndex));
    // A drop list shows the item; an edit takes its text.
    if (m_pEdit != nullptr)
        SetEditText(GetListBoxText());
    RedrawParent();
}

int CXTPControlComboBox::GetCurSel() const
{
    CXTPControlComboBoxList* pList = GetListBox();
    // The list window, when present, is the authority; m_nCurSel answers only while no window
    // exists.
    if (pList != nullptr && pList->GetSafeHwnd())
        return static_cast<int>(pList->SendMessage(LB_GETCURSEL));
    return m_nCurSel;
}

CString CXTPControlComboBox::GetListBoxText() const
{
    CXTPControlComboBoxList* pList = GetListBox();
    const int nSel = GetCurSel();
    // Empty for no list, no window, or no selection.
    if (pList == nullptr || !pList->GetSafeHwnd() || nSel < 0)
        return CString();
    CString strText;
    const int nLength = static_cast<int>(pList->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nSel)));
    // The buffer has room for the terminator LB_GETTEXT writes, and ReleaseBuffer fixes the
    // length: a 5-character item gets a 6-character buffer and a 5-long string.
    pList->SendMessage(LB_GETTEXT, static_cast<WPARAM>(nSel), reinterpret_cast<LPARAM>(strText.GetBuffer(nLength + 1)));
    strText.ReleaseBuffer(nLength);
    return strText;
}

CString CXTPControlComboBox::GetEditText() const
{
    // Without an edit window the shown text is the selected list item.
    return m_pEdit == nullptr ? GetListBoxText() : CXTPEditBox::GetEditText();
}

void CXTPControlComboBox::SetEditHint(LPCTSTR lpszHint)
{
    CXTPEditBox::SetEditHint(lpszHint);
    RedrawParent();
}

void CXTPControlComboBox::SetDropDownListStyle(BOOL bDropDown)
{
    // Unchanged style is a no-op, so no second edit window is attached.
    if (m_bDropDown == bDropDown)
        return;
    m_bDropDown = bDropDown;
    if (bDropDown) {
        // Drop-down attaches a fresh edit and asks for its placement to be redone; the other style
        // destroys it and the text is drawn instead. Either way the bar lays out again.
        AttachEditWindow(CreateEditControl());
        m_bDelayReposition = TRUE;
    } else {
        DestroyEditWindow();
    }
    DelayLayoutParent();
}

void CXTPControlComboBox::SetStyle(int nComboStyle)
{
    if (m_comboStyle == nComboStyle)
        return;
    m_comboStyle = nComboStyle;
    DelayLayoutParent();
}

void CXTPControlComboBox::SetEditIconId(int nId)
{
    if (m_nEditIconId == nId)
        return;
    m_nEditIconId = nId;
    // Icon id and thumb width only move the edit within the control, so only its placement is
    // delayed, not the bar layout.
    DelayReposition();
}

void CXTPControlComboBox::SetThumbWidth(int nWidth)
{
    if (m_nThumbWidth == nWidth)
        return;
    m_nThumbWidth = nWidth;
    DelayReposition();
}

int CXTPControlComboBox::AddIconWidth() const
{
    // Space the edit icon takes: its width plus a 2-pixel gap, or 0 with no id, image manager or
    // image. A 16-pixel icon gives 18.
    if (m_nEditIconId <= 0)
        return 0;
    CXTPImageManager* pImages = GetImageManager();
    CXTPImageManagerIcon* pIcon = pImages != nullptr ? pImages->GetImage(static_cast<UINT>(m_nEditIconId), 16) : nullptr;
    return pIcon != nullptr ? pIcon->GetWidth() + 2 : 0;
}

void CXTPControlComboBox::SetEnabled(BOOL bEnabled)
{
    CXTPControlPopup::SetEnabled(bEnabled);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd()) {
        m_pEdit->EnableWindow(bEnabled);
        // The character format is reapplied after the edit window's enabled state changes.
        ApplyCharFormat();
    }
}

void CXTPControlComboBox::SetRect(CRect rcControl)
{
    if (m_pEdit == nullptr) {
        m_rcControl = rcControl;
        return;
    }
    // Example: control 0 to 200 wide and 0 to 22 high, label 50, icon space 18, thumb 11 gives an
    // edit from x 72 (0+50+4+18) to 186 (200-11-3), y 3 to 19.
    const CRect rcEdit(rcControl.left + m_nLabelWidth + 4 + AddIconWidth(), rcControl.top + 3,
                       rcControl.right - m_nThumbWidth - 3, rcControl.bottom - 3);
    PlaceEditWindow(rcControl, rcEdit);
}

BOOL CXTPControlComboBox::IsCaptionVisible()
{
    return m_comboStyle == 1 && !GetDisplayCaption().IsEmpty();
}

BOOL CXTPControlComboBox::Compare(CXTPControl* pOther)
{
    auto* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pOther);
    // Any non-combo fails; two combos must also match in width.
    return CXTPControl::Compare(pOther) && pCombo != nullptr && pCombo->m_nWidth == m_nWidth;
}

void CXTPControlComboBox::SetHideFlags(DWORD dwFlags)
{
    CXTPControlPopup::SetHideFlags(dwFlags);
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->ShowWindow(IsVisible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CXTPControlComboBox::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControlPopup::DoPropExchange(pPX);
    // Drop-down style and auto-complete flags go through locals and are applied with their setters
    // only when loading, so the setters' side effects run.
    BOOL bDropDown = m_bDropDown;
    PX_Bool(pPX, L"DropDown", bDropDown, TRUE);
    PX_Int(pPX, L"Width", m_nWidth, 0);
    PX_Int(pPX, L"ComboStyle", m_comboStyle, 0);
    DWORD dwFlags = m_dwShellAutoCompleteFlags;
    // Schema 8 and below carry none of these fields; loading such data leaves the members as they
    // were.
    if (pPX->m_nSchema > 8) {
        PX_String(pPX, L"EditHint", m_strEditHint, L"");
        PX_DWord(pPX, L"ShellAutoCompleteFlags", dwFlags, 0);
        PX_Bool(pPX, L"AutoComplete", m_bAutoComplete, FALSE);
        PX_Int(pPX, L"EditIconId", m_nEditIconId, 0);
        PX_Int(pPX, L"DropDownItemCount", m_nDropDownItemCount, 12);
    }
    if (pPX->IsLoading()) {
        SetDropDownListStyle(bDropDown);
        SetShellAutoCompleteFlags(dwFlags);
    }
}

void CXTPControlComboBox::SetFocused(BOOL bFocused)
{
    // Same-state calls are no-ops, so focus notifications are not repeated.
    if (m_bFocused == bFocused)
        return;
    CCmdTargetHold hold(this);
    m_bFocused = bFocused;
    if (bFocused) {
        // Gaining focus records the fallback selection and clears acceptance; losing it without
        // Execute, with no list shown and no edit, restores that selection and sends
        // CBN_SELENDCANCEL.
        m_nLastSel = GetCurSel();
        m_bSelEndOk = FALSE;
    } else if (!m_bSelEndOk && !IsListShown() && m_pEdit == nullptr) {
        SetCurSel(m_nLastSel);
        NotifySite(CBN_SELENDCANCEL);
    }
    HandOverKeyboard(bFocused, bFocused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

void CXTPControlComboBox::OnEditSetFocus(CWnd* pOldWnd)
{
    if (IsCustomizeMode())
        return;
    CCmdTargetHold hold(this);
    BeginEdit();
    // The list follows the text without completing it.
    m_bIgnoreAutoComplete = TRUE;
    OnEditChanged();
    // The second argument is TRUE only while the list is not shown.
    TakeKeyboard(pOldWnd, !IsListShown());
}

void CXTPControlComboBox::OnEditKillFocus()
{
    CCmdTargetHold hold(this);
    EndEdit();
    if (IsListShown() && m_pParent != nullptr)
        m_pParent->SetPopuped(-1);
}

void CXTPControlComboBox::PrepareContextMenu()
{
    // A context menu first closes the list, then gives the combo focus.
    if (IsListShown() && m_pParent != nullptr)
        m_pParent->SetPopuped(-1);
    SetFocused(TRUE);
}

void CXTPControlComboBox::OnEditWindowChanged()
{
    // Every edit change is marked, even one auto-completion makes; m_bCompleting only stops the
    // re-entry into OnEditChanged and the format update.
    m_bEditChanged = TRUE;
    if (m_bCompleting)
        return;
    // Text changes made while the edit lacks focus run no list matching and send no
    // CBN_EDITCHANGE.
    if (m_pEdit != nullptr && ::GetFocus() == m_pEdit->GetSafeHwnd())
        OnEditChanged();
    ApplyCharFormat();
}

void CXTPControlComboBox::OnEditChanged()
{
    CXTPControlComboBoxList* pList = GetListBox();
    const BOOL bListShown = IsListShown();
    int nCompleted = LB_ERR;
    // Completion needs the option on, no suppression for this change (set by delete, backspace,
    // focusing and opening the list), the list shown and a live edit window.
    if (m_bAutoComplete && !m_bIgnoreAutoComplete && bListShown && m_pEdit != nullptr && m_pEdit->GetSafeHwnd()) {
        CString strText;
        m_pEdit->GetWindowText(strText);
        int nStart = 0, nEnd = 0;
        m_pEdit->GetSel(nStart, nEnd);
        const int nLength = strText.GetLength();
        // Only a caret at the end of non-empty text with nothing selected completes. Example:
        // typing ap with apple listed sets the text to apple and SetSel(5, 2) selects the tail
        // ple, so the next key replaces it.
        if (nLength > 0 && nStart == nEnd && nEnd == nLength) {
            const auto nFound = static_cast<int>(
                pList->SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(strText.GetString())));
            if (nFound != LB_ERR) {
                const int nItemLength = static_cast<int>(pList->SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nFound)));
                CString strItem;
                pList->SendMessage(LB_GETTEXT, static_cast<WPARAM>(nFound),
                                   reinterpret_cast<LPARAM>(strItem.GetBuffer(nItemLength + 1)));
                strItem.ReleaseBuffer(nItemLength);
                // One key completes once, and the completed text is no new change.
                m_bIgnoreAutoComplete = TRUE;
                m_bCompleting = TRUE;
                m_pEdit->SetWindowText(strItem);
                m_pEdit->SetSel(nItemLength, nLength);
                m_bCompleting = FALSE;
                m_bEditChanged = TRUE;
                // The first item that begins with the text is the first that is the completed text.
                nCompleted = nFound;
            }
        }
    }
    // Without a completion the list follows the text: an exact match is selected; otherwise the
    // first prefix match scrolls to the top and the selection clears, so Execute sees -1.
    if (bListShown && nCompleted != LB_ERR) {
        pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nCompleted));
    } else if (bListShown) {
        const CString strText = GetEditText();
        const auto nExact = static_cast<int>(
            pList->SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(strText.GetString())));
        if (nExact != LB_ERR) {
            pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nExact));
        } else {
            const auto nFirst = static_cast<int>(
                pList->SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(strText.GetString())));
            if (nFirst != LB_ERR)
                pList->SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nFirst));
            pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
        }
    }
    NotifySite(CBN_EDITCHANGE);
}

void CXTPControlComboBox::OnListShown()
{
    CCmdTargetHold hold(this);
    // Opening the list brings focus back to the edit if needed and selects the item matching the
    // text without completing it.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() && ::GetFocus() != m_pEdit->m_hWnd)
        m_pEdit->SetFocus();
    if (m_pEdit != nullptr) {
        m_bIgnoreAutoComplete = TRUE;
        OnEditChanged();
    }
    NotifySite(CBN_DROPDOWN);
}

void CXTPControlComboBox::OnSelChanged()
{
    // A list pick writes the item's text into the edit and refreshes the cached index before
    // CBN_SELCHANGE goes out.
    SetEditText(GetListBoxText());
    m_nCurSel = GetCurSel();
    RedrawParent();
    NotifySite(CBN_SELCHANGE);
}

void CXTPControlComboBox::Execute()
{
    // CBN_SELENDOK goes out only for a real selection made in the open list, or by a focused combo
    // without an edit; acceptance and fallback are updated in every case so a later close or focus
    // loss does not cancel.
    if (GetCurSel() != -1 && (IsListShown() || (m_pEdit == nullptr && m_bFocused)))
        NotifySite(CBN_SELENDOK);
    m_bSelEndOk = TRUE;
    m_nLastSel = GetCurSel();
    CXTPControlPopup::Execute();
}

int CXTPControlComboBox::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bEnabled)
        return 0;
    CCmdTargetHold hold(this);
    // Delete and backspace suppress completion for the change they cause; any other key re-enables
    // it.
    m_bIgnoreAutoComplete = nChar == VK_DELETE || nChar == VK_BACK;
    // During IME composition every key is let through (2) to the edit.
    if (m_pEdit != nullptr && m_pEdit->IsImeComposing())
        return 2;
    const BOOL bAlt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
    switch (nChar) {
    case VK_TAB:
        // Tab is let through only when a shell auto-complete hook exists and its flags ask for
        // tab; otherwise it and Enter are reported not handled (0).
        return m_pAutoCompleteHook && (m_dwShellAutoCompleteFlags & SHACF_USETAB) != 0 ? 2 : 0;
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
        // Escape closes the list, restores the selection recorded on opening or focusing, and
        // cancels the edit.
        if (IsListShown() && m_pParent != nullptr)
            m_pParent->SetPopuped(-1);
        SetCurSel(m_nLastSel);
        CancelEdit();
        return 1;
    default:
        break;
    }
    // Alt+Up, Alt+Down and F4 without Alt toggle the list: -1 closes it, this control's index
    // opens it.
    if (((nChar == VK_UP || nChar == VK_DOWN) && bAlt) || (nChar == VK_F4 && !bAlt)) {
        if (m_pParent != nullptr)
            m_pParent->SetPopuped(IsListShown() ? -1 : m_nIndex, TRUE);
        return 1;
    }
    // The shell auto-complete hook gets first pick of the remaining keys.
    if (m_pAutoCompleteHook && m_pAutoCompleteHook->OnHookKeyDown(nChar))
        return 1;
    if (IsListShown()) {
        const BOOL bListKey = nChar == VK_PRIOR || nChar == VK_NEXT || nChar == VK_UP || nChar == VK_DOWN;
        // With the list open, a combo without an edit sends every key to the list, one with an
        // edit only page and arrow keys without Alt; the list's answer maps to handled (1) or let
        // through (2).
        if (m_pEdit == nullptr || (bListKey && !bAlt))
            return GetListBox()->OnKeyDown(nChar, lParam) != 0 ? 1 : 2;
    }
    // Remaining keys go to the edit, which says whether it consumed them; with no edit window they
    // pass through.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        return m_pEdit->PreTranslateKey(nChar, lParam) ? 1 : 2;
    return 2;
}

void CXTPControlComboBox::SetParent(CXTPCommandBar* pParent)
{
    if (pParent != m_pParent && m_pEdit != nullptr && m_pEdit->GetSafeHwnd())
        m_pEdit->DestroyWindow();
    CXTPControlPopup::SetParent(pParent);
    CXTPControlComboBoxList* pList = GetListBox();
    CWnd* pSite = pParent != nullptr ? pParent->GetSite() : nullptr;
    // The list window's owner becomes the new bar's site window, or none without a parent or site.
    if (pList != nullptr && pList->GetSafeHwnd())
        ::SetWindowLongPtrW(pList->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pSite ? pSite->GetSafeHwnd() : nullptr));
}

void CXTPControlComboBox::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    // Combo settings copy only from another combo; the style is set before the text so the edit
    // exists or is gone first.
    if (auto* pOther = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControl)) {
        m_comboStyle = pOther->m_comboStyle;
        m_nWidth = pOther->m_nWidth;
        m_strEditHint = pOther->m_strEditHint;
        SetDropDownListStyle(pOther->m_bDropDown);
        SetEditText(pOther->GetEditText());
        m_bAutoComplete = pOther->m_bAutoComplete;
        m_dwShellAutoCompleteFlags = pOther->m_dwShellAutoCompleteFlags;
        m_nEditIconId = pOther->m_nEditIconId;
        m_nDropDownItemCount = pOther->m_nDropDownItemCount;
    }
    // A copy has a list of its own with the same items.
    CXTPControlPopup::Copy(pControl, TRUE);
}

BOOL CXTPControlComboBox::OnSetPopup(BOOL bPopup)
{
    CCmdTargetHold hold(this);
    if (bPopup) {
        m_bSelEndOk = FALSE;
        // Opening records the selection for cancellation and hides any shell auto-complete
        // drop-down.
        m_nLastSel = GetCurSel();
        if (m_pAutoCompleteHook)
            m_pAutoCompleteHook->HideDropDown();
    } else if (!m_bSelEndOk) {
        // Closing without Execute sends CBN_SELENDCANCEL, restoring the recorded selection only
        // with m_bDropDown off and the combo unfocused.
        if (!m_bDropDown && !m_bFocused)
            SetCurSel(m_nLastSel);
        NotifySite(CBN_SELENDCANCEL);
    }
    return CXTPControlPopup::OnSetPopup(bPopup);
}

void CXTPControlComboBox::OnClick(BOOL bKeyboard, CPoint point)
{
    if (m_pEdit != nullptr && m_pEdit->IsImeComposing())
        return;
    if (m_pParent == nullptr)
        return;
    if (IsCustomizeMode()) {
        m_pParent->SetPopuped(-1);
        m_pParent->SetSelected(-1);
        OnCustomizeMouseDown(point);
        return;
    }
    // A keyboard click on an enabled combo focuses it first and executes once focused.
    if (bKeyboard && m_bEnabled) {
        if (m_bFocused)
            Execute();
        else
            SetFocused(TRUE);
        return;
    }
    // Clicking while focused with the list open closes the list; other clicks take the popup's own
    // handling.
    if (m_bPopup && m_bFocused) {
        m_pParent->SetPopuped(-1);
        return;
    }
    CXTPControlPopup::OnClick(bKeyboard, point);
}

void CXTPControlComboBox::OnMouseHover()
{
    if (!CXTPMouseTracker::GetThreadTracker()->IsLocked())
        CXTPControl::OnMouseHover();
}

BOOL CXTPControlComboBox::OnSetSelected(int bSelected)
{
    if (!CXTPControl::OnSetSelected(bSelected))
        return FALSE;
    // Losing the selection also drops focus, which can cancel as SetFocused does.
    if (!bSelected)
        SetFocused(FALSE);
    return TRUE;
}

void CXTPControlComboBox::DrawEditText(CDC* pDC, CRect rcText)
{
    // Nothing is drawn over a visible edit window; drawn text stands in when there is no edit or
    // it is hidden.
    if (m_pEdit != nullptr && m_pEdit->GetSafeHwnd() && m_pEdit->IsWindowVisible())
        return;
    const BOOL bFocusedList = m_pEdit == nullptr && m_bEnabled && m_bFocused;
    // A focused combo without an edit paints its text on the highlight colour, one pixel wider on
    // each side and one shorter at the bottom.
    if (bFocusedList)
        pDC->FillSolidRect(rcText.left - 1, rcText.top, rcText.Width() + 2, rcText.Height() - 1,
                           GetColorManager()->GetColor(COLOR_HIGHLIGHT));
    if (m_nEditIconId > 0) {
        CXTPImageManager* pImages = GetImageManager();
        if (CXTPImageManagerIcon* pIcon = pImages != nullptr ? pImages->GetImage(static_cast<UINT>(m_nEditIconId), 16) : nullptr) {
            const CPoint pt(rcText.left, rcText.CenterPoint().y - pIcon->GetHeight() / 2);
            pIcon->Draw(pDC, pt, m_bEnabled ? pIcon->GetIcon() : pIcon->GetDisabledIcon());
            rcText.left += pIcon->GetWidth() + 2;
        }
    }
    CString strText = m_pEdit != nullptr ? GetEditText() : GetListBoxText();
    int nColor = !m_bEnabled ? COLOR_GRAYTEXT : bFocusedList ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT;
    // Empty text shows the hint in gray only when enabled and unfocused, so a focused empty combo
    // draws no text.
    if (strText.IsEmpty()) {
        if (!m_bEnabled || m_bFocused)
            return;
        strText = m_strEditHint;
        nColor = COLOR_GRAYTEXT;
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColorManager()->GetColor(nColor));
    CXTObjectSelector font(pDC, GetPaintManager()->GetIconFont());
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
