/*
 * Keeps the chosen town in a small SQLite table and deletes the content caches when no town is
 * stored. Each method opens the database anew and creates the table if needed, so the methods can
 * be called in any order, even on a first launch.
 */
#include "app/TownStore.h"

#include "app/merchants/Favourites.h"
#include "platform/store/Database.h"

namespace app {

using platform::Database;
using platform::Dir;

namespace {

constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS maville (id INTEGER PRIMARY KEY, nom)";

platform::DbResult<Database> openTowns(const platform::Files& files) {
    auto db = Database::open(files.path(Dir::Documents, TownStore::kFile));
    if (db) db.value.exec(kCreate);
    return db;
}

}  // namespace

bool TownStore::hasTown() const {
    auto db = openTowns(files_);
    if (!db) return false;
    // The count comes back as text, hence the comparison with "0". A failed open or query also
    // gives false.
    auto rows = db.value.query("SELECT COUNT(*) AS n FROM maville");
    return rows && !rows.value.empty() && rows.value.front().at("n") != "0";
}

std::optional<std::string> TownStore::currentTown() const {
    auto db = openTowns(files_);
    if (!db) return std::nullopt;
    auto rows = db.value.query("SELECT nom FROM maville ORDER BY id");
    if (!rows) return std::nullopt;
    std::optional<std::string> town;
    // Each row overwrites the one before, so with ids 1 and 2 the `nom` of 2 remains. A row
    // without `nom` gives an empty string, which is not the same as nullopt.
    for (const auto& row : rows.value) {
        auto it = row.find("nom");
        town = it == row.end() ? std::string() : it->second;
    }
    return town;
}

bool TownStore::storeTown(const std::string& nom) const {
    auto db = openTowns(files_);
    if (!db) return false;
    // Both statements share one transaction, and `&&` skips the insert when the delete fails.
    auto status = db.value.transaction([&](Database& tx) {
        return tx.run("DELETE FROM maville").ok && tx.run("INSERT INTO maville (nom) VALUES (?)", {nom}).ok;
    });
    return status.ok;
}

bool TownStore::purgeCachesWithoutTown() const {
    if (hasTown()) return false;
    for (const char* name : kCacheFiles) files_.remove(Dir::Documents, name);
    return true;
}

void createFavouritesTable(const platform::Files& files) {
    auto db = Database::open(files.path(Dir::Documents, kFavouritesFile));
    if (db) db.value.exec(kFavouritesTableSql);
}

}  // namespace app
