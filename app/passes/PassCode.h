#pragma once

// How a code pass judges a typed code and keeps an accepted one (the congress pass; the tourism and
// member passes take the same rules).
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

struct PassCheck {
    PassVerdict verdict = PassVerdict::NoMatch;
    const CongressEvent* item = nullptr;  // the item judged (null for NoMatch)
    PassWindow window;                    // its window, the one-day rule applied
};

// Judges `typed` against the items (an item without dates matches nothing) on the day whose local
// midnight is `today`.
PassCheck checkPassCode(const std::vector<CongressEvent>& items, std::string_view typed, int64_t today);

// A pass as the table keeps it.
struct StoredPass {
    std::string code;
    PassWindow window;
};

// Whether today (a local midnight) lies within the stored window, both ends included.
bool isPassValid(const StoredPass& pass, int64_t today);

// `myCongres`: no key, every write appends.
extern const Table kCongressPassTable;

// The stored pass of one file (absolute path). Each operation opens the file for itself, creating
// the table when missing, and closes it.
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
