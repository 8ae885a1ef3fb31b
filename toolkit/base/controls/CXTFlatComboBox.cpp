/*
 * Draws a combo box flat through its theme. OnPaint and OnPrintClient let the control paint first,
 * then DrawCombo adds the theme's frame in the state from GetDrawState. For a list-only box it
 * also redraws the selected text. Hot tracking starts in OnSetCursor and then runs on a 10 ms
 * timer until the cursor leaves the window. Focus and close-up notices reflected back from the
 * parent trigger a repaint. OnEditUpdate completes typed text from the list unless completion is
 * off, suppressed, or the last key was Backspace or Delete, which PreTranslateMessage records.
 */
#include "CXTFlatComboBox.h"

#include "CXTFlatComboBoxTheme.h"
#include "CXTFlatComboBoxThemeFactory.h"
#include "CXTPColorManager.h"

IMPLEMENT_DYNAMIC(CXTFlatComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CXTFlatComboBox, CComboBox)
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnSetFocusNotify)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocusNotify)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
    ON_CONTROL_REFLECT(CBN_CLOSEUP, OnCloseUp)
END_MESSAGE_MAP()

namespace {

constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;

} // namespace

CXTFlatComboBox::CXTFlatComboBox() : CXTThemeHost(RUNTIME_CLASS(CXTFlatComboBoxThemeFactory)) {}

CXTFlatComboBoxTheme* CXTFlatComboBox::GetTheme() const
{
    return static_cast<CXTFlatComboBoxTheme*>(ThemeInUse());
}

void CXTFlatComboBox::EnableFlatLook(BOOL bFlat)
{
    m_bFlat = bFlat;
    Redraw();
}

void CXTFlatComboBox::SetBackgroundColor(COLORREF clrBack)
{
    m_clrBack = clrBack;
    Redraw();
}

BOOL CXTFlatComboBox::HasEditField() const
{
    // CB_GETEDITSEL answers CB_ERR for a combo box that has no edit control.
    return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)) != static_cast<DWORD>(CB_ERR);
}

void CXTFlatComboBox::OnThemeChanged()
{
    Redraw();
}

void CXTFlatComboBox::Redraw()
{
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, kRedrawNow);
}

BOOL CXTFlatComboBox::IsCursorOver() const
{
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    return rcWindow.PtInRect(ptCursor);
}

int CXTFlatComboBox::GetDrawState() const
{
    // Being dropped down outranks the hot and focused states.
    if (GetDroppedState())
        return CXTFlatComboBoxTheme::StatePressed;
    if (!m_bFlat || m_bHot || m_bFocused)
        return CXTFlatComboBoxTheme::StateRaised;
    return 0;
}

void CXTFlatComboBox::DrawListOnlyText(CDC* pDC)
{
    // The theme paints over the text area of a list-only combo box, so the
    // selection is drawn again on top.
    const int nSel = GetCurSel();
    if (nSel == CB_ERR)
        return;
    CString strText;
    GetLBText(nSel, strText);
    CRect rcText;
    GetClientRect(&rcText);
    // The text sits inside the edge plus 2 pixels, left of the drop button.
    rcText.DeflateRect(::GetSystemMetrics(SM_CXEDGE) + 2, ::GetSystemMetrics(SM_CYEDGE));
    rcText.right -= GetTheme()->GetDropButtonWidth();
    CFont* pOldFont = pDC->SelectObject(GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld =
        pDC->SetTextColor(GetColorManager()->GetColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(strText, &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

void CXTFlatComboBox::DrawCombo(CDC* pDC)
{
    GetTheme()->DrawFlatComboBox(pDC, this, GetDrawState());
    if (!HasEditField())
        DrawListOnlyText(pDC);
}

void CXTFlatComboBox::TrackHotState()
{
    if (IsCursorOver()) {
        if (!m_bHot) {
            Redraw();
            m_bHot = TRUE;
        }
        return;
    }
    // Once the cursor is outside, the timer stops. It starts again from OnSetCursor on the next
    // mouse move over the control.
    KillTimer(kHotTimer);
    if (m_bHot)
        Redraw();
    m_bHot = FALSE;
}

BOOL CXTFlatComboBox::OnSetCursor(CWnd* /*pWnd*/, UINT /*nHitTest*/, UINT message)
{
    if (m_bFlat && message == WM_MOUSEMOVE && IsCursorOver()) {
        // Polls every 10 ms, because no message arrives when the cursor leaves the window.
        SetTimer(kHotTimer, 10, nullptr);
        TrackHotState();
    }
    return static_cast<BOOL>(Default());
}

void CXTFlatComboBox::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHotTimer)
        TrackHotState();
    else
        CComboBox::OnTimer(nIDEvent);
}

void CXTFlatComboBox::OnPaint()
{
    Default();
    // The edit field paints itself; the theme draws around it.
    HDC hDC = ::GetDCEx(m_hWnd, nullptr, DCX_CLIPCHILDREN);
    if (hDC == nullptr)
        return;
    CDC dc;
    // Attached and later detached so that the CDC does not free the DC. ReleaseDC below returns
    // it.
    dc.Attach(hDC);
    DrawCombo(&dc);
    dc.Detach();
    ::ReleaseDC(m_hWnd, hDC);
}

void CXTFlatComboBox::OnPrintClient(CDC* pDC, UINT /*nFlags*/)
{
    Default();
    DrawCombo(pDC);
}

void CXTFlatComboBox::OnSetFocusNotify()
{
    if (!m_bFlat)
        return;
    m_bFocused = TRUE;
    Redraw();
}

void CXTFlatComboBox::OnKillFocusNotify()
{
    if (!m_bFlat)
        return;
    m_bFocused = FALSE;
    Redraw();
}

void CXTFlatComboBox::OnCloseUp()
{
    if (m_bFlat)
        Invalidate(TRUE);
}

BOOL CXTFlatComboBox::PreTranslateMessage(MSG* pMsg)
{
    if (m_bAutoComplete && pMsg->message == WM_KEYDOWN)
        m_bDeleteKeyDown = pMsg->wParam == VK_BACK || pMsg->wParam == VK_DELETE;
    return CComboBox::PreTranslateMessage(pMsg);
}

void CXTFlatComboBox::OnEditUpdate()
{
    if (!m_bAutoComplete || m_bSuppressCompletion || m_bDeleteKeyDown)
        return;
    CString strText;
    GetWindowText(strText);
    // Empty text has nothing to complete.
    if (strText.IsEmpty())
        return;
    const DWORD dwSel = GetEditSel();
    const BOOL bSelValid = dwSel != static_cast<DWORD>(CB_ERR);
    const int nStart = LOWORD(dwSel);
    const int nEnd = HIWORD(dwSel);
    // When no item begins with the typed text, the typed text and its selection are put back.
    if (SelectString(-1, strText) == CB_ERR) {
        SetWindowText(strText);
        if (bSelValid)
            SetEditSel(nStart, nEnd);
    }
    // A caret before the end is kept. Otherwise the completed part is selected, so the next key
    // replaces it. Example: typed "ab" with item "abcd" shows "abcd" with "cd" selected.
    if (nEnd < strText.GetLength() && bSelValid)
        SetEditSel(nStart, nEnd);
    else
        SetEditSel(strText.GetLength(), -1);
}
