// Theme 3 against the classic theme: without visual styles each of its
// drawings is the classic one, pixel for pixel on 24-bit memory DCs (with a
// stand-in UxTheme that reports no styles, and with Wine's own in the run
// with styles off); with styles on, the parts and states it asks UxTheme for.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>
#include <string>

#include "CXTPControlPopup.h"
#include "CXTPDockBar.h"
#include "CXTPVisualStylePaintManager.h"
#include "FakeUxTheme.h"
#include "PaintTestBars.h"
#include "ThemedRun.h"

namespace {

// A split button whose popup a test opens and closes.
class ProbeSplitButton : public CXTPControlPopup {
public:
    // This sets the control's popup flag directly, so the split button draws as open or closed
    // without a real popup.
    void SetPopupOpen(BOOL bOpen) { m_bPopup = bOpen; }
    void SetSelectedState(int nSelected) { m_bSelected = nSelected; }
};

// A window-less toolbar whose position a test sets.
class PositionBar : public PaintTestBar {
public:
    PositionBar() : PaintTestBar(xtpBarTypeNormal, xtpBarTop) {}
    // Tests move the bar between positions by writing m_barPosition directly.
    void SetPositionForTest(int nPosition) { m_barPosition = nPosition; }
};

// Theme 3 with a custom colour set the way the options set one.
class CustomColorTheme : public CXTPVisualStylePaintManager {
public:
    using CXTPVisualStylePaintManager::CXTPVisualStylePaintManager;
    // This writes a custom value into the theme's colour table. The test below shows that
    // RefreshMetrics keeps it over the style's colour.
    void SetCustomColor(int nIndex, COLORREF clr) { m_colors[nIndex].SetCustomValue(clr); }
};

// A popup window whose client area the status-bar and dock-bar fills cover.
class PlainWindow : public CWnd {
public:
    // The 120 by 30 client area is the rectangle the status-bar fill must cover.
    PlainWindow() { CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 120, 30), nullptr, 0); }
};

using Drawing = std::function<void(CXTPPaintManager*, CDC*)>;

// Pixels in which the two themes' drawings differ.
int Differences(CXTPPaintManager* pClassic, CXTPPaintManager* pVisual, const Drawing& draw)
{
    // Both canvases are new on each call, so only this drawing decides the count.
    MemoryCanvas classic(120, 40);
    MemoryCanvas visual(120, 40);
    // Both themes run the same drawing on equal canvases. Drawings that change the bar or the
    // split button set their state first.
    draw(pClassic, &classic.dc());
    draw(pVisual, &visual.dc());
    int nDifferent = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            nDifferent += classic.At(x, y) != visual.At(x, y);
    return nDifferent;
}

