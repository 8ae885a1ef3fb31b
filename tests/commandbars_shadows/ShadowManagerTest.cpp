// The shadow manager in process: when popups get strips (the system's
// drop-shadow setting, the theme's own shadows and its switch, customize
// mode, layered windows withheld), where the strips lie, how they join and
// what they leave uncovered, how they follow their owner, and the alpha ramp
// read back from the strip's DIB section.
#include <gtest/gtest.h>

#include "CXTPControls.h"
#include "CXTPControlPopup.h"
#include "CXTPWindowHookManager.h"
#include "MessagePump.h"
#include "ShadowTestSupport.h"

namespace {

const CRect kPopup(10, 10, 110, 60);
const CRect kNoExclude(0, 0, 0, 0);

CXTPShadowManager& Manager()
{
    return CXTPShadowManager::Instance();
}

DWORD ExStyle(CWnd* pWnd)
{
    return static_cast<DWORD>(::GetWindowLongPtrW(pWnd->GetSafeHwnd(), GWL_EXSTYLE));
}

// Whether the strip shows the screen point: inside its window and its region.
bool Covers(CXTPShadowWnd* pStrip, CPoint ptScreen)
{
    const CRect rc = WindowRect(pStrip->GetSafeHwnd());
    if (!rc.PtInRect(ptScreen))
        return false;
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    const int nType = ::GetWindowRgn(pStrip->GetSafeHwnd(), hRgn);
    const bool bCovers = nType == ERROR || ::PtInRegion(hRgn, ptScreen.x - rc.left, ptScreen.y - rc.top);
    ::DeleteObject(hRgn);
    return bCovers;
}

} // namespace

TEST(ShadowManager, SystemShadowsNeedTheSettingAndThemeShadowsComeAlways)
{
    // The default theme (0) and the visual-style theme (3) draw no shadows of
    // their own; themes 1, 2 and 4 do, whatever the system's setting.
    struct Case {
        const char* name;
        CXTPPaintManager* (*make)();
        BOOL bSetting;
        size_t nStrips;
    };
    const auto theme0 = [] { return CXTPPaintManager::CreateTheme(0); };
    const auto theme3 = [] { return CXTPPaintManager::CreateTheme(3); };
    const auto themeShadows = []() -> CXTPPaintManager* { return new ShadowTheme(TRUE); };
    const auto theme1 = [] { return CXTPPaintManager::CreateTheme(1); };
    const auto theme2 = [] { return CXTPPaintManager::CreateTheme(2); };
    const auto theme4 = [] { return CXTPPaintManager::CreateTheme(4); };
    const Case cases[] = {
        {"theme 1, setting off", theme1, FALSE, 2}, {"theme 2, setting off", theme2, FALSE, 2},
        {"theme 4, setting off", theme4, FALSE, 2},
        {"default theme, setting off", theme0, FALSE, 0},  {"default theme, setting on", theme0, TRUE, 2},
        {"visual styles, setting off", theme3, FALSE, 0},  {"visual styles, setting on", theme3, TRUE, 2},
        {"theme shadows, setting off", themeShadows, FALSE, 2}, {"theme shadows, setting on", themeShadows, TRUE, 2},
    };
    for (const Case& c : cases) {
        DropShadowSetting setting(c.bSetting);
        ShadowScene scene;
        scene.UsePaintManager(c.make());
        CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);

        Manager().SetShadow(pPopup, kNoExclude);

        EXPECT_EQ(Strips().size(), c.nStrips) << c.name;
        Manager().RemoveShadow(pPopup);
        EXPECT_TRUE(Strips().empty()) << c.name;
    }
}

TEST(ShadowManager, LayeredStripsLieBelowAndRightOfThePopup)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);

    Manager().SetShadow(pPopup, kNoExclude);

    const std::vector<CXTPShadowWnd*> strips = StripsOf(pPopup);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(WindowRect(strips[0]->GetSafeHwnd()), CRect(14, 60, 114, 64));
    EXPECT_EQ(WindowRect(strips[1]->GetSafeHwnd()), CRect(110, 14, 114, 60));
    for (CXTPShadowWnd* pStrip : strips) {
        EXPECT_TRUE(pStrip->IsWindowVisible());
        EXPECT_EQ(ExStyle(pStrip),
                  static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST));
        EXPECT_EQ(::GetWindow(pStrip->GetSafeHwnd(), GW_OWNER), scene.pFrame->GetSafeHwnd());
        EXPECT_EQ(pStrip->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(112, 62)), HTTRANSPARENT);
    }
}

