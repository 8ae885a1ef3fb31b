/*
 * Tests CXTEdit: what Initialize needs, which items the toolkit context menu enables, its icons
 * and position, the menu commands, painting when disabled, and a real right click. OpenContextMenu
 * sends WM_CONTEXTMENU and returns what WatchPopupMenu saw of the menu. Two clipboard helpers put
 * and read Unicode text. HollowHost answers the colour messages with a null brush so the edit's
 * own painting shows, and PaintedEdit makes PaintClient callable. The right-click test runs a
 * thread timer inside the menu's loop; it captures the menu, saves it and clicks Paste through
 * DesktopInput, sharing state with the test through g_seen and g_pInput.
 */
#include <gtest/gtest.h>

#include "CXTEdit.h"
#include "CXTPColorManager.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "DesktopInput.h"
#include "MemoryCanvas.h"
#include "MessagePump.h"
#include "PopupMenuProbe.h"
#include "TestPaths.h"
#include "ToolkitLookData.h"
#include "ToolkitTestHost.h"
#include "WindowCapture.h"

namespace {

// Sends WM_CONTEXTMENU at lParam to the window and reports the menu it opened.
OpenedMenu OpenContextMenu(CWnd& wnd, LPARAM lParam)
{
    // wParam is the edit's own handle; lParam is the screen point, or -1,-1 as the keyboard sends
    // it.
    return WatchPopupMenu(
        [&wnd, lParam] { wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()), lParam); });
}

void PutOnClipboard(const wchar_t* lpszText)
{
    // A null text leaves the clipboard empty, so Paste has nothing to take.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    if (lpszText != nullptr) {
        // The size includes the terminating null, e.g. "mail" gives 5 wide characters, 10 bytes.
        const std::size_t nBytes = (::wcslen(lpszText) + 1) * sizeof(wchar_t);
        HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
        ::memcpy(::GlobalLock(hText), lpszText, nBytes);
        ::GlobalUnlock(hText);
        ::SetClipboardData(CF_UNICODETEXT, hText);
    }
    ::CloseClipboard();
}

CString ClipboardText()
{
    CString text;
    // Empty text comes back when the clipboard cannot be opened or holds no Unicode text.
    if (::OpenClipboard(nullptr)) {
        if (HANDLE hText = ::GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(::GlobalLock(hText));
            ::GlobalUnlock(hText);
        }
        ::CloseClipboard();
    }
    return text;
}

// A host whose edits paint no background of their own (hollow control
// brushes), so what shows beneath the text is the edit's memory DC.
class HollowHost : public ToolkitTestWindow {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Disabled and read-only edits send WM_CTLCOLORSTATIC instead of WM_CTLCOLOREDIT, so both
        // need the null brush.
        if (message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC)
            return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
        return ToolkitTestWindow::WindowProc(message, wParam, lParam);
    }
};

// Makes the protected PaintClient public so a test can paint the edit into a memory canvas.
class PaintedEdit : public CXTEdit {
public:
    using CXTEdit::PaintClient;
};

struct EditFixture : ::testing::Test {
    ToolkitTestWindow host{0, WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 220)};
    CXTEdit edit;
    void SetUp() override
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(20, 30, 320, 54), &host, 10));
        // Initialize comes after Create because it needs the edit's window.
        ASSERT_TRUE(edit.Initialize(&host));
    }
};

} // namespace

TEST(EditInitialize, NeedsBothWindowsAndThenSetsTheStandardFont)
{
    ToolkitTestWindow host;
    CXTEdit unmade;
    EXPECT_FALSE(unmade.Initialize(&host));
    CXTEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 100, 20), &host, 1));
    CWnd noWindow;
    // Initialize fails for a CWnd without a window and for null; GetParentWnd stays null through
    // these failures and is set only by the call that succeeds.
    EXPECT_FALSE(edit.Initialize(&noWindow));
    EXPECT_FALSE(edit.Initialize(nullptr));
    EXPECT_EQ(nullptr, edit.GetParentWnd());
    EXPECT_TRUE(edit.Initialize(&host));
    EXPECT_EQ(&host, edit.GetParentWnd());
    EXPECT_EQ(ToolkitLookData().fontNormal.GetSafeHandle(), reinterpret_cast<HFONT>(edit.SendMessage(WM_GETFONT)));
}

