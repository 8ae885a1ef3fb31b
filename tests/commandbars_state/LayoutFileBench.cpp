// Benchmark, run on demand: loading a layout of about 200 KB from its hidden
// file into a customizing frame: a user toolbar of 400 buttons and a changed
// Standard bar whose captions, descriptions and tooltips fill the layout.
// Goal: under 100 ms.
//   layout_file_bench
#include <cstdio>
#include <vector>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "StateTestFrame.h"
#include "StateTestIds.h"

int wmain()
{
    AfxGetApp()->SetRegistryKey(L"OrbalinTests\\LayoutFileBench");
    const wchar_t* section = L"CommandBars";
    int nBarsSaved = 0;
    {
        StateFrameHolder frame(StateTestFrame::Make());
        CXTPToolBar* pMine = frame->Bars()->AddCustomBar(L"Mine", 300);
        for (int i = 0; i < 400; ++i) {
            CXTPControl* pControl = pMine->GetControls()->Add(xtpControlButton, 5000 + i);
            CString strText;
            strText.Format(L"Command %d of the bench's own toolbar, with a long caption", i);
            pControl->SetCaption(strText);
            pControl->SetDescription(strText + L", and a description as long as a status line");
            pControl->SetTooltip(strText);
        }
        frame->Bars()->SaveBarState(section);
        nBarsSaved = frame->Bars()->GetCount();
    }
    CWinApp* pApp = AfxGetApp();
    const CString strPath = pApp->GetProfileString(L"CommandBars-Controls", L"Controls", L"");
    CFile file(strPath, CFile::modeRead);
    const auto nBytes = file.GetLength();
    file.Close();
    const int nFromFile = static_cast<int>(pApp->GetProfileInt(L"CommandBars-Controls", L"LoadFromFile", 0));

    std::vector<StateTestFrame*> frames;
    for (int i = 0; i < 11; ++i)
        frames.push_back(StateTestFrame::Make());
    const double load = testsupport::MedianMilliseconds(11, [&](int i) { frames[i]->Bars()->LoadBarState(section); });
    const int nBars = frames[0]->Bars()->GetCount();
    for (StateTestFrame* pFrame : frames)
        pFrame->DestroyWindow();
    // The layout must have gone to its file and come back whole.
    const char* const kMeasure = "layout of about 200 KB loaded from its file (median of 11)";
    if (!nFromFile || nBytes < 150000)
        benchreport::NotMeasured(kMeasure, "the layout was not written to its file", 100, "ms");
    else if (nBars != nBarsSaved)
        benchreport::NotMeasured(kMeasure, "bars were lost on loading", 100, "ms");
    else
        benchreport::Figure(kMeasure, load, "ms", 100);
    benchreport::Info("  layout size", "%llu bytes", static_cast<unsigned long long>(nBytes));
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrbalinTests\\LayoutFileBench");
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(strPath);
    return 0;
}
