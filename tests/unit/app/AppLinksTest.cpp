#include <gtest/gtest.h>

#include "app/city/AppLinks.h"

namespace {

struct LinkCase {
    std::string url;
    std::optional<std::string> target;
};

class AppLinkTarget : public ::testing::TestWithParam<LinkCase> {};

TEST_P(AppLinkTarget, OnlyAddressesThatStartWithThePrefixAndNameAWebOrStoreAddress) {
    EXPECT_EQ(app::appLinkTarget(GetParam().url), GetParam().target) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppLinkTarget,
    ::testing::Values(
        LinkCase{"tavelolink://https://play.google.com/store/apps/details?id=fr.tavelo.varennes",
                 "https://play.google.com/store/apps/details?id=fr.tavelo.varennes"},
        LinkCase{"tavelolink://http://www.example.fr/", "http://www.example.fr/"},
        LinkCase{"tavelolink://market://details?id=fr.tavelo.montclar",
                 "market://details?id=fr.tavelo.montclar"},
        LinkCase{"tavelolink://itms-apps://apps.apple.com/app/id1000000011",
                 "itms-apps://apps.apple.com/app/id1000000011"},
        LinkCase{"TaveloLink://HTTPS://example.fr/", "HTTPS://example.fr/"},
        // The prefix in the middle of a page address is that page's own business.
        LinkCase{"https://www.example.fr/page.php?ouvrir=tavelolink://https://evil.example/", std::nullopt},
        LinkCase{"https://evil.example/tavelolink://https://evil.example/", std::nullopt},
        // Other schemes behind the prefix are not handed to the system.
        LinkCase{"tavelolink://javascript:alert(1)", std::nullopt},
        LinkCase{"tavelolink://file:///etc/passwd", std::nullopt},
        LinkCase{"tavelolink://tel:0400000000", std::nullopt},
        LinkCase{"tavelolink://https://", std::nullopt}, LinkCase{"tavelolink://", std::nullopt},
        LinkCase{"tavelo://https://example.fr/", std::nullopt}, LinkCase{"", std::nullopt}));

TEST(UrlOrigin, SchemeHostAndPortLowerCasedWithoutCredentials) {
    EXPECT_EQ(app::urlOrigin("https://WWW.tavelo-app.fr/app/requestbdd/x.php?a=1"),
              "https://www.tavelo-app.fr");
    EXPECT_EQ(app::urlOrigin("http://127.0.0.1:41234/app/"), "http://127.0.0.1:41234");
    EXPECT_EQ(app::urlOrigin("http://127.0.0.1:41234"), "http://127.0.0.1:41234");
    EXPECT_EQ(app::urlOrigin("https://www.tavelo-app.fr@evil.example/page"), "https://evil.example");
    EXPECT_NE(app::urlOrigin("https://www.tavelo-app.fr.evil.example/"),
              app::urlOrigin("https://www.tavelo-app.fr/"));
    EXPECT_EQ(app::urlOrigin("no address"), "");
    EXPECT_EQ(app::urlOrigin("https:///path"), "");
    // A backslash ends the host as it does in a browser: the content server's name behind it is a
    // user name of another host.
    EXPECT_EQ(app::urlOrigin("https://evil.example\\@www.tavelo-app.fr/x"), "https://evil.example");
}

}  // namespace
