/*
 * Drives CXTBrowseEdit inside a popup test window: checks where PrepareBrowseEdit places the
 * browse button and how the button follows the edit's enabled, visible and moved state, then runs
 * the browse action of each kind. File browsing is tested against a ScriptedFileDialog that
 * answers without showing anything, and against the real dialog, which a DialogAnswerer presses
 * from outside; the folder browser and popup menu are checked through the real browser and a menu
 * watcher. A last test checks which keys and focus changes end a CXTItemEdit.
 */
#include <gtest/gtest.h>

#include <shlobj.h>

#include "BrowseFolders.h"
#include "CXTBrowseEdit.h"
#include "CXTItemEdit.h"
#include "DialogAnswerer.h"
#include "MessagePump.h"
#include "PopupMenuProbe.h"
#include "ToolkitTestHost.h"

using browsefolders::SystemFolder;
using browsefolders::TestFolder;
using browsefolders::SamePath;
using testsupport::DialogAnswerer;
using testsupport::PressDialogButton;

namespace {

// Stands in for the file dialog: answers with a fixed choice.
class ScriptedFileDialog : public CFileDialog {
public:
    // CFileDialog(TRUE) makes an open dialog; the choice goes into the dialog's own file-name
    // buffer, where a caller reading the result after DoModal finds it, cut by lstrcpynW to
    // MAX_PATH characters including the terminator.
    ScriptedFileDialog(const wchar_t* choice, INT_PTR answer) : CFileDialog(TRUE), m_answer(answer)
    {
        ::lstrcpynW(m_szFileName, choice, MAX_PATH);
    }
    // Never shows a window; returns the scripted IDOK or IDCANCEL at once.
    INT_PTR DoModal() override { return m_answer; }

private:
    INT_PTR m_answer;
};

// The top-level window the edits live in.
class MenuOwner : public ToolkitTestWindow {
public:
    // A visible popup, so it has no parent and is the top-level window the tests expect to own the
    // dialogs and menus.
    MenuOwner() : ToolkitTestWindow(0, WS_POPUP | WS_VISIBLE, CRect(50, 50, 450, 170)) {}
};

// The window rectangle mapped into the parent's client coordinates, the same space Create and
// MoveWindow use.
CRect RectInParent(CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    child.GetParent()->ScreenToClient(&rc);
    return rc;
}

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// True only when the selection runs from 0 to the end of the text; an empty text with the caret at
// 0 also counts.
bool AllSelected(CEdit& edit)
{
    int nStart = -1, nEnd = -1;
    edit.GetSel(nStart, nEnd);
    return nStart == 0 && nEnd == edit.GetWindowTextLength();
}

// Each test gets a fresh owner window; edits are 300 by 22 at (10,10) in it unless another parent
// is given.
struct BrowseEditFixture : ::testing::Test {
    MenuOwner parent;
    void MakeEdit(CXTBrowseEdit& edit, UINT nID, CWnd* pParent = nullptr)
    {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 310, 32),
                                pParent != nullptr ? pParent : &parent, nID));
    }
};

} // namespace

