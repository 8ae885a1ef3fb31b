/*
 * Builds toolbars from id lists and answers modal dialogs from a background thread. The
 * DialogScript constructor starts a thread that takes the steps in order. For each step it polls
 * this process's dialogs every 20 ms, for up to 15 s, and passes the matching window to that
 * step's answer. The thread stops at the first step whose dialog never shows up. m_done counts the
 * steps answered, m_stop lets the destructor cut a wait short, and Finish joins the thread and
 * reports the count.
 */
#include "CustomizeFixture.h"

#include "CXTPToolBar.h"
#include "DialogAnswerer.h"

#include <chrono>

// Returns null when AddToolBar fails. The ids are copied into a vector because SetButtons takes a
// pointer and a count, and RecalcFrameLayout places the new bar before the caller uses it.
CXTPToolBar* AddTestBar(CXTPCommandBars* pCommandBars, LPCTSTR lpszTitle, std::initializer_list<UINT> ids,
                        BOOL bBuiltIn)
{
    CXTPToolBar* pBar = pCommandBars->AddToolBar(lpszTitle);
    if (pBar == nullptr)
        return nullptr;
    std::vector<UINT> buttons(ids);
    pBar->SetButtons(buttons.data(), static_cast<int>(buttons.size()));
    pBar->SetBuiltIn(bBuiltIn);
    pCommandBars->RecalcFrameLayout();
    return pBar;
}

DialogScript::DialogScript(std::vector<Step> steps) : m_steps(std::move(steps))
{
    // The thread captures this, so the object must outlive it; both the destructor and Finish join
    // it. m_steps is filled by the initializer before the thread starts reading it.
    m_thread = std::thread([this] {
        HWND hLast = nullptr;
        for (const Step& step : m_steps) {
            // The step's dialog: another window than the one answered last
            // (which may still be closing).
            HWND hDialog = nullptr;
            // Each step gets its own 15-second deadline, counted from when the previous step was
            // answered.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
            while (hDialog == nullptr && !m_stop && std::chrono::steady_clock::now() < until) {
                hDialog = testsupport::FindOwnDialog([&](HWND h) {
                    wchar_t caption[256] = {};
                    ::GetWindowTextW(h, caption, 256);
                    if (h == hLast)
                        return false;
                    // A property sheet is never the message box an empty caption stands for.
                    if (step.caption.empty())
                        return ::FindWindowExW(h, nullptr, L"SysTabControl32", nullptr) == nullptr;
                    return step.caption == caption;
                });
                if (hDialog == nullptr)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // A dialog that never comes ends the script: later steps are not tried, and m_done
            // keeps the count answered so far.
            if (hDialog == nullptr)
                return;
            step.answer(hDialog);
            hLast = hDialog;
            // The count only rises after the answer has returned.
            ++m_done;
        }
    });
}

DialogScript::~DialogScript()
{
    // m_stop only ends the polling; an answer that is already running still finishes before join
    // returns.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

// Blocks until every step is answered or a wait runs out. It does not set m_stop, so a missing
// dialog costs the full 15 s. After Finish, the destructor finds the thread no longer joinable.
size_t DialogScript::Finish()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_done;
}

std::wstring MessageText(HWND hDialog)
{
    return testsupport::DialogTexts(hDialog);
}

void TypeAndPress(HWND hDialog, int nItem, const std::wstring& text, int nButton)
{
    ::SendMessageW(::GetDlgItem(hDialog, nItem), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    testsupport::PressDialogButton(hDialog, nButton);
}
