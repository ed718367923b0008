// The news reader and store on a real SQLite file. Each input is a reply of the news script,
// stored over a table that already holds two items: the rows afterwards are exactly what the
// reader returned (the last record of a number winning), the purge removes only the numbers the
// reply does not hold, and storing the same reply again changes nothing.

#include <cstdint>
#include <map>

#include "app/sync/NewsStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Gives the texts a stored row must show for one record. The integer timestampdbt becomes decimal
// text because rows are compared as text. The read column is left out: it belongs to the table's
// earlier state, and checkStored checks it separately.
std::map<std::string, std::string> columnsOf(const app::NewsRecord& n) {
    return {{"actunum", n.actunum}, {"titre", n.titre},
            {"texte", n.texte},     {"photo", n.photo},
            {"ext", n.ext},         {"date_dbt", n.date_dbt},
            {"section", n.section}, {"timestampdbt", std::to_string(n.timestampdbt)}};
}

// Keys the rows by actunum so that two snapshots compare with == whatever order the query returned
// them in. The emplace must succeed, otherwise a second row with the same number would vanish
// silently into the map.
std::map<std::string, platform::DbRow> byNumber(const std::vector<platform::DbRow>& rows) {
    std::map<std::string, platform::DbRow> out;
    for (const auto& row : rows) {
        auto num = row.find("actunum");
        fuzz::check(num != row.end(), "every row has its number", fuzz::describe(row));
        fuzz::check(out.emplace(num->second, row).second, "one row per number", fuzz::describe(row));
    }
    return out;
}

// Removes the file first, so each input starts from the same two rows: 71 read and 72 unread.
void seed(const std::string& path) {
    fuzz::scratch().removeDocument("actu.sqlite");
    app::NewsRecord a{"71", "Actualité", "Texte", "a.jpg", "31 01 2027", "01 12 2026", 1796165999, "2"};
    app::NewsRecord b = a;
    b.actunum = "72";
    fuzz::check(app::NewsStore(path).store(app::NewsList{{a, b}}, false).ok, "the seed is stored");
    // Written straight to the table so that 71 differs from the unread default; a store that reset
    // the flag would otherwise go unnoticed.
    auto db = platform::Database::open(path);
    fuzz::check(db.value.run("UPDATE myactualites SET read = '1' WHERE actunum = '71'").ok, "seed read");
}

// The purge keeps the numbers of the reply's items that did not read as well.
void checkStored(const app::NewsList& items, const std::map<std::string, platform::DbRow>& before,
                 const std::map<std::string, platform::DbRow>& after, bool purge) {
    std::map<std::string, std::map<std::string, std::string>> expected;
    // Assignment overwrites, so of two records numbered 5 only the second one's columns are
    // expected.
    for (const auto& n : items.items) expected[n.actunum] = columnsOf(n);
    for (const auto& [number, columns] : expected) {
        auto row = after.find(number);
        fuzz::check(row != after.end(), "every item of the reply has its row", number);
        for (const auto& [column, value] : columns) {
            auto stored = row->second.find(column);
            fuzz::check(stored != row->second.end() && stored->second == value, "the row holds the item",
                        column + ": " + value + " / " + fuzz::describe(row->second));
        }
        auto old = before.find(number);
        // With the seed as the earlier state, 71 must still show "1" after the store, 72 "0", and
        // a number not seen before "0".
        const std::string read = old == before.end() ? "0" : old->second.at("read");
        fuzz::check(row->second.at("read") == read, "a new item is unread and a known one keeps read");
    }
    for (const auto& [number, row] : before) {
        if (expected.count(number)) continue;
        auto now = after.find(number);
        // An item that did not read still names its number: if 71 is in unreadableKeys, its old
        // row must survive the purge unchanged.
        if (purge && !items.unreadableKeys.count(number)) {
            fuzz::check(now == after.end(), "the purge removes the numbers the reply does not hold", number);
        } else {
            fuzz::check(now != after.end() && now->second == row,
                        "a row the reply does not name is untouched");
        }
    }
    // The loops above look up known numbers only; this one catches a row that neither the reply
    // nor the earlier table explains.
    for (const auto& [number, row] : after)
        fuzz::check(expected.count(number) || before.count(number), "no other row appears",
                    fuzz::describe(row));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto items = app::readNewsList(fuzz::text(data, size));
    if (!items) return 0;
    const std::string path = fuzz::scratch().document("actu.sqlite");
    seed(path);
    const auto before = byNumber(fuzz::tableRows(path, "myactualites"));
    const app::NewsStore store(path);

    auto first = store.store(*items, false);
    const auto once = byNumber(fuzz::tableRows(path, "myactualites"));
    // Comparing whole snapshots also catches a store that failed after writing some of its rows.
    if (!first.ok) {
        fuzz::check(once == before, "a refused reply leaves the table as it was", first.error);
        return 0;
    }
    checkStored(*items, before, once, false);
    fuzz::check(store.store(*items, false).ok, "the same reply is stored again");
    fuzz::check(byNumber(fuzz::tableRows(path, "myactualites")) == once, "storing twice changes nothing");

    auto purged = store.store(*items, true);
    fuzz::check(purged.ok, "the reply is stored with the purge", purged.error);
    const auto after = byNumber(fuzz::tableRows(path, "myactualites"));
    // The earlier state is now `once`, since the purge ran over the first store's result. For a
    // reply naming only 72, `once` holds 71 and 72, and `after` must hold 72 alone.
    checkStored(*items, once, after, true);
    int unread = 0;
    // Each comparison adds 0 or 1, so kept rows of unreadable items count too.
    for (const auto& [number, row] : after) unread += row.at("read") == "0";
    fuzz::check(purged.unread == unread, "the unread count is the table's");
    fuzz::check(store.store(*items, true).ok, "the same reply is purged again");
    fuzz::check(byNumber(fuzz::tableRows(path, "myactualites")) == after, "purging twice changes nothing");
    return 0;
}
