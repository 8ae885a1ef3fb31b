// The New Toolbar dialog's checks and the Toolbars page's list and buttons,
// with the dialogs they open answered as a user would.
#include "CustomizeFixture.h"

#include "CXTPCustomizeSheet.h"
#include "CXTPCustomizeToolbarsPage.h"
#include "CXTPMenuBar.h"
#include "CXTPNewToolbarDialog.h"
#include "CXTPToolBar.h"
#include "DialogAnswerer.h"
#include "MessagePump.h"

#include <gtest/gtest.h>

namespace {

// The caption the scripts wait for to answer the New Toolbar dialog; the rename test waits for
// "Rename Toolbar" instead.
const std::wstring kNewToolbar = L"New Toolbar";

// Owns the sheet so that an ASSERT that leaves a test early still takes the sheet's window down
// with it.
struct SheetHolder {
    explicit SheetHolder(CXTPCommandBars* pCommandBars) : sheet(pCommandBars) {}
    ~SheetHolder()
    {
        // A sheet whose Create failed or was never called has no window, so there is nothing to
        // destroy.
        if (sheet.GetSafeHwnd() != nullptr)
            sheet.DestroyWindow();
    }
    CXTPCustomizeSheet sheet;
};

// The rows of the page's list: title and check.
std::vector<std::pair<std::wstring, int>> Rows(CXTPCustomizeToolbarsPage* pPage)
{
    // One pair per row in list order: the row's title and GetCheck's state, 1 for checked and 0
    // for unchecked.
    std::vector<std::pair<std::wstring, int>> rows;
    for (int i = 0; i < pPage->m_checkList.GetCount(); ++i) {
        CString strText;
        pPage->m_checkList.GetText(i, strText);
        rows.emplace_back(static_cast<LPCTSTR>(strText), pPage->m_checkList.GetCheck(i));
    }
    return rows;
}

void SelectRow(CXTPCustomizeToolbarsPage* pPage, int nRow)
{
    // SetCurSel sends no notification of its own, so the LBN_SELCHANGE is sent by hand to make the
    // page react as it would to a user's click; a row of -1 clears the selection.
    pPage->m_checkList.SetCurSel(nRow);
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(XTP_IDC_LIST_TOOLBARS, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(pPage->m_checkList.GetSafeHwnd()));
}

// A click on the check box of a row, as the mouse gives it.
void ClickCheck(CXTPCustomizeToolbarsPage* pPage, int nRow)
{
    CRect rc;
    pPage->m_checkList.GetItemRect(nRow, &rc);
    // Six pixels in from the row's left edge and at its vertical centre is where the check box is
    // hit; the button goes down and then up, as a real click does.
    const LPARAM lParam = MAKELPARAM(rc.left + 6, rc.CenterPoint().y);
    pPage->m_checkList.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pPage->m_checkList.SendMessage(WM_LBUTTONUP, 0, lParam);
}

} // namespace

TEST(NewToolbarDialog, SuggestsTheFirstCustomNameNoBarHas)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    // With "Custom 1" and "Custom 2" taken, 3 is the first number no bar's title uses, so the
    // suggestion is "Custom 3".
    AddTestBar(frame->Bars(), L"Custom 1", {101});
    AddTestBar(frame->Bars(), L"custom 2", {101});
    AddTestBar(frame->Bars(), L"Custom 2", {101});
    CXTPNewToolbarDialog dlg(frame.p, frame->Bars());
    EXPECT_EQ(std::wstring(dlg.SuggestName()), L"Custom 3");
}

// A format that gives a taken name for every number (a translation without
// the number) suggests no name instead of searching on for ever.
TEST(NewToolbarDialog, AFormatThatOnlyGivesTakenNamesSuggestsNone)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    AddTestBar(frame->Bars(), L"Custom", {101});
    CXTPNewToolbarDialog dlg(frame.p, frame->Bars());
    // "Custom" has no place for a number, so every number gives the taken "Custom" and the answer
    // is empty; "Bar %d" gives "Bar 1", which no bar has.
    EXPECT_EQ(std::wstring(dlg.SuggestName(L"Custom")), L"");
    EXPECT_EQ(std::wstring(dlg.SuggestName(L"Bar %d")), L"Bar 1");
}

