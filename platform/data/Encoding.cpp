/*
 * Converts byte strings to and from Base64, form, percent and hexadecimal notation, and writes
 * characters as UTF-8. The functions keep no state between calls: each builds its result in a
 * string of its own or appends to the caller's. The form functions build on the percent ones,
 * formEncode through the shared byte writer and formDecode through percentDecode. Only
 * base64Decode can refuse its input; percentDecode copies what it can't read.
 */
#include "platform/data/Encoding.h"

#include <array>
#include <cstdint>

namespace platform {

namespace {

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time by inverting the alphabet. The -1 fill is needed because 0 is a real
// value, that of 'A'; the loop stops at 64 to leave out the literal's closing NUL.
constexpr std::array<int, 256> makeBase64Values() {
    std::array<int, 256> values{};
    for (int& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
    return values;
}
constexpr std::array<int, 256> kBase64Values = makeBase64Values();

// Plain ranges rather than std::isalnum, whose answer depends on the locale: bytes from 128 up are
// never kept as letters.
bool isAsciiAlnum(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes an unsigned char because a negative char shifted right would index before the digits.
void appendPercent(std::string& out, unsigned char c, HexCase hexCase) {
    const char* digits = hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0xF];
}

// Gives -1 for a character that is no hexadecimal digit, which percentDecode tests before it
// combines two digits.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts keep bytes from 128 up from sign-extending over their neighbours. "Man" gives
        // 0x4D616E, cut into 19, 22, 5, 46: "TWFu".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16 |
                          static_cast<unsigned char>(bytes[i + 1]) << 8 |
                          static_cast<unsigned char>(bytes[i + 2]);
        out += kBase64Alphabet[n >> 18];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += kBase64Alphabet[(n >> 6) & 63];
        out += kBase64Alphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // One or two bytes are left, placed as in a full group with zeros below: "M" gives
        // 0x4D0000, so 19 and 16, then padding: "TQ==".
        std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kBase64Alphabet[n >> 18];
        out += kBase64Alphabet[(n >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // Padding is optional, but when present it must complete the last group of four.
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // At most two "=" are cut off; a third stays in the body and fails the table lookup.
    std::string_view body = text.substr(0, text.size() - padding);
    if (padding > 0 && text.size() % 4 != 0) return std::nullopt;
    // A lone last character carries 6 bits, too few for a byte.
    if (body.size() % 4 == 1) return std::nullopt;
    std::string out;
    out.reserve(body.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : body) {
        int v = kBase64Values[static_cast<unsigned char>(c)];
        if (v < 0) return std::nullopt;
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16);
            out += static_cast<char>((bits >> 8) & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // Two characters hold 12 bits, of which the top 8 are the byte; three hold 18, two bytes and 2
    // spare bits. The spare bits are dropped unchecked, so "TQ" and "TR" both give "M".
    if (count == 2) {
        out += static_cast<char>(bits >> 4);
    } else if (count == 3) {
        out += static_cast<char>(bits >> 10);
        out += static_cast<char>((bits >> 2) & 0xFF);
    }
    return out;
}

std::string formEncode(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '*') {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            appendPercent(out, c, HexCase::Upper);
        }
    }
    return out;
}

std::string formDecode(std::string_view value) {
    std::string spaced(value);
    // Must come before the percent decoding: a "%2B" then still yields a real "+" instead of a
    // space.
    for (char& c : spaced)
        if (c == '+') c = ' ';
    return percentDecode(spaced);
}

std::string formBody(const std::vector<FormField>& fields) {
    std::string body;
    for (const FormField& f : fields) {
        // An empty body reliably marks the first field, since even an empty key and value add "=".
        if (!body.empty()) body += '&';
        body += formEncode(f.key);
        body += '=';
        body += formEncode(f.value);
    }
    return body;
}

std::string percentEncode(std::string_view text, std::string_view keep, HexCase hexCase) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isAsciiAlnum(c) || keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else {
            appendPercent(out, c, hexCase);
        }
    }
    return out;
}

// A "%" in the text stays bare unless `escaped` lists it; without that, percentDecode would turn
// an original "%41" into "A".
std::string percentEscape(std::string_view text, std::string_view escaped, HexCase hexCase) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (escaped.find(ch) != std::string_view::npos) {
            appendPercent(out, static_cast<unsigned char>(ch), hexCase);
        } else {
            out += ch;
        }
    }
    return out;
}

std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) << 4 | hexValue(text[i + 2]));
            // Skips the two digits, so decoded output isn't read again: "%2541" becomes "%41", not
            // "A".
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string hexEncode(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        out += kDigits[c >> 4];
        out += kDigits[c & 0xF];
    }
    return out;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // 0xE9 splits into its top 2 bits (3) and low 6 (0x29), giving C3 A9.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The lead byte marks the length, and each following byte carries 6 bits: U+20AC takes the
// three-byte branch and gives E2 82 AC. Surrogates aren't filtered out here.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace platform
