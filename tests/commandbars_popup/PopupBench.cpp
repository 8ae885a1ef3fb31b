// Times the road of a menu of the menu bar as a user runs it, animation off:
// from the press on a menu-bar entry (the bar's WM_LBUTTONDOWN, which opens
// the menu) to its popup painted (UpdateWindow), for a menu of 40 entries and
// for one of 1,000 that scrolls; the menus close between runs, uncounted.
// Also the bare figures: the popup's measuring alone (its layout of every
// entry) for both, and what the platform takes for a plain popup window of
// its own. Prints medians in milliseconds.
#include <windows.h>

#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPMenuBar.h"
#include "PopupTestSupport.h"
#include "WindowCapture.h"

namespace {

constexpr int kRuns = 51;

CWinApp theApp(L"PopupBench");

CXTPControlPopup* AddMenu(CXTPMenuBar* pMenuBar, LPCTSTR lpszCaption, int nEntries, int nFirstId)
{
    auto* pMenu = static_cast<CXTPControlPopup*>(pMenuBar->GetControls()->Add(xtpControlPopup, 0));
    pMenu->SetCaption(lpszCaption);
    CXTPControls* pEntries = pMenu->GetCommandBar()->GetControls();
    for (int i = 0; i < nEntries; ++i) {
        CString strCaption;
        strCaption.Format(L"Entry number %d", i + 1);
        CXTPControl* pEntry = pEntries->Add(xtpControlButton, nFirstId + i);
        pEntry->SetCaption(strCaption);
        pEntry->SetBeginGroup(i % 10 == 9);
    }
    return pMenu;
}

// What the platform takes to make, show, paint and destroy a top-level
// popup window of a tall menu's size, with nothing of the toolkit in it.
double BareWindowMilliseconds()
{
    return testsupport::MedianMilliseconds(
        kRuns,
        [](int) {
            HWND hWnd = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP, 100, 100, 200,
                                          800, nullptr, nullptr, nullptr, nullptr);
            ::ShowWindow(hWnd, SW_SHOWNA);
            ::UpdateWindow(hWnd);
            ::DestroyWindow(hWnd);
        },
        [] { testsupport::PumpMessages(); });
}

struct Figures {
    double road;
    double layout;
};

// Press on the entry to the painted popup; the popup's layout alone.
bool TimeMenu(PopupScene& scene, CXTPMenuBar* pMenuBar, CXTPControlPopup* pMenu, BOOL bScrolls, Figures& figures)
{
    auto* pPopup = static_cast<CXTPPopupBar*>(pMenu->GetCommandBar());
    const CPoint pt = pMenu->GetRect().CenterPoint();
    bool bOpened = true;
    figures.road = testsupport::MedianMilliseconds(
        kRuns,
        [&](int) {
            pMenuBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            if (pPopup->GetSafeHwnd())
                pPopup->UpdateWindow();
        },
        [&] {
            bOpened &= pPopup->IsTrackingMode() && pPopup->IsScrolling() == bScrolls;
            scene.pCommandBars->CloseAllMenus();
            testsupport::PumpMessages();
        });
    pMenuBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    figures.layout = testsupport::MedianMilliseconds(kRuns, [&](int) { pPopup->CalcDockingLayout(0, 0); });
    scene.pCommandBars->CloseAllMenus();
    testsupport::PumpMessages();
    return bOpened;
}

} // namespace

int main()
{
    PopupScene scene;
    scene.pCommandBars->GetCommandBarsOptions()->nAnimationType = xtpAnimateNone;
    CXTPMenuBar* pMenuBar = scene.pCommandBars->SetMenu(L"Menu Bar", 0);
    CXTPControlPopup* pForty = AddMenu(pMenuBar, L"&Forty", 40, 1000);
    CXTPControlPopup* pThousand = AddMenu(pMenuBar, L"&Thousand", 1000, 2000);
    scene.pCommandBars->RecalcFrameLayout();
    scene.pFrame->UpdateWindow();
    testsupport::PumpMessages(200);

    const char* const kForty = "press on a menu-bar entry to the painted popup, 40 entries, animation off";
    const char* const kThousand = "press on a menu-bar entry to the painted popup, 1,000 entries, scrolling";
    Figures forty{}, thousand{};
    const char* pszFailure = nullptr;
    if (!testsupport::WindowCapture::WaitUntilShown(scene.pFrame->GetSafeHwnd()))
        pszFailure = "the display does not show the frame";
    else if (!TimeMenu(scene, pMenuBar, pForty, FALSE, forty) || !TimeMenu(scene, pMenuBar, pThousand, TRUE, thousand))
        pszFailure = "a menu did not open as it should";
    if (pszFailure) {
        benchreport::NotMeasured(kForty, pszFailure, 30, "ms");
        benchreport::NotMeasured(kThousand, pszFailure, 100, "ms");
        return 1;
    }
    benchreport::Figure(kForty, forty.road, "ms", 30);
    benchreport::Figure(kThousand, thousand.road, "ms", 100);
    benchreport::Info("  popup layout alone, 40 and 1,000 entries", "%.3f and %.3f ms", forty.layout, thousand.layout);
    benchreport::Info("  floor: a plain popup window made, shown, painted and destroyed", "%.3f ms",
                      BareWindowMilliseconds());
    return 0;
}
