// The edit and combo boxes of a toolbar in process: the grey hint, the list's
// height, read-only kept by a new window, boxes hidden on side-docked bars,
// the plain edit where no rich edit loads, the command states of Cut, Copy
// and Paste, and the watch over the shell's suggestion drop-down.
#include <gtest/gtest.h>

#include "CXTPAutoCompleteHook.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlComboBoxList.h"
#include "CXTPControlEdit.h"
#include "CXTPControls.h"
#include "CXTPMouseTracker.h"
#include "CXTPToolBar.h"
#include "MessagePump.h"
#include "OwnerTestFrame.h"

#include <richedit.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

namespace {

constexpr int kEditId = 3001;
constexpr int kComboId = 3002;

// A frame with a toolbar "Boxes": an edit box and an editable combo box,
// both with a hint, laid out and shown.
class BoxControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetUp runs before every TEST_F here, so each test starts from a new frame; a failing
        // ASSERT in it ends that test before any body runs.
        frame.p = OwnerTestFrame::Make();
        ASSERT_NE(nullptr, frame.p);
        pBar = frame->Bars()->AddToolBar(L"Boxes", xtpBarTop);
        ASSERT_NE(nullptr, pBar);
        pEdit = static_cast<CXTPControlEdit*>(pBar->GetControls()->Add(xtpControlEdit, kEditId));
        pEdit->SetEditHint(L"Find");
        pCombo = static_cast<CXTPControlComboBox*>(pBar->GetControls()->Add(xtpControlComboBox, kComboId));
        pCombo->SetEditHint(L"Pick");
        // Both boxes are added before the one layout, so their edit windows exist and are placed
        // by the time a test begins, which the tests check with IsWindow.
        Layout();
    }
    // The frame's layout comes first and the bar's second; pumping afterwards lets the messages
    // they post reach the edit and list windows before a test reads them.
    void Layout()
    {
        frame->RecalcLayout();
        pBar->OnRecalcLayout();
        testsupport::PumpMessages();
    }
    static CString WindowText(CWnd* pWnd)
    {
        CString strText;
        pWnd->GetWindowText(strText);
        return strText;
    }
    // The colour is read from the character format rather than the window text, because the hint
    // and a real text can carry the same words and differ only in colour.
    static COLORREF TextColour(CWnd* pWnd)
    {
        CHARFORMATW cf{};
        // cbSize must be set before EM_GETCHARFORMAT, or the rich edit does not fill the structure
        // and crTextColor stays zero.
        cf.cbSize = sizeof(cf);
        pWnd->SendMessage(EM_GETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));
        return cf.crTextColor;
    }

    OwnerFrameHolder frame{nullptr};
    CXTPToolBar* pBar = nullptr;
    CXTPControlEdit* pEdit = nullptr;
    CXTPControlComboBox* pCombo = nullptr;
};

// Records what a command-state query enabled.
class EnableRecorder : public CCmdUI {
public:
    // m_nID is set so the update handler that OnCmdMsg picks sees the command being asked about.
    explicit EnableRecorder(UINT nId) { m_nID = nId; }
    // Enable is the only call recorded; a handler that never calls it leaves enabled false.
    void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
    bool enabled = false;
};

bool QueryEnabled(CXTPEdit* pEdit, UINT nId)
{
    EnableRecorder ui(nId);
    // The EXPECT fails when no update handler answers the id, so a missing handler is not read as
    // a disabled command.
    EXPECT_TRUE(pEdit->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    return ui.enabled;
}

void PutTextOnClipboard(HWND hOwner, const char* text)
{
    // The frame's window takes the clipboard, and EmptyClipboard then clears whatever an earlier
    // case left; with a null text the clipboard stays empty.
    ASSERT_TRUE(::OpenClipboard(hOwner));
    ::EmptyClipboard();
    if (text != nullptr) {
        // The size is strlen plus one so the terminating zero is copied too, which CF_TEXT data
        // needs.
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
        std::memcpy(::GlobalLock(hData), text, std::strlen(text) + 1);
        ::GlobalUnlock(hData);
        ::SetClipboardData(CF_TEXT, hData);
    }
    ::CloseClipboard();
}

} // namespace

