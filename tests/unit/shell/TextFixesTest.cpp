/*
 * Checks the small text helpers of the shell: splitting, dates, distances, Base64, escaping, UTF-8
 * conversion and names for cached images. Most groups are tables of inputs and expected results
 * run through one parameterised test, so a new case is one more line in a table. The remaining
 * tests cover what a table shows badly, such as long input, every byte value or two results
 * compared with each other. The helpers are called directly and need no fixture or shared state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/kit/ImageNames.h"
#include "platform/files/SafeName.h"
#include "shell/kit/Encoders.h"
#include "shell/kit/Headings.h"
#include "shell/kit/TextFixes.h"

namespace {

using Pieces = std::vector<std::string>;

// `expected` lists the pieces in order; an empty string in it is a piece that must be kept.
struct SplitCase {
    std::string text, separator;
    Pieces expected;
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

// Compares the whole list, so a missing, extra or misplaced empty piece fails.
TEST_P(SplitTest, Pieces) {
    const auto& c = GetParam();
    EXPECT_EQ(shell::split(c.text, c.separator), c.expected);
}

// Empty pieces inside the text are kept, but one at the very start and one at the very end are
// dropped. Cutting ",,a" gives "", "" and "a"; the first goes and {"", "a"} is left. An empty
// separator cuts nothing and returns the text whole.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTest,
                         ::testing::Values(SplitCase{"a,,b", ",", {"a", "", "b"}},  //
                                           SplitCase{",a,", ",", {"a"}},            //
                                           SplitCase{"", ",", {}},                  //
                                           SplitCase{",", ",", {}},                 //
                                           SplitCase{",,a", ",", {"", "a"}},        //
                                           SplitCase{"a,b,", ",", {"a", "b"}},      //
                                           SplitCase{"05 03 2021", " ", {"05", "03", "2021"}},
                                           SplitCase{"img/2021/photo.jpg", "/", {"img", "2021", "photo.jpg"}},
                                           SplitCase{"a--b", "--", {"a", "b"}},  // literal, several bytes
                                           SplitCase{"a.b", ".", {"a", "b"}},    // no pattern magic
                                           SplitCase{"abc", "", {"abc"}}));

TEST(SmallTextFixes, LineFeedsBlanksAndMerchantKeys) {
    // Only line feeds go; the carriage return of a "\r\n" pair stays in the text.
    EXPECT_EQ(shell::removebackslashn("a\nb\r\nc\n"),
              "ab\r"
              "c");
    EXPECT_EQ(shell::callnumber("03 12 34"), "031234");
    // Blanks are removed wherever they stand, while dots and hyphens are kept.
    EXPECT_EQ(shell::callnumber(" 03.12-34 "), "03.12-34");
    EXPECT_EQ(shell::normalizeasnumber("AS123Sa"), "as123sa");
    // "Bas" keeps its capital, so this is not a plain lower-casing of whatever is passed in.
    EXPECT_EQ(shell::normalizeasnumber("Bas"), "Bas");
}

struct DateCase {
    std::string date, expected;
};

class DateTest : public ::testing::TestWithParam<DateCase> {};

// The middle part chooses the month's name; day and year are copied as they are, so "05" keeps its
// zero.
TEST_P(DateTest, FrenchDate) {
    EXPECT_EQ(shell::getdatestring(GetParam().date), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTest,
    ::testing::Values(DateCase{"05 03 2021", "05 mars 2021"}, DateCase{"01 01 2024", "01 janvier 2024"},
                      DateCase{"14 02 2024", "14 février 2024"}, DateCase{"15 08 2024", "15 août 2024"},
                      DateCase{"31 12 2024", "31 décembre 2024"},
                      // Not a month from 1 to 12, or too short: shown as it came.
                      DateCase{"05 13 2021", "05 13 2021"}, DateCase{"05 00 2021", "05 00 2021"},
                      DateCase{"05 xx 2021", "05 xx 2021"}, DateCase{"05 03", "05 03"}, DateCase{"", ""}));

// `metres` may be missing, which stands for an unknown distance and not for zero.
struct DistCase {
    std::optional<double> metres;
    std::string expected;
};

class DistanceTest : public ::testing::TestWithParam<DistCase> {};

TEST_P(DistanceTest, BandHeading) {
    EXPECT_EQ(shell::normalizedist(GetParam().metres), GetParam().expected);
}

// Below 2000 the distance is given in metres, from 2000 to 100000 inclusive in kilometres, and
// beyond that as more than 100 km, like an unknown one. 2500 becomes 2500 / 1000 = 2.5. Numbers
// show up to 14 significant digits and no decimal point when whole, as 1/3 and 2000 show.
INSTANTIATE_TEST_SUITE_P(
    Cases, DistanceTest,
    ::testing::Values(DistCase{std::nullopt, "A plus de 100 km"}, DistCase{0, "A moins de 0 mètres"},
                      DistCase{10, "A moins de 10 mètres"}, DistCase{1999, "A moins de 1999 mètres"},
                      DistCase{1999.5, "A moins de 1999.5 mètres"}, DistCase{2000, "A moins de 2 km"},
                      DistCase{2500, "A moins de 2.5 km"}, DistCase{100000, "A moins de 100 km"},
                      DistCase{100001, "A plus de 100 km"}, DistCase{1e18, "A plus de 100 km"},
                      DistCase{1.0 / 3.0, "A moins de 0.33333333333333 mètres"}));

struct Base64Case {
    std::string bytes, text;
};

class Base64Test : public ::testing::TestWithParam<Base64Case> {};

// Each pair is checked both ways, so one table covers encoder and decoder.
TEST_P(Base64Test, RoundTrip) {
    const auto& c = GetParam();
    EXPECT_EQ(shell::base64encode(c.bytes), c.text);
    EXPECT_EQ(shell::base64decode(c.text), c.bytes);
}

// The length 3 is given explicitly because a literal would end at its zero byte. The bytes 00 FF
// FE split into the six-bit values 0, 15, 63 and 62, which are "A", "P", "/" and "+". One leftover
// byte is padded with "==", two with "=".
INSTANTIATE_TEST_SUITE_P(
    Cases, Base64Test,
    ::testing::Values(Base64Case{"abc", "YWJj"}, Base64Case{"", ""}, Base64Case{"a", "YQ=="},
                      Base64Case{"ab", "YWI="}, Base64Case{std::string("\0\xFF\xFE", 3), "AP/+"},
                      Base64Case{"{\"nbProd\":2,\"typePanier\":\"ajoutPanierLivr\"}",
                                 "eyJuYlByb2QiOjIsInR5cGVQYW5pZXIiOiJham91dFBhbmllckxpdnIifQ=="}));

TEST(Base64, LongInputAcrossPiecesAndRefusals) {
    std::string bytes;
    // 37 is odd, so the pattern runs through all 256 byte values before it repeats.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 37 % 256);
    const std::string text = shell::base64encode(bytes);
    // The 1000 bytes become 1336 characters on a single line, with no breaks put in.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(shell::base64decode(text), bytes);
    // A character outside the alphabet, or padding followed by more text, makes the decoder return
    // no value instead of a partial result.
    EXPECT_EQ(shell::base64decode("YW*j"), std::nullopt);
    EXPECT_EQ(shell::base64decode("YQ==YWJj"), std::nullopt);
}

TEST(HexEncode, EscapesFiveCharactersThenReencodesHighBytes) {
    // The hexadecimal digits are in lower case, "%3c" and not "%3C".
    EXPECT_EQ(shell::hex_encode("<a b>"), "%3ca%20b%3e");
    EXPECT_EQ(shell::hex_encode("l'a/b"), "l%27a%2fb");
    // The percent sign passes through unchanged, so text that is already escaped is not escaped
    // twice.
    EXPECT_EQ(shell::hex_encode("a&b=c%d+e"), "a&b=c%d+e");
    // "é" is two bytes, each re-encoded as a Latin-1 character.
    EXPECT_EQ(shell::hex_encode("é"), "\xC3\x83\xC2\xA9");
}

struct Utf8DecodeCase {
    std::string bytes, expected;
};

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8DecodeCase> {};

// Each sequence is reduced to its code point, which is written as one byte if it is below 255 and
// dropped otherwise. For C3 A9 this is 3 * 64 + 41 = 233. For C3 followed by "A" it is 3 * 64 + 1
// = 193, since only the low six bits of the second byte count.
TEST_P(Utf8DecodeTest, OneBytePerSmallCodePoint) {
    EXPECT_EQ(shell::utf8_decode(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8DecodeTest,
                         ::testing::Values(Utf8DecodeCase{"\xC3\xA9", "\xE9"},  // é -> 233
                                           Utf8DecodeCase{"\xC3\xBF", ""},      // ÿ = 255: dropped
                                           Utf8DecodeCase{"a\xE2\x82\xAC"
                                                          "b",
                                                          "ab"},            // € is above 255
                                           Utf8DecodeCase{"\x85", "\x85"},  // stray continuation byte
                                           Utf8DecodeCase{"\xFE\xFF",
                                                          "\xFE"},  // own values: 254 kept, 255 dropped
                                           Utf8DecodeCase{"\xFEx", "\xFEx"},  // 254 kept
                                           Utf8DecodeCase{"\xC3"
                                                          "A",
                                                          "\xC1"},  // continuation bits taken as they are
                                           Utf8DecodeCase{"ab\xC3", "ab"}));  // cut short: dropped

TEST(Utf8, EncodeThenDecodeGivesEveryByteButFF) {
    EXPECT_EQ(shell::utf8_encode("\xE9"), "\xC3\xA9");
    std::string all;
    // Appended one at a time so that the zero byte is part of the string.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Bytes from 80 up take two bytes when encoded and come back as one. FF becomes the code point
    // 255, which decoding drops, so the first 255 bytes remain.
    EXPECT_EQ(shell::utf8_decode(shell::utf8_encode(all)), all.substr(0, 255));
}

TEST(ImageNames, OneSafeCacheNamePerAddress) {
    const std::string a = app::extractImageName("https://x.fr/img/2021/photo.jpg");
    EXPECT_EQ(a, platform::safeFileName("https://x.fr/img/2021/photo.jpg"));
    // The name keeps the picture's own name in front and its extension at the end; what lies
    // between tells apart addresses with the same ending.
    EXPECT_EQ(a.rfind("photo_", 0), 0u);
    EXPECT_EQ(a.substr(a.size() - 4), ".jpg");
    // Two addresses that end alike never share a file.
    EXPECT_NE(a, app::extractImageName("https://x.fr/img/2022/photo.jpg"));
    // The same address must give the same name each time, or a picture already cached would not be
    // found again.
    EXPECT_EQ(a, app::extractImageName("https://x.fr/img/2021/photo.jpg"));
    // Nothing of the address can lead out of the cache folder.
    for (const char* url : {"../../etc/passwd", "a/b/", "photo.jpg", "..", "x/..\\..\\y.png"}) {
        const std::string name = app::extractImageName(url);
        EXPECT_FALSE(name.empty()) << url;
        EXPECT_EQ(name.find('/'), std::string::npos) << url;
        EXPECT_EQ(name.find('\\'), std::string::npos) << url;
        // A name that does not start with a dot can be neither "." nor "..".
        EXPECT_NE(name[0], '.') << url;
    }
    EXPECT_EQ(app::extractImageName(""), "");
    // A blank address gives an empty name, which callers can take as no picture.
    EXPECT_EQ(app::extractImageName("  "), "");
}

TEST(ImageNames, Nophoto) {
    // The result is 1 for a usable picture. It is 0 if the address names the placeholder "nophoto"
    // or if the second argument is "0"; either is enough alone.
    EXPECT_EQ(app::nophoto("https://x.fr/p/1.jpg", "jpg"), 1);
    EXPECT_EQ(app::nophoto("https://x.fr/p/nophoto.jpg", "jpg"), 0);
    EXPECT_EQ(app::nophoto("https://x.fr/p/nophoto.jpg", "0"), 0);
    EXPECT_EQ(app::nophoto("https://x.fr/p/1.jpg", "0"), 0);
    EXPECT_EQ(app::nophoto("", ""), 1);
}

}  // namespace
