// The paint manager's own rules: the command-bar font, the colour table, the
// theme factory and the animations.
#include <gtest/gtest.h>

#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPDefaultTheme.h"
#include "CXTPPopupBar.h"
#include "MemoryCanvas.h"

namespace {

// Each case pairs a menu-font height with the command-bar height the test expects: negative
// heights (character heights) smaller than 11 pixels are raised to -11, so -9 becomes -11, while
// -11 and -15 stay as they are; the positive 12 and the 0 pass through unchanged.
TEST(PaintManager, CommandBarFontFollowsTheMenuFontAtLeastElevenPixels)
{
    const struct {
        LONG menuHeight;
        LONG expected;
    } cases[] = {{-9, -11}, {-11, -11}, {-15, -15}, {12, 12}, {0, 0}};
    // The menu font carries a weight, italic and a face name, so the loop can check that these are
    // copied and only the height is adjusted.
    LOGFONT lfMenu{};
    lfMenu.lfWeight = FW_NORMAL;
    lfMenu.lfItalic = TRUE;
    ::lstrcpynW(lfMenu.lfFaceName, L"Tahoma", LF_FACESIZE);
    for (const auto& c : cases) {
        lfMenu.lfHeight = c.menuHeight;
        const LOGFONT lf = CXTPPaintManager::StandardFontFromMenuFont(lfMenu, 0);
        EXPECT_EQ(lf.lfHeight, c.expected) << "menu height " << c.menuHeight;
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_TRUE(lf.lfItalic);
        EXPECT_STREQ(lf.lfFaceName, L"Tahoma");
    }
}

TEST(PaintManager, TextHeightIsTheSpaceOfTheRegularFontPlusSix)
{
    // CreateTheme hands back an instance that the test releases with InternalRelease at its end.
    CXTPPaintManager* pPaintManager = CXTPPaintManager::CreateTheme(0);
    LOGFONT lf{};
    lf.lfHeight = -20;
    ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
    pPaintManager->SetCommandBarsFontIndirect(&lf);
    MemoryCanvas canvas(4, 4);
    // The space is measured in the regular font, so that font is selected first and the previous
    // one is selected back before the canvas goes.
    CFont* pOld = canvas.dc().SelectObject(pPaintManager->GetRegularFont());
    // Worked number: if the space in the 20-pixel Tahoma measures 24 pixels high, GetTextHeight
    // must return 30.
    EXPECT_EQ(pPaintManager->GetTextHeight(), canvas.dc().GetTextExtent(L" ", 1).cy + 6);
    canvas.dc().SelectObject(pOld);
    LOGFONT lfBold{};
    pPaintManager->GetRegularBoldFont()->GetLogFont(&lfBold);
    EXPECT_EQ(lfBold.lfWeight, FW_BOLD);
    // The bold font keeps the regular font's -20 height and changes only its weight.
    EXPECT_EQ(lfBold.lfHeight, -20);
    pPaintManager->InternalRelease();
}

// A caption of a bar docked at the side runs rotated and shows no "&" mark,
// also while mnemonics are underlined; horizontally the mark only underlines.
TEST(PaintManager, RotatedCaptionShowsNoMnemonicMark)
{
    CXTPPaintManager* pPaintManager = CXTPPaintManager::CreateTheme(0);
    MemoryCanvas canvas(4, 4);
    const CRect rc(0, 0, 200, 200);
    for (const BOOL bVert : {TRUE, FALSE}) {
        for (const BOOL bUnderline : {TRUE, FALSE}) {
            // The same caption is drawn with and without its "&", rotated and level, with
            // mnemonics underlined and not.
            const CSize marked = pPaintManager->DrawTextCaption(&canvas.dc(), L"&Format", rc, FALSE, bVert, FALSE,
                                                                FALSE, FALSE, bUnderline);
            const CSize plain = pPaintManager->DrawTextCaption(&canvas.dc(), L"Format", rc, FALSE, bVert, FALSE,
                                                               FALSE, FALSE, bUnderline);
            // The "&" never adds to the size in any of the four combinations, so a marked caption
            // measures the same as the plain one.
            EXPECT_EQ(plain, marked) << "vertical " << bVert << ", underline " << bUnderline;
        }
    }
    pPaintManager->InternalRelease();
}

TEST(PaintManager, ColorsByIndexAndNumbersOutsideTheTable)
{
    CXTPPaintManager* pPaintManager = CXTPPaintManager::CreateTheme(0);
    // RefreshMetrics fills the table from the system colours, which is why the button face equals
    // GetSysColor.
    pPaintManager->RefreshMetrics();
    EXPECT_EQ(pPaintManager->GetColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
    const int indices[] = {61, 5};
    const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    // The count 2 pairs the arrays by position: index 61 is given RGB(1, 2, 3) and index 5 is
    // given RGB(4, 5, 6).
    pPaintManager->SetColors(2, indices, values);
    EXPECT_EQ(pPaintManager->GetColor(61), RGB(1, 2, 3)) << "no custom value: the standard one";
    EXPECT_EQ(pPaintManager->GetColor(5), RGB(4, 5, 6));
    // Numbers outside 0 to 61 are colours themselves; nothing is read outside the table.
    for (int n : {62, 0x00123456, -1, -62})
        EXPECT_EQ(pPaintManager->GetColor(n), static_cast<COLORREF>(n)) << n;
    // The text colour and both ends of the face gradient read the table entries for button text,
    // face and shadow, so they follow the table.
    EXPECT_EQ(pPaintManager->GetTextColor(), pPaintManager->GetColor(COLOR_BTNTEXT));
    EXPECT_EQ(pPaintManager->GetFaceGradient().clrStart.GetColor(), pPaintManager->GetColor(COLOR_BTNFACE));
    EXPECT_EQ(pPaintManager->GetFaceGradient().clrEnd.GetColor(), pPaintManager->GetColor(COLOR_BTNSHADOW));
    pPaintManager->InternalRelease();
}

// The cases 0, 7 and -3 each still produce the default theme, which reports the number it was
// given and a theme value of 0.
TEST(PaintManager, SetThemeMakesTheGlobalInstanceAndKeepsTheNumber)
{
    const struct {
        int nTheme;
    } cases[] = {{0}, {7}, {-3}};
    for (const auto& c : cases) {
        CXTPPaintManager* pGlobal = CXTPPaintManager::SetTheme(c.nTheme);
        ASSERT_NE(pGlobal, nullptr);
        EXPECT_EQ(CXTPPaintManager::GetGlobal(), pGlobal);
        EXPECT_NE(dynamic_cast<CXTPDefaultTheme*>(pGlobal), nullptr) << c.nTheme;
        EXPECT_EQ(pGlobal->GetTheme(), c.nTheme);
        EXPECT_EQ(pGlobal->GetThemeValue(), 0);
        // A text height above 6 shows that the metrics were loaded, because the text height is the
        // height of a space plus 6.
        EXPECT_GT(pGlobal->GetTextHeight(), 6) << "SetTheme refreshes the new instance";
    }
    // After the release GetGlobal is null, and GetGlobalPaintManager then makes a theme-0 instance
    // and returns that same one on the next call.
    CXTPPaintManager::ReleaseGlobalPaintManager();
    EXPECT_EQ(CXTPPaintManager::GetGlobal(), nullptr);
    CXTPPaintManager* pDefault = CXTPPaintManager::GetGlobalPaintManager();
    EXPECT_EQ(pDefault->GetTheme(), 0);
    EXPECT_EQ(CXTPPaintManager::GetGlobalPaintManager(), pDefault);
    // This second release leaves the global empty for the tests that follow.
    CXTPPaintManager::ReleaseGlobalPaintManager();
}

TEST(PaintManager, AnimationsCopyTheSourceOnlyWithSteps)
{
    const int kinds[] = {xtpAnimateSlide, xtpAnimateUnfold, xtpAnimateFade};
    for (int nKind : kinds) {
        for (int nSteps : {0, -1, 2}) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << ", steps " << nSteps);
            CXTPPaintManager* pPaintManager = CXTPPaintManager::CreateTheme(0);
            // The first argument is the step count the cases vary: with 0 or -1 steps the
            // animation copies nothing at all.
            pPaintManager->SetAnimationDelay(nSteps, 0);
            // The target starts white: the nothing-copied check expects all 200 pixels of the 20 x
            // 10 rectangle to be white.
            MemoryCanvas source(20, 10);
            MemoryCanvas target(20, 10);
            source.dc().FillSolidRect(0, 0, 20, 10, RGB(200, 0, 0));
            pPaintManager->Animate(&target.dc(), &source.dc(), CRect(0, 0, 20, 10), nKind);
            const int nRed = target.Count(CRect(0, 0, 20, 10), RGB(200, 0, 0));
            if (nSteps <= 0)
                EXPECT_EQ(target.Count(CRect(0, 0, 20, 10), RGB(255, 255, 255)), 200) << "nothing copied";
            else
                EXPECT_EQ(nRed, 200) << "the last step shows the whole source";
            pPaintManager->InternalRelease();
        }
    }
}

