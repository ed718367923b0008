/*
 * Keeps favourites as plain rows of an SQLite table, with one connection per call. The two reads
 * and the removal stop at a missing file or table, while adding makes the table first. A read that
 * fails gives an empty list or false, so its caller cannot tell a failure from having no
 * favourites.
 */
#include "app/merchants/Favourites.h"

#include "platform/store/Database.h"

namespace app {

std::vector<std::string> readFavourites(const platform::Files& files) {
    std::vector<std::string> keys;
    if (!files.exists(platform::Dir::Documents, kFavouritesFile)) return keys;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, kFavouritesFile));
    if (!db || !db.value.tableExists("myFavs")) return keys;
    auto rows = db.value.query("SELECT asnumber FROM myFavs WHERE asnumber IS NOT NULL ORDER BY id");
    if (!rows) return keys;
    for (auto& row : rows.value)
        if (auto it = row.find("asnumber"); it != row.end() && !it->second.empty())
            keys.push_back(it->second);
    return keys;
}

namespace {

platform::DbResult<platform::Database> openFavourites(const platform::Files& files) {
    return platform::Database::open(files.path(platform::Dir::Documents, kFavouritesFile));
}

}  // namespace

bool isFavourite(const platform::Files& files, const std::string& asnumber) {
    if (!files.exists(platform::Dir::Documents, kFavouritesFile)) return false;
    auto db = openFavourites(files);
    if (!db || !db.value.tableExists("myFavs")) return false;
    auto rows = db.value.query("SELECT COUNT(*) AS n FROM myFavs WHERE asnumber = ?", {asnumber});
    if (!rows || rows.value.empty()) return false;
    // COUNT gives one row even when nothing matches, and its value is compared as text: two rows
    // read "2", which still counts as a favourite.
    const auto it = rows.value.front().find("n");
    return it != rows.value.front().end() && it->second != "0";
}

bool addFavourite(const platform::Files& files, const std::string& asnumber) {
    auto db = openFavourites(files);
    if (!db) return false;
    // Must come before the insert; IF NOT EXISTS makes it harmless on later calls.
    if (!db.value.exec(kFavouritesTableSql)) return false;
    // The NULL id lets SQLite assign one. Nothing makes `asnumber` unique, so adding twice leaves
    // two rows, which one removal deletes.
    return static_cast<bool>(db.value.run("INSERT INTO myFavs (id, asnumber) VALUES (NULL, ?)", {asnumber}));
}

bool removeFavourite(const platform::Files& files, const std::string& asnumber) {
    if (!files.exists(platform::Dir::Documents, kFavouritesFile)) return false;
    auto db = openFavourites(files);
    if (!db || !db.value.tableExists("myFavs")) return false;
    return static_cast<bool>(db.value.run("DELETE FROM myFavs WHERE asnumber = ?", {asnumber}));
}

}  // namespace app
