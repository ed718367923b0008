/*
 * Form-encodes text in passes over a copy, with line feeds expanded before anything is escaped.
 */
#include "app/push/urlencode.h"

#include "platform/data/Encoding.h"

namespace app {

std::string urlencode(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    // Spaces stay unescaped here for the loop below; a "+" from the text is "%2B" by then.
    std::string encoded = platform::percentEncode(lines, " ", platform::HexCase::Upper);
    for (char& c : encoded)
        if (c == ' ') c = '+';
    return encoded;
}

std::optional<std::string> urlencode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return urlencode(std::string_view(*text));
}

}  // namespace app