TEST_F(BrowseEditFixture, ButtonSitsBesideTheNarrowedEditAndFollowsItsState)
{
    CXTBrowseEdit plain;
    MakeEdit(plain, 1);
    // Kind 0 gives no button, so the edit keeps its full 300-pixel width.
    ASSERT_TRUE(plain.PrepareBrowseEdit(&parent, 0));
    EXPECT_EQ(300, RectInParent(plain).Width());
    EXPECT_EQ(nullptr, plain.GetBrowseButton().GetSafeHwnd());
    plain.DestroyWindow();

    CXTBrowseEdit edit;
    MakeEdit(edit, 2);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFolder));
    CWnd* pButton = parent.GetDlgItem(CXTBrowseEdit::kButtonId);
    ASSERT_NE(nullptr, pButton);
    const CRect rcEdit = RectInParent(edit);
    const CRect rcButton = RectInParent(*pButton);
    // The button is the scroll thumb width plus an edge on each side, and one more edge separates
    // it from the edit, which shrinks by both; with edges of 2 and a thumb of 17 the button is 21
    // wide and the edit 277.
    const int gap = ::GetSystemMetrics(SM_CXEDGE);
    const int width = 2 * gap + ::GetSystemMetrics(SM_CXHTHUMB);
    EXPECT_EQ(300 - gap - width, rcEdit.Width());
    EXPECT_EQ(rcEdit.right + gap, rcButton.left);
    EXPECT_EQ(width, rcButton.Width());
    EXPECT_EQ(rcEdit.top, rcButton.top);
    EXPECT_EQ(rcEdit.bottom, rcButton.bottom);
    EXPECT_TRUE(pButton->IsWindowVisible());
    // The button comes right after the edit in the z-order, so tabbing goes from the edit to its
    // button.
    EXPECT_EQ(pButton->GetSafeHwnd(), ::GetWindow(edit.GetSafeHwnd(), GW_HWNDNEXT));

    edit.EnableWindow(FALSE);
    EXPECT_FALSE(pButton->IsWindowEnabled());
    edit.EnableWindow(TRUE);
    EXPECT_TRUE(pButton->IsWindowEnabled());
    edit.ShowWindow(SW_HIDE);
    // Checks the style bit rather than IsWindowVisible, whose answer also depends on the parent.
    EXPECT_FALSE(pButton->GetStyle() & WS_VISIBLE);
    edit.ShowWindow(SW_SHOW);
    EXPECT_TRUE(pButton->GetStyle() & WS_VISIBLE);

    // Moving the edit takes the button along.
    edit.MoveWindow(20, 50, 200, 22);
    // After the move to x 20 with width 200, the button starts at 220 plus the gap, keeps its
    // width and takes the edit's new top 50 and bottom 72.
    EXPECT_EQ(CRect(20 + 200 + gap, 50, 20 + 200 + gap + width, 72), RectInParent(*pButton));
}

TEST_F(BrowseEditFixture, ButtonOnAHiddenOrDisabledParentStartsAsTheEdit)
{
    struct Case {
        bool parentVisible, parentEnabled;
        DWORD editStyle;
    } const cases[] = {
        {false, true, WS_VISIBLE},
        {true, false, WS_VISIBLE},
        {true, true, WS_DISABLED},
        {false, false, 0},
    };
    // Each case hides or disables the panel, or styles the edit itself; the button must copy the
    // edit's own WS_VISIBLE and WS_DISABLED bits, not how the parent makes the edit look.
    for (const Case& c : cases) {
        CWnd panel;
        ASSERT_TRUE(panel.CreateEx(0, L"STATIC", L"", WS_CHILD | (c.parentVisible ? WS_VISIBLE : 0) |
                                                       (c.parentEnabled ? 0 : WS_DISABLED),
                                   CRect(0, 0, 400, 100), &parent, 50));
        CXTBrowseEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_BORDER | c.editStyle, CRect(10, 10, 310, 32), &panel, 3));
        ASSERT_TRUE(edit.PrepareBrowseEdit(&panel, CXTBrowseEdit::BrowseFile));
        CXTBrowseButton& button = edit.GetBrowseButton();
        EXPECT_EQ(edit.GetStyle() & (WS_VISIBLE | WS_DISABLED), button.GetStyle() & (WS_VISIBLE | WS_DISABLED))
            << c.parentVisible << c.parentEnabled << " " << c.editStyle;
        // The parent coming back changes neither.
        panel.ShowWindow(SW_SHOW);
        panel.EnableWindow(TRUE);
        EXPECT_EQ(edit.IsWindowVisible(), button.IsWindowVisible());
        EXPECT_EQ(edit.IsWindowEnabled(), button.IsWindowEnabled());
        // Destroying the panel takes its children with it before the next case.
        panel.DestroyWindow();
    }
}

