/*
 * Finds and drives this process's visible dialog windows for tests. FindOwnDialog walks the
 * top-level windows through FindVisibleDialog, which stops at the first standard dialog of this
 * process that is visible and passes the caller's match. WaitForOwnDialog repeats that search
 * every 20 ms until a deadline. DialogAnswerer runs the same poll on a thread of its own and calls
 * the answer once with the first dialog found; Finish stops and joins that thread before saying
 * whether it answered.
 */
#include "DialogAnswerer.h"

namespace testsupport {

namespace {

// Carries the caller's match into the enumeration callback through lParam and brings the found
// window back; match is held by reference, so a search lives only for one FindOwnDialog call.
struct DialogSearch {
    const std::function<bool(HWND)>& match;
    HWND found = nullptr;
};

BOOL CALLBACK FindVisibleDialog(HWND hWnd, LPARAM lParam)
{
    auto* search = reinterpret_cast<DialogSearch*>(lParam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(hWnd, &process);
    // Sixteen characters are enough for "#32770"; a longer class name is cut short and so can
    // never compare equal to it.
    wchar_t szClass[16] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    if (process == ::GetCurrentProcessId() && std::wstring(szClass) == L"#32770" && ::IsWindowVisible(hWnd)
        && search->match(hWnd)) {
        search->found = hWnd;
        // Returning FALSE ends EnumWindows at this window, so only the first match in enumeration
        // order is kept.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectText(HWND hWnd, LPARAM lParam)
{
    wchar_t szText[512] = {};
    ::GetWindowTextW(hWnd, szText, 512);
    auto& texts = *reinterpret_cast<std::wstring*>(lParam);
    texts += szText;
    texts += L'\n';
    return TRUE;
}

} // namespace

HWND FindOwnDialog()
{
    return FindOwnDialog([](HWND) { return true; });
}

HWND FindOwnDialog(const std::function<bool(HWND)>& match)
{
    DialogSearch search{match};
    ::EnumWindows(FindVisibleDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForOwnDialog(const std::function<bool(HWND)>& match, unsigned timeoutMs)
{
    // GetTickCount64 does not wrap, so comparing against this deadline holds for any timeout.
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (HWND hDialog = FindOwnDialog(match))
            return hDialog;
        if (::GetTickCount64() >= deadline)
            return nullptr;
        ::Sleep(20);
    }
}

void PressDialogButton(HWND hDialog, int nID)
{
    ::PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
}

void FillFileName(HWND hDialog, const std::wstring& name)
{
    // The name box is a combo box (cmb13) in the explorer layout, an edit (edt1) in the old one.
    HWND hName = ::GetDlgItem(hDialog, 0x47C);
    if (hName == nullptr)
        hName = ::GetDlgItem(hDialog, 0x480);
    ::SendMessageW(hName, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

std::wstring DialogTexts(HWND hDialog)
{
    std::wstring texts;
    ::EnumChildWindows(hDialog, CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

DialogAnswerer::DialogAnswerer(std::function<void(HWND)> answer, unsigned timeoutMs)
    : m_thread([this, answer = std::move(answer), timeoutMs] {
          const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
          while (!m_stop && ::GetTickCount64() < deadline) {
              if (HWND hDialog = FindOwnDialog()) {
                  answer(hDialog);
                  // Set only after answer returns; the thread then ends, so at most one dialog is
                  // answered per object.
                  m_answered = true;
                  return;
              }
              ::Sleep(20);
          }
      })
{
}

DialogAnswerer::~DialogAnswerer()
{
    Finish();
}

bool DialogAnswerer::Finish()
{
    // Stopping first makes a thread that is still polling leave at its next check, at most one 20
    // ms sleep later, instead of running to its deadline; the destructor calls this too, so the
    // thread never outlives the object.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    return m_answered;
}

} // namespace testsupport
