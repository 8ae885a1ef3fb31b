// Times one step of a live splitter drag between two tab groups as a user
// makes it: the pointer moves while the button is held (through the drag
// loop), the shares follow, the tab client places its groups and children
// again, the frame lays itself out (command bars and client), and all of it
// is painted. Also the bare figures: the tab client's layout alone, and the
// frame's layout alone. Prints medians in milliseconds.
//
// The program first checks what the figures need: a frame that shows on the
// display, a tab client attached to it, two groups side by side, and every
// step having moved the splitter; otherwise it says what failed and prints no
// figure.
#include <windows.h>

#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPCommandBars.h"
#include "CXTPMDIFrameWnd.h"
#include "CXTPTabClientWnd.h"
#include "CXTPTabColorSet.h"
#include "CXTPTabPaintManager.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"
#include "PlainWindow.h"

namespace {

constexpr int kRuns = 101;
constexpr int kStep = 7;   // pixels the pointer moves in one step

CWinApp theApp(L"TabClientBench");

// The drag loop and the layout, reachable from here.
class BenchTabClient : public CXTPTabClientWnd {
public:
    using CXTPTabClientWnd::TrackSplitter;
    void Layout()
    {
        SetSplitterWidth(GetSplitterWidth());   // layout pending
        UpdateContents();
    }
};

const char* const kMeasure = "live splitter drag between two tab groups: one step with the frame's layout and repaint (median)";

int Fail(const char* what)
{
    benchreport::NotMeasured(kMeasure, what, 16, "ms");
    return 1;
}

} // namespace

int main()
{
    auto* pFrame = new CXTPMDIFrameWnd;
    if (!pFrame->Create(nullptr, L"Tab client bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)))
        return Fail("the frame was not made");
    theApp.m_pMainWnd = pFrame;
    auto* pCommandBars = static_cast<CXTPCommandBars*>(RUNTIME_CLASS(CXTPCommandBars)->CreateObject());
    pCommandBars->AttachFrame(pFrame);
    pCommandBars->EnableDocking();
    BenchTabClient tabs;
    if (!tabs.Attach(pFrame))
        return Fail("the tab client did not attach");
    // Two toolbars of ten buttons for the frame's layout to place.
    UINT ids[10];
    for (int b = 0; b < 2; ++b) {
        CXTPToolBar* pBar = pCommandBars->AddToolBar(L"Bench", xtpBarTop);
        for (int i = 0; i < 10; ++i)
            ids[i] = static_cast<UINT>(40000 + b * 10 + i);
        if (pBar == nullptr)
            return Fail("the toolbars were not made");
        pBar->SetButtons(ids, 10);
    }
    for (const wchar_t* pszTitle : {L"Report", L"Letter", L"Sheet", L"Memo"}) {
        auto* pChild = new CMDIChildWnd;
        if (!pChild->Create(nullptr, pszTitle, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                            pFrame))
            return Fail("a child was not made");
    }
    pFrame->SendMessage(WM_COMMAND, XTP_ID_WORKSPACE_NEWVERTICAL);
    pCommandBars->RecalcFrameLayout();
    pFrame->UpdateWindow();
    testsupport::PumpMessages();
    if (!pFrame->IsWindowVisible() || tabs.GetWorkspaceCount() != 2 || tabs.IsHorizontalSplitting())
        return Fail("the frame does not show two tab groups side by side");
    // The splitter shows on the screen in the colour the tab client paints it.
    CPoint ptSplitter = tabs.GetWorkspace(0)->GetSplitterRect().CenterPoint();
    ::ClientToScreen(pFrame->m_hWndMDIClient, &ptSplitter);
    HDC hScreen = ::GetDC(nullptr);
    const COLORREF shown = ::GetPixel(hScreen, ptSplitter.x, ptSplitter.y);
    ::ReleaseDC(nullptr, hScreen);
    if (shown != tabs.GetPaintManager()->GetColorSet()->m_clrHeaderFace.clrStart)
        return Fail("the display does not show the frame's splitter");

    const HWND hClient = pFrame->m_hWndMDIClient;
    bool bMoved = true;
    auto step = [&](int i) {
        const CRect rcSplitter = tabs.GetWorkspace(0)->GetSplitterRect();
        const CPoint ptStart = rcSplitter.CenterPoint();
        const int nDelta = i % 2 ? -kStep : kStep;
        ::PostMessageW(hClient, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ptStart.x + nDelta, ptStart.y));
        ::PostMessageW(hClient, WM_LBUTTONUP, 0, MAKELPARAM(ptStart.x + nDelta, ptStart.y));
        tabs.TrackSplitter(0, ptStart);
        pCommandBars->RecalcFrameLayout();
        pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        bMoved &= tabs.GetWorkspace(0)->GetSplitterRect().left == rcSplitter.left + nDelta;
    };
    const double stepSeen = testsupport::MedianMilliseconds(kRuns, step, [] { testsupport::PumpMessages(); });
    if (!bMoved)
        return Fail("a drag step did not move the splitter");

    const double layoutBare = testsupport::MedianMilliseconds(kRuns, [&](int) { tabs.Layout(); });
    const double frameBare = testsupport::MedianMilliseconds(kRuns, [&](int) { pFrame->RecalcLayout(); });

    // The window system's share of a step: two plain windows side by side over the client,
    // their common edge moved by the step, the frame repainted.
    double floor = 0;
    {
        CRect rcClient;
        ::GetClientRect(hClient, &rcClient);
        const int nEdge = rcClient.CenterPoint().x;
        const testsupport::PlainWindow left(hClient, CRect(0, 0, nEdge, rcClient.bottom));
        const testsupport::PlainWindow right(hClient, CRect(nEdge, 0, rcClient.right, rcClient.bottom));
        floor = testsupport::MedianMilliseconds(kRuns, [&](int i) {
            const int nMoved = nEdge + (i % 2 ? 0 : kStep);
            ::SetWindowPos(left.Handle(), nullptr, 0, 0, nMoved, rcClient.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
            ::SetWindowPos(right.Handle(), nullptr, nMoved, 0, rcClient.right - nMoved, rcClient.bottom,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            pFrame->RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }, [] { testsupport::PumpMessages(); });
    }

    benchreport::Figure(kMeasure, stepSeen, "ms", 16);
    benchreport::Info("  bare: the tab client's layout, the frame's layout", "%.3f and %.3f ms", layoutBare, frameBare);
    benchreport::Info("  floor: two plain windows over the client, their edge moved, the frame repainted", "%.3f ms",
                      floor);
    tabs.Detach();
    pCommandBars->InternalRelease();
    pFrame->DestroyWindow();
    return 0;
}
