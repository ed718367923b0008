/*
 * Pins down the text encodings byte by byte: Base64, form and percent encoding, hex, and Latin-1
 * to UTF-8. Most cases are tables of known pairs, run in both directions where a decoder exists.
 * The decoders differ in strictness: Base64 refuses bad text with nullopt, while form decoding
 * leaves a bad escape as it is.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Encoding.h"

using namespace platform;

namespace {

TEST(Base64, EncodesAndDecodesKnownTexts) {
    struct Case {
        std::string bytes, text;
    };
    // The cases cover all three padding lengths and both special digits: the bits of fb ff split
    // into 62, 63 and 60, hence "+/8=". The string holding a zero byte needs its length given, or
    // it would end there.
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foobar", "Zm9vYmFy"}, Case{"\xc3\xa9\xe2\x82\xac", "w6nigqw="},
                          Case{std::string("\0\xff\x10", 3), "AP8Q"}, Case{"\xfb\xff", "+/8="}}) {
        EXPECT_EQ(base64Encode(c.bytes), c.text);
        EXPECT_EQ(base64Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // 256, 255 and 254 bytes leave remainders of 1, 0 and 2 when divided by three, so each kind of
    // ending is met.
    for (std::size_t len : {all.size(), all.size() - 1, all.size() - 2}) {
        std::string bytes = all.substr(0, len);
        std::string text = base64Encode(bytes);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(base64Decode(text), bytes);
    }
}

TEST(Base64, ToleratesMissingPaddingAndRefusesInvalidText) {
    EXPECT_EQ(base64Decode("Zg"), "f");
    EXPECT_EQ(base64Decode("Zm8"), "fo");
    EXPECT_EQ(base64Decode("w6nigqw"), "é€");
    // Padding may be left out entirely but not in part. A single leftover digit is refused too, as
    // its 6 bits cannot fill a byte, and so are spaces, line breaks, the URL-safe digits and
    // anything after the padding.
    for (const char* bad :
         {"Z", "Zm9vY", "Zg=", "=", "Zg===", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm-_", "Zm9v!", "é"}) {
        EXPECT_EQ(base64Decode(bad), std::nullopt) << bad;
    }
}

TEST(FormEncoding, EncodesAsAFormValue) {
    struct Case {
        std::string value, encoded;
    };
    // Non-ASCII text is encoded per UTF-8 byte, so é becomes two escapes.
    for (const Case& c : {Case{"abcXYZ0189", "abcXYZ0189"}, Case{"-._*", "-._*"}, Case{"a b", "a+b"},
                          Case{"&=+%", "%26%3D%2B%25"}, Case{"~!'()", "%7E%21%27%28%29"},
                          Case{"Rue d'Été 5", "Rue+d%27%C3%89t%C3%A9+5"}, Case{"a/b?c#d", "a%2Fb%3Fc%23d"},
                          Case{"line\r\nnext", "line%0D%0Anext"}, Case{"", ""}}) {
        EXPECT_EQ(formEncode(c.value), c.encoded);
        EXPECT_EQ(formDecode(c.encoded), c.value);
    }
}

TEST(FormEncoding, DecodingIsLenientWithStrayPercentSigns) {
    EXPECT_EQ(formDecode("a+b%2bc"), "a b+c");
    EXPECT_EQ(formDecode("100%"), "100%");
    // An escape without two hex digits is kept literally.
    EXPECT_EQ(formDecode("%zz%4"), "%zz%4");
    // Only form decoding reads a plus as a space.
    EXPECT_EQ(percentDecode("a+b%20c%2F"), "a+b c/");
}

TEST(FormEncoding, BodyEncodesEveryKeyAndValueInOrder) {
    // The & and = inside a value must be escaped, or they would split it into further fields.
    EXPECT_EQ(
        formBody(
            {{"whereFrom", "mainsearchinput"}, {"IDrequest", "Bar & Tabac=1+1 100%"}, {"cityCode", "38"}}),
        "whereFrom=mainsearchinput&IDrequest=Bar+%26+Tabac%3D1%2B1+100%25&cityCode=38");
    EXPECT_EQ(formBody({}), "");
    EXPECT_EQ(formBody({{"empty", ""}}), "empty=");
}

TEST(PercentEncoding, KeepsOnlyWhatItIsTold) {
    EXPECT_EQ(percentEncode("a-b.c_d~e f/é", "-._~"), "a-b.c_d~e%20f%2F%C3%A9");
    EXPECT_EQ(percentEncode("a b", "", HexCase::Lower), "a%20b");
    // percentEscape works the other way round from percentEncode: its list names what to escape,
    // and the rest passes through.
    EXPECT_EQ(percentEscape("<a b='c'>/?&=", "<>/ '", HexCase::Lower), "%3ca%20b=%27c%27%3e%2f?&=");
    EXPECT_EQ(percentEscape("été", " "), "été");
}

TEST(HexAndLatin1, EncodeBytes) {
    EXPECT_EQ(hexEncode(std::string("\x00\x01\xab\xff", 4)), "0001abff");
    EXPECT_EQ(hexEncode(""), "");
    EXPECT_EQ(latin1ToUtf8("caf\xe9"), "café");
    EXPECT_EQ(latin1ToUtf8("\xff\x7f"), "\xc3\xbf\x7f");
    // Text already in UTF-8 is encoded a second time, byte by byte.
    EXPECT_EQ(latin1ToUtf8("é"), "\xc3\x83\xc2\xa9");
}

}  // namespace
