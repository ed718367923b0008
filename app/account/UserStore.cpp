/*
 * Keeps the account and its themes in one SQLite file through two kinds of access. Replacing a
 * whole table goes through storeInFile, whose callback recreates the table and then writes its
 * rows; reads and small updates open the file and run their own statement. Failures come back as a
 * DbStatus from the writing methods, and as no account or an empty list from the reading ones.
 */
#include "app/account/UserStore.h"

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/store/TableWriter.h"
#include "platform/store/Database.h"

namespace app {

namespace {

using platform::Database;
using platform::DbStatus;

// The account: every save writes its one row into a table made anew, so it has no key.
const Table kUserTable{.name = "myuser", .columns = {"fbid", "nom", "prenom", "email", "triison"}};
// The themes offered to the account, in the server's order; a toggle updates every row of a theme.
const Table kThemeTable{.name = "themes", .columns = {"id_theme", "user", "nom"}};

// A NULL column is missing from the row, so it reads as empty text here.
std::string columnOf(const platform::DbRow& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

std::string path(const platform::Files& files) {
    return files.path(platform::Dir::Documents, kUserFile);
}

platform::DbResult<Database> openFile(const platform::Files& files) {
    return Database::open(path(files));
}

// Keeps the error text of a failed store and drops the count of stored rows, which the callers do
// not get.
DbStatus asStatus(const StoreResult& stored) {
    return stored ? DbStatus{} : DbStatus::failure(stored.error);
}

}  // namespace

std::optional<StoredUser> UserStore::account() const {
    auto opened = openFile(files_);
    // The table is prepared first, so that the SELECT also works on a file that has no `myuser`
    // yet.
    if (!opened || !prepareTable(opened.value, kUserTable)) return std::nullopt;
    auto rows = opened.value.query("SELECT * FROM myuser ORDER BY id");
    if (!rows || rows.value.empty()) return std::nullopt;
    // Rows come in ascending id, so the back one is the newest.
    const platform::DbRow& last = rows.value.back();
    // A NULL column is absent from the row read: a NULL `nom` is no account.
    if (last.find("nom") == last.end()) return std::nullopt;
    return StoredUser{columnOf(last, "fbid"), columnOf(last, "nom"), columnOf(last, "prenom"),
                      columnOf(last, "email"), columnOf(last, "triison")};
}

DbStatus UserStore::saveAccount(const StoredUser& user) const {
    return asStatus(storeInFile(path(files_), [&](Database& tx, StoreResult& result) {
        // The table must be new before the writer is prepared on it: an older layout would
        // otherwise stay in place.
        if (auto made = recreateTable(tx, kUserTable); !made) return DbStatus::failure(made.error);
        auto writer = TableWriter::prepare(tx, kUserTable);
        if (!writer) return DbStatus::failure(writer.error);
        // The values carry no names, so they must follow the column order of kUserTable. The last
        // one is a fixed "0": the `triison` passed in `user` is ignored.
        DbStatus written =
            writer.value.write({user.fbid, user.nom, user.prenom, user.email, std::string("0")});
        if (written) ++result.stored;
        return written;
    }));
}

DbStatus UserStore::setTriison(const std::string& flag) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    if (auto made = prepareTable(opened.value, kUserTable); !made) return made;
    // Without a row the UPDATE changes nothing and still succeeds, so success does not prove that
    // an account is stored.
    return opened.value.run("UPDATE myuser SET triison = ?", {flag});
}

DbStatus UserStore::forgetAccount() const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    return opened.value.transaction([&](Database& db) {
        // `themes` is made again only when the drop of `myuser` succeeded; a failure of either
        // step makes the whole result false.
        return db.exec("DROP TABLE IF EXISTS myuser") && recreateTable(db, kThemeTable).ok;
    });
}

DbStatus UserStore::replaceThemes(const platform::Json& themes) const {
    std::vector<Row> rows;
    // Anything but an array leaves `rows` empty, and the table is then rebuilt with no themes.
    if (themes.is_array()) {
        for (const auto& item : themes) {
            if (!item.is_object()) continue;
            // An id listed twice gives two rows; setFollowed later changes both together.
            rows.push_back({platform::jsonText(item, "id_theme"), std::string(followsTheme(item) ? "1" : "0"),
                            platform::jsonText(item, "nom")});
        }
    }
    return asStatus(storeInFile(path(files_), [&](Database& tx, StoreResult& result) {
        if (auto made = recreateTable(tx, kThemeTable); !made) return DbStatus::failure(made.error);
        auto writer = TableWriter::prepare(tx, kThemeTable, {.emptied = true});
        if (!writer) return DbStatus::failure(writer.error);
        return writeRows(writer.value, rows, result);
    }));
}

DbStatus UserStore::setFollowed(const std::string& idTheme, bool followed) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    if (auto made = prepareTable(opened.value, kThemeTable); !made) return made;
    // The flag is bound as text because followedThemes compares with '1', and in an untyped column
    // SQLite does not hold the number 1 equal to the text '1'.
    return opened.value.run("UPDATE themes SET user = ? WHERE id_theme = ?",
                            {std::string(followed ? "1" : "0"), idTheme});
}

std::vector<std::string> UserStore::followedThemes() const {
    std::vector<std::string> ids;
    auto opened = openFile(files_);
    if (!opened) return ids;
    // The rows were inserted in list order, so ordering by id gives back the server's order. The
    // table is not prepared here: if it is missing the query fails and the list is empty.
    auto rows = opened.value.query("SELECT id_theme FROM themes WHERE user = '1' ORDER BY id");
    if (!rows) return ids;
    for (const auto& row : rows.value) ids.push_back(columnOf(row, "id_theme"));
    return ids;
}

bool followsTheme(const platform::Json& item) {
    const platform::Json* user = platform::jsonAt(item, "user");
    // The text "1" does not count as followed, while 1.0 does.
    return user && user->is_number() && user->get<double>() == 1;
}

std::string themeListe(const std::vector<std::string>& ids) {
    std::string list;
    // The ids "3" and "8" give "3,8,".
    for (const auto& id : ids) list += id + ",";
    return list;
}

}  // namespace app