TEST(NewToolbarDialog, RefusesEmptyAndTakenNamesAndAcceptsOtherCase)
{
    struct Case {
        const wchar_t* name;
        // A null message means the name is accepted and the dialog ends with IDOK after one step.
        const wchar_t* message;   // null: accepted
    } cases[] = {
        {L"", L"The toolbar name cannot be blank. Type a name."},
        {L"Standard", L"A toolbar named 'Standard' already exists. Type another name."},
        {L"standard", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name \"" << std::string(c.name, c.name + wcslen(c.name)) << "\"");
        // Each case gets its own frame holding one bar named "Standard", so a bar accepted in one
        // case cannot clash with the next case's name.
        OwnerFrameHolder frame(OwnerTestFrame::Make());
        ASSERT_NE(frame.p, nullptr);
        AddTestBar(frame->Bars(), L"Standard", {101});
        std::wstring seen;
        std::vector<DialogScript::Step> steps{{kNewToolbar, [&](HWND h) { TypeAndPress(h, XTP_IDC_TOOLBAR_NAME, c.name, IDOK); }}};
        // A refused name brings up a message box, which is read and closed; the New Toolbar dialog
        // then stays open, so a third step cancels it, and that is why such cases expect IDCANCEL.
        if (c.message != nullptr) {
            steps.push_back({L"", [&](HWND h) {
                                 seen = MessageText(h);
                                 testsupport::PressDialogButton(h, IDOK);
                             }});
            steps.push_back({kNewToolbar, [](HWND h) { testsupport::PressDialogButton(h, IDCANCEL); }});
        }
        DialogScript script(steps);
        CXTPNewToolbarDialog dlg(frame.p, frame->Bars());
        const INT_PTR nResult = dlg.DoModal();
        // Finish answers how many steps ran; every scripted step must have been reached.
        EXPECT_EQ(script.Finish(), steps.size());
        if (c.message != nullptr) {
            EXPECT_EQ(nResult, IDCANCEL);
            EXPECT_NE(seen.find(c.message), std::wstring::npos) << std::string(seen.begin(), seen.end());
        } else {
            EXPECT_EQ(nResult, IDOK);
            EXPECT_EQ(std::wstring(dlg.m_strToolBar), c.name);
            // 0xE800 is the id the dialog hands this first custom bar.
            EXPECT_EQ(dlg.m_nNewID, 0xE800u);
        }
    }
}

TEST(NewToolbarDialog, TakesTheFirstFreeIdAndStopsAtTheLimit)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    // Bars in an order that makes the walk start again: 0xE801 first, then 0xE800.
    for (UINT nID : {0xE801u, 0xE800u}) {
        CXTPToolBar* pBar = AddTestBar(frame->Bars(), (L"Bar " + std::to_wstring(nID)).c_str(), {101});
        // SetBarID gives the bars 0xE801 and 0xE800 as their ids, in that order.
        pBar->SetBarID(static_cast<int>(nID));
    }
    {
        DialogScript script({{kNewToolbar, [](HWND h) { testsupport::PressDialogButton(h, IDOK); }}});
        CXTPNewToolbarDialog dlg(frame.p, frame->Bars());
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // With 0xE800 and 0xE801 both taken, 0xE802 is the first free id.
        EXPECT_EQ(dlg.m_nNewID, 0xE802u);
    }
    // After this loop every id from 0xE800 through 0xE8FE has a bar, 255 in all, and the next OK
    // is refused with the limit message.
    for (UINT nID = 0xE802; nID <= 0xE8FE; ++nID)
        frame->Bars()->AddCustomBar((L"Bar " + std::to_wstring(nID)).c_str(), nID);
    std::wstring seen;
    DialogScript script({{kNewToolbar, [](HWND h) { testsupport::PressDialogButton(h, IDOK); }},
                         {L"", [&](HWND h) {
                              seen = MessageText(h);
                              testsupport::PressDialogButton(h, IDOK);
                          }}});
    CXTPNewToolbarDialog dlg(frame.p, frame->Bars());
    // The limit message ends the dialog with IDCANCEL; no third step is needed to close it.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Finish(), 2u);
    EXPECT_NE(seen.find(L"Sorry you have reached your limit."), std::wstring::npos);
}

