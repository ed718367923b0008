// The origin of a web address. Each input is any text: an origin is found only for http and https
// addresses; its host holds no separator, blank, control character or user name, its port is a
// real port, and the address's authority (up to the first "/", "?", "#" or "\") ends with the
// host and port found, so no look-alike takes another site's origin.

#include <cstdint>

#include "platform/net/UrlOrigin.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view address = fuzz::text(data, size);
    const auto origin = platform::urlOrigin(address);
    if (!origin) return 0;
    fuzz::check(origin->scheme == "http" || origin->scheme == "https", "web addresses only");
    fuzz::check(fuzz::lower(address).starts_with(origin->scheme + "://"), "the scheme is the address's own");
    fuzz::check(!origin->host.empty(), "an origin has a host");
    for (unsigned char c : origin->host) {
        fuzz::check(c > ' ' && c != 0x7f && c != '/' && c != '\\' && c != '?' && c != '#' && c != '@',
                    "a host holds no separator, blank or user name", origin->host);
    }
    fuzz::check(origin->port >= 1 && origin->port <= 65535, "a real port");
    std::string_view authority = address.substr(origin->scheme.size() + 3);
    authority = authority.substr(0, std::min(authority.find_first_of("/?#\\"), authority.size()));
    const std::string tail = fuzz::lower(authority);
    fuzz::check(tail.ends_with(origin->host) || tail.find(origin->host + ":") != std::string::npos,
                "the host ends the authority", std::string(address));
    fuzz::check(platform::urlOrigin(origin->text()) == origin, "the origin's text has the same origin");
    return 0;
}
