/*
 * Tests ByteCodec's Base64 and hex decoding: DecodedSize must predict the decoded length,
 * whitespace and missing padding are tolerated, and malformed input makes DecodedSize false and
 * Decode return an empty string.
 */
#include "notesdb/ByteCodec.h"

#include <gtest/gtest.h>

namespace notesdb {
namespace {

using Encoding = ByteCodec::Encoding;

// Lengths 0 to 69 cover every remainder modulo 3, and so every padding case, many times over.
TEST(ByteCodecTest, Base64RoundTripsEveryLength) {
    std::string bytes;
    for (int i = 0; i < 70; ++i) {
        const std::string encoded = ByteCodec::EncodeBase64(bytes);
        ASSERT_EQ(ByteCodec::DecodedSize(Encoding::Base64, encoded), bytes.size());
        EXPECT_EQ(ByteCodec::Decode(Encoding::Base64, encoded), bytes);
        // The cast wraps the value modulo 256, e.g. i = 2 gives 274, stored as 18, so high bytes
        // appear too.
        bytes += static_cast<char>(i * 37 + 200);
    }
}

TEST(ByteCodecTest, AcceptsLineBreaksAndMissingPaddingRejectsGarbage) {
    EXPECT_EQ(ByteCodec::Decode(Encoding::Base64, "SGVs\n  bG8=\r\n"), "Hello");
    EXPECT_EQ(ByteCodec::Decode(Encoding::Base64, "SGVsbG8"), "Hello");
    EXPECT_EQ(ByteCodec::Decode(Encoding::Hex, "48 65 6c 6C 6f"), "Hello");
    // Unknown characters, a single character, data after padding, non-zero leftover bits and wrong
    // or misplaced padding are all rejected.
    for (const char* bad : {"SGVsbG8*", "S", "SGVsbG8=A", "SGVsbG9=", "SG===", "SGVsbA=x="}) {
        EXPECT_FALSE(ByteCodec::DecodedSize(Encoding::Base64, bad)) << bad;
        EXPECT_EQ(ByteCodec::Decode(Encoding::Base64, bad), "") << bad;
    }
    // Hex needs an even number of digits and only hex digits.
    for (const char* bad : {"486", "4G"}) {
        EXPECT_FALSE(ByteCodec::DecodedSize(Encoding::Hex, bad)) << bad;
        EXPECT_EQ(ByteCodec::Decode(Encoding::Hex, bad), "") << bad;
    }
}

}  // namespace
}  // namespace notesdb