TEST_F(BoxControls, TheHintShowsGreyWhileEmptyAndIsNeverTheText)
{
    CXTPEdit* pEditWnd = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pEditWnd);
    ASSERT_TRUE(::IsWindow(pEditWnd->GetSafeHwnd()));
    EXPECT_EQ(CString(L"Find"), WindowText(pEditWnd));
    EXPECT_EQ(::GetSysColor(COLOR_GRAYTEXT), TextColour(pEditWnd));
    // The window shows "Find", yet GetEditText reads empty: the hint is shown but never returned
    // as the text.
    EXPECT_TRUE(pEdit->GetEditText().IsEmpty());
    EXPECT_TRUE(pCombo->GetEditText().IsEmpty());

    // Focused, the edit is empty for typing; left empty, the hint returns.
    pEditWnd->SetFocus();
    // On focus the hint is taken out, so the first typed key does not land after it.
    EXPECT_TRUE(WindowText(pEditWnd).IsEmpty());
    EXPECT_TRUE(pEdit->IsFocused());
    frame->SetFocus();
    EXPECT_FALSE(pEdit->IsFocused());
    EXPECT_EQ(CString(L"Find"), WindowText(pEditWnd));
    EXPECT_TRUE(pEdit->GetEditText().IsEmpty());

    // A text of its own is black and read back; emptied, the hint is back.
    pEdit->SetEditText(L"calendar");
    EXPECT_EQ(CString(L"calendar"), pEdit->GetEditText());
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), TextColour(pEditWnd));
    // Setting an empty text brings the hint back at once, without a change of focus.
    pEdit->SetEditText(L"");
    EXPECT_EQ(CString(L"Find"), WindowText(pEditWnd));
    EXPECT_TRUE(pEdit->GetEditText().IsEmpty());

    CXTPEdit* pComboWnd = pCombo->GetEditCtrl();
    ASSERT_NE(nullptr, pComboWnd);
    EXPECT_EQ(CString(L"Pick"), WindowText(pComboWnd));
    pComboWnd->SetFocus();
    EXPECT_TRUE(WindowText(pComboWnd).IsEmpty());
    frame->SetFocus();
    EXPECT_EQ(CString(L"Pick"), WindowText(pComboWnd));
    EXPECT_TRUE(pCombo->GetEditText().IsEmpty());
}

// Words the user types are the user's even when they are the hint's: once the
// box loses the focus they read back and show in the text colour, and the
// next focus keeps them for further typing.
TEST_F(BoxControls, TextTypedLikeTheHintStaysTheUsersText)
{
    const struct {
        const char* name;
        CXTPEditBox* pBox;
        const wchar_t* hint;
    } cases[] = {{"edit", pEdit, L"Find"}, {"combo", pCombo, L"Pick"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPEdit* pWnd = c.pBox->GetEditCtrl();
        ASSERT_NE(nullptr, pWnd);
        pWnd->SetFocus();
        ASSERT_TRUE(WindowText(pWnd).IsEmpty());
        // Each character is sent as WM_CHAR, so the text arrives as typing would, not through
        // SetWindowText.
        for (const wchar_t* p = c.hint; *p != L'\0'; ++p)
            pWnd->SendMessage(WM_CHAR, *p, 1);
        ASSERT_EQ(CString(c.hint), WindowText(pWnd));
        frame->SetFocus();
        EXPECT_EQ(CString(c.hint), c.pBox->GetEditText());
        // After the focus leaves, the typed words keep the text colour; had they been taken for
        // the hint, they would turn grey and read back empty.
        EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), TextColour(pWnd));
        pWnd->SetFocus();
        EXPECT_EQ(CString(c.hint), WindowText(pWnd));
        frame->SetFocus();
        EXPECT_EQ(CString(c.hint), c.pBox->GetEditText());
    }
    // Set by the program, the hint's words are a text too.
    pEdit->SetEditText(L"");
    // Clearing first lets "Find" be set from the hint-showing state, the case most like the hint
    // itself.
    pEdit->SetEditText(L"Find");
    EXPECT_EQ(CString(L"Find"), pEdit->GetEditText());
    EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), TextColour(pEdit->GetEditCtrl()));
}

