#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "CXTPColorManager.h"
#include "CXTPImageManager.h"
#include "DesktopInput.h"
#include "DialogAnswerer.h"
#include "ImageEditorFixture.h"
#include "MemoryCanvas.h"
#include "MessagePump.h"
#include "TestPaths.h"
#include "WindowCapture.h"

using namespace imageeditor_test;

namespace {

constexpr COLORREF kTransparent = CXTPImageEditorBitmap::kTransparent;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 16 x 16 picture: a red left column, a blue top row, the rest transparent.
DWORD EdgesPixel(int x, int y)
{
    return x == 0 ? 0xFF0000u : y == 0 ? 0x0000FFu : 0xFFFEFFu;
}

// Columns of a gradient, so every column differs from its neighbours.
DWORD ColumnsPixel(int x, int)
{
    return static_cast<DWORD>(x * 8) << 8;
}

// Alpha pixels: opaque red on the left half, half-transparent green on the right, a clear corner.
DWORD AlphaPixel(int x, int y)
{
    if (x == 15 && y == 15)
        return 0;
    return x < 8 ? 0xFFFF0000u : 0x8000FF00u;
}

std::vector<COLORREF> PictureColors(const CXTPImageEditorBitmap* pPicture)
{
    std::vector<COLORREF> colors;
    if (pPicture == nullptr)
        return colors;
    ::GdiFlush();
    for (int y = 0; y < pPicture->Height(); ++y)
        for (int x = 0; x < pPicture->Width(); ++x)
            colors.push_back(pPicture->ColorAt(x, y));
    return colors;
}

struct EditorFixture : ::testing::Test {
    EditorHost host;
    std::unique_ptr<TestEditor> editor;
    std::unique_ptr<DesktopInput> input;

    void Open(const CXTPImageManagerIconHandle* pImage = nullptr, CSize sizeCanvas = CSize(0, 0))
    {
        editor = std::make_unique<TestEditor>(&host.owner, sizeCanvas);
        if (pImage != nullptr)
            editor->SetPicture(*pImage);
        ASSERT_TRUE(editor->Open());
    }
    void OpenWithIcon(DWORD (*pixel)(int, int))
    {
        CXTPImageManagerIconHandle image;
        image.SetIcon(MakeIcon(16, 16, pixel));
        Open(&image);
    }
    void TearDown() override
    {
        if (input != nullptr)
            input->MoveTo(POINT{1200, 1000});
        if (editor != nullptr && editor->GetSafeHwnd() != nullptr)
            editor->DestroyWindow();
    }
    DesktopInput& Input()
    {
        if (input == nullptr)
            input = std::make_unique<DesktopInput>(L"Default");
        return *input;
    }
    CXTPImageEditorCanvas& Canvas() { return editor->GetCanvas(); }
    COLORREF At(int x, int y) { return Canvas().ColorAt(CPoint(x, y)); }
    bool WaitFor(const std::function<bool()>& done) { return testsupport::PumpMessagesUntil(done, 10000); }

    // A user's click on a button of one of the editor's bars.
    void ClickButton(CXTPImageEditorToolBar& bar, UINT nID)
    {
        CRect rc;
        bar.GetItemRect(bar.CommandToIndex(nID), &rc);
        bar.ClientToScreen(&rc);
        Input().Click(rc.CenterPoint());
    }
    void ChooseTool(UINT nID)
    {
        ClickButton(editor->GetToolsBar(), nID);
        const int nTool = static_cast<int>(nID - CXTPImageEditorDialog::ID_TOOL_PENCIL);
        ASSERT_TRUE(WaitFor([&] { return editor->GetCurrentTool() == nTool; }));
    }
    void ClickCell(int x, int y) { Input().Click(CellOnScreen(Canvas(), x, y)); }
    void ClickPicker(CXTPImageEditorPicker& picker)
    {
        CRect rc;
        picker.GetWindowRect(&rc);
        Input().Click(rc.CenterPoint());
        ASSERT_TRUE(WaitFor([&] { return editor->GetSelectedPicker() == &picker; }));
    }
    void Drag(CPoint from, CPoint to)
    {
        const size_t nUndo = Canvas().GetUndoCount();
        Input().ButtonDown(CellOnScreen(Canvas(), from.x, from.y));
        Input().MoveTo(CellOnScreen(Canvas(), (from.x + to.x) / 2, (from.y + to.y) / 2));
        Input().MoveTo(CellOnScreen(Canvas(), to.x, to.y));
        Input().ButtonUp(CellOnScreen(Canvas(), to.x, to.y));
        ASSERT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == nUndo + 1; }));
    }
};

// Answers, from a thread of its own, the first dialog of this process other
// than the editor (the system's file or colour dialog it opens).
class OtherDialogAnswerer {
public:
    OtherDialogAnswerer(HWND hEditor, std::function<void(HWND)> answer)
        : m_thread([this, hEditor, answer = std::move(answer)] {
              const HWND hDialog = testsupport::WaitForOwnDialog([hEditor](HWND h) { return h != hEditor; });
              if (hDialog != nullptr) {
                  answer(hDialog);
                  m_answered = true;
              }
          })
    {
    }
    ~OtherDialogAnswerer()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    bool Finish()
    {
        m_thread.join();
        return m_answered;
    }

private:
    std::atomic<bool> m_answered{false};
    std::thread m_thread;
};

} // namespace

