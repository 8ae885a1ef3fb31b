// The menu bar: built from a menu resource in place of the frame's menu, the
// menu key (F10, or Alt alone) through the frame, reloading and switching
// menus while one is open, each document's customized menu kept, and the
// buttons of a maximized MDI child.
#include <gtest/gtest.h>

#include "CXTPCommandBars.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPMenuBar.h"
#include "CXTPPopupBar.h"
#include "MessagePump.h"

namespace {

const UINT kFrameMenu = 128;
const UINT kDocumentMenu = 129;

// A frame that shows menu 128 and handles the customize command.
class MenuFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == XTP_ID_CUSTOMIZE)
            return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Command bars whose active document asks for the menu the test names.
class DocumentBars : public CXTPCommandBars {
public:
    UINT GetActiveMenuId() const override { return m_nActiveMenu; }
    UINT m_nActiveMenu = 0;
};

struct MenuScene {
    MenuScene()
    {
        pFrame->Create(nullptr, L"Menu tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400));
        ::SetMenu(pFrame->GetSafeHwnd(), ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kFrameMenu)));
        hWnd = pFrame->GetSafeHwnd();
        pCommandBars->AttachFrame(pFrame);
        pCommandBars->EnableDocking();
        pMenuBar = pCommandBars->SetMenu(L"Menu Bar", kFrameMenu);
    }
    ~MenuScene()
    {
        pCommandBars->CloseAllMenus();
        pCommandBars->InternalRelease();
        if (::IsWindow(hWnd))
            pFrame->DestroyWindow();
    }
    std::vector<CString> Captions() const
    {
        std::vector<CString> captions;
        for (int i = 0; i < pMenuBar->GetControls()->GetCount(); i++)
            captions.push_back(pMenuBar->GetControls()->GetAt(i)->GetCaption());
        return captions;
    }
    MenuFrame* pFrame = new MenuFrame;
    HWND hWnd = nullptr;
    DocumentBars* pCommandBars = new DocumentBars;
    CXTPMenuBar* pMenuBar = nullptr;
};

} // namespace

TEST(MenuBar, TakesTheFramesMenuAndTurnsItIntoPopups)
{
    MenuScene scene;
    ASSERT_NE(scene.pMenuBar, nullptr);
    EXPECT_EQ(scene.pCommandBars->GetMenuBar(), scene.pMenuBar);
    EXPECT_EQ(::GetMenu(scene.hWnd), nullptr);
    EXPECT_NE(scene.pMenuBar->GetFrameMenu(), nullptr);
    EXPECT_EQ(scene.pMenuBar->GetBarID(), 1);
    EXPECT_EQ(scene.pMenuBar->GetType(), xtpBarTypeMenuBar);
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&File", L"&Edit"}));
    CXTPCommandBar* pFile = scene.pMenuBar->GetControls()->GetAt(0)->GetCommandBar();
    ASSERT_NE(pFile, nullptr);
    EXPECT_TRUE(pFile->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)));
    ASSERT_EQ(pFile->GetControls()->GetCount(), 2);
    EXPECT_EQ(pFile->GetControls()->GetAt(0)->GetShortcutText(), L"Ctrl+O");
    EXPECT_TRUE(pFile->GetControls()->GetAt(1)->GetBeginGroup());
    EXPECT_NE(scene.pMenuBar->GetControls()->GetOriginalControls(), nullptr);
}

TEST(MenuBar, MenuKeyActivatesTheMenuBarUnlessShiftIsHeld)
{
    MenuScene scene;
    ASSERT_NE(scene.pMenuBar, nullptr);
    scene.pCommandBars->RecalcFrameLayout();
    ASSERT_TRUE(scene.pMenuBar->IsVisible());

    // The frame's menu key reaches the bar through its hook on the frame.
    auto MenuKey = [&] {
        WPARAM wParam = SC_KEYMENU;
        LPARAM lParam = 0;
        LRESULT lResult = 1;
        CXTPCommandBar* pBar = scene.pMenuBar;
        return pBar->OnHookMessage(scene.hWnd, WM_SYSCOMMAND, wParam, lParam, lResult);
    };
    BYTE saved[256], state[256];
    ::GetKeyboardState(saved);
    ::GetKeyboardState(state);
    state[VK_SHIFT] = 0x80;
    ::SetKeyboardState(state);
    EXPECT_EQ(MenuKey(), 0);
    ::SetKeyboardState(saved);
    EXPECT_FALSE(scene.pMenuBar->IsTrackingMode());

    // F10 and Alt alone both arrive as the menu key with no character.
    EXPECT_EQ(MenuKey(), 1);
    EXPECT_TRUE(scene.pMenuBar->IsTrackingMode());
    EXPECT_EQ(scene.pMenuBar->GetSelectedIndex(), 0);
    scene.pMenuBar->SetTrackingMode(xtpTrackingOff);
}