// Every drawing theme 3 overrides, named.
std::vector<std::pair<std::string, Drawing>> Overrides(PositionBar& bar, ProbeSplitButton* pSplit, CWnd& window,
                                                       CXTPDockBar& dockBar)
{
    std::vector<std::pair<std::string, Drawing>> drawings;
    // The five state bits are: 1 selected, 2 pressed, 4 disabled, 8 checked, and 16 which makes
    // pressed 2 instead of TRUE. With the popuped flag doubled, this yields 64 button drawings.
    for (int state = 0; state < 32; ++state) {
        const BOOL bSelected = state & 1, bPressed = (state & 2) ? ((state & 16) ? 2 : TRUE) : FALSE;
        const BOOL bEnabled = !(state & 4), bChecked = (state & 8) != 0;
        for (BOOL bPopuped : {FALSE, TRUE})
            drawings.emplace_back("button frame " + std::to_string(state) + (bPopuped ? " popuped" : ""),
                                  [=](CXTPPaintManager* p, CDC* pDC) {
                                      p->DrawButtonFrame(pDC, CRect(4, 4, 40, 30), bSelected, bPressed, bEnabled,
                                                         bChecked, bPopuped, TRUE, xtpBarTop);
                                  });
    }
    // Bit 0 opens the popup and bit 1 selects. Both are reset after drawing, so later drawings see
    // a closed, unselected split button.
    for (int state = 0; state < 4; ++state)
        drawings.emplace_back("split button " + std::to_string(state), [=](CXTPPaintManager* p, CDC* pDC) {
            pSplit->SetPopupOpen(state & 1);
            pSplit->SetSelectedState(state & 2 ? 1 : 0);
            p->DrawSplitButtonFrame(pDC, pSplit, CRect(2, 2, 60, 30));
            pSplit->SetPopupOpen(FALSE);
            pSplit->SetSelectedState(0);
        });
    for (int position = xtpBarTop; position <= xtpBarPopup; ++position) {
        // The bar is captured by reference and the position by value. Each drawing sets the
        // position it needs, because the bar keeps the last one set.
        drawings.emplace_back("fill bar at " + std::to_string(position), [=, &bar](CXTPPaintManager* p, CDC* pDC) {
            bar.SetPositionForTest(position);
            p->FillCommandBar(pDC, &bar);
        });
        for (BOOL bDraw : {TRUE, FALSE})
            drawings.emplace_back("gripper at " + std::to_string(position), [=, &bar](CXTPPaintManager* p, CDC* pDC) {
                bar.SetPositionForTest(position);
                const CSize size = p->DrawCommandBarGripper(pDC, &bar, bDraw);
                // The marker pixel's place encodes the returned size, so two themes that return
                // different sizes also differ in pixels.
                pDC->SetPixel(100 + size.cx, size.cy, RGB(1, 2, 3));
            });
    }
    drawings.emplace_back("floating gripper", [&bar](CXTPPaintManager* p, CDC* pDC) {
        const CSize size = p->DrawFloatingGripper(pDC, &bar, TRUE);
        pDC->SetPixel(100 + size.cx, size.cy, RGB(1, 2, 3));
    });
    drawings.emplace_back("exclude rectangle", [pSplit](CXTPPaintManager* p, CDC* pDC) {
        CRect rc(20, 10, 60, 30);
        p->AdjustExcludeRect(rc, pSplit, FALSE);
        // Filling the adjusted rectangle turns a change in its bounds into differing pixels.
        pDC->FillSolidRect(&rc, RGB(0, 0, 0));
    });
    for (BOOL bGripperPane : {FALSE, TRUE})
        drawings.emplace_back("status pane border", [=](CXTPPaintManager* p, CDC* pDC) {
            p->DrawStatusBarPaneBorder(pDC, CRect(3, 3, 50, 25), bGripperPane);
        });
    drawings.emplace_back("status gripper", [](CXTPPaintManager* p, CDC* pDC) {
        p->DrawStatusBarGripper(pDC, CRect(0, 0, 100, 24));
    });
    drawings.emplace_back("status bar fill", [&window](CXTPPaintManager* p, CDC* pDC) { p->FillStatusBar(pDC, &window); });
    drawings.emplace_back("dock bar fill", [&dockBar](CXTPPaintManager* p, CDC* pDC) { p->FillDockBar(pDC, &dockBar); });
    // The same fill is run on a plain window as well as a dock bar, since the two are handled
    // differently.
    drawings.emplace_back("window fill", [&window](CXTPPaintManager* p, CDC* pDC) { p->FillDockBar(pDC, &window); });
    for (int state = 0; state < 8; ++state) {
        drawings.emplace_back("edit frame " + std::to_string(state), [=](CXTPPaintManager* p, CDC* pDC) {
            // The cast reaches DrawEditFrame through CXTPDefaultTheme. Bit 0 gives the first flag
            // and bits 1 and 2 the second value, 0 to 3.
            static_cast<CXTPDefaultTheme*>(p)->DrawEditFrame(pDC, CRect(2, 2, 80, 24), state & 1, state >> 1);
        });
        drawings.emplace_back("combo button " + std::to_string(state), [=](CXTPPaintManager* p, CDC* pDC) {
            // The bits map to the three flags, with the first one inverted: state 0 passes TRUE,
            // FALSE, FALSE.
            static_cast<CXTPDefaultTheme*>(p)->DrawComboBoxButton(pDC, CRect(60, 2, 80, 24), !(state & 1),
                                                                  (state & 2) != 0, (state & 4) != 0);
        });
    }
    return drawings;
}

