/*
 * Builds the frame that the bar-state tests share. Make stores the customizing flag in a
 * file-level variable, then creates, shows and lays out the window and pumps messages. OnCreate
 * runs inside Create: it copies that flag into the frame and builds the status bar, the command
 * bars, the menu bar and the two toolbars. Standard and Second look their bars up by id on every
 * call. Ids reads a bar's controls in order.
 */
#include "StateTestFrame.h"

#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "MessagePump.h"
#include "StateTestIds.h"

IMPLEMENT_DYNCREATE(StateTestFrame, CXTPFrameWnd)

BEGIN_MESSAGE_MAP(StateTestFrame, CXTPFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
BOOL s_bNextCustomizing = TRUE;

} // namespace

StateTestFrame* StateTestFrame::Make(BOOL bCustomizing)
{
    // OnCreate runs inside Create and has no parameter for this flag, so the flag goes through
    // this variable; it has to be set before Create is called.
    s_bNextCustomizing = bCustomizing;
    auto* pFrame = new StateTestFrame;
    // A failed Create gives the caller null, and the tests check frame.p against null before using
    // the frame.
    if (!pFrame->Create(nullptr, L"Bar state", WS_OVERLAPPEDWINDOW, CRect(50, 50, 750, 450))) {
        delete pFrame;
        return nullptr;
    }
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    // Pumping lets the pending layout and paint messages run before a test reads positions, sizes
    // or contents.
    testsupport::PumpMessages();
    return pFrame;
}

BOOL StateTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The customizing frame has a Customize command (that does nothing here).
    if (nID == XTP_ID_CUSTOMIZE && nCode == CN_COMMAND && m_bCustomizing)
        return TRUE;
    return CXTPFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int StateTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_bCustomizing = s_bNextCustomizing;
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    m_pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    m_pCommandBars->AttachFrame(this);
    m_pCommandBars->EnableDocking();
    if (m_pCommandBars->SetMenu(L"Menu Bar", IDR_STATE_MENU) == nullptr)
        return -1;
    CXTPToolBar* pStandard = m_pCommandBars->AddToolBar(L"Standard");
    CXTPToolBar* pSecond = m_pCommandBars->AddToolBar(L"Second");
    if (pStandard == nullptr || pSecond == nullptr)
        return -1;
    pStandard->SetBarID(ID_STATE_STANDARD_BAR);
    CXTPControls* pControls = pStandard->GetControls();
    pControls->Add(xtpControlButton, ID_STATE_FIRST);
    pControls->Add(xtpControlButton, ID_STATE_SECOND)->SetBeginGroup(TRUE);
    // A plain popup's id would name a menu for its bar: it is given its id afterwards.
    auto* pPopup = static_cast<CXTPControlPopup*>(pControls->Add(xtpControlPopup, 0));
    pPopup->SetID(ID_STATE_POPUP);
    pPopup->GetCommandBar()->GetControls()->Add(xtpControlButton, ID_STATE_INNER);
    // Recording the original controls after all three are added lets an untouched Standard count
    // as the program's own; MakeChanged in the layout tests clears them so that the bar counts as
    // changed.
    pControls->CreateOriginalControls();
    pSecond->SetBarID(ID_STATE_SECOND_BAR);
    pSecond->GetControls()->Add(xtpControlButton, ID_STATE_OTHER);
    pSecond->GetControls()->CreateOriginalControls();
    return 0;
}

CXTPToolBar* StateTestFrame::Standard() const
{
    return DYNAMIC_DOWNCAST(CXTPToolBar, m_pCommandBars->FindCommandBar(ID_STATE_STANDARD_BAR));
}

CXTPToolBar* StateTestFrame::Second() const
{
    return DYNAMIC_DOWNCAST(CXTPToolBar, m_pCommandBars->FindCommandBar(ID_STATE_SECOND_BAR));
}

std::vector<int> StateTestFrame::Ids(CXTPCommandBar* pBar)
{
    std::vector<int> ids;
    // Each index is read in turn and temporary controls are skipped, so the result can be shorter
    // than GetCount.
    for (int i = 0; i < pBar->GetControls()->GetCount(); ++i)
        if (!pBar->GetControls()->GetAt(i)->IsTemporary())
            ids.push_back(pBar->GetControls()->GetAt(i)->GetID());
    return ids;
}
