#pragma once

// Dates and distance headings as the lists show them.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// A server date "DD MM YYYY" (day in characters 1-2, month in 4-5, year in 7-10) as "DD <French
// month name> YYYY": "05 03 2021" gives "05 mars 2021". A text too short to hold a date, or whose
// month is not a number from 1 to 12, comes back as it stands, so the user still sees the server's
// date rather than a guess.
std::string getdatestring(std::string_view date);

// The heading of a distance band in metres: below 2000 "A moins de <d> mètres", from 2000 to
// 100000 "A moins de <d/1000> km", above "A plus de 100 km". A missing distance counts as
// 15643484 m. Numbers are written in their shortest form, at most 14 significant digits, with a
// decimal point whatever the locale.
std::string normalizedist(std::optional<double> metres);

// A number as the headings write it: at most 14 significant digits, no trailing zeros.
std::string shortNumber(double value);

}  // namespace shell
