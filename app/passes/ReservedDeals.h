#pragma once

// The deals that traders reserve for the holders of a pass, as a pass screen fetches and keeps
// them: the kind's script asked with the kind's `type`, the reply's DealArray positions stored in
// the kind's table of its own file, each value in the column of its name:
//
//   kind       script              type       file               table                 positions
//   congress   json_bonplan.php    congres    bpcongres.sqlite   mybonsplanscongres    1 to 11
//   tourism    json_bp_multiV.php  tourisme   bptourisme.sqlite  mybonsplanstourisme   1 to 18 but 12
//   member     json_bonplan.php    adh        bpadherent.sqlite  mybonsplansadherent   1 to 11
//
// The tourism table also keeps `timestampdbt` (the first day at 23:59:59 local time); an older
// tourism table lacks the seven later columns, which are added with their types before a reply is
// stored.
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
    const Table* table;        // its table; a reply writes every column of it
    std::string fromwhere;     // what the deal detail is told it was opened from: "congres"
    bool purgeAbsent = false;  // the rows the reply no longer carries go too
    bool wholeDeal = false;    // positions 1 to 18 are read (else 1 to 11)
};

// `mybonsplanscongres` and `mybonsplansadherent`: the first 14 columns of the deal table, keyed by
// `bpnum`, `read` kept.
extern const Table kCongressDealTable;
extern const Table kMemberDealTable;
// `mybonsplanstourisme`: the deal table's 21 columns but `promo`, keyed by `bpnum`, `read` kept.
extern const Table kTourismDealTable;
extern const ReservedDealKind kCongressDeals;
extern const ReservedDealKind kTourismDeals;
extern const ReservedDealKind kMemberDeals;

using ReservedDealList = ReplyItems<DealRecord>;

// The deals of a reply of the kind, read as it streams; nullopt when it is no list.
std::optional<ReservedDealList> readReservedDeals(const ReservedDealKind& kind, std::string_view body);

// Stores one reply into the kind's file (absolute path) and purges, as above.
StoreResult storeReservedDeals(const ReservedDealKind& kind, const std::string& path,
                               const ReservedDealList& deals, int64_t nowEpoch);

}  // namespace app
