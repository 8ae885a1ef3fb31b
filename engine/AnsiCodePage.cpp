#include "AnsiCodePage.h"

namespace {

// UTF-8 as the ANSI code page takes no best-fit flag (and needs none).
DWORD NoBestFit()
{
    return GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
}

} // namespace

CString AnsiCodePage::Decode(std::string_view bytes)
{
    CString text;
    const int count = static_cast<int>(bytes.size());
    const int size = count > 0 ? MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0) : 0;
    if (size <= 0)
        return text;
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, text.GetBuffer(size), size);
    text.ReleaseBufferSetLength(size);
    return text;
}

std::string AnsiCodePage::Encode(const CString& text, bool* lost)
{
    std::string bytes;
    const int size = text.IsEmpty() ? 0
                                    : WideCharToMultiByte(CP_ACP, NoBestFit(), text, text.GetLength(), nullptr, 0,
                                                          nullptr, nullptr);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        WideCharToMultiByte(CP_ACP, NoBestFit(), text, text.GetLength(), bytes.data(), size, nullptr, nullptr);
    }
    // Read back, the text differs where the code page had no character for it.
    if (lost != nullptr)
        *lost = !(Decode(bytes) == text);
    return bytes;
}

bool AnsiCodePage::Keeps(const CString& text)
{
    bool lost = false;
    Encode(text, &lost);
    return !lost;
}

CString AnsiCodePage::Name()
{
    CString name;
    name.Format(L"Windows-%u", GetACP());
    return name;
}
