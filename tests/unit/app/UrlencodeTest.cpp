#include <gtest/gtest.h>

#include "app/push/urlencode.h"

namespace {

struct UrlencodeCase {
    std::string text;
    std::string encoded;
};

class Urlencode : public ::testing::TestWithParam<UrlencodeCase> {};

TEST_P(Urlencode, EncodesEveryByteButLettersDigitsAndSpaces) {
    EXPECT_EQ(app::urlencode(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Urlencode,
    ::testing::Values(UrlencodeCase{"Rue d'Été 5", "Rue+d%27%C3%89t%C3%A9+5"},
                      UrlencodeCase{"a b-c", "a+b%2Dc"}, UrlencodeCase{"selbrine", "selbrine"},
                      UrlencodeCase{"", ""},
                      // A line feed becomes a carriage return and a line feed, both encoded.
                      UrlencodeCase{"l1\nl2", "l1%0D%0Al2"}, UrlencodeCase{"a\r\nb", "a%0D%0D%0Ab"},
                      // The characters a form encoder would keep are encoded too.
                      UrlencodeCase{"x_y.z~*", "x%5Fy%2Ez%7E%2A"}, UrlencodeCase{"a+b&c=d", "a%2Bb%26c%3Dd"},
                      UrlencodeCase{"  ", "++"}));

TEST(UrlencodeAbsent, AnAbsentValueStaysAbsent) {
    EXPECT_EQ(app::urlencode(std::optional<std::string>()), std::nullopt);
    EXPECT_EQ(app::urlencode(std::optional<std::string>("Été")), "%C3%89t%C3%A9");
}

}  // namespace
