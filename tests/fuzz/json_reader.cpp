// The JSON reader. Each input is any text: the reader never throws; a document it accepts is no
// deeper than its limit, its written form reads back to the same value (numbers too large for a
// double aside, which are written as null) and writing that again gives the same text; the typed
// readers of a member agree with its type.

#include <cmath>
#include <cstdint>

#include "platform/data/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::Json;

// The nesting depth of a value (arrays and objects), and whether every number in it is finite.
int depthOf(const Json& value, bool& finite) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) finite = false;
    if (!value.is_array() && !value.is_object()) return 0;
    int deepest = 0;
    for (const auto& child : value) deepest = std::max(deepest, depthOf(child, finite));
    return deepest + 1;
}

void checkMembers(const Json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Json& v = it.value();
        const std::string& key = it.key();
        fuzz::check(platform::jsonAt(object, key) != nullptr, "a member is found by its key", key);
        fuzz::check(platform::jsonString(object, key).has_value() == v.is_string(),
                    "jsonString reads strings only");
        fuzz::check(platform::jsonBool(object, key).has_value() == v.is_boolean(),
                    "jsonBool reads booleans only");
        fuzz::check(platform::jsonNumber(object, key).has_value() == v.is_number(),
                    "jsonNumber reads numbers only");
        if (platform::jsonInteger(object, key))
            fuzz::check(v.is_number_integer(), "jsonInteger reads integers only");
        if (v.is_string())
            fuzz::check(platform::jsonText(v) == v.get<std::string>(), "a string's text is itself");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::JsonResult doc = platform::parseJson(fuzz::text(data, size));
    if (!doc.ok) {
        fuzz::check(!doc.error.empty(), "a refused document says why");
        return 0;
    }
    bool finite = true;
    fuzz::check(depthOf(doc.value, finite) <= platform::kMaxJsonDepth,
                "an accepted document is within the depth");
    const std::string written = platform::toJsonText(doc.value);
    const platform::JsonResult again = platform::parseJson(written);
    fuzz::check(again.ok, "the written form reads back", written);
    if (finite)
        fuzz::check(again.value == doc.value, "the written form reads back to the same value", written);
    fuzz::check(platform::toJsonText(again.value) == written, "writing is stable", written);
    if (doc.value.is_object()) checkMembers(doc.value);
    return 0;
}
