#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform {

// A value bound to a statement parameter or passed to and from an app function. Text is bound
// byte for byte with its length, so any NUL-free bytes round-trip.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
// The same value referring to its text where a SqlValue holds it: a row of these binds the caller's
// strings where they are, without a copy. The text must outlive the run it is bound to.
using SqlRef = std::variant<std::nullptr_t, std::int64_t, double, std::string_view>;

// One result row: column name to the column's text. Integers are written in decimal and floating
// numbers as decimalText (shortest round-trip); a NULL column is absent from the row. When two
// result columns have the same name, the later one wins (alias them apart in the query).
using DbRow = std::map<std::string, std::string>;

// The outcome of an operation that yields nothing: ok, or the reason it failed.
struct DbStatus {
    bool ok = true;
    std::string error;

    static DbStatus failure(std::string message) { return DbStatus{false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// The outcome of an operation that yields a value.
template <typename T>
struct DbResult {
    bool ok = false;
    T value{};
    std::string error;

    static DbResult success(T v) { return DbResult{true, std::move(v), {}}; }
    static DbResult failure(std::string message) { return DbResult{false, T{}, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

}  // namespace platform
