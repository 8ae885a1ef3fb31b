#include "DelimitedText.h"

#include <algorithm>

#include "textcodec/Utf16.h"

void DelimitedText::Join(const CStringArray& values, const CString& separator, CString& text)
{
    int length = 0;
    for (INT_PTR i = 0; i < values.GetSize(); ++i)
        length += values[i].GetLength() + 2 + separator.GetLength();
    text.Empty();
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
}

void DelimitedText::Split(std::wstring_view text, const CString& separator, CStringArray& values)
{
    const std::wstring_view split(separator.GetString(), static_cast<size_t>(separator.GetLength()));
    size_t pos = 0;
    // The values go into the array's strings as they are, which keep their room: a caller
    // splitting row after row into one array then needs no new memory for its values.
    INT_PTR count = 0;
    for (;;) {
        if (count == values.GetSize())
            values.Add(CString());
        CString& value = values[count++];
        value.Empty();
        if (pos < text.size() && text[pos] == L'"') {
            // The quoted text goes over a stretch at a time, up to the next quote.
            for (++pos; pos < text.size();) {
                const size_t quote = std::min(textcodec::Utf16::Find(text, L'"', pos), text.size());
                value.Append(text.data() + pos, static_cast<int>(quote - pos));
                if (quote == text.size()) {
                    pos = quote;
                    break;
                }
                pos = quote + 1;
                if (pos < text.size() && text[pos] == L'"') {
                    value += L'"';
                    ++pos;
                    continue;
                }
                break;
            }
        }
        // Plain text, or what stands after a closing quote up to the separator.
        const size_t next = split.empty() ? std::wstring_view::npos : text.find(split, pos);
        value.Append(text.data() + pos, static_cast<int>(std::min(next, text.size()) - pos));
        if (next == std::wstring_view::npos) {
            values.SetSize(count);
            return;
        }
        pos = next + split.size();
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
