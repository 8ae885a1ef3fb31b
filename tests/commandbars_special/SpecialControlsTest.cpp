// The special controls: lists generated in place of a placeholder when their
// popup lays itself out, their captions, and where they may be dropped; the
// grid selector's size and growth.
#include <gtest/gtest.h>

#include "CArchive.h"
#include "CMemFile.h"
#include "CXTPCommandBars.h"
#include "CXTPControlRecentFileList.h"
#include "CXTPControlSelector.h"
#include "CXTPControlWindowList.h"
#include "CXTPControlWorkspaceActions.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "CXTPPropExchangeArchive.h"
#include "CXTPPropExchangeRegistry.h"
#include "CXTPTabClientWnd.h"
#include "CXTPToolBar.h"
#include "RegistryScratch.h"

#include <memory>
#include <vector>

// The bars fall back to this application object for the recent-file list, so the recent-files test
// sets its m_pRecentFileList and clears it again before the lists it points at are freed.
extern CWinApp theApp;

namespace {

// An MDI frame with command bars; the children are made by the test.
struct MdiScene {
    // Creates the visible MDI frame, keeps its handle and its MDI client's, attaches the command
    // bars, then registers the class AddChild uses; the result of RegisterClassW is ignored, so
    // every later scene relies on the class the first one registered.
    MdiScene()
    {
        pFrame->Create(nullptr, L"Special tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400));
        hWnd = pFrame->GetSafeHwnd();
        hClient = pFrame->m_hWndMDIClient;
        pCommandBars->AttachFrame(pFrame);
        WNDCLASSW wc = {};
        // The default MDI child procedure gives the children the handling the MDI client needs to
        // create, activate and number them.
        wc.lpfnWndProc = ::DefMDIChildProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"SpecialChild";
        ::RegisterClassW(&wc);
    }
    // Menus are closed before the bars are released; the frame is destroyed only while its window
    // still exists.
    ~MdiScene()
    {
        pCommandBars->CloseAllMenus();
        pCommandBars->InternalRelease();
        if (::IsWindow(hWnd))
            pFrame->DestroyWindow();
    }
    HWND AddChild(LPCWSTR lpszTitle, BOOL bVisible = TRUE) const
    {
        // Fields in order: class, title, instance, x, y, cx, cy, style, lParam, so each child is
        // 200 by 150 at (0, 0).
        MDICREATESTRUCTW mcs = {L"SpecialChild", lpszTitle, ::GetModuleHandleW(nullptr), 0, 0, 200, 150,
                                static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | (bVisible ? WS_VISIBLE : 0)), 0};
        HWND hChild = reinterpret_cast<HWND>(::SendMessageW(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        // A child asked for hidden is also hidden after creation, so the window list sees it as
        // invisible.
        if (!bVisible)
            ::ShowWindow(hChild, SW_HIDE);
        return hChild;
    }
    // A popup with the placeholder id, laid out once; the caller releases it.
    CXTPPopupBar* LaidOutPopup(int nPlaceholderId) const
    {
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(pCommandBars);
        pPopup->GetControls()->Add(xtpControlButton, 1)->SetCaption(L"First");
        // The placeholder is added as a plain button; the layout below is what turns it into the
        // special control and generates its entries.
        pPopup->GetControls()->Add(xtpControlButton, nPlaceholderId);
        pPopup->CalcDockingLayout(0, 0);
        return pPopup;
    }
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    HWND hWnd = nullptr;
    HWND hClient = nullptr;
    CXTPCommandBars* pCommandBars = new CXTPCommandBars;
};

// Captions of the controls after nIndex, which in these popups are the generated entries after the
// placeholder at 1; empty when nothing was generated.
std::vector<CString> CaptionsAfter(CXTPPopupBar* pPopup, int nIndex)
{
    std::vector<CString> captions;
    for (int i = nIndex + 1; i < pPopup->GetControls()->GetCount(); i++)
        captions.push_back(pPopup->GetControls()->GetAt(i)->GetCaption());
    return captions;
}

} // namespace

// Ampersands are doubled, numbers 1 to 9 get the mnemonic "&n ", 10 gets "1&0 ", 11 and above get
// the number alone, and 0 gets no number.
TEST(SpecialControls, FormatMenuTextNumbersAndKeepsAmpersands)
{
    EXPECT_EQ(CXTPControlWindowList::FormatMenuText(L"Save & Close", 0), L"Save && Close");
    EXPECT_EQ(CXTPControlWindowList::FormatMenuText(L"a", 1), L"&1 a");
    EXPECT_EQ(CXTPControlWindowList::FormatMenuText(L"a", 9), L"&9 a");
    EXPECT_EQ(CXTPControlWindowList::FormatMenuText(L"a", 10), L"1&0 a");
    EXPECT_EQ(CXTPControlWindowList::FormatMenuText(L"a", 11), L"11 a");
}

TEST(SpecialControls, WindowListShowsTheFirstNineVisibleChildren)
{
    MdiScene scene;
    std::vector<HWND> children;
    // Twelve children: the first title holds an ampersand and child 3 is hidden, so the list skips
    // Doc 3, ends at Doc 10 after nine entries and leaves out Doc 11 and Doc 12.
    for (int i = 1; i <= 12; i++) {
        CString strTitle;
        strTitle.Format(i == 1 ? L"R&D %d" : L"Doc %d", i);
        children.push_back(scene.AddChild(strTitle, i != 3));
    }
    CXTPPopupBar* pPopup = scene.LaidOutPopup(35000);
    CXTPControl* pPlaceholder = pPopup->GetControls()->GetAt(1);
    EXPECT_TRUE(pPlaceholder->IsKindOf(RUNTIME_CLASS(CXTPControlWindowList)));
    EXPECT_FALSE(pPlaceholder->IsVisible());
    const std::vector<CString> expected = {L"&1 R&&D 1", L"&2 Doc 2", L"&3 Doc 4", L"&4 Doc 5", L"&5 Doc 6",
                                           L"&6 Doc 7", L"&7 Doc 8", L"&8 Doc 9", L"&9 Doc 10"};
    EXPECT_EQ(CaptionsAfter(pPopup, 1), expected);
    CXTPControls* pControls = pPopup->GetControls();
    // The first generated entry starts a group, separating the list from "First".
    EXPECT_TRUE(pControls->GetAt(2)->GetBeginGroup());
    EXPECT_FALSE(pControls->GetAt(3)->GetBeginGroup());
    // The last child made is the active one.
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageW(scene.hClient, WM_MDIGETACTIVE, 0, 0));
    // Each entry's id is its child's id in the MDI client; the active child, Doc 12, is not among
    // the nine listed, so every entry is expected unchecked.
    for (int i = 2; i < pControls->GetCount(); i++)
        EXPECT_EQ(pControls->GetAt(i)->GetChecked() != 0,
                  ::GetDlgItem(scene.hClient, pControls->GetAt(i)->GetID()) == hActive);

