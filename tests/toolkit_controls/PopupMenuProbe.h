#pragma once
// Looks at the command-bar popup a toolkit control opens while its modal loop
// runs, then closes it.
#include <windows.h>

#include <functional>
#include <map>

class CXTPPopupBar;

struct OpenedMenu {
    bool shown = false;
    RECT rect{};                     // the popup window, in screen coordinates
    std::map<UINT, bool> enabled;    // command id -> enabled
    std::map<UINT, bool> icons;      // command id -> shown with an icon
    HWND commandWindow = nullptr;    // where its command states and commands go
};

// The visible popup bar of this thread, if any.
CXTPPopupBar* FindOpenPopupBar();

// Calls open (which shows a popup menu and returns when it closes); once the
// popup window shows, whileOpen runs with it, the menu is noted and closed.
// Gives up after five seconds without a popup window.
OpenedMenu WatchPopupMenu(const std::function<void()>& open,
                          const std::function<void(CXTPPopupBar*)>& whileOpen = {});
