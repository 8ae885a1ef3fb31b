/*
 * Hosts the wizard: a banner painted across the top, and a tab control holding the three step
 * views, which OnCreate builds from their runtime classes with this view's document. A tab change
 * runs ActivateCurrentStep, which makes that step the frame's active view, records it in
 * m_pCurrentStepView and sends it WM_STEP_ACTIVATED. Frame commands and private messages are then
 * routed to the current or active step, mostly to the first one. OnDraw measures the banner
 * bitmap, and LayoutSteps places the tab control below it.
 */
#include "CTesselEmlConverterGuiView.h"

#include "AboutDialog.h"
#include "C1PavoWelcomeView.h"
#include "C2PavoFolderTreeView.h"
#include "C3PavoSaveNsfToPst.h"
#include "CMainFrame.h"
#include "CXTPTabPaintManager.h"
#include "StepHostColorSet.h"
#include "WizardMessages.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CTesselEmlConverterGuiView, CView)

BEGIN_MESSAGE_MAP(CTesselEmlConverterGuiView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(TCN_SELCHANGE, 100, OnTabSelChange)
    ON_MESSAGE(WM_SELECT_STEP, OnSelectStep)
    ON_MESSAGE(WM_STOP_CURRENT, OnStopCurrent)
    ON_MESSAGE(WM_CONFIRM_STOP, OnConfirmStop)
    ON_MESSAGE(WM_ADD_FILE, OnAddFile)
    ON_MESSAGE(WM_ADD_FILES, OnAddFiles)
    ON_MESSAGE(WM_ADD_DOMINO_FILES, OnAddDominoFiles)
    ON_MESSAGE(WM_EXPORT, OnExport)
    ON_COMMAND(4, OnLocateFile)
    ON_COMMAND(5, OnHelpButton)
    ON_COMMAND(6, OnAboutButton)
    ON_COMMAND(7, OnConvertButton)
END_MESSAGE_MAP()

CTesselEmlConverterGuiView::CTesselEmlConverterGuiView() = default;

int CTesselEmlConverterGuiView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1)
        return -1;
    // Keeps the banner painting in OnDraw off the tab control and the buttons.
    ModifyStyle(0, WS_CLIPCHILDREN);
    struct SideButton {
        UINT hover, normal, disabled;
        const wchar_t* tip;
    };
    // Entry i becomes the button with command id 4 + i, matching the ON_COMMAND entries 4 to 7 in
    // order.
    static const SideButton sides[] = {{157, 155, 158, L"Click to locate .NSF File"},
                                       {161, 154, 0, L"Orbalin Help file"},
                                       {162, 156, 0, L"About Orbalin"},
                                       {164, 165, 177, L"Convert NSF to PST"}};
    for (size_t i = 0; i < m_sideButtons.size(); ++i) {
        HoverBitmapButton& button = m_sideButtons[i];
        if (button.Create(L"", WS_CHILD | WS_VISIBLE | 0x8000, CRect(0, 0, 0, 0), this, 4 + static_cast<UINT>(i))) {
            button.SetBitmaps(sides[i].hover, 0xFFFFFF, sides[i].normal, 0xFFFFFF, sides[i].disabled);
            button.SetTooltipText(sides[i].tip);
        }
    }
    // Returning 0 still lets the view be created, only without steps; LayoutSteps checks the
    // handle before moving the control.
    if (!m_wndTabControl.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP,
                                CRect(0, 0, 200, 200), this, 100))
        return 0;
    // The host's look: appearance 7, a bold current tab, the scheme's colours
    // allowed, and a header of the view's own colours.
    auto* pPaintManager = new CXTPTabPaintManager();
    pPaintManager->SetAppearance(7);
    pPaintManager->m_bFrameStyle = TRUE;
    pPaintManager->m_bShowIcons = TRUE;
    pPaintManager->m_bBoldSelected = TRUE;
    pPaintManager->SetNoSchemeColors(FALSE);
    pPaintManager->SetColorSet(new StepHostColorSet);
    m_wndTabControl.ReplacePaintManager(pPaintManager);
    struct Step {
        CRuntimeClass* pClass;
        const wchar_t* caption;
    };
    // This order fixes the step indices: m_steps[0] is the welcome view that the file commands
    // reach, and m_steps[1] the folder tree.
    const Step steps[] = {{RUNTIME_CLASS(C1PavoWelcomeView), L""},
                          {RUNTIME_CLASS(C2PavoFolderTreeView), L"Folder Selection"},
                          {RUNTIME_CLASS(C3PavoSaveNsfToPst), L"Savinf Progress"}};
    // Each step view is given the same document as this view.
    CCreateContext context;
    context.m_pCurrentDoc = GetDocument();
    for (size_t i = 0; i < m_steps.size(); ++i) {
        // The cast holds only because each listed class derives from CPavoCommonBaseView.
        auto* pView = static_cast<CPavoCommonBaseView*>(steps[i].pClass->CreateObject());
        if (pView == nullptr
            || !pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_wndTabControl,
                              59648 + static_cast<UINT>(i), &context))
            return 0;
        m_steps[i] = pView;
        // The first item added becomes current (and is activated through TCN_SELCHANGE).
        m_wndTabControl.InsertItem(static_cast<int>(i), steps[i].caption, pView->GetSafeHwnd(), 58);
    }
    for (int i = 0; i < m_wndTabControl.CountItems(); ++i)
        m_wndTabControl.ItemAtIndex(i)->SetIntProperty(FALSE);
    // The header lies at the bottom, below the view's edge (see LayoutSteps).
    m_wndTabControl.SetPaintOption(xtpTabPositionBottom);
    // The frame keeps this view so that it can route its commands here.
    if (auto* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        pFrame->SetMainView(this);
    return 0;
}

