// The streaming lexer accepts the very texts the document parser accepts, and its values build the
// same document: strings and their escapes, UTF-8, numbers at the edges of their ranges, literals,
// the structure and what may stand around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sync/JsonScan.h"
#include "platform/data/Json.h"
#include "tests/support/JsonScanBuilder.h"

namespace {

using Builder = testsupport::JsonScanBuilder;
using testsupport::jsonKinds;

}  // namespace

TEST(JsonScan, AcceptsAndReadsWhatTheParserDoes) {
    const std::vector<std::string> texts = {
        // Structure and white space.
        "{}",
        "[]",
        " \t\r\n{ \"a\" : [ 1 , 2 ] }\n",
        "{\"a\":{\"b\":{\"c\":[[],{}]}}}",
        "[1,]",
        "{\"a\":1,}",
        "{,}",
        "{\"a\"}",
        "{\"a\" 1}",
        "{1:2}",
        "[1 2]",
        "[1,,2]",
        "{\"a\":1",
        "[",
        "]",
        "",
        "   ",
        "1 2",
        "{} {}",
        "\f{}",
        "{}\x01",
        "{\"a\":1}}",
        "[1]]",
        // Top-level scalars, literals.
        "12",
        "\"x\"",
        "true",
        "false",
        "null",
        "tru",
        "truex",
        "nul",
        "[true,false,null]",
        "[nulll]",
        "[True]",
        // Byte order marks.
        "\xEF\xBB\xBF{\"a\":1}",
        "\xEF\xBB{}",
        "\xEF{}",
        " \xEF\xBB\xBF{}",
        "{}\xEF\xBB\xBF",
        // Escapes.
        "[\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t\"]",
        "[\"\\u00e9\\u20AC\\u0000x\"]",
        "[\"\\ud83d\\ude00\"]",
        "[\"\\ud83d\"]",
        "[\"\\ud83dx\"]",
        "[\"\\ud83d\\u0041\"]",
        "[\"\\ude00\"]",
        "[\"\\u12\"]",
        "[\"\\u12g4\"]",
        "[\"\\x\"]",
        "[\"\\'\"]",
        "[\"\\",
        "[\"abc",
        // Raw bytes in strings: control characters, DEL, UTF-8 good and bad.
        "[\"a\tb\"]",
        "[\"a\nb\"]",
        std::string("[\"a\0b\"]", 7),
        "[\"\x7f\"]",
        "[\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]",
        "[\"\xc0\x80\"]",
        "[\"\xc1\xbf\"]",
        "[\"\xe0\x80\x80\"]",
        "[\"\xe0\xa0\x80\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xed\x9f\xbf\"]",
        "[\"\xf0\x8f\xbf\xbf\"]",
        "[\"\xf4\x8f\xbf\xbf\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xf5\x80\x80\x80\"]",
        "[\"\x80\"]",
        "[\"\xc3\"]",
        "[\"\xe2\x82\"]",
        "[\"\xff\"]",
        "{\"k\xc3\xa9\":1}",
        "{\"\xff\":1}",
        // Numbers.
        "[0]",
        "[-0]",
        "[-0.0]",
        "[01]",
        "[-01]",
        "[-]",
        "[1.]",
        "[.5]",
        "[1e]",
        "[1e+]",
        "[1E-2]",
        "[1e+2]",
        "[+1]",
        "[2.5]",
        "[-2.5e-3]",
        "[0e0]",
        "[1x]",
        "[9223372036854775807]",
        "[-9223372036854775808]",
        "[-9223372036854775809]",
        "[18446744073709551615]",
        "[18446744073709551616]",
        "[123456789012345678901234567890]",
        "[1e308]",
        "[1.7976931348623157e308]",
        "[1e309]",
        "[-1e309]",
        "[1e-400]",
        "[2.2250738585072011e-308]",
        "[0.30000000000000004]",
        "[123456789.123456789e-5]",
        "[-0.0e5]",
        "[5.7300010000000004]",
        "[-1e-400]",
        "[4.9e-324]",
        "[0.1]",
        "[1e-7]",
        "[-]",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Builder built;
        const bool scanned = app::jsonscan::scan(text, built);
        const platform::JsonResult parsed = platform::parseJson(text);
        ASSERT_EQ(scanned, parsed.ok);
        if (!parsed.ok) continue;
        EXPECT_EQ(built.result, parsed.value);
        // The same kinds of numbers, and texts byte for byte.
        EXPECT_EQ(jsonKinds(built.result), jsonKinds(parsed.value));
        EXPECT_EQ(platform::toJsonText(built.result), platform::toJsonText(parsed.value));
    }
}

// A string's plain bytes are skipped several at a time: whatever ends or breaks the run (its quote,
// an escape, a control character, a longer UTF-8 sequence good or bad) is found at every offset of
// the run, and at its very end.
TEST(JsonScan, FindsWhatEndsAPlainRunWhereverItStands) {
    const std::vector<std::string> breaks = {"\"",   "\\n",      "\\u00e9", "\x01", "\x1f",
                                             "\x7f", "\xc3\xa9", "\xff",    "\\"};
    for (const std::string& b : breaks) {
        for (std::size_t at = 0; at <= 18; ++at) {
            for (std::size_t after : {std::size_t{0}, std::size_t{1}, std::size_t{9}}) {
                const std::string text =
                    "[\"" + std::string(at, 'a') + b + std::string(after, 'z') + "\", 1]";
                SCOPED_TRACE(text);
                Builder built;
                const bool scanned = app::jsonscan::scan(text, built);
                const platform::JsonResult parsed = platform::parseJson(text);
                ASSERT_EQ(scanned, parsed.ok);
                if (parsed.ok) {
                    EXPECT_EQ(platform::toJsonText(built.result), platform::toJsonText(parsed.value));
                }
            }
        }
    }
}

TEST(JsonScan, StopsWhereTheHandlerRefuses) {
    struct NoArrays : Builder {
        bool start_array() { return false; }
    } handler;
    EXPECT_FALSE(app::jsonscan::scan("{\"a\": [1]}", handler));
    EXPECT_TRUE(app::jsonscan::scan("{\"a\": 1}", handler));
}