// The canvas window holds whole cells plus its frame line; a picture larger
// than the window still gets cells of one pixel.
TEST_F(EditorFixture, CanvasFitsWholeCellsOfAtLeastOnePixel)
{
    struct Case {
        CSize picture;
        CSize window;
        CSize cell;
        CSize fitted;
    };
    const Case cases[] = {
        {{16, 16}, {160, 160}, {10, 10}, {161, 161}},
        {{48, 48}, {160, 160}, {3, 3}, {145, 145}},
        {{24, 16}, {160, 100}, {6, 6}, {145, 97}},
        {{200, 300}, {160, 160}, {1, 1}, {201, 301}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.cx << " x " << c.picture.cy);
        editor = std::make_unique<TestEditor>(&host.owner, c.window);
        editor->SetSize(c.picture.cx, c.picture.cy);
        ASSERT_TRUE(editor->Open());
        EXPECT_EQ(c.cell, Canvas().GetCellSize());
        CRect rc;
        Canvas().GetWindowRect(&rc);
        EXPECT_EQ(c.fitted, rc.Size());
        // The far corner of the window maps to the last pixel, and painting it all works.
        CRect rcClient;
        Canvas().GetClientRect(&rcClient);
        EXPECT_EQ(CPoint(c.picture.cx - 1, c.picture.cy - 1),
                  Canvas().ClientToPixel(CPoint(rcClient.right - 2, rcClient.bottom - 2)));
        Canvas().UpdateWindow();
        editor->DestroyWindow();
    }
}

// A 48 x 48 picture shows on the canvas cell by cell, transparent parts as a
// checkerboard, and at its real size in the preview.
TEST_F(EditorFixture, FortyEightPixelPictureShowsOnCanvasAndPreview)
{
    CXTPImageManagerIconHandle image;
    image.SetIcon(MakeIcon(48, 48, [](int x, int y) -> DWORD { return x < 24 ? 0xFF0000u : y < 24 ? 0x0000FFu : 0xFFFEFFu; }));
    Open(&image);
    ASSERT_EQ(CSize(48, 48), editor->GetPictureSize());
    const CSize cell = Canvas().GetCellSize();
    ASSERT_GE(cell.cx, 3);

    CRect rcCanvas;
    Canvas().GetWindowRect(&rcCanvas);
    const auto shot = testsupport::WindowCapture::FromScreen(rcCanvas, Canvas().GetSafeHwnd());
    testsupport::WindowCapture::FromWindow(editor->GetSafeHwnd()).SavePng(testsupport::TestOutputPath(L"image-editor-48.png"));
    const auto cellRect = [&](int x, int y) { return CRect(CPoint(x * cell.cx + 1, y * cell.cy + 1), CSize(cell.cx - 1, cell.cy - 1)); };
    EXPECT_TRUE(shot.IsMostlyColor(cellRect(0, 0), kRed, 1.0, 0));
    EXPECT_TRUE(shot.IsMostlyColor(cellRect(23, 47), kRed, 1.0, 0));
    EXPECT_TRUE(shot.IsMostlyColor(cellRect(47, 0), kBlue, 1.0, 0));
    // Transparent: only the two checkerboard shades.
    const CRect rcClear(cellRect(30, 30).TopLeft(), cellRect(45, 45).BottomRight());
    EXPECT_EQ(rcClear.Width() * rcClear.Height(),
              shot.CountColor(rcClear, RGB(255, 255, 255)) + shot.CountColor(rcClear, RGB(235, 235, 235)));
    EXPECT_GT(shot.CountColor(rcClear, RGB(235, 235, 235)), 0);
    // The frame line.
    EXPECT_EQ(kBlack, shot.At(0, 0));
    EXPECT_EQ(kBlack, shot.At(shot.Width() - 1, shot.Height() - 1));

    // The preview: the picture at x = 10, centred, with transparent as the face colour.
    CRect rcPreview;
    editor->GetPreview().GetClientRect(&rcPreview);
    const CRect rcPicture = editor->GetPreview().PictureRect(rcPreview);
    editor->GetPreview().ClientToScreen(&rcPreview);
    const auto preview = testsupport::WindowCapture::FromScreen(rcPreview, editor->GetPreview().GetSafeHwnd());
    EXPECT_EQ(10, rcPicture.left);
    EXPECT_EQ(48, rcPicture.Height());
    EXPECT_EQ(kRed, preview.At(rcPicture.left, rcPicture.top));
    EXPECT_EQ(kBlue, preview.At(rcPicture.right - 1, rcPicture.top));
    EXPECT_EQ(GetColorManager()->GetColor(COLOR_3DFACE), preview.At(rcPicture.right - 1, rcPicture.bottom - 1));
}

