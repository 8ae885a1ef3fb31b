#pragma once
// The host's bars, described in one place: each toolbar's name, resource,
// first place (a dock bar, or floating at a screen point), where it may dock,
// its direction and its controls in the resource's order. Later command-bar
// work adds its fixtures here (nested, split and default items, a menu that
// scrolls, a toolbar that overflows).
#include <windows.h>

#include <string>
#include <vector>

struct HostFixtureControl {
    enum Kind { Button, Popup };
    Kind kind = Button;
    int id = 0;
    std::wstring caption;
    bool disabled = false;
    bool checked = false;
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

const std::vector<HostFixtureBar>& HostFixtureBars();
// The fixture's control of that command id; null when none has it.
const HostFixtureControl* FindHostFixtureControl(int id);
