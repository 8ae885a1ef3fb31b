/*
 * Turns text holding bytes, given as plain text, hexadecimal or base64, back into the bytes, and
 * encodes bytes as base64. Two 256-entry tables built at compile time map each byte to its digit
 * value or to a mark for whitespace, padding or invalid. One walk over the text both checks it
 * and, when given a buffer, writes the bytes, so DecodedSize and Decode follow the same rules.
 * Whitespace is skipped wherever it stands, and base64 must be canonical.
 */
#include "ByteCodec.h"

namespace notesdb {

namespace {

// Character classes, by byte: a digit's value, or one of the marks below.
constexpr int8_t invalid = -1, space = -2, pad = -3;

struct Table {
    int8_t value[256];
};

// Every entry starts invalid; hex accepts both letter cases and has no pad, so '=' is invalid in
// hex.
constexpr Table MakeTable(bool hex) {
    Table t{};
    for (int c = 0; c < 256; ++c) t.value[c] = invalid;
    for (char c : {' ', '\t', '\r', '\n'}) t.value[static_cast<unsigned char>(c)] = space;
    if (hex) {
        for (int i = 0; i < 10; ++i) t.value['0' + i] = static_cast<int8_t>(i);
        for (int i = 0; i < 6; ++i) t.value['a' + i] = t.value['A' + i] = static_cast<int8_t>(10 + i);
    } else {
        for (int i = 0; i < 26; ++i) {
            t.value['A' + i] = static_cast<int8_t>(i);
            t.value['a' + i] = static_cast<int8_t>(26 + i);
        }
        for (int i = 0; i < 10; ++i) t.value['0' + i] = static_cast<int8_t>(52 + i);
        t.value[static_cast<unsigned char>('+')] = 62;
        t.value[static_cast<unsigned char>('/')] = 63;
        t.value[static_cast<unsigned char>('=')] = pad;
    }
    return t;
}

constexpr Table base64Table = MakeTable(false);
constexpr Table hexTable = MakeTable(true);

// One walk serves both checking and decoding, so the two cannot disagree.
// Decoded bytes go to out when it is given, which has room for them (see Decode).
std::optional<uint64_t> Walk(ByteCodec::Encoding encoding, std::string_view text, char* out) {
    using Encoding = ByteCodec::Encoding;
    if (encoding == Encoding::Text) {
        if (out) text.copy(out, text.size());
        return text.size();
    }
    uint64_t size = 0;
    uint32_t acc = 0;
    int bits = 0;
    size_t digits = 0, padding = 0;
    const bool hex = encoding == Encoding::Hex;
    const int8_t* table = hex ? hexTable.value : base64Table.value;
    const int width = hex ? 4 : 6;
    for (char c : text) {
        const int v = table[static_cast<unsigned char>(c)];
        if (v >= 0) {
            if (padding) return std::nullopt;  // data after padding
            ++digits;
            // Each digit adds width bits; once eight or more are held, the top eight form a byte.
            // For "TQ==": T is 19, Q is 16, acc becomes 1232 with 12 bits, giving byte 1232 >> 4 =
            // 77 and leaving 4 bits, all zero.
            acc = (acc << width) | static_cast<uint32_t>(v);
            bits += width;
            if (bits >= 8) {
                bits -= 8;
                if (out) out[size] = static_cast<char>((acc >> bits) & 0xFF);
                ++size;
            }
        } else if (v == pad) {
            ++padding;
        } else if (v != space) {
            return std::nullopt;
        }
    }
    if (encoding == Encoding::Hex) {
        // With an even number of hex digits no bits are left over, so hex needs no stray-bit
        // check.
        if (digits % 2) return std::nullopt;
    } else {
        // A lone leftover base64 digit carries six bits, less than a byte.
        if (digits % 4 == 1 || padding > 2) return std::nullopt;
        // Unpadded input is accepted ("TQ"); padded input must fill its last quad, so "TQ=" fails.
        if (padding && (digits + padding) % 4) return std::nullopt;
        // For "TR==", R is 17, acc is 1233, and its low four bits are 1, so it fails.
        if ((acc & ((1u << bits) - 1)) != 0) return std::nullopt;  // stray low bits: not canonical
    }
    return size;
}

}  // namespace

std::optional<uint64_t> ByteCodec::DecodedSize(Encoding encoding, std::string_view text) {
    return Walk(encoding, text, nullptr);
}

std::string ByteCodec::Decode(Encoding encoding, std::string_view text) {
    // One walk, into room for the most the text can hold: a hex digit pair or a base64
    // quad gives at most one or three bytes.
    const size_t most = encoding == Encoding::Text  ? text.size()
                        : encoding == Encoding::Hex ? text.size() / 2
                                                    : (text.size() + 3) / 4 * 3;
    std::string out(most, '\0');
    const auto size = Walk(encoding, text, out.data());
    // Invalid text yields an empty string, as empty text does; DecodedSize tells the two apart.
    out.resize(size ? static_cast<size_t>(*size) : 0);
    return out;
}

std::string ByteCodec::EncodeBase64(std::string_view bytes) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Each full group of three bytes becomes four characters.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    // One trailing byte gives two characters and "==", two give three characters and "=": byte 77
    // gives "TQ==".
    if (i < bytes.size()) {
        uint32_t v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[v >> 18];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace notesdb
