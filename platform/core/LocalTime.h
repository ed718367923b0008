#pragma once

#include <cstdint>

namespace platform {

// A calendar date and time of day in the machine's local time zone.
struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 = Sunday
};

// Epoch seconds of a local date and time, with the machine's daylight-saving rules.
int64_t localEpoch(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
inline int64_t localEpoch(const LocalDateTime& t) {
    return localEpoch(t.year, t.month, t.day, t.hour, t.minute, t.second);
}
LocalDateTime toLocal(int64_t epochSeconds);

// Whether the numbers name a real day of the Gregorian calendar (month 1..12, day within it).
bool isCalendarDay(int year, int month, int day);

}  // namespace platform
