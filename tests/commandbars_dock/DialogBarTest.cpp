// The dialog bar's own rules beside its borders: its size follows the row's
// length and the mode only below a caption, a copy keeps its client sizes, and
// a child given before the bar has a window becomes its child once it has one.
#include <gtest/gtest.h>

#include "CXTPDialogBar.h"
#include "DockTestFrame.h"

namespace {

// A frame with a dialog bar docked at nPosition whose docking client size is 120 x 80.
struct DialogBarScene {
    explicit DialogBarScene(int nPosition)
    {
        if (pFrame != nullptr)
            pBar = static_cast<CXTPDialogBar*>(
                pFrame->m_pCommandBars->AddToolBar(L"Outline", nPosition, RUNTIME_CLASS(CXTPDialogBar)));
        if (pBar != nullptr)
            pBar->SetDockingClientSize(CSize(120, 80));
    }
    DockTestFrame* pFrame = DockTestFrame::Make(900, 700);
    FrameCloser closer{pFrame};
    CXTPDialogBar* pBar = nullptr;
};

} // namespace

// Without a caption the size is the client size and the margins, whatever the
// length and the mode; with one, a stretched bar fills the length and no bar
// is longer than it.
TEST(DialogBar, ModeBitsApplyOnlyWithACaption)
{
    DialogBarScene scene(xtpBarTop);
    CXTPDialogBar* pBar = scene.pBar;
    ASSERT_NE(nullptr, pBar);
    const struct {
        int nLength;
        DWORD dwMode;
    } cases[] = {{500, LM_STRETCH | LM_HORZ}, {60, LM_HORZ}, {500, LM_STRETCH | LM_VERTDOCK}, {40, 0}};
    pBar->ShowCaption(FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "no caption, length " << c.nLength << ", mode " << c.dwMode);
        EXPECT_EQ(pBar->CalcDynamicLayout(c.nLength, c.dwMode), CSize(126, 86));
    }
    pBar->ShowCaption(TRUE);
    const int nCaption = pBar->CalcDynamicLayout(32000, LM_HORZ).cy - 86;
    EXPECT_GT(nCaption, 0);
    EXPECT_EQ(pBar->CalcDynamicLayout(500, LM_STRETCH | LM_HORZ), CSize(500, 86 + nCaption));
    EXPECT_EQ(pBar->CalcDynamicLayout(60, LM_HORZ), CSize(60, 86 + nCaption));
}

// A copy of the bar (a popup's bar is copied when its control is) sizes itself
// as the bar does.
TEST(DialogBar, ACopyKeepsTheClientSizes)
{
    DialogBarScene scene(xtpBarLeft);
    CXTPDialogBar* pBar = scene.pBar;
    ASSERT_NE(nullptr, pBar);
    pBar->SetFloatingClientSize(CSize(240, 160));
    auto* pCopy = DYNAMIC_DOWNCAST(CXTPDialogBar, pBar->Clone(FALSE));
    ASSERT_NE(nullptr, pCopy);
    EXPECT_EQ(pCopy->GetDockingClientSize(), CSize(120, 80));
    EXPECT_EQ(pCopy->GetFloatingClientSize(), CSize(240, 160));
    pCopy->InternalRelease();
}

// A child given to the bar before its window exists is placed in it when the
// window is made, below the caption.
TEST(DialogBar, AChildGivenBeforeTheWindowBecomesItsChild)
{
    DockTestFrame* pFrame = DockTestFrame::Make(900, 700);
    FrameCloser closer{pFrame};
    CStatic tree;
    ASSERT_TRUE(tree.Create(L"tree", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), pFrame, 300));
    auto* pBar = static_cast<CXTPDialogBar*>(RUNTIME_CLASS(CXTPDialogBar)->CreateObject());
    pBar->SetCommandBars(pFrame->m_pCommandBars);
    pBar->SetTitle(L"Outline");
    pBar->SetChild(tree.GetSafeHwnd());
    EXPECT_EQ(pBar->GetSafeHwnd(), nullptr);
    ASSERT_TRUE(pBar->SetPosition(xtpBarTop));
    pFrame->m_pCommandBars->RecalcFrameLayout(FALSE);
    EXPECT_EQ(::GetParent(tree.GetSafeHwnd()), pBar->GetSafeHwnd());
    EXPECT_NE(::GetWindowLongPtrW(tree.GetSafeHwnd(), GWL_STYLE) & WS_CHILD, 0);
    CRect rc;
    tree.GetWindowRect(&rc);
    pBar->ScreenToClient(&rc);
    EXPECT_EQ(rc.TopLeft(), CPoint(pBar->GetClientMargins().left, pBar->GetClientTop()));
    EXPECT_GT(pBar->GetClientTop(), pBar->GetClientMargins().top);
    pBar->GetDockBar()->RemoveCommandBar(pBar);
    tree.DestroyWindow();
    pBar->DestroyWindow();
    pBar->InternalRelease();
}
