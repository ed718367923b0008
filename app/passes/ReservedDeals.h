#pragma once

// The deals that traders reserve for the holders of a pass, as a pass screen fetches and keeps
// them: `json_bonplan.php` (or the kind's own script) asked with the kind's `type`, the reply's
// DealArray positions 1 to 11 stored in the kind's table of its own file.
//
// What a reply does to the table, in one transaction: every deal that reads is upserted by `bpnum`
// (a new one inserted unread, a known one updated but for `read`); a deal whose last day does not
// read is not stored (and keeps the rows of its number); then the deals whose last day ended before
// now are deleted, and, for a kind that says so, the rows of the numbers the reply no longer
// carries. A reply that is no list (not a JSON object, the server's error object) stores nothing:
// the screen treats it as a failed request.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/DealStore.h"
#include "app/sync/ReplyItems.h"

namespace app {

// What a pass's reserved deals vary by.
struct ReservedDealKind {
    std::string script;        // "json_bonplan.php"
    std::string type;          // the request's `type`: "congres"
    std::string file;          // the SQLite file in the documents directory: "bpcongres.sqlite"
    const Table* table;        // its table
    std::string fromwhere;     // what the deal detail is told it was opened from: "congres"
    bool purgeAbsent = false;  // the rows the reply no longer carries go too
};

// `mybonsplanscongres`: the first 14 columns of the deal table, keyed by `bpnum`, `read` kept.
extern const Table kCongressDealTable;
extern const ReservedDealKind kCongressDeals;

using ReservedDealList = ReplyItems<DealRecord>;

// The deals of a reply, read as it streams; nullopt when it is no list.
std::optional<ReservedDealList> readReservedDeals(std::string_view body);

// Stores one reply into the kind's file (absolute path) and purges, as above.
StoreResult storeReservedDeals(const ReservedDealKind& kind, const std::string& path,
                               const ReservedDealList& deals, int64_t nowEpoch);

}  // namespace app