class VisualStyleTheme : public testing::Test {
protected:
    VisualStyleTheme()
    {
        // The split button becomes the bar's first command. The override drawings and several
        // fixture tests use it.
        m_pSplit = new ProbeSplitButton;
        m_pSplit->SetType(xtpControlSplitButtonPopup);
        m_bar.GetControls()->AddControl(m_pSplit, PaintTestBar::kFirstCommand);
        // m_window is declared before m_dockBar, so the parent window already exists when the dock
        // bar is created.
        m_dockBar.Create(&m_window, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, XTP_ID_DOCKBAR_TOP);
        m_dockBar.MoveWindow(0, 0, 120, 30);
        // The classic theme from CreateTheme(0) is refreshed once and shared by every comparison;
        // the destructor releases it.
        m_pClassic->RefreshMetrics();
    }
    ~VisualStyleTheme() override { m_pClassic->InternalRelease(); }

    // Theme 3 on the given way into UxTheme, refreshed.
    static CXTPVisualStylePaintManager* MakeTheme(ThemeEntryTable& table)
    {
        // The theme is bound to the given entry table, so every UxTheme call goes through it. The
        // caller must release the theme.
        auto* pTheme = new CXTPVisualStylePaintManager(table);
        pTheme->RefreshMetrics();
        return pTheme;
    }

    void ExpectClassicLook(CXTPVisualStylePaintManager* pTheme)
    {
        // Every override must match the classic theme pixel for pixel.
        for (const auto& [name, draw] : Overrides(m_bar, m_pSplit, m_window, m_dockBar)) {
            SCOPED_TRACE(name);
            EXPECT_EQ(0, Differences(m_pClassic, pTheme, draw));
        }
        EXPECT_EQ(m_pClassic->GetColor(COLOR_BTNFACE), pTheme->GetColor(COLOR_BTNFACE));
        EXPECT_EQ(m_pClassic->GetColor(COLOR_BTNTEXT), pTheme->GetColor(COLOR_BTNTEXT));
        EXPECT_EQ(m_pClassic->GetTextColor(), pTheme->GetTextColor());
        // Theme 3's edge shadow must equal the classic button shadow.
        EXPECT_EQ(m_pClassic->GetColor(COLOR_BTNSHADOW), pTheme->GetEdgeShadowColor());
    }

    CXTPPaintManager* m_pClassic = CXTPPaintManager::CreateTheme(0);
    PositionBar m_bar;
    ProbeSplitButton* m_pSplit = nullptr;
    PlainWindow m_window;
    CXTPDockBar m_dockBar{nullptr};
};

} // namespace

TEST_F(VisualStyleTheme, WithoutVisualStylesEveryDrawingIsTheClassicOne)
{
    FakeUxTheme fake;
    // With appThemed FALSE, FakeUxTheme reports that no visual styles are in force.
    fake.appThemed = FALSE;
    ThemeEntryTable table = fake.MakeTable();
    CXTPVisualStylePaintManager* pTheme = MakeTheme(table);
    EXPECT_EQ(3, pTheme->GetThemeValue());
    ExpectClassicLook(pTheme);
    // No background may have been drawn through the fake.
    EXPECT_TRUE(fake.draws.empty());
    pTheme->InternalRelease();
}

TEST_F(VisualStyleTheme, WineWithStylesOffDrawsTheClassicLookAndWithStylesOnItsOwn)
{
    // The Process table routes calls to the process's own UxTheme, so the result depends on the
    // run's style.
    CXTPVisualStylePaintManager* pTheme = MakeTheme(ThemeEntryTable::Process());
    switch (CurrentRunStyle()) {
    case RunStyle::Off:
        ExpectClassicLook(pTheme);
        break;
    case RunStyle::Light: {
        // A hot toolbar button and the status bar's background come from the style.
        EXPECT_GT(Differences(m_pClassic, pTheme, [](CXTPPaintManager* p, CDC* pDC) {
                      p->DrawButtonFrame(pDC, CRect(4, 4, 40, 30), TRUE, FALSE, TRUE, FALSE, FALSE, TRUE, xtpBarTop);
                  }),
                  20);
        EXPECT_GT(Differences(m_pClassic, pTheme,
                              [this](CXTPPaintManager* p, CDC* pDC) { p->FillStatusBar(pDC, &m_window); }),
                  0);
        break;
    }
    case RunStyle::Unknown:
        GTEST_SKIP() << "the visual style of this run is not known";
    }
    pTheme->InternalRelease();
}

