/*
 * Paints a static as a group caption. It fills the parent's background and draws the window text
 * in the theme's group box text colour, or the system button text colour. It then measures the
 * text and draws a line from the text's end to the far edge, leaving a gap. Under right-to-left
 * reading the line runs from the text's start to the near edge. The line is one pixel in the
 * theme's border colour, or two pixels of system shadow and highlight.
 */
#include "CXTPCustomizeGroupCaption.h"

#include "CPaintDC.h"

#include <vssym32.h>

IMPLEMENT_DYNAMIC(CXTPCustomizeGroupCaption, CStatic)

BEGIN_MESSAGE_MAP(CXTPCustomizeGroupCaption, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Gap between the end of the text and the line.
constexpr int kLineGap = 6;

} // namespace

void CXTPCustomizeGroupCaption::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);

    // The theme is opened for each paint: the user may switch styles between two.
    BOOL bThemed = FALSE;
    // Without theming, or when the theme cannot be opened, bThemed stays FALSE and every colour
    // below comes from the system.
    if (m_themeButton.IsThemingAvailable()) {
        m_themeButton.OpenThemeData(m_hWnd, L"BUTTON");
        bThemed = m_themeButton.GetThemeHandle() != nullptr;
    }
    COLORREF clrText = ::GetSysColor(COLOR_BTNTEXT);
    if (bThemed && FAILED(m_themeButton.GetThemeColor(BP_GROUPBOX, GBS_NORMAL, TMT_TEXTCOLOR, &clrText)))
        clrText = ::GetSysColor(COLOR_BTNTEXT);

    CString strText;
    GetWindowText(strText);
    const BOOL bRTL = (GetExStyle() & WS_EX_RTLREADING) != 0;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER;
    if (bRTL)
        nFormat |= DT_RIGHT | DT_RTLREADING;

    // The page's background first: text drawn transparently over the text of
    // an earlier paint would thicken it.
    if (CWnd* pParent = GetParent()) {
        const auto hBrush = reinterpret_cast<HBRUSH>(pParent->SendMessage(
            WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), reinterpret_cast<LPARAM>(m_hWnd)));
        if (hBrush != nullptr)
            ::FillRect(dc.GetSafeHdc(), &rc, hBrush);
    }
    const HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(clrText);
    CRect rcText = rc;
    dc.DrawText(strText, &rcText, nFormat);
    CRect rcMeasure = rc;
    // DT_CALCRECT only measures and draws nothing; with DT_SINGLELINE it moves the rect's right
    // edge to the text's end, so Width() is the text width.
    dc.DrawText(strText, &rcMeasure, nFormat | DT_CALCRECT);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);

    CRect rcLine = rc;
    // Example: client 0..200 with text 50 wide gives a line over 56..200 left-to-right, and over
    // 0..144 right-to-left.
    if (bRTL)
        rcLine.right = rc.right - rcMeasure.Width() - kLineGap;
    else
        rcLine.left = rcMeasure.right + kLineGap;
    // Text as wide as the control, or wider, leaves no room for a line.
    if (rcLine.right <= rcLine.left)
        return;
    const int y = rc.CenterPoint().y;
    COLORREF clrLine = 0;
    // A theme gives a single line in its border colour; without one, a shadow line with a
    // highlight line under it makes an etched edge.
    if (bThemed && SUCCEEDED(m_themeButton.GetThemeColor(BP_GROUPBOX, GBS_NORMAL, TMT_BORDERCOLORHINT, &clrLine))) {
        dc.FillSolidRect(rcLine.left, y, rcLine.Width(), 1, clrLine);
        return;
    }
    dc.FillSolidRect(rcLine.left, y, rcLine.Width(), 1, ::GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(rcLine.left, y + 1, rcLine.Width(), 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}
