// The classic theme's pieces probed on 24-bit memory DCs; every expected
// colour is read from the paint manager.
#include <gtest/gtest.h>

#include "CXTPDefaultTheme.h"
#include "CXTPImageManager.h"
#include "CXTPControl.h"
#include "CXTPControls.h"
#include "CXTPPopupBar.h"
#include "ImageTestHelpers.h"
#include "MemoryCanvas.h"

#include <algorithm>

namespace {

// The fixture makes theme 0 through CreateTheme and refreshes its metrics before any test runs.
// Each test then compares pixels against colours read back from the same theme. The theme is
// released when the fixture is destroyed.
class DefaultTheme : public testing::Test {
protected:
    DefaultTheme() { m_pTheme->RefreshMetrics(); }
    ~DefaultTheme() override { m_pTheme->InternalRelease(); }

    // Expected colours come from the theme itself, so the checks follow whatever system colours
    // the metrics picked up.
    COLORREF Color(int nIndex) const { return m_pTheme->GetColor(nIndex); }

    // The member initializer runs before the constructor body, so m_pTheme is already set when
    // RefreshMetrics is called.
    CXTPDefaultTheme* m_pTheme = static_cast<CXTPDefaultTheme*>(CXTPPaintManager::CreateTheme(0));
};

TEST_F(DefaultTheme, ButtonFramesOfEachState)
{
    // Flat leaves the canvas untouched. Raised has the highlight on top and left and the shadow on
    // bottom and right. Sunken swaps the two. DitheredSunken is sunken with a checkered interior.
    enum Look { Flat, Raised, Sunken, DitheredSunken };
    // Some cases pass 2 rather than TRUE for bSelected or bPressed; the cases show that 2 still
    // draws a sunken frame.
    const struct {
        const char* name;
        BOOL bSelected, bPressed, bEnabled, bChecked, bPopuped;
        Look look;
    } cases[] = {
        {"idle", FALSE, FALSE, TRUE, FALSE, FALSE, Flat},
        {"hovered", TRUE, FALSE, TRUE, FALSE, FALSE, Raised},
        {"pressed under the mouse", TRUE, TRUE, TRUE, FALSE, FALSE, Sunken},
        {"executed (pressed 2)", FALSE, 2, TRUE, FALSE, FALSE, Sunken},
        {"popped", FALSE, FALSE, TRUE, FALSE, TRUE, Sunken},
        {"checked, idle", FALSE, FALSE, TRUE, TRUE, FALSE, DitheredSunken},
        {"checked, hovered", TRUE, FALSE, TRUE, TRUE, FALSE, Sunken},
        {"disabled", TRUE, FALSE, FALSE, FALSE, FALSE, Flat},
        {"disabled, checked", FALSE, FALSE, FALSE, TRUE, FALSE, Sunken},
        {"disabled, keyboard-selected", 2, FALSE, FALSE, FALSE, FALSE, Sunken},
    };
    const COLORREF clrBack = RGB(255, 255, 255);
    const COLORREF clrFace = Color(COLOR_BTNFACE);
    const COLORREF clrLight = Color(COLOR_BTNHIGHLIGHT);
    const COLORREF clrShadow = Color(COLOR_BTNSHADOW);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(30, 30);
        // A 30 x 30 canvas stays white around the frame rectangle.
        const CRect rc(4, 4, 27, 26);
        m_pTheme->DrawButtonFrame(&canvas.dc(), rc, c.bSelected, c.bPressed, c.bEnabled, c.bChecked, c.bPopuped,
                                  TRUE, 0);
        // These probe the left edge at (4, 9) and the right edge at (26, 21). Both points are away
        // from the corners, where the two edges meet.
        const COLORREF topLeft = canvas.At(rc.left, rc.top + 5);
        const COLORREF bottomRight = canvas.At(rc.right - 1, rc.bottom - 5);
        switch (c.look) {
        case Flat:
            EXPECT_EQ(topLeft, clrBack);
            EXPECT_EQ(bottomRight, clrBack);
            break;
        case Raised:
            EXPECT_EQ(topLeft, clrLight);
            EXPECT_EQ(bottomRight, clrShadow);
            break;
        case Sunken:
        case DitheredSunken:
            EXPECT_EQ(topLeft, clrShadow);
            EXPECT_EQ(bottomRight, clrLight);
            break;
        }
        const CRect rcInside(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1);
        // The inside is (5, 5)-(26, 25), so nInside is 21 x 20 = 420 pixels.
        const int nInside = rcInside.Width() * rcInside.Height();
        if (c.look == DitheredSunken) {
            // Neighbours alternate between the face and the highlight.
            EXPECT_NE(canvas.At(10, 10), canvas.At(11, 10));
            // Horizontal neighbours differ and diagonal ones match, which is a checkerboard. Every
            // inside pixel is face or highlight, and the face covers more than 140 of the 420.
            EXPECT_EQ(canvas.At(10, 10), canvas.At(11, 11));
            EXPECT_EQ(canvas.Count(rcInside, clrFace) + canvas.Count(rcInside, clrLight), nInside);
            EXPECT_GT(canvas.Count(rcInside, clrFace), nInside / 3);
        } else {
            EXPECT_EQ(canvas.Count(rcInside, clrBack), nInside) << "the face is left as it was";
        }
    }
}