TEST_F(VisualStyleTheme, OpensItsFourStylesReadsTheirColoursAndClosesThemInReverse)
{
    FakeUxTheme fake;
    // The assertions below show which theme colour each property feeds: 3803 the text, 3821 the
    // face and 3806 the edge shadow.
    fake.propertyColors = {{3803, RGB(10, 20, 30)}, {3806, RGB(40, 50, 60)}, {3821, RGB(70, 80, 90)}};
    ThemeEntryTable table = fake.MakeTable();
    CXTPVisualStylePaintManager* pTheme = new CustomColorTheme(table);
    pTheme->RefreshMetrics();
    // The first four recorded calls are the opens, and they get handles 1 to 4 in order.
    const std::vector<std::string> opened(fake.calls.begin(), fake.calls.begin() + 4);
    EXPECT_EQ((std::vector<std::string>{"open TOOLBAR -> 1", "open REBAR -> 2", "open COMBOBOX -> 3",
                                        "open STATUS -> 4"}),
              opened);
    EXPECT_EQ(RGB(10, 20, 30), pTheme->GetColor(COLOR_BTNTEXT));
    EXPECT_EQ(RGB(70, 80, 90), pTheme->GetColor(COLOR_BTNFACE));
    EXPECT_EQ(RGB(40, 50, 60), pTheme->GetEdgeShadowColor());
    EXPECT_EQ(RGB(10, 20, 30), pTheme->GetTextColor());
    // A custom button face still wins over the style's.
    static_cast<CustomColorTheme*>(pTheme)->SetCustomColor(COLOR_BTNFACE, RGB(1, 1, 1));
    // The refresh opens the styles again and rereads their colours; the custom face must survive
    // it.
    pTheme->RefreshMetrics();
    EXPECT_EQ(RGB(1, 1, 1), pTheme->GetColor(COLOR_BTNFACE));
    // The refresh opened them again (TOOLBAR 5, REBAR 6, COMBOBOX 7, STATUS 8).
    fake.calls.clear();
    pTheme->InternalRelease();
    // The expected order is STATUS, COMBOBOX, TOOLBAR, REBAR, using the handles from the second
    // refresh.
    EXPECT_EQ((std::vector<std::string>{"close 8", "close 7", "close 5", "close 6"}), fake.calls);
}

namespace {

// Theme 3 over a stand-in UxTheme that reports visual styles in force.
class ThemedVisualStyle : public VisualStyleTheme {
protected:
    ThemedVisualStyle()
    {
        // 3801 is read by the edit-frame check, which expects its colour on the frame edge.
        fake.propertyColors = {{3821, RGB(70, 80, 90)}, {3806, RGB(40, 50, 60)}, {3801, RGB(9, 8, 7)}};
        pTheme = MakeTheme(table);
        // The draws made while refreshing are dropped, so each test starts with none.
        fake.draws.clear();
    }
    ~ThemedVisualStyle() override { pTheme->InternalRelease(); }

    // The one background drawn since the last look, as (handle, part, state).
    std::tuple<int, int, int> OnlyDraw()
    {
        // Exactly one draw is expected. If there are none, zeros are returned so the caller's
        // comparison fails without reading past the end.
        EXPECT_EQ(1u, fake.draws.size());
        if (fake.draws.empty())
            return {0, 0, 0};
        const FakeUxTheme::DrawCall call = fake.draws.back();
        fake.draws.clear();
        return {call.handle, call.part, call.state};
    }

    // Handles of the styles as the theme opens them.
    static constexpr int kToolbar = 1, kRebar = 2, kComboBox = 3, kStatus = 4;

