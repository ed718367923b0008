// The loyalty service's addresses, byte for byte, and the Authorization header: each value escaped
// as XML text and percent-encoded inside its element, the query through hex_encode.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/loyalty/LoyaltyRequest.h"

namespace {

// Calls the URL builders and the header builder as plain functions and compares their text with
// literals, so no network or app harness takes part. URL cases run through one parameterised test
// and header cases through another; the plain tests check the endpoint, the value encoding and
// that no credential reaches the address. Default-constructed settings are the base, and a test
// that needs other values fills its own object.
const app::LoyaltySettings kSettings;  // the edition's own host and account
const std::string kEndpoint = "https://api.loyalty-service.example/apiv1/webapi.do";
// The fixed markup uses lower-case hex digits (%3c, %2f, %3e) while encoded values use upper-case
// ones (%2F, %3B), and the "=" of the attribute stays bare. The comparison is by bytes, so a
// change of digit case fails here although both forms decode alike.
const std::string kSearch = "?format=xml&d=%3cadelyaapicall%20action=%27search%27%20%2f%3e&details=";
const std::string kShow = "?format=xml&d=%3cadelyaapicall%20action=%27show%27%20%2f%3e&details=";

// An e-mail that holds every character that could end an element or a query value, or add a key.
const std::string kTrickyMail = "o'neil+fid&co=2#50%<b@exemple.fr";
// XML escaping comes first, percent-encoding second: & becomes &amp; and then %26amp%3B, while +
// has no XML escape and goes straight to %2B. In the reverse order the service would decode a bare
// & or < inside the element.
const std::string kTrickyMailSent = "o%26%2339%3Bneil%2Bfid%26amp%3Bco%3D2%2350%25%26lt%3Bb%40exemple.fr";

// `url` is computed while the parameter list is built, before the test body runs, so the body is
// left with a comparison. `what` becomes the test's name and must stay distinct once its
// punctuation is replaced.
struct UrlCase {
    const char* what;
    std::string url;
    std::string expected;
};

class LoyaltyUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(LoyaltyUrl, IsWrittenByteForByte) {
    EXPECT_EQ(GetParam().url, GetParam().expected);
}

// The prefix registers these cases as FourRequests/LoyaltyUrl, which keeps them apart from the
// plain TESTs named LoyaltyUrl below; GoogleTest refuses two fixture classes in one suite.
INSTANTIATE_TEST_SUITE_P(
    FourRequests, LoyaltyUrl,
    ::testing::Values(
        UrlCase{"search", app::searchMemberUrl(kSettings, "camille.roux@exemple.fr", "4848000123"),
                kEndpoint + kSearch +
                    "%3cFidelityMember%3e%3cemail%3ecamille.roux%40exemple.fr%3c%2femail%3e"
                    "%3ccardNumber%3e4848000123%3c%2fcardNumber%3e%3c%2fFidelityMember%3e"},
        UrlCase{"search with every reserved character", app::searchMemberUrl(kSettings, kTrickyMail, "48 48"),
                kEndpoint + kSearch + "%3cFidelityMember%3e%3cemail%3e" + kTrickyMailSent +
                    "%3c%2femail%3e%3ccardNumber%3e48%2048%3c%2fcardNumber%3e%3c%2fFidelityMember%3e"},
        UrlCase{"idAlpha from e-mail and card", app::fetchIdAlphaUrl(kSettings, kTrickyMail, "4848000789"),
                kEndpoint + kShow + "%3cFidelityMember%3e%3cemail%3e" + kTrickyMailSent +
                    "%3c%2femail%3e%3ccardNumber%3e4848000789%3c%2fcardNumber%3e%3c%2fFidelityMember%3e"},
        UrlCase{"accented e-mail: UTF-8 bytes percent-encoded, none left for hex_encode",
                app::fetchIdAlphaUrl(kSettings, "zoé>\"x\"@exemple.fr", "1"),
                kEndpoint + kShow +
                    "%3cFidelityMember%3e%3cemail%3ezo%C3%A9%26gt%3B%26quot%3Bx%26quot%3B%40exemple.fr"
                    "%3c%2femail%3e%3ccardNumber%3e1%3c%2fcardNumber%3e%3c%2fFidelityMember%3e"},
        UrlCase{"member cards", app::fetchMemberCardsUrl(kSettings, "ADL7F3K2M9"),
                kEndpoint + kShow +
                    "%3cFidelityMember%3e%3cidAlpha%3eADL7F3K2M9%3c%2fidAlpha%3e%3c%2fFidelityMember%3e"},
        UrlCase{"merchant balance", app::fetchMerchantBalanceUrl(kSettings, "ADL7F3K2M9", "as20005"),
                kEndpoint + kShow +
                    "%3cFidelityMember%3e%3cidAlpha%3eADL7F3K2M9%3c%2fidAlpha%3e%3cgroup%3e%3cidExternal%"
                    "3eas20005"
                    "%3c%2fidExternal%3e%3c%2fgroup%3e%3c%2fFidelityMember%3e"},
        UrlCase{
            "merchant balance with & < ' in both values",
            app::fetchMerchantBalanceUrl(kSettings, "A&B<'C", "as 2/0"),
            kEndpoint + kShow +
                "%3cFidelityMember%3e%3cidAlpha%3eA%26amp%3BB%26lt%3B%26%2339%3BC%3c%2fidAlpha%3e%3cgroup%3e"
                "%3cidExternal%3eas%202%2F0%3c%2fidExternal%3e%3c%2fgroup%3e%3c%2fFidelityMember%3e"}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter name, so "member
        // cards" becomes "member_cards". The cast matters because isalnum is undefined for a
        // negative char.
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LoyaltyUrl, StartsWithTheHostOfTheSettings) {
    app::LoyaltySettings demo;
    // The host carries its own trailing slash, and the expected endpoint has a single slash before
    // the path.
    demo.host = "http://127.0.0.1:41234/";
    EXPECT_EQ(app::loyaltyEndpoint(demo), "http://127.0.0.1:41234/apiv1/webapi.do");
    EXPECT_TRUE(app::fetchMemberCardsUrl(demo, "X").starts_with(
        "http://127.0.0.1:41234/apiv1/webapi.do?format=xml&d="));
}

TEST(LoyaltyUrl, ValuesKeepOnlyUnreservedCharacters) {
    EXPECT_EQ(app::loyaltyValue("Az09-._~"), "Az09-._~");
    // The five characters that XML escapes take both steps; the "&" and ";" of the escape are
    // themselves percent-encoded, as in > to &gt; to %26gt%3B.
    EXPECT_EQ(app::loyaltyValue("&<>\"'"), "%26amp%3B%26lt%3B%26gt%3B%26quot%3B%26%2339%3B");
    // A space is written %20 and not "+", and a real plus becomes %2B, so the two can't be
    // confused after decoding.
    EXPECT_EQ(app::loyaltyValue("a b+c=d?e/f"), "a%20b%2Bc%3Dd%3Fe%2Ff");
    EXPECT_EQ(app::loyaltyValue(""), "");
}

// `expected` is the Base64 part alone; the test puts "Basic " in front.
struct HeaderCase {
    const char *accountCode, *login, *password, *expected;
};

class LoyaltyHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(LoyaltyHeader, IsBasicOfCodeSemicolonLoginColonPassword) {
    app::LoyaltySettings s;
    s.accountCode = GetParam().accountCode;
    s.login = GetParam().login;
    s.password = GetParam().password;
    EXPECT_EQ(app::loyaltyAuthorization(s), std::string("Basic ") + GetParam().expected);
}

// Base64 works in groups of three bytes, so the lengths choose the padding: 14+1+2+1+1 = 19 bytes
// leave one over and give "==", while the last case has 6 bytes and needs none.
INSTANTIATE_TEST_SUITE_P(
    Credentials, LoyaltyHeader,
    ::testing::Values(
        // The edition's account: 27 bytes, no padding.
        HeaderCase{"SELBRINEA73420", "selapp", "kvmzq", "U0VMQlJJTkVBNzM0MjA7c2VsYXBwOmt2bXpx"},
        // Padding "==".
        HeaderCase{"ABCDEFGHI12345", "ab", "c", "QUJDREVGR0hJMTIzNDU7YWI6Yw=="},
        // Longer than a MIME line: still one line.
        HeaderCase{
            "ABCDEFGHI12345", "abcdef", "abcdexxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
            "QUJDREVGR0hJMTIzNDU7YWJjZGVmOmFiY2RleHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4eHh4"
            "eHh4eHh4eHh4eHh4eHh4"},
        HeaderCase{"A", "b", "cd", "QTtiOmNk"}));

TEST(LoyaltyHeader, TheAddressCarriesNoCredential) {
    const std::string url = app::fetchMemberCardsUrl(kSettings, "ADL7F3K2M9");
    // std::string::find reports an empty needle at position 0, so this check also requires the
    // three default fields to be non-empty.
    for (const std::string& secret : {kSettings.accountCode, kSettings.login, kSettings.password})
        EXPECT_EQ(url.find(secret), std::string::npos) << secret;
}

}  // namespace
