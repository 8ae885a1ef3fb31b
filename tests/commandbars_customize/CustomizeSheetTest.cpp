// The customize sheet's context menu (its controls, the stock image palette,
// the commands and their enabling) and its modal run.
#include "CustomizeFixture.h"

#include "CXTPControl.h"
#include "CXTPControlEdit.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeDropSource.h"
#include "CXTPCustomizeMenuControls.h"
#include "CXTPCustomizeSheet.h"
#include "CXTPImageManager.h"
#include "CXTPImageManagerIcon.h"
#include "CXTPPopupBar.h"
#include "CXTPToolBar.h"
#include "ImageTestHelpers.h"
#include "MemoryCanvas.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The enabled and checked state an update handler gives.
class StateCmdUI : public CCmdUI {
public:
    // -1 in either field means the handler never called that method.
    void Enable(BOOL bOn) override { bEnabled = bOn; }
    void SetCheck(int nCheck) override { nChecked = nCheck; }
    BOOL bEnabled = -1;
    int nChecked = -1;
};

// Routes CN_UPDATE_COMMAND_UI through OnCmdMsg directly, so the sheet needs no window. m_nID is
// set so the handler sees which command it updates.
StateCmdUI UpdateState(CXTPCustomizeSheet& sheet, UINT nID)
{
    StateCmdUI state;
    state.m_nID = nID;
    sheet.OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
    return state;
}

// Sends the command with no extra data, as a menu pick would.
void Command(CXTPCustomizeSheet& sheet, UINT nID)
{
    sheet.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

} // namespace

TEST(CustomizeSheet, ContextMenuHoldsTheCommandsInGroups)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCustomizeSheet sheet(frame->Bars());
    CXTPPopupBar* pPopup = sheet.GetContextPopup();
    ASSERT_NE(pPopup, nullptr);
    CXTPControls* pControls = pPopup->GetControls();
    // The ids in menu order; 9325 does come before 9324.
    const int ids[] = {9315, 9316, 9317, 9318, 9319, 9320, 9321, 9322, 9323, 9325, 9324, 9326};
    ASSERT_EQ(pControls->GetCount(), 12);
    for (int i = 0; i < 12; ++i) {
        CXTPControl* pControl = pControls->GetAt(i);
        SCOPED_TRACE(ids[i]);
        EXPECT_EQ(pControl->GetID(), ids[i]);
        EXPECT_EQ(pControl->GetBeginGroup(), ids[i] == 9317 || ids[i] == 9318 || ids[i] == 9323 || ids[i] == 9326);
    }
    EXPECT_EQ(std::wstring(pControls->GetAt(2)->GetCaption()), L"&Name:");
    // Index 2 is the name edit, index 7 the popup whose bar is the palette in the next test, and
    // index 0 a menu button.
    EXPECT_NE(dynamic_cast<CXTPCustomizeNameEdit*>(pControls->GetAt(2)), nullptr);
    EXPECT_NE(dynamic_cast<CXTPControlPopup*>(pControls->GetAt(7)), nullptr);
    EXPECT_NE(dynamic_cast<CXTPCustomizeMenuButton*>(pControls->GetAt(0)), nullptr);
}

TEST(CustomizeSheet, PaletteHoldsEveryStockImageOnceInSixColumns)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCustomizeSheet sheet(frame->Bars());
    // Create is needed because the palette is filled by WM_CMDBARS_POPUPOPENING sent to the
    // sheet's window.
    ASSERT_TRUE(sheet.Create(frame.p));
    CXTPCommandBar* pPalette = sheet.GetContextPopup()->GetControls()->GetAt(7)->GetCommandBar();
    ASSERT_NE(pPalette, nullptr);
    EXPECT_EQ(sheet.GetStockImageManager()->GetIconSets().size(), 42u);
    // Opened twice to show that a second opening adds no duplicates: the count stays at 42, one
    // control per stock icon set.
    for (int nOpen = 0; nOpen < 2; ++nOpen)
        sheet.SendMessage(WM_CMDBARS_POPUPOPENING, 0, reinterpret_cast<LPARAM>(pPalette));
    ASSERT_EQ(pPalette->GetControls()->GetCount(), 42);
    // 144 across six columns gives 24 pixels per column.
    EXPECT_EQ(pPalette->GetMRUWidth(), 144);
    // The last control carries icon id 42, so the ids run in the sets' order.
    EXPECT_EQ(pPalette->GetControls()->GetAt(41)->GetIconId(), 42);

    // A stock image becomes a custom icon of the selected control.
    CXTPToolBar* pBar = AddTestBar(frame->Bars(), L"Standard", {101, 102});
    // The palette applies its image to the customize selection, so one must be set first.
    frame->Bars()->SetCustomizeSelection(pBar->GetControls()->GetAt(1));
    CXTPControl* pStock = pPalette->GetControls()->GetAt(4);
    ControlNotify notify = {nullptr, 9322, CBN_XTP_EXECUTE, pStock};
    // The sheet returns 1 for a notification it handled.
    EXPECT_EQ(sheet.SendMessage(WM_CMDBARS_CONTROLNOTIFY, 9322, reinterpret_cast<LPARAM>(&notify)), 1);
    const int nCustom = pBar->GetControls()->GetAt(1)->GetCustomIconId();
    ASSERT_GT(nCustom, 0);
    EXPECT_NE(frame->Bars()->GetImageManager()->GetImage(static_cast<UINT>(nCustom), 16), nullptr);
    frame->Bars()->SetCustomizeSelection(nullptr);
    sheet.DestroyWindow();
}

