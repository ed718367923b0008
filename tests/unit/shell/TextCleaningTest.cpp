#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/kit/TextCleaning.h"

namespace {

using app::ellips;
using app::gsubs;
using app::upperstr;

struct GsubsCase {
    std::string text;
    std::string mode;
    int maximum;
    std::string expected;
};

class GsubsTest : public ::testing::TestWithParam<GsubsCase> {};

TEST_P(GsubsTest, CleansServerText) {
    const auto& c = GetParam();
    EXPECT_EQ(gsubs(c.text, c.mode, c.maximum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GsubsTest,
    ::testing::Values(GsubsCase{"  l@$@été  ", "up", 0, "L'ÉTÉ"}, GsubsCase{"  l@$@été  ", "low", 0, "l'été"},
                      // Only the eight references are decoded: "&amp;" stays.
                      GsubsCase{"Caf&eacute; &amp; th&eacute;", "low", 0, "Café &amp; thé"},
                      GsubsCase{"&#39;&lrm;&ocirc;&agrave;&egrave;&nbsp;&euro;", "flow", 0, "'ôàè\xC2\xA0€"},
                      // References are case-sensitive and decoded once, in order: "&amp;eacute;" is not "é".
                      GsubsCase{"&EACUTE; &amp;eacute;", "", 0, "&EACUTE; &amp;eacute;"},
                      GsubsCase{"abcdef", "up", 3, "ABC..."}, GsubsCase{"abcdef", "down", 6, "abcdef"},
                      // A decoded reference counts by its UTF-8 bytes; the cut never splits "é".
                      GsubsCase{"caf&eacute;s", "up", 4, "CAF..."},
                      // Bytes 0xFF vanish before trimming; other bytes are kept.
                      GsubsCase{"\xFF  a\xFF"
                                "b  \xFF",
                                "", 0, "ab"},
                      // Leading and trailing white space of every kind goes; inner white space stays.
                      GsubsCase{"\t\r\n\v\f a  b \n", "", 0, "a  b"}));

TEST(Gsubs, MissingTextShowsDash) {
    EXPECT_EQ(gsubs(std::optional<std::string>(), "up", 0), "-");
    EXPECT_EQ(gsubs(static_cast<const platform::Json*>(nullptr), "up", 0), "-");
    const platform::Json null;
    EXPECT_EQ(gsubs(&null, "low", 0), "-");
}

TEST(Gsubs, ServerNumbersAreShownAsTheirText) {
    const platform::Json whole = 42, part = 2.5, text = "  d@$@or  ";
    EXPECT_EQ(gsubs(&whole, "up", 0), "42");
    EXPECT_EQ(gsubs(&part, "up", 0), "2.5");
    EXPECT_EQ(gsubs(&text, "up", 0), "D'OR");
}

TEST(Upperstr, MapsLatin1LettersAndAscii) {
    EXPECT_EQ(upperstr("àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ"), "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ");
    EXPECT_EQ(upperstr("ÿ"), "Ÿ");
    EXPECT_EQ(upperstr("÷ß"), "÷ß");
    EXPECT_EQ(upperstr("crème@$@s"), "CRÈME'S");
    // Letters outside Latin-1 and other scripts keep their bytes.
    EXPECT_EQ(upperstr("œuvre €"), "œUVRE €");
}

struct CapitalsCase {
    std::string text;
    std::string expected;
};

class CapitalsTest : public ::testing::TestWithParam<CapitalsCase> {};

TEST_P(CapitalsTest, UpperCasesAccentedLettersAndKeepsOtherBytes) {
    EXPECT_EQ(app::capitals(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CapitalsTest,
    ::testing::Values(CapitalsCase{"Pass Découverte", "PASS DÉCOUVERTE"},
                      CapitalsCase{"à la française, où ça ?", "À LA FRANÇAISE, OÙ ÇA ?"},
                      CapitalsCase{"Carte de fidélité", "CARTE DE FIDÉLITÉ"},
                      CapitalsCase{"Noël à l'hôtel", "NOËL À L'HÔTEL"}, CapitalsCase{"ÿ", "Ÿ"},
                      // Capitals, digits, signs and the apostrophe mark stay as they are.
                      CapitalsCase{"ÉTÉ 2024 : -50 % @$@ €", "ÉTÉ 2024 : -50 % @$@ €"},
                      // ÷ and ß have no capital in Latin-1; letters outside it keep their bytes.
                      CapitalsCase{"÷ß œuvre", "÷ß œUVRE"},
                      // A lead byte without its continuation, at the end or before ASCII, is kept.
                      CapitalsCase{"caf\xC3", "CAF\xC3"},
                      CapitalsCase{"\xC3\x61", "\xC3\x41"},  // 0xC3, then "a"
                      CapitalsCase{"", ""}));

TEST(Lowerstr, OnlyTurnsTheApostropheMarkBack) {
    EXPECT_EQ(app::lowerstr("L@$@ÉTÉ d@$@or"), "L'ÉTÉ d'or");
}

struct EllipsCase {
    std::string text;
    int n;
    std::string expected;
};

class EllipsTest : public ::testing::TestWithParam<EllipsCase> {};

TEST_P(EllipsTest, CutsAtByteLengthOnCharacterBoundaries) {
    const auto& c = GetParam();
    EXPECT_EQ(ellips(c.text, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EllipsTest,
    ::testing::Values(EllipsCase{"Crème brûlée", 3, "Cr..."},  // byte 3 opens "è"
                      EllipsCase{"Crème brûlée", 4, "Crè..."},
                      EllipsCase{"abc", 3, "abc"},  // exactly n bytes: unchanged
                      EllipsCase{"abcd", 3, "abc..."},
                      // The euro sign has three bytes: a cut after its first or second byte backs out.
                      EllipsCase{"10€ net", 3, "10..."}, EllipsCase{"10€ net", 4, "10..."},
                      EllipsCase{"10€ net", 5, "10€..."},
                      // Four-byte characters likewise.
                      EllipsCase{"a😀b", 2, "a..."}, EllipsCase{"a😀b", 4, "a..."},
                      EllipsCase{"a😀b", 5, "a😀..."}, EllipsCase{"éa", 1, "..."}, EllipsCase{"", 0, ""},
                      EllipsCase{"x", 0, "..."}));

TEST(Trim, KeepsInnerSpaceAndTheEmptyText) {
    EXPECT_EQ(app::trim(" \t a b \r\n"), "a b");
    EXPECT_EQ(app::trim(" \n "), "");
    EXPECT_EQ(app::trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is not trimmed
}

}  // namespace