TEST(ShadowManager, WithoutLayeredWindowsOnlyThemeShadowsComeAsTwoPixelStrips)
{
    LayeredEntry withheld(nullptr);
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);
    Manager().SetShadow(pPopup, kNoExclude);
    EXPECT_TRUE(Strips().empty());

    scene.UsePaintManager(new ShadowTheme(TRUE));
    Manager().SetShadow(pPopup, kNoExclude);

    const std::vector<CXTPShadowWnd*> strips = StripsOf(pPopup);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(WindowRect(strips[0]->GetSafeHwnd()), CRect(12, 60, 112, 62));
    EXPECT_EQ(WindowRect(strips[1]->GetSafeHwnd()), CRect(110, 12, 112, 60));
    for (CXTPShadowWnd* pStrip : strips)
        EXPECT_EQ(ExStyle(pStrip) & (WS_EX_LAYERED | WS_EX_TRANSPARENT), 0u);
    Manager().RemoveShadow(pPopup);
}

TEST(ShadowManager, ThemeFlagOffAndCustomizeModeCastNoShadow)
{
    DropShadowSetting setting(TRUE);
    {
        ShadowScene scene;
        scene.UsePaintManager(new ShadowTheme(TRUE, FALSE));
        Manager().SetShadow(scene.ShownPopup(kPopup), kNoExclude);
        EXPECT_TRUE(Strips().empty());
    }
    ShadowScene scene;
    scene.UsePaintManager(new ShadowTheme(TRUE));
    scene.pCommandBars->SetCustomizeMode(TRUE);
    CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);
    Manager().SetShadow(pPopup, kNoExclude);
    // A control opened from a bar in customize mode.
    CXTPPopupBar* pBar = scene.ShownPopup(CRect(200, 10, 300, 40));
    auto* pControl = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 500));
    pControl->SetRect(CRect(2, 2, 60, 24));
    pControl->SetCommandBar(CXTPPopupBar::CreatePopupBar(scene.pCommandBars));
    pControl->GetCommandBar()->InternalRelease();
    Manager().SetShadowOfControl(pControl);
    EXPECT_TRUE(Strips().empty());
    scene.pCommandBars->SetCustomizeMode(FALSE);
}

TEST(ShadowManager, AControlsShadowHugsItAndGoesWithItsPopup)
{
    // Only themes with shadows of their own shadow controls.
    for (BOOL bThemeShadow : {FALSE, TRUE}) {
        DropShadowSetting setting(TRUE);
        ShadowScene scene;
        scene.UsePaintManager(new ShadowTheme(bThemeShadow));
        CXTPPopupBar* pBar = scene.ShownPopup(CRect(200, 10, 300, 40));
        auto* pControl = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(xtpControlPopup, 500));
        pControl->SetRect(CRect(2, 2, 60, 24));
        CXTPPopupBar* pDropDown = CXTPPopupBar::CreatePopupBar(scene.pCommandBars);
        pControl->SetCommandBar(pDropDown);
        pDropDown->InternalRelease();

        Manager().SetShadowOfControl(pControl);

        const std::vector<CXTPShadowWnd*> strips = StripsOf(pDropDown);
        ASSERT_EQ(strips.size(), bThemeShadow ? 2u : 0u);
        if (!bThemeShadow)
            continue;
        EXPECT_EQ(WindowRect(strips[0]->GetSafeHwnd()), CRect(206, 34, 264, 38));
        EXPECT_EQ(WindowRect(strips[1]->GetSafeHwnd()), CRect(260, 16, 264, 34));
        Manager().RemoveShadow(pDropDown);
        EXPECT_TRUE(Strips().empty());
    }
}

