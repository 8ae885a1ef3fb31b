#include "CXTPShadowWnd.h"

#include "AlphaBitmaps.h"
#include "CClientDC.h"
#include "CPaintDC.h"
#include "CXTPColorManager.h"
#include "CXTPCommandBar.h"
#include "CXTPPaintManager.h"
#include "CXTPShadowManager.h"
#include "CXTPWindowHookManager.h"

IMPLEMENT_DYNAMIC(CXTPShadowWnd, CWnd)

BEGIN_MESSAGE_MAP(CXTPShadowWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// The ramps are made for strips 4 pixels deep: the depth of a layered shadow.
const int kRampDepth = 4;

// One pixel of the ramp, at (x, y) counted from the strip's top-left corner:
// the alpha with the shadow colour scaled by f. A strip too thin or too short
// for a ramp keeps the part of it that lies inside.
void PutRampPixel(DWORD* pBits, int cx, int cy, int x, int y, int nAlpha, double f, COLORREF clrShadow)
{
    if (x < 0 || x >= cx || y < 0 || y >= cy)
        return;
    const auto scaled = [f](BYTE channel) { return static_cast<DWORD>(static_cast<int>(channel * f)); };
    // Rows of the DIB section run bottom-up.
    pBits[static_cast<size_t>(cy - 1 - y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] =
        (static_cast<DWORD>(nAlpha) << 24) | (scaled(GetRValue(clrShadow)) << 16) |
        (scaled(GetGValue(clrShadow)) << 8) | scaled(GetBValue(clrShadow));
}

// The alpha image of a cx by cy strip. The line or column along the popup is
// the strongest; a theme's shadow is half as dark as the system's.
void FillAlphaRamp(DWORD* pBits, int cx, int cy, int nOrientation, BOOL bThemeShadow, COLORREF clrShadow)
{
    const int m = bThemeShadow ? 1 : 2;
    if (nOrientation == xtpShadowBottom) {
        for (int k = kRampDepth; k >= 1; --k) {
            const int y = kRampDepth - k;
            // The ends fade towards the corners: i counts from the outermost
            // column. Where the ends of a short strip meet, the stronger
            // ramp, written later, stays.
            for (int i = 1; i <= 4; ++i) {
                PutRampPixel(pBits, cx, cy, i - 1, y, 3 * m * i * k, 0.05 * i * k, clrShadow);
                PutRampPixel(pBits, cx, cy, cx - i, y, 3 * m * i * k, 0.05 * i * k, clrShadow);
            }
            for (int x = 4; x < cx - 4; ++x)
                PutRampPixel(pBits, cx, cy, x, y, 15 * m * k, 0.25 * k, clrShadow);
        }
        return;
    }
    for (int j = kRampDepth; j >= 1; --j) {
        const int x = kRampDepth - j;
        for (int k = 1; k <= 4; ++k)
            PutRampPixel(pBits, cx, cy, x, k - 1, 3 * m * j * k, 0.05 * j * k, clrShadow);
        for (int y = 4; y < cy; ++y)
            PutRampPixel(pBits, cx, cy, x, y, 15 * m * j, 0.25 * j, clrShadow);
    }
}

} // namespace

CXTPShadowWnd::~CXTPShadowWnd() = default;

void CXTPShadowWnd::SetOwnerBar(CXTPCommandBar* pOwner, BOOL bThemeShadow)
{
    m_pOwner = pOwner;
    m_bThemeShadow = bThemeShadow;
}

BOOL CXTPShadowWnd::Place(int nOrientation, const CRect& rcOwner)
{
    const CXTPShadowManager& manager = CXTPShadowManager::Instance();
    m_nOrientation = nOrientation;
    const int t = manager.GetThickness();
    const CRect rc = nOrientation == xtpShadowBottom
                         ? CRect(rcOwner.left + t, rcOwner.bottom, rcOwner.right + t, rcOwner.bottom + t)
                         : CRect(rcOwner.right, rcOwner.top + t, rcOwner.right + t, rcOwner.bottom);
    if (GetSafeHwnd()) {
        ::SetWindowRgn(m_hWnd, nullptr, FALSE);
        SetWindowPos(nullptr, rc.left, rc.top, rc.Width(), rc.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        return TRUE;
    }
    // Made in its place, hidden: its creation sizes it (WM_SIZE paints the
    // ramp), and a new window has no region to clear. Window calls are dear
    // under some systems: a strip is made on every opening of a menu.
    CWnd* pSite = m_pOwner ? m_pOwner->GetSite() : nullptr;
    const LPCTSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS | CS_OWNDC, ::LoadCursorW(nullptr, IDC_ARROW));
    // A layered strip is transparent to the mouse as well, so that clicks
    // pass to whatever lies beneath, another program's window included:
    // HTTRANSPARENT hands them on only to windows of this thread, and
    // Wine drops them when the system sends them to the strip itself.
    const DWORD dwExStyle =
        WS_EX_TOOLWINDOW | (manager.IsLayeredAvailable() ? WS_EX_LAYERED | WS_EX_TRANSPARENT : 0);
    return CreateEx(dwExStyle, lpszClass, nullptr, WS_POPUP, rc, pSite && pSite->GetSafeHwnd() ? pSite : nullptr, 0);
}

void CXTPShadowWnd::ExcludeRect(const CRect& rcScreen)
{
    if (!GetSafeHwnd())
        return;
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CRect rcCut;
    if (!rcCut.IntersectRect(&rcWindow, &rcScreen))
        return;
    rcCut.OffsetRect(-rcWindow.left, -rcWindow.top);
    CRect rcClient;
    GetClientRect(&rcClient);
    CRgn rgn, rgnCut;
    if (!rgn.CreateRectRgnIndirect(&rcClient) || !rgnCut.CreateRectRgnIndirect(&rcCut))
        return;
    rgn.CombineRgn(&rgn, &rgnCut, RGN_DIFF);
    // The window owns a region it takes; one it refuses goes with the wrapper.
    if (::SetWindowRgn(m_hWnd, rgn, FALSE))
        rgn.Detach();
}

int CXTPShadowWnd::OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& /*lParam*/, LRESULT& /*lResult*/)
{
    switch (nMessage) {
    case WM_SHOWWINDOW:
        if (GetSafeHwnd())
            ShowWindow(wParam ? SW_SHOWNA : SW_HIDE);
        break;
    case WM_DESTROY:
        // The hook manager keeps the owner's message going without this
        // client: nothing of it is touched once it is removed.
        CXTPWindowHookManager::Instance().RemoveHook(hWnd, this);
        CXTPShadowManager::Instance().RemoveStrip(this);
        break;
    default:
        break;
    }
    return 0;
}

