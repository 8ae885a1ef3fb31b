/*
 * Works on UTF-16 text by code points: Decode reads one at a position and reports a surrogate
 * without its partner as length 0, IsValid walks the text with it, CharacterBoundary keeps
 * positions off the middle of a pair, and Append writes one code point back. Find searches for a
 * single unit, eight at a time with SSE2 when available and one at a time otherwise.
 */
#include "Utf16.h"

#include <bit>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace textcodec {

namespace {

bool IsHigh(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLow(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// pos must be below text.size(). For D83D DE00 the result is 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600 with length 2; a lone surrogate is still stored in codePoint but returns 0.
size_t Utf16::Decode(std::u16string_view text, size_t pos, char32_t& codePoint) {
    const char32_t unit = text[pos];
    if (IsHigh(unit) && pos + 1 < text.size() && IsLow(text[pos + 1])) {
        codePoint = 0x10000 + ((unit - 0xD800) << 10) + (text[pos + 1] - 0xDC00);
        return 2;
    }
    codePoint = unit;
    return IsHigh(unit) || IsLow(unit) ? 0 : 1;
}

bool Utf16::IsValid(std::u16string_view text) {
    for (size_t i = 0; i < text.size();) {
        char32_t codePoint;
        const size_t length = Decode(text, i, codePoint);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

size_t Utf16::CharacterBoundary(std::u16string_view text, size_t pos) {
    // A position that falls between a high and a low surrogate is moved back to the high one; any
    // other position is returned unchanged.
    if (pos > 0 && pos < text.size() && IsHigh(text[pos - 1]) && IsLow(text[pos])) return pos - 1;
    return pos;
}

void Utf16::Append(std::u16string& out, char32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
        out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        out += static_cast<char16_t>(codePoint);
    }
}

template <typename Unit>
size_t Utf16::Find(std::basic_string_view<Unit> text, Unit unit, size_t from) {
    static_assert(sizeof(Unit) == 2);
    size_t i = from;
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi16(static_cast<short>(unit));
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        // Two bits for each unit that matches.
        if (const unsigned matches = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, wanted))))
            return i + static_cast<size_t>(std::countr_zero(matches)) / 2;
    }
#endif
    for (; i < text.size(); ++i)
        if (text[i] == unit) return i;
    return std::basic_string_view<Unit>::npos;
}

// Instantiated for char16_t always and for wchar_t only where it is two bytes wide, matching the
// static_assert.
template size_t Utf16::Find(std::u16string_view, char16_t, size_t);
#if WCHAR_MAX == 0xFFFF
template size_t Utf16::Find(std::wstring_view, wchar_t, size_t);
#endif

}  // namespace textcodec
