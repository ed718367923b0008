// The streaming lexer of the list readers against the document parser. Each input is any text: the
// lexer takes it exactly when the parser does (nesting refused past the parser's depth, as the list
// readers refuse it), and its values build the parser's document, numbers of the same kinds and
// texts byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "app/sync/JsonScan.h"
#include "platform/data/Json.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using platform::Json;

// Builds the document of the lexer's values, refusing what nests deeper than the parser takes.
class Builder {
  public:
    Json result;

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool v) { return put(Json(v)); }
    bool number_integer(std::int64_t v) { return put(Json(v)); }
    bool number_unsigned(std::uint64_t v) { return put(Json(v)); }
    bool number_float(double v) { return put(Json(v)); }
    bool string(std::string& v) { return put(Json(std::move(v))); }
    bool key(std::string& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool start_object() { return open(Json::object()); }
    bool start_array() { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

  private:
    bool open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(platform::kMaxJsonDepth)) return false;
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        Json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return put(std::move(done));
    }
    bool put(Json v) {
        if (open_.empty())
            result = std::move(v);
        else if (open_.back().is_object())
            open_.back()[keys_.back()] = std::move(v);
        else
            open_.back().push_back(std::move(v));
        return true;
    }
    std::vector<Json> open_;
    std::vector<std::string> keys_;
};

// The kinds of a value and of everything in it, in order: an unsigned number is not a signed one.
std::string kinds(const Json& v) {
    std::string out = std::to_string(static_cast<int>(v.type()));
    if (v.is_structured())
        for (const Json& inner : v) out += "(" + kinds(inner) + ")";
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    Builder built;
    const bool scanned = app::jsonscan::scan(text, built);
    const platform::JsonResult parsed = platform::parseJson(text);
    const std::string shown(text);
    fuzz::check(
        scanned == parsed.ok,
        scanned ? "the lexer takes a text the parser refuses" : "the lexer refuses a text the parser takes",
        shown);
    if (!scanned) return 0;
    fuzz::check(kinds(built.result) == kinds(parsed.value), "the lexer reads the parser's kinds", shown);
    fuzz::check(platform::toJsonText(built.result) == platform::toJsonText(parsed.value),
                "the lexer reads the parser's values", shown);
    return 0;
}
