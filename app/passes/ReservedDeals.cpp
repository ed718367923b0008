/*
 * Turns one reply of deals into table rows and clears out the rows that have run out. Each
 * ReservedDealKind ties a request to a Table and two flags. readReservedDeals uses the kind to
 * choose how much of an item to read, and storeReservedDeals uses it to choose the columns and the
 * purge. Both must get the same kind, because the tourism table has columns beyond the head of a
 * deal.
 */
#include "app/passes/ReservedDeals.h"

#include <vector>

#include "app/deals/DealSource.h"
#include "app/store/TableWriter.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/FlatList.h"

namespace app {

using platform::Database;
using platform::DbStatus;

namespace {

// The columns the pass tables share with the first 14 of the deal table.
const std::vector<std::string_view> kHeadColumns = {
    "bpnum", "titre", "texte",    "asnumber", "nom",  "latitude",    "longitude",
    "photo", "ext",   "date_dbt", "date_fin", "read", "timestampfin"};

// Extends a copy, so kHeadColumns stays as the other two tables need it: its 13 names become 20
// here.
std::vector<std::string_view> tourismColumns() {
    std::vector<std::string_view> columns = kHeadColumns;
    for (std::string_view c : {"timestampdbt", "theme", "section", "cat", "sscat", "photo2", "photo3"})
        columns.push_back(c);
    return columns;
}

}  // namespace

const Table kCongressDealTable{
    .name = kCongressDealsTable,
    .columns = kHeadColumns,
    .key = {"bpnum"},
    .keptOnUpdate = {"read"},
};

const Table kMemberDealTable{
    .name = kMemberDealsTable,
    .columns = kHeadColumns,
    .key = {"bpnum"},
    .keptOnUpdate = {"read"},
};

// An older version's table stopped at `timestampfin`: the seven later columns of the deal tables
// are added.
const Table kTourismDealTable{
    .name = kTourismDealsTable,
    .columns = tourismColumns(),
    .key = {"bpnum"},
    .later = kDealLaterColumns,
    .keptOnUpdate = {"read"},
};

const ReservedDealKind kCongressDeals{
    .script = "json_bonplan.php",
    .type = "congres",
    .file = kCongressPassFile,
    .table = &kCongressDealTable,
    .fromwhere = kFromCongress,
    .purgeAbsent = false,
};

// wholeDeal goes with this table: columns such as `theme` and `photo3` lie past the positions a
// head read covers.
const ReservedDealKind kTourismDeals{
    .script = "json_bp_multiV.php",
    .type = "tourisme",
    .file = kTourismPassFile,
    .table = &kTourismDealTable,
    .fromwhere = kFromTourism,
    .purgeAbsent = false,
    .wholeDeal = true,
};

// The one kind whose rows go once a reply omits them; with the other two, such rows stay until
// their timestampfin has passed.
const ReservedDealKind kMemberDeals{
    .script = "json_bonplan.php",
    .type = "adh",
    .file = kMemberPassFile,
    .table = &kMemberDealTable,
    .fromwhere = kFromMember,
    .purgeAbsent = true,
};

namespace {

struct Stamps {
    std::string fin, dbt;
};

// The value of one column of a pass table for a deal: a text of the deal, one of its stamps, or the
// `read` of a new row.
platform::SqlRef valueOf(std::string_view column, const DealRecord& d, const Stamps& s) {
    // Holds pointers, not copies: the returned view looks into the deal or its Stamps, so both
    // must outlive the row.
    const std::pair<std::string_view, const std::string*> texts[] = {
        {"bpnum", &d.bpnum},         {"titre", &d.titre},       {"texte", &d.texte},
        {"asnumber", &d.asnumber},   {"nom", &d.nom},           {"latitude", &d.latitude},
        {"longitude", &d.longitude}, {"photo", &d.photo},       {"ext", &d.ext},
        {"date_dbt", &d.date_dbt},   {"date_fin", &d.date_fin}, {"theme", &d.theme},
        {"section", &d.section},     {"cat", &d.cat},           {"sscat", &d.sscat},
        {"photo2", &d.photo2},       {"photo3", &d.photo3},     {"timestampfin", &s.fin},
        {"timestampdbt", &s.dbt},
    };
    for (const auto& [name, text] : texts)
        if (name == column) return std::string_view(*text);
    // Known deals get this "0" in their row too; the table's keptOnUpdate is what stops it from
    // marking a read deal unread.
    if (column == "read") return std::string_view("0");
    // A column without an entry above ends here, so a column added to a Table needs an entry as
    // well.
    return nullptr;
}

}  // namespace

std::optional<ReservedDealList> readReservedDeals(const ReservedDealKind& kind, std::string_view body) {
    auto items = readFlatList(body);
    if (!items) return std::nullopt;
    // One DayEnds serves the whole reply, and the lambda holds it by reference.
    DayEnds dayEnds;
    const bool whole = kind.wholeDeal;
    return readEachItem<DealRecord>(
        *items,
        [&dayEnds, whole](FlatItem& item) {
            return whole ? dealBodyFromArray(item, dayEnds) : dealHeadFromArray(item, dayEnds);
        },
        dealNumber);
}

StoreResult storeReservedDeals(const ReservedDealKind& kind, const std::string& path,
                               const ReservedDealList& deals, int64_t nowEpoch) {
    const Table& table = *kind.table;
    std::vector<Stamps> stamps;
    // The reserve is needed for correctness: rows hold views into these strings, and a short
    // string such as "1700000000" may sit inside its object, so a reallocation would leave the
    // views dangling.
    stamps.reserve(deals.items.size());
    std::vector<RowRefs> rows;
    rows.reserve(deals.items.size());
    for (const DealRecord& d : deals.items) {
        stamps.push_back({std::to_string(d.timestampfin), std::to_string(d.timestampdbt)});
        RowRefs row;
        row.reserve(table.columns.size());
        // Values follow the order of table.columns, the same table the writer is prepared from.
        for (std::string_view column : table.columns) row.push_back(valueOf(column, d, stamps.back()));
        rows.push_back(std::move(row));
    }
    return storeInFile(path, [&](Database& tx, StoreResult& result) -> DbStatus {
        // The name is joined into the DELETE text below, as a table name cannot be a bound
        // parameter.
        if (!platform::isSqlIdentifier(table.name)) return DbStatus::failure("no such table");
        if (auto s = prepareTable(tx, table); !s) return s;
        platform::DbResult<HeldRows> held;
        // Read before the write, so it covers the rows as they stood before this reply.
        if (kind.purgeAbsent) {
            held = HeldRows::read(tx, table, "bpnum");
            if (!held) return DbStatus::failure(held.error);
        }
        auto writer = TableWriter::prepare(tx, table);
        if (!writer) return DbStatus::failure(writer.error);
        if (auto s = writeRowRefs(writer.value, rows, result); !s) return s;
        // Stamps are bound as text, and SQLite sorts text after integers, hence the cast. With now
        // at 1000, a stamp of 999 goes and 1000 stays. Running after the write, this also removes
        // deals that arrive already over.
        if (auto s =
                tx.run("DELETE FROM " + std::string(table.name) + " WHERE CAST(timestampfin AS INTEGER) < ?",
                       {static_cast<int64_t>(nowEpoch)});
            !s)
            return s;
        // Unreadable deals count as present: with 1, 2 and 3 held, and a reply where 2 reads and 3
        // does not, keep is {2, 3} and only 1 goes.
        if (kind.purgeAbsent) {
            KeySet keep = deals.unreadableKeys;
            for (const DealRecord& d : deals.items) keep.insert(d.bpnum);
            if (auto s = held.value.deleteAllBut(tx, keep); !s) return s;
        }
        return {};
    });
}

}  // namespace app