TEST(NewToolbarDialog, RenameShowsTheTitleAndAcceptsItUnchanged)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPToolBar* pBar = frame->Bars()->AddCustomBar(L"Mine", 0xE800);
    std::wstring shown;
    DialogScript script({{L"Rename Toolbar", [&](HWND h) {
                              wchar_t text[64] = {};
                              ::GetDlgItemTextW(h, XTP_IDC_TOOLBAR_NAME, text, 64);
                              shown = text;
                              testsupport::PressDialogButton(h, IDOK);
                          }}});
    // Passing a bar makes the dialog a rename: its caption is "Rename Toolbar" and its name field
    // starts with the bar's title.
    CXTPNewToolbarDialog dlg(frame.p, frame->Bars(), pBar);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(script.Finish(), 1u);
    EXPECT_EQ(shown, L"Mine");
    EXPECT_EQ(std::wstring(dlg.m_strToolBar), L"Mine");
}

TEST(ToolbarsPage, ListsBarsWithTheirVisibilityAndKeepsUncloseableBarsShown)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCommandBars* pBars = frame->Bars();
    CXTPCommandBar* pMenu = pBars->SetMenu(L"Menu Bar", 128);
    ASSERT_NE(pMenu, nullptr);
    CXTPToolBar* pHidden = AddTestBar(pBars, L"Hidden", {101});
    CXTPToolBar* pFixed = AddTestBar(pBars, L"Fixed", {102});
    // An uncloseable bar keeps its row, but its check box cannot hide it.
    pFixed->SetCloseable(FALSE);
    pHidden->SetVisible(FALSE);
    SheetHolder holder(pBars);
    ASSERT_TRUE(holder.sheet.Create(frame.p));
    CXTPCustomizeToolbarsPage* pPage = holder.sheet.GetToolbarsPage();
    ASSERT_NE(pPage->GetSafeHwnd(), nullptr);
    using Rows_t = std::vector<std::pair<std::wstring, int>>;
    // Rows come in the order the bars were added; only the hidden bar's row is unchecked.
    EXPECT_EQ(Rows(pPage), (Rows_t{{L"Menu Bar", 1}, {L"Hidden", 0}, {L"Fixed", 1}}));

    // The check box shows and hides a closeable bar; an uncloseable one stays.
    SelectRow(pPage, 1);
    // Clicking the unchecked row shows the hidden bar.
    ClickCheck(pPage, 1);
    EXPECT_TRUE(pHidden->IsVisible());
    SelectRow(pPage, 2);
    // Clicking the uncloseable bar's checked row leaves that bar shown.
    ClickCheck(pPage, 2);
    EXPECT_TRUE(pFixed->IsVisible());
    SelectRow(pPage, 0);
    // The menu bar is not hidden by its check box either.
    ClickCheck(pPage, 0);
    EXPECT_TRUE(pMenu->IsVisible());
    EXPECT_EQ(Rows(pPage), (Rows_t{{L"Menu Bar", 1}, {L"Hidden", 1}, {L"Fixed", 1}}));

    // A hidden menu bar is not listed at all.
    pMenu->SetVisible(FALSE);
    // RefreshToolbarsList rebuilds the rows from the bars, and a menu bar that is not visible gets
    // no row.
    pPage->RefreshToolbarsList();
    EXPECT_EQ(Rows(pPage), (Rows_t{{L"Hidden", 1}, {L"Fixed", 1}}));
}

