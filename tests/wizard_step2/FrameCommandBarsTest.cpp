// The wizard's frame on its command bars, built in-process as the program
// builds it: commands that follow the frame's state, command prompts on the
// status line, and keys typed into a command-bar edit.
#include <gtest/gtest.h>

#include "CXTPCommandBars.h"
#include "CXTPControl.h"
#include "CXTPControlEdit.h"
#include "CXTPControls.h"
#include "CXTPEdit.h"
#include "CXTPToolBar.h"
#include "InProcessWizard.h"
#include "resource.h"

#include <utility>
#include <vector>

namespace {

// The update state a command's control is given: whether it ends enabled.
class EnableProbe : public CCmdUI {
public:
    explicit EnableProbe(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        bEnabled = bOn;
    }
    BOOL bEnabled = -1;
};

class FrameCommandBars : public ::testing::Test, protected InProcessWizard {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(Start(L"Orbalin Frame Tests " + std::to_wstring(::GetCurrentProcessId()))); }
    static void TearDownTestSuite() { Stop(); }

    static CXTPCommandBars* Bars() { return Frame().GetCommandBars(); }
    static CString StatusText()
    {
        CString text;
        Frame().GetStatusBar().GetWindowText(text);
        return text;
    }
};

} // namespace

TEST_F(FrameCommandBars, OpenFileFollowsTheAddFileFlag)
{
    CXTPToolBar* pStandard = DYNAMIC_DOWNCAST(CXTPToolBar, Bars()->GetAt(1));
    ASSERT_NE(nullptr, pStandard);
    CXTPControl* pOpen = pStandard->GetControls()->Add(xtpControlButton, ID_FILE_OPEN);
    for (bool bFlag : {true, false, true}) {
        SCOPED_TRACE(bFlag);
        if (bFlag)
            Frame().SetAddFileEnabled();
        else
            Frame().ClearAddFileEnabled();
        EnableProbe probe(ID_FILE_OPEN);
        probe.DoUpdate(&Frame(), TRUE);
        EXPECT_EQ(bFlag ? TRUE : FALSE, probe.bEnabled);
        // The toolbar's idle update asks the same route.
        pStandard->OnUpdateCmdUI();
        EXPECT_EQ(bFlag ? TRUE : FALSE, pOpen->GetEnabled());
    }
    pStandard->GetControls()->Remove(pOpen);
}

TEST_F(FrameCommandBars, ASelectedMenuEntryShowsItsPromptThenReady)
{
    CXTPCommandBar* pMenuBar = Bars()->GetMenuBar();
    ASSERT_NE(nullptr, pMenuBar);
    CXTPCommandBar* pFile = pMenuBar->GetControls()->GetAt(0)->GetCommandBar();
    ASSERT_NE(nullptr, pFile);
    const std::pair<int, const wchar_t*> entries[] = {
        {0, L"Add NSF files from this computer to the list"},
        {1, L"Add NSF files from a Domino server to the list"},
        {2, L"Save the calendars of the listed files"}};
    for (auto [index, prompt] : entries) {
        CXTPControl* pEntry = pFile->GetControls()->GetAt(index);
        pEntry->OnSetSelected(TRUE);
        EXPECT_EQ(CString(prompt), StatusText());
        pEntry->OnSetSelected(FALSE);
        EXPECT_EQ(CString(L"Ready"), StatusText());
    }
    // The toolbar's buttons show the prompt's second part under their icons.
    CXTPCommandBar* pStandard = Bars()->GetAt(1);
    EXPECT_EQ(CString(L"Add File(S)"), pStandard->GetControls()->GetAt(0)->GetCaption());
    EXPECT_EQ(1, pStandard->GetShowTextBelowIcons());
}

