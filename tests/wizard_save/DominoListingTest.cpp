// The Domino server file dialog in the wizard built in-process: a server clicked while
// the last listing's worker is on its way out waits for it, and its databases are listed.
#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>

#include "DominoFilesDialog.h"
#include "InProcessWizard.h"
#include "resource.h"

namespace {

class DominoListingInTheWizard : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(InProcessWizard::Start(L"Orbalin Domino Listing Tests " + std::to_wstring(::GetCurrentProcessId())));
    }
    static void TearDownTestSuite() { InProcessWizard::Stop(); }
};

// What a click on the first server sends the dialog.
void ClickFirstServer(HWND dialog)
{
    HWND servers = ::GetDlgItem(dialog, IDC_DOMINO_SERVERS);
    ::SendMessageW(servers, LVM_SETSELECTIONMARK, 0, 0);
    NMHDR click{servers, IDC_DOMINO_SERVERS, static_cast<UINT>(NM_CLICK)};
    ::SendMessageW(dialog, WM_NOTIFY, IDC_DOMINO_SERVERS, reinterpret_cast<LPARAM>(&click));
}

// A thread that ends while this is set is held in its end (the process's thread-detach
// callback) until released, for three seconds at most: it still runs meanwhile.
std::atomic<bool> g_holdNextThreadEnd{false};
HANDLE g_threadHeld = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
HANDLE g_releaseThread = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);

void NTAPI OnThreadEvent(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_THREAD_DETACH && g_holdNextThreadEnd.exchange(false)) {
        ::SetEvent(g_threadHeld);
        ::WaitForSingleObject(g_releaseThread, 3000);
    }
}

__attribute__((used, section(".CRT$XLB"))) PIMAGE_TLS_CALLBACK g_threadEventCallback = OnThreadEvent;

// The animation is stopped as the listing worker's last act: from then on the list is
// filled and the dialog no longer busy. The click comes while the worker is held in its end.
HWND g_dialog = nullptr;
WNDPROC g_animationProc = nullptr;
bool g_clickAtStop = false;

LRESULT CALLBACK AnimationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ACM_STOP && g_clickAtStop && ::InSendMessage()) {
        g_clickAtStop = false;
        ::ResetEvent(g_threadHeld);
        ::ResetEvent(g_releaseThread);
        g_holdNextThreadEnd = true;
        ::ReplyMessage(0);   // the worker goes on to its end
        EXPECT_EQ(::WaitForSingleObject(g_threadHeld, 10000), WAIT_OBJECT_0);
        ClickFirstServer(g_dialog);
        ::SetEvent(g_releaseThread);
        return 0;
    }
    return ::CallWindowProcW(g_animationProc, window, message, wParam, lParam);
}

TEST_F(DominoListingInTheWizard, ServerClickedAsTheLastListingEndsIsListed)
{
    DominoFilesDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_DOMINO_FILES, &InProcessWizard::Frame()));
    g_dialog = dialog.GetSafeHwnd();
    dialog.ShowWindow(SW_SHOW);
    HWND servers = ::GetDlgItem(g_dialog, IDC_DOMINO_SERVERS);
    HWND files = ::GetDlgItem(g_dialog, IDC_DOMINO_FILES);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(L"MAIL01/ACME");
    ASSERT_EQ(::SendMessageW(servers, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), 0);
    HWND animation = ::GetDlgItem(g_dialog, IDC_DOMINO_ANIMATION);
    g_animationProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(animation, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AnimationProc)));

    g_clickAtStop = true;
    ClickFirstServer(g_dialog);
    // Both listings have ended when the second click was made and Search shows again.
    EXPECT_TRUE(InProcessWizard::WaitUntil(
        [&] {
            return !g_clickAtStop && ::IsWindowVisible(::GetDlgItem(g_dialog, IDC_DOMINO_SEARCH)) &&
                   ::SendMessageW(files, LVM_GETITEMCOUNT, 0, 0) == 1;
        },
        60000));
    EXPECT_FALSE(g_clickAtStop) << "the listing ended without stopping its animation from the worker";
    EXPECT_EQ(::SendMessageW(files, LVM_GETITEMCOUNT, 0, 0), 1);
    ::SetWindowLongPtrW(animation, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_animationProc));
    dialog.DestroyWindow();
}

}  // namespace