TEST(ToolbarsPage, ButtonsFollowTheKindOfTheSelectedBar)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    AddTestBar(frame->Bars(), L"Standard", {101});
    frame->Bars()->AddCustomBar(L"Mine", 0xE800);
    SheetHolder holder(frame->Bars());
    ASSERT_TRUE(holder.sheet.Create(frame.p));
    CXTPCustomizeToolbarsPage* pPage = holder.sheet.GetToolbarsPage();
    struct Case {
        int nRow;
        BOOL bReset, bRename, bDelete;
    } cases[] = {{-1, FALSE, FALSE, FALSE}, {0, TRUE, FALSE, FALSE}, {1, FALSE, TRUE, TRUE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nRow);
        SelectRow(pPage, c.nRow);
        EXPECT_EQ(pPage->m_btnReset.IsWindowEnabled(), c.bReset);
        EXPECT_EQ(pPage->m_btnRename.IsWindowEnabled(), c.bRename);
        EXPECT_EQ(pPage->m_btnDelete.IsWindowEnabled(), c.bDelete);
        EXPECT_TRUE(pPage->m_btnNew.IsWindowEnabled());
    }
}

TEST(ToolbarsPage, DeleteLeavesNoRowSelectedAndNewKeepsTheSelection)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    AddTestBar(frame->Bars(), L"Standard", {101});
    frame->Bars()->AddCustomBar(L"First", 0xE800);
    frame->Bars()->AddCustomBar(L"Second", 0xE801);
    SheetHolder holder(frame->Bars());
    ASSERT_TRUE(holder.sheet.Create(frame.p));
    CXTPCustomizeToolbarsPage* pPage = holder.sheet.GetToolbarsPage();

    // Row 0 is "Standard", so row 1 is the custom bar "First".
    SelectRow(pPage, 1);
    std::wstring question;
    {
        // Pressing OK in the confirmation box lets the delete go ahead.
        DialogScript script({{L"", [&](HWND h) {
                                  question = MessageText(h);
                                  testsupport::PressDialogButton(h, IDOK);
                              }}});
        pPage->SendMessage(WM_COMMAND, MAKEWPARAM(XTP_IDC_BUTTON_DELETE, BN_CLICKED),
                           reinterpret_cast<LPARAM>(pPage->m_btnDelete.GetSafeHwnd()));
        EXPECT_EQ(script.Finish(), 1u);
    }
    EXPECT_NE(question.find(L"Are you sure you want to delete the 'First' toolbar?"), std::wstring::npos);
    // Two bars remain, "Standard" and "Second".
    EXPECT_EQ(frame->Bars()->GetCount(), 2);
    // The page selects no row after a delete, so the Delete button turns off.
    EXPECT_EQ(pPage->m_checkList.GetCurSel(), -1);
    EXPECT_FALSE(pPage->m_btnDelete.IsWindowEnabled());

    // With "First" gone, row 1 now holds "Second".
    SelectRow(pPage, 1);
    DialogScript script({{kNewToolbar, [](HWND h) { testsupport::PressDialogButton(h, IDOK); }}});
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(XTP_IDC_BUTTON_NEW, BN_CLICKED),
                       reinterpret_cast<LPARAM>(pPage->m_btnNew.GetSafeHwnd()));
    EXPECT_EQ(script.Finish(), 1u);
    // The new bar is added as the third row, named "Custom 1", and the selection stays on
    // "Second".
    ASSERT_EQ(pPage->m_checkList.GetCount(), 3);
    CString strSelected;
    pPage->m_checkList.GetText(pPage->m_checkList.GetCurSel(), strSelected);
    EXPECT_EQ(std::wstring(strSelected), L"Second");
    CString strNew;
    pPage->m_checkList.GetText(2, strNew);
    EXPECT_EQ(std::wstring(strNew), L"Custom 1");
}
