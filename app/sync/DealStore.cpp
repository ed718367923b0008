#include "app/sync/DealStore.h"

#include <utility>

#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/SlotStore.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;

const Table kDealTable{
    .name = "mybonsplans",
    .columns = {"bpnum", "titre",   "texte",    "asnumber", "nom",    "latitude",     "longitude",
                "photo", "ext",     "date_dbt", "date_fin", "read",   "timestampfin", "timestampdbt",
                "theme", "section", "cat",      "sscat",    "photo2", "photo3",       "promo"},
    .key = {"bpnum", "promo"},
    .later = {{"theme", ""},
              {"section", "INTEGER"},
              {"timestampdbt", "INTEGER"},
              {"cat", "INTEGER"},
              {"sscat", "INTEGER"},
              {"photo2", ""},
              {"photo3", ""},
              {"promo", "", "0"}},
    .keptOnUpdate = {"read"},
};

namespace {

// A number or a text of the reply as the table keeps it.
std::optional<std::string> keyText(const Json* v) {
    if (!v) return std::nullopt;
    if (v->is_string()) {
        auto s = v->get<std::string>();
        if (s.empty()) return std::nullopt;
        return s;
    }
    if (v->is_number_integer() || v->is_number_unsigned()) return platform::jsonText(*v);
    return std::nullopt;
}

// Any plain value of the reply as text; arrays and objects are not plain values.
std::optional<std::string> plainText(const Json* v) {
    if (!v || v->is_array() || v->is_object()) return std::nullopt;
    return platform::jsonText(*v);
}

}  // namespace

Row dealRow(const DealRecord& d) {
    return {d.bpnum,
            d.titre,
            d.texte,
            d.asnumber,
            d.nom,
            d.latitude,
            d.longitude,
            d.photo,
            d.ext,
            d.date_dbt,
            d.date_fin,
            "0",
            std::to_string(d.timestampfin),
            std::to_string(d.timestampdbt),
            d.theme,
            d.section,
            d.cat,
            d.sscat,
            d.photo2,
            d.photo3,
            d.promo};
}

std::optional<std::string> dealNumber(const Json& item) {
    return item.is_array() ? keyText(platform::jsonAt(item, 0)) : std::nullopt;
}

std::optional<DealRecord> dealFromArray(const Json& item) {
    if (!item.is_array() || item.size() < 19) return std::nullopt;
    auto at = [&](size_t position) { return platform::jsonAt(item, position - 1); };
    DealRecord d;
    auto bpnum = keyText(at(1));
    auto promo = keyText(at(19));
    if (!bpnum || !promo) return std::nullopt;
    d.bpnum = *bpnum;
    d.promo = *promo;
    std::pair<std::string*, size_t> plain[] = {
        {&d.titre, 2},     {&d.texte, 3},     {&d.asnumber, 4}, {&d.nom, 5},
        {&d.latitude, 6},  {&d.longitude, 7}, {&d.photo, 8},    {&d.ext, 9},
        {&d.date_dbt, 10}, {&d.date_fin, 11}, {&d.theme, 13},   {&d.section, 14},
        {&d.cat, 15},      {&d.sscat, 16},    {&d.photo2, 17},  {&d.photo3, 18},
    };
    for (auto& [field, position] : plain) {
        auto text = plainText(at(position));
        if (!text) return std::nullopt;
        *field = *text;
    }
    auto first = dayEndEpoch(d.date_dbt);
    auto last = dayEndEpoch(d.date_fin);
    if (!first || !last) return std::nullopt;
    d.timestampdbt = *first;
    d.timestampfin = *last;
    return d;
}

std::optional<DealList> readDealList(std::string_view body) {
    return readReplyItems<DealRecord>(body, dealFromArray, dealNumber);
}

DbStatus DealStore::prepareTable(Database& db) {
    if (auto s = app::prepareTable(db, kDealTable); !s) return s;
    return db.run("DELETE FROM mybonsplans WHERE promo IS NULL");
}

StoreResult DealStore::store(const DealList& deals, bool purge, int64_t nowEpoch) const {
    std::vector<Row> rows;
    rows.reserve(deals.items.size());
    for (const auto& deal : deals.items) rows.push_back(dealRow(deal));
    std::optional<SlotPurge> purging;
    if (purge) {
        purging =
            SlotPurge{[nowEpoch](Database& tx) {
                          return tx.run("DELETE FROM mybonsplans WHERE CAST(timestampfin AS INTEGER) < ?",
                                        {static_cast<int64_t>(nowEpoch)});
                      },
                      "bpnum", deals.unreadableKeys};
        for (const auto& deal : deals.items) purging->numbers.insert(deal.bpnum);
    }
    return storeSlotRows(path_, kDealTable, prepareTable, rows, purging);
}

}  // namespace app
