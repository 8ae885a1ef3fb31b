/*
 * Draws one wizard step's page and hosts its navigation buttons. OnCreate makes five buttons with
 * no size, OnSize places them along the bottom edge, and OnInitialUpdate gives them icons and
 * fills the step list. OnDraw paints that list on the left, with m_nCurrentStep marking progress.
 * Button clicks and WM_STEP_ACTIVATED land in the virtual hooks that each derived step view
 * overrides. Drawing goes through a memory DC, and background erasing is suppressed, so each paint
 * covers the whole client area itself.
 */
#include "CPavoCommonBaseView.h"

#include "CXTGradientFiller.h"
#include "CXTMemDC.h"
#include "CXTPImageManager.h"
#include "ToolkitLookData.h"
#include "WizardMessages.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CPavoCommonBaseView, CView)

BEGIN_MESSAGE_MAP(CPavoCommonBaseView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(1, OnNextClicked)
    ON_BN_CLICKED(2, OnBackClicked)
    ON_BN_CLICKED(3, OnExitClicked)
    ON_BN_CLICKED(4, OnStopClicked)
    ON_BN_CLICKED(5, OnPreviewClicked)
    ON_MESSAGE(WM_STEP_ACTIVATED, OnStepActivatedMessage)
END_MESSAGE_MAP()

CPavoCommonBaseView::CPavoCommonBaseView()
{
    // The step marks drawn by OnDraw come from this image manager, loaded once as 16 by 16 icons
    // from one bitmap resource.
    m_stepImageHost.GetImageManager()->SetIconsFromBitmapResource(IDB_STEP_IMAGES, nullptr, 0, 16, 16);
}

int CPavoCommonBaseView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // The buttons start with no size; OnSize gives them their place once the client size is known.
    const CRect none(0, 0, 0, 0);
    m_btnNext.Create(L"Next", WS_CHILD | WS_VISIBLE, none, this, 1);
    m_btnBack.Create(L"Back", WS_CHILD | WS_VISIBLE, none, this, 2);
    m_btnExit.Create(L"Exit", WS_CHILD | WS_VISIBLE, none, this, 3);
    m_btnStop.Create(L"Stop", WS_CHILD | WS_VISIBLE, none, this, 4);
    // Preview alone is created without WS_VISIBLE, so it stays hidden until shown explicitly.
    m_btnPreview.Create(L"Preview", WS_CHILD, none, this, 5);
    for (CXTButton* pButton : {&m_btnNext, &m_btnBack, &m_btnExit, &m_btnStop, &m_btnPreview})
        pButton->SetFont(&ToolkitLookData().fontNormal);
    return 0;
}

void CPavoCommonBaseView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_btnNext.SetIcon(CSize(16, 16), 169);
    m_btnBack.SetIcon(CSize(16, 16), 170);
    m_btnExit.SetIcon(CSize(16, 16), 171);
    m_btnStop.SetIcon(CSize(16, 16), 172);
    m_btnPreview.SetIcon(CSize(16, 16), 212);
    // Steps are appended, so a step's index in the lists is its order here: 0 for Step 1, up to 2
    // for Step 3.
    AddStep(L"Step 1", L"Please select NSF file(s) or domino file(s) to convert ");
    AddStep(L"Step 2", L"Preview Calendar of NSF database (in case of single NSF file selection only )");
    AddStep(L"Step 3", L"Select and Save folder in .PST file or Excel File");
}

void CPavoCommonBaseView::AddStep(const CString& caption, const CString& description)
{
    // The two arrays stay parallel: index i of each holds the same step.
    m_captions.Add(caption);
    m_descriptions.Add(description);
}