TEST_F(BoxControls, TheListIsAsHighAsItsItemsUpToItsRows)
{
    struct Case {
        int items;
        int rows;
    };
    // 30 items are cut to 12 rows; 3 items fit in exactly 3; an empty list still gets one row.
    for (const Case c : {Case{30, 12}, Case{3, 3}, Case{0, 1}}) {
        SCOPED_TRACE(std::to_string(c.items) + " items");
        CXTPControlComboBoxList* pList = pCombo->GetListBox();
        // The list is emptied before each case so the item counts do not add up across cases.
        pList->SendMessage(LB_RESETCONTENT);
        for (int i = 0; i < c.items; ++i)
            pCombo->AddString((L"Item " + std::to_wstring(i)).c_str());
        pBar->SetPopuped(pCombo->GetIndex());
        ASSERT_TRUE(pCombo->IsListShown());
        CRect rc;
        pList->GetWindowRect(&rc);
        const int nItemHeight = static_cast<int>(pList->SendMessage(LB_GETITEMHEIGHT));
        // With an item height of 16, 30 items give 16 * 12 + 4 = 196 pixels; the 4 is added to the
        // rows' height whatever the count.
        EXPECT_EQ(nItemHeight * c.rows + 4, rc.Height());
        EXPECT_EQ(pCombo->GetWidth(), rc.Width());
        // SetPopuped(-1) closes the list, and the test checks that both the control's state and
        // the list window agree.
        pBar->SetPopuped(-1);
        EXPECT_FALSE(pCombo->IsListShown());
        EXPECT_FALSE(pList->IsWindowVisible());
    }
}

TEST_F(BoxControls, ReadOnlyOutlivesTheEditWindow)
{
    pEdit->SetReadOnly(TRUE);
    ASSERT_NE(0u, pEdit->GetEditCtrl()->GetStyle() & ES_READONLY);
    pEdit->SetEditText(L"kept");
    // Only the window is destroyed, while the control stays, so the read-only flag and the text
    // must come from the control.
    pEdit->GetEditCtrl()->DestroyWindow();
    // A new placement makes the window again.
    pEdit->SetRect(CRect(0, 0, 0, 0));
    Layout();
    ASSERT_TRUE(::IsWindow(pEdit->GetEditCtrl()->GetSafeHwnd()));
    EXPECT_NE(0u, pEdit->GetEditCtrl()->GetStyle() & ES_READONLY);
    EXPECT_EQ(CString(L"kept"), pEdit->GetEditText());
}

TEST_F(BoxControls, BoxesHideOnBarsDockedAtTheSide)
{
    // At the left side the bar runs vertically, and both boxes get xtpHideDockingPosition, with
    // their edit windows hidden.
    frame->Bars()->DockCommandBar(pBar, xtpBarLeft);
    Layout();
    for (CXTPControl* pControl : {static_cast<CXTPControl*>(pEdit), static_cast<CXTPControl*>(pCombo)})
        EXPECT_NE(0u, pControl->GetHideFlags() & xtpHideDockingPosition);
    EXPECT_FALSE(pEdit->GetEditCtrl()->IsWindowVisible());
    EXPECT_FALSE(pCombo->GetEditCtrl()->IsWindowVisible());

    // Docking back at the top clears the flag, and the same edit windows show again.
    frame->Bars()->DockCommandBar(pBar, xtpBarTop);
    Layout();
    EXPECT_TRUE(pEdit->IsVisible());
    EXPECT_TRUE(pCombo->IsVisible());
    EXPECT_TRUE(pEdit->GetEditCtrl()->IsWindowVisible());
    EXPECT_TRUE(pCombo->GetEditCtrl()->IsWindowVisible());
}

