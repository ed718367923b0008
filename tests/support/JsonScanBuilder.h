#pragma once

// Builds the document of the streaming lexer's values, as the document parser would, refusing what
// nests deeper than the parser takes; and the kinds of a value, to hold numbers of the same kinds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace testsupport {

class JsonScanBuilder {
  public:
    platform::Json result;

    bool null() { return put(platform::Json(nullptr)); }
    bool boolean(bool v) { return put(platform::Json(v)); }
    bool number_integer(std::int64_t v) { return put(platform::Json(v)); }
    bool number_unsigned(std::uint64_t v) { return put(platform::Json(v)); }
    bool number_float(double v) { return put(platform::Json(v)); }
    bool string(std::string& v) { return put(platform::Json(std::move(v))); }
    bool key(std::string& k) {
        keys_.back() = std::move(k);
        return true;
    }
    bool start_object() { return open(platform::Json::object()); }
    bool start_array() { return open(platform::Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

  private:
    bool open(platform::Json container) {
        if (open_.size() >= static_cast<std::size_t>(platform::kMaxJsonDepth)) return false;
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        platform::Json done = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return put(std::move(done));
    }
    bool put(platform::Json v) {
        if (open_.empty()) {
            result = std::move(v);
        } else if (open_.back().is_object()) {
            open_.back()[keys_.back()] = std::move(v);
        } else {
            open_.back().push_back(std::move(v));
        }
        return true;
    }
    std::vector<platform::Json> open_;
    std::vector<std::string> keys_;
};

// The kinds of a value and of everything in it, in order: an unsigned number is not a signed one.
inline std::string jsonKinds(const platform::Json& v) {
    std::string out = std::to_string(static_cast<int>(v.type()));
    if (v.is_structured())
        for (const platform::Json& inner : v) out += "(" + jsonKinds(inner) + ")";
    return out;
}

}  // namespace testsupport
