// Mnemonics of the menu bar: which control a key selects and whether it runs;
// the keys of a tracking toolbar that reach the other bars, and the keyboard cues.
#include <gtest/gtest.h>

#include "ControlTestBar.h"
#include "CXTPCommandBars.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPToolBar.h"
#include "HeldKeys.h"
#include "OwnerTestFrame.h"

#include <functional>

namespace {

// A menu bar window of the frame holding captioned buttons with ids 1, 2, ...
CXTPControl* AddCaptioned(ControlTestBar* pBar, LPCTSTR lpszCaption)
{
    CXTPControl* pControl = pBar->GetControls()->Add(xtpControlButton, pBar->GetControls()->GetCount() + 1);
    pControl->SetCaption(lpszCaption);
    return pControl;
}

struct MnemonicCase {
    const char* name;
    UINT nKey;
    BOOL bHandled;
    int nSelected;              // index of the selected control, -1 none
    std::vector<UINT> commands; // what ran
};

} // namespace

TEST(OwnerKeys, MenuBarMnemonics)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    BarHolder bar;
    ASSERT_TRUE(frame->CreateMenuBarWindow(bar.pBar));
    AddCaptioned(bar.pBar, L"&File");   // 1
    AddCaptioned(bar.pBar, L"&Edit");   // 2
    AddCaptioned(bar.pBar, L"E&xit");   // 3
    AddCaptioned(bar.pBar, L"&1 Recent"); // 4
    AddCaptioned(bar.pBar, L"View");    // 5: first letter only
    AddCaptioned(bar.pBar, L"Tools&");  // 6: "&" last, first letter counts
    AddCaptioned(bar.pBar, L"Tile");    // 7: a second first-letter T
    AddCaptioned(bar.pBar, L"&about");  // 8: 'a' is the keypad 1's key code
    frame->Bars()->SetMenuBar(bar.pBar);

    // A command that runs closes the menus, and the selection with them.
    const MnemonicCase cases[] = {
        {"explicit", 'F', TRUE, -1, {1}},
        {"explicit inside the caption", 'X', TRUE, -1, {3}},
        {"digit", '1', TRUE, -1, {4}},
        {"keypad digit never", VK_NUMPAD1, FALSE, -1, {}},
        {"first letter alone runs", 'V', TRUE, -1, {5}},
        {"two first letters select without running", 'T', TRUE, 5, {}},
        {"no control", 'Q', FALSE, -1, {}},
    };
    for (const MnemonicCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->m_commands.clear();
        EXPECT_EQ(frame->Bars()->HandleMnemonic(c.nKey), c.bHandled);
        EXPECT_EQ(bar->GetSelectedIndex(), c.nSelected);
        EXPECT_EQ(frame->m_commands, c.commands);
        bar->SetTrackingMode(xtpTrackingOff);
    }
}

TEST(OwnerKeys, SharedAmpersandMnemonicSelectsTheFirstWithoutRunning)
{
    OwnerFrameHolder frame(OwnerTestFrame::Make());
    ASSERT_NE(frame.p, nullptr);
    BarHolder bar;
    ASSERT_TRUE(frame->CreateMenuBarWindow(bar.pBar));
    AddCaptioned(bar.pBar, L"&View");
    AddCaptioned(bar.pBar, L"&Edit");
    AddCaptioned(bar.pBar, L"&Extra");
    frame->Bars()->SetMenuBar(bar.pBar);

    EXPECT_TRUE(frame->Bars()->HandleMnemonic('E'));
    EXPECT_EQ(bar->GetSelectedIndex(), 1);
    EXPECT_TRUE(bar->IsTrackingMode());
    EXPECT_TRUE(frame->m_commands.empty());
    bar->SetTrackingMode(xtpTrackingOff);

    // Mnemonics switched off: nothing is looked up.
    frame->Bars()->GetCommandBarsOptions()->nKeyboardCuesUse = 2;
    EXPECT_FALSE(frame->Bars()->HandleMnemonic('V'));
    EXPECT_TRUE(frame->m_commands.empty());
}

