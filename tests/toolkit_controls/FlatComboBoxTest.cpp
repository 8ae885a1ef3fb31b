/*
 * Tests the flat combo box against real windows and memory canvases. Hot tracking and its timer
 * are driven by WM_SETCURSOR and pointer moves, and auto-completion by keys that go through
 * pre-translation and then to the edit child. Other tests check the drop button width rule and the
 * frame and drop button that each of three themes paints for a state. The painting tests call a
 * theme's DrawFlatComboBox directly on a canvas the size of the combo's client area. They read
 * single pixels at offsets derived from the system border metrics and the theme's drop button
 * width.
 */
#include <gtest/gtest.h>

#include "CXTFlatComboBox.h"
#include "CXTFlatComboBoxTheme.h"
#include "CXTFlatComboBoxThemeFactory.h"
#include "CXTPColorManager.h"
#include "ControlHostWindow.h"
#include "MemoryCanvas.h"
#include "ThemeProbe.h"
#include "ToolkitLookData.h"

#include <memory>
#include <tuple>

namespace {

// Counts its own paints.
class CountingCombo : public CXTFlatComboBox {
public:
    // Raised by one for each WM_PAINT the window procedure sees; tests compare it against a
    // baseline taken once initial painting has settled.
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The comparison converts to 0 or 1, so only WM_PAINT adds to the count; every message is
        // still passed on so the combo behaves as usual.
        paints += message == WM_PAINT;
        return CXTFlatComboBox::WindowProc(message, wParam, lParam);
    }
};

// The loaded-theme helper fixed to the combo box theme and its factory; MakeTheme(n) gives theme n
// with its metrics reloaded.
constexpr auto MakeTheme = &MakeLoadedTheme<CXTFlatComboBoxTheme, CXTFlatComboBoxThemeFactory>;

void SendSetCursor(CWnd& wnd)
{
    // Sends what a mouse move over the client area would cause, naming the combo itself as the
    // cursor's window, so hover tracking starts without waiting for the system.
    wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

} // namespace

TEST(FlatComboBox, RedrawsOnceEnteringAndOnceLeavingThenStopsItsTimer)
{
    ControlHostWindow host;
    CountingCombo combo;
    // CBS_DROPDOWNLIST gives a combo with no edit child, so every WM_PAINT counted is the combo's
    // own.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(20, 20, 220, 200), &host, 5));
    CRect rc;
    combo.GetWindowRect(&rc);
    controltest::MovePointer(CPoint(rc.right + 40, rc.bottom + 40));
    // The condition never holds, so the pump runs for the whole wait and pending paints land
    // before the baseline is read.
    controltest::PumpUntil([] { return false; }, 50);
    const int paintsBefore = combo.paints;

    controltest::MovePointer(rc.CenterPoint());
    SendSetCursor(combo);
    EXPECT_TRUE(combo.IsHot());
    // Entering makes it hot and costs exactly one paint.
    EXPECT_EQ(paintsBefore + 1, combo.paints);
    // Staying over it redraws nothing more while the timer keeps ticking.
    SendSetCursor(combo);
    controltest::PumpUntil([] { return false; }, 60);
    EXPECT_EQ(paintsBefore + 1, combo.paints);

    controltest::MovePointer(CPoint(rc.right + 40, rc.bottom + 40));
    // Leaving is noticed through the timer rather than a message, so the pump waits until the hot
    // state drops.
    ASSERT_TRUE(controltest::PumpUntil([&] { return !combo.IsHot(); }));
    EXPECT_EQ(paintsBefore + 2, combo.paints);
    // KillTimer returns FALSE when no such timer exists, which shows the combo stopped its own
    // timer after leaving.
    EXPECT_FALSE(combo.KillTimer(CXTFlatComboBox::kHotTimer));

    // With the flat look off nothing tracks the cursor or the focus.
    combo.EnableFlatLook(FALSE);
    controltest::MovePointer(rc.CenterPoint());
    SendSetCursor(combo);
    EXPECT_FALSE(combo.IsHot());
    // No timer was started either, because the hover was ignored.
    EXPECT_FALSE(combo.KillTimer(CXTFlatComboBox::kHotTimer));
    combo.SetFocus();
    controltest::PumpUntil([] { return false; }, 20);
    // The combo holds the real focus here, yet with the flat look off its focused state stays
    // false.
    EXPECT_FALSE(combo.IsFocused());
    combo.EnableFlatLook(TRUE);
    // Focus moves to the host first, so the next SetFocus is a real change that the re-enabled
    // flat look can notice.
    host.SetFocus();
    combo.SetFocus();
    EXPECT_TRUE(controltest::PumpUntil([&] { return !!combo.IsFocused(); }));
}

