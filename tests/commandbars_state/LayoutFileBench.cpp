// Benchmark, run on demand: loading a layout of about 200 KB from its hidden
// file into a customizing frame: a user toolbar of 400 buttons and a changed
// Standard bar whose captions, descriptions and tooltips fill the layout.
// Goal: under 100 ms.
//   layout_file_bench
#include <cstdio>
#include <vector>

#include "BenchTimer.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "StateTestFrame.h"
#include "StateTestIds.h"

int wmain()
{
    AfxGetApp()->SetRegistryKey(L"OrbalinTests\\LayoutFileBench");
    const wchar_t* section = L"CommandBars";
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
    std::printf("layout of %llu bytes in %s: loaded in %.2f ms (median of 11; goal 100), %d bars after\n",
                static_cast<unsigned long long>(nBytes), nFromFile ? "its file" : "the profile", load, nBars);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OrbalinTests\\LayoutFileBench");
    ::SetFileAttributesW(strPath, FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(strPath);
    return 0;
}
