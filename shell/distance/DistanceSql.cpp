/*
 * Gives database queries the same distance, tier and date computations that C++ callers use. The
 * registered lambdas are thin: number() turns each coordinate argument into a double, distanceOf()
 * passes four of them to distance(), and tridate() checks and converts a date text. Registration
 * has to come before the first query on that connection that names one of the functions.
 */
#include "shell/distance/DistanceSql.h"

#include <charconv>
#include <cmath>
#include <string>
#include <variant>

#include "platform/core/LocalTime.h"
#include "shell/distance/Distance.h"

namespace shell {

namespace {

double number(const platform::SqlValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    // A real that is not finite becomes 0, as it does for text in readCoordinate, so no NaN enters
    // the distance.
    if (const auto* d = std::get_if<double>(&v)) return std::isfinite(*d) ? *d : 0;
    if (const auto* s = std::get_if<std::string>(&v)) return readCoordinate(*s);
    return 0;
}

double distanceOf(const std::vector<platform::SqlValue>& a) {
    // Reads four arguments without a size check; the count of 4 given at registration is what this
    // relies on.
    return distance(number(a[0]), number(a[1]), number(a[2]), number(a[3]));
}

std::optional<int> digits(std::string_view piece) {
    int value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> tridate(std::string_view date) {
    if (date.size() < 10) return std::nullopt;
    // Positions 2 and 5 are not examined, so any separator passes, and text after the tenth
    // character is ignored: "05/03/2024 10:00" reads as 5 March 2024.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
        if (date[i] < '0' || date[i] > '9') return std::nullopt;
    }
    const auto day = digits(date.substr(0, 2)), month = digits(date.substr(3, 2)),
               year = digits(date.substr(6, 4));
    if (!day || !month || !year || !platform::isCalendarDay(*year, *month, *day)) return std::nullopt;
    return platform::localEpoch(*year, *month, *day, 12, 0, 0);
}

platform::DbStatus registerDistanceFunctions(platform::Database& db, const std::vector<double>& tiers,
                                             unsigned which) {
    using platform::SqlValue;
    if (which & kTridistance) {
        auto status = db.registerFunction(
            "tridistance", 4, [](const std::vector<SqlValue>& a) -> SqlValue { return distanceOf(a); });
        if (!status) return status;
    }
    if (which & kTripalier) {
        // The tiers are captured by value, since the function stays registered after the caller's
        // list may be gone.
        auto status = db.registerFunction(
            "tripalier", 4,
            [tiers](const std::vector<SqlValue>& a) -> SqlValue { return lowerStep(distanceOf(a), tiers); });
        if (!status) return status;
    }
    if (which & kTridate) {
        auto status = db.registerFunction("tridate", 1, [](const std::vector<SqlValue>& a) -> SqlValue {
            const auto* text = std::get_if<std::string>(&a[0]);
            if (!text) return nullptr;
            if (auto t = tridate(*text)) return *t;
            return nullptr;
        });
        if (!status) return status;
    }
    return {};
}

}  // namespace shell
