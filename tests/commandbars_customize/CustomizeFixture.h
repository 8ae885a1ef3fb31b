#pragma once
// A frame with command bars for the customize tests, toolbars made from
// button ids, and the helpers that answer the dialogs the code under test opens.
#include "OwnerTestFrame.h"

#include <atomic>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

class CXTPToolBar;

// A docked toolbar titled lpszTitle with buttons for the ids (0 begins a group).
CXTPToolBar* AddTestBar(CXTPCommandBars* pCommandBars, LPCTSTR lpszTitle, std::initializer_list<UINT> ids,
                        BOOL bBuiltIn = TRUE);

// Answers, one after the other, the dialogs of this process whose caption is
// the given one; a thread of its own waits for each with a bound.
class DialogScript {
public:
    struct Step {
        // Empty: whatever dialog comes next (a message box).
        std::wstring caption;
        std::function<void(HWND)> answer;
    };
    explicit DialogScript(std::vector<Step> steps);
    ~DialogScript();
    // Waits for the script's thread; the number of steps answered.
    size_t Finish();

private:
    std::vector<Step> m_steps;
    std::atomic<size_t> m_done{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The texts of a message box: its caption's window and statics joined.
std::wstring MessageText(HWND hDialog);
// Types into the dialog's item and presses its button.
void TypeAndPress(HWND hDialog, int nItem, const std::wstring& text, int nButton);
