// The Commands page's categories as the application builds them: from the
// popups of a menu, then all commands, the built-in menus and a new menu.
#include "CustomizeFixture.h"

#include "CXTPCommandBar.h"
#include "CXTPControl.h"
#include "CXTPControlPopup.h"
#include "CXTPControls.h"
#include "CXTPCustomizeCommandsPage.h"
#include "CXTPCustomizeSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The test's menu (customize_tests.rc).
constexpr UINT kMenu = 31000;

std::vector<std::wstring> Names(const CXTPCustomizeCommandsPage* pPage)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < pPage->GetCategoryCount(); ++i)
        names.emplace_back(pPage->GetCategory(i)->strCategory);
    return names;
}

std::vector<int> Ids(const CXTPControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); ++i)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

} // namespace

// Popups whose names are the same without their '&' make one category; a popup
// without a name and a command without a popup make none. All Commands holds
// copies of the categories made before it, not of those made after; Built-in
// Menus holds each top-level entry of the menu, popups with their submenus;
// New Menu holds one empty popup of its own name.
TEST(CommandsCategories, TheApplicationsCategoriesFromAMenuAndTheThreeSpecialOnes)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    CXTPCustomizeSheet sheet(frame->Bars());
    CXTPCustomizeCommandsPage* pPage = sheet.GetCommandsPage();

    ASSERT_TRUE(pPage->AddCategories(kMenu, FALSE));
    ASSERT_EQ(Names(pPage), (std::vector<std::wstring>{L"Tools", L"View"}));
    CXTPControls* pTools = pPage->FindCategory(L"Tools")->pControls;
    ASSERT_EQ(Ids(pTools), (std::vector<int>{301, 302, 304, 0}));
    EXPECT_NE(DYNAMIC_DOWNCAST(CXTPControlPopup, pTools->GetAt(3)), nullptr) << "the nested popup";
    EXPECT_EQ(pPage->FindCategory(L"tools"), nullptr) << "names compare with their case";

    pPage->InsertAllCommandsCategory(XTP_IDS_ALLCOMMANDS);
    CMenu later;
    ASSERT_TRUE(later.CreatePopupMenu());
    later.AppendMenu(MF_STRING, 308, L"&Later");
    ASSERT_TRUE(pPage->InsertCategory(L"&Later", &later));
    ASSERT_TRUE(pPage->InsertBuiltInMenus(kMenu, XTP_IDS_BUILTINMENUS));
    pPage->InsertNewMenuCategory(XTP_IDS_NEWMENU);
    ASSERT_EQ(Names(pPage), (std::vector<std::wstring>{L"Tools", L"View", L"All Commands", L"Later",
                                                      L"Built-in Menus", L"New Menu"}));

    CXTPControls* pAll = pPage->FindCategory(L"All Commands")->pControls;
    EXPECT_EQ(Ids(pAll), (std::vector<int>{301, 302, 304, 0, 307}));
    EXPECT_NE(pAll->GetAt(0), pTools->GetAt(0)) << "copies";

    CXTPControls* pBuiltIn = pPage->FindCategory(L"Built-in Menus")->pControls;
    ASSERT_EQ(pBuiltIn->GetCount(), 5);
    EXPECT_EQ(std::wstring(pBuiltIn->GetAt(0)->GetCaption()), L"&Tools");
    EXPECT_EQ(std::wstring(pBuiltIn->GetAt(3)->GetCaption()), L"&Run");
    EXPECT_EQ(pBuiltIn->GetAt(3)->GetID(), 306);
    auto* pToolsMenu = DYNAMIC_DOWNCAST(CXTPControlPopup, pBuiltIn->GetAt(0));
    ASSERT_NE(pToolsMenu, nullptr);
    ASSERT_NE(pToolsMenu->GetCommandBar(), nullptr);
    EXPECT_EQ(Ids(pToolsMenu->GetCommandBar()->GetControls()), (std::vector<int>{301, 302}));

    CXTPControls* pNew = pPage->FindCategory(L"New Menu")->pControls;
    ASSERT_EQ(pNew->GetCount(), 1);
    EXPECT_EQ(pNew->GetAt(0)->GetType(), xtpControlPopup);
    EXPECT_EQ(pNew->GetAt(0)->GetID(), 0);
    EXPECT_EQ(std::wstring(pNew->GetAt(0)->GetCaption()), L"New Menu");
}
