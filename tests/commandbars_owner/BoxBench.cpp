// Times the combo box of a toolbar holding 10,000 items: its list dropped
// (shown, sized and painted) and one key typed into its edit that completes
// against the last of the items, with the list following and repainted.
// Prints medians in milliseconds; the goals are 100 ms and 20 ms.
#include <windows.h>

#include <cstdio>

#include "BenchTimer.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControls.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"
#include "OwnerTestFrame.h"

namespace {

constexpr int kItems = 10000;
constexpr int kRuns = 51;

CString Item(int i)
{
    CString strItem;
    strItem.Format(L"Entry %05d of the calendar", i);
    return strItem;
}

} // namespace

int main()
{
    OwnerTestFrame* pFrame = OwnerTestFrame::Make();
    if (pFrame == nullptr || !pFrame->IsWindowVisible()) {
        std::printf("the frame did not show: no figures\n");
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
        std::printf("the combo box did not get its items or its edit: no figures\n");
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
        std::printf("the list did not show: no figures\n");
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
        std::printf("the key did not complete to the last item (\"%ls\", item %d): no figures\n", strText.GetString(),
                    pCombo->GetCurSel());
        return 1;
    }
    std::printf("combo box of %d items: list dropped in %.2f ms (goal 100), key completed in %.2f ms (goal 20); "
                "medians of %d runs\n",
                kItems, drop, key, kRuns);
    pFrame->DestroyWindow();
    return 0;
}
