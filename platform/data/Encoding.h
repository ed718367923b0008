#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Base64 with the standard alphabet (A-Z a-z 0-9 + /), padded with "=", without line breaks.
std::string base64Encode(std::string_view bytes);
// The bytes of a Base64 text; the padding may be missing. Any other character (white space, the
// URL-safe "-" and "_", misplaced "=") or an impossible length gives nullopt.
std::optional<std::string> base64Decode(std::string_view text);

// A value percent-encoded as application/x-www-form-urlencoded: ASCII letters, digits and "-._*"
// are kept, a space becomes "+", every other byte "%XX" in upper-case hexadecimal. Plain ASCII
// letters and digits therefore reach the server exactly as they stand.
std::string formEncode(std::string_view value);
// The inverse: "+" is a space, "%XX" the byte XX (see percentDecode).
std::string formDecode(std::string_view value);

struct FormField {
    std::string key, value;
};
// A form body: each key and value form-encoded, "key=value" pairs joined by "&" in the given order.
std::string formBody(const std::vector<FormField>& fields);

enum class HexCase { Lower, Upper };

// Every byte that is not an ASCII letter or digit and not one of `keep` becomes "%XX".
std::string percentEncode(std::string_view text, std::string_view keep, HexCase hexCase = HexCase::Upper);
// Only the bytes listed in `escaped` become "%XX"; every other byte stays as it is.
std::string percentEscape(std::string_view text, std::string_view escaped, HexCase hexCase = HexCase::Upper);
// "%XX" (either case) becomes the byte XX; a "%" not followed by two hexadecimal digits is kept as
// it stands, as browsers do. "+" is left alone.
std::string percentDecode(std::string_view text);

// Two lower-case hexadecimal digits per byte: "\x01\xAB" -> "01ab".
std::string hexEncode(std::string_view bytes);

// Each byte read as a Latin-1 character, written as UTF-8: bytes below 128 stay, the others become
// two bytes ("\xE9" -> "é").
std::string latin1ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point (up to U+10FFFF; the caller checks which it allows).
void appendUtf8(std::string& out, std::uint32_t codePoint);

}  // namespace platform
