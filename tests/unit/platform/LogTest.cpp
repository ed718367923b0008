#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace platform;

namespace {

struct RedactCase {
    const char* name;
    const char* line;
    const char* printed;
};

class Redaction : public ::testing::TestWithParam<RedactCase> {};

TEST_P(Redaction, MasksSecretValuesOnly) {
    EXPECT_EQ(redactSecrets(GetParam().line), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Redaction,
    ::testing::Values(
        RedactCase{"formBody", "mail=a@b.fr&password=hunter2&VERS=3", "mail=a@b.fr&password=***&VERS=3"},
        RedactCase{"frenchPassword", "login=bob&mdp=s3cr%26t", "login=bob&mdp=***"},
        RedactCase{"passwdHeaderForm", "passwd: open sesame", "passwd: ***"},
        RedactCase{"spacedEquals", "api_key = XYZ", "api_key = ***"},
        RedactCase{"queryToken", "GET https://h/php/fcm/token.php?task=register&devicetoken=AbC:123",
                   "GET https://h/php/fcm/token.php?task=register&devicetoken=***"},
        RedactCase{"headerAuthorization", "Authorization: Basic QUNDOmxvZ2luOnB3ZA==", "Authorization: ***"},
        RedactCase{"headerCookie", "Cookie: PHPSESSID=42; panier=7", "Cookie: ***"},
        RedactCase{"jsonToken", R"({"token":"ya29.x","nom":"Café"})", R"({"token":"***","nom":"Café"})"},
        RedactCase{"jsonEscapedQuote", R"({"secret": "a\"b", "n": 1})", R"({"secret": "***", "n": 1})"},
        RedactCase{"jsonApiKey", R"({"apiKey":"K-1","x":"y"})", R"({"apiKey":"***","x":"y"})"},
        RedactCase{"caseInsensitive", "PASSWORD=x MotDePasse=y", "PASSWORD=*** MotDePasse=***"},
        RedactCase{"severalInOneLine", "token=a&key=b&c=d", "token=***&key=***&c=d"},
        RedactCase{"nothingSecret", "cityCode=42&VERS=3&maVille=Selbrine",
                   "cityCode=42&VERS=3&maVille=Selbrine"},
        RedactCase{"addressIsNotAKey", "https://www.example.fr:8080/a", "https://www.example.fr:8080/a"},
        RedactCase{"emptyValue", "password=&x=1", "password=&x=1"},
        // An array or object under a secret key is masked whole, not only its first element.
        RedactCase{"jsonArray", R"({"token":["a1","b2"],"n":1})", R"({"token":***,"n":1})"},
        RedactCase{"jsonObject", R"({"secret":{"k":"v1","w":["v2"]},"n":1})", R"({"secret":***,"n":1})"},
        RedactCase{"jsonBracketInString", R"({"token":["a]b","c"],"n":1})", R"({"token":***,"n":1})"},
        RedactCase{"sessionNames", "PHPSESSID=9f3c; sid=77&session=ab", "PHPSESSID=***; sid=***&session=***"},
        RedactCase{"frenchNames", "motdepasse=a&mot_de_passe=b&pass=c",
                   "motdepasse=***&mot_de_passe=***&pass=***"},
        RedactCase{"codeAndAuth", R"({"code":"4512","auth":"x","cityCode":"selbrine"})",
                   R"({"code":"***","auth":"***","cityCode":"selbrine"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Collects printed lines for one test and restores the default sink and switch afterwards.
class PrintTest : public ::testing::Test {
  protected:
    PrintTest() {
        setPrintSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~PrintTest() override {
        setPrintSink({});
        setPrintEnabled(true);
    }
    std::vector<std::string> lines;
};

TEST_F(PrintTest, PrintsRedactedLinesWhileTheSwitchIsOn) {
    setPrintEnabled(true);
    print("login reply for mail=a@b.fr&mdp=abc");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "login reply for mail=a@b.fr&mdp=***");
}

TEST(AddressForLog, DropsTheQueryAndTheFragment) {
    EXPECT_EQ(addressForLog("https://selbrine.tavelo-app.fr/compte/?PHPSESSID=9f3c&mail=a@b.fr#x"),
              "https://selbrine.tavelo-app.fr/compte/");
    EXPECT_EQ(addressForLog("https://www.tavelo-app.fr/page#jeton=1"), "https://www.tavelo-app.fr/page");
    EXPECT_EQ(addressForLog("https://www.tavelo-app.fr/"), "https://www.tavelo-app.fr/");
}

TEST_F(PrintTest, PrintsNothingWhileTheSwitchIsOff) {
    setPrintEnabled(false);
    EXPECT_FALSE(printEnabled());
    print("anything");
    EXPECT_TRUE(lines.empty());
    setPrintEnabled(true);
    print("again");
    EXPECT_EQ(lines, (std::vector<std::string>{"again"}));
}

}  // namespace