TEST(CustomizeSheet, CommandsAreEnabledForWhatTheSelectionAllows)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPToolBar* pBar = AddTestBar(frame->Bars(), L"Standard", {101, 102});
    // The edit box is added third, at index 2, after the two buttons.
    CXTPControl* pEdit = pBar->GetControls()->Add(xtpControlEdit, 103);
    CXTPControl* pFirst = pBar->GetControls()->GetAt(0);
    CXTPControl* pSecond = pBar->GetControls()->GetAt(1);
    CXTPCustomizeSheet sheet(frame->Bars());
    CXTPCommandBars* pBars = frame->Bars();

    pBars->SetCustomizeSelection(pFirst);
    EXPECT_FALSE(UpdateState(sheet, 9315).bEnabled);   // Reset: nothing custom
    EXPECT_FALSE(UpdateState(sheet, 9320).bEnabled);   // Reset Button Image: no custom icon
    EXPECT_FALSE(UpdateState(sheet, 9326).bEnabled);   // Begin a Group: first control
    EXPECT_TRUE(UpdateState(sheet, 9323).bEnabled);
    EXPECT_EQ(UpdateState(sheet, 9323).nChecked, 1);   // Default Style

    pBars->SetCustomizeSelection(pSecond);
    EXPECT_TRUE(UpdateState(sheet, 9326).bEnabled);
    // Choosing a style makes the control custom, which is why Reset is enabled right after.
    Command(sheet, 9324);
    EXPECT_EQ(pSecond->GetCustomStyle(), xtpButtonIconAndCaption);
    EXPECT_TRUE(UpdateState(sheet, 9315).bEnabled);
    EXPECT_EQ(UpdateState(sheet, 9324).nChecked, 1);
    Command(sheet, 9326);
    EXPECT_TRUE(pSecond->GetBeginGroup());
    EXPECT_EQ(UpdateState(sheet, 9326).nChecked, 1);
    // A custom icon set directly is enough to enable the image reset.
    pSecond->SetCustomIconId(5);
    EXPECT_TRUE(UpdateState(sheet, 9320).bEnabled);
    // Reset clears both the custom style and the custom icon.
    Command(sheet, 9315);
    EXPECT_EQ(pSecond->GetCustomStyle(), 0);
    EXPECT_EQ(pSecond->GetCustomIconId(), 0);

    // An edit box takes no image and no style.
    pBars->SetCustomizeSelection(pEdit);
    // For the edit box, the copy, paste, image and style commands all update as disabled.
    for (UINT nID : {9318u, 9321u, 9322u, 9323u, 9324u, 9325u}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(UpdateState(sheet, nID).bEnabled);
    }

    // Name: the edit shows the caption; its text becomes the custom caption.
    pBars->SetCustomizeSelection(pSecond);
    auto* pName = static_cast<CXTPControlEdit*>(sheet.GetContextPopup()->GetControls()->GetAt(2));
    // The update of the name command loads the control's caption into the edit.
    UpdateState(sheet, 9317);
    EXPECT_EQ(std::wstring(pName->GetEditText()), std::wstring(pSecond->GetCaption()));
    pName->SetEditText(L"Renamed");
    ControlNotify notify = {nullptr, 9317, CBN_XTP_EXECUTE, pName};
    // The sheet is created only here, because the name notification is delivered as a window
    // message.
    ASSERT_TRUE(sheet.Create(frame.p));
    sheet.SendMessage(WM_CMDBARS_CONTROLNOTIFY, 9317, reinterpret_cast<LPARAM>(&notify));
    EXPECT_EQ(std::wstring(pSecond->GetCustomCaption()), L"Renamed");

    // Delete takes the control off its bar and clears the selection.
    ASSERT_EQ(pBars->GetCustomizeSelection(), pSecond);
    const int nCount = pBar->GetControls()->GetCount();
    // 102 was the only button with that id, so FindControl finds nothing afterwards.
    Command(sheet, 9316);
    EXPECT_EQ(pBars->GetCustomizeSelection(), nullptr);
    EXPECT_EQ(pBar->GetControls()->GetCount(), nCount - 1);
    EXPECT_EQ(pBar->GetControls()->FindControl(102), nullptr);
    sheet.DestroyWindow();
}

