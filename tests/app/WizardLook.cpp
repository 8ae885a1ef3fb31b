/*
 * Implements the wizardlook screenshot checks, reading the colours to look for from the program's
 * own icon and bitmap resources. Each picture is drawn twice into a 16 x 16 memory bitmap, once on
 * white and once on black. Pixels equal on both grounds belong to the picture, and the most common
 * of them is the colour the Expect functions count in the shot, within a tolerance. RectIn maps a
 * child's screen rectangle into the captured window's client coordinates, so each check counts
 * only inside the control it concerns.
 */
#include "WizardLook.h"

#include "imagecodec/PixelMath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wizardlook {

namespace {

// The pixels of a 16 x 16 picture drawn by draw onto a white and onto a black
// ground: a pixel alike on both belongs to the picture.
std::vector<COLORREF> OpaquePixels(void (*draw)(HDC, UINT), UINT nId)
{
    // Index 0 holds the pixels drawn on white, index 1 those drawn on black.
    std::vector<COLORREF> grounds[2];
    HDC hScreen = ::GetDC(nullptr);
    for (int i = 0; i < 2; ++i) {
        HDC hMem = ::CreateCompatibleDC(hScreen);
        // Made compatible with the screen DC, not the memory DC: a fresh memory DC holds a 1 x 1
        // monochrome bitmap, and a bitmap made from it would lose the colours.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        RECT rc{0, 0, 16, 16};
        HBRUSH hBrush = ::CreateSolidBrush(i == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        ::FillRect(hMem, &rc, hBrush);
        ::DeleteObject(hBrush);
        draw(hMem, nId);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                grounds[i].push_back(::GetPixel(hMem, x, y));
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
    }
    ::ReleaseDC(nullptr, hScreen);
    std::vector<COLORREF> opaque;
    // Transparent and blended pixels differ between the two grounds and drop out. For example, an
    // edge pixel that reads grey on white and dark on black is dropped, while a solid red pixel is
    // kept.
    for (size_t i = 0; i < grounds[0].size(); ++i)
        if (grounds[0][i] == grounds[1][i])
            opaque.push_back(grounds[0][i]);
    return opaque;
}

// Pixels equal to clrSkip are ignored. Returns CLR_INVALID when no pixel remains, which callers
// assert against.
COLORREF MostCommon(const std::vector<COLORREF>& pixels, COLORREF clrSkip)
{
    std::map<COLORREF, int> counts;
    for (COLORREF clr : pixels)
        if (clr != clrSkip)
            ++counts[clr];
    COLORREF best = CLR_INVALID;
    int bestCount = 0;
    // The comparison is strict and std::map iterates in ascending order, so on a tie the smallest
    // COLORREF value wins.
    for (auto [clr, count] : counts)
        if (count > bestCount) {
            best = clr;
            bestCount = count;
        }
    return best;
}

void DrawIcon(HDC hDC, UINT nId)
{
    // Loaded from the running module, so the resources must be linked into the test executable.
    HICON hIcon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(nId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    ::DrawIconEx(hDC, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    ::DestroyIcon(hIcon);
}

void DrawStepMark(HDC hDC, UINT nImage)
{
    // Loaded at its own size; image nImage is the 16-pixel slice starting at x = nImage * 16, so
    // image 46 starts at x 736.
    HBITMAP hStrip = static_cast<HBITMAP>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(133), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    HDC hStripDC = ::CreateCompatibleDC(hDC);
    HGDIOBJ hOld = ::SelectObject(hStripDC, hStrip);
    ::BitBlt(hDC, 0, 0, 16, 16, hStripDC, static_cast<int>(nImage) * 16, 0, SRCCOPY);
    ::SelectObject(hStripDC, hOld);
    ::DeleteDC(hStripDC);
    ::DeleteObject(hStrip);
}

std::string Describe(COLORREF clr)
{
    char text[32];
    std::snprintf(text, sizeof(text), "RGB(%d, %d, %d)", GetRValue(clr), GetGValue(clr), GetBValue(clr));
    return text;
}

} // namespace

COLORREF IconColor(UINT nIconId)
{
    // Passing CLR_INVALID as the skip value skips only pixels that GetPixel failed to read.
    return MostCommon(OpaquePixels(DrawIcon, nIconId), CLR_INVALID);
}

COLORREF StepMarkColor(int nImage)
{
    // The magenta key colour of the strip is not part of a mark, so it is skipped.
    return MostCommon(OpaquePixels(DrawStepMark, static_cast<UINT>(nImage)), RGB(255, 0, 255));
}

RECT RectIn(HWND captured, HWND child)
{
    RECT rc{};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, captured, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void ExpectStepList(const testsupport::WindowCapture& shot, POINT origin, int nCurrent)
{
    const COLORREF current = StepMarkColor(46), done = StepMarkColor(53);
    ASSERT_NE(CLR_INVALID, current);
    ASSERT_NE(CLR_INVALID, done);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // A 16 x 16 mark at (20, 19) from the origin, with steps 70 px apart; for example, step 3
        // (i = 2) spans y origin + 159 to origin + 175.
        const RECT mark{origin.x + 20, origin.y + 19 + 70 * i, origin.x + 36, origin.y + 35 + 70 * i};
        const int currentPixels = shot.CountColor(mark, current, 24);
        const int donePixels = shot.CountColor(mark, done, 24);
        // The current step needs at least 20 pixels of its colour and earlier steps at least 10 of
        // theirs, within tolerance 24. With nCurrent 3 or more, all three steps count as done and
        // none as current.
        EXPECT_EQ(i == nCurrent, currentPixels >= 20) << currentPixels << " of " << Describe(current);
        EXPECT_EQ(i < nCurrent, donePixels >= 10) << donePixels << " of " << Describe(done);
    }
}

void ExpectButtonIcon(const testsupport::WindowCapture& shot, HWND captured, HWND button, UINT nIconId)
{
    ASSERT_TRUE(::IsWindowVisible(button)) << "button " << ::GetDlgCtrlID(button);
    const COLORREF clr = IconColor(nIconId);
    ASSERT_NE(CLR_INVALID, clr);
    EXPECT_GE(shot.CountColor(RectIn(captured, button), clr, 24), 20)
        << "icon " << nIconId << " (" << Describe(clr) << ") on button " << ::GetDlgCtrlID(button);
}

void ExpectToolbarIcons(const testsupport::WindowCapture& shot, HWND captured, HWND toolbar)
{
    const RECT bar = RectIn(captured, toolbar);
    for (UINT nIcon : {216u, 217u, 218u, 219u, 220u}) {
        // The frame's theme draws idle icons faded.
        const COLORREF normal = IconColor(nIcon);
        ASSERT_NE(CLR_INVALID, normal);
        // Each channel of the icon's colour is faded the way the theme draws idle icons.
        const COLORREF clr = RGB(imagecodec::PixelMath::Fade(GetRValue(normal)), imagecodec::PixelMath::Fade(GetGValue(normal)),
                                 imagecodec::PixelMath::Fade(GetBValue(normal)));
        EXPECT_GE(shot.CountColor(bar, clr, 24), 20) << "command icon " << nIcon << " (" << Describe(clr) << ")";
    }
}

void ExpectBrowseButton(const testsupport::WindowCapture& shot, HWND captured, HWND edit)
{
    HWND button = ::GetWindow(edit, GW_HWNDNEXT);
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(9124, ::GetDlgCtrlID(button));
    EXPECT_TRUE(::IsWindowVisible(button));
    const RECT rcEdit = RectIn(captured, edit), rcButton = RectIn(captured, button);
    // The button starts at or right of the edit's right edge, less than 8 px away, on the same
    // top, and is more than 8 px wide.
    EXPECT_GT(rcButton.left, rcEdit.right - 1);
    EXPECT_LT(rcButton.left - rcEdit.right, 8);
    EXPECT_EQ(rcEdit.top, rcButton.top);
    EXPECT_GT(rcButton.right - rcButton.left, 8);
    // Its caption: some ink on the button face, whether the button is enabled or not.
    const int ink = shot.CountPixels(rcButton, [](COLORREF c) {
        // Each channel must be below 0xA0, so grey caption text on a disabled button counts as
        // well as black text.
        return GetRValue(c) < 0xA0 && GetGValue(c) < 0xA0 && GetBValue(c) < 0xA0;
    });
    EXPECT_GE(ink, 3) << "browse button of edit " << ::GetDlgCtrlID(edit);
}

void ExpectStepCaption(const testsupport::WindowCapture& shot, const RECT& caption)
{
    const int width = caption.right - caption.left, height = caption.bottom - caption.top;
    // More than half the caption must be within 2 of the pale ground. More than 50 pixels must be
    // near red; the wide tolerance of 80 lets antialiased text count.
    EXPECT_GT(shot.CountColor(caption, RGB(0xFF, 0xFE, 0xEF), 2), width * height / 2);
    EXPECT_GT(shot.CountColor(caption, RGB(0xFF, 0, 0), 80), 50);
}

void ExpectNothingBlack(const testsupport::WindowCapture& shot, int nShareDivisor)
{
    ASSERT_FALSE(shot.IsEmpty());
    // Black pixels, within 4, must be fewer than width * height / divisor; for example, a 400 x
    // 300 shot with divisor 10 allows at most 11999.
    EXPECT_LT(shot.CountColor(shot.Bounds(), RGB(0, 0, 0), 4), shot.Width() * shot.Height() / nShareDivisor);
}

} // namespace wizardlook