    FakeUxTheme fake;
    // fake is declared before table, so it exists when MakeTable reads it.
    ThemeEntryTable table = fake.MakeTable();
    CXTPVisualStylePaintManager* pTheme = nullptr;
};

} // namespace

TEST_F(ThemedVisualStyle, ButtonStatesFirstMatchWins)
{
    const struct {
        const char* name;
        BOOL bSelected, bPressed, bEnabled, bChecked, bPopuped;
        int nState;
    } cases[] = {
        {"disabled", TRUE, FALSE, FALSE, FALSE, FALSE, 4},
        {"disabled and checked: pressed", FALSE, FALSE, FALSE, TRUE, FALSE, 3},
        {"popuped", FALSE, FALSE, TRUE, FALSE, TRUE, 3},
        {"checked", FALSE, FALSE, TRUE, TRUE, FALSE, 5},
        {"checked and hot", TRUE, FALSE, TRUE, TRUE, FALSE, 6},
        {"pressed under the mouse", TRUE, TRUE, TRUE, FALSE, FALSE, 3},
        {"executed (pressed 2)", FALSE, 2, TRUE, FALSE, FALSE, 3},
        {"pressed, mouse away", FALSE, TRUE, TRUE, FALSE, FALSE, 1},
        {"checked and pressed under the mouse", TRUE, TRUE, TRUE, TRUE, FALSE, 3},
        {"hot", TRUE, FALSE, TRUE, FALSE, FALSE, 2},
        {"idle", FALSE, FALSE, TRUE, FALSE, FALSE, 1},
    };
    // One canvas is reused, because only the fake's record of each draw is checked.
    MemoryCanvas canvas(40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pTheme->DrawButtonFrame(&canvas.dc(), CRect(2, 2, 30, 26), c.bSelected, c.bPressed, c.bEnabled, c.bChecked,
                                c.bPopuped, TRUE, xtpBarTop);
        // Every case draws part 1 on the toolbar style; only the state changes.
        EXPECT_EQ(std::make_tuple(kToolbar, 1, c.nState), OnlyDraw());
    }
}

TEST_F(ThemedVisualStyle, SplitButtonWithItsPopupOpenDrawsItsArrowPressedAndItsMainPartHot)
{
    MemoryCanvas canvas(80, 30);
    m_pSplit->SetPopupOpen(TRUE);
    pTheme->DrawSplitButtonFrame(&canvas.dc(), m_pSplit, CRect(10, 2, 70, 26));
    ASSERT_EQ(2u, fake.draws.size());
    EXPECT_EQ(3, fake.draws[0].part);
    EXPECT_EQ(2, fake.draws[0].state);
    // The main part ends where the arrow begins, at 58, leaving the arrow the last 12 pixels of
    // the 60.
    EXPECT_EQ(CRect(10, 2, 58, 26), CRect(fake.draws[0].rect));
    EXPECT_EQ(4, fake.draws[1].part);
    EXPECT_EQ(3, fake.draws[1].state);
    EXPECT_EQ(CRect(58, 2, 70, 26), CRect(fake.draws[1].rect));
    // The caption's text colour is left set on the DC, which is why the DC is checked after the
    // call.
    EXPECT_EQ(pTheme->GetColor(COLOR_BTNTEXT), canvas.dc().GetTextColor());
    fake.draws.clear();
    // Closed and disabled: both parts disabled, the caption grey.
    m_pSplit->SetPopupOpen(FALSE);
    m_pSplit->SetEnabled(FALSE);
    // The popup is closed and the button disabled, so both parts draw state 4.
    pTheme->DrawSplitButtonFrame(&canvas.dc(), m_pSplit, CRect(10, 2, 70, 26));
    ASSERT_EQ(2u, fake.draws.size());
    EXPECT_EQ(4, fake.draws[0].state);
    EXPECT_EQ(4, fake.draws[1].state);
    EXPECT_EQ(pTheme->GetColor(COLOR_GRAYTEXT), canvas.dc().GetTextColor());
}

