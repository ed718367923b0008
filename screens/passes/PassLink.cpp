#include "screens/passes/PassLink.h"

#include <cctype>
#include <vector>

#include "shell/overlays/WebAddress.h"

namespace screens::passes {

namespace {

// The length of the scheme at the link's start ("http" of "http://..."), or 0 when it has none: a
// letter, then letters, digits, "+", "-" or ".", then ":" not followed by a digit (a host and port,
// "site.fr:8080", is no scheme).
std::size_t schemeLength(std::string_view link) {
    if (link.empty() || !std::isalpha(static_cast<unsigned char>(link[0]))) return 0;
    std::size_t i = 1;
    while (i < link.size()) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (std::isalnum(c) || c == '+' || c == '-' || c == '.') {
            ++i;
            continue;
        }
        break;
    }
    if (i >= link.size() || link[i] != ':') return 0;
    if (i + 1 < link.size() && std::isdigit(static_cast<unsigned char>(link[i + 1]))) return 0;
    return i;
}

// The first bytes of the text up to `limit`, backed off to the start of a character.
std::string_view cutAt(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

}  // namespace

std::string passLinkLine(std::string_view link) {
    const std::string prefix = "site : ";
    if (link.size() <= kLinkLineLimit) return prefix + std::string(link);
    const std::size_t scheme = schemeLength(link);
    if (scheme > 0 && link.substr(scheme + 1, 2) == "//") {
        std::string_view rest = link.substr(scheme + 3);
        const std::string_view host = rest.substr(0, rest.find('/'));
        if (!host.empty()) return prefix + std::string(link.substr(0, scheme + 1)) + "//" + std::string(host);
    }
    return prefix + std::string(cutAt(link, kLinkLineLimit)) + "...";
}

std::optional<std::string> passLinkAddress(std::string_view link) {
    if (schemeLength(link) > 0) return shell::webAddress(link);
    return shell::webAddress("http://" + std::string(link));
}

}  // namespace screens::passes
