/*
 * Splits a date at its blanks, reads the three pieces as numbers and converts the day to local
 * epoch seconds, giving nullopt at the first check that fails.
 */
#include "app/sync/DayEpoch.h"

#include <charconv>
#include <vector>

#include "platform/core/LocalTime.h"

namespace app {

namespace {

std::optional<int> number(std::string_view piece) {
    if (piece.empty() || piece.size() > 4) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Refuses a piece with a tail: "12a" stops at the "a", short of the end.
    if (ec != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int64_t> dayEndEpoch(std::string_view blankDate) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // With `<=` a closing blank adds an empty piece, so "01 02 2024 " gives four and is refused.
    while (start <= blankDate.size()) {
        size_t blank = blankDate.find(' ', start);
        if (blank == std::string_view::npos) blank = blankDate.size();
        pieces.push_back(blankDate.substr(start, blank - start));
        start = blank + 1;
    }
    if (pieces.size() != 3) return std::nullopt;
    auto day = number(pieces[0]), month = number(pieces[1]), year = number(pieces[2]);
    if (!day || !month || !year) return std::nullopt;
    if (*year < 1970 || !platform::isCalendarDay(*year, *month, *day)) return std::nullopt;
    return platform::localEpoch(*year, *month, *day, 23, 59, 59);
}

}  // namespace app