namespace {


// Three toolbars of the frame: Standard (&New 11, &Open 12), Align (&Left 21,
// &Justify 22) and Zoom (Zoom &In 31).
struct ToolBarKeysScene {
    ToolBarKeysScene()
    {
        const struct {
            const wchar_t* title;
            std::vector<std::pair<int, const wchar_t*>> controls;
        } bars[] = {
            {L"Standard", {{11, L"&New"}, {12, L"&Open"}}},
            {L"Align", {{21, L"&Left"}, {22, L"&Justify"}}},
            {L"Zoom", {{31, L"Zoom &In"}}},
        };
        for (const auto& b : bars) {
            CXTPToolBar* pBar = frame->Bars()->AddToolBar(b.title);
            for (const auto& [nId, caption] : b.controls)
                pBar->GetControls()->Add(xtpControlButton, nId)->SetCaption(caption);
            toolbars.push_back(pBar);
        }
        frame->Bars()->RecalcFrameLayout();
        frame->Bars()->FlushFrameLayout();
    }
    ~ToolBarKeysScene() { frame->Bars()->CloseAllMenus(); }
    int Tracking() const
    {
        for (size_t i = 0; i < toolbars.size(); ++i)
            if (toolbars[i]->IsTrackingMode())
                return static_cast<int>(i);
        return -1;
    }
    OwnerFrameHolder frame{OwnerTestFrame::Make()};
    std::vector<CXTPToolBar*> toolbars;
};

} // namespace

// Ctrl+Tab on a tracking toolbar takes the next bar, Ctrl+Shift+Tab the
// previous one, wrapping round; each starts on its first control.
TEST(OwnerKeys, CtrlTabWalksTheToolbars)
{
    ToolBarKeysScene scene;
    ASSERT_NE(scene.frame.p, nullptr);
    scene.toolbars[0]->SetTrackingMode(xtpTrackingKeyboard, TRUE, TRUE);
    struct Step {
        std::initializer_list<int> held;
        int nTracking;
    };
    const Step steps[] = {
        {{VK_CONTROL}, 1},
        {{VK_CONTROL}, 2},
        {{VK_CONTROL}, 0},
        {{VK_CONTROL, VK_SHIFT}, 2},
    };
    int nStep = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(nStep++);
        const int nFrom = scene.Tracking();
        ASSERT_GE(nFrom, 0);
        {
            HeldKeys held(step.held);
            EXPECT_EQ(scene.toolbars[static_cast<size_t>(nFrom)]->OnKeyDown(VK_TAB, 0), 1);
        }
        EXPECT_EQ(scene.Tracking(), step.nTracking);
        EXPECT_EQ(scene.toolbars[static_cast<size_t>(step.nTracking)]->GetSelectedIndex(), 0);
    }
}

// A letter no control of the tracking toolbar answers runs the control of
// another bar that has it; the bar's own letters stay with it.
TEST(OwnerKeys, AnotherBarsMnemonicRunsThere)
{
    ToolBarKeysScene scene;
    ASSERT_NE(scene.frame.p, nullptr);
    CXTPToolBar* pStandard = scene.toolbars[0];
    pStandard->SetTrackingMode(xtpTrackingKeyboard, TRUE, TRUE);
    EXPECT_EQ(pStandard->OnKeyDown('J', 0), 1);
    EXPECT_EQ(scene.frame->m_commands, std::vector<UINT>{22});
    EXPECT_FALSE(pStandard->IsTrackingMode());

    scene.frame->m_commands.clear();
    pStandard->SetTrackingMode(xtpTrackingKeyboard, TRUE, TRUE);
    EXPECT_EQ(pStandard->OnKeyDown('O', 0), 1);
    EXPECT_EQ(scene.frame->m_commands, std::vector<UINT>{12});
}

// With cues hidden until the keyboard is used, they show while a bar tracks
// and go when the tracking ends, whatever ends it.
TEST(OwnerKeys, KeyboardCuesGoWhenTrackingEnds)
{
    ToolBarKeysScene scene;
    ASSERT_NE(scene.frame.p, nullptr);
    CXTPCommandBars* pBars = scene.frame->Bars();
    CXTPToolBar* pAlign = scene.toolbars[1];
    const struct {
        const char* name;
        std::function<void()> end;
    } cases[] = {
        {"Escape", [&] { pAlign->OnKeyDown(VK_ESCAPE, 0); }},
        {"the end of tracking", [&] { pAlign->SetTrackingMode(xtpTrackingOff); }},
        {"all menus closed", [&] { pBars->CloseAllMenus(); }},
        {"a command run", [&] { pAlign->OnKeyDown(VK_RETURN, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pBars->SetKeyboardCuesState(TRUE, FALSE);
        ASSERT_TRUE(pBars->ActivateBarByKeyboard(pAlign, 0));
        EXPECT_TRUE(pAlign->IsKeyboardCuesVisible());
        c.end();
        EXPECT_FALSE(pAlign->IsTrackingMode());
        EXPECT_FALSE(pAlign->IsKeyboardCuesVisible());
    }
}
