#pragma once

// The deal table `mybonsplans` of a deal slot's SQLite file: one DealRecord per row, identified by
// the pair (`bpnum`, `promo`), since one number may stand once as a deal and once as a promoted
// product.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/FlatList.h"
#include "app/sync/ReplyItems.h"
#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace app {

struct DealRecord {
    std::string bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin;
    int64_t timestampfin = 0, timestampdbt = 0;  // the first and last day at 23:59:59 local time
    std::string theme, section, cat, sscat, photo2, photo3, promo;
};

// The columns later versions added to the deal tables (the slot table, and the tourism pass's),
// in the order they were added, four of them with the INTEGER type they had there.
inline const std::vector<LaterColumn> kDealLaterColumns = {
    {"theme", ""},      {"section", "INTEGER"}, {"timestampdbt", "INTEGER"},
    {"cat", "INTEGER"}, {"sscat", "INTEGER"},   {"photo2", ""},
    {"photo3", ""}};

// The table: 22 columns, untyped but `id`; `read` is "0" when a row is inserted and an update
// leaves it; the later columns an older file lacks (`promo` then "0" on every row).
extern const Table kDealTable;

// The texts of a deal's two timestamps, as the table keeps them.
struct DealStamps {
    std::string timestampfin, timestampdbt;
};
// The row of a deal, one value per column of kDealTable in its order (`read` "0"), referring to the
// deal's texts and to `stamps`, which it fills; both must outlive the row.
RowRefs dealRow(const DealRecord& deal, DealStamps& stamps);

// A DealArray item (19 positions, the twelfth not stored). Nullopt when the item is not such an
// array, its number or `promo` is missing, or one of its dates does not read. The item's texts are
// moved into the record (all but its number, which an item that does not read still gives).
std::optional<DealRecord> dealFromArray(FlatItem& item, DayEnds& dayEnds);
// The first eleven positions of a DealArray (the number to the last day) with the last day's
// `timestampfin`, as the pass deal tables keep them. Nullopt when the item is no array of 11 values
// or more, its number is missing, a text is no plain value or its last day does not read.
std::optional<DealRecord> dealHeadFromArray(FlatItem& item, DayEnds& dayEnds);
// Positions 1 to 18 of a DealArray (all but `promo`) with both timestamps, as the tourism pass's
// table keeps them. Nullopt when the item is no array of 18 values or more, its number is missing,
// a text is no plain value or one of its dates does not read.
std::optional<DealRecord> dealBodyFromArray(FlatItem& item, DayEnds& dayEnds);
// The number (position 1) of an item, as the table keeps it, when it reads.
std::optional<std::string> dealNumber(const FlatItem& item);

using DealList = ReplyItems<DealRecord>;

// The deals of a reply: every DealArray that reads; nullopt only when the reply is no CommList (the
// reply is read as it streams, see FlatList).
std::optional<DealList> readDealList(std::string_view body);

class DealStore {
  public:
    static constexpr const char* kTable = "mybonsplans";

    // The slot's SQLite file (absolute path).
    explicit DealStore(std::string path) : path_(std::move(path)) {}

    // Creates the table, or brings a table of an earlier version up to date: the missing later
    // columns are added, a missing `promo` as "0" on every row; then the rows whose `promo` is NULL
    // are deleted.
    static platform::DbStatus prepareTable(platform::Database& db);

    // Stores the deals of one reply in one transaction: a new (`bpnum`, `promo`) is inserted
    // unread, a known one has every column but `id`, `bpnum` and `read` updated; a deal whose
    // statement fails is left out and its stored rows stay. With `purge`, the deals whose last day
    // ended before `nowEpoch` are deleted, then every row whose number is not in the reply (an item
    // of the reply that did not read keeps the rows of its number).
    StoreResult store(const DealList& deals, bool purge, int64_t nowEpoch) const;

  private:
    std::string path_;
};

}  // namespace app