TEST_F(EditFixture, ContextMenuEnablesWhatTheTextSelectionAndClipboardAllow)
{
    // Undo stays off in each case because SetWindowText leaves nothing to undo; text with only a
    // caret, e.g. "calendar.nsf" at 3, enables Select All but not Cut, Copy or Delete.
    struct Case {
        const wchar_t* text;
        int selStart, selEnd;
        const wchar_t* clipboard;
        bool undo, cut, paste, selectAll;
    } const cases[] = {
        {L"", 0, 0, nullptr, false, false, false, false},
        {L"calendar.nsf", 3, 3, nullptr, false, false, false, true},
        {L"calendar.nsf", 0, 8, L"mail", false, true, true, true},
        {L"calendar.nsf", 12, 12, L"mail", false, false, true, true},
    };
    for (const Case& c : cases) {
        edit.SetWindowText(c.text);
        edit.SetSel(c.selStart, c.selEnd);
        PutOnClipboard(c.clipboard);
        // The menu's top-left corner must sit at the screen point 300,400 that the message
        // carries.
        const OpenedMenu menu = OpenContextMenu(edit, MAKELPARAM(300, 400));
        ASSERT_TRUE(menu.shown) << c.text;
        EXPECT_EQ(CPoint(300, 400), CRect(menu.rect).TopLeft());
        // The menu has six items, each found by its command ID.
        EXPECT_EQ(6u, menu.enabled.size());
        EXPECT_EQ(c.undo, menu.enabled.at(ID_EDIT_UNDO)) << c.text << " " << c.selEnd;
        for (UINT nID : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_CLEAR})
            EXPECT_EQ(c.cut, menu.enabled.at(nID)) << c.text << " " << c.selEnd << " " << nID;
        EXPECT_EQ(c.paste, menu.enabled.at(ID_EDIT_PASTE)) << c.text << " " << c.selEnd;
        EXPECT_EQ(c.selectAll, menu.enabled.at(ID_EDIT_SELECT_ALL)) << c.text;
        EXPECT_EQ(edit.GetSafeHwnd(), menu.commandWindow);
    }

    // An edit the user can take back enables Undo.
    edit.ReplaceSel(L"x", TRUE);
    EXPECT_TRUE(OpenContextMenu(edit, MAKELPARAM(300, 400)).enabled.at(ID_EDIT_UNDO));
}

TEST_F(EditFixture, ContextMenuShowsTheIconsOfTheEditToolbar)
{
    edit.SetWindowText(L"calendar.nsf");
    const OpenedMenu menu = OpenContextMenu(edit, MAKELPARAM(300, 400));
    ASSERT_TRUE(menu.shown);
    // Toolbar 9017 has images for all but Select All.
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR})
        EXPECT_TRUE(menu.icons.at(nID)) << nID;
    EXPECT_FALSE(menu.icons.at(ID_EDIT_SELECT_ALL));
}

TEST_F(EditFixture, ContextMenuKeyOpensTheMenuJustInsideTheTopLeftCorner)
{
    // With -1,-1 the menu opens at client point 5,5, turned into screen coordinates.
    CPoint expected(5, 5);
    edit.ClientToScreen(&expected);
    const OpenedMenu menu = OpenContextMenu(edit, MAKELPARAM(-1, -1));
    ASSERT_TRUE(menu.shown);
    EXPECT_EQ(expected, CRect(menu.rect).TopLeft());
}