namespace {

// A combo box with an edit field, three items and auto-completion on; keys go
// through the pre-translation first, as the message loop sends them.
struct CompletingCombo {
    CompletingCombo()
    {
        // CBS_DROPDOWN gives the combo an edit child, which receives the keys.
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(20, 20, 220, 200), &host, 6);
        for (const wchar_t* item : {L"Calendar", L"Contacts", L"Inbox"})
            combo.AddString(item);
        combo.EnableAutoCompletion();
        // The first child window is the edit; the tests assert it was found before typing.
        hEdit = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
    }
    void Key(WPARAM vk, wchar_t ch)
    {
        MSG msg{hEdit, WM_KEYDOWN, vk, 0, 0, {}};
        // MFC pre-translation sees the key down first, as the message loop would, before the edit
        // is sent the same key.
        AfxPreTranslateMessage(&msg);
        ::SendMessageW(hEdit, WM_KEYDOWN, vk, 0);
        // Zero stands for keys such as Delete that produce no character.
        if (ch != 0)
            ::SendMessageW(hEdit, WM_CHAR, ch, 0);
    }
    void Type(const wchar_t* text)
    {
        // Clearing first makes each typed string start from an empty field.
        combo.SetWindowText(L"");
        // The low byte of VkKeyScanW is the virtual key; the shift state in the high byte is
        // dropped, so a capital is sent as the plain key with its upper-case character.
        for (const wchar_t* p = text; *p != 0; ++p)
            Key(::VkKeyScanW(*p) & 0xFF, *p);
    }
    // The text and the edit selection.
    std::tuple<CString, int, int> State()
    {
        CString text;
        combo.GetWindowText(text);
        const DWORD sel = combo.GetEditSel();
        // GetEditSel packs the selection start in the low word and its end in the high word.
        return std::make_tuple(text, int(LOWORD(sel)), int(HIWORD(sel)));
    }

    ControlHostWindow host;
    CXTFlatComboBox combo;
    HWND hEdit = nullptr;
};

} // namespace

TEST(FlatComboBox, CompletesTypedTextFromItsListAndLetsACompletionBeDeleted)
{
    CompletingCombo box;
    ASSERT_NE(nullptr, box.hEdit);
    CXTFlatComboBox& combo = box.combo;
    auto key = [&](WPARAM vk, wchar_t ch) { box.Key(vk, ch); };
    auto type = [&](const wchar_t* text) { box.Type(text); };
    auto state = [&] { return box.State(); };

    // Each case pairs the typed text with the text and selection expected afterwards; the end of 8
    // is the length of both eight-letter items.
    struct Case {
        const wchar_t* typed;
        const wchar_t* shown;
        int selStart, selEnd;
    } cases[] = {
        {L"Ca", L"Calendar", 2, 8},  // the letters the item adds are selected
        {L"con", L"Contacts", 3, 8}, // the list is searched without case
        {L"Cx", L"Cx", 2, 2},        // no item begins so: text and caret stay
        {L"Inbox", L"Inbox", 5, 5},
    };
    for (const Case& c : cases) {
        type(c.typed);
        // The typed string is streamed so that a failure names its case.
        EXPECT_EQ(std::make_tuple(CString(c.shown), c.selStart, c.selEnd), state()) << CString(c.typed).GetString();
    }

    // Backspace deletes the completion instead of completing again, without
    // touching the caller's suppression.
    type(L"Ca");
    // With the completion "lendar" selected, Backspace removes that selection, leaving "Ca" with
    // the caret at 2.
    key(VK_BACK, L'\b');
    EXPECT_FALSE(combo.IsCompletionSuppressed());
    EXPECT_EQ(std::make_tuple(CString(L"Ca"), 2, 2), state());
    // Delete as well; the next letter completes again.
    type(L"Ca");
    key(VK_DELETE, 0);
    EXPECT_EQ(std::make_tuple(CString(L"Ca"), 2, 2), state());
    // "Ca" plus "l" gives "Cal", which matches Calendar again: the item's casing replaces the
    // typed lower-case letter and the positions from 3 to 8 are selected.
    key('L', L'l');
    EXPECT_EQ(std::make_tuple(CString(L"Calendar"), 3, 8), state());

    // Off, typing stays as typed.
    combo.EnableAutoCompletion(FALSE);
    type(L"Ca");
    EXPECT_EQ(std::make_tuple(CString(L"Ca"), 2, 2), state());
}