// A menu of three 20-px rows over a 10-px wide picture, the middle one shown
// only because the menu is expanded: half way, that row is squeezed to half
// its height and the rows around it keep theirs, stacked from the top when
// the menu grew downwards and from the bottom when it grew upwards; the last
// step is the whole picture.
TEST(PaintManager, ExpandingUnfoldsOnlyTheAddedRows)
{
    const COLORREF kRed = RGB(200, 0, 0), kGreen = RGB(0, 200, 0), kBlue = RGB(0, 0, 200), kWhite = RGB(255, 255, 255);
    struct Case {
        const char* name;
        BOOL bDownward;
        COLORREF rows[6];   // the target's colour in each band of 10 px, top to bottom
    };
    // Downwards: red fills bands 0 and 1, the squeezed green row fills only band 2, blue fills
    // bands 3 and 4, and band 5 is still white. Upwards the whole stack is shifted down by one
    // band, leaving band 0 white.
    const Case cases[] = {
        {"downwards", TRUE, {kRed, kRed, kGreen, kBlue, kBlue, kWhite}},
        {"upwards", FALSE, {kWhite, kRed, kRed, kGreen, kBlue, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
        // The popup is given its own theme, which the test reads back to make the animation calls.
        pPopup->SetPaintManager(CXTPPaintManager::CreateTheme(0));
        CXTPPaintManager* pPaintManager = pPopup->GetPaintManager();
        // With two steps, step 1 is the half-way picture.
        pPaintManager->SetAnimationDelay(2, 0);
        MemoryCanvas source(10, 60);
        const COLORREF colours[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i) {
            CXTPControl* pControl = pPopup->GetControls()->Add(xtpControlButton, 100 + i);
            pControl->SetRect(CRect(0, i * 20, 10, i * 20 + 20));
            // Only the middle row is collapsed, and a collapsed row is the one that shows only
            // when the menu is expanded.
            pControl->SetCollapsed(i == 1);
            source.dc().FillSolidRect(0, i * 20, 10, 20, colours[i]);
        }
        MemoryCanvas target(10, 60);
        // At step 1 of 2, the 20-pixel green row is drawn only 10 pixels high.
        pPaintManager->AnimateExpandingStep(pPopup, &target.dc(), &source.dc(), c.bDownward, 1);
        for (int band = 0; band < 6; ++band)
            EXPECT_EQ(target.At(5, band * 10 + 5), c.rows[band]) << "band " << band;

        // The full animation ends on its last step, so each 10 x 20 row comes out as 200 pixels of
        // its own colour.
        pPaintManager->AnimateExpanding(pPopup, &target.dc(), &source.dc(), c.bDownward);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(target.Count(CRect(0, i * 20, 10, i * 20 + 20), colours[i]), 200) << "row " << i;
        pPopup->InternalRelease();
    }
}

} // namespace