void CPavoCommonBaseView::ShowButton(CXTButton& button, BOOL bShow)
{
    // Before OnCreate there is no window, and the call does nothing.
    if (button.GetSafeHwnd() != nullptr)
        button.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CPavoCommonBaseView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnCreate has made the buttons.
    if (m_btnBack.GetSafeHwnd() == nullptr)
        return;
    // Next and Stop share the rightmost slot, Back and Preview the next one. For cx 800 and cy
    // 600, y is 550, Next and Stop sit at x 680, Back and Preview at 560, and Exit at 440 when
    // Back is visible or 560 when hidden.
    const int y = cy - 50;
    m_btnNext.MoveWindow(cx - 120, y, 100, 30);
    m_btnStop.MoveWindow(cx - 120, y, 100, 30);
    m_btnBack.MoveWindow(cx - 240, y, 100, 30);
    m_btnPreview.MoveWindow(cx - 240, y, 100, 30);
    // Exit's slot is chosen only here, so after a later ShowBack, Exit moves only at the next
    // WM_SIZE.
    m_btnExit.MoveWindow(m_btnBack.IsWindowVisible() ? cx - 360 : cx - 240, y, 100, 30);
}

void CPavoCommonBaseView::FillPanel(CDC* pDC, const CRect& rect, int kind)
{
    // The whole rectangle is filled first so that a one-pixel border of this colour stays around
    // the gradient.
    pDC->FillSolidRect(&rect, 0xADB2AD);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    static const COLORREF starts[] = {0xFFFFFF, 0xFFFFFF, 0xA9F2FF};
    static const COLORREF ends[] = {0xEFFEFF, 0xFFFFFF, 0xFFFFFF};
    // kind indexes both three-entry tables, so it must be 0, 1 or 2.
    CXTGradientFiller::Instance().FillGradient(pDC, inner, starts[kind], ends[kind], FALSE);
}

void CPavoCommonBaseView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CXTMemDC dc(pDC, rc);
    // The left panel is painted second and covers x 0 to 200, over the start of the right panel at
    // x 100.
    FillPanel(&dc, CRect(100, 0, rc.right, rc.bottom), 0);
    FillPanel(&dc, CRect(0, 0, 200, rc.bottom), 1);
    dc.SetBkMode(TRANSPARENT);
    auto& look = ToolkitLookData();
    CFont* pOldFont = dc.SelectObject(&look.fontNormal);
    for (int i = 0; i < static_cast<int>(m_captions.GetSize()); ++i) {
        const bool current = i == m_nCurrentStep;
        const bool earlier = i < m_nCurrentStep;
        // The font is reselected on each pass because the previous pass left the bold one
        // selected.
        dc.SelectObject(&look.fontNormal);
        dc.SetTextColor(current ? 0xFF0000 : earlier ? 0x000000 : 0x888888);
        // Each step takes 70 pixels: for i = 2 the caption spans y 160 to 180, the description 180
        // to 240, and the mark sits at y 159.
        CRect description(50, 40 + 70 * i, 180, 100 + 70 * i);
        dc.DrawText(m_descriptions[i], &description, DT_WORDBREAK | DT_NOPREFIX);
        dc.SelectObject(&look.fontBold);
        dc.SetTextColor(current ? 0x0000FF : earlier ? 0x005B00 : 0x888888);
        CRect caption(50, 20 + 70 * i, 180, 40 + 70 * i);
        dc.DrawText(m_captions[i], &caption, 0);
        // Only the current and earlier steps get a mark, with a different image for the current
        // one.
        if (current || earlier)
            if (CXTPImageManagerIcon* pImage = m_stepImageHost.GetImageManager()->GetImage(current ? 46 : 53, 16))
                pImage->Draw(&dc, CPoint(20, 19 + 70 * i));
    }
    dc.SelectObject(pOldFont);
    // A strip ten pixels high runs along the bottom from x 200 to the right edge; the footer
    // bitmap is placed just above it at x 10.
    dc.FillSolidRect(CRect(200, rc.bottom - 10, rc.right, rc.bottom), 0x0AD3FB);
    CBitmap footer;
    if (footer.LoadBitmap(IDB_STEP_FOOTER)) {
        BITMAP bm{};
        footer.GetBitmap(&bm);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* pOld = mem.SelectObject(&footer);
        dc.BitBlt(10, rc.bottom - 10 - bm.bmHeight, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
    }
}
