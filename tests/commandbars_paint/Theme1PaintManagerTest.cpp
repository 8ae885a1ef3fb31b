// Theme 1 probed on 24-bit memory DCs: its highlight rectangles, menu rows
// with their icon column and check marks, the edit and combo boxes with
// their label and drop-down button widths, and its icons by state. Expected
// colours are read from the theme.
#include <gtest/gtest.h>

#include "CXTObjectSelector.h"
#include "CXTPControlComboBox.h"
#include "CXTPControlEdit.h"
#include "CXTPImageManagerIcon.h"
#include "ThemeTestSupport.h"

#include <functional>
#include <vector>

namespace {

using Theme1 = ThemeProbe<CXTPTheme1PaintManager>;

// A case with this index expects the probed spot to stay the canvas's white.
constexpr int kNone = -2;

TEST(Theme1, ButtonFramesFillAndFrameInTheToolkitColours)
{
    Theme1* pTheme = new Theme1;
    // nFill and nFrame are indices into the theme's colour table. Some BOOL fields take the value
    // 2 to mark the "executed" and keyboard-selected states, which TRUE cannot express.
    const struct {
        const char* name;
        BOOL bSelected, bPressed, bEnabled, bChecked, bPopuped;
        int nPosition, nFill, nFrame;
    } cases[] = {
        {"idle", FALSE, FALSE, TRUE, FALSE, FALSE, xtpBarTop, kNone, kNone},
        {"hot", TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTop, 31, 32},
        {"pressed under the mouse", TRUE, TRUE, TRUE, FALSE, FALSE, xtpBarTop, 33, 50},
        {"executed", FALSE, 2, TRUE, FALSE, FALSE, xtpBarTop, 33, 50},
        {"popped", FALSE, FALSE, TRUE, FALSE, TRUE, xtpBarTop, 30, 43},
        {"checked", FALSE, FALSE, TRUE, TRUE, FALSE, xtpBarTop, 36, 50},
        {"checked and hot", TRUE, FALSE, TRUE, TRUE, FALSE, xtpBarTop, 33, 37},
        {"disabled", TRUE, FALSE, FALSE, FALSE, FALSE, xtpBarTop, kNone, kNone},
        {"disabled and checked", FALSE, FALSE, FALSE, TRUE, FALSE, xtpBarTop, 36, 58},
        {"disabled and checked on a popup", FALSE, FALSE, FALSE, TRUE, FALSE, xtpBarPopup, kNone, 58},
        {"disabled, keyboard-selected", 2, FALSE, FALSE, FALSE, FALSE, xtpBarTop, 31, 32},
        {"disabled, keyboard-selected on a popup", 2, FALSE, FALSE, FALSE, FALSE, xtpBarPopup, 41, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryCanvas canvas(30, 30);
        const CRect rc(4, 4, 26, 26);
        pTheme->DrawButtonFrame(&canvas.dc(), rc, c.bSelected, c.bPressed, c.bEnabled, c.bChecked, c.bPopuped, TRUE,
                                c.nPosition);
        const COLORREF white = RGB(255, 255, 255);
        // The point (15, 15) lies in the middle of the 4-to-26 rectangle, so it shows the fill.
        EXPECT_EQ(canvas.At(15, 15), c.nFill == kNone ? white : pTheme->GetColor(c.nFill)) << "fill";
        // These are the midpoints of the four edges: column 4, row 4, column 25 and row 25, which
        // are the rectangle's outermost pixels.
        for (const CPoint& pt : {CPoint(rc.left, 15), CPoint(15, rc.top), CPoint(rc.right - 1, 15), CPoint(15, rc.bottom - 1)})
            EXPECT_EQ(canvas.At(pt.x, pt.y), c.nFrame == kNone ? white : pTheme->GetColor(c.nFrame)) << "frame";
        // The pixel just left of the rectangle stays white, so the frame is drawn inside the
        // rectangle and not around it.
        EXPECT_EQ(canvas.At(rc.left - 1, 15), white);
    }
    pTheme->InternalRelease();
}

// A menu row of a 16 x 16 icon size in a text height of 20.
class Theme1MenuRow : public testing::Test {
protected:
    // A text height of 20 together with the 16-pixel icons gives the row height and gutter widths
    // that the tests below expect.
    Theme1MenuRow() { m_pTheme->SetTextHeight(20); }
    // Only the popup is released here.
    ~Theme1MenuRow() override { m_pPopup->InternalRelease(); }

    ProbeControl* AddRow(int nId, LPCTSTR lpszCaption)
    {
        auto* pControl = new ProbeControl;
        pControl->SetType(xtpControlButton);
        m_pPopup->GetControls()->AddControl(pControl, nId);
        pControl->SetCaption(lpszCaption);
        return pControl;
    }

    // Members are initialised in declaration order, so m_pTheme already exists when MakePopup
    // passes it to the popup.
    Theme1* m_pTheme = new Theme1;
    ThemeTestPopup* m_pPopup = MakePopup();

private:
    ThemeTestPopup* MakePopup()
    {
        auto* pPopup = new ThemeTestPopup(m_pTheme);
        auto* pImages = new CXTPImageManager;
        // An icon without black, so that a check mark is told apart from it.
        HICON hIcon = MakeIcon(16, 16, [](int, int) { return RGB(40, 160, 220); });
        // The icon is stored under command 1000, so only a row with id 1000 shows an image; rows
        // with id 0 or 2000 have none.
        pImages->StoreCommandImage(CXTPImageManagerIconHandle(hIcon), 1000, 16, 16);
        ::DestroyIcon(hIcon);
        pPopup->SetImageManager(pImages);
        return pPopup;
    }
};

TEST_F(Theme1MenuRow, GutterHeightAndCaptionStart)
{
    ProbeControl* pRow = AddRow(1000, L"|||");
    MemoryCanvas canvas(200, 40);
    // Drawing with FALSE measures the row and returns its size: 22 is the icon's 16 plus 6, which
    // is taller than the 20 text height.
    const CSize szSingle = m_pTheme->DrawControlPopupParent(&canvas.dc(), pRow, FALSE);
    EXPECT_EQ(szSingle.cy, 22) << "the icon's height + 6 over a text height of 20";
    EXPECT_EQ(m_pTheme->GetPopupIconColumnWidth(m_pPopup), 25);

    m_pPopup->SetDoubleGripper(TRUE);
    const CSize szDouble = m_pTheme->DrawControlPopupParent(&canvas.dc(), pRow, FALSE);
    // The double gripper adds a second gutter of 24, so the icon column grows from 25 to 49.
    EXPECT_EQ(szDouble.cx - szSingle.cx, 24) << "the caption moves by a second gutter of 24";
    EXPECT_EQ(m_pTheme->GetPopupIconColumnWidth(m_pPopup), 49);
    m_pPopup->SetDoubleGripper(FALSE);

    // The caption begins 8 pixels after the gutter.
    pRow->SetRect(CRect(0, 5, 200, 27));
    // This time the row is drawn, inside rows 5 to 27, so the caption can be found in the pixels.
    m_pTheme->DrawControlPopupParent(&canvas.dc(), pRow, TRUE);
    const COLORREF clrText = m_pTheme->GetColor(44);
    int nFirstText = -1;
    // The columns are scanned from the left for the first one holding any pixel in the text
    // colour.
    for (int x = 0; x < 200 && nFirstText < 0; ++x)
        if (canvas.Count(CRect(x, 5, x + 1, 27), clrText) > 0)
            nFirstText = x;
    EXPECT_GE(nFirstText, 24 + 8);
    // The caption should start at the 24-pixel gutter plus 8, that is 32, with up to 2 pixels of
    // slack for where the glyph's first ink falls.
    EXPECT_LE(nFirstText, 24 + 8 + 2);
}

TEST_F(Theme1MenuRow, CheckMarksWithAndWithoutAnImage)
{
    const COLORREF black = RGB(0, 0, 0);
    const CRect rcRow(0, 0, 150, 22);
    // The check box: 20 x 20, centred in the first gutter of 24.
    const CRect rcCheck(2, 1, 22, 21);
    const CRect rcInside(rcCheck.left + 1, rcCheck.top + 1, rcCheck.right - 1, rcCheck.bottom - 1);
    // Without an image a mark is drawn. A single image column shows the image instead of a mark.
    // With a double column the mark appears as well.
    const struct {
        const char* name;
        int nId;
        BOOL bDouble;
        bool bMark;
    } cases[] = {
        {"no image", 0, FALSE, true},
        {"an image", 1000, FALSE, false},
        {"an image in a double icon column", 1000, TRUE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is emptied so that each case draws exactly one row.
        m_pPopup->GetControls()->RemoveAll();
        ProbeControl* pRow = AddRow(c.nId, L"Checked");
        pRow->SetChecked(TRUE);
        pRow->SetRect(rcRow);
        m_pPopup->SetDoubleGripper(c.bDouble);
        MemoryCanvas canvas(150, 22);
        m_pTheme->DrawControlPopupParent(&canvas.dc(), pRow, TRUE);
        // The check box takes the checked-button colours, frame 50 and fill 36, the same pair as
        // the "checked" button-frame case.
        EXPECT_EQ(canvas.At(rcCheck.left, 10), m_pTheme->GetColor(50)) << "the frame of the checked state";
        EXPECT_EQ(canvas.At(rcCheck.left + 1, rcCheck.top + 1), m_pTheme->GetColor(36));
        // The stored icon has no black pixels, so any black inside the frame must come from the
        // check mark.
        EXPECT_EQ(canvas.Count(rcInside, black) > 0, c.bMark);
    }
}

// A box whose selection a test sets directly.
template <class Box>
class ProbeBox : public Box {
public:
    // The selection field is set directly, so that the hot state can be drawn without any mouse
    // input.
    void SetSelectedState(int nSelected) { this->m_bSelected = nSelected; }
};

// Boxes on a popup and on a toolbar, measured and drawn.
class Theme1Boxes : public Theme1MenuRow {
protected:
    template <class Box>
    ProbeBox<Box>* AddBox(CXTPCommandBar* pBar, LPCTSTR lpszCaption)
    {
        auto* pBox = new ProbeBox<Box>;
        // Boxes use id 2000, which has no stored image.
        pBar->GetControls()->AddControl(pBox, 2000);
        pBox->SetCaption(lpszCaption);
        return pBox;
    }
};

TEST_F(Theme1Boxes, ComboDropDownButtonWidthFollowsTheIconFont)
{
    const struct {
        int nAveCharWidth, nButtonWidth;
    } cases[] = {{5, 15}, {8, 20}};
    auto* pCombo = AddBox<CXTPControlComboBox>(m_pPopup, L"Font");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nAveCharWidth);
        // Only the font's average character width changes between cases: 5 should give a 15-pixel
        // button and 8 a 20-pixel one.
        m_pTheme->SetIconFont(-13, c.nAveCharWidth);
        MemoryCanvas canvas(10, 10);
        // A measuring draw, with FALSE, is what sets the thumb width that the next line reads.
        m_pTheme->DrawControlComboBox(&canvas.dc(), pCombo, FALSE);
        EXPECT_EQ(pCombo->GetThumbWidth(), c.nButtonWidth);
    }
}

TEST_F(Theme1Boxes, LabelWidthsOnAPopupAndOnAToolbar)
{
    auto* pEdit = AddBox<CXTPControlEdit>(m_pPopup, L"&Find what");
    MemoryCanvas canvas(10, 10);
    int nCaption = 0;
    {
        // The caption is measured in the regular font and without its "&", because the mark takes
        // no width.
        CXTObjectSelector font(&canvas.dc(), m_pTheme->GetRegularFont());
        nCaption = canvas.dc().GetTextExtent(CString(L"Find what")).cx;
    }
    const CSize sz = m_pTheme->DrawControlEdit(&canvas.dc(), pEdit, FALSE);
    // Worked number: a 50-pixel caption gives a label of 25 + 50 + 12 = 87 on a popup.
    EXPECT_EQ(pEdit->GetLabelWidth(), 25 + nCaption + 12) << "icon column, caption and 12 on a popup";
    // On a popup the measured width is the box plus its label.
    EXPECT_EQ(sz.cx, pEdit->GetWidth() + pEdit->GetLabelWidth());

    // Elsewhere the label takes the caption and 5 when the box shows it.
    ThemeTestBar toolBar(new Theme1, xtpBarTypeNormal, xtpBarTop);
    auto* pBarEdit = AddBox<CXTPControlEdit>(&toolBar, L"Find what");
    for (BOOL bShow : {TRUE, FALSE}) {
        pBarEdit->ShowLabel(bShow);
        const CSize szBar = toolBar.GetPaintManager()->DrawControlEdit(&canvas.dc(), pBarEdit, FALSE);
        // On a toolbar the label is the caption plus 5 when shown and 0 when hidden, while the
        // measured width stays the box width in both cases.
        EXPECT_EQ(pBarEdit->GetLabelWidth(), bShow ? nCaption + 5 : 0);
        EXPECT_EQ(szBar.cx, pBarEdit->GetWidth());
    }
}

TEST_F(Theme1Boxes, BoxesOnAPopupByState)
{
    auto* pCombo = AddBox<CXTPControlComboBox>(m_pPopup, L"Size");
    MemoryCanvas canvas(220, 30);
    // A measuring draw runs first, to learn the label and button widths before the rectangle is
    // placed.
    m_pTheme->DrawControlComboBox(&canvas.dc(), pCombo, FALSE);
    const int nLabel = pCombo->GetLabelWidth();
    const int nButton = pCombo->GetThumbWidth();
    // The box gets 100 pixels after the label, and the drop-down button takes the right end of it.
    const CRect rc(0, 2, nLabel + 100, 24);
    pCombo->SetRect(rc);
    const CRect rcBox(rc.left + nLabel, rc.top, rc.right, rc.bottom);
    const CRect rcButton(rc.right - nButton, rc.top, rc.right, rc.bottom);
    // The three last fields are colour indices for the box frame and for the button's outer and
    // inner pixels.
    const struct {
        const char* name;
        int nSelected;
        BOOL bEnabled;
        int nBoxFrame, nButtonOuter, nButtonInner;
    } cases[] = {
        {"idle", 0, TRUE, 53, COLOR_WINDOW, 53},
        {"hot", 1, TRUE, 32, 32, 31},
        {"disabled", 0, FALSE, 40, COLOR_BTNFACE, COLOR_BTNFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The canvas is repainted white before each case, so pixels left by the previous state
        // cannot pass a check.
        canvas.dc().FillSolidRect(0, 0, 220, 30, RGB(255, 255, 255));
        pCombo->SetSelectedState(c.nSelected);
        pCombo->SetEnabled(c.bEnabled);
        m_pTheme->DrawControlComboBox(&canvas.dc(), pCombo, TRUE);
        // The top row, 20 pixels into the box, is the box frame; 5 pixels lower is the box's
        // inside.
        EXPECT_EQ(canvas.At(rcBox.left + 20, rcBox.top), m_pTheme->GetColor(c.nBoxFrame)) << "box frame";
        EXPECT_EQ(canvas.At(rcBox.left + 20, rcBox.top + 5), m_pTheme->GetColor(c.bEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
        // When hot, the button's outer colour is read on its left edge; otherwise it is read one
        // pixel in, at (1, 1).
        if (c.nSelected)
            EXPECT_EQ(canvas.At(rcButton.left, rcButton.top + 5), m_pTheme->GetColor(c.nButtonOuter));
        else
            EXPECT_EQ(canvas.At(rcButton.left + 1, rcButton.top + 1), m_pTheme->GetColor(c.nButtonOuter));
        EXPECT_EQ(canvas.At(rcButton.left + 2, rcButton.top + 2), m_pTheme->GetColor(c.nButtonInner));
    }
}

} // namespace

namespace {

// Entries of the customize pages' lists: the icon column, the selection, and
// the box of an edit entry after its caption.
TEST(Theme1, ListRowsOfTheCustomizePages)
{
    Theme1 theme;
    theme.SetTextHeight(20);
    // The bar has its own Theme1, but the rows are drawn with theme, whose text height is 20.
    ThemeTestBar bar(new Theme1, xtpBarTypePopup, xtpBarPopup);
    ProbeControl* pCommand = bar.AddControl(xtpControlButton, 0, L"Command");
    ProbeControl* pEdit = bar.AddControl(xtpControlEdit, 0, L"Find");
    const CRect rc(0, 0, 200, 22);
    // g is the gutter width of 24 that DrawListBoxControl is expected to return.
    const int g = 24;   // the text height + 4 over the 16-pixel icons + 4
    for (BOOL bSelected : {FALSE, TRUE}) {
        SCOPED_TRACE(bSelected ? "selected" : "not selected");
        MemoryCanvas canvas(200, 22);
        EXPECT_EQ(theme.DrawListBoxControl(&canvas.dc(), pCommand, rc, bSelected, TRUE, nullptr), CSize(g, 22));
        // At x = 150, a selected row shows frame 32 on its top row and fill 31 in its middle, the
        // same colours as a hot button. An unselected row shows background 41 in both places.
        EXPECT_EQ(canvas.At(150, 0), theme.GetColor(bSelected ? 32 : 41));
        EXPECT_EQ(canvas.At(150, 11), theme.GetColor(bSelected ? 31 : 41));
        if (!bSelected) {
            // The icon column's colour 30 is checked only on an unselected row.
            EXPECT_EQ(canvas.At(g / 2, 11), theme.GetColor(30)) << "the icon column";
        }
    }
    MemoryCanvas canvas(200, 22);
    theme.DrawListBoxControl(&canvas.dc(), pEdit, rc, FALSE, TRUE, nullptr);
    int nCaption = 0;
    {
        CXTObjectSelector font(&canvas.dc(), theme.GetRegularFont());
        nCaption = canvas.dc().GetTextExtent(CString(L"Find")).cx;
    }
    // The edit entry's box starts 13 pixels after its caption, which itself follows the gutter.
    const int nBoxLeft = g + nCaption + 13;
    EXPECT_EQ(canvas.At(nBoxLeft, 11), theme.GetColor(COLOR_BTNFACE)) << "the box's frame";
    EXPECT_EQ(canvas.At(nBoxLeft + 5, 11), theme.GetColor(COLOR_WINDOW));
    // Two pixels before the box, the row background 41 still shows.
    EXPECT_EQ(canvas.At(nBoxLeft - 2, 11), theme.GetColor(41));
}

} // namespace

namespace {

// The pixels an icon drawing leaves on a white 24 x 24 canvas.
std::vector<COLORREF> Drawn(const std::function<void(CDC*)>& draw)
{
    // The canvas is read row by row, so the pixel at (x, y) ends up at index y * 24 + x.
    MemoryCanvas canvas(24, 24);
    draw(&canvas.dc());
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            pixels.push_back(canvas.At(x, y));
    return pixels;
}

// Theme 1's icons: faded at rest; under the mouse the full image one pixel up
// and left over its shadow one pixel down and right; disabled, an image tinted
// in the face gradient's colours. Each state shows the image the icon makes
// for it, where the state puts it.
TEST(Theme1, IconsFadeAtRestLiftOverTheirShadowAndTintWhenDisabled)
{
    Theme1 theme;
    auto* pImages = new CXTPImageManager;
    // The left half of the icon is red and the right half blue, so a shifted or tinted drawing
    // differs from the plain one.
    HICON hIcon = MakeIcon(16, 16, [](int x, int) { return x < 8 ? RGB(200, 40, 40) : RGB(40, 40, 200); });
    pImages->StoreCommandImage(CXTPImageManagerIconHandle(hIcon), 1000, 16, 16);
    ::DestroyIcon(hIcon);
    CXTPImageManagerIcon* pIcon = pImages->GetImage(1000, 16);
    ASSERT_NE(pIcon, nullptr);
    const CPoint pt(4, 4);
    const CSize sz(16, 16);
    // state draws the icon through the theme with only the selected and enabled flags varied.
    const auto state = [&](BOOL bSelected, BOOL bEnabled) {
        return Drawn([&](CDC* pDC) { theme.DrawImage(pDC, pt, sz, pIcon, bSelected, FALSE, bEnabled, FALSE, FALSE, FALSE); });
    };
    // image returns a drawer for one of the icon's images at a given point. It holds that handle
    // by reference, so each drawer is used right away, inside the same expression.
    const auto image = [&](CXTPImageManagerIconHandle& hImage, CPoint at) {
        return [&hImage, at, pIcon](CDC* pDC) { pIcon->Draw(pDC, at, hImage, 16, 16); };
    };
    const auto normal = Drawn(image(pIcon->GetIcon(), pt));

    const auto rest = state(FALSE, TRUE);
    // At rest the theme draws the faded image, which must differ from the plain one.
    EXPECT_EQ(rest, Drawn(image(pIcon->GetFadedIcon(), pt)));
    EXPECT_NE(rest, normal);

    const auto hot = state(TRUE, TRUE);
    // The shadow goes first, at (5, 5), and the hot image over it at (3, 3), so the image covers
    // most of its shadow.
    EXPECT_EQ(hot, Drawn([&](CDC* pDC) {
                  image(pIcon->GetShadowIcon(), pt + CPoint(1, 1))(pDC);
                  image(pIcon->GetHotIcon(), pt - CPoint(1, 1))(pDC);
              }));
    // (3, 3) lies just above and left of the icon's 4-to-19 square, so only the lifted image can
    // paint it; (20, 20) lies just past the square, so only the shadow can paint it.
    EXPECT_NE(hot[static_cast<size_t>(pt.y - 1) * 24 + pt.x - 1], RGB(255, 255, 255)) << "lifted up and left";
    EXPECT_NE(hot[static_cast<size_t>(pt.y + 16) * 24 + pt.x + 16], RGB(255, 255, 255)) << "the shadow below right";

    // No disabled image exists yet; the disabled draw is what makes it.
    ASSERT_FALSE(pIcon->HasDisabledIcon());
    const auto disabled = state(FALSE, FALSE);
    EXPECT_TRUE(pIcon->HasDisabledIcon()) << "made on first use";
    EXPECT_EQ(disabled, Drawn(image(pIcon->GetDisabledIcon(), pt)));
    EXPECT_NE(disabled, normal);
    pImages->InternalRelease();
}

} // namespace
