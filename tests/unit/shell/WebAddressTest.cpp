// Which server and feed addresses the app follows: web addresses only, the scheme read from the
// address's start in any case.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "shell/overlays/WebAddress.h"

namespace {

struct Case {
    const char* address;
    std::optional<std::string> followed;
    friend void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.address << '"'; }
};

class WebAddressTest : public ::testing::TestWithParam<Case> {};

TEST_P(WebAddressTest, FollowsOnlyWebAddresses) {
    EXPECT_EQ(shell::webAddress(GetParam().address), GetParam().followed) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WebAddressTest,
    ::testing::Values(
        Case{"https://www.example.org/boutique?id=3#haut", "https://www.example.org/boutique?id=3#haut"},
        Case{"http://selbrine.example/", "http://selbrine.example/"},
        // The scheme in any case; only the scheme is lowered.
        Case{"HTTPS://Example.org/Page", "https://Example.org/Page"}, Case{"hTtP://a.b/C", "http://a.b/C"},
        Case{"  https://example.org/a \n", "https://example.org/a"},
        Case{"https://user:pw@example.org/", "https://user:pw@example.org/"},
        // Other schemes, however they are written.
        Case{"javascript:alert(1)", std::nullopt}, Case{"JavaScript:alert('http://x')", std::nullopt},
        Case{"file:///data/app.sqlite", std::nullopt}, Case{"data:text/html,<p>x</p>", std::nullopt},
        Case{"comgooglemaps://?daddr=1,2", std::nullopt}, Case{"tel:0199001234", std::nullopt},
        Case{"httpx://example.org", std::nullopt}, Case{"xhttps://example.org", std::nullopt},
        // "http" elsewhere than at the start is no scheme.
        Case{"javascript://example.org/%0Ahttps://x", std::nullopt},
        Case{" x https://example.org", std::nullopt},
        // No scheme, no host, or characters a parser would drop.
        Case{"www.example.org/page", std::nullopt}, Case{"", std::nullopt}, Case{"https://", std::nullopt},
        Case{"https:example.org", std::nullopt}, Case{"https:\\\\example.org", std::nullopt},
        Case{"https://:80/", std::nullopt}, Case{"https://user@/", std::nullopt},
        Case{"https://exa\nmple.org", std::nullopt}, Case{"java\tscript:alert(1)", std::nullopt}));

}  // namespace