TEST_F(BoxControls, CutCopyAndPasteAreEnabledByTheSelectionAndTheClipboard)
{
    CXTPEdit* pEditWnd = pEdit->GetEditCtrl();
    pEdit->SetEditText(L"calendar");
    pEditWnd->SetSel(0, 0);
    // With an empty selection the first two commands are disabled; selecting "cal" enables both.
    EXPECT_FALSE(QueryEnabled(pEditWnd, 57635));
    EXPECT_FALSE(QueryEnabled(pEditWnd, 57634));
    pEditWnd->SetSel(0, 3);
    EXPECT_TRUE(QueryEnabled(pEditWnd, 57635));
    EXPECT_TRUE(QueryEnabled(pEditWnd, 57634));

    // A null text leaves the clipboard empty, so paste is disabled until "year" is put there.
    PutTextOnClipboard(frame->GetSafeHwnd(), nullptr);
    EXPECT_FALSE(QueryEnabled(pEditWnd, 57637));
    PutTextOnClipboard(frame->GetSafeHwnd(), "year");
    EXPECT_TRUE(QueryEnabled(pEditWnd, 57637));

    // The commands themselves: paste "year" in, cut everything.
    pEditWnd->SetSel(8, 8);
    EXPECT_TRUE(pEditWnd->OnCommand(57637, 0));
    EXPECT_NE(-1, WindowText(pEditWnd).Find(L"year"));
    // SetSel(0, -1) selects the whole text, so the cut leaves the window empty.
    pEditWnd->SetSel(0, -1);
    EXPECT_TRUE(pEditWnd->OnCommand(57635, 0));
    EXPECT_TRUE(WindowText(pEditWnd).IsEmpty());
}

// Rich edit made unavailable: both boxes get a plain edit, which shows the
// hint and keeps the text the same way.
TEST(BoxControlsPlain, WithoutRichEditTheBoxesUseAPlainEdit)
{
    auto* pfnLoad = CXTPEdit::s_pfnLoadLibrary;
    // A lambda without captures converts to the function pointer, and this one fails every load;
    // ForgetRichEdit drops what was found before, so the next box searches again.
    CXTPEdit::s_pfnLoadLibrary = [](LPCWSTR) -> HMODULE { return nullptr; };
    CXTPEdit::ForgetRichEdit();
    {
        OwnerFrameHolder frame(OwnerTestFrame::Make());
        ASSERT_NE(nullptr, frame.p);
        CXTPToolBar* pBar = frame->Bars()->AddToolBar(L"Boxes", xtpBarTop);
        auto* pEdit = static_cast<CXTPControlEdit*>(pBar->GetControls()->Add(xtpControlEdit, kEditId));
        pEdit->SetEditHint(L"Find");
        auto* pCombo = static_cast<CXTPControlComboBox*>(pBar->GetControls()->Add(xtpControlComboBox, kComboId));
        pCombo->AddString(L"Daily");
        frame->RecalcLayout();
        pBar->OnRecalcLayout();
        EXPECT_EQ(0, CXTPEdit::GetRichEditVersion());
        for (CXTPEdit* pWnd : {pEdit->GetEditCtrl(), pCombo->GetEditCtrl()}) {
            ASSERT_TRUE(::IsWindow(pWnd->GetSafeHwnd()));
            wchar_t szClass[32] = {};
            ::GetClassNameW(pWnd->GetSafeHwnd(), szClass, 32);
            EXPECT_STREQ(L"Edit", szClass);
        }
        CString strText;
        pEdit->GetEditCtrl()->GetWindowText(strText);
        EXPECT_EQ(CString(L"Find"), strText);
        EXPECT_TRUE(pEdit->GetEditText().IsEmpty());
        pCombo->SetCurSel(0);
        EXPECT_EQ(CString(L"Daily"), pCombo->GetEditText());
    }
    // The loader is put back before the second ForgetRichEdit, so the next search finds rich edit
    // again and reports version 2 to the tests that follow.
    CXTPEdit::s_pfnLoadLibrary = pfnLoad;
    CXTPEdit::ForgetRichEdit();
    EXPECT_EQ(2, CXTPEdit::GetRichEditVersion());
}