// The pencil, by a user's clicks: a click paints the current colour, a click
// on a pixel that already has it makes it transparent; each click is one undo step.
TEST_F(EditorFixture, PencilPaintsAndClickingTheSameColourErases)
{
    OpenWithIcon(EdgesPixel);
    ClickPicker(editor->GetPaletteCell(10));   // Red
    EXPECT_FALSE(editor->GetPaletteCell(0).IsSelected());
    ASSERT_EQ(kRed, editor->GetCurrentColor());

    ClickCell(5, 5);
    ASSERT_TRUE(WaitFor([&] { return At(5, 5) == kRed; }));
    ClickCell(0, 7);   // already red
    ASSERT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == 2; }));
    EXPECT_EQ(kTransparent, At(0, 7));
    EXPECT_EQ(kBlue, At(3, 0));

    // What the user sees: the painted cell in red.
    CRect rcCell(CellOnScreen(Canvas(), 5, 5), CSize(1, 1));
    const auto shot = Input().CaptureWhen(rcCell, [](const testsupport::WindowCapture& c) { return c.At(0, 0) == kRed; });
    EXPECT_EQ(kRed, shot.At(0, 0));
}

// Lines, rectangles and ellipses follow a user's drag from the picture as it
// was; each drag is one undo step.
TEST_F(EditorFixture, ShapesFollowTheDrag)
{
    Open();
    ChooseTool(9366);   // Line
    Drag(CPoint(1, 1), CPoint(6, 1));
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(kBlack, At(x, 1)) << x;
    EXPECT_EQ(kTransparent, At(6, 1));   // the end pixel is left out

    ChooseTool(9367);   // Rectangle
    Drag(CPoint(10, 10), CPoint(4, 4));   // any direction
    EXPECT_EQ(kBlack, At(4, 4));
    EXPECT_EQ(kBlack, At(10, 10));
    EXPECT_EQ(kBlack, At(7, 4));
    EXPECT_EQ(kTransparent, At(7, 7));
    EXPECT_EQ(kBlack, At(3, 1));   // the line stays

    ChooseTool(9368);   // Ellipse
    ClickPicker(editor->GetPaletteCell(14));   // Blue
    Drag(CPoint(2, 2), CPoint(12, 12));
    EXPECT_EQ(kBlue, At(7, 2));
    EXPECT_EQ(kBlue, At(2, 7));
    EXPECT_EQ(kTransparent, At(7, 7));   // the inside is transparent: the rectangle's edge there is gone
    EXPECT_EQ(kTransparent, At(7, 10));
    EXPECT_EQ(3u, Canvas().GetUndoCount());

    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_UNDO);
    EXPECT_EQ(kBlack, At(7, 10));
}

// Fill takes the area of the clicked colour; Pick colour puts the colour into
// the custom well and hands back to the tool before it, even when chosen twice.
TEST_F(EditorFixture, FillAndPickColour)
{
    OpenWithIcon([](int x, int y) -> DWORD {
        const bool edge = (x == 3 || x == 12) && y >= 3 && y <= 12;
        const bool edgeY = (y == 3 || y == 12) && x >= 3 && x <= 12;
        return edge || edgeY ? 0x000000u : 0xFFFEFFu;
    });
    ChooseTool(9364);   // Fill
    ClickPicker(editor->GetPaletteCell(12));   // Bright green
    ClickCell(7, 7);
    ASSERT_TRUE(WaitFor([&] { return At(7, 7) == RGB(0, 255, 0); }));
    EXPECT_EQ(RGB(0, 255, 0), At(11, 11));
    EXPECT_EQ(kBlack, At(3, 7));
    EXPECT_EQ(kTransparent, At(1, 1));

    ChooseTool(9366);   // Line
    ChooseTool(9365);   // Pick colour
    ChooseTool(9365);   // and again
    ClickCell(8, 8);
    ASSERT_TRUE(WaitFor([&] { return editor->GetCurrentTool() == CXTPImageEditorDialog::toolLine; }));
    EXPECT_EQ(&editor->GetCustomColorWell(), editor->GetSelectedPicker());
    EXPECT_EQ(RGB(0, 255, 0), editor->GetCustomColorWell().GetColor());
    EXPECT_FALSE(editor->GetPaletteCell(12).IsSelected());
    // The tool bar shows the tool in use.
    editor->SendMessage(WM_KICKIDLE);
    CXTPImageEditorToolBar& tools = editor->GetToolsBar();
    EXPECT_TRUE(tools.GetButtonStyle(tools.CommandToIndex(9366)) & TBBS_CHECKED);
    EXPECT_FALSE(tools.GetButtonStyle(tools.CommandToIndex(9365)) & TBBS_CHECKED);
}

