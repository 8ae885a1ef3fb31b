// The Button Editor reached in Orbalin as a user reaches it: the Customize
// sheet open, a right click on a button of "Standard", Edit Button Image;
// a rectangle drawn in red with the mouse, OK. The button then shows the
// drawing, and shows it again after a restart through the saved layout.
#include "OrbalinBars.h"

#include <commctrl.h>

using namespace orbalintest;

namespace {

constexpr int kCanvasId = 9361;
constexpr int kRedCellId = 9466;
constexpr int kRectangleToolId = 9367;
constexpr int kClearId = 9371;

class OrbalinButtonEditor : public OrbalinBars {
protected:
    // The screen rectangle of a tool bar's button in the program: the tool bar
    // answers into memory of the program's own.
    RECT ToolButtonRect(HWND toolbar, int nID) const
    {
        RECT rc{};
        HANDLE hProcess = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, program->Id());
        if (hProcess == nullptr)
            return rc;
        void* pRemote = ::VirtualAllocEx(hProcess, nullptr, sizeof(RECT), MEM_COMMIT, PAGE_READWRITE);
        if (pRemote != nullptr) {
            DWORD_PTR nFound = 0;
            if (::SendMessageTimeoutW(toolbar, TB_GETRECT, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(pRemote),
                                      SMTO_ABORTIFHUNG, 5000, &nFound)
                && nFound != 0 && ::ReadProcessMemory(hProcess, pRemote, &rc, sizeof(rc), nullptr))
                ::MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT*>(&rc), 2);
            ::VirtualFreeEx(hProcess, pRemote, 0, MEM_RELEASE);
        }
        ::CloseHandle(hProcess);
        return rc;
    }
    // The editor's tool bar that holds the command; null when none.
    static HWND ToolBarWith(HWND editor, int nID)
    {
        for (HWND hWnd = ::FindWindowExW(editor, nullptr, TOOLBARCLASSNAMEW, nullptr); hWnd != nullptr;
             hWnd = ::FindWindowExW(editor, hWnd, TOOLBARCLASSNAMEW, nullptr)) {
            DWORD_PTR nIndex = static_cast<DWORD_PTR>(-1);
            ::SendMessageTimeoutW(hWnd, TB_COMMANDTOINDEX, static_cast<WPARAM>(nID), 0, SMTO_ABORTIFHUNG, 5000, &nIndex);
            if (static_cast<int>(nIndex) >= 0)
                return hWnd;
        }
        return nullptr;
    }
    // Pixels of the red drawn, in a rectangle of the screen; a toolbar shows
    // its resting icons faded, the red then lighter.
    static int RedPixels(const RECT& rc, HWND shown)
    {
        const auto shot = testsupport::WindowCapture::FromScreen(rc, shown);
        return shot.CountPixels(RECT{0, 0, shot.Width(), shot.Height()}, [](COLORREF c) {
            return GetRValue(c) > 200 && GetGValue(c) < 110 && GetBValue(c) < 110;
        });
    }
    int RedOnStandard() const
    {
        RECT rc{};
        ::GetWindowRect(Standard(), &rc);
        return RedPixels(rc, frame);
    }
};

} // namespace

