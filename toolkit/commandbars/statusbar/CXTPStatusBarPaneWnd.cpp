/*
 * Implements a child window for a pane's content. Its class is registered on the first Create.
 * Each paint fills the client area with the button-face colour in an off-screen DC and then hands
 * that DC to DrawContent, which derived windows override. Background erasing is skipped because
 * the paint covers the whole client area.
 */
#include "CXTPStatusBarPaneWnd.h"

#include "CXTOffscreenDC.h"
#include "CXTPColorManager.h"

IMPLEMENT_DYNCREATE(CXTPStatusBarPaneWnd, CWnd)

BEGIN_MESSAGE_MAP(CXTPStatusBarPaneWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kClassName[] = L"XTPStatusBarPaneWnd";

BOOL RegisterPaneWndClass()
{
    const HINSTANCE hInstance = AfxGetInstanceHandle();
    WNDCLASSW wc{};
    // Once registered, the class is found on later calls and reused.
    if (::GetClassInfoW(hInstance, kClassName, &wc))
        return TRUE;
    wc.style = CS_DBLCLKS | CS_BYTEALIGNCLIENT;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = hInstance;
    wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    return ::RegisterClassW(&wc) != 0;
}

} // namespace

BOOL CXTPStatusBarPaneWnd::Create(LPCTSTR lpszText, CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!RegisterPaneWndClass())
        return FALSE;
    if (!CWnd::Create(kClassName, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // The text is kept only when the window was created.
    m_strText = lpszText;
    return TRUE;
}

void CXTPStatusBarPaneWnd::DrawContent(CDC*, CRect) {}

void CXTPStatusBarPaneWnd::OnPaint()
{
    CPaintDC paintDC(this);
    CRect rc;
    GetClientRect(&rc);
    CXTOffscreenDC dc(&paintDC, rc);
    dc.FillSolidRect(&rc, GetColorManager()->GetColor(COLOR_BTNFACE));
    DrawContent(&dc, rc);
}

BOOL CXTPStatusBarPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids a flash between the erase and the off-screen copy.
    return TRUE;
}