TEST_F(EditFixture, MenuCommandsActOnTheEdit)
{
    // Commands go in as WM_COMMAND, as the menu sends them. Trace: Copy of 0..8 puts "calendar" on
    // the clipboard, Cut leaves ".nsf", Undo restores it, Delete of 8..12 leaves "calendar", Paste
    // at the caret gives 16 characters, and Select All covers 0..16.
    auto command = [this](UINT nID) { edit.SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0); };
    auto text = [this] {
        CString s;
        edit.GetWindowText(s);
        return s;
    };
    edit.SetWindowText(L"calendar.nsf");
    edit.SetSel(0, 8);
    command(ID_EDIT_COPY);
    EXPECT_STREQ(L"calendar", ClipboardText());
    command(ID_EDIT_CUT);
    EXPECT_STREQ(L".nsf", text());
    command(ID_EDIT_UNDO);
    EXPECT_STREQ(L"calendar.nsf", text());
    edit.SetSel(8, 12);
    command(ID_EDIT_CLEAR);
    EXPECT_STREQ(L"calendar", text());
    command(ID_EDIT_PASTE);
    EXPECT_STREQ(L"calendarcalendar", text());
    command(ID_EDIT_SELECT_ALL);
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(16, nEnd);
}

TEST(EditPainting, DisabledEditPaintsOnButtonFace)
{
    HollowHost host;
    PaintedEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 170, 34), &host, 1));
    edit.SetWindowText(L"C:\\");
    CRect rcClient;
    edit.GetClientRect(&rcClient);
    const CXTPColorManager* pColors = GetColorManager();
    // The two colours must differ, or the enabled and disabled cases could not be told apart.
    ASSERT_NE(pColors->GetColor(COLOR_WINDOW), pColors->GetColor(COLOR_BTNFACE));
    for (BOOL bEnabled : {TRUE, FALSE}) {
        edit.EnableWindow(bEnabled);
        MemoryCanvas canvas(rcClient.Width(), rcClient.Height());
        edit.PaintClient(&canvas.dc());
        const COLORREF expected = pColors->GetColor(bEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
        // Right of the short text, and the bottom row.
        const RECT blank{rcClient.Width() / 2, 0, rcClient.Width(), rcClient.Height()};
        const int nArea = (blank.right - blank.left) * (blank.bottom - blank.top);
        EXPECT_EQ(nArea, canvas.Count(blank, expected)) << bEnabled;
        EXPECT_EQ(rcClient.Width(), canvas.Count(RECT{0, rcClient.Height() - 1, rcClient.Width(), rcClient.Height()}, expected))
            << bEnabled;
    }
}

