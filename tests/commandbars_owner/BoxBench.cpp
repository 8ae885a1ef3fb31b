// Times the combo box of a toolbar holding 10,000 items: its list dropped
// (shown, sized and painted) and one key typed into its edit that completes
// against the last of the items, with the list following and repainted.
// Prints medians in milliseconds; the goals are 100 ms and 20 ms.
#include <windows.h>

#include <cstdio>

#include "BenchReport.h"
#include "BenchTimer.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControls.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"
#include "OwnerTestFrame.h"
#include "WindowCapture.h"

namespace {

constexpr int kItems = 10000;
constexpr int kRuns = 51;

CString Item(int i)
{
    CString strItem;
    strItem.Format(L"Entry %05d of the calendar", i);
    return strItem;
}

const char* const kDrop = "combo box of 10,000 items: its list dropped (median)";
const char* const kKey = "combo box of 10,000 items: a keystroke completed (median)";

void NotMeasuredBoth(const char* why)
{
    benchreport::NotMeasured(kDrop, why, 100, "ms");
    benchreport::NotMeasured(kKey, why, 20, "ms");
}

} // namespace

int main()
{
    OwnerTestFrame* pFrame = OwnerTestFrame::Make();
    if (pFrame == nullptr || !testsupport::WindowCapture::WaitUntilShown(pFrame->GetSafeHwnd())) {
        NotMeasuredBoth("the display does not show the frame");
        return 1;
    }
    CXTPToolBar* pBar = pFrame->Bars()->AddToolBar(L"Bench", xtpBarTop);
    auto* pCombo = static_cast<CXTPControlComboBox*>(pBar->GetControls()->Add(xtpControlComboBox, 4000));
    pCombo->SetWidth(220);
    pCombo->SetAutoComplete(TRUE);
    for (int i = 0; i < kItems; ++i)
        pCombo->AddString(Item(i));
    pFrame->RecalcLayout();
    pBar->OnRecalcLayout();
    testsupport::PumpMessages();
    CXTPControlComboBoxList* pList = pCombo->GetListBox();
    CXTPEdit* pEdit = pCombo->GetEditCtrl();
    if (pList->GetCount() != kItems || pEdit == nullptr || !pEdit->IsWindowVisible()) {
        NotMeasuredBoth("the combo box did not get its items or its edit");
        return 1;
    }

    bool bShown = true;
    const double drop = testsupport::MedianMilliseconds(
        kRuns,
        [&](int) {
            pBar->SetPopuped(pCombo->GetIndex());
            pList->UpdateWindow();
            bShown = bShown && pCombo->IsListShown() && pList->IsWindowVisible();
        },
        [&] {
            pBar->SetPopuped(-1);
            pFrame->Bars()->CloseAllMenus();
            testsupport::PumpMessages();
        });
    if (!bShown) {
        NotMeasuredBoth("the list did not show");
        return 1;
    }

    // The list open and the edit focused, "Entry 0999" typed; the key is the last 9.
    pBar->SetPopuped(pCombo->GetIndex());
    testsupport::PumpMessages();
    const CString strExpected = Item(kItems - 1);
    auto typedBefore = [&] {
        pEdit->SetWindowText(L"Entry 0999");
        pEdit->SetSel(10, 10);
        testsupport::PumpMessages();
    };
    typedBefore();
    bool bCompleted = true;
    const double key = testsupport::MedianMilliseconds(
        kRuns,
        [&](int) {
            pCombo->OnHookKeyDown('9', 0);
            pEdit->SendMessage(WM_CHAR, '9', 1);
            pList->UpdateWindow();
            pEdit->UpdateWindow();
            CString strText;
            pEdit->GetWindowText(strText);
            bCompleted = bCompleted && strText == strExpected && pCombo->GetCurSel() == kItems - 1;
        },
        typedBefore);
    if (!bCompleted || !pCombo->IsListShown()) {
        CString strText;
        pEdit->GetWindowText(strText);
        std::fprintf(stderr, "the key completed to \"%ls\", item %d\n", strText.GetString(), pCombo->GetCurSel());
        NotMeasuredBoth("the key did not complete to the last item");
        return 1;
    }
    benchreport::Figure(kDrop, drop, "ms", 100);
    benchreport::Figure(kKey, key, "ms", 20);
    // The platform's share of the key: the system list box's own search of the 10,000 items.
    const double search = testsupport::MedianMilliseconds(kRuns, [&](int) {
        pList->SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"Entry 09999"));
    });
    benchreport::Info("  floor: the system list box's search of the items for the typed text (median)", "%.2f ms", search);
    pFrame->DestroyWindow();
    return 0;
}
