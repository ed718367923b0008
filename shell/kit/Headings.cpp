/*
 * Turns server dates and distances in metres into the French wording of the lists, keeping no
 * state between calls. A date that cannot be read is passed through unchanged, and the distance
 * headings get their figures from the same number writer that is offered to callers.
 */
#include "shell/kit/Headings.h"

#include <array>
#include <charconv>

namespace shell {

namespace {

constexpr std::array<std::string_view, 12> kMonths{"janvier",   "février", "mars",     "avril",
                                                   "mai",       "juin",    "juillet",  "août",
                                                   "septembre", "octobre", "novembre", "décembre"};

// A distance no town reaches: what an unknown position is taken to be.
constexpr double kUnknownDistance = 15643484;

}  // namespace

std::string getdatestring(std::string_view date) {
    if (date.size() < 10) return std::string(date);
    const std::string_view month = date.substr(3, 2);
    int number = 0;
    // from_chars skips no blanks and may stop early, so the end check refuses both " 3" and "3 ";
    // "03" gives 3, hence kMonths[2], "mars".
    auto [end, error] = std::from_chars(month.data(), month.data() + month.size(), number);
    if (error != std::errc() || end != month.data() + month.size() || number < 1 || number > 12) {
        return std::string(date);
    }
    std::string out(date.substr(0, 2));
    out += ' ';
    out += kMonths[static_cast<std::size_t>(number - 1)];
    out += ' ';
    out += date.substr(6, 4);
    return out;
}

std::string shortNumber(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 14);
    if (error != std::errc()) return {};
    return std::string(buffer.data(), end);
}

std::string normalizedist(std::optional<double> metres) {
    const double d = metres.value_or(kUnknownDistance);
    // The unit changes at 2000 itself: 1999 stays in metres, 2000 reads "2 km", 2500 "2.5 km".
    if (d < 2000) return "A moins de " + shortNumber(d) + " mètres";
    if (d <= 100000) return "A moins de " + shortNumber(d / 1000) + " km";
    return "A plus de 100 km";
}

}  // namespace shell