TEST_F(OrbalinButtonEditor, AnImageDrawnInTheEditorShowsOnItsButtonAndComesBackAfterARestart)
{
    const int nRedBefore = RedOnStandard();
    HWND sheet = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCustomize(sheet));

    // "Export", the toolbar's third button: its context menu's Edit Button Image.
    RECT rcToolbar{};
    ::GetWindowRect(Standard(), &rcToolbar);
    input.Click(POINT{rcToolbar.left + 200, (rcToolbar.top + rcToolbar.bottom) / 2}, true);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
    input.Press('E');
    HWND editor = nullptr;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (editor = ShownWindow(L"Button Editor")) != nullptr; }, 10000));
    HWND canvas = ::GetDlgItem(editor, kCanvasId);
    ASSERT_NE(nullptr, canvas);
    RECT rcEditor{};
    ::GetWindowRect(editor, &rcEditor);
    SaveShot(input.Capture(rcEditor, editor), L"orbalin-button-editor-export");

    // Red from the palette, the rectangle tool, a drag from near one corner of
    // the picture to near the other.
    input.Click(Center(::GetDlgItem(editor, kRedCellId)));
    HWND tools = ToolBarWith(editor, kRectangleToolId);
    ASSERT_NE(nullptr, tools);
    const RECT rcTool = ToolButtonRect(tools, kRectangleToolId);
    ASSERT_GT(rcTool.right, rcTool.left);
    input.Click(POINT{(rcTool.left + rcTool.right) / 2, (rcTool.top + rcTool.bottom) / 2});
    RECT rcCanvas{};
    ::GetWindowRect(canvas, &rcCanvas);
    const int cx = rcCanvas.right - rcCanvas.left, cy = rcCanvas.bottom - rcCanvas.top;
    const POINT from{rcCanvas.left + cx / 10, rcCanvas.top + cy / 10};
    const POINT to{rcCanvas.right - cx / 10, rcCanvas.bottom - cy / 10};
    input.ButtonDown(from);
    input.MoveTo(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2});
    input.MoveTo(to);
    input.ButtonUp(to);
    // The canvas shows the rectangle's four sides in red, cell by cell.
    const auto drawn = input.CaptureWhen(rcCanvas, [&](const testsupport::WindowCapture& shot) {
        return shot.CountPixels(RECT{0, 0, shot.Width(), shot.Height()},
                                [](COLORREF c) { return c == RGB(255, 0, 0); })
               > cx * 2;
    });
    EXPECT_GT(drawn.CountPixels(RECT{0, 0, drawn.Width(), drawn.Height()}, [](COLORREF c) { return c == RGB(255, 0, 0); }),
              cx * 2);
    SaveShot(input.Capture(rcEditor, editor), L"orbalin-button-editor-drawn");

    input.Click(Center(::GetDlgItem(editor, IDOK)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(editor); }, 10000));
    // The button shows the drawing: at least the sides of a rectangle of a
    // 16-pixel picture in red.
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return RedOnStandard() >= nRedBefore + 40; }, 5000))
        << RedOnStandard() << " red pixels, " << nRedBefore << " before";
    const int nRedEdited = RedOnStandard();

    // Cleared and OK: an empty picture leaves the button's image as it was.
    input.Click(POINT{rcToolbar.left + 200, (rcToolbar.top + rcToolbar.bottom) / 2}, true);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return ShownPopup() != nullptr; }, 10000));
    input.Press('E');
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (editor = ShownWindow(L"Button Editor")) != nullptr; }, 10000));
    tools = ToolBarWith(editor, kClearId);
    ASSERT_NE(nullptr, tools);
    const RECT rcClear = ToolButtonRect(tools, kClearId);
    input.Click(POINT{(rcClear.left + rcClear.right) / 2, (rcClear.top + rcClear.bottom) / 2});
    canvas = ::GetDlgItem(editor, kCanvasId);
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return RedPixels(rcCanvas, canvas) == 0; }, 5000));
    input.Click(Center(::GetDlgItem(editor, IDOK)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(editor); }, 10000));
    // The program has handled the editor's end once a message sent after it
    // comes back; the capture then waits until the bar shows steadily.
    ASSERT_TRUE(::SendMessageTimeoutW(Standard(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr));
    EXPECT_EQ(nRedEdited, RedOnStandard());

    input.Click(Center(::GetDlgItem(sheet, IDCANCEL)));
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return !::IsWindow(sheet); }, 10000));
    input.MoveTo(AwayFromTheBars());
    // Out of customize mode, without the selection's frame.
    int nRedShown = 0;
    ASSERT_TRUE(WizardDriver::WaitFor([&] { return (nRedShown = RedOnStandard()) >= nRedBefore + 40; }, 5000));
    ASSERT_NO_FATAL_FAILURE(Close());

    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(WizardDriver::WaitFor([&] { return Standard() != nullptr && RedOnStandard() == nRedShown; }, 10000))
        << RedOnStandard() << " red pixels after the restart, " << nRedShown << " before it";
}
