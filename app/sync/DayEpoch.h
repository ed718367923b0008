#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// The epoch seconds of a server date ("dd mm yyyy": day, month and year separated by single
// blanks) at 23:59:59 local time, the zone's daylight-saving rules applying to that day. Nullopt
// for anything else than three numbers naming a real calendar day.
std::optional<int64_t> dayEndEpoch(std::string_view blankDate);

}  // namespace app
