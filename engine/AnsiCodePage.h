#pragma once
// Text in the system's ANSI code page: files from elsewhere on this machine hold it,
// and an ANSI PST keeps its text in it.
#include <string>
#include <string_view>

#include "Framework.h"

class AnsiCodePage
{
public:
    static CString Decode(std::string_view bytes);
    // A character the code page lacks becomes "?", never a look-alike; *lost tells
    // whether one did.
    static std::string Encode(const CString& text, bool* lost = nullptr);
    // True when the code page holds every character of the text.
    static bool Keeps(const CString& text);
    // The code page's name, such as "Windows-1252".
    static CString Name();
};
