// The Keyboard page's lists: which commands of a menu take keys, and the
// captions of the commands of a sub-menu.
#include "CustomizeFixture.h"

#include "CXTPCommandBars.h"
#include "CXTPCustomizeKeyboardPage.h"
#include "CXTPCustomizeSheet.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::wstring> Rows(CListBox& list)
{
    std::vector<std::wstring> rows;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString strText;
        list.GetText(i, strText);
        rows.emplace_back(static_cast<LPCTSTR>(strText));
    }
    return rows;
}

} // namespace

// Popups open menus and the recent files change with every file opened: none
// of them is listed. With sub-menus, a sub-menu's commands carry its name.
TEST(KeyboardPage, CommandsListLeavesOutPopupsAndRecentFiles)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 201, L"&Deep");
    sub.AppendMenu(MF_STRING, 57616, L"&1 first.nsf");
    CMenu file;
    ASSERT_TRUE(file.CreatePopupMenu());
    file.AppendMenu(MF_STRING, 101, L"&Open");
    file.AppendMenu(MF_SEPARATOR);
    for (UINT nID : {57616u, 57620u, 57631u})
        file.AppendMenu(MF_STRING, nID, L"recent");
    file.AppendMenu(MF_STRING, 57632, L"After the recent files");
    file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"&Sub");
    file.AppendMenu(MF_STRING, 102, L"&Save");

    CXTPCustomizeSheet sheet(frame->Bars());
    CXTPCustomizeKeyboardPage page(&sheet);
    ASSERT_TRUE(page.InsertCategory(L"&File", &file, FALSE));
    ASSERT_TRUE(page.InsertCategory(L"With sub-menus", &file, TRUE));
    EXPECT_EQ(page.GetCategoryCount(), 2);
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(frame.p));
    sheet.SetActivePage(2);
    ASSERT_NE(page.GetSafeHwnd(), nullptr);
    EXPECT_EQ(page.m_comboCategory.GetCount(), 2);
    EXPECT_EQ(Rows(page.m_lboxCommands), (std::vector<std::wstring>{L"Open", L"After the recent files", L"Save"}));

    page.m_comboCategory.SetCurSel(1);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(XTP_IDC_COMBO_CATEGORY, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.m_comboCategory.GetSafeHwnd()));
    EXPECT_EQ(Rows(page.m_lboxCommands),
              (std::vector<std::wstring>{L"Open", L"After the recent files", L"Sub | Deep", L"Save"}));
    sheet.DestroyWindow();
}
