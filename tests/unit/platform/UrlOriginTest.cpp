// The origin of a web address, the one rule of "is this address on that site": addresses made to
// look like the content server's or the edition site's take their real host's origin.
#include <gtest/gtest.h>

#include "platform/net/UrlOrigin.h"

namespace {

using platform::UrlOrigin;

struct OriginCase {
    const char* address;
    std::optional<UrlOrigin> origin;
};

class UrlOriginOf : public ::testing::TestWithParam<OriginCase> {};

TEST_P(UrlOriginOf, TakesTheRealHost) {
    EXPECT_EQ(platform::urlOrigin(GetParam().address), GetParam().origin) << GetParam().address;
}

const UrlOrigin kServer{"https", "www.tavelo-app.fr", 443};
const UrlOrigin kEvil{"https", "evil.example", 443};

INSTANTIATE_TEST_SUITE_P(
    LookAlikes, UrlOriginOf,
    ::testing::Values(OriginCase{"https://www.tavelo-app.fr/app/requestbdd/x.php?a=1", kServer},
                      OriginCase{"HTTPS://WWW.Tavelo-App.fr", kServer},
                      OriginCase{"https://www.tavelo-app.fr:443/", kServer},
                      OriginCase{"http://127.0.0.1:41234/app/", UrlOrigin{"http", "127.0.0.1", 41234}},
                      OriginCase{"http://[::1]:8080/x", UrlOrigin{"http", "[::1]", 8080}},
                      // User names in front of the host, and separators that end the authority first.
                      OriginCase{"https://www.tavelo-app.fr@evil.example/page", kEvil},
                      OriginCase{"https://evil.example\\@www.tavelo-app.fr/x", kEvil},
                      OriginCase{"https://evil.example\\.www.tavelo-app.fr/", kEvil},
                      OriginCase{"https://evil.example?@www.tavelo-app.fr/", kEvil},
                      OriginCase{"https://evil.example#@www.tavelo-app.fr/", kEvil},
                      OriginCase{"https://www.tavelo-app.fr.evil.example/",
                                 UrlOrigin{"https", "www.tavelo-app.fr.evil.example", 443}},
                      // Not web addresses, or no usable host or port.
                      OriginCase{"javascript://www.tavelo-app.fr/%0aalert(1)", std::nullopt},
                      OriginCase{"tavelolink://https://www.tavelo-app.fr/", std::nullopt},
                      OriginCase{"https:///path", std::nullopt}, OriginCase{"no address", std::nullopt},
                      OriginCase{"https://www.tavelo-app.fr:99999/", std::nullopt},
                      OriginCase{"https://www.tavelo-app.fr:0/", std::nullopt},
                      OriginCase{"https://www.tavelo-app.fr:4\xB3"
                                 "3/",
                                 std::nullopt},
                      OriginCase{"https://www.tavelo-app .fr/", std::nullopt},
                      OriginCase{"https://[::1/", std::nullopt}));

TEST(UrlOrigin, TextOmitsTheSchemesOwnPort) {
    EXPECT_EQ(kServer.text(), "https://www.tavelo-app.fr");
    EXPECT_EQ((UrlOrigin{"http", "127.0.0.1", 41234}).text(), "http://127.0.0.1:41234");
    EXPECT_EQ((UrlOrigin{"http", "example.fr", 443}).text(), "http://example.fr:443");
}

}  // namespace