// Copy Button Image puts the selected button's image on the clipboard and
// Paste Button Image gives another button a custom image of the same pixels.
// Copy on a button whose command has no image leaves the clipboard as it was.
TEST(CustomizeSheet, CopyAndPasteButtonImageCarryAnImageToAnotherButton)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCommandBars* pBars = frame->Bars();
    pBars->SetImageManager(new CXTPImageManager);
    // Three regions with distinct colours: left half, top right and bottom right; one pixel from
    // each is sampled below.
    const auto colour = [](int x, int y) {
        return x < 8 ? RGB(200, 30, 30) : y < 8 ? RGB(30, 160, 30) : RGB(30, 30, 200);
    };
    HICON hIcon = MakeIcon(16, 16, colour);
    // Only command 101 gets an image, so 102 and 103 have none.
    pBars->GetImageManager()->StoreCommandImage(CXTPImageManagerIconHandle(hIcon), 101, 16, 16);
    ::DestroyIcon(hIcon);
    CXTPToolBar* pBar = AddTestBar(pBars, L"Standard", {101, 102, 103});
    CXTPCustomizeSheet sheet(pBars);
    ASSERT_TRUE(sheet.Create(frame.p));

    // Seeds the clipboard with the text "kept" so that a copy which does nothing can be told
    // apart. After SetClipboardData the clipboard owns hText.
    ASSERT_TRUE(::OpenClipboard(sheet.GetSafeHwnd()));
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(::GlobalLock(hText), "kept", 5);
    ::GlobalUnlock(hText);
    ::SetClipboardData(CF_TEXT, hText);
    ::CloseClipboard();
    // Index 2 holds 103, which has no image. Copy is still enabled for it.
    pBars->SetCustomizeSelection(pBar->GetControls()->GetAt(2));
    ASSERT_TRUE(UpdateState(sheet, 9318).bEnabled);
    Command(sheet, 9318);
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT)) << "no image: the clipboard keeps what it had";

    pBars->SetCustomizeSelection(pBar->GetControls()->GetAt(0));
    // A real copy empties the clipboard (the text is gone) and leaves a bitmap.
    Command(sheet, 9318);
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    CXTPControl* pTarget = pBar->GetControls()->GetAt(1);
    pBars->SetCustomizeSelection(pTarget);
    ASSERT_TRUE(UpdateState(sheet, 9319).bEnabled);
    Command(sheet, 9319);
    const int nCustom = pTarget->GetCustomIconId();
    ASSERT_GT(nCustom, 0);
    CXTPImageManagerIcon* pPasted = pBars->GetImageManager()->GetImage(static_cast<UINT>(nCustom), 16);
    ASSERT_NE(pPasted, nullptr);
    // Draws the pasted image on a 16 by 16 memory canvas and compares the three sampled pixels
    // with the source colours.
    MemoryCanvas canvas(16, 16);
    pPasted->Draw(&canvas.dc(), CPoint(0, 0));
    for (const CPoint& pt : {CPoint(2, 2), CPoint(12, 2), CPoint(12, 12)})
        EXPECT_EQ(canvas.At(pt.x, pt.y), colour(pt.x, pt.y)) << pt.x << "," << pt.y;
    pBars->SetCustomizeSelection(nullptr);
    sheet.DestroyWindow();
}

namespace {

// Runs on the sheet's modal loop through a thread timer.
struct LoopProbe {
    // Static because a thread timer's callback gets no context pointer; one probe lives at a time.
    static LoopProbe* s_pProbe;
    std::function<void()> action;
    // The timer is killed before the action runs, so a nested modal loop inside the action (such
    // as the second DoModal) cannot fire it again.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nID, DWORD)
    {
        ::KillTimer(nullptr, nID);
        if (s_pProbe != nullptr)
            s_pProbe->action();
    }
    // A timer with a null window belongs to the thread and is dispatched by whatever message loop
    // runs there, here the sheet's modal loop. The system picks the id and hands it to the
    // callback.
    explicit LoopProbe(std::function<void()> a) : action(std::move(a))
    {
        s_pProbe = this;
        ::SetTimer(nullptr, 0, 50, &OnTimer);
    }
    // Clears the pointer so a timer that fires late does nothing.
    ~LoopProbe() { s_pProbe = nullptr; }
};
LoopProbe* LoopProbe::s_pProbe = nullptr;

} // namespace