TEST_F(BrowseEditFixture, ChosenFileReplacesTheTextAndCancelKeepsIt)
{
    CXTBrowseEdit edit;
    MakeEdit(edit, 3);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFile));
    edit.SetWindowText(L"C:\\old\\name.nsf");

    // A cancelled dialog leaves the text as it was, even though the dialog's buffer holds another
    // name.
    ScriptedFileDialog cancelled(L"C:\\never.nsf", IDCANCEL);
    edit.SetFileDialog(&cancelled);
    edit.RunBrowseAction();
    EXPECT_STREQ(L"C:\\old\\name.nsf", TextOf(edit));

    ScriptedFileDialog chosen(L"C:\\Mail\\calendar.nsf", IDOK);
    edit.SetFileDialog(&chosen);
    edit.RunBrowseAction();
    EXPECT_STREQ(L"C:\\Mail\\calendar.nsf", TextOf(edit));
    // The open flag is cleared again once the action returns.
    EXPECT_FALSE(edit.IsDialogOpen());

    // The button's click runs the same action.
    ScriptedFileDialog clicked(L"C:\\Mail\\other.nsf", IDOK);
    edit.SetFileDialog(&clicked);
    edit.GetBrowseButton().SendMessage(BM_CLICK);
    // Pumping lets anything the click left queued reach the edit before the text is read.
    testsupport::PumpMessages(20);
    EXPECT_STREQ(L"C:\\Mail\\other.nsf", TextOf(edit));
}

TEST_F(BrowseEditFixture, OpenDialogPutsTheWholePathOfTheChosenFile)
{
    // A real file is made so the open dialog can accept it; it is deleted at the end of the test.
    const std::wstring file = TestFolder(L"files") + L"\\calendar.nsf";
    HANDLE hFile = ::CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    ::CloseHandle(hFile);

    CXTBrowseEdit edit;
    MakeEdit(edit, 4);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFile));
    edit.SetWindowText(L"C:\\old\\name.nsf");
    // Focus starts elsewhere so the later check shows that the action itself gives the edit the
    // focus.
    parent.SetFocus();

    // No ScriptedFileDialog is set, so the real open dialog appears and the answerer presses its
    // button from outside the modal loop; Finish is expected to report true.
    DialogAnswerer cancel([](HWND hDialog) { PressDialogButton(hDialog, IDCANCEL); });
    edit.RunBrowseAction();
    EXPECT_TRUE(cancel.Finish());
    EXPECT_STREQ(L"C:\\old\\name.nsf", TextOf(edit));

    parent.SetFocus();
    HWND hOwnerSeen = nullptr;
    DialogAnswerer user([&](HWND hDialog) {
        hOwnerSeen = ::GetWindow(hDialog, GW_OWNER);
        testsupport::FillFileName(hDialog, file);
        PressDialogButton(hDialog, IDOK);
    });
    edit.RunBrowseAction();
    EXPECT_TRUE(user.Finish());
    EXPECT_TRUE(SamePath(file, TextOf(edit).GetString())) << TextOf(edit).GetString();
    // The dialog must be owned by the top-level window.
    EXPECT_EQ(parent.GetSafeHwnd(), hOwnerSeen);
    // The edit takes the focus with its new text selected.
    EXPECT_EQ(&edit, CWnd::GetFocus());
    EXPECT_TRUE(AllSelected(edit));
    ::DeleteFileW(file.c_str());
}

TEST_F(BrowseEditFixture, FolderBrowserStartsAtTheTextAndItsChoiceReplacesIt)
{
    // Two existing system folders: one for the text the browser starts at, one to choose.
    const std::wstring start = SystemFolder(L"help");
    const std::wstring chosen = SystemFolder(L"inf");
    CXTBrowseEdit edit;
    MakeEdit(edit, 5);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFolder));
    edit.SetWindowText(start.c_str());

    std::wstring texts;
    // Pressing OK without moving must keep the starting folder, showing that the browser opened at
    // the edit's text.
    DialogAnswerer keep([&](HWND hDialog) {
        texts = testsupport::DialogTexts(hDialog);
        PressDialogButton(hDialog, IDOK);
    });
    edit.RunBrowseAction();
    EXPECT_TRUE(keep.Finish());
    EXPECT_TRUE(SamePath(start, TextOf(edit).GetString())) << TextOf(edit).GetString();
    EXPECT_NE(std::wstring::npos, texts.find(L"Directory name:")) << texts;

    DialogAnswerer cancel([](HWND hDialog) { PressDialogButton(hDialog, IDCANCEL); });
    // Cancel leaves even a text that names no folder unchanged.
    edit.SetWindowText(L"typed");
    edit.RunBrowseAction();
    EXPECT_TRUE(cancel.Finish());
    EXPECT_STREQ(L"typed", TextOf(edit));

    edit.SetWindowText(start.c_str());
    // BFFM_SETSELECTIONW with TRUE takes a path string and moves the browser's selection to it
    // before OK is pressed.
    DialogAnswerer user([&](HWND hDialog) {
        ::SendMessageW(hDialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
        PressDialogButton(hDialog, IDOK);
    });
    edit.RunBrowseAction();
    EXPECT_TRUE(user.Finish());
    EXPECT_TRUE(SamePath(chosen, TextOf(edit).GetString())) << TextOf(edit).GetString();
    EXPECT_FALSE(edit.IsDialogOpen());
}

