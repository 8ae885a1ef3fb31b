// The toolkit popup menu: a menu handle shown as a command-bar popup for an
// owner window, with the icons of a toolbar resource above 0, the flags it
// hands to the command bars' tracking, a menu that does not load, and the
// command it answers or sends.
#include <gtest/gtest.h>

#include <vector>

#include "CXTEdit.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPImageManager.h"
#include "CXTPPopupBar.h"
#include "CXTPResourceManager.h"
#include "PopupMenuProbe.h"
#include "ToolkitTestHost.h"
#include "TrackToolkitPopupMenu.h"

namespace {

// An owner that enables every edit command and notes the ones it is sent.
class CommandOwner : public ToolkitTestWindow {
public:
    std::vector<UINT> m_commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID < ID_EDIT_CLEAR || nID > ID_EDIT_REDO)
            return ToolkitTestWindow::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI)
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        else if (nCode == CN_COMMAND && !pHandlerInfo)
            m_commands.push_back(nID);
        return TRUE;
    }
};

// The edit's context menu (menu 9014, its second popup).
struct EditMenu {
    EditMenu() { GetResourceManager()->FetchMenu(menu, CXTEdit::kContextMenuId); }
    CMenu* Popup() { return menu.GetSubMenu(CXTEdit::kContextSubMenu); }
    CMenu menu;
};

// What the command bars' tracking was handed, recorded instead of tracking.
struct Handed {
    int nCalls = 0;
    UINT nFlags = 0;
    CPoint point;
    CWnd* pWndCommand = nullptr;
    LPCRECT lpExclude = nullptr;
    CWnd* pWndOwner = nullptr;
    int nControls = 0;
    BOOL bOwnImageManager = FALSE;
};
Handed g_handed;

int RecordTracking(CXTPPopupBar* pPopup, UINT nFlags, int x, int y, CWnd* pWndCommand, LPCRECT lpExclude,
                   CWnd* pWndOwner)
{
    ++g_handed.nCalls;
    g_handed.nFlags = nFlags;
    g_handed.point = CPoint(x, y);
    g_handed.pWndCommand = pWndCommand;
    g_handed.lpExclude = lpExclude;
    g_handed.pWndOwner = pWndOwner;
    g_handed.nControls = pPopup->GetControls()->GetCount();
    g_handed.bOwnImageManager = pPopup->GetImageManager() != XTPImageManager();
    return 42;
}

// Replaces the tracking for a scope.
class TrackingRecorded {
public:
    TrackingRecorded()
    {
        g_handed = Handed();
        g_pfnTrackToolkitPopupBar = &RecordTracking;
    }
    ~TrackingRecorded() { g_pfnTrackToolkitPopupBar = m_pfnPrevious; }

private:
    decltype(g_pfnTrackToolkitPopupBar) m_pfnPrevious = g_pfnTrackToolkitPopupBar;
};

} // namespace

TEST(TrackToolkitPopupMenu, HandsTheFlagsOnWithNoNotifyAndTheOwnerAsCommandWindow)
{
    CommandOwner owner;
    EditMenu menu;
    ASSERT_NE(menu.Popup(), nullptr);
    const UINT flagsGiven[] = {0, TPM_RIGHTBUTTON, TPM_RETURNCMD | TPM_RIGHTALIGN, TPM_NONOTIFY, TPM_RECURSE};
    for (UINT nFlags : flagsGiven) {
        TrackingRecorded recorded;
        EXPECT_EQ(42, TrackToolkitPopupMenu(menu.Popup(), nFlags, 120, 80, &owner, CXTEdit::kContextMenuIcons));
        ASSERT_EQ(1, g_handed.nCalls);
        EXPECT_EQ(nFlags | TPM_NONOTIFY, g_handed.nFlags);
        EXPECT_EQ(CPoint(120, 80), g_handed.point);
        EXPECT_EQ(&owner, g_handed.pWndCommand);
        EXPECT_EQ(nullptr, g_handed.lpExclude);
        EXPECT_EQ(nullptr, g_handed.pWndOwner);
        // Six entries; the separators begin groups.
        EXPECT_EQ(6, g_handed.nControls);
        EXPECT_TRUE(g_handed.bOwnImageManager);
    }
}