TEST_F(ThemedVisualStyle, GrippersAnswerTheirSizeAndDrawOnlyWhenAsked)
{
    MemoryCanvas canvas(120, 40);
    m_bar.SetPositionForTest(xtpBarTop);
    // With bDraw FALSE the gripper only reports its size, 8 wide for a top bar, and draws nothing.
    EXPECT_EQ(CSize(8, 0), pTheme->DrawCommandBarGripper(&canvas.dc(), &m_bar, FALSE));
    EXPECT_TRUE(fake.draws.empty());
    EXPECT_EQ(CSize(8, 0), pTheme->DrawCommandBarGripper(&canvas.dc(), &m_bar, TRUE));
    EXPECT_EQ(std::make_tuple(kRebar, 1, 1), OnlyDraw());
    m_bar.SetPositionForTest(xtpBarLeft);
    // A left-docked bar turns the gripper: 8 high, drawn as part 2.
    EXPECT_EQ(CSize(0, 8), pTheme->DrawCommandBarGripper(&canvas.dc(), &m_bar, TRUE));
    EXPECT_EQ(std::make_tuple(kRebar, 2, 1), OnlyDraw());
    // A floating bar has the classic caption strip.
    m_bar.SetPositionForTest(xtpBarFloating);
    EXPECT_EQ(m_pClassic->DrawCommandBarGripper(&canvas.dc(), &m_bar, FALSE),
              pTheme->DrawCommandBarGripper(&canvas.dc(), &m_bar, FALSE));
    EXPECT_TRUE(fake.draws.empty());
    const CSize floating = pTheme->DrawFloatingGripper(&canvas.dc(), &m_bar, FALSE);
    EXPECT_EQ(8, floating.cx);
    // The height is the text height plus 4, but at least 22: a 16-pixel text gives 22, and a
    // 20-pixel text gives 24.
    EXPECT_EQ(std::max(pTheme->GetTextHeight() + 4, 22), floating.cy);
    EXPECT_TRUE(fake.draws.empty());
    pTheme->DrawFloatingGripper(&canvas.dc(), &m_bar, TRUE);
    // The drawn gripper spans from (2, 3) to the reported width and height.
    EXPECT_EQ(CRect(2, 3, 8, floating.cy), CRect(fake.draws.back().rect));
}

TEST_F(ThemedVisualStyle, OnlyTopBarsAndTheTopDockAreaShowTheRebarBackground)
{
    for (int position : {xtpBarBottom, xtpBarLeft, xtpBarRight}) {
        SCOPED_TRACE(position);
        MemoryCanvas canvas(120, 40);
        m_bar.SetPositionForTest(position);
        pTheme->FillCommandBar(&canvas.dc(), &m_bar);
        // Bottom, left and right bars ask the style for nothing.
        EXPECT_TRUE(fake.draws.empty());
        // The style's button face inside a one-pixel edge.
        EXPECT_EQ(RGB(70, 80, 90), canvas.At(50, 20));
        // The edge is the highlight colour in column 0 and the style's shadow in column 119.
        EXPECT_EQ(pTheme->GetColor(COLOR_BTNHIGHLIGHT), canvas.At(0, 20));
        EXPECT_EQ(RGB(40, 50, 60), canvas.At(119, 20));
    }
    MemoryCanvas canvas(120, 40);
    m_bar.SetPositionForTest(xtpBarTop);
    pTheme->FillCommandBar(&canvas.dc(), &m_bar);
    EXPECT_EQ(std::make_tuple(kRebar, 0, 0), OnlyDraw());
    // A top bar's bottom row takes the edge shadow after the rebar background is drawn.
    EXPECT_EQ(RGB(40, 50, 60), canvas.At(60, 39));
    // The top dock area draws the background over itself; a window elsewhere gets the face.
    pTheme->FillDockBar(&canvas.dc(), &m_dockBar);
    EXPECT_EQ(std::make_tuple(kRebar, 0, 0), OnlyDraw());
    // A plain window does not count as a dock area, so it gets the flat face colour.
    pTheme->FillDockBar(&canvas.dc(), &m_window);
    EXPECT_TRUE(fake.draws.empty());
    EXPECT_EQ(RGB(70, 80, 90), canvas.At(60, 20));
    // Popups: the menu colour in a flat frame when the system has flat menus.
    m_bar.SetPositionForTest(xtpBarPopup);
    pTheme->FillCommandBar(&canvas.dc(), &m_bar);
    EXPECT_EQ(pTheme->GetColor(COLOR_MENU), canvas.At(60, 20));
    // Column 0 is the frame: the button shadow with flat menus, otherwise the button face.
    EXPECT_EQ(pTheme->IsFlatMenus() ? pTheme->GetColor(COLOR_BTNSHADOW) : pTheme->GetColor(COLOR_BTNFACE),
              canvas.At(0, 20));
}

