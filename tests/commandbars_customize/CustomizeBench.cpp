// Run on demand, not by ctest: customize_bench
// The customize sheet opened over a frame with Orbalin's menu and Standard
// toolbar, its Commands page filled with Orbalin's categories; and the steps
// of a drag over the toolbar (the bar told of the drag, the marker painted).
#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPControls.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"
#include "OwnerTestFrame.h"
#include "PlainWindow.h"

#include <algorithm>
#include <vector>

namespace {

// Goals in milliseconds, passed with each figure to the report.
constexpr double kOpenGoal = 500;
constexpr double kStepGoal = 10;
// Resource ids of the menu and toolbar that are loaded into the frame.
constexpr UINT kOrbalinMenu = 128;
constexpr UINT kOrbalinToolBar = 214;

void OpenSheet(OwnerTestFrame* pFrame)
{
    const char* measure = "customize sheet opens with Orbalin's categories";
    CXTPCustomizeSheet sheet(pFrame->Bars(), 1);
    // The timed span runs from filling the Commands page through creating, showing and
    // synchronously repainting the sheet.
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    CXTPCustomizeCommandsPage* pCommands = sheet.GetCommandsPage();
    pCommands->AddCategories(kOrbalinMenu, FALSE);
    pCommands->InsertAllCommandsCategory(XTP_IDS_ALLCOMMANDS);
    pCommands->InsertBuiltInMenus(kOrbalinMenu, XTP_IDS_BUILTINMENUS);
    pCommands->InsertNewMenuCategory(XTP_IDS_NEWMENU);
    const BOOL bCreated = sheet.Create(pFrame);
    if (bCreated) {
        sheet.ShowWindow(SW_SHOW);
        // RDW_UPDATENOW makes the painting happen inside the timed span rather than later.
        sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    ::QueryPerformanceCounter(&end);
    if (!bCreated || !sheet.IsWindowVisible()) {
        benchreport::NotMeasured(measure, "the sheet did not show", kOpenGoal, "ms");
        return;
    }
    const int nCategories = pCommands->m_lstCategories.GetCount();
    const int nCommands = pCommands->m_lstCommands.GetCount();
    // A figure is reported only when the page lists exactly five categories and at least one
    // command; anything else is reported as not measured.
    if (nCategories != 5 || nCommands == 0) {
        benchreport::NotMeasured(measure, "the Commands page did not list Orbalin's categories", kOpenGoal, "ms");
        return;
    }
    benchreport::Figure(measure, testsupport::ElapsedMilliseconds(start, end), "ms", kOpenGoal);
    benchreport::Info("categories and commands of the first", "%d, %d", nCategories, nCommands);
    // The window is destroyed before the sheet object goes out of scope at the end of the
    // function.
    sheet.DestroyWindow();
}

// The platform's share of a drag step: a plain window of the toolbar's size over it,
// repainted by the system, as many times.
void PlainWindowFloor(CXTPToolBar* pBar, const CRect& rcClient)
{
    CRect rcPlain(rcClient);
    // The toolbar's client rect is mapped into its parent's coordinates, so the plain window
    // covers the same area.
    pBar->MapWindowPoints(pBar->GetParent(), &rcPlain);
    const testsupport::PlainWindow plain(pBar->GetParent()->GetSafeHwnd(), rcPlain);
    // If the plain window cannot be created, no floor is reported.
    if (plain.Handle() == nullptr)
        return;
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        plain.Repaint();
        ::QueryPerformanceCounter(&end);
        times.push_back(testsupport::ElapsedMilliseconds(start, end));
    }
    std::sort(times.begin(), times.end());
    benchreport::Info("  floor: a plain window of the toolbar's size painted, slowest of 200", "%.3f ms", times.back());
    benchreport::Info("    floor: the same, median", "%.3f ms", times[times.size() / 2]);
}

void DragSteps(OwnerTestFrame* pFrame, CXTPToolBar* pBar)
{
    const char* measure = "drag step over a toolbar (slowest of 200)";
    CXTPCommandBars* pBars = pFrame->Bars();
    // Customize mode is turned on for the drag steps and turned off again on every way out of this
    // function.
    pBars->SetCustomizeModeFromSheet(TRUE);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    CXTPControl* pDragged = pBar->GetControls()->GetAt(0);
    if (!pBar->IsWindowVisible() || rcClient.Width() < 40 || pDragged == nullptr) {
        benchreport::NotMeasured(measure, "the toolbar did not show", kStepGoal, "ms");
        pBars->SetCustomizeModeFromSheet(FALSE);
        return;
    }
    const CPoint ptStart(2, rcClient.CenterPoint().y);
    // A drag the toolbar refuses at its left edge produces no figure.
    if (pBar->OnCustomizeDragEnter(pDragged, ptStart) == DROPEFFECT_NONE) {
        benchreport::NotMeasured(measure, "the toolbar refused the drag", kStepGoal, "ms");
        pBars->SetCustomizeModeFromSheet(FALSE);
        return;
    }
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) {
        // The x coordinate sweeps across the bar in steps of 3 and wraps. For example, at width
        // 200 it runs through 2, 5 and so on up to 197.
        const CPoint point(2 + (i * 3) % (rcClient.Width() - 4), rcClient.CenterPoint().y);
        LARGE_INTEGER start, end;
        ::QueryPerformanceCounter(&start);
        pBar->OnCustomizeDragOver(pDragged, point);
        // UpdateWindow is called inside the timed span, so each step includes the repaint caused
        // by the drag marker.
        pBar->UpdateWindow();
        ::QueryPerformanceCounter(&end);
        times.push_back(testsupport::ElapsedMilliseconds(start, end));
    }
    pBar->OnCustomizeDragLeave();
    pBars->SetCustomizeModeFromSheet(FALSE);
    std::sort(times.begin(), times.end());
    // The figure is the slowest of the 200 steps, compared against the 10 ms goal; the median is
    // reported only as information.
    benchreport::Figure(measure, times.back(), "ms", kStepGoal);
    benchreport::Info("drag step, median", "%.3f ms", times[times.size() / 2]);
    // The plain-window floor is measured afterwards over the same area, for comparison with these
    // times.
    PlainWindowFloor(pBar, rcClient);
}

} // namespace

int main()
{
    OwnerTestFrame* pFrame = OwnerTestFrame::Make();
    if (pFrame == nullptr || !pFrame->IsWindowVisible()) {
        benchreport::NotMeasured("customize sheet opens with Orbalin's categories", "no frame window", kOpenGoal, "ms");
        benchreport::NotMeasured("drag step over a toolbar (slowest of 200)", "no frame window", kStepGoal, "ms");
        // Without a visible frame, both measures are reported as not measured and the program
        // exits with 1.
        return 1;
    }
    pFrame->Bars()->SetMenu(L"Menu Bar", kOrbalinMenu);
    CXTPToolBar* pBar = pFrame->Bars()->AddToolBar(L"Standard");
    if (pBar != nullptr)
        pBar->LoadToolBar(kOrbalinToolBar);
    pFrame->Bars()->RecalcFrameLayout();
    // The layout is pumped so pending painting is done before any timing starts.
    testsupport::PumpMessages(200);
    OpenSheet(pFrame);
    if (pBar != nullptr)
        DragSteps(pFrame, pBar);
    else
        benchreport::NotMeasured("drag step over a toolbar (slowest of 200)", "no toolbar", kStepGoal, "ms");
    pFrame->DestroyWindow();
    return 0;
}