// Wine's shell shows no suggestion drop-down: a window of its class stands in.
TEST(AutoCompleteHook, TheSuggestionDropDownIsTrustedWhileItShows)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    // The hook recognises the drop-down by its class name, so a window registered under that name
    // is enough for it.
    wc.lpszClassName = CXTPAutoCompleteHook::kDropDownClass;
    ::RegisterClassW(&wc);
    // None of the three windows has WS_VISIBLE, so each is seen by the hook only when ShowWindow
    // shows it.
    HWND hwndEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hwndOther = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND hwndDropDown = ::CreateWindowExW(WS_EX_TOOLWINDOW, CXTPAutoCompleteHook::kDropDownClass, L"", WS_POPUP,
                                          0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    CXTPMouseTracker* pTracker = CXTPMouseTracker::GetThreadTracker();
    {
        CXTPAutoCompleteHook hook;
        EXPECT_TRUE(SUCCEEDED(hook.SetAutoComplete(hwndEdit, SHACF_FILESYSTEM))) << "the shell's function is there";
        // The hook is set before any window shows, since only shows made while it is hooked are
        // noticed.
        hook.SetHook(TRUE);

        ::ShowWindow(hwndOther, SW_SHOWNOACTIVATE);
        EXPECT_EQ(nullptr, hook.GetDropDown()) << "other windows are not watched";
        ::ShowWindow(hwndDropDown, SW_SHOWNOACTIVATE);
        EXPECT_EQ(hwndDropDown, hook.GetDropDown());
        EXPECT_TRUE(pTracker->IsTrustedWindow(hwndDropDown));
        MSG msg{};
        // PeekMessage returns only posted messages, so a hit shows that the notice was posted to
        // the edit; PM_REMOVE takes it out of the queue.
        EXPECT_TRUE(::PeekMessageW(&msg, hwndEdit, WM_XTP_AUTOCOMPLETE_SHOWN, WM_XTP_AUTOCOMPLETE_SHOWN, PM_REMOVE))
            << "the edit is told to close its own list";
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        LRESULT lResult = 0;
        EXPECT_EQ(2, hook.OnHookMessage(nullptr, WM_MOUSEWHEEL, wParam, lParam, lResult)) << "the wheel goes on";

        ::ShowWindow(hwndDropDown, SW_HIDE);
        EXPECT_EQ(nullptr, hook.GetDropDown());
        EXPECT_FALSE(pTracker->IsTrustedWindow(hwndDropDown));
        // Once the drop-down is hidden, the wheel message gets 0 instead of 2.
        EXPECT_EQ(0, hook.OnHookMessage(nullptr, WM_MOUSEWHEEL, wParam, lParam, lResult));

        // Shown again and the hook removed: forgotten and no longer trusted.
        ::ShowWindow(hwndDropDown, SW_SHOWNOACTIVATE);
        EXPECT_TRUE(pTracker->IsTrustedWindow(hwndDropDown));
        // Unhooking removes the drop-down from the tracker while it is still visible, and a later
        // show is no longer seen.
        hook.SetHook(FALSE);
        EXPECT_FALSE(pTracker->IsTrustedWindow(hwndDropDown));
        ::ShowWindow(hwndDropDown, SW_HIDE);
        ::ShowWindow(hwndDropDown, SW_SHOWNOACTIVATE);
        EXPECT_EQ(nullptr, hook.GetDropDown()) << "an unhooked watch sees nothing";
    }
    // The windows are destroyed only after the hook's scope has ended, so the hook never holds a
    // destroyed window.
    for (HWND hWnd : {hwndEdit, hwndOther, hwndDropDown})
        ::DestroyWindow(hWnd);
}

// A key completes to the first item, in the list's order, that begins with the text.
TEST_F(BoxControls, AKeyCompletesToTheFirstItemThatFits)
{
    for (const wchar_t* item : {L"Amsterdam", L"Athens", L"Berlin"})
        pCombo->AddString(item);
    pCombo->SetAutoComplete(TRUE);
    pBar->SetPopuped(pCombo->GetIndex());
    ASSERT_TRUE(pCombo->IsListShown());
    CXTPEdit* pEditWnd = pCombo->GetEditCtrl();
    ASSERT_EQ(pEditWnd->GetSafeHwnd(), ::GetFocus());
    pEditWnd->SetWindowText(L"");
    // OnHookKeyDown comes before WM_CHAR, the order a real key gives, so the control sees the key
    // before the character changes the text.
    pCombo->OnHookKeyDown('A', 0);
    pEditWnd->SendMessage(WM_CHAR, 'a', 1);
    // The lowercase 'a' still completes to "Amsterdam", and not to "Athens", because "Amsterdam"
    // comes first in the list.
    EXPECT_EQ(CString(L"Amsterdam"), WindowText(pEditWnd));
    int nStart = 0, nEnd = 0;
    pEditWnd->GetSel(nStart, nEnd);
    // The selection runs from 1 to 9: the typed "a" stays unselected and the completed "msterdam"
    // is selected, so the next key replaces it.
    EXPECT_EQ(1, nStart);
    EXPECT_EQ(9, nEnd);
    EXPECT_EQ(0, pCombo->GetCurSel());
    pBar->SetPopuped(-1);
}
