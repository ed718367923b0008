/*
 * Seeds and reads the database files in the app's documents directory for tests. Every call opens
 * the file by itself, so no connection is shared between calls. The seed functions create their
 * table first and then hand each record to insertRow.
 */
#include "tests/screens/support/StoreRows.h"

#include "platform/store/Database.h"

namespace screentest {

std::vector<Record> rows(const platform::Files& files, const std::string& file, const std::string& sql) {
    // Returns before open is reached. A missing file, a failed open and a failed query all give an
    // empty list, so emptiness alone does not prove that the query ran.
    if (!files.exists(platform::Dir::Documents, file)) return {};
    auto db = platform::Database::open(files.path(platform::Dir::Documents, file));
    if (!db) return {};
    auto r = db.value.query(sql);
    return r ? r.value : std::vector<Record>{};
}

bool exec(const platform::Files& files, const std::string& file, const std::string& sql) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, file));
    return db && db.value.exec(sql).ok;
}

void insertRow(const platform::Files& files, const std::string& file, const std::string& table,
               const Record& columns) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, file));
    if (!db) return;
    std::string names, marks;
    std::vector<platform::SqlValue> values;
    for (const auto& [column, value] : columns) {
        // Names and marks grow together, so columns nom and titre give "nom, titre" and "?, ?".
        // Values are bound, so an apostrophe needs no escaping.
        names += (names.empty() ? "" : ", ") + column;
        marks += marks.empty() ? "?" : ", ?";
        values.emplace_back(value);
    }
    (void)db.value.run("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values);
}

// Existing rows are kept, so seeding twice adds the deals twice.
void seedDeals(const platform::Files& files, const std::vector<Record>& deals, const std::string& file) {
    exec(
        files, file,
        "CREATE TABLE IF NOT EXISTS mybonsplans (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
        "latitude, longitude, photo, ext, date_dbt, date_fin, read, timestampfin, timestampdbt, theme, "
        "section, cat, sscat, photo2, photo3, promo)");
    for (const auto& d : deals) insertRow(files, file, "mybonsplans", d);
}

// A record may leave out columns, but each key must be one of these.
void seedNews(const platform::Files& files, const std::vector<Record>& news, const std::string& file) {
    exec(
        files, file,
        "CREATE TABLE IF NOT EXISTS myactualites (id INTEGER PRIMARY KEY, actunum, titre, texte, photo, ext, "
        "date_dbt, read, timestampdbt, section)");
    for (const auto& n : news) insertRow(files, file, "myactualites", n);
}

}  // namespace screentest
