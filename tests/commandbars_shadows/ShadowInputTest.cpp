// Clicks on the strips of a popup, given as a user's mouse gives them
// (xdotool on the X display): they reach the window beneath the shadow.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "DesktopInput.h"
#include "MessagePump.h"
#include "ShadowTestSupport.h"

#include <windowsx.h>

namespace {

// A plain window that notes where it is pressed (screen coordinates) and how
// often it is released.
class ClickedWindow : public CWnd {
public:
    explicit ClickedWindow(const CRect& rc)
    {
        CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW)),
                 L"beneath", WS_POPUP | WS_VISIBLE, rc, nullptr, 0);
    }
    ~ClickedWindow() override { DestroyWindow(); }

    std::vector<CPoint> m_presses;
    size_t m_nReleases = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_LBUTTONDOWN) {
            CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            ClientToScreen(&point);
            m_presses.push_back(point);
        } else if (message == WM_LBUTTONUP) {
            ++m_nReleases;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

} // namespace

TEST(ShadowInput, AClickOnAStripReachesTheWindowBeneath)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    ClickedWindow beneath(CRect(0, 0, 280, 200));
    CXTPPopupBar* pPopup = scene.ShownPopup(CRect(40, 40, 140, 90));
    CXTPShadowManager::Instance().SetShadow(pPopup, CRect(0, 0, 0, 0));
    const std::vector<CXTPShadowWnd*> strips = StripsOf(pPopup);
    ASSERT_EQ(strips.size(), 2u);
    DesktopInput input(L"Default");

    // Points of the strip below (along it and near its end) and of the strip to the right.
    const CPoint points[] = {CPoint(90, 92), CPoint(141, 93), CPoint(142, 70)};
    for (size_t i = 0; i < std::size(points); ++i) {
        ASSERT_TRUE(WindowRect(strips[i < 2 ? 0 : 1]->GetSafeHwnd()).PtInRect(points[i])) << i;
        input.Click(points[i]);
        EXPECT_TRUE(testsupport::PumpMessagesUntil([&] { return beneath.m_nReleases > i; }, 5000)) << i;
    }
    EXPECT_EQ(beneath.m_presses, std::vector<CPoint>(std::begin(points), std::end(points)));
    input.MoveTo(POINT{1200, 1000});
    CXTPShadowManager::Instance().RemoveShadow(pPopup);
}
