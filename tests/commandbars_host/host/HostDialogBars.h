#pragma once
// The dialog-bar form of the host: beside the menu bar, a dialog bar docked
// at the top that hosts a list ("Outline"), a floating dialog bar without a
// child ("Blank"), and a toolbar ("Custom") with a button and two custom
// controls: a scroll bar that stands in as a button in a vertical bar
// ("Level") and an edit made as a popup window that hides there ("Find").
// The form keeps its bar state in the host's profile: saved when the frame
// closes, loaded when it is made, forgotten when the bars are made again.
#include "Framework.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

class CXTPCommandBars;

// Command ids of the Custom bar's controls.
#define IDC_HOST_APPLY 660
#define IDC_HOST_LEVEL 661
#define IDC_HOST_CUSTOM_FIND 662

class HostDialogBars {
public:
    static constexpr const wchar_t* kStatePrefix = L"DialogBarHost";
    // The profile's registry key (HKCU\Software\<key>\<program>).
    static constexpr const wchar_t* kRegistryKey = L"Orbalin tests";

    // Makes the three bars in their first places; false when one fails.
    bool Add(CXTPCommandBars* pCommandBars, CWnd* pSite);
    bool IsCommand(UINT nID) const { return nID >= IDC_HOST_APPLY && nID <= IDC_HOST_CUSTOM_FIND; }

    void LoadState(CXTPCommandBars* pCommandBars) const;
    void SaveState(CXTPCommandBars* pCommandBars) const;
    // Deletes what SaveState wrote.
    static void ForgetState();

    // caption-popup <bar> <count>: the caption popup holds count entries.
    nlohmann::json Answer(const std::string& verb, std::istringstream& words, CXTPCommandBars* pCommandBars);
    // Each dialog bar's sizes, caption and child, and each custom control's window.
    nlohmann::json Json(CXTPCommandBars* pCommandBars) const;
};
