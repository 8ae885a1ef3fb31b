#pragma once
// The host's bars, described in one place: each toolbar's name, resource,
// first place (a dock bar, or floating at a screen point), where it may dock,
// its direction and its controls in the resource's order (a popup or split
// button with the entries of its popup); the menu bar's menu resource and what
// the host makes of its entries (split entries, commands personalized menus
// hide, a tall menu that scrolls, a menu that tears off); and the menu of the
// host's MDI and OLE forms.
#include <windows.h>

#include <string>
#include <vector>

struct HostFixtureControl {
    enum Kind { Button, Popup, Split };
    Kind kind = Button;
    int id = 0;
    std::wstring caption;
    bool disabled = false;
    bool checked = false;
    // The entries of the popup of a popup or split button.
    std::vector<HostFixtureControl> popup = {};
};

struct HostFixtureBar {
    std::wstring name;
    UINT resource = 0;
    int position = 0;          // 0-3 top, bottom, left, right; 4 floating
    POINT floatAt{0, 0};       // where a floating bar first shows
    DWORD flags = 0;           // the dock bars it may dock in, whether it may float
    bool rightToLeft = false;
    std::vector<HostFixtureControl> controls;
};

struct HostFixtureMenuBar {
    UINT resource = 0;                 // the menu the bar shows
    int firstCommand = 0;              // the command ids of its entries, a range
    int lastCommand = 0;
    std::vector<int> splitEntries;     // submenu entries that run their own command too
    std::vector<UINT> hiddenCommands;  // collapsed until the menu is expanded or they are used
    int tallEntry = 0;                 // a submenu the host fills with tallCount entries
    int tallCount = 0;
    int tearOffEntry = 0;              // a submenu that tears off into a toolbar
    UINT tearOffBarId = 0;
    std::wstring tearOffTitle;
};

const std::vector<HostFixtureBar>& HostFixtureBars();
// The fixture's control of that command id (toolbar buttons and the entries of
// their popups); null when none has it.
const HostFixtureControl* FindHostFixtureControl(int id);
const HostFixtureMenuBar& HostFixtureMenu();
// The menu of the MDI form: File with its commands, Window with the window list.
const HostFixtureMenuBar& HostFixtureMdiMenu();
// The menu of the OLE form: Edit with a command and the selected object's verbs.
const HostFixtureMenuBar& HostFixtureOleMenu();
// A command of the menu bar's entries.
bool IsHostMenuCommand(const HostFixtureMenuBar& menu, int id);
