/*
 * Converts between UTF-16 text and UTF-8 bytes with the Windows conversion calls. Each conversion
 * calls twice: once with no output to learn the size, then again to convert into room of exactly
 * that size.
 */
#include "Utf8Codec.h"

void Utf8Codec::Append(std::wstring_view text, std::string& bytes)
{
    if (text.empty())
        return;
    const int count = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
    const size_t at = bytes.size();
    bytes.resize(at + static_cast<size_t>(size));
    WideCharToMultiByte(CP_UTF8, 0, text.data(), count, bytes.data() + at, size, nullptr, nullptr);
}

bool Utf8Codec::Decode(std::string_view bytes, CString& text)
{
    text.Empty();
    if (bytes.empty())
        return true;
    const int count = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS makes an invalid sequence give 0 here, so the method answers false and
    // text stays empty.
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), count, nullptr, 0);
    if (size <= 0)
        return false;
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), count, text.GetBuffer(size), size);
    text.ReleaseBufferSetLength(size);
    return true;
}