TEST_F(ThemedVisualStyle, StatusBarPartsAndTheGripperAtTheRightEdge)
{
    MemoryCanvas canvas(120, 40);
    pTheme->DrawStatusBarPaneBorder(&canvas.dc(), CRect(2, 2, 50, 20), FALSE);
    EXPECT_EQ(std::make_tuple(kStatus, 1, 0), OnlyDraw());
    pTheme->DrawStatusBarPaneBorder(&canvas.dc(), CRect(2, 2, 50, 20), TRUE);
    EXPECT_EQ(std::make_tuple(kStatus, 2, 0), OnlyDraw());
    pTheme->DrawStatusBarGripper(&canvas.dc(), CRect(0, 0, 100, 22));
    // The gripper is an 18-pixel square-height strip at the right of the 100-pixel pane.
    EXPECT_EQ(CRect(82, 0, 100, 22), CRect(fake.draws.back().rect));
    EXPECT_EQ(std::make_tuple(kStatus, 3, 0), OnlyDraw());
    pTheme->FillStatusBar(&canvas.dc(), &m_window);
    // The fill covers the window's whole 120 by 30 client area.
    EXPECT_EQ(CRect(0, 0, 120, 30), CRect(fake.draws.back().rect));
    EXPECT_EQ(std::make_tuple(kStatus, 0, 0), OnlyDraw());
}

TEST_F(ThemedVisualStyle, ComboBoxButtonEditFrameAndPopupExcludeRectangle)
{
    MemoryCanvas canvas(120, 40);
    const std::pair<std::array<BOOL, 3>, int> states[] = {
        {{FALSE, TRUE, TRUE}, 4}, {{TRUE, TRUE, TRUE}, 3}, {{TRUE, TRUE, FALSE}, 2}, {{TRUE, FALSE, FALSE}, 1}};
    for (const auto& [flags, nState] : states) {
        pTheme->DrawComboBoxButton(&canvas.dc(), CRect(60, 2, 80, 24), flags[0], flags[1], flags[2]);
        // The button's rectangle is widened 2 pixels to the left and pulled in 1 at the top, right
        // and bottom.
        EXPECT_EQ(CRect(58, 3, 79, 23), CRect(fake.draws.back().rect));
        EXPECT_EQ(std::make_tuple(kComboBox, 1, nState), OnlyDraw());
    }
    pTheme->DrawEditFrame(&canvas.dc(), CRect(2, 2, 50, 24), TRUE, 0);
    // Columns 2 and 49 are the frame's left and right edges and take property 3801's colour; the
    // inside is white.
    EXPECT_EQ(RGB(9, 8, 7), canvas.At(2, 10));
    EXPECT_EQ(RGB(9, 8, 7), canvas.At(49, 10));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(10, 10));

    CRect rc(20, 10, 60, 30);
    pTheme->AdjustExcludeRect(rc, m_pSplit, FALSE);
    // A control on a toolbar leaves the rectangle unchanged.
    EXPECT_EQ(CRect(20, 10, 60, 30), rc);
    PaintTestBar popup(xtpBarTypePopup, xtpBarPopup);
    ProbeControl* pItem = popup.AddControl(xtpControlButton, PaintTestBar::kFirstCommand, L"Item");
    pTheme->AdjustExcludeRect(rc, pItem, FALSE);
    // An item on a popup moves each side by 3: left +3, top -3, right -3, bottom +3.
    EXPECT_EQ(CRect(23, 7, 57, 33), rc);
}