// Sixteen undo steps at most; a new edit empties the redo stack; the buttons
// follow.
TEST_F(EditorFixture, UndoKeepsSixteenStepsAndANewEditDropsRedo)
{
    OpenWithIcon(ColumnsPixel);
    const auto original = PictureColors(Canvas().GetPicture());
    std::vector<std::vector<COLORREF>> after;
    for (int i = 0; i < 17; ++i) {
        editor->SendMessage(WM_COMMAND, i % 2 ? CXTPImageEditorDialog::ID_MOVE_DOWN : CXTPImageEditorDialog::ID_MOVE_RIGHT);
        after.push_back(PictureColors(Canvas().GetPicture()));
    }
    EXPECT_EQ(16u, Canvas().GetUndoCount());
    for (int i = 0; i < 16; ++i)
        editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_UNDO);
    // The oldest step went: the picture after the first edit is as far back as it goes.
    EXPECT_EQ(after[0], PictureColors(Canvas().GetPicture()));
    EXPECT_NE(original, PictureColors(Canvas().GetPicture()));
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_UNDO);
    EXPECT_EQ(after[0], PictureColors(Canvas().GetPicture()));

    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_REDO);
    EXPECT_EQ(after[1], PictureColors(Canvas().GetPicture()));
    EXPECT_EQ(15u, Canvas().GetRedoCount());

    editor->SendMessage(WM_KICKIDLE);
    CXTPImageEditorToolBar& tools = editor->GetToolsBar();
    EXPECT_FALSE(tools.GetButtonStyle(tools.CommandToIndex(9372)) & TBBS_DISABLED);
    EXPECT_FALSE(tools.GetButtonStyle(tools.CommandToIndex(9373)) & TBBS_DISABLED);

    // A user's click on Clear: a new edit, so nothing is left to redo.
    ClickButton(tools, CXTPImageEditorDialog::ID_CLEAR);
    ASSERT_TRUE(WaitFor([&] { return Canvas().GetPicture() == nullptr; }));
    EXPECT_EQ(0u, Canvas().GetRedoCount());
    editor->SendMessage(WM_KICKIDLE);
    EXPECT_TRUE(tools.GetButtonStyle(tools.CommandToIndex(9373)) & TBBS_DISABLED);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_UNDO);
    EXPECT_EQ(after[1], PictureColors(Canvas().GetPicture()));
}

// The canvas's frame line right of and below the last cells is on no pixel:
// a click there, with any tool, is no edit: no undo step, and what there was
// to redo stays.
TEST_F(EditorFixture, AClickOnTheCanvasFrameIsNoEdit)
{
    OpenWithIcon(ColumnsPixel);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_MOVE_RIGHT);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_UNDO);
    ASSERT_EQ(0u, Canvas().GetUndoCount());
    ASSERT_EQ(1u, Canvas().GetRedoCount());
    const auto before = PictureColors(Canvas().GetPicture());
    CRect rc;
    Canvas().GetWindowRect(&rc);
    const CPoint frameLines[] = {CPoint(rc.right - 1, rc.CenterPoint().y), CPoint(rc.CenterPoint().x, rc.bottom - 1)};
    int nPicker = 0;
    for (const UINT nTool : {9363u, 9364u, 9366u}) {   // pencil, fill, line
        SCOPED_TRACE(nTool);
        ASSERT_NO_FATAL_FAILURE(ChooseTool(nTool));
        for (const CPoint& pt : frameLines) {
            Input().Click(pt);
            // Input comes in order: once the next click chose its colour, the
            // click on the frame was handled.
            ASSERT_NO_FATAL_FAILURE(ClickPicker(editor->GetPaletteCell(nPicker++ % 2 ? 10 : 14)));
            EXPECT_EQ(0u, Canvas().GetUndoCount());
            EXPECT_EQ(1u, Canvas().GetRedoCount());
        }
    }
    EXPECT_EQ(before, PictureColors(Canvas().GetPicture()));
}

// Moves shift by one pixel; what leaves the picture is lost and the other side
// becomes transparent.
TEST_F(EditorFixture, MovesShiftThePicture)
{
    OpenWithIcon(EdgesPixel);
    for (int i = 0; i < 4; ++i)
        ClickButton(editor->GetMoveBar(), CXTPImageEditorDialog::ID_MOVE_LEFT);
    ASSERT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == 4; }));
    EXPECT_EQ(kBlue, At(0, 0));
    EXPECT_EQ(kTransparent, At(0, 5));   // the red column is gone
    for (int x = 12; x < 16; ++x)
        EXPECT_EQ(kTransparent, At(x, 0)) << x;
    EXPECT_EQ(kBlue, At(11, 0));

    struct Case {
        UINT nID;
        CPoint probe;     // where the red column's pixel (0, 5) of the original goes
    };
    for (const Case& c : {Case{CXTPImageEditorDialog::ID_MOVE_RIGHT, CPoint(1, 5)},
                          Case{CXTPImageEditorDialog::ID_MOVE_DOWN, CPoint(0, 6)},
                          Case{CXTPImageEditorDialog::ID_MOVE_UP, CPoint(0, 4)}}) {
        OpenWithIcon(EdgesPixel);
        editor->SendMessage(WM_COMMAND, c.nID);
        EXPECT_EQ(kRed, At(c.probe.x, c.probe.y)) << c.nID;
        editor->DestroyWindow();
    }
}