TEST(MenuBar, ReloadingTheMenuClosesTheOpenPopupFirst)
{
    MenuScene scene;
    ASSERT_NE(scene.pMenuBar, nullptr);
    CXTPCommandBar* pFile = scene.pMenuBar->GetControls()->GetAt(0)->GetCommandBar();
    pFile->InternalAddRef();
    ASSERT_TRUE(scene.pMenuBar->SetPopuped(0, TRUE));
    ASSERT_TRUE(pFile->IsTrackingMode());
    ASSERT_TRUE(scene.pMenuBar->LoadMenu(kDocumentMenu));
    EXPECT_FALSE(pFile->IsTrackingMode());
    EXPECT_EQ(pFile->GetSafeHwnd(), nullptr);
    EXPECT_EQ(scene.pMenuBar->GetPopupedIndex(), -1);
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&Document", L"&Window", L"&Help"}));
    pFile->InternalRelease();
}

TEST(MenuBar, SwitchingDocumentsKeepsEachOnesCustomizedMenu)
{
    MenuScene scene;
    ASSERT_NE(scene.pMenuBar, nullptr);
    ASSERT_TRUE(scene.pCommandBars->IsCustomizeAvail());
    HMENU hDocument = ::LoadMenuW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDocumentMenu));

    // The document's menu, open while it is switched in, then customized.
    scene.pCommandBars->m_nActiveMenu = kDocumentMenu;
    CXTPCommandBar* pFile = scene.pMenuBar->GetControls()->GetAt(0)->GetCommandBar();
    ASSERT_TRUE(scene.pMenuBar->SetPopuped(0, TRUE));
    scene.pMenuBar->SwitchMenu(hDocument);
    EXPECT_FALSE(pFile->IsTrackingMode());
    EXPECT_EQ(scene.pMenuBar->GetCurrentMenuId(), kDocumentMenu);
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&Document", L"&Window", L"&Help"}));
    scene.pMenuBar->GetControls()->Remove(2);

    // Back to the frame's menu and again to the document's: the removal stays.
    scene.pMenuBar->SwitchMenu(scene.pMenuBar->GetFrameMenu());
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&File", L"&Edit"}));
    scene.pMenuBar->SwitchMenu(hDocument);
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&Document", L"&Window"}));
    EXPECT_TRUE(scene.pMenuBar->GetControls()->IsChanged());

    // The message of an MDI frame's switch is taken and leaves the frame without a menu.
    scene.pCommandBars->RecalcFrameLayout();
    CXTPCommandBar* pBar = scene.pMenuBar;
    LRESULT lResult = 1;
    WPARAM wParam = reinterpret_cast<WPARAM>(scene.pMenuBar->GetFrameMenu());
    LPARAM lParam = 0;
    EXPECT_EQ(pBar->OnHookMessage(scene.hWnd, WM_MDISETMENU, wParam, lParam, lResult), 1);
    EXPECT_EQ(lResult, 0);
    EXPECT_EQ(scene.Captions(), (std::vector<CString>{L"&File", L"&Edit"}));
    ::DestroyMenu(hDocument);
}

TEST(MenuBar, MaximizedChildWithoutMinimizeBoxShowsRestoreAndClose)
{
    MenuScene scene;
    ASSERT_NE(scene.pMenuBar, nullptr);
    CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
    // All child styles: the system adds no minimize box of its own.
    HWND hClient = ::CreateWindowExW(0, L"MDIClient", nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES, 0, 40, 600, 300,
                                     scene.hWnd, nullptr, ::GetModuleHandleW(nullptr), &ccs);
    ASSERT_NE(hClient, nullptr);
    ASSERT_TRUE(scene.pMenuBar->LoadMenu(0u));   // hooks the new MDI client
    scene.pCommandBars->RecalcFrameLayout();
    MDICREATESTRUCTW mcs = {L"MDIChild", L"Child", ::GetModuleHandleW(nullptr), 0, 0, 200, 150,
                            WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MAXIMIZE, 0};
    WNDCLASSW wc = {};
    wc.lpfnWndProc = ::DefMDIChildProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MDIChild";
    ::RegisterClassW(&wc);
    HWND hChild = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(hChild, nullptr);
    BOOL bMaximized = FALSE;
    EXPECT_EQ(scene.pMenuBar->GetActiveMdiChild(&bMaximized), hChild);
    ASSERT_TRUE(bMaximized);

    CXTPControls* pControls = scene.pMenuBar->GetControls();
    EXPECT_TRUE(testsupport::PumpMessagesUntil(
        [&] { return pControls->FindControl(XTP_ID_MENUBAR_CLOSE) != nullptr; }, 5000));
    EXPECT_NE(pControls->FindControl(XTP_ID_MENUBAR_RESTORE), nullptr);
    EXPECT_EQ(pControls->FindControl(XTP_ID_MENUBAR_MINIMIZE), nullptr);

    // The close button closes the child.
    pControls->FindControl(XTP_ID_MENUBAR_CLOSE)->Execute();
    EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return !::IsWindow(hChild); }, 5000));
    EXPECT_TRUE(testsupport::PumpMessagesUntil(
        [&] { return pControls->FindControl(XTP_ID_MENUBAR_CLOSE) == nullptr; }, 5000));
}
