/*
 * Builds count phrases such as "3 entries hold", and the sentence about characters saved as "?".
 */
#include "SaveNotice.h"

CString SaveNotice::Counted(int count, const wchar_t* one, const wchar_t* many)
{
    CString text;
    // Only 1 takes the singular form, so 0 gives "0 entries were".
    text.Format(L"%d %s", count, count == 1 ? one : many);
    return text;
}

CString SaveNotice::LostCharacters(int entries, const CString& target)
{
    return Counted(entries, L"entry holds", L"entries hold") + L" characters " + target +
           L" cannot keep: they were saved with \"?\" in their place.";
}
