#include "app/sync/DealStore.h"
#include "app/sync/UnreadCount.h"

#include <map>
#include <set>
#include <utility>

#include "app/kit/Schema.h"
#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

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

const char* kCreate =
    "CREATE TABLE IF NOT EXISTS mybonsplans (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
    "latitude, longitude, photo, ext, date_dbt, date_fin, read, timestampfin, timestampdbt, theme, section, "
    "cat, "
    "sscat, photo2, photo3, promo)";

const char* kUpdate =
    "UPDATE mybonsplans SET titre = ?, texte = ?, asnumber = ?, nom = ?, latitude = ?, longitude = ?, photo "
    "= ?, "
    "ext = ?, date_dbt = ?, date_fin = ?, timestampfin = ?, timestampdbt = ?, theme = ?, section = ?, cat = "
    "?, "
    "sscat = ?, photo2 = ?, photo3 = ?, promo = ? WHERE id = ?";

const char* kInsert =
    "INSERT INTO mybonsplans (bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, "
    "date_fin, read, timestampfin, timestampdbt, theme, section, cat, sscat, photo2, photo3, promo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The values of every column an upsert writes, from titre to promo, in the statements' order.
std::vector<SqlValue> columnValues(const DealRecord& d) {
    return {d.titre,
            d.texte,
            d.asnumber,
            d.nom,
            d.latitude,
            d.longitude,
            d.photo,
            d.ext,
            d.date_dbt,
            d.date_fin,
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

std::vector<SqlValue> updateValues(const DealRecord& d, int64_t id) {
    auto values = columnValues(d);
    values.emplace_back(id);
    return values;
}

std::vector<SqlValue> insertValues(const DealRecord& d) {
    auto values = columnValues(d);
    values.insert(values.begin(), d.bpnum);
    return values;
}

}  // namespace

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

std::optional<std::vector<DealRecord>> readDealList(std::string_view body) {
    auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    std::vector<DealRecord> deals;
    deals.reserve(list->size());
    for (const auto& item : *list) {
        auto deal = dealFromArray(item);
        if (!deal) return std::nullopt;
        deals.push_back(std::move(*deal));
    }
    return deals;
}

DbStatus DealStore::prepareTable(Database& db) {
    if (auto s = db.exec(kCreate); !s) return s;
    // Columns that later versions added to the table, with their declared types.
    const std::pair<const char*, const char*> later[] = {
        {"theme", ""},       {"section", " INTEGER"}, {"timestampdbt", " INTEGER"},
        {"cat", " INTEGER"}, {"sscat", " INTEGER"},   {"photo2", ""},
        {"photo3", ""},
    };
    for (const auto& [column, type] : later) {
        if (dbColumnExists(db, kTable, column)) continue;
        if (auto s = db.exec(std::string("ALTER TABLE mybonsplans ADD COLUMN ") + column + type); !s)
            return s;
    }
    if (!dbColumnExists(db, kTable, "promo")) {
        if (auto s = db.exec("ALTER TABLE mybonsplans ADD COLUMN promo"); !s) return s;
        return db.run("UPDATE mybonsplans SET promo = '0'");
    }
    return db.run("DELETE FROM mybonsplans WHERE promo IS NULL");
}

DealStoreResult DealStore::store(const std::vector<DealRecord>& deals, bool purge, int64_t nowEpoch) const {
    DealStoreResult result;
    auto opened = Database::open(path_);
    if (!opened) {
        result.error = opened.error;
        return result;
    }
    Database& db = opened.value;
    DbStatus status = db.transaction([&](Database& tx) {
        if (auto s = prepareTable(tx); !s) {
            result.error = s.error;
            return false;
        }
        // The rows already held, by (bpnum, promo), compared as text.
        std::map<std::pair<std::string, std::string>, std::vector<int64_t>> held;
        auto rows = tx.query("SELECT id, bpnum, promo FROM mybonsplans");
        if (!rows) {
            result.error = rows.error;
            return false;
        }
        for (const auto& row : rows.value) {
            auto bp = row.find("bpnum");
            auto pr = row.find("promo");
            held[{bp == row.end() ? "" : bp->second, pr == row.end() ? "" : pr->second}].push_back(
                std::stoll(row.at("id")));
        }
        auto insert = tx.prepare(kInsert);
        auto update = tx.prepare(kUpdate);
        if (!insert || !update) {
            result.error = insert ? update.error : insert.error;
            return false;
        }
        std::set<std::string> numbers;
        for (const auto& deal : deals) {
            numbers.insert(deal.bpnum);
            auto& ids = held[{deal.bpnum, deal.promo}];
            if (ids.empty()) {
                if (auto s = insert.value.run(insertValues(deal)); !s) {
                    result.error = s.error;
                    return false;
                }
                ids.push_back(tx.lastInsertId());
            } else {
                for (int64_t id : ids) {
                    if (auto s = update.value.run(updateValues(deal, id)); !s) {
                        result.error = s.error;
                        return false;
                    }
                }
            }
        }
        if (purge) {
            if (auto s = tx.run("DELETE FROM mybonsplans WHERE CAST(timestampfin AS INTEGER) < ?",
                                {static_cast<int64_t>(nowEpoch)});
                !s) {
                result.error = s.error;
                return false;
            }
            auto remove = tx.prepare("DELETE FROM mybonsplans WHERE id = ?");
            if (!remove) {
                result.error = remove.error;
                return false;
            }
            for (const auto& [key, ids] : held) {
                if (numbers.count(key.first)) continue;
                for (int64_t id : ids) {
                    if (auto s = remove.value.run({id}); !s) {
                        result.error = s.error;
                        return false;
                    }
                }
            }
        }
        result.unread = countUnreadRows(tx, "mybonsplans");
        return true;
    });
    result.ok = status.ok;
    if (!status.ok && result.error.empty()) result.error = status.error;
    return result;
}

}  // namespace app
