#include "app/passes/ReservedDeals.h"

#include <vector>

#include "app/deals/DealSource.h"
#include "app/store/TableWriter.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/FlatList.h"

namespace app {

using platform::Database;
using platform::DbStatus;

const Table kCongressDealTable{
    .name = kCongressDealsTable,
    .columns = {"bpnum", "titre", "texte", "asnumber", "nom", "latitude", "longitude", "photo", "ext",
                "date_dbt", "date_fin", "read", "timestampfin"},
    .key = {"bpnum"},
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

namespace {

// The columns a reply writes, in the order of reservedRow.
const std::vector<std::string_view> kWritten = {
    "bpnum", "titre", "texte",    "asnumber", "nom",  "latitude",    "longitude",
    "photo", "ext",   "date_dbt", "date_fin", "read", "timestampfin"};

RowRefs reservedRow(const DealRecord& d, const std::string& stamp) {
    return {d.bpnum,     d.titre, d.texte, d.asnumber, d.nom,      d.latitude,
            d.longitude, d.photo, d.ext,   d.date_dbt, d.date_fin, std::string_view("0"),
            stamp};
}

}  // namespace

std::optional<ReservedDealList> readReservedDeals(std::string_view body) {
    auto items = readFlatList(body);
    if (!items) return std::nullopt;
    DayEnds dayEnds;
    return readEachItem<DealRecord>(
        *items, [&dayEnds](FlatItem& item) { return dealHeadFromArray(item, dayEnds); }, dealNumber);
}

StoreResult storeReservedDeals(const ReservedDealKind& kind, const std::string& path,
                               const ReservedDealList& deals, int64_t nowEpoch) {
    const Table& table = *kind.table;
    std::vector<std::string> stamps;
    stamps.reserve(deals.items.size());
    std::vector<RowRefs> rows;
    rows.reserve(deals.items.size());
    for (const DealRecord& d : deals.items) {
        stamps.push_back(std::to_string(d.timestampfin));
        rows.push_back(reservedRow(d, stamps.back()));
    }
    return storeInFile(path, [&](Database& tx, StoreResult& result) -> DbStatus {
        if (!platform::isSqlIdentifier(table.name)) return DbStatus::failure("no such table");
        if (auto s = prepareTable(tx, table); !s) return s;
        platform::DbResult<HeldRows> held;
        if (kind.purgeAbsent) {
            held = HeldRows::read(tx, table, "bpnum");
            if (!held) return DbStatus::failure(held.error);
        }
        auto writer = TableWriter::prepare(tx, table, {.columns = kWritten});
        if (!writer) return DbStatus::failure(writer.error);
        writeRowRefs(writer.value, rows, result);
        if (auto s =
                tx.run("DELETE FROM " + std::string(table.name) + " WHERE CAST(timestampfin AS INTEGER) < ?",
                       {static_cast<int64_t>(nowEpoch)});
            !s)
            return s;
        if (kind.purgeAbsent) {
            KeySet keep = deals.unreadableKeys;
            for (const DealRecord& d : deals.items) keep.insert(d.bpnum);
            if (auto s = held.value.deleteAllBut(tx, keep); !s) return s;
        }
        return {};
    });
}

}  // namespace app
