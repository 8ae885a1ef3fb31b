#include "ShadowTestSupport.h"

#include "MessagePump.h"

DropShadowSetting::DropShadowSetting(BOOL bOn) : m_bPrevious(Current())
{
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(bOn)), 0);
}

DropShadowSetting::~DropShadowSetting()
{
    ::SystemParametersInfoW(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(static_cast<INT_PTR>(m_bPrevious)), 0);
}

BOOL DropShadowSetting::Current()
{
    BOOL bOn = FALSE;
    ::SystemParametersInfoW(SPI_GETDROPSHADOW, 0, &bOn, 0);
    return bOn;
}

LayeredEntry::LayeredEntry(CXTPShadowManager::UpdateLayeredWindowProc pfnUpdateLayeredWindow)
    : m_pfnPrevious(CXTPShadowManager::Instance().GetUpdateLayeredWindow())
{
    CXTPShadowManager::Instance().SetUpdateLayeredWindow(pfnUpdateLayeredWindow);
}

LayeredEntry::~LayeredEntry()
{
    CXTPShadowManager::Instance().SetUpdateLayeredWindow(m_pfnPrevious);
}

namespace {

BOOL CALLBACK CollectStrip(HWND hWnd, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CXTPShadowWnd)))
        reinterpret_cast<std::vector<CXTPShadowWnd*>*>(lParam)->push_back(static_cast<CXTPShadowWnd*>(pWnd));
    return TRUE;
}

} // namespace

std::vector<CXTPShadowWnd*> Strips()
{
    std::vector<CXTPShadowWnd*> strips;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectStrip, reinterpret_cast<LPARAM>(&strips));
    return strips;
}

std::vector<CXTPShadowWnd*> StripsOf(CXTPCommandBar* pOwner)
{
    std::vector<CXTPShadowWnd*> owned;
    for (int nOrientation : {xtpShadowBottom, xtpShadowRight})
        for (CXTPShadowWnd* pStrip : Strips())
            if (pStrip->GetOwnerBar() == pOwner && pStrip->GetOrientation() == nOrientation)
                owned.push_back(pStrip);
    return owned;
}

CRect WindowRect(HWND hWnd)
{
    CRect rc(0, 0, 0, 0);
    ::GetWindowRect(hWnd, &rc);
    return rc;
}

ShadowScene::ShadowScene()
{
    // The pointer stays off the scene: a window that appears under it gets a move.
    ::SetCursorPos(1200, 1000);
    pFrame->Create(nullptr, L"Shadow tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 300, 700, 600));
    pCommandBars->AttachFrame(pFrame);
    pCommandBars->SetPaintManager(CXTPPaintManager::CreateTheme(0));
}

ShadowScene::~ShadowScene()
{
    for (CXTPPopupBar* pPopup : popups)
        pPopup->InternalRelease();
    pCommandBars->CloseAllMenus();
    pCommandBars->InternalRelease();
    if (pFrame->GetSafeHwnd())
        pFrame->DestroyWindow();
    testsupport::PumpMessages();
}

CXTPPopupBar* ShadowScene::ShownPopup(const CRect& rc)
{
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
    pPopup->CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW)),
                     nullptr, WS_POPUP | WS_VISIBLE, rc, pFrame, 0);
    popups.push_back(pPopup);
    return pPopup;
}
