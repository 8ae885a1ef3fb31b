/*
 * Tests the caption control: how each caption theme paints the back, the etched frame and the
 * icon, how the text button opens a popup that borrows a child window and gives it back, and how
 * ChangeCaptionNow calls from another thread reach the caption. CaptionFixture creates the caption
 * and sets fixed colours on it. PopupFixture adds a pane with a list, moves the caption into the
 * pane and attaches the list as the popup's child, and the host records the popup notifications it
 * watches. The theme tests call theme methods on a memory canvas directly. The popup and thread
 * tests pump messages until the expected state shows or a limit passes.
 */
#include <gtest/gtest.h>

#include "CXTCaption.h"
#include "CXTCaptionPopupWnd.h"
#include "CXTCaptionTheme.h"
#include "CXTCaptionThemeFactory.h"
#include "CXTCaptionThemeGradient.h"
#include "CXTGradientFiller.h"
#include "CXTPColorManager.h"
#include "ControlHostWindow.h"
#include "MemoryCanvas.h"
#include "ThemeProbe.h"

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr COLORREF kBorder = RGB(200, 0, 0);
constexpr COLORREF kFace = RGB(0, 0, 200);
constexpr COLORREF kText = RGB(255, 255, 0);

constexpr auto MakeTheme = &MakeLoadedTheme<CXTCaptionTheme, CXTCaptionThemeFactory>;

// A caption on a host window, in colours that no theme paints on its own.
struct CaptionFixture : ::testing::Test {
    ControlHostWindow host;
    CXTCaption caption;
    void Make(DWORD dwCaptionStyle, const CRect& rect = CRect(10, 10, 210, 34), LPCTSTR text = L"")
    {
        // A failed ASSERT in this helper returns only from Make, so the calling test goes on with
        // a caption that has no window.
        ASSERT_TRUE(caption.Create(&host, text, dwCaptionStyle, WS_CHILD | WS_VISIBLE, rect, 321));
        caption.ApplyCaptionColors(kBorder, kFace, kText);
    }
};

// The first pixel from the left edge, along the middle row, in the face colour.
int FaceInset(const MemoryCanvas& canvas)
{
    // Scans the middle row, row 12 for a 24-high canvas, and returns -1 when no pixel there has
    // the face colour.
    for (int x = 0; x < canvas.Width(); ++x)
        if (canvas.At(x, canvas.Height() / 2) == kFace)
            return x;
    return -1;
}

} // namespace

TEST_F(CaptionFixture, EtchedFrameInsetsTheFaceByTheBorder)
{
    Make(CXTCaption::CaptionEtched);
    auto pTheme = MakeTheme(0);
    const CRect rc(0, 0, 200, 24);
    struct Case {
        int border, inset;
    } cases[] = {{0, 2}, {3, 4}, {1, 2}};
    // A border of 0 or 1 leaves the face at x = 2, inside the two-pixel etched frame; a border of
    // 3 moves it to x = 4.
    for (const Case& c : cases) {
        caption.ConfigureCaption(c.border, nullptr, nullptr, nullptr);
        MemoryCanvas canvas(rc.Width(), rc.Height());
        pTheme->DrawCaptionBack(&canvas.dc(), &caption, rc);
        EXPECT_EQ(c.inset, FaceInset(canvas)) << c.border;
        // Outer frame: shadow top-left, highlight bottom-right; the inner one the other way round.
        EXPECT_EQ(pTheme->m_clrShadow.GetColor(), canvas.At(0, 5));
        EXPECT_EQ(pTheme->m_clrHighlight.GetColor(), canvas.At(1, 5));
        // The right edge, x = 199, is the highlight side of the outer frame.
        EXPECT_EQ(pTheme->m_clrHighlight.GetColor(), canvas.At(rc.right - 1, 5));
    }
}

TEST_F(CaptionFixture, EachThemePaintsItsBack)
{
    Make(0);
    const CRect rc(0, 0, 200, 24);
    // The expected top-left colour of theme 2 without a text button comes from gradient 3 of the
    // colour manager, read once before the loop.
    const CXTPPaintManagerColorGradient& underlined = GetColorManager()->GetGradient(3);
    // The border is 2 for every probe; for example, theme 0 with a text button shows kBorder at x
    // = 0 and kFace at x = 2.
    caption.ConfigureCaption(2, nullptr, nullptr, nullptr);
    struct Probe {
        int theme;
        BOOL textButton;
        CPoint at;
        COLORREF expected;
    } probes[] = {
        {0, TRUE, {0, 12}, kBorder},           {0, TRUE, {2, 12}, kFace},
        {1, TRUE, {1, 12}, kBorder},           {1, TRUE, {2, 12}, kFace},
        {1, FALSE, {0, 12}, Colour(20)},       {1, FALSE, {199, 12}, Colour(16)},
        {1, FALSE, {5, 12}, kBorder},          {2, TRUE, {0, 12}, Colour(54)},
        {2, FALSE, {100, 23}, Colour(54)},     {2, FALSE, {0, 5}, underlined.clrStart.GetColor()},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "theme " << p.theme << " at " << p.at.x << "," << p.at.y);
        // The text-button flag changes what themes 1 and 2 paint at the same point: theme 1 gives
        // kBorder at x = 1 with a text button, and at x = 0 gives Colour(20) without one.
        caption.SetTextButton(p.textButton);
        MemoryCanvas canvas(rc.Width(), rc.Height());
        MakeTheme(p.theme)->DrawCaptionBack(&canvas.dc(), &caption, rc);
        EXPECT_EQ(p.expected, canvas.At(p.at.x, p.at.y));
    }
}

