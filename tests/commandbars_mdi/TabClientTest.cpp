// The MDI frame and its tab client in process: which menu the active child
// asks for, the tab-group commands and what they do to the groups, the
// splitter's drag loop, the neighbour a closing child leaves active, the one
// tab row without grouping, the press that holds the tabs until the idle
// pass, the refreshes and the client frame the tab appearance draws.
#include <gtest/gtest.h>

#include "CXTPColorManager.h"
#include "CXTPCommandBars.h"
#include "CXTPMDIFrameWnd.h"
#include "CXTPTabClientWnd.h"
#include "CXTPTabPaintManager.h"
#include "WindowCapture.h"

#include <cmath>
#include <string>
#include <vector>

extern CWinApp theApp;

namespace {

constexpr UINT kFrameMenu = 700;

// A tab client whose drag loop and splitter placing a test can reach.
class TestTabClient : public CXTPTabClientWnd {
public:
    using CXTPTabClientWnd::ApplySplitterPosition;
    using CXTPTabClientWnd::TrackSplitter;
};

// An MDI frame 640 by 480 with command bars (menu 700) and a tab client,
// with tab groups unless asked otherwise.
struct MdiScene {
    explicit MdiScene(BOOL bGroups = TRUE)
    {
        pFrame = new CXTPMDIFrameWnd;
        pFrame->Create(nullptr, L"MDI tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 640, 480));
        pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
        pCommandBars->AttachFrame(pFrame);
        pCommandBars->EnableDocking();
        pCommandBars->SetMenu(L"Menu Bar", kFrameMenu);
        theApp.m_pMainWnd = pFrame;
        tabs.Attach(pFrame, bGroups);
    }
    ~MdiScene()
    {
        tabs.Detach();
        pCommandBars->InternalRelease();
        theApp.m_pMainWnd = nullptr;
        pFrame->DestroyWindow();
    }
    CMDIChildWnd* AddChild(const wchar_t* pszTitle, UINT nIDHelp = 0)
    {
        auto* pChild = new CMDIChildWnd;
        pChild->m_nIDHelp = nIDHelp;
        EXPECT_TRUE(pChild->Create(nullptr, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CFrameWnd::rectDefault, pFrame));
        return pChild;
    }
    HWND Active() const { return reinterpret_cast<HWND>(::SendMessageW(pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)); }
    // The titles of each group's tabs.
    std::vector<std::vector<std::wstring>> Groups() const
    {
        std::vector<std::vector<std::wstring>> groups;
        for (int i = 0; i < tabs.GetWorkspaceCount(); ++i) {
            std::vector<std::wstring> titles;
            for (int j = 0; j < tabs.GetWorkspace(i)->CountItems(); ++j)
                titles.emplace_back(tabs.GetWorkspace(i)->ItemAtIndex(j)->ReadCaption());
            groups.push_back(titles);
        }
        return groups;
    }
    std::vector<UINT> Enabled() const
    {
        std::vector<UINT> ids;
        for (UINT nID = XTP_ID_WORKSPACE_MOVEPREVIOUS; nID <= XTP_ID_WORKSPACE_NEWVERTICAL; ++nID)
            if (tabs.IsWorkspaceCommandEnabled(nID))
                ids.push_back(nID);
        return ids;
    }
    void Run(UINT nID) { pFrame->SendMessage(WM_COMMAND, nID); }
    HWND Child(const wchar_t* pszTitle) const
    {
        return ::FindWindowExW(pFrame->m_hWndMDIClient, nullptr, nullptr, pszTitle);
    }
    // A press and release of the left button at pt of the window that
    // draws the tabs, as the mouse gives them.
    static void Click(HWND hWnd, CPoint pt)
    {
        ::PostMessageW(hWnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
        MSG msg;
        while (::PeekMessageW(&msg, hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
            ::DispatchMessageW(&msg);
    }
    // The MDI client's window rectangle in the frame's client coordinates.
    CRect ClientPlace() const
    {
        CRect rc;
        ::GetWindowRect(pFrame->m_hWndMDIClient, &rc);
        ::MapWindowPoints(nullptr, pFrame->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    CXTPMDIFrameWnd* pFrame = nullptr;
    CXTPCommandBars* pCommandBars = nullptr;
    TestTabClient tabs;
};

using Groups = std::vector<std::vector<std::wstring>>;

// A document whose template a test picks.
class TestDocument : public CDocument {};

// A child showing a document (no view needed to ask for it).
class DocumentChild : public CMDIChildWnd {
public:
    CDocument* GetActiveDocument() override { return pDocument; }
    CDocument* pDocument = nullptr;
};

TEST(MdiFrame, ActiveMenuIdFollowsTheActiveChild)
{
    MdiScene scene;
    EXPECT_EQ(kFrameMenu, scene.pCommandBars->GetActiveMenuId()) << "no child: the frame's menu";
    scene.AddChild(L"Plain", 812);
    EXPECT_EQ(812u, scene.pCommandBars->GetActiveMenuId()) << "no document: the child's own id";

    // With a document: the template whose shared menu the child shows; its
    // own template first, else the application's first such template.
    HMENU hShared = ::CreateMenu();
    CSingleDocTemplate own(901, nullptr, nullptr, nullptr);
    auto* pOther = new CSingleDocTemplate(902, nullptr, nullptr, nullptr);   // the application's from now on
    own.m_hMenuShared = ::CreateMenu();
    pOther->m_hMenuShared = hShared;
    TestDocument document;
    own.AddDocument(&document);
    auto* pChild = new DocumentChild;
    pChild->pDocument = &document;
    pChild->m_hMenuShared = own.m_hMenuShared;
    ASSERT_TRUE(pChild->Create(nullptr, L"Doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                               scene.pFrame));
    EXPECT_EQ(901u, scene.pCommandBars->GetActiveMenuId());
    pChild->m_hMenuShared = hShared;
    EXPECT_EQ(0u, scene.pCommandBars->GetActiveMenuId()) << "the application has no template with that menu";
    theApp.AddDocTemplate(pOther);
    EXPECT_EQ(902u, scene.pCommandBars->GetActiveMenuId());
    pChild->MDIDestroy();
    own.RemoveDocument(&document);
    ::DestroyMenu(own.m_hMenuShared);
    ::DestroyMenu(hShared);
}

TEST(TabClient, CommandsFollowTheGroupsAndTheirArrangement)
{
    MdiScene scene;
    scene.AddChild(L"A");
    EXPECT_EQ(Groups({{L"A"}}), scene.Groups());
    EXPECT_TRUE(scene.Enabled().empty()) << "one group with one tab";

    scene.AddChild(L"B");
    scene.AddChild(L"C");
    scene.AddChild(L"D");
    EXPECT_EQ(std::vector<UINT>({XTP_ID_WORKSPACE_NEWHORIZONTAL, XTP_ID_WORKSPACE_NEWVERTICAL}), scene.Enabled());
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);   // D beside
    EXPECT_EQ(Groups({{L"A", L"B", L"C"}, {L"D"}}), scene.Groups());
    EXPECT_FALSE(scene.tabs.IsHorizontalSplitting());
    EXPECT_EQ(std::vector<UINT>({XTP_ID_WORKSPACE_MOVEPREVIOUS}), scene.Enabled()) << "D is alone in the last group";

    scene.Run(XTP_ID_WORKSPACE_MOVEPREVIOUS);   // the last tab out: its group goes
    EXPECT_EQ(Groups({{L"A", L"B", L"C", L"D"}}), scene.Groups());
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
    scene.pFrame->MDIActivate(CWnd::FromHandle(::FindWindowExW(scene.pFrame->m_hWndMDIClient, nullptr, nullptr, L"C")));
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
    EXPECT_EQ(Groups({{L"A", L"B"}, {L"C"}, {L"D"}}), scene.Groups());
    // Each group shows its tabs in its own header.
    for (int i = 0; i < scene.tabs.GetWorkspaceCount(); ++i) {
        const CRect rcGroup = scene.tabs.GetWorkspace(i)->GetRect();
        for (int j = 0; j < scene.tabs.GetWorkspace(i)->CountItems(); ++j) {
            const CRect rcTab = scene.tabs.GetWorkspace(i)->ItemAtIndex(j)->GetRect();
            EXPECT_TRUE(rcTab.left >= rcGroup.left && rcTab.right <= rcGroup.right) << i << "/" << j;
        }
    }
    scene.pFrame->MDIActivate(CWnd::FromHandle(::FindWindowExW(scene.pFrame->m_hWndMDIClient, nullptr, nullptr, L"A")));
    // Three side-by-side groups: only another side-by-side group may open.
    EXPECT_EQ(std::vector<UINT>({XTP_ID_WORKSPACE_MOVENEXT, XTP_ID_WORKSPACE_NEWVERTICAL}), scene.Enabled());
    scene.Run(XTP_ID_WORKSPACE_NEWHORIZONTAL);   // refused
    EXPECT_EQ(3, scene.tabs.GetWorkspaceCount());
    scene.Run(XTP_ID_WORKSPACE_MOVENEXT);
    EXPECT_EQ(Groups({{L"B"}, {L"C", L"A"}, {L"D"}}), scene.Groups());
    EXPECT_EQ(scene.Active(), ::FindWindowExW(scene.pFrame->m_hWndMDIClient, nullptr, nullptr, L"A"));
}

TEST(TabClient, NewGroupTakesHalfOfItsSourceLessTheSplitter)
{
    MdiScene scene;
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    CRect rcClient;
    ::GetClientRect(scene.pFrame->m_hWndMDIClient, &rcClient);
    scene.Run(XTP_ID_WORKSPACE_NEWHORIZONTAL);
    ASSERT_EQ(2, scene.tabs.GetWorkspaceCount());
    EXPECT_TRUE(scene.tabs.IsHorizontalSplitting());
    const int nSplitter = scene.tabs.GetSplitterWidth();
    const double dNew = (rcClient.Height() - nSplitter) / 2.0;
    EXPECT_DOUBLE_EQ(dNew, scene.tabs.GetWorkspace(1)->GetShare());
    EXPECT_DOUBLE_EQ(rcClient.Height() - dNew - nSplitter, scene.tabs.GetWorkspace(0)->GetShare());
    // Stacked, the splitter between them, the client covered.
    const CRect rcFirst = scene.tabs.GetWorkspace(0)->GetRect(), rcSecond = scene.tabs.GetWorkspace(1)->GetRect();
    EXPECT_EQ(rcClient.top, rcFirst.top);
    EXPECT_EQ(rcFirst.bottom + nSplitter, rcSecond.top);
    EXPECT_EQ(rcClient.bottom, rcSecond.bottom);
    EXPECT_NEAR(rcSecond.Height(), dNew, 1.0);
    EXPECT_EQ(CRect(rcClient.left, rcFirst.bottom, rcClient.right, rcSecond.top),
              scene.tabs.GetWorkspace(0)->GetSplitterRect());
    EXPECT_TRUE(scene.tabs.GetWorkspace(1)->GetSplitterRect().IsRectEmpty());
    // Each child fills its group's page.
    CRect rcChild;
    HWND hB = ::FindWindowExW(scene.pFrame->m_hWndMDIClient, nullptr, nullptr, L"B");
    ::GetWindowRect(hB, &rcChild);
    ::MapWindowPoints(nullptr, scene.pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rcChild), 2);
    EXPECT_EQ(scene.tabs.GetWorkspace(1)->GetTabClientRect(), rcChild);
    EXPECT_EQ(0, ::GetWindowLongW(hB, GWL_STYLE) & WS_CAPTION);
}

// Tabs beyond the header: the chosen one scrolled into view; the user's own
// scrolling stays while the group keeps its size.
TEST(TabClient, HeaderScrollingStaysWhileTheGroupKeepsItsSize)
{
    MdiScene scene;
    for (int i = 1; i <= 12; ++i)
        scene.AddChild((L"A document with a long title " + std::to_wstring(i)).c_str());
    CXTPTabClientWnd::CWorkspace* pGroup = scene.tabs.GetWorkspace(0);
    const int nOffset = pGroup->GetScrollOffset();
    ASSERT_LT(nOffset, 0) << "the last tab is scrolled into view";
    const CRect rcHeader = pGroup->GetHeaderRect();
    EXPECT_LE(pGroup->CurrentSelection()->GetRect().right, rcHeader.right);
    pGroup->ScrollHeaderTo(nOffset + 30);
    ::SendMessageW(scene.pFrame->m_hWndMDIClient, WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(nOffset + 30, pGroup->GetScrollOffset());
}

TEST(TabClient, SplitterWithinLimitsOfNoLengthKeepsTheShares)
{
    MdiScene scene;
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
    const double dFirst = scene.tabs.GetWorkspace(0)->GetShare(), dSecond = scene.tabs.GetWorkspace(1)->GetShare();
    const CRect rcSplitter = scene.tabs.GetWorkspace(0)->GetSplitterRect();
    scene.tabs.ApplySplitterPosition(0, rcSplitter, CRect(40, 0, 40, 300));
    EXPECT_TRUE(std::isfinite(scene.tabs.GetWorkspace(0)->GetShare()));
    EXPECT_DOUBLE_EQ(dFirst, scene.tabs.GetWorkspace(0)->GetShare());
    EXPECT_DOUBLE_EQ(dSecond, scene.tabs.GetWorkspace(1)->GetShare());
}

// The splitter's place within the two groups gives the first its part of
// both; right to left, side by side, the part is counted from the other end.
TEST(TabClient, SplitterPositionSharesTheTwoGroups)
{
    for (const bool bRightToLeft : {false, true}) {
        SCOPED_TRACE(bRightToLeft ? "right to left" : "left to right");
        MdiScene scene;
        scene.AddChild(L"A");
        scene.AddChild(L"B");
        scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
        if (bRightToLeft)
            scene.tabs.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
        const double dTotal = scene.tabs.GetWorkspace(0)->GetShare() + scene.tabs.GetWorkspace(1)->GetShare()
                              + scene.tabs.GetSplitterWidth();
        // A quarter into limits 400 wide.
        scene.tabs.ApplySplitterPosition(0, CRect(110, 0, 115, 300), CRect(10, 0, 410, 300));
        const double dQuarter = dTotal / 4;
        const double dFirst = bRightToLeft ? dTotal - dQuarter - scene.tabs.GetSplitterWidth() : dQuarter;
        EXPECT_DOUBLE_EQ(dFirst, scene.tabs.GetWorkspace(0)->GetShare());
        EXPECT_DOUBLE_EQ(dTotal - dFirst - scene.tabs.GetSplitterWidth(), scene.tabs.GetWorkspace(1)->GetShare());
    }
}

// The live drag: pointer moves queued before it starts; the splitter follows
// and stops where the second group ends.
TEST(TabClient, LiveDragStopsAtTheFarEdgeOfTheNeighbour)
{
    MdiScene scene;
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
    const HWND hClient = scene.pFrame->m_hWndMDIClient;
    CRect rcClient;
    ::GetClientRect(hClient, &rcClient);
    const CRect rcSplitter = scene.tabs.GetWorkspace(0)->GetSplitterRect();
    const CPoint ptStart = rcSplitter.CenterPoint();
    ::PostMessageW(hClient, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x - 50, ptStart.y));
    ::PostMessageW(hClient, WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x - 50, ptStart.y));
    scene.tabs.TrackSplitter(0, ptStart);
    EXPECT_EQ(rcSplitter.left - 50, scene.tabs.GetWorkspace(0)->GetSplitterRect().left);
    EXPECT_EQ(rcSplitter.left - 50, scene.tabs.GetWorkspace(0)->GetRect().right);

    const CPoint ptNow = scene.tabs.GetWorkspace(0)->GetSplitterRect().CenterPoint();
    ::PostMessageW(hClient, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rcClient.right + 400, ptNow.y));
    ::PostMessageW(hClient, WM_LBUTTONUP, 0, MAKELPARAM(rcClient.right + 400, ptNow.y));
    scene.tabs.TrackSplitter(0, ptNow);
    EXPECT_EQ(rcClient.right, scene.tabs.GetWorkspace(0)->GetSplitterRect().right);
    EXPECT_EQ(0, scene.tabs.GetWorkspace(1)->GetRect().Width());

    // Escape ends the drag where it is: a later move is not the drag's.
    const CPoint ptEnd = scene.tabs.GetWorkspace(0)->GetSplitterRect().CenterPoint();
    ::PostMessageW(hClient, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEnd.x - 100, ptEnd.y));
    ::PostMessageW(hClient, WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostMessageW(hClient, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptEnd.x - 200, ptEnd.y));
    scene.tabs.TrackSplitter(0, ptEnd);
    EXPECT_NE(scene.tabs.GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(rcClient.right - 100, scene.tabs.GetWorkspace(0)->GetSplitterRect().right);
    MSG msg{};
    while (::PeekMessageW(&msg, hClient, 0, 0, PM_REMOVE))
        ::DispatchMessageW(&msg);
    EXPECT_EQ(rcClient.right - 100, scene.tabs.GetWorkspace(0)->GetSplitterRect().right);
}

TEST(TabClient, LiveDragEndsOnQuitAndHandsItOn)
{
    MdiScene scene;
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    scene.Run(XTP_ID_WORKSPACE_NEWVERTICAL);
    const CRect rcSplitter = scene.tabs.GetWorkspace(0)->GetSplitterRect();
    ::PostQuitMessage(7);
    scene.tabs.TrackSplitter(0, rcSplitter.CenterPoint());
    EXPECT_NE(scene.tabs.GetSafeHwnd(), ::GetCapture());
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is posted again";
    EXPECT_EQ(7u, msg.wParam);
}

// In tab groups and in the one tab row alike; closing quietly leaves the
// choice to the MDI client (the window stacked next).
TEST(TabClient, ClosingTheActiveChildActivatesTheTabToItsRightElseToItsLeft)
{
    for (const BOOL bGroups : {TRUE, FALSE}) {
        SCOPED_TRACE(bGroups ? "groups" : "one row");
        MdiScene scene(bGroups);
        CMDIChildWnd* pA = scene.AddChild(L"A");
        scene.AddChild(L"B");
        scene.AddChild(L"C");
        CMDIChildWnd* pD = scene.AddChild(L"D");
        // The window stacked next (D) is not the neighbour tab (B).
        scene.pFrame->MDIActivate(pA);
        pA->MDIDestroy();
        EXPECT_EQ(scene.Child(L"B"), scene.Active());
        EXPECT_EQ(Groups({{L"B", L"C", L"D"}}), scene.Groups());
        scene.pFrame->MDIActivate(CWnd::FromHandle(scene.Child(L"B")));
        scene.pFrame->MDIActivate(pD);
        pD->MDIDestroy();
        EXPECT_EQ(scene.Child(L"C"), scene.Active());
        EXPECT_EQ(Groups({{L"B", L"C"}}), scene.Groups());

        scene.AddChild(L"E");
        scene.pFrame->MDIActivate(CWnd::FromHandle(scene.Child(L"C")));
        scene.pFrame->MDIActivate(CWnd::FromHandle(scene.Child(L"B")));
        scene.tabs.SetCloseQuietly(TRUE);
        ::SendMessageW(scene.pFrame->m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(scene.Child(L"B")), 0);
        EXPECT_EQ(scene.Child(L"C"), scene.Active()) << "the MDI client's choice, not the tab to the right (E)";
        EXPECT_EQ(Groups({{L"C", L"E"}}), scene.Groups());
    }
}

// Without grouping one window draws one row of tabs, one for every child, at
// the place the frame's layout gives the MDI client; the client lies on the
// row's page above it and keeps its children's frames. The tab-group commands
// are off; a click on a tab activates its child; the row goes on detaching
// and the client takes its place back.
TEST(TabClient, WithoutGroupingOneTabRowSurroundsTheMdiClient)
{
    MdiScene scene(FALSE);
    CXTPTabClientWnd::CSingleWorkspace* pRow = scene.tabs.GetSingleWorkspace();
    ASSERT_NE(nullptr, pRow);
    const HWND hRow = pRow->GetSafeHwnd();
    const HWND hClient = scene.pFrame->m_hWndMDIClient;
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    scene.AddChild(L"C");
    EXPECT_EQ(Groups({{L"A", L"B", L"C"}}), scene.Groups());
    EXPECT_EQ(scene.Child(L"C"), pRow->CurrentSelection()->GetHandle());
    EXPECT_TRUE(scene.Enabled().empty()) << "the tab-group commands need groups";
    EXPECT_NE(0, ::GetWindowLongW(scene.Child(L"A"), GWL_STYLE) & WS_CAPTION) << "children keep their frames";
    EXPECT_EQ(hRow, ::GetWindow(hClient, GW_HWNDNEXT)) << "the row lies under the client";

    auto rowPlace = [&] {
        CRect rc;
        ::GetWindowRect(hRow, &rc);
        ::MapWindowPoints(nullptr, scene.pFrame->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    auto pagePlace = [&] {
        CRect rc = pRow->GetTabClientRect();
        ::MapWindowPoints(hRow, scene.pFrame->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const CRect rcRow = rowPlace();
    EXPECT_EQ(pagePlace(), scene.ClientPlace());
    EXPECT_LT(rcRow.top, scene.ClientPlace().top) << "the tabs above the page";
    EXPECT_TRUE(CRect().IntersectRect(rcRow, scene.ClientPlace()));
    scene.pFrame->RecalcLayout();
    EXPECT_EQ(rcRow, rowPlace()) << "the frame's layout keeps both where they are";
    EXPECT_EQ(pagePlace(), scene.ClientPlace());

    // The frame grows: the row takes the new place, the client its page.
    scene.pFrame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(rcRow.Width() + 160, rowPlace().Width());
    EXPECT_EQ(rcRow.Height() + 120, rowPlace().Height());
    EXPECT_EQ(pagePlace(), scene.ClientPlace());

    MdiScene::Click(hRow, pRow->ItemAtIndex(0)->GetRect().CenterPoint());
    EXPECT_EQ(scene.Child(L"A"), scene.Active());
    ::SendMessageW(hClient, WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(scene.Child(L"A"), pRow->CurrentSelection()->GetHandle());

    const CRect rcLast = rowPlace();
    scene.tabs.Detach();
    EXPECT_FALSE(::IsWindow(hRow));
    EXPECT_EQ(rcLast, scene.ClientPlace());
}

// The row paints its tabs around the client, whose children show through.
TEST(TabClient, TabRowPaintsAroundTheMdiClient)
{
    MdiScene scene(FALSE);
    scene.AddChild(L"A");
    scene.AddChild(L"B");
    const HWND hRow = scene.tabs.GetSingleWorkspace()->GetSafeHwnd();
    ::RedrawWindow(scene.pFrame->m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ASSERT_TRUE(testsupport::WindowCapture::WaitUntilShown(scene.pFrame->m_hWnd));
    // The client's own fill shows on the page, left by the row.
    CRect rcClient;
    ::GetClientRect(scene.pFrame->m_hWndMDIClient, &rcClient);
    ::MapWindowPoints(scene.pFrame->m_hWndMDIClient, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    CRect rcFree(rcClient.right - 12, rcClient.bottom - 12, rcClient.right - 2, rcClient.bottom - 2);
    const testsupport::WindowCapture shot = testsupport::WindowCapture::FromScreen(rcFree);
    EXPECT_TRUE(shot.IsMostlyColor(shot.Bounds(), ::GetSysColor(COLOR_APPWORKSPACE)));
    // The row's header shows the tabs' titles.
    CRect rcHeader = scene.tabs.GetSingleWorkspace()->GetHeaderRect();
    ::MapWindowPoints(hRow, nullptr, reinterpret_cast<POINT*>(&rcHeader), 2);
    const testsupport::WindowCapture header = testsupport::WindowCapture::FromScreen(rcHeader);
    EXPECT_TRUE(header.HasTextLikePixels(header.Bounds()));
}

// A press on the tabs holds them as the press found them (a second press of
// a double click lands on the same tab) until the next idle pass, which lets
// the update run again.
TEST(TabClient, PressOnTheTabsHoldsThemUntilTheIdlePass)
{
    for (const BOOL bGroups : {TRUE, FALSE}) {
        SCOPED_TRACE(bGroups ? "groups" : "one row");
        MdiScene scene(bGroups);
        scene.AddChild(L"A");
        scene.AddChild(L"B");
        scene.AddChild(L"C");
        const HWND hClient = scene.pFrame->m_hWndMDIClient;
        CXTPTabClientWnd::CWorkspace* pGroup = scene.tabs.GetWorkspace(0);
        const HWND hTabs = bGroups ? hClient : scene.tabs.GetSingleWorkspace()->GetSafeHwnd();
        const CRect rcB = pGroup->ItemAtIndex(1)->GetRect();
        MdiScene::Click(hTabs, pGroup->ItemAtIndex(0)->GetRect().CenterPoint());
        EXPECT_EQ(scene.Child(L"A"), scene.Active());
        EXPECT_TRUE(scene.tabs.IsClickGuarded());

        ::SetWindowTextW(scene.Child(L"A"), L"A title much longer than before");
        scene.tabs.Refresh(TRUE);
        EXPECT_EQ(Groups({{L"A", L"B", L"C"}}), scene.Groups()) << "held";
        EXPECT_EQ(rcB, pGroup->ItemAtIndex(1)->GetRect());

        ::SendMessageW(hClient, WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_FALSE(scene.tabs.IsClickGuarded());
        EXPECT_EQ(Groups({{L"A title much longer than before", L"B", L"C"}}), scene.Groups());
        EXPECT_GT(pGroup->ItemAtIndex(1)->GetRect().left, rcB.left);
    }
}

// The command bars' re-layout of every bar refreshes the tabs: a new title
// shows, and with groups the tab under the pointer becomes the hot one.
TEST(TabClient, UpdateAllBarsRefreshesTheTabs)
{
    for (const BOOL bGroups : {TRUE, FALSE}) {
        SCOPED_TRACE(bGroups ? "groups" : "one row");
        MdiScene scene(bGroups);
        scene.AddChild(L"A");
        scene.AddChild(L"B");
        ::SetWindowTextW(scene.Child(L"A"), L"Renamed");
        scene.pCommandBars->UpdateAllBars();
        EXPECT_EQ(Groups({{L"Renamed", L"B"}}), scene.Groups());
        if (!bGroups)
            continue;
        CXTPTabClientWnd::CWorkspace* pGroup = scene.tabs.GetWorkspace(0);
        CPoint pt = pGroup->ItemAtIndex(1)->GetRect().CenterPoint();
        ::ClientToScreen(scene.pFrame->m_hWndMDIClient, &pt);
        ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
        scene.pCommandBars->UpdateAllBars();
        EXPECT_EQ(pGroup->ItemAtIndex(1), pGroup->GetHighlighted());
    }
}

// With its frame style on, the tab appearance draws the client's frame: one
// pixel of the frame colour around one of the face colour, one pixel at the
// top; off, the client's area reaches its window's edges. A change of the
// system colours, told to the frame, loads the frame colour again and draws
// the frame with it.
TEST(TabClient, AppearanceDrawsTheClientFrameInTheSystemColours)
{
    MdiScene scene;
    scene.AddChild(L"A");
    const HWND hClient = scene.pFrame->m_hWndMDIClient;
    CXTPTabPaintManager* pPaintManager = scene.tabs.GetPaintManager();
    auto frameInsets = [&] {
        CRect rcWindow, rcClient;
        ::GetWindowRect(hClient, &rcWindow);
        ::GetClientRect(hClient, &rcClient);
        ::MapWindowPoints(hClient, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
        return CRect(rcClient.left - rcWindow.left, rcClient.top - rcWindow.top, rcWindow.right - rcClient.right,
                     rcWindow.bottom - rcClient.bottom);
    };
    EXPECT_EQ(CRect(0, 0, 0, 0), frameInsets()) << "frame style off";

    pPaintManager->m_bFrameStyle = TRUE;
    scene.tabs.Refresh(TRUE);
    EXPECT_EQ(CRect(2, 1, 2, 2), frameInsets());
    auto probe = [&](int x, int y) {
        ::RedrawWindow(hClient, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        CRect rcWindow;
        ::GetWindowRect(hClient, &rcWindow);
        const testsupport::WindowCapture shot = testsupport::WindowCapture::FromScreen(rcWindow, hClient);
        return shot.At(x, y);
    };
    CRect rcWindow;
    ::GetWindowRect(hClient, &rcWindow);
    const int nMiddle = rcWindow.Height() / 2;
    EXPECT_EQ(pPaintManager->GetColorSet()->FrameEdgeColor(), probe(0, nMiddle));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), probe(1, nMiddle));
    EXPECT_EQ(pPaintManager->GetColorSet()->FrameEdgeColor(), probe(rcWindow.Width() / 2, 0));

    const COLORREF clrEdge = RGB(200, 30, 120);
    ASSERT_NE(clrEdge, pPaintManager->GetColorSet()->FrameEdgeColor());
    GetColorManager()->SetColor(COLOR_BTNSHADOW, clrEdge);
    // As the system tells it: to the top-level frame only.
    ::SendMessageW(scene.pFrame->m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(clrEdge, pPaintManager->GetColorSet()->FrameEdgeColor());
    EXPECT_EQ(clrEdge, probe(0, nMiddle));
    GetColorManager()->SetColor(COLOR_BTNSHADOW, COLORREF(-1));
    ::SendMessageW(scene.pFrame->m_hWnd, WM_SYSCOLORCHANGE, 0, 0);
}

// The splitter between two groups is drawn by the appearance in the style of
// the arrangement: with the frame style a line of the frame colour at its far
// side (right side by side, bottom stacked), without it the header's face.
TEST(TabClient, AppearanceDrawsTheSplitterOfTheArrangement)
{
    for (const UINT nCommand : {XTP_ID_WORKSPACE_NEWVERTICAL, XTP_ID_WORKSPACE_NEWHORIZONTAL}) {
        for (const BOOL bFrameStyle : {TRUE, FALSE}) {
            SCOPED_TRACE(std::to_string(nCommand) + (bFrameStyle ? " frame style" : " plain"));
            MdiScene scene;
            scene.AddChild(L"A");
            scene.AddChild(L"B");
            scene.Run(nCommand);
            CXTPTabPaintManager* pPaintManager = scene.tabs.GetPaintManager();
            pPaintManager->m_bFrameStyle = bFrameStyle;
            scene.tabs.Refresh(TRUE);
            const HWND hClient = scene.pFrame->m_hWndMDIClient;
            ::RedrawWindow(hClient, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            CRect rcSplitter = scene.tabs.GetWorkspace(0)->GetSplitterRect();
            ASSERT_FALSE(rcSplitter.IsRectEmpty());
            ::MapWindowPoints(hClient, nullptr, reinterpret_cast<POINT*>(&rcSplitter), 2);
            const testsupport::WindowCapture shot = testsupport::WindowCapture::FromScreen(rcSplitter, hClient);
            const int nMiddleX = shot.Width() / 2, nMiddleY = shot.Height() / 2;
            CXTPTabColorSet* pColors = pPaintManager->GetColorSet();
            if (!bFrameStyle) {
                EXPECT_EQ(COLORREF(pColors->m_clrHeaderFace.clrStart), shot.At(nMiddleX, nMiddleY));
            } else if (nCommand == XTP_ID_WORKSPACE_NEWVERTICAL) {
                EXPECT_EQ(pColors->FrameEdgeColor(), shot.At(shot.Width() - 1, nMiddleY));
                EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), shot.At(0, nMiddleY));
            } else {
                EXPECT_EQ(pColors->FrameEdgeColor(), shot.At(nMiddleX, shot.Height() - 1));
                EXPECT_EQ(::GetSysColor(COLOR_APPWORKSPACE), shot.At(nMiddleX, 0));
            }
        }
    }
}

// Over a tab the tab turns hot; leaving the window cools it again; in tab
// groups and in the one row alike.
TEST(TabClient, HotTabFollowsThePointerUntilItLeaves)
{
    for (const BOOL bGroups : {TRUE, FALSE}) {
        SCOPED_TRACE(bGroups ? "groups" : "one row");
        MdiScene scene(bGroups);
        scene.AddChild(L"A");
        scene.AddChild(L"B");
        CXTPTabClientWnd::CWorkspace* pGroup = scene.tabs.GetWorkspace(0);
        const HWND hTabs = bGroups ? scene.pFrame->m_hWndMDIClient : scene.tabs.GetSingleWorkspace()->GetSafeHwnd();
        const CPoint pt = pGroup->ItemAtIndex(0)->GetRect().CenterPoint();
        ::SendMessageW(hTabs, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
        EXPECT_EQ(pGroup->ItemAtIndex(0), pGroup->GetHighlighted());
        ::SendMessageW(hTabs, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(nullptr, pGroup->GetHighlighted());
    }
}

// Over a splitter the pointer shows the arrows of its arrangement.
TEST(TabClient, SplitterCursorFollowsTheArrangement)
{
    for (const auto& [nCommand, pszCursor] : {std::pair{XTP_ID_WORKSPACE_NEWVERTICAL, IDC_SIZEWE},
                                              std::pair{XTP_ID_WORKSPACE_NEWHORIZONTAL, IDC_SIZENS}}) {
        SCOPED_TRACE(nCommand);
        MdiScene scene;
        scene.AddChild(L"A");
        scene.AddChild(L"B");
        scene.Run(nCommand);
        const HWND hClient = scene.pFrame->m_hWndMDIClient;
        CPoint pt = scene.tabs.GetWorkspace(0)->GetSplitterRect().CenterPoint();
        ::ClientToScreen(hClient, &pt);
        ASSERT_TRUE(::SetCursorPos(pt.x, pt.y));
        ::SetCursor(nullptr);
        EXPECT_EQ(TRUE, ::SendMessageW(hClient, WM_SETCURSOR, reinterpret_cast<WPARAM>(hClient),
                                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        EXPECT_EQ(::LoadCursorW(nullptr, pszCursor), ::GetCursor());
    }
}

} // namespace
