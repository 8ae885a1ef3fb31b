#include "HostFixture.h"

#include "CXTPCommandBar.h"
#include "CXTPDockBar.h"
#include "HostResources.h"

const std::vector<HostFixtureBar>& HostFixtureBars()
{
    using C = HostFixtureControl;
    constexpr DWORD kAnywhere = xtpFlagAlignAny | xtpFlagFloating | xtpFlagHideWrap;
    // Hides no control where its row is too short: the bar wraps into a further row.
    constexpr DWORD kWrapping = xtpFlagAlignAny | xtpFlagFloating;
    static const std::vector<HostFixtureBar> bars = {
        // Two '&F' entries (a button and a popup), a plain 'F' caption that '&F'
        // entries shadow, a disabled and a checked button, a group after Save.
        {L"Standard", IDR_HOST_STANDARD, xtpBarTop, {}, kWrapping, false,
         {{C::Button, 101, L"&New"},
          {C::Button, 102, L"&Open"},
          {C::Button, 103, L"&Find"},
          {C::Button, 104, L"Save", true},
          {C::Button, 105, L"&Bold", false, true},
          {C::Popup, 106, L"&Format"},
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
    };
    return bars;
}

const HostFixtureControl* FindHostFixtureControl(int id)
{
    for (const HostFixtureBar& bar : HostFixtureBars())
        for (const HostFixtureControl& control : bar.controls)
            if (control.id == id)
                return &control;
    return nullptr;
}