TEST_F(CaptionFixture, IconIsDrawnAtTheRightEndOnlyWhenItFits)
{
    Make(0);
    HICON hIcon = ::LoadIconW(nullptr, IDI_ERROR);
    caption.ConfigureCaption(3, nullptr, nullptr, hIcon);
    const CSize size = caption.GetIconSize();
    auto pTheme = MakeTheme(0);
    // inked draws the icon on a canvas filled with kFace and counts the pixels that changed, so 0
    // means the icon was left out.
    auto inked = [&](int width) {
        MemoryCanvas canvas(width, 24);
        canvas.dc().FillSolidRect(0, 0, width, 24, kFace);
        pTheme->DrawCaptionIcon(&canvas.dc(), &caption, CRect(0, 0, width, 24));
        return canvas.Width() * canvas.Height() - canvas.Count(RECT{0, 0, width, 24}, kFace);
    };
    // Room for border + icon + 2 on the right and the border on the left.
    EXPECT_GT(inked(3 + size.cx + 2 + 3 + 1), 10);
    // This width lacks the 2 right-hand pixels and the 1 more, e.g. 38 against 41 if the icon were
    // 32 wide, and nothing must be drawn.
    EXPECT_EQ(0, inked(3 + size.cx + 3));
    EXPECT_EQ(0, inked(size.cx));
}

namespace {

// A caption whose text button opens a popup with a list in it.
struct PopupFixture : CaptionFixture {
    CWnd pane;
    CWnd list;
    CWnd outside;
    void SetUp() override
    {
        // The list sits at y = 30 inside the pane, which PinKeepsTheChildInItsPane checks once the
        // list is back.
        ASSERT_TRUE(pane.CreateEx(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 40, 210, 190), &host, 1));
        ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_NOINTEGRALHEIGHT,
                                  CRect(0, 30, 200, 150), &pane, 2));
        // The edit lies outside the pane and the popup and serves to take the focus away from the
        // popup.
        ASSERT_TRUE(outside.CreateEx(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, CRect(250, 10, 350, 30), &host, 3));
        Make(0, CRect(0, 0, 200, 24), L"Folders");
        caption.SetParent(&pane);
        // The host watches the range from the pinned to the closed notification, and the tests
        // compare host.watched with what they expect.
        host.watchFrom = WM_CAPTIONPOPUP_PINNED;
        host.watchTo = WM_CAPTIONPOPUP_CLOSED;
        caption.AttachPopupChild(&list, &host);
        // The list starts hidden; the pin test later expects it visible in its pane again.
        list.ShowWindow(SW_HIDE);
    }
    CXTCaptionPopupWnd* Open()
    {
        // Clicking the text button opens the popup; Open returns null if none appears before the
        // pump gives up.
        caption.GetCaptionButton().SendMessage(BM_CLICK);
        controltest::PumpUntil([&] { return caption.GetPopup() != nullptr; });
        return caption.GetPopup();
    }
};

} // namespace

TEST_F(PopupFixture, StaysOpenWhileTheChildHasTheFocusAndReportsClosingAfter)
{
    EXPECT_TRUE(caption.GetCaptionButton().IsWindowVisible());
    CXTCaptionPopupWnd* pPopup = Open();
    ASSERT_NE(nullptr, pPopup);
    EXPECT_TRUE(pPopup->IsWindowVisible());
    wchar_t cls[32] = {};
    ::GetClassNameW(pPopup->GetSafeHwnd(), cls, 32);
    EXPECT_STREQ(L"XTCaptionPopupWnd", cls);
    // While the popup is open it is the list's parent, and the caption's button stays pushed.
    EXPECT_EQ(pPopup->GetSafeHwnd(), ::GetParent(list.GetSafeHwnd()));
    EXPECT_NE(0, caption.GetCaptionButton().SendMessage(BM_GETSTATE) & BST_PUSHED);

    // Showing it put the focus on the child.
    EXPECT_EQ(list.GetSafeHwnd(), ::GetFocus());
    // Pumping for 60 with a condition that never holds gives any close the focus could trigger
    // time to happen; the popup must stay and report nothing.
    controltest::PumpUntil([] { return false; }, 60);
    EXPECT_EQ(pPopup, caption.GetPopup());
    EXPECT_TRUE(host.watched.empty());

    outside.SetFocus();
    // Moving the focus outside closes the popup within 1000, and only the closed notification is
    // reported.
    ASSERT_TRUE(controltest::PumpUntil([&] { return caption.GetPopup() == nullptr; }, 1000));
    EXPECT_EQ(std::vector<UINT>{WM_CAPTIONPOPUP_CLOSED}, host.watched);
    // The list went back into its pane, and the caption's button is up again.
    EXPECT_EQ(pane.GetSafeHwnd(), ::GetParent(list.GetSafeHwnd()));
    EXPECT_EQ(0, caption.GetCaptionButton().SendMessage(BM_GETSTATE) & BST_PUSHED);
}

