#pragma once

// Cleaning of server texts for display. Texts are UTF-8 and every length is counted in bytes.

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Json.h"

namespace app {

// The display form of a server text: bytes 0xFF dropped, white space trimmed, eight HTML
// character references decoded ("&#39;", "&lrm;", "&ocirc;", "&eacute;", "&agrave;", "&egrave;",
// "&nbsp;", "&euro;"; no other), then upperstr in mode "up" or lowerstr in any other mode, then,
// with a maximum above 0, ellips to that many bytes.
std::string gsubs(std::string_view text, std::string_view mode = "", int maximum = 0);
// A missing text shows "-".
std::string gsubs(const std::optional<std::string>& text, std::string_view mode = "", int maximum = 0);
// A value of a server reply: absent (nullptr) or null shows "-", a number its decimal text, a
// string itself, true and false their words, anything else its JSON text.
std::string gsubs(const platform::Json* value, std::string_view mode = "", int maximum = 0);
inline std::string gsubs(const std::string& text, std::string_view mode = "", int maximum = 0) {
    return gsubs(std::string_view(text), mode, maximum);
}
// Only the string-literal form: keeps a literal from converting to the Json overload.
inline std::string gsubs(const char* text, std::string_view mode = "", int maximum = 0) {
    return text ? gsubs(std::string_view(text), mode, maximum)
                : gsubs(std::optional<std::string>(), mode, maximum);
}

// The capitals of a UTF-8 text: the Latin-1 lower-case letters (à to þ but ÷, and ÿ to Ÿ) and the
// ASCII letters upper-cased; every other byte stays (letters outside Latin-1 included).
std::string capitals(std::string_view text);
// "@$@" turned into an apostrophe, then the capitals.
std::string upperstr(std::string_view text);
// "@$@" turned into an apostrophe; every letter keeps its case.
std::string lowerstr(std::string_view text);
// A text longer than n bytes cut to at most n bytes, never inside a UTF-8 character, with "..."
// appended; a text of n bytes or fewer comes back unchanged.
std::string ellips(std::string_view text, int n);
// The text without leading and trailing blanks, tabs, line feeds, vertical tabs, form feeds and
// carriage returns.
std::string trim(std::string_view text);

}  // namespace app