// Copy puts the picture as CF_BITMAP with the transparent colour as the face
// colour; paste brings it back transparent. An alpha picture is marked and
// keeps its alpha through the clipboard.
TEST_F(EditorFixture, CopyAndPasteThroughTheClipboard)
{
    OpenWithIcon(EdgesPixel);
    const auto original = PictureColors(Canvas().GetPicture());
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_COPY);
    ASSERT_TRUE(::IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(::IsClipboardFormatAvailable(XTPImageClipboardFormats::AlphaBitmap()));
    ASSERT_TRUE(::OpenClipboard(nullptr));
    const auto hBitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    EXPECT_EQ(GetColorManager()->GetColor(COLOR_3DFACE), ::GetPixel(hDC, 8, 8));
    EXPECT_EQ(kRed, ::GetPixel(hDC, 0, 8));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::CloseClipboard();

    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_CLEAR);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_PASTE);
    ASSERT_NE(nullptr, Canvas().GetPicture());
    EXPECT_FALSE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(original, PictureColors(Canvas().GetPicture()));
    EXPECT_EQ(2u, Canvas().GetUndoCount());
    // The paste let go of its medium only: the clipboard's bitmap pastes again.
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_CLEAR);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_PASTE);
    EXPECT_EQ(original, PictureColors(Canvas().GetPicture()));
    EXPECT_EQ(4u, Canvas().GetUndoCount());
    editor->DestroyWindow();

    HBITMAP hAlpha = MakeBitmap(16, 16, AlphaPixel);
    CXTPImageManagerIconHandle alpha;
    alpha.SetBitmap(hAlpha);
    ::DeleteObject(hAlpha);
    Open(&alpha);
    ASSERT_TRUE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(kTransparent, At(15, 15));   // the fully clear pixel
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_COPY);
    EXPECT_TRUE(::IsClipboardFormatAvailable(XTPImageClipboardFormats::AlphaBitmap()));
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_CLEAR);
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_PASTE);
    const CXTPImageEditorBitmap* pPasted = Canvas().GetPicture();
    ASSERT_NE(nullptr, pPasted);
    EXPECT_TRUE(pPasted->IsAlpha());
    ::GdiFlush();
    EXPECT_EQ(0xFFFF0000u, pPasted->PixelAt(2, 2));
    EXPECT_EQ(0x8000FF00u, pPasted->PixelAt(12, 2));

    // Nothing on the clipboard: paste changes nothing.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    const size_t nUndo = Canvas().GetUndoCount();
    editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_PASTE);
    EXPECT_EQ(nUndo, Canvas().GetUndoCount());
}

// A bitmap another program put on the clipboard carries alpha when a format
// named "...DIB32..." (not at the name's start) or the editor's own mark comes
// with it; a plain one pastes without alpha.
TEST_F(EditorFixture, PasteTakesAlphaFromTheClipboardsFormatNames)
{
    struct Case {
        const wchar_t* format;   // registered beside CF_BITMAP; null: none
        bool alpha;
    };
    const Case cases[] = {
        {nullptr, false},
        {L"Alpha Bitmap Image", true},
        {L"Editor DIB32 Bitmap", true},
        {L"DIB32 Only At The Start", false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.format != nullptr ? c.format : L"(none)"));
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::SetClipboardData(CF_BITMAP, MakeBitmap(16, 16, AlphaPixel));
        if (c.format != nullptr)
            ::SetClipboardData(::RegisterClipboardFormatW(c.format), ::GlobalAlloc(GMEM_MOVEABLE, 1));
        ::CloseClipboard();

        const size_t nUndo = Canvas().GetUndoCount();
        editor->SendMessage(WM_COMMAND, CXTPImageEditorDialog::ID_PASTE);
        ASSERT_EQ(nUndo + 1, Canvas().GetUndoCount());
        const CXTPImageEditorBitmap* pPasted = Canvas().GetPicture();
        ASSERT_NE(nullptr, pPasted);
        EXPECT_EQ(c.alpha, static_cast<bool>(pPasted->IsAlpha()));
        ::GdiFlush();
        if (c.alpha) {
            EXPECT_EQ(0x8000FF00u, pPasted->PixelAt(12, 2));
        }
    }
}

namespace {

void WriteTestFile(const std::wstring& path, const std::vector<unsigned char>& bytes)
{
    HANDLE hFile = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    DWORD nWritten = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &nWritten, nullptr);
    ::CloseHandle(hFile);
}