TEST(FlatComboBox, ACallersSuppressionHoldsAcrossKeysUntilItIsLifted)
{
    CompletingCombo box;
    ASSERT_NE(nullptr, box.hEdit);
    // The caller's suppression is set before typing and stays in place through the keys below.
    box.combo.SuppressCompletion(TRUE);
    box.Type(L"Ca");
    EXPECT_EQ(std::make_tuple(CString(L"Ca"), 2, 2), box.State());
    // Neither a letter nor Backspace and another letter lift it.
    box.Key(VK_BACK, L'\b');
    box.Key('A', L'a');
    EXPECT_EQ(std::make_tuple(CString(L"Ca"), 2, 2), box.State());
    EXPECT_TRUE(box.combo.IsCompletionSuppressed());

    box.combo.SuppressCompletion(FALSE);
    box.Type(L"Co");
    // "Co" matches only Contacts, so the positions from 2 to 8 are selected.
    EXPECT_EQ(std::make_tuple(CString(L"Contacts"), 2, 8), box.State());
}

TEST(FlatComboBox, DropButtonIsTwoCharactersAndFourPixelsButNeverUnderFifteen)
{
    // Pairs of average character width and expected button width, 2 × width + 4 with a floor of
    // 15: width 6 gives 16 and width 12 gives 28, while width 5 gives 14, which is raised to 15.
    const int cases[][2] = {{1, 15}, {5, 15}, {6, 16}, {8, 20}, {12, 28}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], CXTFlatComboBoxTheme::DropButtonWidthFor(c[0])) << c[0];
    HDC hDC = ::GetDC(nullptr);
    // Measures the average character width of the toolkit's normal font on a screen DC, restoring
    // the old font before releasing the DC.
    const HGDIOBJ hOld = ::SelectObject(hDC, ToolkitLookData().fontNormal.GetSafeHandle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hDC, &tm);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
    // Each of themes 0 to 2 is expected to apply the same rule to that measured width.
    for (int nTheme = 0; nTheme < 3; ++nTheme)
        EXPECT_EQ(CXTFlatComboBoxTheme::DropButtonWidthFor(tm.tmAveCharWidth), MakeTheme(nTheme)->GetDropButtonWidth());
}

namespace {

// A combo box drawn by a theme into a memory canvas of its client size.
struct ComboProbe {
    ControlHostWindow host;
    CXTFlatComboBox combo;
    CRect client;
    // A drop-down combo by default; the list-only test passes CBS_DROPDOWNLIST instead.
    ComboProbe(DWORD dwStyle = CBS_DROPDOWN)
    {
        combo.Create(WS_CHILD | WS_VISIBLE | dwStyle, CRect(20, 20, 170, 200), &host, 7);
        combo.GetClientRect(&client);
    }
    // Each call draws into a fresh canvas, so states never mix; nState is handed to the theme
    // unchanged.
    std::unique_ptr<MemoryCanvas> Draw(CXTFlatComboBoxTheme& theme, int nState)
    {
        auto canvas = std::make_unique<MemoryCanvas>(client.Width(), client.Height());
        theme.DrawFlatComboBox(&canvas->dc(), &combo, nState);
        return canvas;
    }
};

} // namespace

TEST(FlatComboBox, DisabledLooksTheSameInEveryThemeExceptTheGradientButtonFace)
{
    ComboProbe probe;
    probe.combo.EnableWindow(FALSE);
    const CRect& c = probe.client;
    for (int nTheme = 0; nTheme < 3; ++nTheme) {
        SCOPED_TRACE(nTheme);
        auto pTheme = MakeTheme(nTheme);
        auto canvas = probe.Draw(*pTheme, 0);
        // Theme 0 sits inside the edge metric and the other themes inside the thinner border
        // metric; all pixel positions below are measured from that inset.
        const int inset = nTheme == 0 ? ::GetSystemMetrics(SM_CXEDGE) : ::GetSystemMetrics(SM_CXBORDER);
        EXPECT_EQ(Colour(52), canvas->At(0, 0));
        EXPECT_EQ(Colour(52), canvas->At(c.right - 1, c.bottom - 1));
        // Three pixels in from the left border at mid-height lies in the text area.
        EXPECT_EQ(Colour(51), canvas->At(inset + 3, c.Height() / 2));
        // The drop button: its face and its arrow's tip.
        CRect button(c.right - inset - pTheme->GetDropButtonWidth() + (nTheme == 0 ? 4 : 2), inset, c.right - inset,
                     c.bottom - inset);
        // The button spans from the client's right edge less the inset, back by the drop width,
        // moved right by 4 in theme 0 or by 2 otherwise. For example, with right 146, inset 2,
        // width 16 and theme 0, left = 146 − 2 − 16 + 4 = 132. Its face is sampled 2 pixels in
        // from the top left, and theme 2 expects the text area's colour there.
        EXPECT_EQ(nTheme == 2 ? Colour(51) : Colour(COLOR_BTNFACE), canvas->At(button.left + 2, button.top + 2));
        // The arrow's reference point is centred in the button, offset by 4 across and 2 down; the
        // disabled arrow is checked at that point and 2 pixels down and to the right.
        const int x = (button.left + button.right - 4) / 2;
        const int y = (button.top + button.bottom - 2) / 2;
        EXPECT_EQ(Colour(COLOR_BTNSHADOW), canvas->At(x + 2, y + 2));
        EXPECT_EQ(Colour(COLOR_BTNSHADOW), canvas->At(x, y));
    }
}

