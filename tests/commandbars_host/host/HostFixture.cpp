#include "HostFixture.h"

#include "CXTPCommandBar.h"
#include "CXTPDockBar.h"
#include "HostResources.h"

#include <algorithm>

namespace {

// The buttons of the bar that overflows: more than a row of the frame holds.
std::vector<HostFixtureControl> OverflowControls()
{
    std::vector<HostFixtureControl> controls;
    for (int i = 0; i < HOST_OVERFLOW_COUNT; ++i)
        controls.push_back({HostFixtureControl::Button, IDC_HOST_OVERFLOW_FIRST + i, L"Tool " + std::to_wstring(i + 1)});
    return controls;
}

const HostFixtureControl* FindIn(const std::vector<HostFixtureControl>& controls, int id)
{
    for (const HostFixtureControl& control : controls) {
        if (control.id == id)
            return &control;
        if (const HostFixtureControl* pInner = FindIn(control.popup, id))
            return pInner;
    }
    return nullptr;
}

} // namespace

const std::vector<HostFixtureBar>& HostFixtureBars()
{
    using C = HostFixtureControl;
    constexpr DWORD kAnywhere = xtpFlagAlignAny | xtpFlagFloating | xtpFlagHideWrap;
    // Hides no control where its row is too short: the bar wraps into a further row.
    constexpr DWORD kWrapping = xtpFlagAlignAny | xtpFlagFloating;
    static const std::vector<HostFixtureBar> bars = {
        // Two '&F' entries (a button and a split button), a plain 'F' caption
        // that '&F' entries shadow, a disabled and a checked button, a group
        // after Save.
        {L"Standard", IDR_HOST_STANDARD, xtpBarTop, {}, kWrapping, false,
         {{C::Button, 101, L"&New"},
          {C::Button, 102, L"&Open"},
          {C::Button, 103, L"&Find"},
          {C::Button, 104, L"Save", true},
          {C::Button, 105, L"&Bold", false, true},
          {C::Split, 106, L"&Format", false, false, {{C::Button, 161, L"&Large"}, {C::Button, 162, L"&Small"}}},
          {C::Button, 107, L"Fill"}}},
        // No '&F' here: the plain 'F' caption answers F.
        {L"Align", IDR_HOST_ALIGN, xtpBarTop, {}, kWrapping, false,
         {{C::Button, 201, L"&Left"},
          {C::Button, 202, L"&Right"},
          {C::Button, 203, L"Fit"},
          {C::Button, 204, L"&Justify"}}},
        // Laid out right to left: arrows swap.
        {L"Mirrored", IDR_HOST_MIRRORED, xtpBarTop, {}, kAnywhere, true,
         {{C::Button, 301, L"&One"},
          {C::Button, 302, L"&Two"},
          {C::Button, 303, L"T&hree"}}},
        // Docks only at the top; floats elsewhere.
        {L"Heading", IDR_HOST_HEADING, xtpBarTop, {}, xtpFlagAlignTop | xtpFlagFloating, false,
         {{C::Button, 401, L"&Title"},
          {C::Button, 402, L"&Subtitle"}}},
        {L"Zoom", IDR_HOST_ZOOM, xtpBarBottom, {}, kAnywhere, false,
         {{C::Button, 501, L"Zoom &In"},
          {C::Button, 502, L"Zoom &Out"},
          {C::Button, 503, L"&Actual Size"}}},
        // Floating from the start, below the frame: it was never docked.
        {L"Palette", IDR_HOST_PALETTE, xtpBarFloating, {120, 470}, kAnywhere, false,
         {{C::Button, 601, L"&Red"},
          {C::Button, 602, L"&Green"},
          {C::Button, 603, L"B&lue"}}},
        // Longer than its row: what does not fit goes to its overflow popup.
        {L"Overflow", IDR_HOST_OVERFLOW, xtpBarBottom, {}, kAnywhere, false, OverflowControls()},
    };
    return bars;
}

const HostFixtureControl* FindHostFixtureControl(int id)
{
    for (const HostFixtureBar& bar : HostFixtureBars())
        if (const HostFixtureControl* pControl = FindIn(bar.controls, id))
            return pControl;
    return nullptr;
}

const HostFixtureMenuBar& HostFixtureMenu()
{
    // Edit's Paste runs itself left of its arrow; View hides three commands
    // until it is expanded; Long is taller than the screen; Colors tears off.
    static const HostFixtureMenuBar menu = {IDR_HOST_MENU, 1100, 1699, {1203}, {1302, 1304, 1305},
                                            1500, 60, 1600, 1690, L"Colors"};
    return menu;
}

const HostFixtureMenuBar& HostFixtureMdiMenu()
{
    static const HostFixtureMenuBar menu = {IDR_HOST_MDIMENU, 2100, 2199};
    return menu;
}

const HostFixtureMenuBar& HostFixtureOleMenu()
{
    static const HostFixtureMenuBar menu = {IDR_HOST_OLEMENU, 3100, 3199};
    return menu;
}

bool IsHostMenuCommand(const HostFixtureMenuBar& menu, int id)
{
    return id >= menu.firstCommand && id <= menu.lastCommand;
}