TEST_F(EditFixture, PaintingValidatesTheUpdateRegion)
{
    edit.Invalidate();
    edit.UpdateWindow();
    // No update region and no pending WM_PAINT after UpdateWindow show that the paint handler
    // validated what it painted.
    EXPECT_FALSE(::GetUpdateRect(edit.GetSafeHwnd(), nullptr, FALSE));
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, edit.GetSafeHwnd(), WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

namespace {

// What the user saw of the menu the right click opened, and where Paste was.
struct SeenMenu {
    bool seen = false;
    CRect rcPopup;
    CRect rcShot;
    testsupport::WindowCapture shot;
    CRect rcPaste;       // screen
    CRect rcSelectAll;   // screen
};
// The timer callback receives no context, so it shares this state with the test through globals.
SeenMenu g_seen;
DesktopInput* g_pInput = nullptr;

CRect ScreenRectOf(CXTPControl* pControl)
{
    CRect rc = pControl->GetRect();
    pControl->GetParent()->ClientToScreen(&rc);
    return rc;
}

// A thread timer, run by the menu's loop: once the menu shows, it is
// captured and Paste is clicked.
void CALLBACK ChoosePaste(HWND, UINT, UINT_PTR, DWORD)
{
    // The timer fires every 20 ms; after the first capture, and until a popup bar is open, each
    // tick returns at once.
    if (g_seen.seen)
        return;
    CXTPPopupBar* pPopup = FindOpenPopupBar();
    if (pPopup == nullptr)
        return;
    g_seen.seen = true;
    testsupport::WindowCapture::WaitUntilShown(pPopup->GetSafeHwnd());
    pPopup->GetWindowRect(&g_seen.rcPopup);
    g_seen.rcPaste = ScreenRectOf(pPopup->GetControls()->FindControl(ID_EDIT_PASTE));
    g_seen.rcSelectAll = ScreenRectOf(pPopup->GetControls()->FindControl(ID_EDIT_SELECT_ALL));
    g_seen.rcShot = g_seen.rcPopup;
    // A 24-pixel margin around the popup also captures its surroundings and shadow.
    g_seen.rcShot.InflateRect(24, 24);
    g_seen.shot = testsupport::WindowCapture::FromScreen(g_seen.rcShot);
    g_seen.shot.SavePng(testsupport::TestOutputPath(L"edit-context-menu.png"));
    // Clicking Paste's centre with real input chooses it and closes the menu.
    g_pInput->Click(g_seen.rcPaste.CenterPoint());
}

} // namespace

TEST_F(EditFixture, RightClickOpensTheToolkitMenuWithIconsAndChoosingPastePastes)
{
    edit.SetWindowText(L"calendar");
    edit.SetSel(8, 8);
    PutOnClipboard(L".nsf");
    DesktopInput input(L"Default");
    g_pInput = &input;
    g_seen = SeenMenu();
    CRect rcEdit;
    edit.GetWindowRect(&rcEdit);
    const CPoint ptClick(rcEdit.left + 60, rcEdit.CenterPoint().y);
    // A thread timer with no window is dispatched by any message loop on this thread, including
    // the menu's modal loop.
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, ChoosePaste);

    input.Click(ptClick, true);
    auto text = [this] {
        CString s;
        edit.GetWindowText(s);
        return s;
    };
    // The wait ends once the menu was captured, has closed and the text is pasted, or after 10
    // seconds.
    EXPECT_TRUE(testsupport::PumpMessagesUntil(
        [&] { return g_seen.seen && FindOpenPopupBar() == nullptr && text() == L"calendar.nsf"; }, 10000));
    ::KillTimer(nullptr, nTimer);
    // Moving the pointer away keeps it off the edit for later tests.
    input.MoveTo(POINT{1200, 1000});
    g_pInput = nullptr;

    ASSERT_TRUE(g_seen.seen);
    EXPECT_STREQ(L"calendar.nsf", text());
    // The menu opened at the pointer, as a command-bar popup.
    EXPECT_EQ(ptClick, g_seen.rcPopup.TopLeft());
    EXPECT_TRUE(g_seen.rcPopup.PtInRect(g_seen.rcPaste.CenterPoint()));
    // Paste shows its icon in the image column; Select All has none.
    const auto inShot = [](CRect rc) {
        rc.OffsetRect(-g_seen.rcShot.TopLeft());
        return rc;
    };
    // The image column is taken as 16 pixels wide, 2 pixels in from the row's left and top.
    const auto imageColumn = [&](const CRect& rcRow) {
        return inShot(CRect(rcRow.left + 2, rcRow.top + 2, rcRow.left + 18, rcRow.bottom - 2));
    };
    // A 1 by 1 spot near Select All's right end gives the menu's background colour to compare
    // against.
    const CRect rcBlank = inShot(CRect(g_seen.rcSelectAll.right - 4, g_seen.rcSelectAll.top + 2,
                                       g_seen.rcSelectAll.right - 3, g_seen.rcSelectAll.top + 3));
    const COLORREF clrMenu = g_seen.shot.At(rcBlank.left, rcBlank.top);
    const auto notMenu = [clrMenu](COLORREF clr) { return !testsupport::WindowCapture::ColorsClose(clr, clrMenu, 8); };
    // Paste's icon must give at least 30 pixels unlike the background, and Select All's column
    // none.
    EXPECT_GE(g_seen.shot.CountPixels(imageColumn(g_seen.rcPaste), notMenu), 30);
    EXPECT_EQ(g_seen.shot.CountPixels(imageColumn(g_seen.rcSelectAll), notMenu), 0);
    // And its caption.
    EXPECT_TRUE(g_seen.shot.HasTextLikePixels(inShot(g_seen.rcPaste), 10));
}