CPavoCommonBaseView* CTesselEmlConverterGuiView::GetStepView(int nIndex) const
{
    // An out-of-range index, such as a negative one, gives nullptr instead of reading past the
    // array.
    return nIndex >= 0 && nIndex < static_cast<int>(m_steps.size()) ? m_steps[static_cast<size_t>(nIndex)] : nullptr;
}

void CTesselEmlConverterGuiView::LayoutSteps()
{
    CRect rc;
    GetClientRect(&rc);
    const int cx = rc.Width(), cy = rc.Height();
    // Both cases end 25 pixels below the client's bottom. With a 60-pixel banner and cy 500 the
    // area is (0, 60, cx, 525); before the banner is measured it starts at a fixed 70 and ends at
    // 70 + 500 - 45 = 525.
    CRect area = m_nBannerHeight != 0 ? CRect(0, m_nBannerHeight, cx, m_nBannerHeight + cy + 25 - m_nBannerHeight)
                                      : CRect(0, 70, cx, 70 + cy - 45);
    // The tab control reaches 25 pixels below the client's bottom edge, where
    // its header lies out of sight.
    if (m_wndTabControl.GetSafeHwnd() != nullptr)
        m_wndTabControl.MoveWindow(&area);
    // The side buttons stay in the layout with no size: their commands come
    // through the frame's menu and toolbar.
    for (HoverBitmapButton& button : m_sideButtons)
        if (button.GetSafeHwnd() != nullptr)
            button.MoveWindow(0, 0, 0, 0);
}

void CTesselEmlConverterGuiView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    LayoutSteps();
}

void CTesselEmlConverterGuiView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    CBitmap left, fill;
    // Without the banner bitmap nothing is painted and the height stays as it was, so the layout
    // keeps its previous top.
    if (!left.LoadBitmap(IDB_BANNER_LEFT))
        return;
    BITMAP bm{};
    left.GetBitmap(&bm);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* pOld = mem.SelectObject(&left);
    pDC->BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
    const int oldHeight = m_nBannerHeight;
    m_nBannerHeight = bm.bmHeight;
    m_nBannerWidth = bm.bmWidth;
    BITMAP fillInfo{};
    if (fill.LoadBitmap(IDB_BANNER_FILL) && fill.GetBitmap(&fillInfo) && fillInfo.bmWidth < rc.Width()) {
        mem.SelectObject(&fill);
        // The fill starts five pixels inside the left bitmap and is stretched to the right edge,
        // and only when its own width is less than the client width.
        const int x = bm.bmWidth - 5;
        pDC->StretchBlt(x, 0, rc.right - x, bm.bmHeight, &mem, 0, 0, fillInfo.bmWidth, fillInfo.bmHeight, SRCCOPY);
    }
    mem.SelectObject(pOld);
    // Laying out only on a change keeps OnDraw from moving the tab control on every paint, while
    // the first measured paint moves it below the banner.
    if (oldHeight != m_nBannerHeight)
        LayoutSteps();
}

bool CTesselEmlConverterGuiView::IsActiveStep(int nIndex) const
{
    CFrameWnd* pFrame = GetParentFrame();
    // nIndex is not range-checked, so callers must pass a valid step index. The test uses the
    // frame's active view, not the selected tab.
    return pFrame != nullptr && m_steps[static_cast<size_t>(nIndex)] != nullptr
           && pFrame->GetActiveView() == m_steps[static_cast<size_t>(nIndex)];
}

