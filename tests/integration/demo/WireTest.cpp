// The server's wire encodings where a slip would corrupt what the app sent or reads: form decoding, the
// raw query values that carry Base64, Base64 itself and the search folding.

#include <gtest/gtest.h>

#include "demo/Scripts.h"

namespace {

// Checks the demo server's text conversions directly, with no server running. Form text is split
// into fields and decoded, while a raw query lookup bypasses that decoding for values where a plus
// sign is data. Base64 and the search and wire text conversions are compared with exact expected
// strings.
TEST(DemoWire, FormTextDecodesLikeTheServersScriptingLanguage) {
    // The leading ampersand adds no field, "nb=" and "flag" both give an empty value, and "=x" is
    // dropped because it has no name.
    EXPECT_EQ(
        demo::parseFormText("&cityCode=selbrine&IDrequest=caf%C3%A9+du+pont&nb=&flag&=x"),
        (demo::Fields{{"cityCode", "selbrine"}, {"IDrequest", "café du pont"}, {"nb", ""}, {"flag", ""}}));
    EXPECT_EQ(demo::percentDecode("100%", true), "100%") << "a lone percent stays";
    // With false, a literal plus is kept while %2B is still decoded, so both end up as plus signs.
    EXPECT_EQ(demo::percentDecode("a%2Bb+c", false), "a+b+c");
}

TEST(DemoWire, RawQueryValueKeepsTheBase64PlusSign) {
    demo::Request req;
    req.rawQuery = "&declinaison=Qm/Drn+Rl&declinaisonNum=2&nom=a+b";
    req.query = demo::parseFormText(req.rawQuery);
    EXPECT_EQ(req.rawQueryValue("declinaison"), "Qm/Drn+Rl");
    EXPECT_EQ(req.text("declinaison"), "Qm/Drn Rl") << "the form decoding would spoil it";
    EXPECT_EQ(req.rawQueryValue("absent"), std::nullopt);
}

TEST(DemoWire, Base64RoundTripsAndRefusesOtherCharacters) {
    const std::string empty = R"({"code":200,"message":"Maj mini panier","nbProd":null,"typePanier":null})";
    EXPECT_EQ(demo::base64Encode(empty), demo::DemoServer::kEmptyBasketSummary);
    // Lengths 0 to 3 cover every padding case. The last text needs its explicit length, since its
    // zero byte would otherwise end the string early.
    for (const std::string& text :
         std::vector<std::string>{"", "a", "ab", "abc", "Boîte à thé", std::string("\xff\xfe\x00", 3)})
        EXPECT_EQ(demo::base64Decode(demo::base64Encode(text)), text);
    EXPECT_EQ(demo::base64Decode("YWJj"), "abc");
    EXPECT_EQ(demo::base64Decode("YW Jj"), std::nullopt);
    EXPECT_EQ(demo::base64Decode("YWJ"), std::nullopt);
    // Padding may only end the text, so two complete encodings joined together are refused.
    EXPECT_EQ(demo::base64Decode("YQ==YQ=="), std::nullopt);
}

TEST(DemoWire, SearchFoldingDropsCaseAndLatinAccents) {
    EXPECT_EQ(demo::foldForSearch("Fromagerie ÉLOÏSE Cœur"), "fromagerie eloise coeur");
    // Unlike the folding, wireText keeps case and accents and only replaces each apostrophe with
    // @$@.
    EXPECT_EQ(demo::wireText("l'été d'Ana"), "l@$@été d@$@Ana");
}

}  // namespace
