#pragma once
// The texts a save uses to say what it kept, or could not keep, of some entries.
#include "Framework.h"

class SaveNotice
{
public:
    // "1 entry was" or "3 entries were", with the two forms given.
    static CString Counted(int count, const wchar_t* one, const wchar_t* many);
    // Entries saved with "?" in place of characters the target cannot keep; the
    // target as the sentence names it ("the ANSI PST").
    static CString LostCharacters(int entries, const CString& target);
};