BOOL CXTPShadowWnd::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CXTPShadowWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, CXTPShadowManager::Instance().IsLayeredAvailable()
                                    ? RGB(0, 0, 0)
                                    : GetColorManager()->GetColor(COLOR_BTNSHADOW));
}

void CXTPShadowWnd::OnSize(UINT /*nType*/, int cx, int cy)
{
    if (cx != 0 && cy != 0 && CXTPShadowManager::Instance().IsLayeredAvailable() && m_pOwner)
        UpdateAlphaImage(cx, cy);
}

LRESULT CXTPShadowWnd::OnNcHitTest(CPoint /*point*/)
{
    return HTTRANSPARENT;
}

void CXTPShadowWnd::UpdateAlphaImage(int cx, int cy)
{
    CClientDC dcClient(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcClient))
        return;
    DWORD* pBits = nullptr;
    CBitmap bitmap;
    if (!bitmap.Attach(AlphaBitmaps::CreateDib32(dcMem, cx, cy, &pBits)) || !pBits)
        return;
    CBitmap* pOldBitmap = dcMem.SelectObject(&bitmap);
    FillAlphaRamp(pBits, cx, cy, m_nOrientation, m_bThemeShadow,
                  m_pOwner->GetPaintManager()->GetThemeColor());

    SIZE size{cx, cy};
    POINT ptSource{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    CXTPShadowManager::Instance().GetUpdateLayeredWindow()(m_hWnd, nullptr, nullptr, &size, dcMem, &ptSource, 0,
                                                           &blend, ULW_ALPHA);
    dcMem.SelectObject(pOldBitmap);
}