TEST(CustomizeSheet, ModalRunEndsOnQuitAndHandsTheQuitBack)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCommandBars* pBars = frame->Bars();
    CXTPCustomizeSheet sheet(pBars, 1);
    INT_PTR nSecond = 0;
    BOOL bCustomizing = FALSE;
    int nPageAfterAltB = -1;
    LoopProbe probe([&] {
        // Sampled inside the modal loop: customize mode is on and the drop source points at this
        // sheet.
        bCustomizing = pBars->IsCustomizeMode() && pBars->GetDropSource()->GetSheet() == &sheet;
        // A second sheet while one runs answers 2 at once.
        CXTPCustomizeSheet second(pBars);
        nSecond = second.DoModal();
        // Alt+B: the mnemonic of "Tool&bars".
        MSG msg{sheet.GetSafeHwnd(), WM_SYSKEYDOWN, 'B', 0x20000001};
        sheet.PreTranslateMessage(&msg);
        nPageAfterAltB = sheet.GetActiveIndex();
        ::PostQuitMessage(23);
    });
    sheet.DoModal();
    EXPECT_TRUE(bCustomizing);
    EXPECT_EQ(nSecond, IDCANCEL);
    EXPECT_EQ(nPageAfterAltB, 0);
    // After the run, customize mode is off, the drop source and running sheet are cleared, and the
    // window is gone.
    EXPECT_FALSE(pBars->IsCustomizeMode());
    EXPECT_EQ(pBars->GetDropSource()->GetSheet(), nullptr);
    EXPECT_EQ(CXTPCustomizeSheet::GetRunningSheet(), nullptr);
    EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
    MSG msg{};
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 23u);
}

TEST(CustomizeSheet, CloseButtonEndsTheRunAndTheFrameRefusesToCloseMeanwhile)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCustomizeSheet sheet(frame->Bars());
    BOOL bFrameStayed = FALSE;
    std::wstring strClose;
    BOOL bOkHidden = FALSE;
    LoopProbe probe([&] {
        // Sent while the sheet runs; the frame must still exist afterwards.
        frame->SendMessage(WM_CLOSE);
        bFrameStayed = ::IsWindow(frame->GetSafeHwnd());
        wchar_t text[32] = {};
        ::GetDlgItemTextW(sheet.GetSafeHwnd(), IDCANCEL, text, 32);
        strClose = text;
        bOkHidden = !::IsWindowVisible(::GetDlgItem(sheet.GetSafeHwnd(), IDOK));
        // Posted rather than sent, so the click is handled by the modal loop after the probe
        // returns.
        sheet.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL)));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(bFrameStayed);
    EXPECT_EQ(strClose, L"Close");
    EXPECT_TRUE(bOkHidden);
    EXPECT_FALSE(frame->Bars()->IsCustomizeMode());
}

// While the sheet runs, the application's modeless dialogs rest; a floating
// toolbar, whose buttons are customized too, stays usable.
TEST(CustomizeSheet, ModelessDialogsRestWhileTheSheetRunsAndFloatingBarsStayUsable)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPToolBar* pFloating = AddTestBar(frame->Bars(), L"Floating", {101, 102});
    ASSERT_TRUE(frame->Bars()->FloatCommandBar(pFloating));
    pFloating->ShowWindow(SW_SHOWNA);
    CDialog modeless;
    // The modeless dialog is created from resource 9328 and shown without activation.
    ASSERT_TRUE(modeless.Create(9328, frame.p));
    modeless.ShowWindow(SW_SHOWNA);
    CXTPCustomizeSheet sheet(frame->Bars());
    BOOL bDialogEnabled = TRUE, bFloatingEnabled = FALSE;
    LoopProbe probe([&] {
        // Sampled during the run: the modeless dialog is disabled while the floating bar stays
        // enabled.
        bDialogEnabled = modeless.IsWindowEnabled();
        bFloatingEnabled = pFloating->IsWindowEnabled();
        sheet.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(sheet.GetSafeHwnd(), IDCANCEL)));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(bDialogEnabled);
    EXPECT_TRUE(bFloatingEnabled);
    // The dialog is enabled again once the sheet ends.
    EXPECT_TRUE(modeless.IsWindowEnabled());
    modeless.DestroyWindow();
}