TEST_F(PopupFixture, PinKeepsTheChildInItsPane)
{
    CXTCaptionPopupWnd* pPopup = Open();
    ASSERT_NE(nullptr, pPopup);
    // The pin closes the popup with the pinned notification and puts the list back at its first
    // place in the pane.
    pPopup->GetPinButton().SendMessage(BM_CLICK);
    ASSERT_TRUE(controltest::PumpUntil([&] { return caption.GetPopup() == nullptr; }));
    EXPECT_EQ(std::vector<UINT>{WM_CAPTIONPOPUP_PINNED}, host.watched);
    EXPECT_EQ(pane.GetSafeHwnd(), ::GetParent(list.GetSafeHwnd()));
    EXPECT_TRUE(list.IsWindowVisible());
    CRect rcList;
    list.GetWindowRect(&rcList);
    pane.ScreenToClient(&rcList);
    EXPECT_EQ(30, rcList.top);
}

TEST_F(PopupFixture, RestoringTheParentOfAChildThatDiedAnswersFalse)
{
    CXTCaptionPopupWnd popup;
    ASSERT_TRUE(popup.Create(CRect(300, 300, 500, 450), &caption, &list));
    EXPECT_EQ(popup.GetSafeHwnd(), ::GetParent(list.GetSafeHwnd()));
    EXPECT_STREQ(L"Click push pin to keep open", popup.GetInnerCaption().GetCaptionText());
    // RestoreParent succeeds while the list lives and answers false once it has been destroyed.
    EXPECT_TRUE(popup.RestoreParent());
    list.DestroyWindow();
    EXPECT_FALSE(popup.RestoreParent());
    // Neither a caption nor a child without a window makes a popup.
    CXTCaptionPopupWnd none;
    // The list has been destroyed by now, so this popup gets no window.
    EXPECT_FALSE(none.Create(CRect(0, 0, 10, 10), &caption, &list));
}

namespace {

// Records on which thread and in which order caption changes are painted.
class RecordingCaption : public CXTCaption {
public:
    // texts and threads grow together, one entry for each UpdateCaption call.
    std::vector<CString> texts;
    std::vector<DWORD> threads;

protected:
    void UpdateCaption(LPCTSTR lpszText, HICON hIcon) override
    {
        texts.push_back(lpszText != nullptr ? lpszText : L"");
        threads.push_back(::GetCurrentThreadId());
        // The override records first and then forwards, so the caption still shows each text.
        CXTCaption::UpdateCaption(lpszText, hIcon);
    }
};

} // namespace

TEST(Caption, ChangesFromAWorkerArePaintedOnTheCaptionsThreadInOrder)
{
    ControlHostWindow host;
    RecordingCaption caption;
    ASSERT_TRUE(caption.Create(&host, L"", 0, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30)));
    constexpr int kChanges = 200;
    std::thread worker([&] {
        for (int i = 0; i < kChanges; ++i) {
            CString text;
            text.Format(L"step %d", i);
            caption.ChangeCaptionNow(text, nullptr);
        }
    });
    // The worker finishes before any pumping, so all 200 changes are queued before the test thread
    // paints one; each must then arrive in order on this thread.
    worker.join();
    ASSERT_TRUE(controltest::PumpUntil([&] { return caption.texts.size() == kChanges; }));
    for (int i = 0; i < kChanges; ++i) {
        CString text;
        text.Format(L"step %d", i);
        ASSERT_EQ(text, caption.texts[i]);
        ASSERT_EQ(::GetCurrentThreadId(), caption.threads[i]);
    }
    EXPECT_STREQ(L"step 199", caption.GetCaptionText());
    // Changes still queued when the caption goes are dropped with it.
    std::thread late([&] { caption.ChangeCaptionNow(L"late", nullptr); });
    late.join();
    caption.DestroyWindow();
    EXPECT_EQ(static_cast<size_t>(kChanges), caption.texts.size());
}
