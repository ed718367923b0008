/*
 * Reads a text from its first character as a parser would and gives back a web address or nothing.
 * Blanks are trimmed, control characters refused, the scheme compared, then the authority searched
 * for a host. A failed step returns nullopt at once, so later steps rely on the earlier ones.
 */
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::optional<std::string> webAddress(std::string_view address) {
    while (!address.empty() && isBlank(address.front())) address.remove_prefix(1);
    while (!address.empty() && isBlank(address.back())) address.remove_suffix(1);
    for (char c : address) {
        // Without the cast, a platform with signed char would see UTF-8 bytes above 0x7f as
        // negative and refuse them.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    }

    // The scheme: a letter, then letters, digits, "+", "-" or ".", up to the first colon.
    std::size_t colon = 0;
    while (colon < address.size() && address[colon] != ':') {
        const char c = address[colon];
        const bool ok =
            isAlpha(c) || (colon > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return std::nullopt;
        ++colon;
    }
    if (colon == 0 || colon == address.size()) return std::nullopt;
    std::string scheme;
    for (char c : address.substr(0, colon)) scheme += lower(c);
    if (scheme != "http" && scheme != "https") return std::nullopt;

    // An authority with a host must follow: "//" and at least one character before the path.
    std::string_view rest = address.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.empty() || authority.front() == ':') return std::nullopt;

    return scheme + ":" + std::string(rest);
}

}  // namespace shell
