#include "DelimitedText.h"

CString DelimitedText::Join(const CStringArray& values, const CString& separator)
{
    // One block for the row: a row is joined for every entry written.
    int length = 0;
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        length += values[i].GetLength() + 2 + separator.GetLength();
    CString text;
    text.Preallocate(length);
    for (INT_PTR i = 0; i < values.GetSize(); ++i) {
        if (i > 0)
            text += separator;
        text += L'"';
        if (values[i].Find(L'"') < 0) {
            text += values[i];
        } else {
            CString value = values[i];
            value.Replace(L"\"", L"\"\"");
            text += value;
        }
        text += L'"';
    }
    return text;
}

void DelimitedText::Split(const CString& text, const CString& separator, CStringArray& values)
{
    const int length = text.GetLength();
    const int separatorLength = separator.GetLength();
    int pos = 0;
    // The values go into the array's strings as they are, which keep their room: a caller
    // splitting row after row into one array then needs no new memory for its values.
    INT_PTR count = 0;
    for (;;) {
        if (count == values.GetSize())
            values.Add(CString());
        CString& value = values[count++];
        value.Empty();
        if (pos < length && text[pos] == L'"') {
            // The quoted text goes over a stretch at a time, up to the next quote.
            for (++pos; pos < length;) {
                const int quote = text.Find(L'"', pos);
                value.Append(text.GetString() + pos, (quote < 0 ? length : quote) - pos);
                if (quote < 0) {
                    pos = length;
                    break;
                }
                pos = quote + 1;
                if (pos < length && text[pos] == L'"') {
                    value += L'"';
                    ++pos;
                    continue;
                }
                break;
            }
        }
        // Plain text, or what stands after a closing quote up to the separator.
        const int next = separatorLength > 0 ? text.Find(separator, pos) : -1;
        value.Append(text.GetString() + pos, (next < 0 ? length : next) - pos);
        if (next < 0) {
            values.SetSize(count);
            return;
        }
        pos = next + separatorLength;
    }
}

void DelimitedText::SplitRecords(const CString& text, CStringArray& records)
{
    records.RemoveAll();
    const int length = text.GetLength();
    bool quoted = false;
    int start = 0;
    for (int pos = 0; pos < length; ++pos) {
        const wchar_t c = text[pos];
        if (c == L'"') {
            quoted = !quoted;
        } else if (c == L'\n' && !quoted) {
            const int end = pos > start && text[pos - 1] == L'\r' ? pos - 1 : pos;
            records.Add(text.Mid(start, end - start));
            start = pos + 1;
        }
    }
    if (start < length)
        records.Add(text.Mid(start));
}