void PutLE(std::vector<unsigned char>& v, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        v.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A BMP of 16 x 16 pixels, bottom-up, at 24 or 32 bits.
std::vector<unsigned char> BmpFile(int nBits, DWORD (*pixel)(int, int))
{
    const int nRow = (16 * nBits / 8 + 3) & ~3;
    std::vector<unsigned char> v{'B', 'M'};
    PutLE(v, 54 + nRow * 16, 4);
    PutLE(v, 0, 4);
    PutLE(v, 54, 4);
    PutLE(v, 40, 4);
    PutLE(v, 16, 4);
    PutLE(v, 16, 4);
    PutLE(v, 1, 2);
    PutLE(v, static_cast<unsigned>(nBits), 2);
    PutLE(v, 0, 4);
    PutLE(v, static_cast<unsigned>(nRow * 16), 4);
    for (int i = 0; i < 4; ++i)
        PutLE(v, 0, 4);
    for (int y = 15; y >= 0; --y) {
        const size_t nStart = v.size();
        for (int x = 0; x < 16; ++x)
            PutLE(v, pixel(x, y), nBits / 8);
        v.resize(nStart + static_cast<size_t>(nRow), 0);
    }
    return v;
}

// A 32-bit icon file of one 16 x 16 image.
std::vector<unsigned char> IcoFile(DWORD (*pixel)(int, int))
{
    std::vector<unsigned char> v;
    PutLE(v, 0, 2);
    PutLE(v, 1, 2);
    PutLE(v, 1, 2);
    const unsigned nImage = 40 + 16 * 16 * 4 + 16 * 4;
    v.insert(v.end(), {16, 16, 0, 0});
    PutLE(v, 1, 2);
    PutLE(v, 32, 2);
    PutLE(v, nImage, 4);
    PutLE(v, 22, 4);
    PutLE(v, 40, 4);
    PutLE(v, 16, 4);
    PutLE(v, 32, 4);
    PutLE(v, 1, 2);
    PutLE(v, 32, 2);
    for (int i = 0; i < 6; ++i)
        PutLE(v, 0, 4);
    for (int y = 15; y >= 0; --y)
        for (int x = 0; x < 16; ++x)
            PutLE(v, pixel(x, y), 4);
    v.resize(v.size() + 16 * 4, 0);
    return v;
}

// A 2 x 2 GIF: red, green / blue, white.
const std::vector<unsigned char> kGif = {
    'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x81, 0, 0,
    0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
    ',', 0, 0, 0, 0, 2, 0, 2, 0, 0,
    2, 3, 0x44, 0x34, 0x05, 0, ';'};

} // namespace

// Import: an .ico at the picture's size with its alpha, a .bmp cut to the
// picture (32-bit ones keep alpha), other pictures stretched through OLE. A
// file that does not load changes nothing.
TEST_F(EditorFixture, ImportReadsIconsBitmapsAndOtherPictures)
{
    Open();
    const std::wstring dir = testsupport::TestOutputPath();
    WriteTestFile(dir + L"\\editor.ico", IcoFile(AlphaPixel));
    WriteTestFile(dir + L"\\editor24.bmp", BmpFile(24, EdgesPixel));
    WriteTestFile(dir + L"\\editor32.bmp", BmpFile(32, AlphaPixel));
    WriteTestFile(dir + L"\\editor.gif", kGif);
    WriteTestFile(dir + L"\\broken.gif", {'G', 'I', 'F'});

    ASSERT_TRUE(Canvas().ImportFile((dir + L"\\editor.ico").c_str()));
    ::GdiFlush();
    EXPECT_TRUE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(0x8000FF00u, Canvas().GetPicture()->PixelAt(12, 3));

    ASSERT_TRUE(Canvas().ImportFile((dir + L"\\editor24.bmp").c_str()));
    EXPECT_FALSE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(kRed, At(0, 5));
    EXPECT_EQ(kBlue, At(5, 0));
    EXPECT_EQ(kTransparent, At(5, 5));

    ASSERT_TRUE(Canvas().ImportFile((dir + L"\\EDITOR32.BMP").c_str()));
    ::GdiFlush();
    EXPECT_TRUE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(0xFFFF0000u, Canvas().GetPicture()->PixelAt(1, 1));

    ASSERT_TRUE(Canvas().ImportFile((dir + L"\\editor.gif").c_str()));
    EXPECT_FALSE(Canvas().GetPicture()->IsAlpha());
    EXPECT_EQ(kRed, At(3, 3));
    EXPECT_EQ(RGB(0, 255, 0), At(12, 3));
    EXPECT_EQ(kBlue, At(3, 12));
    EXPECT_EQ(RGB(255, 255, 255), At(12, 12));
    EXPECT_EQ(4u, Canvas().GetUndoCount());

    const auto before = PictureColors(Canvas().GetPicture());
    EXPECT_FALSE(Canvas().ImportFile((dir + L"\\broken.gif").c_str()));
    EXPECT_FALSE(Canvas().ImportFile((dir + L"\\missing.bmp").c_str()));
    EXPECT_FALSE(Canvas().ImportFile((dir + L"\\missing.ico").c_str()));
    EXPECT_EQ(before, PictureColors(Canvas().GetPicture()));
    EXPECT_EQ(4u, Canvas().GetUndoCount());
}