    // A second layout replaces the entries instead of adding to them.
    pPopup->CalcDockingLayout(0, 0);
    EXPECT_EQ(CaptionsAfter(pPopup, 1).size(), 9u);
    pPopup->InternalRelease();
}

TEST(SpecialControls, RecentFilesNumberedAndAnEmptyListGreyed)
{
    MdiScene scene;
    // Add puts the newest path first, so adding file11 down to file1 leaves file1 at the top of
    // the eleven entries.
    auto list = std::make_unique<CRecentFileList>(0, L"Recent File List", L"File%d", 11);
    for (int i = 11; i >= 1; i--) {
        CString strPath;
        strPath.Format(L"C:\\Data\\file%d.pst", i);
        list->Add(strPath);
    }
    theApp.m_pRecentFileList = list.get();
    CXTPPopupBar* pPopup = scene.LaidOutPopup(35003);
    const std::vector<CString> captions = CaptionsAfter(pPopup, 1);
    ASSERT_EQ(captions.size(), 11u);
    EXPECT_EQ(captions[0], L"&1 C:\\Data\\file1.pst");
    EXPECT_EQ(captions[9], L"1&0 C:\\Data\\file10.pst");
    EXPECT_EQ(captions[10], L"11 C:\\Data\\file11.pst");
    // Entries start at 0xE110 for the first file, one id per file.
    EXPECT_EQ(pPopup->GetControls()->GetAt(2)->GetID(), 0xE110);
    EXPECT_TRUE(pPopup->GetControls()->GetAt(2)->GetBeginGroup());
    pPopup->InternalRelease();

    // A list holding no named file: the placeholder stays visible but disabled and nothing is
    // generated.
    auto empty = std::make_unique<CRecentFileList>(0, L"Recent File List", L"File%d", 4);
    empty->Add(L"");
    theApp.m_pRecentFileList = empty.get();
    CXTPPopupBar* pEmpty = scene.LaidOutPopup(35003);
    CXTPControl* pPlaceholder = pEmpty->GetControls()->GetAt(1);
    EXPECT_TRUE(pPlaceholder->IsVisible());
    EXPECT_FALSE(pPlaceholder->GetEnabled());
    EXPECT_EQ(pEmpty->GetControls()->GetCount(), 2);
    pEmpty->InternalRelease();
    // Cleared before the unique_ptrs free the lists, so the application keeps no pointer to a
    // freed list.
    theApp.m_pRecentFileList = nullptr;
}

TEST(SpecialControls, ListsDropOnlyOnPopupMenus)
{
    MdiScene scene;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    auto* pToolBar = new CXTPToolBar;
    // For each placeholder id, added as a plain button, a copy onto the popup is allowed and keeps
    // its effect, while a drop on the toolbar is refused and zeroes the effect.
    for (int nId : {35000, 35002, 35003, 59392}) {
        SCOPED_TRACE(nId);
        CXTPControl* pList = pPopup->GetControls()->Add(xtpControlButton, nId);
        DWORD dwEffect = DROPEFFECT_COPY;
        EXPECT_TRUE(pList->IsDropAllowed(pPopup, CPoint(0, 0), dwEffect));
        EXPECT_EQ(dwEffect, static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_FALSE(pList->IsDropAllowed(pToolBar, CPoint(0, 0), dwEffect));
        EXPECT_EQ(dwEffect, 0u);
    }
    pToolBar->InternalRelease();
    pPopup->InternalRelease();
}

namespace {
// A tab client that offers the new horizontal group and moving to the next one.
class OfferingTabClient : public CXTPTabClientWnd {
public:
    // Only these two commands report enabled, so the layout generates exactly these two entries,
    // in this order.
    BOOL IsWorkspaceCommandEnabled(UINT nID) const override
    {
        return nID == XTP_ID_WORKSPACE_NEWHORIZONTAL || nID == XTP_ID_WORKSPACE_MOVENEXT;
    }
};
} // namespace

TEST(SpecialControls, WorkspaceActionsOnlyWithATabClient)
{
    MdiScene scene;
    // Without a tab client on the MDI client the placeholder stays visible and nothing is
    // generated.
    CXTPPopupBar* pPlain = scene.LaidOutPopup(35002);
    EXPECT_TRUE(pPlain->GetControls()->GetAt(1)->IsVisible());
    EXPECT_EQ(pPlain->GetControls()->GetCount(), 2);
    pPlain->InternalRelease();

    OfferingTabClient tabClient;
    // The tab client takes over the existing MDI client window; it gives it back at the end,
    // before the scene's destructor destroys the frame.
    ASSERT_TRUE(tabClient.SubclassWindow(scene.hClient));
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    pPopup->GetControls()->Add(xtpControlButton, 1);
    // The placeholder begins a group; the first generated entry takes that group start over.
    pPopup->GetControls()->Add(xtpControlButton, 35002)->SetBeginGroup(TRUE);
    pPopup->CalcDockingLayout(0, 0);
    CXTPControls* pControls = pPopup->GetControls();
    EXPECT_FALSE(pControls->GetAt(1)->IsVisible());
    ASSERT_EQ(pControls->GetCount(), 4);
    EXPECT_EQ(pControls->GetAt(2)->GetID(), XTP_ID_WORKSPACE_NEWHORIZONTAL);
    EXPECT_EQ(pControls->GetAt(3)->GetID(), XTP_ID_WORKSPACE_MOVENEXT);
    EXPECT_TRUE(pControls->GetAt(2)->GetBeginGroup());
    pPopup->InternalRelease();
    tabClient.UnsubclassWindow();
}

TEST(SpecialControls, SelectorStartsFiveByFourAndGrowsToTwelveAtMost)
{
    MdiScene scene;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    auto* pSelector = new CXTPControlSelector;
    pPopup->GetControls()->AddControl(pSelector, 3000);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    // Default grid of 5 by 4 cells of 28 pixels: 140 by 112.
    EXPECT_EQ(pSelector->GetSize(&dc), CSize(5 * 28, 4 * 28));
    pSelector->SetItemSize(CSize(0, 0));   // a stored size of 0 keeps the cells
    EXPECT_EQ(pSelector->GetItemSize(), CSize(28, 28));

    // Shown so the selector has a rectangle that mouse points map into cells.
    ASSERT_TRUE(pPopup->Popup(50, 50, nullptr));
    const CRect rc = pSelector->GetRect();
    // x = left + 61 lies in the third column and y in the first row, so 3 by 1 is selected.
    pSelector->OnMouseMove(CPoint(rc.left + 2 * 28 + 5, rc.top + 5));
    EXPECT_EQ(pSelector->GetSelectedSize(), CSize(3, 1));

    // Dragged far beyond its edge with the button down, the grid grows to its maximum.
    BYTE saved[256], state[256];
    ::GetKeyboardState(saved);
    ::GetKeyboardState(state);
    // The left button is marked down in the thread's keyboard state, which is saved first and
    // restored after the drag.
    state[VK_LBUTTON] = 0x80;
    ::SetKeyboardState(state);
    // Twenty cells right of the grid and ten pixels short of two cells below it, in screen
    // coordinates for SetCursorPos; this is far enough that the maximum, 12 by 6, limits the
    // growth.
    CPoint ptFar(rc.right + 20 * 28, rc.bottom + 2 * 28 - 10);
    pPopup->ClientToScreen(&ptFar);
    ::SetCursorPos(ptFar.x, ptFar.y);
    // Selecting the control and then clearing the selection is what makes the selector follow the
    // cursor with the button down.
    pPopup->SetSelected(pSelector->GetIndex());
    pPopup->SetSelected(-1);
    ::SetKeyboardState(saved);
    EXPECT_EQ(pSelector->GetGridSize(), CSize(12, 6));

    // Moving back to the first cell and releasing the button chooses 1 by 1.
    pSelector->OnMouseMove(CPoint(rc.left + 5, rc.top + 5));
    pSelector->OnLButtonUp(CPoint(rc.left + 5, rc.top + 5));
    EXPECT_EQ(pSelector->GetLastChosen(), CSize(1, 1));
    pPopup->InternalRelease();
}

TEST(SpecialControls, SelectorSizesGoThroughTheExchangeAndAMissingCellSizeKeepsTheCells)
{
    auto* pStored = new CXTPControlSelector;
    pStored->SetItemsCount(CSize(7, 3));
    pStored->SetItemsMax(CSize(9, 8));
    pStored->SetItemSize(CSize(20, 22));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        pStored->DoPropExchange(&px);
        // A value written after the exchange; reading 42 back shows the load consumed exactly what
        // the store wrote.
        ar << 42;
        ar.Close();
    }
    pStored->InternalRelease();
    file.SeekToBegin();
    auto* pLoaded = new CXTPControlSelector;
    {
        CArchive ar(&file, CArchive::load);
        CXTPPropExchangeArchive px(ar);
        pLoaded->DoPropExchange(&px);
        int nAfter = 0;
        ar >> nAfter;
        EXPECT_EQ(nAfter, 42);
    }
    EXPECT_EQ(pLoaded->GetItemsCount(), CSize(7, 3));
    EXPECT_EQ(pLoaded->GetItemsMax(), CSize(9, 8));
    EXPECT_EQ(pLoaded->GetItemSize(), CSize(20, 22));

    // From a registry section that lacks the keys, the size defaults to (0, 0):
    // the cells keep their size, so nothing divides by a cell of width 0.
    testsupport::RegistryScratch scratch(L"Software\\OrbalinSpecialTest");
    // TRUE loads from a section the scratch key never filled, so every value takes its default.
    CXTPPropExchangeRegistry px(TRUE, scratch.Key(), L"Selector");
    pLoaded->DoPropExchange(&px);
    EXPECT_EQ(pLoaded->GetItemSize(), CSize(20, 22));
    pLoaded->InternalRelease();
}
