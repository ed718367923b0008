#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell::fontawesome {

// The font that draws the glyphs.
inline constexpr const char* kFontName = "FontAwesome";

// One icon of the Font Awesome 4.0 set: its published name upper-cased with "-" turned into "_"
// ("ENVELOPE_O"), its code point and the UTF-8 text of that code point.
struct Glyph {
    std::string_view name;
    char32_t codePoint;
    std::string_view text;
};

// Every icon, sorted by name: 369 names on 368 code points (MAIL_REPLY_ALL and REPLY_ALL share one).
std::span<const Glyph> table();

// The icon of that name, or nothing for a name outside the set.
std::optional<Glyph> find(std::string_view name);

// The UTF-8 text to draw in the "FontAwesome" font; empty for a name outside the set.
std::string glyph(std::string_view name);

}  // namespace shell::fontawesome