void CTesselEmlConverterGuiView::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    ActivateCurrentStep();
    *pResult = 0;
}

void CTesselEmlConverterGuiView::ActivateCurrentStep()
{
    const int nIndex = GetCurrentStepIndex();
    CPavoCommonBaseView* pView = GetStepView(nIndex);
    // Nothing happens when the selected index has no step view.
    if (pView == nullptr)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr)
        pFrame->SetActiveView(pView);
    m_pCurrentStepView = pView;
    pView->SendMessage(WM_STEP_ACTIVATED, 0, 0);
    auto* pMain = dynamic_cast<CMainFrame*>(pFrame);
    if (pMain != nullptr) {
        // Adding files is offered only while the first step is current.
        if (nIndex == 0)
            pMain->SetAddFileEnabled();
        else
            pMain->ClearAddFileEnabled();
    }
    // The locate and convert buttons are enabled on the first step only.
    for (HoverBitmapButton* pButton : {&m_sideButtons[0], &m_sideButtons[3]})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->EnableWindow(nIndex == 0);
    for (HoverBitmapButton& button : m_sideButtons) {
        button.SetStatusWindow(pMain != nullptr ? &pMain->GetStatusBar() : nullptr);
        button.SetTabItem(m_wndTabControl.ItemAtIndex(0));
    }
}

LRESULT CTesselEmlConverterGuiView::OnSelectStep(WPARAM wParam, LPARAM)
{
    // wParam is the zero-based tab index.
    m_wndTabControl.SetCurSel(static_cast<int>(wParam));
    return 0;
}

LRESULT CTesselEmlConverterGuiView::OnStopCurrent(WPARAM, LPARAM)
{
    // Calls the step's OnStop directly instead of sending it a message.
    if (m_pCurrentStepView != nullptr)
        m_pCurrentStepView->OnStop();
    return 1;
}

LRESULT CTesselEmlConverterGuiView::OnConfirmStop(WPARAM, LPARAM)
{
    // Forwards the same message to the current step view, which answers it itself.
    if (m_pCurrentStepView != nullptr)
        m_pCurrentStepView->SendMessage(WM_CONFIRM_STOP, 0, 0);
    return 1;
}

void CTesselEmlConverterGuiView::OnLocateFile()
{
    // Step 1's add-file operation answers WM_ADD_FILES: "Add File" or "Add File(s)" by its option.
    if (GetCurrentStepIndex() == 0 && m_steps[0] != nullptr)
        m_steps[0]->SendMessage(WM_ADD_FILES, 0, 0);
}

void CTesselEmlConverterGuiView::OnHelpButton()
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        pFrame->OpenHelpFile();
}

void CTesselEmlConverterGuiView::OnAboutButton()
{
    AboutDialog dialog;
    dialog.DoModal();
}

void CTesselEmlConverterGuiView::OnConvertButton()
{
    // Acts as a press of the first step's Next, and only while that step is the selected tab.
    if (GetCurrentStepIndex() == 0 && m_steps[0] != nullptr)
        m_steps[0]->OnNext();
}

LRESULT CTesselEmlConverterGuiView::OnAddFile(WPARAM, LPARAM)
{
    // Both this message and WM_ADD_FILES reach the first step, but this one checks the selected
    // tab, the other the frame's active view.
    OnLocateFile();
    return 1;
}

LRESULT CTesselEmlConverterGuiView::OnAddFiles(WPARAM, LPARAM)
{
    if (IsActiveStep(0))
        m_steps[0]->SendMessage(WM_ADD_FILES, 0, 0);
    return 1;
}

LRESULT CTesselEmlConverterGuiView::OnAddDominoFiles(WPARAM, LPARAM)
{
    if (IsActiveStep(0))
        m_steps[0]->SendMessage(WM_ADD_DOMINO_FILES, 0, 0);
    return 0;
}

LRESULT CTesselEmlConverterGuiView::OnExport(WPARAM, LPARAM)
{
    // Export goes to whichever of the first two steps is the frame's active view; for the third,
    // nothing is sent.
    if (IsActiveStep(0))
        m_steps[0]->SendMessage(WM_EXPORT, 0, 0);
    else if (IsActiveStep(1))
        m_steps[1]->SendMessage(WM_EXPORT, 0, 0);
    return 0;
}
