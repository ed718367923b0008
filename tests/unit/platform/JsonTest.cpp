#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/data/Json.h"

using namespace platform;

namespace {

const char* kDocument = R"({
    "null": null, "false": false, "true": true, "zero": 0, "zeroText": "0", "empty": "",
    "int": 42, "negative": -7, "big": 18446744073709551615, "whole": 2.0, "lat": 61.10078883158897,
    "list": [1, "a"], "object": {"k": "v"}
})";

// What every reader says of one key of the document.
struct TypingCase {
    const char* key;
    bool present;
    std::optional<std::string> string;
    std::optional<std::int64_t> integer;
    std::optional<double> number;
    std::optional<bool> boolean;
    std::string text;
};

void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << c.key;
}

class JsonTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(JsonTyping, KeepsAbsentNullFalseZeroAndEmptyApart) {
    const auto& c = GetParam();
    JsonResult doc = parseJson(kDocument);
    ASSERT_TRUE(doc.ok) << doc.error;
    EXPECT_EQ(jsonAt(doc.value, c.key) != nullptr, c.present);
    EXPECT_EQ(jsonString(doc.value, c.key), c.string);
    EXPECT_EQ(jsonInteger(doc.value, c.key), c.integer);
    EXPECT_EQ(jsonNumber(doc.value, c.key), c.number);
    EXPECT_EQ(jsonBool(doc.value, c.key), c.boolean);
    EXPECT_EQ(jsonText(doc.value, c.key), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonTyping,
    ::testing::Values(
        TypingCase{"absent", false, {}, {}, {}, {}, ""}, TypingCase{"null", true, {}, {}, {}, {}, ""},
        TypingCase{"false", true, {}, {}, {}, false, "false"},
        TypingCase{"true", true, {}, {}, {}, true, "true"}, TypingCase{"zero", true, {}, 0, 0.0, {}, "0"},
        TypingCase{"zeroText", true, "0", {}, {}, {}, "0"}, TypingCase{"empty", true, "", {}, {}, {}, ""},
        TypingCase{"int", true, {}, 42, 42.0, {}, "42"}, TypingCase{"negative", true, {}, -7, -7.0, {}, "-7"},
        TypingCase{"big", true, {}, {}, 18446744073709551615.0, {}, "18446744073709551615"},
        TypingCase{"whole", true, {}, {}, 2.0, {}, "2"},
        TypingCase{"lat", true, {}, {}, 61.10078883158897, {}, "61.10078883158897"},
        TypingCase{"list", true, {}, {}, {}, {}, R"([1,"a"])"},
        TypingCase{"object", true, {}, {}, {}, {}, R"({"k":"v"})"}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(Json, ReadersOfNonObjectsAndArraysFindNothing) {
    Json list = Json::array({"a", nullptr});
    EXPECT_EQ(jsonAt(list, "a"), nullptr);
    EXPECT_EQ(jsonString(Json("text"), "text"), std::nullopt);
    ASSERT_NE(jsonAt(list, 1), nullptr);
    EXPECT_TRUE(jsonAt(list, 1)->is_null());
    EXPECT_EQ(jsonAt(list, 2), nullptr);
    EXPECT_EQ(jsonAt(Json::object(), 0), nullptr);
    EXPECT_EQ(jsonText(nullptr), "");
}

TEST(Json, MalformedDocumentsAreErrorValues) {
    // A NUL byte ends nothing: what follows it counts, and it is no white space nor string text.
    for (std::string text :
         {std::string(""), std::string("   "), std::string("{"), std::string(R"({"a":1} x)"),
          std::string("[1,]"), std::string("{'a':1}"), std::string("nul"), std::string("\"\xff\""),
          std::string("\"a\nb\""), std::string("[1]\0{", 5), std::string("0\0", 2), std::string("\"a\0\"", 4),
          std::string("\0[]", 3)}) {
        JsonResult r = parseJson(text);
        EXPECT_FALSE(r.ok) << text;
        EXPECT_FALSE(r.error.empty()) << text;
        EXPECT_TRUE(r.value.is_null()) << text;
    }
}

TEST(Json, DeepNestingIsRefusedUpToALimit) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)).ok);
    EXPECT_FALSE(parseJson(nested(kMaxJsonDepth + 1)).ok);
    EXPECT_FALSE(parseJson(nested(100000)).ok);
    // Brackets inside strings do not count.
    EXPECT_TRUE(parseJson("[\"" + std::string(1000, '[') + "\\\"\"]").ok);
}

TEST(Json, WritesIntegersWithoutFractionAndDoublesByShortestRoundTrip) {
    Json v = {{"i", 5}, {"d", 5.0}, {"lat", 61.10078883158897}, {"lon", 5.712890625}, {"s", "é\"\n"}};
    std::string text = toJsonText(v);
    EXPECT_EQ(text, R"({"d":5.0,"i":5,"lat":61.10078883158897,"lon":5.712890625,"s":"é\"\n"})");
    JsonResult back = parseJson(text);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.value, v);
    EXPECT_TRUE(back.value["i"].is_number_integer());
    EXPECT_TRUE(back.value["d"].is_number_float());
}

TEST(Json, WritingInvalidUtf8DoesNotThrow) {
    Json v = {{"s", std::string("a\xff"
                                "b")}};
    std::string text;
    EXPECT_NO_THROW(text = toJsonText(v));
    EXPECT_EQ(text,
              "{\"s\":\"a\xEF\xBF\xBD"
              "b\"}");
}

TEST(DecimalText, IsPlainShortestRoundTripDecimal) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{61.10078883158897, "61.10078883158897"}, Case{5.712890625, "5.712890625"},
                          Case{2.0, "2"}, Case{0.1, "0.1"}, Case{-0.5, "-0.5"}, Case{1e-7, "0.0000001"},
                          Case{1e21, "1000000000000000000000"}, Case{45.18, "45.18"}}) {
        EXPECT_EQ(decimalText(c.value), c.text);
    }
    for (double v :
         {61.10078883158897, 1.0 / 3.0, 5e-324, std::numeric_limits<double>::max(), -123.456e-10}) {
        std::string text = decimalText(v);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
    }
    EXPECT_EQ(decimalText(std::nan("")), "");
    EXPECT_EQ(decimalText(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
