/*
 * Turns a balance text into a number by a strict parse that does not depend on the locale.
 */
#include "app/loyalty/FidelityMember.h"

#include <charconv>
#include <cmath>

namespace app {

double balanceNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    const std::string& s = *text;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0, end = s.size();
    while (begin < end && blank(s[begin])) ++begin;
    while (end > begin && blank(s[end - 1])) --end;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    // from_chars stops at the first character it cannot use, so "12,50" ends at the comma and
    // gives 0. It accepts "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || ptr != s.data() + end || !std::isfinite(value)) return 0;
    return value;
}

}  // namespace app