// Import from File asks with the system's open dialog and its picture filter.
TEST_F(EditorFixture, ImportButtonOpensTheFileDialog)
{
    Open();
    const std::wstring path = testsupport::TestOutputPath() + L"\\dialog.bmp";
    WriteTestFile(path, BmpFile(24, EdgesPixel));
    std::wstring filterSeen;
    OtherDialogAnswerer answerer(editor->GetSafeHwnd(), [&](HWND hDialog) {
        filterSeen = testsupport::DialogTexts(hDialog);
        testsupport::FillFileName(hDialog, path);
        testsupport::PressDialogButton(hDialog, IDOK);
    });
    editor->PostMessage(WM_COMMAND, CXTPImageEditorDialog::ID_IMPORT);
    EXPECT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == 1; }));
    EXPECT_TRUE(answerer.Finish());
    EXPECT_EQ(kRed, At(0, 3));
    EXPECT_NE(std::wstring::npos, filterSeen.find(L"All Picture Files"));
}

// The custom colour well opens the colour dialog with its colour; OK takes the
// chosen colour and selects the well.
TEST_F(EditorFixture, CustomColourWellAsksTheColourDialog)
{
    Open();
    editor->OnColorPicked(RGB(10, 20, 30));   // as the pick tool leaves it
    ClickPicker(editor->GetPaletteCell(10));
    OtherDialogAnswerer answerer(editor->GetSafeHwnd(), [](HWND hDialog) { testsupport::PressDialogButton(hDialog, IDOK); });
    CRect rc;
    editor->GetCustomColorWell().GetWindowRect(&rc);
    Input().Click(rc.CenterPoint());
    EXPECT_TRUE(WaitFor([&] { return editor->GetSelectedPicker() == &editor->GetCustomColorWell(); }));
    EXPECT_TRUE(answerer.Finish());
    EXPECT_EQ(RGB(10, 20, 30), editor->GetCurrentColor());
    EXPECT_FALSE(editor->GetPaletteCell(10).IsSelected());

    // The selected cell shows its three frames: black, white, black.
    CRect rcWell;
    editor->GetCustomColorWell().GetWindowRect(&rcWell);
    const auto shot = testsupport::WindowCapture::FromScreen(rcWell, editor->GetCustomColorWell().GetSafeHwnd());
    EXPECT_EQ(kBlack, shot.At(0, 5));
    EXPECT_EQ(RGB(255, 255, 255), shot.At(1, 5));
    EXPECT_EQ(kBlack, shot.At(2, 5));
}

// The tool bar's tips come from the command strings, the text after the line break.
TEST_F(EditorFixture, ToolTipsComeFromTheCommandStrings)
{
    Open();
    for (const auto& [nID, text] : {std::pair<UINT, const wchar_t*>{9363, L"Pencil"}, {9374, L"Import from File"},
                                    {9370, L"Paste"}}) {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = editor->GetToolsBar().GetSafeHwnd();
        info.hdr.idFrom = nID;
        info.hdr.code = TTN_NEEDTEXTW;
        editor->SendMessage(WM_NOTIFY, nID, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(text, info.szText);
    }
}

// The editor run modally as the customize menu runs it: a user's pencil
// stroke and OK; the result reaches the command's image in the image manager.
// Clear then OK gives no image, and the stored one stays.
TEST_F(EditorFixture, EditedImageReachesTheImageManager)
{
    constexpr UINT kCommand = 40123;
    CXTPImageManager manager;
    CXTPImageManagerIconHandle original;
    original.SetIcon(MakeIcon(16, 16, EdgesPixel));
    ASSERT_TRUE(manager.StoreCommandImage(original, kCommand, 16, 16));

    const auto runEditor = [&](const std::function<void(CXTPImageEditorDialog&)>& edit, CXTPImageManagerIconHandle& result) {
        CXTPImageEditorDialog dlg(&host.owner);
        dlg.SetPicture(manager.GetImage(kCommand, 16)->GetIcon());
        DesktopInput& input = Input();
        std::thread user([&] {
            const HWND hEditor = testsupport::WaitForOwnDialog([](HWND h) {
                wchar_t sz[64] = {};
                ::GetWindowTextW(h, sz, 64);
                return std::wstring(sz) == L"Button Editor";
            });
            if (hEditor == nullptr)
                return;
            testsupport::WindowCapture::WaitUntilShown(hEditor);
            edit(dlg);
            RECT rcOk;
            ::GetWindowRect(::GetDlgItem(hEditor, IDOK), &rcOk);
            input.Click(POINT{(rcOk.left + rcOk.right) / 2, (rcOk.top + rcOk.bottom) / 2});
        });
        const INT_PTR nResult = dlg.DoModal();
        user.join();
        EXPECT_EQ(IDOK, nResult);
        dlg.GetResult(result);
    };

    CXTPImageManagerIconHandle edited;
    runEditor([&](CXTPImageEditorDialog& dlg) {
        // The editor's thread runs the stroke; this one waits for it, bounded.
        input->Click(CellOnScreen(dlg.GetCanvas(), 8, 8));
        for (int i = 0; i < 500 && dlg.GetCanvas().GetUndoCount() == 0; ++i)
            ::Sleep(10);
    }, edited);
    ASSERT_FALSE(edited.IsEmpty());
    ASSERT_TRUE(manager.StoreCommandImage(edited, kCommand, 16, 16));
    ICONINFO ii{};
    HICON hStored = manager.GetImage(kCommand, 16)->GetIcon().GetIcon();
    ASSERT_TRUE(::GetIconInfo(hStored, &ii));
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, ii.hbmColor);
    EXPECT_EQ(kBlack, ::GetPixel(hDC, 8, 8));   // the stroke
    EXPECT_EQ(kRed, ::GetPixel(hDC, 0, 8));     // the picture it was made on
    ::SelectObject(hDC, ii.hbmMask);
    EXPECT_EQ(RGB(255, 255, 255), ::GetPixel(hDC, 8, 3));   // transparent stays masked
    EXPECT_EQ(kBlack, ::GetPixel(hDC, 8, 8));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(ii.hbmColor);
    ::DeleteObject(ii.hbmMask);

    CXTPImageManagerIconHandle cleared;
    runEditor([&](CXTPImageEditorDialog& dlg) { ::SendMessageW(dlg.GetSafeHwnd(), WM_COMMAND, CXTPImageEditorDialog::ID_CLEAR, 0); },
              cleared);
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_FALSE(manager.StoreCommandImage(cleared, kCommand, 16, 16));
    EXPECT_NE(nullptr, manager.GetImage(kCommand, 16));
}

