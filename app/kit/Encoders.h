#pragma once

// Base64, the URL-style escapes and the Latin-1/UTF-8 conversions of the screen kit. They draw
// nothing, so the requests of app/ use them too (the loyalty service's address and credential).

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Base64 with the standard alphabet and "=" padding, without line breaks.
std::string base64encode(std::string_view bytes);
// The decoded bytes; nothing when the text is not Base64 (a character outside the alphabet, a
// misplaced "=" or an impossible length).
std::optional<std::string> base64decode(std::string_view text);

// "<", ">", "/", blank and apostrophe escaped as "%3c", "%3e", "%2f", "%20" and "%27", then every
// byte of 128 or more re-encoded as if it were a Latin-1 character (utf8_encode). Nothing else is
// escaped.
std::string hex_encode(std::string_view text);

// Each byte taken as a Latin-1 character and written in UTF-8: bytes below 128 stay, a byte b of
// 128 or more becomes 192 + b / 64 and 128 + b % 64.
std::string utf8_encode(std::string_view bytes);
// One byte for each decoded code point below 255; larger code points are dropped. Lead bytes open
// sequences of 2 to 6 bytes whose further bytes each add their low 6 bits; stray continuation
// bytes and the bytes 254 and 255 count as their own value. A sequence cut short by the end of the
// text is dropped.
std::string utf8_decode(std::string_view bytes);

}  // namespace app