TEST(TrackToolkitPopupMenu, AToolbarIdOfZeroOrBelowShowsNoIcons)
{
    CommandOwner owner;
    EditMenu menu;
    // The program's own image manager has none of these icons either.
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR})
        ASSERT_EQ(nullptr, XTPImageManager()->GetImage(nID)) << nID;
    struct Case {
        int nIDToolBar;
        bool bIcons;
    } const cases[] = {{0, false}, {-1, false}, {-9017, false}, {CXTEdit::kContextMenuIcons, true}};
    for (const Case& c : cases) {
        const OpenedMenu opened =
            WatchPopupMenu([&] { TrackToolkitPopupMenu(menu.Popup(), 0, 200, 150, &owner, c.nIDToolBar); });
        ASSERT_TRUE(opened.shown) << c.nIDToolBar;
        EXPECT_EQ(c.bIcons, opened.icons.at(ID_EDIT_PASTE)) << c.nIDToolBar;
        EXPECT_EQ(c.bIcons, opened.icons.at(ID_EDIT_UNDO)) << c.nIDToolBar;
        EXPECT_FALSE(opened.icons.at(ID_EDIT_SELECT_ALL)) << c.nIDToolBar;
        // Every command is the owner's to enable.
        for (const auto& [nID, bEnabled] : opened.enabled)
            EXPECT_TRUE(bEnabled) << nID;
    }
}

TEST(TrackToolkitPopupMenu, AMenuThatDoesNotLoadGivesZeroAndShowsNothing)
{
    CommandOwner owner;
    CMenu destroyed;
    ASSERT_TRUE(destroyed.CreatePopupMenu());
    destroyed.AppendMenu(MF_STRING, ID_EDIT_PASTE, L"&Paste");
    const HMENU hGone = destroyed.GetSafeHmenu();
    destroyed.DestroyMenu();
    CMenu gone;
    gone.m_hMenu = hGone;   // a handle that no longer names a menu
    CMenu none;
    for (CMenu* pMenu : {static_cast<CMenu*>(nullptr), &none, &gone}) {
        TrackingRecorded recorded;
        EXPECT_EQ(0, TrackToolkitPopupMenu(pMenu, TPM_RETURNCMD, 100, 100, &owner, CXTEdit::kContextMenuIcons));
        EXPECT_EQ(0, g_handed.nCalls);
        EXPECT_EQ(nullptr, FindOpenPopupBar());
    }
    gone.m_hMenu = nullptr;
}

TEST(TrackToolkitPopupMenu, AnswersTheChosenCommandWithReturnCmdAndElseSendsIt)
{
    EditMenu menu;
    struct Case {
        UINT nFlags;
        int nResult;
        std::vector<UINT> sent;
    } const cases[] = {
        {TPM_RETURNCMD, static_cast<int>(ID_EDIT_PASTE), {}},
        {TPM_RETURNCMD | TPM_RIGHTBUTTON, static_cast<int>(ID_EDIT_PASTE), {}},
        {0, 1, {ID_EDIT_PASTE}},
    };
    for (const Case& c : cases) {
        CommandOwner owner;
        int nResult = -1;
        const OpenedMenu opened = WatchPopupMenu(
            [&] { nResult = TrackToolkitPopupMenu(menu.Popup(), c.nFlags, 200, 150, &owner); },
            [](CXTPPopupBar* pPopup) { pPopup->GetControls()->FindControl(ID_EDIT_PASTE)->Execute(); });
        ASSERT_TRUE(opened.shown);
        EXPECT_EQ(c.nResult, nResult) << c.nFlags;
        EXPECT_EQ(c.sent, owner.m_commands) << c.nFlags;
    }
    // Closed without a choice: 0 with TPM_RETURNCMD.
    CommandOwner owner;
    int nResult = -1;
    ASSERT_TRUE(WatchPopupMenu([&] { nResult = TrackToolkitPopupMenu(menu.Popup(), TPM_RETURNCMD, 200, 150, &owner); })
                    .shown);
    EXPECT_EQ(0, nResult);
    EXPECT_TRUE(owner.m_commands.empty());
}
