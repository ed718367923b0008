#pragma once

// The SQL functions that let a list query order places by their distance from the user:
//   tridistance(latitude, longitude, user latitude, user longitude) -> distance in metres (real)
//   tripalier(the same four)                                       -> the lower step of it
//   tridate('DD MM YYYY')                                          -> epoch seconds of 12:00 local
// Coordinates arrive as numbers or as the decimal texts the caches hold; a value that is not a
// number reads as 0 (see readCoordinate). A date that is not one gives NULL, which sorts last in a
// descending order.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/store/Database.h"

namespace shell {

enum DistanceFunction : unsigned {
    kTridistance = 1,
    kTripalier = 2,
    kTridate = 4,
    kAllDistanceFunctions = kTridistance | kTripalier | kTridate,
};

// Registers the chosen functions on the connection; `tiers` is the tier list of `tripalier`
// (`palierDistance`), copied.
platform::DbStatus registerDistanceFunctions(platform::Database& db, const std::vector<double>& tiers,
                                             unsigned which = kAllDistanceFunctions);

// What tridate computes: the day written in characters 1-2 (day), 4-5 (month) and 7-10 (year) at
// 12:00 local time; nullopt when those are not the digits of a real calendar day.
std::optional<std::int64_t> tridate(std::string_view date);

}  // namespace shell