TEST(FlatComboBox, FramesAndDropButtonsOfEachThemeAndState)
{
    ComboProbe probe;
    const CRect& c = probe.client;
    const COLORREF white = RGB(255, 255, 255);
    // Theme 2 reads this colour through the scheme-or-standard lookup, which is compared directly
    // instead of through Colour.
    const COLORREF scheme32 = GetColorManager()->GetSchemeOrStandardColor(32);
    // Each case gives a theme, a state, the expected corner colours of the frame and the expected
    // button face.
    struct Case {
        int theme, state;
        COLORREF topLeft, bottomRight, face;
    } cases[] = {
        {0, 0, white, white, Colour(COLOR_BTNFACE)},
        {0, 2, Colour(COLOR_BTNSHADOW), Colour(COLOR_BTNHIGHLIGHT), Colour(COLOR_BTNFACE)},
        {0, 3, Colour(COLOR_BTNSHADOW), Colour(COLOR_BTNHIGHLIGHT), Colour(COLOR_BTNFACE)},
        {1, 0, Colour(51), Colour(51), Colour(COLOR_BTNFACE)},
        {1, 2, Colour(32), Colour(32), Colour(31)},
        {1, 3, Colour(32), Colour(32), Colour(33)},
        {2, 0, white, white, COLORREF(-1)},
        {2, 2, scheme32, scheme32, COLORREF(-1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "theme " << k.theme << " state " << k.state);
        auto pTheme = MakeTheme(k.theme);
        auto canvas = probe.Draw(*pTheme, k.state);
        EXPECT_EQ(k.topLeft, canvas->At(0, 0));
        EXPECT_EQ(k.bottomRight, canvas->At(c.right - 1, c.bottom - 1));
        const int inset = k.theme == 0 ? ::GetSystemMetrics(SM_CXEDGE) : ::GetSystemMetrics(SM_CXBORDER);
        // Enabled, the text area is the window colour in every theme and state.
        EXPECT_EQ(Colour(COLOR_WINDOW), canvas->At(inset + 3, c.Height() / 2));
        CRect button(c.right - inset - pTheme->GetDropButtonWidth() + (k.theme == 0 ? 4 : 2), inset, c.right - inset,
                     c.bottom - inset);
        // COLORREF(-1) marks a button face that is not checked, as in the theme 2 cases.
        if (k.face != COLORREF(-1)) {
            EXPECT_EQ(k.face, canvas->At(button.left + 2, button.top + 2));
        }
        // Highlight themes mark the pressed or hot button off by a line.
        if (k.theme > 0 && k.state > 0) {
            // The line is sampled one pixel left of the button at mid-height.
            EXPECT_EQ(k.theme == 1 ? Colour(32) : scheme32, canvas->At(button.left - 1, c.Height() / 2));
        }
        // The arrow in the window text colour; in theme 0 it moves while pressed.
        const int shift = k.theme == 0 && k.state == 3 ? 1 : 0;
        const int x = (button.left + button.right - 4) / 2 + shift;
        const int y = (button.top + button.bottom - 2) / 2 + shift;
        EXPECT_EQ(Colour(COLOR_WINDOWTEXT), canvas->At(x, y));
        EXPECT_EQ(Colour(COLOR_WINDOWTEXT), canvas->At(x + 2, y + 2));
        // The pixel between the two arrow samples is not the text colour, so those samples are two
        // points of the arrow's shape rather than a solid fill.
        EXPECT_NE(Colour(COLOR_WINDOWTEXT), canvas->At(x + 1, y + 2));
    }
}

TEST(FlatComboBox, ListOnlyTextAreaTakesItsBackgroundOrTheWindowColour)
{
    ComboProbe probe(CBS_DROPDOWNLIST);
    auto pTheme = MakeTheme(1);
    // Six pixels in at mid-height lies in the list-only combo's text area, which has no edit child
    // covering it.
    const CPoint inText(6, probe.client.Height() / 2);
    EXPECT_EQ(Colour(COLOR_WINDOW), probe.Draw(*pTheme, 0)->At(inText.x, inText.y));
    probe.combo.SetBackgroundColor(RGB(10, 200, 30));
    // A set background colour replaces the window colour there.
    EXPECT_EQ(RGB(10, 200, 30), probe.Draw(*pTheme, 0)->At(inText.x, inText.y));
}