TEST_F(DefaultTheme, DisabledIconIsEmbossedUnlessDisabledImagesAreUsed)
{
    CXTPImageManager images;
    HICON hIcon = MakeSolidIcon(16, 16, RGB(0, 0, 200));
    // A solid blue 16 x 16 icon is stored under command 100 at size 16.
    ASSERT_TRUE(images.StoreCommandImage(CXTPImageManagerIconHandle(hIcon), 100, 16, 16));
    ::DestroyIcon(hIcon);
    CXTPImageManagerIcon* pImage = images.GetImage(100, 16);
    ASSERT_NE(pImage, nullptr);

    MemoryCanvas canvas(30, 30);
    // With the third flag FALSE the image is drawn disabled.
    m_pTheme->DrawImage(&canvas.dc(), CPoint(5, 5), CSize(16, 16), pImage, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE);
    // The shadow silhouette on top, the highlight one pixel right and down.
    EXPECT_EQ(canvas.At(5, 5), Color(COLOR_BTNSHADOW));
    // The icon covers (5, 5)-(20, 20). The shadow reaches (20, 20), the highlight shows one pixel
    // further at (21, 21) and (21, 6), and (4, 4), outside both, stays white.
    EXPECT_EQ(canvas.At(20, 20), Color(COLOR_BTNSHADOW));
    EXPECT_EQ(canvas.At(21, 21), Color(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(21, 6), Color(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.At(4, 4), RGB(255, 255, 255));
    EXPECT_EQ(canvas.Count(CRect(0, 0, 30, 30), RGB(0, 0, 200)), 0) << "no colour of the icon itself";

    // With disabled images on, the generated grey image stands there instead.
    m_pTheme->GetOptionRecord()->bUseDisabledIcons = TRUE;
    // A fresh canvas, so nothing from the embossed draw remains.
    MemoryCanvas greyed(30, 30);
    m_pTheme->DrawImage(&greyed.dc(), CPoint(5, 5), CSize(16, 16), pImage, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE);
    EXPECT_NE(greyed.At(10, 10), RGB(0, 0, 200));
    EXPECT_NE(greyed.At(10, 10), RGB(255, 255, 255));
    // (21, 21) is only painted by the one-pixel highlight offset, so it staying white shows there
    // is no embossing.
    EXPECT_EQ(greyed.At(21, 21), RGB(255, 255, 255)) << "no embossing";

    // Enabled and idle: the icon as it is.
    MemoryCanvas normal(30, 30);
    m_pTheme->DrawImage(&normal.dc(), CPoint(5, 5), CSize(16, 16), pImage, FALSE, FALSE, TRUE, FALSE, FALSE, TRUE);
    // All 16 x 16 = 256 pixels under the icon keep its blue.
    EXPECT_EQ(normal.Count(CRect(5, 5, 21, 21), RGB(0, 0, 200)), 256);
}

TEST_F(DefaultTheme, TextHeightGripperIsAtLeastTwentyTwoPixels)
{
    const struct {
        LONG lfHeight;
    } cases[] = {{-8}, {-11}, {-24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lfHeight);
        LOGFONT lf{};
        lf.lfHeight = c.lfHeight;
        ::lstrcpynW(lf.lfFaceName, L"Tahoma", LF_FACESIZE);
        m_pTheme->SetCommandBarsFontIndirect(&lf);
        const int nTextHeight = m_pTheme->GetTextHeight();
        // The expected height is the text height plus 4, with a floor of 22. For example, a text
        // height of 20 gives 24, and any height below 18 gives 22. At exactly 18 both rules give
        // 22.
        const int h = nTextHeight >= 18 ? nTextHeight + 4 : 22;
        if (c.lfHeight == -8) {
            // The -8 font must come out below 18, so the floor branch is really exercised.
            ASSERT_LT(nTextHeight, 18);
        }
        MemoryCanvas canvas(20, 40);
        // With FALSE the gripper is only measured, so the 20 x 40 canvas keeps all 800 white
        // pixels.
        EXPECT_EQ(m_pTheme->DrawFloatingGripper(&canvas.dc(), nullptr, FALSE), CSize(6, h));
        EXPECT_EQ(canvas.Count(CRect(0, 0, 20, 40), RGB(255, 255, 255)), 800) << "measuring draws nothing";
        EXPECT_EQ(m_pTheme->DrawFloatingGripper(&canvas.dc(), nullptr, TRUE), CSize(6, h));
        // A raised line from (3, 3) to (6, h).
        EXPECT_EQ(canvas.At(3, 3), Color(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.At(5, h - 1), Color(COLOR_BTNSHADOW));
        // (4, h) lies just under the line's end and must stay white.
        EXPECT_EQ(canvas.At(4, h), RGB(255, 255, 255));
    }
}

TEST_F(DefaultTheme, ComboDropDownButtonWidthFollowsTheAverageCharacterWidth)
{
    const struct {
        int nAveCharWidth;
        int nButtonWidth;
    } cases[] = {{4, 15}, {8, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nAveCharWidth);
        MemoryCanvas canvas(40, 30);
        CFont font;
        font.CreateFont(-13, c.nAveCharWidth, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        CFont* pOld = canvas.dc().SelectObject(&font);
        TEXTMETRICW tm{};
        ::GetTextMetricsW(canvas.dc(), &tm);
        // If the font mapper gave a different average width, the case would not test its input, so
        // the test stops here.
        ASSERT_EQ(tm.tmAveCharWidth, c.nAveCharWidth);
        const int nWidth = CXTPDefaultTheme::ComboDropDownWidth(&canvas.dc());
        // The old font is put back before the button is drawn.
        canvas.dc().SelectObject(pOld);
        EXPECT_EQ(nWidth, c.nButtonWidth);

        // The button, selected: face inside a highlight-over-shadow frame, and the glyph.
        const CRect rcButton(40 - nWidth, 2, 40, 24);
        m_pTheme->DrawComboBoxButton(&canvas.dc(), rcButton, TRUE, TRUE, FALSE);
        const CRect rcFace(rcButton.left + 1, rcButton.top + 2, rcButton.right - 2, rcButton.bottom - 2);
        EXPECT_EQ(canvas.At(rcFace.left, rcFace.top + 3), Color(COLOR_BTNHIGHLIGHT));
        EXPECT_EQ(canvas.At(rcFace.right - 1, rcFace.top + 3), Color(COLOR_BTNSHADOW));
        EXPECT_EQ(canvas.At(rcFace.left + 2, rcFace.top + 2), Color(COLOR_BTNFACE));
        EXPECT_GT(canvas.Count(rcFace, Color(COLOR_BTNTEXT)), 4) << "the drop-down glyph";
        // The pixel just left of the button stays white, so nothing is drawn outside it.
        EXPECT_EQ(canvas.At(rcButton.left - 1, rcButton.top + 5), RGB(255, 255, 255));
    }
}

} // namespace

TEST(DefaultThemeMenuRow, ADoubleGutterShowsTheCheckBesideTheImageAndRightToLeftTurnsTheMark)
{
    constexpr int kCommand = 1000;
    constexpr COLORREF kIconColour = RGB(200, 40, 40);
    const struct {
        BOOL bDoubleGutter;
        BOOL bRightToLeft;
    } cases[] = {{FALSE, FALSE}, {TRUE, FALSE}, {TRUE, TRUE}};
    int nSingleWidth = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "double " << c.bDoubleGutter << " rtl " << c.bRightToLeft);
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
        // Release runs even when an ASSERT returns early. It destroys the window only if one was
        // created, then releases the bar.
        struct Release {
            CXTPPopupBar* p;
            ~Release()
            {
                if (p->GetSafeHwnd() != nullptr)
                    p->DestroyWindow();
                p->InternalRelease();
            }
        } release{pPopup};
        pPopup->SetPaintManager(CXTPPaintManager::CreateTheme(0));
        auto* pImages = new CXTPImageManager;
        HICON hIcon = MakeIcon(16, 16, [&](int, int) { return kIconColour; });
        pImages->StoreCommandImage(CXTPImageManagerIconHandle(hIcon), kCommand, 16, 16);
        ::DestroyIcon(hIcon);
        pPopup->SetImageManager(pImages);
        pPopup->SetDoubleGripper(c.bDoubleGutter);
        if (c.bRightToLeft) {
            // Only the right-to-left case creates a window, with WS_EX_LAYOUTRTL. The other cases
            // draw without one.
            ASSERT_TRUE(pPopup->CreateEx(WS_EX_LAYOUTRTL, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10),
                                         nullptr, 0));
        }
        CXTPControl* pRow = pPopup->GetControls()->Add(xtpControlButton, kCommand);
        pRow->SetCaption(L"Row");
        pRow->SetChecked(TRUE);

        CXTPPaintManager* pPaintManager = pPopup->GetPaintManager();
        MemoryCanvas probe(10, 10);
        // With FALSE the row is only measured.
        const CSize sz = pPaintManager->DrawControlPopupParent(&probe.dc(), pRow, FALSE);
        // A gutter is the text height but at least 20 pixels wide.
        const int g = std::max(pPaintManager->GetTextHeight(), 20);
        // The single-gutter case comes first in the cases, so nSingleWidth is set before the
        // double cases compare against it.
        if (!c.bDoubleGutter)
            nSingleWidth = sz.cx;
        else
            EXPECT_EQ(sz.cx, nSingleWidth + g) << "the caption starts after two gutters";
        // The canvas leaves a 3-pixel margin on every side, and the row is placed at (3, 3) to
        // match.
        MemoryCanvas canvas(sz.cx + 6, sz.cy + 6);
        pRow->SetRect(CRect(3, 3, 3 + sz.cx, 3 + sz.cy));
        pPaintManager->DrawControlPopupParent(&canvas.dc(), pRow, TRUE);

        const CRect rc = pRow->GetRect();
        // The first gutter is a g x g square at the row's left, centred vertically. For example, a
        // row height of 24 with g = 20 starts it 2 pixels down.
        const CRect rcFirst(rc.left, rc.top + (rc.Height() - g) / 2, rc.left + g, rc.top + (rc.Height() - g) / 2 + g);
        // The second gutter starts one pixel past the end of the first.
        const CRect rcSecond = rcFirst + CPoint(g + 1, 0);
        const CPoint cf = rcFirst.CenterPoint();
        const COLORREF clrMark = pPaintManager->GetColor(COLOR_BTNTEXT);
        // The checked frame (sunken) stays round the first gutter.
        EXPECT_EQ(canvas.At(rcFirst.left, cf.y), pPaintManager->GetColor(COLOR_BTNSHADOW));
        if (!c.bDoubleGutter) {
            EXPECT_EQ(canvas.Count(rcFirst, clrMark), 0) << "the image stands for the check";
            EXPECT_GT(canvas.Count(rcFirst, kIconColour), 0);
            continue;
        }
        EXPECT_EQ(canvas.Count(rcFirst, kIconColour), 0);
        EXPECT_GT(canvas.Count(rcSecond, kIconColour), 0) << "the image moved to the second gutter";
        // The 7 x 7 box around the first gutter's centre must hold exactly 14 pixels of the mark
        // colour.
        EXPECT_EQ(canvas.Count(CRect(cf.x - 4, cf.y - 4, cf.x + 3, cf.y + 3), clrMark), 2 * 7) << "a check mark";
        // The mark's turning point: (cx - 2, cy + 1) left to right, (cx, cy + 1) right to left.
        EXPECT_EQ(canvas.At(cf.x - 2, cf.y + 1) == clrMark, !c.bRightToLeft);
        // !! turns the BOOL into a bool, so it compares equal to the pixel test.
        EXPECT_EQ(canvas.At(cf.x, cf.y + 1) == clrMark, !!c.bRightToLeft);
    }
}
