// An open menu with its shadow, saved for a person to look at: layered strips
// (whose alpha the X server of the tests does not show) and the 2-pixel
// strips of a system without layered windows, painted in the button-shadow
// colour.
#include <gtest/gtest.h>

#include "CXTPColorManager.h"
#include "CXTPCommandBarsOptions.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "MessagePump.h"
#include "ShadowTestSupport.h"
#include "TestPaths.h"
#include "WindowCapture.h"

namespace {

// An open menu of four entries over the scene's frame with the scene's
// shadows; the screen around it is saved under the name and returned with the
// strips.
struct OpenMenu {
    testsupport::WindowCapture shot;
    CRect rcShot;
    CRect rcPopup;
    std::vector<CRect> strips;

    // The strips lie t pixels deep below the popup and to its right.
    void ExpectStripsBeside(int t) const
    {
        ASSERT_EQ(strips.size(), 2u);
        EXPECT_EQ(strips[0], CRect(rcPopup.left + t, rcPopup.bottom, rcPopup.right + t, rcPopup.bottom + t));
        EXPECT_EQ(strips[1], CRect(rcPopup.right, rcPopup.top + t, rcPopup.right + t, rcPopup.bottom));
    }

    // A screen rectangle in the shot's pixels.
    RECT InShot(CRect rc) const
    {
        rc.OffsetRect(-rcShot.TopLeft());
        return rc;
    }
};

OpenMenu ShowMenu(ShadowScene& scene, const wchar_t* pszName)
{
    OpenMenu menu;
    scene.pCommandBars->GetCommandBarsOptions()->nAnimationType = xtpAnimateNone;
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
    for (const wchar_t* pszCaption : {L"&Open Calendar", L"&Save As...", L"&Preview", L"E&xit"})
        pPopup->GetControls()->Add(xtpControlButton, ShadowSceneFrame::kFirstCommand)->SetCaption(pszCaption);
    if (pPopup->Popup(340, 340, nullptr)) {
        menu.rcPopup = WindowRect(pPopup->GetSafeHwnd());
        for (CXTPShadowWnd* pStrip : StripsOf(pPopup))
            menu.strips.push_back(WindowRect(pStrip->GetSafeHwnd()));
        testsupport::WindowCapture::WaitUntilShown(pPopup->GetSafeHwnd());
        menu.rcShot = menu.rcPopup;
        menu.rcShot.InflateRect(20, 20);
        menu.shot = testsupport::WindowCapture::FromScreen(menu.rcShot);
        menu.shot.SavePng(testsupport::TestOutputPath(pszName));
        pPopup->EndTracking();
    }
    pPopup->InternalRelease();
    testsupport::PumpMessages();
    return menu;
}

} // namespace

TEST(ShadowScreenshot, AnOpenMenuWithItsLayeredStrips)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    const OpenMenu menu = ShowMenu(scene, L"menu-shadow-layered.png");
    ASSERT_FALSE(menu.shot.IsEmpty());
    menu.ExpectStripsBeside(4);
    ASSERT_EQ(menu.strips.size(), 2u);
    const CRect& rc = menu.rcPopup;
    // The strips darken the frame beneath them (as black: this X server
    // shows no alpha), and the menu shows its captions.
    const CRect rcBeside = menu.InShot(CRect(rc.right + 8, rc.bottom + 8, rc.right + 9, rc.bottom + 9));
    const COLORREF clrBeneath = menu.shot.At(rcBeside.left, rcBeside.top);
    const auto brightness = [](COLORREF clr) { return GetRValue(clr) + GetGValue(clr) + GetBValue(clr); };
    for (const CRect& rcStrip : menu.strips) {
        const RECT rcInShot = menu.InShot(rcStrip);
        EXPECT_EQ(menu.shot.CountPixels(rcInShot, [&](COLORREF clr) { return brightness(clr) < brightness(clrBeneath); }),
                  rcStrip.Width() * rcStrip.Height());
    }
    EXPECT_TRUE(menu.shot.HasTextLikePixels(menu.InShot(rc), 20));
    // Closing the menu takes its strips away.
    EXPECT_TRUE(Strips().empty());
}

TEST(ShadowScreenshot, AnOpenMenuWithPlainStripsWhereLayeredWindowsAreMissing)
{
    LayeredEntry withheld(nullptr);
    ShadowScene scene;
    scene.UsePaintManager(new ShadowTheme(TRUE));
    const OpenMenu menu = ShowMenu(scene, L"menu-shadow-plain.png");
    ASSERT_FALSE(menu.shot.IsEmpty());
    menu.ExpectStripsBeside(2);
    ASSERT_EQ(menu.strips.size(), 2u);
    const CRect& rc = menu.rcPopup;
    // Both strips show in the button-shadow colour; the corner beside them does not.
    const COLORREF clrShadow = GetColorManager()->GetColor(COLOR_BTNSHADOW);
    for (const CRect& rcStrip : menu.strips)
        EXPECT_TRUE(menu.shot.IsMostlyColor(menu.InShot(rcStrip), clrShadow, 1.0, 0)) << rcStrip.left << "," << rcStrip.top;
    EXPECT_FALSE(menu.shot.IsMostlyColor(menu.InShot(CRect(rc.right, rc.top, rc.right + 2, rc.top + 2)), clrShadow, 1.0, 0));
    EXPECT_TRUE(menu.shot.HasTextLikePixels(menu.InShot(rc), 20));
}
