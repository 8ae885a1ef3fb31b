/*
 * Implements the fake's entry points as plain functions that reach the live fake through the
 * static current pointer, which the constructor sets and the destructor clears; a second fake
 * replaces the first, and destroying either leaves none. MakeTable gives a ThemeEntryTable a
 * lookup that counts each name, refuses names in missingEntries, and otherwise returns the
 * matching function from a fixed name map. Each entry first throws if its name is in
 * raisingEntries, then records itself in calls.
 */
#include "FakeUxTheme.h"

#include <uxtheme.h>

#include <stdexcept>

FakeUxTheme* FakeUxTheme::current = nullptr;

namespace {
// Keeps only the low byte of each wide character, enough for the ASCII class names the tests
// compare; a null pointer gives an empty string.
std::string Narrow(const wchar_t* text)
{
    std::string s;
    for (; text && *text; ++text)
        s += static_cast<char>(*text);
    return s;
}

// Handles are small counters cast to pointers, so their decimal value names them in calls.
std::string HandleText(HTHEME theme)
{
    return std::to_string(reinterpret_cast<INT_PTR>(theme));
}

void MaybeRaise(const char* entry)
{
    if (FakeUxTheme::current->raisingEntries.count(entry))
        throw std::runtime_error(entry);
}

HTHEME WINAPI FakeOpen(HWND, LPCWSTR classList)
{
    MaybeRaise("OpenThemeData");
    FakeUxTheme& f = *FakeUxTheme::current;
    // Handles count up from 1 and are never reused, so the first open in a fake's life gives
    // handle 1.
    HTHEME theme = reinterpret_cast<HTHEME>(static_cast<INT_PTR>(++f.lastHandle));
    f.calls.push_back("open " + Narrow(classList) + " -> " + HandleText(theme));
    return theme;
}

HRESULT WINAPI FakeClose(HTHEME theme)
{
    MaybeRaise("CloseThemeData");
    FakeUxTheme::current->calls.push_back("close " + HandleText(theme));
    return S_OK;
}

HRESULT WINAPI FakeDraw(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT* clip)
{
    MaybeRaise("DrawThemeBackground");
    FakeUxTheme::current->calls.push_back("draw " + HandleText(theme));
    // Null rectangles are recorded as empty ones; clipped tells a null clip from a given empty
    // one.
    FakeUxTheme::current->draws.push_back({static_cast<int>(reinterpret_cast<INT_PTR>(theme)), part, state,
                                           rect ? *rect : RECT{}, clip != nullptr, clip ? *clip : RECT{}});
    return S_OK;
}

HRESULT WINAPI FakeColor(HTHEME theme, int, int, int property, COLORREF* colour)
{
    MaybeRaise("GetThemeColor");
    FakeUxTheme& f = *FakeUxTheme::current;
    f.calls.push_back("color " + HandleText(theme) + " " + std::to_string(property));
    // Colours set per property win; every other property answers themeColor, and the part and
    // state are ignored.
    const auto found = f.propertyColors.find(property);
    *colour = found != f.propertyColors.end() ? found->second : f.themeColor;
    return S_OK;
}

HRESULT WINAPI FakeThemeName(LPWSTR file, int fileChars, LPWSTR colour, int colourChars, LPWSTR size, int sizeChars)
{
    MaybeRaise("GetCurrentThemeName");
    FakeUxTheme& f = *FakeUxTheme::current;
    // Without an active theme the call fails and leaves all three buffers untouched.
    if (!f.themeActive)
        return E_FAIL;
    lstrcpynW(file, f.themeFile.c_str(), fileChars);
    lstrcpynW(colour, f.colorName.c_str(), colourChars);
    // The size buffer may be null; the file and colour buffers are written without a check.
    if (size && sizeChars > 0)
        lstrcpynW(size, L"NormalSize", sizeChars);
    return S_OK;
}

BOOL WINAPI FakeThemeActive()
{
    MaybeRaise("IsThemeActive");
    return FakeUxTheme::current->themeActive;
}

BOOL WINAPI FakeAppThemed()
{
    MaybeRaise("IsAppThemed");
    return FakeUxTheme::current->appThemed;
}

template <typename Fn>
FARPROC AsProc(Fn fn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(fn));
}

const std::map<std::string, FARPROC>& Exports()
{
    static const std::map<std::string, FARPROC> exports = {
        {"OpenThemeData", AsProc(&FakeOpen)},          {"CloseThemeData", AsProc(&FakeClose)},
        {"DrawThemeBackground", AsProc(&FakeDraw)},    {"GetThemeColor", AsProc(&FakeColor)},
        {"GetCurrentThemeName", AsProc(&FakeThemeName)}, {"IsThemeActive", AsProc(&FakeThemeActive)},
        {"IsAppThemed", AsProc(&FakeAppThemed)},
    };
    return exports;
}
}

FakeUxTheme::FakeUxTheme()
{
    current = this;
}

FakeUxTheme::~FakeUxTheme()
{
    current = nullptr;
}

ThemeEntryTable FakeUxTheme::MakeTable(DWORD comCtlVersion)
{
    return ThemeEntryTable(
        [this](const char* name) -> FARPROC {
            ++lookups[name];
            // Refused names are still counted in lookups.
            if (missingEntries.count(name))
                return nullptr;
            auto found = Exports().find(name);
            return found != Exports().end() ? found->second : nullptr;
        },
        comCtlVersion);
}
