#pragma once

// How a code pass judges a typed code and keeps an accepted one: the congress pass with a validity
// window; the tourism and member passes by the code alone.
//
// A typed code is judged by the first item of the pass feed, in feed order, whose code is exactly
// the typed text (byte for byte, case-sensitive, nothing trimmed). Its window runs from the local
// midnight of its first day to the local midnight of its code's last day; a one-day item (both the
// same) holds through the next calendar day, its end the local midnight of that next day (not 86400
// s later: across a clock change a day is 23 or 25 hours). Today is the local midnight of the
// current day; both ends are included.
//
// An accepted code is appended to `myCongres` of `congres.sqlite` (the code, the window's start and
// end as decimal seconds); reading keeps the last row by `id`; log-out drops the table. A stored
// pass is valid while today lies within its stored window (the one-day rule is not applied again).
//
// The tourism and member passes have no window: the first item of the typed code accepts it, whatever
// its dates, and the code alone is appended to their table (`myHotel` of `congres.sqlite`, `myAdh` of
// `adh.sqlite`); the last row is the pass until log-out drops the table (the member pass never does).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/feeds/CongressEvent.h"
#include "app/store/Table.h"

namespace app {

// The local midnight of the day `epochSeconds` falls in.
int64_t localMidnight(int64_t epochSeconds);
// The local midnight of the calendar day after the day of `epochSeconds`.
int64_t nextLocalMidnight(int64_t epochSeconds);

struct PassWindow {
    int64_t start = 0, end = 0;
};

enum class PassVerdict { Accepted, NoMatch, NotYetOpen, Ended };

// How a pass judges a matched item: by its window on the day, or by its code alone.
enum class PassRule { Window, CodeOnly };

struct PassCheck {
    PassVerdict verdict = PassVerdict::NoMatch;
    const CongressEvent* item = nullptr;  // the item judged (null for NoMatch)
    PassWindow window;                    // its window, the one-day rule applied
};

// Judges `typed` against the items on the day whose local midnight is `today`. With the window rule an
// item without dates matches nothing; with the code rule the window stays empty.
PassCheck checkPassCode(const std::vector<CongressEvent>& items, std::string_view typed, int64_t today,
                        PassRule rule = PassRule::Window);

// A pass as the table keeps it (the window empty in a table without one).
struct StoredPass {
    std::string code;
    PassWindow window;
};

// Whether today (a local midnight) lies within the stored window, both ends included.
bool isPassValid(const StoredPass& pass, int64_t today);

// `myCongres`: no key, every write appends.
extern const Table kCongressPassTable;
// `myHotel` (the tourism pass, in `congres.sqlite` beside `myCongres`) and `myAdh` (the member pass,
// `adh.sqlite`): the code alone, every write appends.
extern const Table kTourismPassTable;
extern const Table kMemberPassTable;
// The files of the stored codes: the congress and tourism passes share one.
inline constexpr const char* kPassCodesFile = "congres.sqlite";
inline constexpr const char* kMemberPassCodeFile = "adh.sqlite";

// The stored pass of one file (absolute path). Each operation opens the file for itself, creating
// the table when missing, and closes it. A table with `ostimedatedebut` keeps the window, another
// the code alone.
class PassCodeStore {
  public:
    explicit PassCodeStore(std::string path, const Table& table = kCongressPassTable)
        : path_(std::move(path)), table_(table) {}

    // Appends the pass; false when it could not be written.
    bool append(const StoredPass& pass) const;
    // The last row by `id`, or none (none too when the file cannot be read).
    std::optional<StoredPass> load() const;
    // Drops the table (log-out); false when that failed.
    bool drop() const;

  private:
    std::string path_;
    const Table& table_;
};

}  // namespace app