TEST_F(BrowseEditFixture, PopupKindShowsTheMenuAtTheButtonForTheTopLevelWindow)
{
    // Edit in a child panel: the menu, a command-bar popup without icons, belongs
    // to the first window that is not a child.
    CWnd panel;
    // The panel is a child, so finding the menu's owner means walking up past it to the parent.
    ASSERT_TRUE(panel.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 40, 400, 100), &parent, 50));
    CXTBrowseEdit edit;
    MakeEdit(edit, 6, &panel);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&panel, CXTBrowseEdit::BrowsePopupMenu, CXTEdit::kContextMenuId,
                                       CXTEdit::kContextSubMenu));
    CXTBrowseButton& button = edit.GetBrowseButton();
    UINT nStateWhileOpen = 0;
    bool bOpenWhileOpen = false;
    // The second callback runs while the menu is up, the only time the button's pushed state and
    // the open flag can be seen.
    const OpenedMenu menu = WatchPopupMenu([&edit] { edit.RunBrowseAction(); }, [&](CXTPPopupBar*) {
        nStateWhileOpen = button.GetState();
        bOpenWhileOpen = edit.IsDialogOpen();
    });
    ASSERT_TRUE(menu.shown);
    CRect rcButton;
    button.GetWindowRect(&rcButton);
    // The menu's top-left must sit at the button's top-right corner in screen coordinates.
    EXPECT_EQ(CPoint(rcButton.right, rcButton.top), CRect(menu.rect).TopLeft());
    EXPECT_TRUE(nStateWhileOpen & BST_PUSHED);
    EXPECT_TRUE(bOpenWhileOpen);
    EXPECT_EQ(6u, menu.enabled.size());
    EXPECT_EQ(parent.GetSafeHwnd(), menu.commandWindow);
    for (const auto& [nID, bIcon] : menu.icons)
        EXPECT_FALSE(bIcon) << nID;
    // Once the menu closes, the button is released and the open flag cleared.
    EXPECT_FALSE(button.GetState() & BST_PUSHED);
    EXPECT_FALSE(edit.IsDialogOpen());
}

namespace {

// Counts how often the edit ended.
class CountingItemEdit : public CXTItemEdit {
public:
    int endings = 0;
    // Counts calls without doing the edit's own ending.
    void EndLabelEdit() override { ++endings; }
};

} // namespace

TEST_F(BrowseEditFixture, ItemEditEndsOnEnterEscapeAndLostFocus)
{
    struct Case {
        UINT nChar;
        int endings;
        bool cancelled;
        const wchar_t* text;
    } const cases[] = {
        {VK_RETURN, 1, false, L""},
        {VK_ESCAPE, 1, true, L""},
        {L'x', 0, false, L"x"},
    };
    for (const Case& c : cases) {
        CountingItemEdit edit;
        MakeEdit(edit, 7);
        ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFile));
        // Enter and Escape must end the edit once, Escape also marking it cancelled; any other
        // character goes into the text.
        edit.SendMessage(WM_CHAR, c.nChar, 1);
        EXPECT_EQ(c.endings, edit.endings) << c.nChar;
        EXPECT_EQ(c.cancelled, static_cast<bool>(edit.IsCancelled())) << c.nChar;
        EXPECT_STREQ(c.text, TextOf(edit)) << c.nChar;
    }

    CountingItemEdit edit;
    MakeEdit(edit, 8);
    ASSERT_TRUE(edit.PrepareBrowseEdit(&parent, CXTBrowseEdit::BrowseFile));
    edit.SetFocus();
    // Focus moving to the edit's own button must not end it; moving on to the parent ends it once,
    // without cancelling.
    edit.GetBrowseButton().SetFocus();
    EXPECT_EQ(0, edit.endings);
    edit.SetFocus();
    parent.SetFocus();
    EXPECT_EQ(1, edit.endings);
    EXPECT_FALSE(edit.IsCancelled());
}
