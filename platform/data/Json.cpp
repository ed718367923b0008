#include "platform/data/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The deepest nesting of arrays and objects in the text, or kMaxJsonDepth + 1 once it goes past the
// limit. The parser itself copes with deep documents, but writing or walking one recursively would
// exhaust the stack, so such documents are refused up front.
int nestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > kMaxJsonDepth) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

JsonResult parseJson(std::string_view text) {
    JsonResult result;
    // The library's lexer takes a NUL byte for the end of the input and would accept what stands
    // before it, whatever follows: no JSON text holds one outside a string, nor within one.
    if (text.find('\0') != std::string_view::npos) {
        result.error = "JSON text holds a NUL byte";
        return result;
    }
    if (nestingDepth(text) > kMaxJsonDepth) {
        result.error = "JSON nested too deeply";
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
        result.ok = true;
    } catch (const std::exception& e) {
        result.value = Json();
        result.error = e.what();
    }
    return result;
}

std::string toJsonText(const Json& value) {
    try {
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // dump only throws on invalid UTF-8, which the replace handler already covers.
        return {};
    }
}

const Json* jsonAt(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json* jsonAt(const Json& array, std::size_t index) {
    if (!array.is_array() || index >= array.size()) return nullptr;
    return &array[index];
}

std::optional<std::string> jsonString(const Json& object, std::string_view key) {
    const Json* v = jsonAt(object, key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get_ref<const std::string&>();
}

std::optional<std::int64_t> jsonInteger(const Json& object, std::string_view key) {
    const Json* v = jsonAt(object, key);
    if (!v) return std::nullopt;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<std::int64_t>();
    return std::nullopt;
}

std::optional<double> jsonNumber(const Json& object, std::string_view key) {
    const Json* v = jsonAt(object, key);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

std::optional<bool> jsonBool(const Json& object, std::string_view key) {
    const Json* v = jsonAt(object, key);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::string jsonText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string:
            return value.get_ref<const std::string&>();
        case Json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float:
            return decimalText(value.get<double>());
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::array:
        case Json::value_t::object:
            return toJsonText(value);
        default:
            return {};
    }
}

std::string jsonText(const Json* value) {
    return value ? jsonText(*value) : std::string();
}

std::string decimalText(double value) {
    if (!std::isfinite(value)) return {};
    // Fixed notation with the fewest digits that still read back to the same double; the longest
    // texts (the largest double, the smallest subnormal) stay under 330 characters.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    return std::string(buffer, end);
}

}  // namespace platform
