#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The epoch seconds of a server date ("dd mm yyyy": day, month and year separated by single
// blanks) at 23:59:59 local time, the zone's daylight-saving rules applying to that day. Nullopt
// for anything else than three numbers naming a real calendar day.
std::optional<int64_t> dayEndEpoch(std::string_view blankDate);

// dayEndEpoch computed once per distinct date: a reply names few dates for many items, and each
// conversion asks the C library for the zone's rules (with TZ unset, glibc looks at the zone file
// every time). For the reading of one reply: the zone does not change under it.
class DayEnds {
  public:
    std::optional<int64_t> of(std::string_view blankDate) {
        auto it = known_.find(blankDate);
        if (it == known_.end()) it = known_.emplace(std::string(blankDate), dayEndEpoch(blankDate)).first;
        return it->second;
    }

  private:
    std::map<std::string, std::optional<int64_t>, std::less<>> known_;
};

}  // namespace app
