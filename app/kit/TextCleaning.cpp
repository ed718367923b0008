#include "app/kit/TextCleaning.h"

#include <array>
#include <utility>

namespace app {

namespace {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    std::size_t at = text.find(from);
    if (at == std::string::npos) return text;  // most texts hold no reference: no copy
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (; at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// The character references the server writes, decoded in this order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kReferences{{
    {"&#39;", "'"},
    {"&lrm;", ""},
    {"&ocirc;", "\xC3\xB4"},     // ô
    {"&eacute;", "\xC3\xA9"},    // é
    {"&agrave;", "\xC3\xA0"},    // à
    {"&egrave;", "\xC3\xA8"},    // è
    {"&nbsp;", "\xC2\xA0"},      // no-break space
    {"&euro;", "\xE2\x82\xAC"},  // €
}};

constexpr std::string_view kApostropheMark = "@$@";

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string trim(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string lowerstr(std::string_view text) {
    return replaceAll(std::string(text), kApostropheMark, "'");
}

std::string capitals(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if (b == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            // à (U+00E0) .. þ (U+00FE) but ÷: the capital lies 0x20 lower.
            out += '\xC3';
            out += static_cast<char>(next - 0x20);
            ++i;
        } else if (b == 0xC3 && next == 0xBF) {
            out += "\xC5\xB8";  // ÿ -> Ÿ (U+0178)
            ++i;
        } else if (b >= 'a' && b <= 'z') {
            out += static_cast<char>(b - 'a' + 'A');
        } else {
            out += static_cast<char>(b);
        }
    }
    return out;
}

std::string upperstr(std::string_view text) {
    return capitals(lowerstr(text));
}

std::string ellips(std::string_view text, int n) {
    const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (text.size() <= limit) return std::string(text);
    // Back out of a character that the cut would split: a byte 10xxxxxx continues the one before.
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string gsubs(std::string_view text, std::string_view mode, int maximum) {
    // Drop the bytes 0xFF, which no UTF-8 text holds (what a Latin-1 round trip of the bytes does).
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) != 0xFF) cleaned += c;

    cleaned = trim(cleaned);
    // Every reference starts with "&": a text without one has none to decode.
    if (cleaned.find('&') != std::string::npos)
        for (const auto& [reference, decoded] : kReferences)
            cleaned = replaceAll(std::move(cleaned), reference, decoded);
    cleaned = mode == "up" ? upperstr(cleaned) : lowerstr(cleaned);
    if (maximum > 0) cleaned = ellips(cleaned, maximum);
    return cleaned;
}

std::string gsubs(const std::optional<std::string>& text, std::string_view mode, int maximum) {
    return gsubs(text ? std::string_view(*text) : std::string_view("-"), mode, maximum);
}

std::string gsubs(const platform::Json* value, std::string_view mode, int maximum) {
    if (!value || value->is_null()) return gsubs(std::string_view("-"), mode, maximum);
    return gsubs(std::string_view(platform::jsonText(*value)), mode, maximum);
}

}  // namespace app
