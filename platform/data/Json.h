#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// A JSON value. Objects, arrays, strings, numbers (integer and floating apart), booleans and null are
// distinct types; a key that is not there is told apart from all of them by the readers below.
using Json = nlohmann::json;

struct JsonResult {
    bool ok = false;
    Json value;         // the document when ok
    std::string error;  // why it could not be read otherwise
};

// Reads a JSON document. Never throws: malformed text, invalid UTF-8, trailing garbage and documents
// nested deeper than kMaxJsonDepth come back as an error value.
JsonResult parseJson(std::string_view text);
inline constexpr int kMaxJsonDepth = 256;

// The compact JSON text of a value: integers without a fraction, floating numbers as the shortest
// text that reads back to the same double (a whole double keeps ".0"), invalid UTF-8 in strings
// replaced by U+FFFD rather than thrown.
std::string toJsonText(const Json& value);

// The member `key` of an object; nullptr when `object` is not an object or has no such member.
// A member holding null is returned (it is present).
const Json* jsonAt(const Json& object, std::string_view key);
// The element `index` of an array; nullptr when `array` is not an array or is too short.
const Json* jsonAt(const Json& array, std::size_t index);

// Typed readers of one member: a value only when the member is present and of that very type, so
// absent, null, false, 0, "0" and "" never stand in for one another.
std::optional<std::string> jsonString(const Json& object, std::string_view key);
// Integer numbers only (a floating number, even 2.0, is not an integer).
std::optional<std::int64_t> jsonInteger(const Json& object, std::string_view key);
// Any number, integer or floating.
std::optional<double> jsonNumber(const Json& object, std::string_view key);
std::optional<bool> jsonBool(const Json& object, std::string_view key);

// The text form of a value as the app stores it in SQLite: a string as it is, an integer in
// decimal, a floating number as decimalText, true and false as "true" and "false", null as "",
// arrays and objects as their compact JSON text.
std::string jsonText(const Json& value);
// The same for a value that may be absent (nullptr gives "").
std::string jsonText(const Json* value);
// jsonText of the member `key` ("" when absent).
inline std::string jsonText(const Json& object, std::string_view key) {
    return jsonText(jsonAt(object, key));
}

// A double as plain decimal text, the shortest that reads back to the same double, never with an
// exponent: 61.10078883158897 -> "61.10078883158897", 2.0 -> "2", 1e-7 -> "0.0000001". Non-finite
// values give "".
std::string decimalText(double value);

}  // namespace platform
