#include "textcodec/Utf16.h"

#include "textcodec/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace textcodec {
namespace {

TEST(Utf16Test, TellsUnpairedSurrogates) {
    struct Case {
        std::u16string text;
        bool valid;
        std::string utf8;  // unpaired surrogates replaced
    };
    const Case cases[] = {
        {u"", true, ""},
        {u"a\u00E9\u4F1A🎉", true, "a\u00E9\u4F1A🎉"},
        {{u'a', char16_t(0xD83C)}, false, "a\uFFFD"},                         // high surrogate at the end
        {{char16_t(0xDF89), u'b'}, false, "\uFFFDb"},                         // low surrogate alone
        {{char16_t(0xDF89), char16_t(0xD83C)}, false, "\uFFFD\uFFFD"},        // a pair in the wrong order
        {{char16_t(0xD83C), char16_t(0xD83C), char16_t(0xDF89)}, false, "\uFFFD🎉"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16::IsValid(c.text), c.valid) << c.utf8;
        EXPECT_EQ(Utf8::FromUtf16(c.text), c.utf8);
    }
}

TEST(Utf16Test, AppendsPairsAboveTheBasicPlane) {
    std::u16string out;
    for (char32_t codePoint : {U'\u00E9', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) Utf16::Append(out, codePoint);
    EXPECT_EQ(out, (std::u16string{0x00E9, 0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF}));
}

// A cut moves back before a pair's second half; unpaired halves and the ends stay.
TEST(Utf16Test, CharacterBoundaryNeverSplitsAPair) {
    const std::u16string text{u'a', 0xD83D, 0xDE00, 0xDC00, 0xD800, u'b', 0xD83D, 0xDE00};
    const size_t expected[] = {0, 1, 1, 3, 4, 5, 6, 6, 8};
    for (size_t pos = 0; pos <= text.size(); ++pos) EXPECT_EQ(Utf16::CharacterBoundary(text, pos), expected[pos]) << pos;
}

// A unit is found wherever it lies against the blocks of eight searched at once: first,
// last or between two blocks, after the start, in the short rest, or nowhere.
TEST(Utf16Test, FindsTheFirstUnitAtOrAfterTheStart) {
    struct Case {
        size_t length;
        std::vector<size_t> at;  // where the unit lies
        size_t from;
        size_t found;            // npos: not found
    };
    constexpr size_t npos = std::u16string_view::npos;
    const Case cases[] = {
        {0, {}, 0, npos},           {5, {}, 0, npos},           {40, {}, 0, npos},
        {40, {0}, 0, 0},            {40, {7}, 0, 7},            {40, {8}, 0, 8},
        {40, {15, 16}, 0, 15},      {40, {39}, 0, 39},          {37, {36}, 0, 36},
        {40, {3, 20}, 4, 20},       {40, {3, 20}, 20, 20},      {40, {3, 20}, 21, npos},
        {40, {33}, 30, 33},         {12, {11}, 11, 11},         {12, {11}, 12, npos},
        {12, {11}, 50, npos},
    };
    for (const Case& c : cases) {
        // Other units around it: U+2700 holds the wanted one's bytes the other way round.
        std::u16string text(c.length, u'\u2700');
        for (size_t i = 0; i < text.size(); i += 3) text[i] = u'x';
        for (size_t i : c.at) text[i] = u'\'';
        EXPECT_EQ(Utf16::Find(std::u16string_view(text), u'\'', c.from), c.found) << c.length << " from " << c.from;
    }
}

}  // namespace
}  // namespace textcodec
