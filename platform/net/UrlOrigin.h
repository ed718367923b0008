#pragma once

// The origin of a web address: its scheme, host and port, the one test of "is this address on that
// site" for the whole app.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct UrlOrigin {
    std::string scheme;  // "http" or "https", lower-case
    std::string host;    // lower-case; an IPv6 address keeps its brackets
    int port = 0;        // the scheme's own port when the address names none
    friend bool operator==(const UrlOrigin&, const UrlOrigin&) = default;

    // "scheme://host", with ":port" only when it is not the scheme's own.
    std::string text() const;
};

// The origin of an absolute http or https address; nothing for any other text. The authority ends at
// the first "/", "?", "#" or "\" (browsers read a backslash as a slash in web addresses), and user
// names in front of the host ("https://site@elsewhere/") do not make another host the origin. A host
// with blanks or control characters, or a port that is not a number from 1 to 65535, gives nothing.
std::optional<UrlOrigin> urlOrigin(std::string_view address);

}  // namespace platform