// A 32-bit picture: its pixels' alpha blends over the checkerboard on the
// canvas; what a tool paints on it becomes opaque; OK gives it back as an
// alpha bitmap.
TEST_F(EditorFixture, AlphaPictureShowsOverTheCheckerboardAndEditsBecomeOpaque)
{
    HBITMAP hAlpha = MakeBitmap(16, 16, AlphaPixel);
    CXTPImageManagerIconHandle alpha;
    alpha.SetBitmap(hAlpha);
    ::DeleteObject(hAlpha);
    Open(&alpha);

    CRect rcClient;
    Canvas().GetClientRect(&rcClient);
    MemoryCanvas shown(rcClient.Width(), rcClient.Height());
    Canvas().DrawCanvas(&shown.dc(), rcClient);
    const CSize cell = Canvas().GetCellSize();
    // Checkerboard shade of a screen pixel: 4 x 4 squares counted from the bottom.
    const auto shade = [&](int x, int y) {
        const int yFromBottom = rcClient.Height() - 1 - y;
        return ((x + 3) / 4 + (yFromBottom + 3) / 4) % 2 ? 235 : 255;
    };
    for (const CPoint& pt : {CPoint(12 * cell.cx + 1, 2 * cell.cy + 1), CPoint(12 * cell.cx + 3, 2 * cell.cy + 2)}) {
        const int g = shade(pt.x, pt.y);
        // Half-transparent green over the shade.
        EXPECT_EQ(RGB(g - 128 * g / 255, g - 128 * (g - 255) / 255, g - 128 * g / 255), shown.At(pt.x, pt.y));
    }
    const CPoint ptClear(15 * cell.cx + 1, 15 * cell.cy + 1);
    EXPECT_EQ(RGB(shade(ptClear.x, ptClear.y), shade(ptClear.x, ptClear.y), shade(ptClear.x, ptClear.y)),
              shown.At(ptClear.x, ptClear.y));
    EXPECT_EQ(kRed, shown.At(cell.cx + 1, cell.cy + 1));

    ClickCell(14, 14);   // the pencil, black
    ASSERT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == 1; }));
    ChooseTool(9364);    // Fill, blue, on the one clear pixel
    ClickPicker(editor->GetPaletteCell(14));
    ClickCell(15, 15);
    ASSERT_TRUE(WaitFor([&] { return Canvas().GetUndoCount() == 2; }));
    ::GdiFlush();
    const CXTPImageEditorBitmap* pPicture = Canvas().GetPicture();
    ASSERT_TRUE(pPicture->IsAlpha());
    EXPECT_EQ(0xFF000000u, pPicture->PixelAt(14, 14));
    EXPECT_EQ(0xFF0000FFu, pPicture->PixelAt(15, 15));
    EXPECT_EQ(0x8000FF00u, pPicture->PixelAt(13, 14));   // untouched pixels keep their alpha

    CXTPImageManagerIconHandle result;
    editor->GetResult(result);
    ASSERT_TRUE(result.IsAlpha());
    auto pResult = CXTPImageEditorBitmap::CopyBitmap(result.GetBitmap(), TRUE, 16, 16);
    ASSERT_NE(nullptr, pResult);
    EXPECT_EQ(0xFF000000u, pResult->PixelAt(14, 14));
    EXPECT_EQ(0x8000FF00u, pResult->PixelAt(12, 2));
    EXPECT_EQ(0xFFFF0000u, pResult->PixelAt(0, 0));
}