TEST_F(FrameCommandBars, KeysTypedIntoACommandBarEditReachItUntranslated)
{
    auto* pEdit = new CXTPEdit;
    ASSERT_TRUE(pEdit->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &Frame(), 1234));
    pEdit->SetFocus();
    ASSERT_EQ(pEdit->GetSafeHwnd(), ::GetFocus());
    MSG msg{pEdit->GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
    EXPECT_FALSE(Frame().PreTranslateMessage(&msg));
    // Alt+F is no mnemonic while the edit has the focus.
    MSG alt{pEdit->GetSafeHwnd(), WM_SYSKEYDOWN, 'F', 1 << 29, 0, {}};
    EXPECT_FALSE(Frame().PreTranslateMessage(&alt));
    EXPECT_FALSE(Bars()->GetMenuBar()->IsTrackingMode());
    pEdit->DestroyWindow();
    delete pEdit;
}

// An edit box on the Standard bar: with its edit focused, a key an accelerator
// maps goes to the edit untranslated; Enter, Tab and Escape still go through
// the frame's translation.
TEST_F(FrameCommandBars, AnEditOnABarTakesItsKeysBeforeTheAccelerators)
{
    CXTPToolBar* pStandard = DYNAMIC_DOWNCAST(CXTPToolBar, Bars()->GetAt(1));
    ASSERT_NE(nullptr, pStandard);
    auto* pEdit = static_cast<CXTPControlEdit*>(pStandard->GetControls()->Add(xtpControlEdit, 40998));
    Frame().RecalcLayout();
    pStandard->OnRecalcLayout();
    CXTPEdit* pEditWnd = pEdit->GetEditCtrl();
    ASSERT_NE(nullptr, pEditWnd);
    ASSERT_TRUE(::IsWindow(pEditWnd->GetSafeHwnd()));
    pEditWnd->SetFocus();
    ASSERT_EQ(pEditWnd->GetSafeHwnd(), ::GetFocus());

    // Every key below stands for a command; only those the edit does not take are translated.
    const std::pair<WORD, BOOL> keys[] = {{'C', FALSE}, {VK_DELETE, FALSE}, {VK_ESCAPE, TRUE}, {VK_TAB, TRUE}, {VK_RETURN, TRUE}};
    std::vector<ACCEL> accels;
    for (const auto& [key, translated] : keys)
        accels.push_back({FVIRTKEY, key, 40999});
    const HACCEL hOld = Frame().m_hAccelTable;
    Frame().m_hAccelTable = ::CreateAcceleratorTableW(accels.data(), static_cast<int>(accels.size()));
    for (const auto& [key, translated] : keys) {
        SCOPED_TRACE(key);
        MSG msg{pEditWnd->GetSafeHwnd(), WM_KEYDOWN, key, 0, 0, {}};
        EXPECT_EQ(translated, Frame().PreTranslateMessage(&msg));
    }
    ::DestroyAcceleratorTable(Frame().m_hAccelTable);
    Frame().m_hAccelTable = hOld;

    Frame().SetFocus();
    Bars()->CloseAllMenus();
    pStandard->GetControls()->Remove(pEdit);
}

TEST_F(FrameCommandBars, AltFOpensTheFileMenu)
{
    Frame().SetForegroundWindow();
    Frame().SetActiveWindow();
    MSG alt{Frame().GetSafeHwnd(), WM_SYSKEYDOWN, 'F', 1 << 29, 0, {}};
    EXPECT_TRUE(Frame().PreTranslateMessage(&alt));
    CXTPCommandBar* pMenuBar = Bars()->GetMenuBar();
    EXPECT_TRUE(pMenuBar->IsTrackingMode());
    EXPECT_EQ(0, pMenuBar->GetPopupedIndex());
    CXTPCommandBar* pFile = pMenuBar->GetControls()->GetAt(0)->GetCommandBar();
    EXPECT_TRUE(::IsWindowVisible(pFile->GetSafeHwnd()));
    // Alt's release after the letter: Wine still asks for the menu key, which leaves the menu open.
    Frame().SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(::IsWindowVisible(pFile->GetSafeHwnd()));
    EXPECT_EQ(0, pMenuBar->GetPopupedIndex());
    Bars()->CloseAllMenus();
}