TEST(ShadowManager, StripsFollowTheirOwnerBeingHiddenShownAndDestroyed)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);
    Manager().SetShadow(pPopup, kNoExclude);
    ASSERT_EQ(StripsOf(pPopup).size(), 2u);

    pPopup->ShowWindow(SW_HIDE);
    for (CXTPShadowWnd* pStrip : StripsOf(pPopup))
        EXPECT_FALSE(pStrip->IsWindowVisible());
    pPopup->ShowWindow(SW_SHOWNA);
    for (CXTPShadowWnd* pStrip : StripsOf(pPopup))
        EXPECT_TRUE(pStrip->IsWindowVisible());

    // Both strips end in the owner's WM_DESTROY, each taking itself out of
    // the hook manager while it calls them.
    const HWND hPopup = pPopup->GetSafeHwnd();
    pPopup->DestroyWindow();
    EXPECT_TRUE(Strips().empty());
    EXPECT_EQ(CXTPWindowHookManager::Instance().Lookup(hPopup), nullptr);
    // Nothing is left for a later removal to trip over.
    Manager().RemoveShadow(pPopup);
}

TEST(ShadowManager, ThemeShadowsLeaveTheExcludedControlAndOpenPopupsUncovered)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    // The control that opened the popup sits under the right strip.
    const CRect rcControl(100, 30, 130, 50);
    for (BOOL bThemeShadow : {FALSE, TRUE}) {
        scene.UsePaintManager(new ShadowTheme(bThemeShadow));
        CXTPPopupBar* pPopup = scene.ShownPopup(kPopup);
        Manager().SetShadow(pPopup, rcControl);
        CXTPShadowWnd* pRight = StripsOf(pPopup)[1];
        EXPECT_EQ(Covers(pRight, CPoint(111, 40)), !bThemeShadow);
        EXPECT_TRUE(Covers(pRight, CPoint(111, 20)));
        Manager().RemoveShadow(pPopup);
    }

    // A later popup's strips leave the open popups uncovered.
    scene.UsePaintManager(new ShadowTheme(FALSE));
    CXTPPopupBar* pFirst = scene.ShownPopup(CRect(10, 100, 110, 150));
    Manager().SetShadow(pFirst, kNoExclude);
    CXTPPopupBar* pSecond = scene.ShownPopup(CRect(0, 60, 60, 120));
    Manager().SetShadow(pSecond, kNoExclude);
    CXTPShadowWnd* pRight = StripsOf(pSecond)[1];
    ASSERT_EQ(WindowRect(pRight->GetSafeHwnd()), CRect(60, 64, 64, 120));
    EXPECT_FALSE(Covers(pRight, CPoint(61, 110)));
    EXPECT_TRUE(Covers(pRight, CPoint(61, 90)));
    Manager().RemoveShadow(pFirst);
    Manager().RemoveShadow(pSecond);
}

TEST(ShadowManager, AStripMeetingTheEndOfAnotherIsLengthenedToJoinIt)
{
    DropShadowSetting setting(TRUE);
    ShadowScene scene;
    CXTPPopupBar* pParent = scene.ShownPopup(kPopup);   // strips (14,60)-(114,64), (110,14)-(114,60)
    Manager().SetShadow(pParent, kNoExclude);
    struct Case {
        CRect rcPopup;
        int nStrip;
        CRect rcJoined;
    };
    const Case cases[] = {
        // A right strip whose top meets the parent's bottom strip one pixel above its lower edge.
        {CRect(40, 59, 80, 90), 1, CRect(80, 55, 84, 90)},
        // A bottom strip whose left end meets the parent's right strip one pixel left of its outer edge.
        {CRect(109, 20, 150, 40), 0, CRect(104, 40, 154, 44)},
        // Elsewhere nothing changes.
        {CRect(200, 100, 240, 140), 0, CRect(204, 140, 244, 144)},
    };
    for (const Case& c : cases) {
        CXTPPopupBar* pPopup = scene.ShownPopup(c.rcPopup);
        Manager().SetShadow(pPopup, kNoExclude);
        EXPECT_EQ(WindowRect(StripsOf(pPopup)[c.nStrip]->GetSafeHwnd()), c.rcJoined) << c.nStrip;
        Manager().RemoveShadow(pPopup);
    }
    Manager().RemoveShadow(pParent);
}
