// The deal reader and store on a real SQLite file. Each input is a reply of a deal script, stored
// over a table that already holds two deals: the rows afterwards are exactly what the reader
// returned (the last record of a key winning), rows the reply does not name are untouched unless
// the purge takes them (never those of a number whose item did not read), and storing the same
// reply again changes nothing.

#include <cstdint>
#include <limits>
#include <map>
#include <set>

#include "app/sync/DealStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using Key = std::pair<std::string, std::string>;  // bpnum, promo

std::map<std::string, std::string> columnsOf(const app::DealRecord& d) {
    return {{"bpnum", d.bpnum},
            {"titre", d.titre},
            {"texte", d.texte},
            {"asnumber", d.asnumber},
            {"nom", d.nom},
            {"latitude", d.latitude},
            {"longitude", d.longitude},
            {"photo", d.photo},
            {"ext", d.ext},
            {"date_dbt", d.date_dbt},
            {"date_fin", d.date_fin},
            {"timestampfin", std::to_string(d.timestampfin)},
            {"timestampdbt", std::to_string(d.timestampdbt)},
            {"theme", d.theme},
            {"section", d.section},
            {"cat", d.cat},
            {"sscat", d.sscat},
            {"photo2", d.photo2},
            {"photo3", d.photo3},
            {"promo", d.promo}};
}

Key keyOf(const platform::DbRow& row) {
    auto at = [&](const char* c) {
        auto it = row.find(c);
        return it == row.end() ? std::string() : it->second;
    };
    return {at("bpnum"), at("promo")};
}

std::map<Key, platform::DbRow> byKey(const std::vector<platform::DbRow>& rows) {
    std::map<Key, platform::DbRow> out;
    for (const auto& row : rows) {
        fuzz::check(out.emplace(keyOf(row), row).second, "one row per (bpnum, promo)", fuzz::describe(row));
    }
    return out;
}

// Two deals of an earlier reply, one of them read.
void seed(const std::string& path) {
    fuzz::scratch().removeDocument("bp.sqlite");
    app::DealRecord a{"1",   "Bon plan", "Texte", "4711",       "Boutique",  "61.1",
                      "5.7", "p.jpg",    "0",     "01 12 2026", "31 01 2027"};
    a.timestampdbt = 1796165999;
    a.timestampfin = 1801004399;
    a.promo = "0";
    app::DealRecord b = a;
    b.bpnum = "2";
    b.promo = "1";
    fuzz::check(app::DealStore(path).store(app::DealList{{a, b}}, false, 0).ok, "the seed is stored");
    auto db = platform::Database::open(path);
    fuzz::check(db.value.run("UPDATE mybonsplans SET read = '1' WHERE bpnum = '1'").ok, "seed read");
}

// Checks the table after storing `deals` over `before`. The purge keeps the numbers of the reply's
// items that did not read as well.
void checkStored(const app::DealList& deals, const std::map<Key, platform::DbRow>& before,
                 const std::map<Key, platform::DbRow>& after, bool purge, int64_t now) {
    std::map<Key, std::map<std::string, std::string>> expected;
    std::set<std::string> numbers(deals.unreadableKeys.begin(), deals.unreadableKeys.end());
    for (const auto& d : deals.items) {
        expected[{d.bpnum, d.promo}] = columnsOf(d);
        numbers.insert(d.bpnum);
    }
    for (const auto& [key, columns] : expected) {
        auto row = after.find(key);
        const bool expired = purge && std::stoll(columns.at("timestampfin")) < now;
        if (expired) {
            fuzz::check(row == after.end(), "an ended deal is purged");
            continue;
        }
        fuzz::check(row != after.end(), "every deal of the reply has its row", key.first + "/" + key.second);
        for (const auto& [column, value] : columns) {
            auto stored = row->second.find(column);
            fuzz::check(stored != row->second.end() && stored->second == value, "the row holds the deal",
                        column + ": " + value + " / " + fuzz::describe(row->second));
        }
        auto old = before.find(key);
        const std::string read = old == before.end() ? "0" : old->second.at("read");
        fuzz::check(row->second.at("read") == read, "a new deal is unread and a known one keeps read");
    }
    for (const auto& [key, row] : after) {
        if (expected.count(key)) continue;
        auto old = before.find(key);
        fuzz::check(old != before.end(), "no row appears that the reply does not hold", fuzz::describe(row));
        fuzz::check(old->second == row, "a row the reply does not name is untouched", fuzz::describe(row));
        if (purge) fuzz::check(numbers.count(key.first) > 0, "the purge removes numbers not in the reply");
    }
    for (const auto& [key, row] : before) {
        if (expected.count(key)) continue;
        const bool kept = !purge || (numbers.count(key.first) && std::stoll(row.at("timestampfin")) >= now);
        fuzz::check(after.count(key) == (kept ? 1u : 0u), "only the purge removes a row",
                    fuzz::describe(row));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto deals = app::readDealList(fuzz::text(data, size));
    if (!deals) return 0;
    const std::string path = fuzz::scratch().document("bp.sqlite");
    seed(path);
    const auto before = byKey(fuzz::tableRows(path, "mybonsplans"));
    const app::DealStore store(path);

    // Storing without purge, then again: the second time changes nothing.
    auto first = store.store(*deals, false, 0);
    const auto once = byKey(fuzz::tableRows(path, "mybonsplans"));
    if (!first.ok) {
        fuzz::check(once == before, "a refused reply leaves the table as it was", first.error);
        return 0;
    }
    checkStored(*deals, before, once, false, 0);
    fuzz::check(store.store(*deals, false, 0).ok, "the same reply is stored again");
    fuzz::check(byKey(fuzz::tableRows(path, "mybonsplans")) == once, "storing twice changes nothing");

    // With the purge: nothing else is left than the reply's numbers, less the deals that ended.
    const int64_t now = size % 2 ? std::numeric_limits<int64_t>::min() : 1798362000;
    auto purged = store.store(*deals, true, now);
    fuzz::check(purged.ok, "the reply is stored with the purge", purged.error);
    const auto after = byKey(fuzz::tableRows(path, "mybonsplans"));
    checkStored(*deals, once, after, true, now);
    int unread = 0;
    for (const auto& [key, row] : after) unread += row.at("read") == "0";
    fuzz::check(purged.unread == unread, "the unread count is the table's");
    fuzz::check(store.store(*deals, true, now).ok, "the same reply is purged again");
    fuzz::check(byKey(fuzz::tableRows(path, "mybonsplans")) == after, "purging twice changes nothing");
    return 0;
}
