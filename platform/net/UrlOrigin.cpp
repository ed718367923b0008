#include "platform/net/UrlOrigin.h"

#include <algorithm>

namespace platform {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int defaultPort(const std::string& scheme) {
    return scheme == "https" ? 443 : 80;
}

}  // namespace

std::string UrlOrigin::text() const {
    std::string out = scheme + "://" + host;
    if (port != defaultPort(scheme)) out += ":" + std::to_string(port);
    return out;
}

std::optional<UrlOrigin> urlOrigin(std::string_view address) {
    const size_t sep = address.find("://");
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    UrlOrigin o;
    o.scheme = lower(address.substr(0, sep));
    if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
    std::string_view authority = address.substr(sep + 3);
    // find_first_of gives npos when no delimiter follows; min turns that into the full length.
    authority = authority.substr(0, std::min(authority.find_first_of("/?#\\"), authority.size()));
    // The last "@" counts: "a@b@c:81" leaves "c:81".
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    // The colons inside brackets belong to the host, so "[::1]:81" is split after the "]".
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
        }
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7f) return std::nullopt;
    o.host = lower(host);
    if (port.empty()) {
        o.port = defaultPort(o.scheme);
        return o;
    }
    // Five digits at most keep the sum below well within int; "99999" passes here and fails the
    // range check, while "00080" gives 80.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) return std::nullopt;
    o.port = 0;
    for (char c : port) o.port = o.port * 10 + (c - '0');
    if (o.port < 1 || o.port > 65535) return std::nullopt;
    return o;
}

}  // namespace platform
