// The last second of a server date in local time (ctest runs with TZ=Europe/Paris), converted
// once per date by the readers' cache.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/sync/DayEpoch.h"

namespace {

struct Case {
    const char* date;
    std::optional<int64_t> epoch;
};

// 2026-03-29 and 2026-10-25 are the days Paris changes its clocks.
const Case kCases[] = {
    {"27 12 2026", 1798412399},  // 2026-12-27 23:59:59 +01:00
    {"28 03 2026", 1774738799},  // the day before summer time, +01:00
    {"29 03 2026", 1774821599},  // the day of the change, already +02:00 at its end
    {"25 10 2026", 1792969199},  // the day summer time ends, +01:00 at its end
    {"1 7 2026", 1782943199},    // figures without their zeros
    {"29 02 2028", 1835477999},  // a leap day
    {"29 02 2027", std::nullopt},  {"31 04 2026", std::nullopt}, {"01 13 2026", std::nullopt},
    {"01 12 1969", std::nullopt},  {"2026-12-01", std::nullopt}, {"01  12 2026", std::nullopt},
    {"01 12 2026 ", std::nullopt}, {"", std::nullopt},
};

}  // namespace

TEST(DayEpoch, TheLastSecondOfEachDateInLocalTime) {
    for (const Case& c : kCases) {
        EXPECT_EQ(app::dayEndEpoch(c.date), c.epoch) << '"' << c.date << '"';
    }
}

// The cache gives each date its own conversion, whatever came before it and however often it
// comes: a date read after another (or after one that did not read) is not given the other's.
TEST(DayEpoch, TheCacheGivesEveryDateItsOwnConversion) {
    app::DayEnds dayEnds;
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : kCases) {
            EXPECT_EQ(dayEnds.of(c.date), c.epoch) << '"' << c.date << "\" round " << round;
        }
    }
}
