/*
 * Builds and runs the owner tests' frame window. Make stores the accelerator arguments and then
 * calls LoadFrame, which creates the window and so runs OnCreate; OnCreate makes the command bars,
 * attaches them to this frame, turns docking on and hands the manager table to the shortcut
 * manager. After that the frame's handlers append what reaches them to the public records the
 * tests read: command ids, control notices, selection-change counts and command-bar creation
 * records. OnCommand returns TRUE for every command it records.
 */
#include "OwnerTestFrame.h"

#include "CXTPCommandBar.h"
#include "CXTPCommandBars.h"
#include "CXTPShortcutManager.h"
#include "CommandBarDefs.h"

IMPLEMENT_DYNCREATE(OwnerTestFrame, CXTPFrameWnd)

BEGIN_MESSAGE_MAP(OwnerTestFrame, CXTPFrameWnd)
    ON_WM_CREATE()
    ON_NOTIFY(CBN_XTP_EXECUTE, kNoticeControl, OnHandledNotice)
    ON_NOTIFY(kHandledNotice, kNoticeControl, OnHandledNotice)
    ON_MESSAGE(WM_CMDBARS_SELCHANGED, OnSelChanged)
    ON_COMMAND(XTP_ID_CUSTOMIZE, OnCustomize)
    ON_MESSAGE(WM_CMDBARS_CREATECOMMANDBAR, OnCreateCommandBar)
END_MESSAGE_MAP()

OwnerTestFrame* OwnerTestFrame::Make(HACCEL hFrameAccel, const ACCEL* pManagerAccel, int nManager)
{
    auto* pFrame = new OwnerTestFrame;
    // These fields must be set before LoadFrame, because OnCreate runs inside it and reads
    // m_pManagerAccel and m_nManager.
    pFrame->m_hAccelTable = hFrameAccel;
    pFrame->m_pManagerAccel = pManagerAccel;
    pFrame->m_nManager = nManager;
    // No resource of this id: the frame keeps the table it was given.
    if (!pFrame->LoadFrame(0xFFF0, WS_OVERLAPPEDWINDOW)) {
        delete pFrame;
        return nullptr;
    }
    pFrame->SetWindowPos(nullptr, 100, 100, 500, 300, SWP_NOZORDER);
    pFrame->ShowWindow(SW_SHOW);
    // The frame is laid out again after SetWindowPos, so its bars fit the 500 x 300 window.
    pFrame->RecalcLayout();
    return pFrame;
}

BOOL OwnerTestFrame::CreateMenuBarWindow(CXTPCommandBar* pBar)
{
    pBar->SetType(xtpBarTypeMenuBar);
    // The owner is set before CreateEx, so it is already in place when the bar window comes to
    // exist.
    pBar->SetOwner(this);
    return pBar->CreateEx(0, AfxRegisterWndClass(0), L"menu", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 22), this, 300);
}

int OwnerTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXTPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The command bars object is made through its runtime class. It is attached to this frame
    // before docking is turned on.
    m_pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    m_pCommandBars->AttachFrame(this);
    m_pCommandBars->EnableDocking();
    // The shortcut manager gets a table only when a positive count was passed; Make's defaults of
    // nullptr and 0 leave it untouched.
    if (m_nManager > 0)
        m_pCommandBars->GetShortcutManager()->SetAccelerators(m_pManagerAccel, m_nManager);
    return 0;
}

BOOL OwnerTestFrame::OnCommand(WPARAM wParam, LPARAM)
{
    // Only the low word, the command id, is kept. For example, a wParam of 0x00010016 records 22.
    m_commands.push_back(LOWORD(wParam));
    return TRUE;
}

void OwnerTestFrame::OnHandledNotice(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The NMHDR is read as a ControlNotify to take the control it carries, next to the sender id
    // and code from the header.
    m_notices.push_back({pNMHDR->idFrom, pNMHDR->code, reinterpret_cast<ControlNotify*>(pNMHDR)->pControl});
    *pResult = kHandledResult;
}

LRESULT OwnerTestFrame::OnSelChanged(WPARAM, LPARAM)
{
    ++m_nSelChanged;
    return 0;
}

LRESULT OwnerTestFrame::OnCreateCommandBar(WPARAM, LPARAM lParam)
{
    // The structure behind lParam is copied, so the record outlives the message.
    m_createBar.push_back(*reinterpret_cast<XTP_COMMANDBARS_CREATEBAR*>(lParam));
    return 0;
}
