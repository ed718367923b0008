#include "app/account/UserStore.h"

#include "platform/store/Database.h"

namespace app {

namespace {

using platform::Database;
using platform::DbStatus;

constexpr const char* kCreateUser =
    "CREATE TABLE IF NOT EXISTS myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, triison)";
constexpr const char* kCreateThemes =
    "CREATE TABLE IF NOT EXISTS themes (id INTEGER PRIMARY KEY, id_theme, user, nom)";

std::string columnOf(const platform::DbRow& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? std::string() : it->second;
}

platform::DbResult<Database> openFile(const platform::Files& files) {
    return Database::open(files.path(platform::Dir::Documents, kUserFile));
}

}  // namespace

std::optional<StoredUser> UserStore::account() const {
    auto opened = openFile(files_);
    if (!opened || !opened.value.exec(kCreateUser)) return std::nullopt;
    auto rows = opened.value.query("SELECT * FROM myuser ORDER BY id");
    if (!rows || rows.value.empty()) return std::nullopt;
    const platform::DbRow& last = rows.value.back();
    if (last.find("nom") == last.end()) return std::nullopt;
    return StoredUser{columnOf(last, "fbid"), columnOf(last, "nom"), columnOf(last, "prenom"),
                      columnOf(last, "email"), columnOf(last, "triison")};
}

DbStatus UserStore::saveAccount(const StoredUser& user) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    return opened.value.transaction([&](Database& db) {
        return db.exec("DROP TABLE IF EXISTS myuser") && db.exec(kCreateUser) &&
               db.run("INSERT INTO myuser (fbid, nom, prenom, email, triison) VALUES (?, ?, ?, ?, '0')",
                      {user.fbid, user.nom, user.prenom, user.email});
    });
}

DbStatus UserStore::setTriison(const std::string& flag) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    if (auto made = opened.value.exec(kCreateUser); !made) return made;
    return opened.value.run("UPDATE myuser SET triison = ?", {flag});
}

DbStatus UserStore::forgetAccount() const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    return opened.value.exec(std::string("DROP TABLE IF EXISTS myuser; DROP TABLE IF EXISTS themes; ") +
                             kCreateThemes);
}

DbStatus UserStore::replaceThemes(const platform::Json& themes) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    return opened.value.transaction([&](Database& db) {
        if (!db.exec(std::string("DROP TABLE IF EXISTS themes; ") + kCreateThemes)) return false;
        if (!themes.is_array()) return true;
        for (const auto& item : themes) {
            if (!item.is_object()) continue;
            if (!db.run("INSERT INTO themes (id_theme, user, nom) VALUES (?, ?, ?)",
                        {platform::jsonText(item, "id_theme"), std::string(followsTheme(item) ? "1" : "0"),
                         platform::jsonText(item, "nom")}))
                return false;
        }
        return true;
    });
}

DbStatus UserStore::setFollowed(const std::string& idTheme, bool followed) const {
    auto opened = openFile(files_);
    if (!opened) return DbStatus::failure(opened.error);
    if (auto made = opened.value.exec(kCreateThemes); !made) return made;
    return opened.value.run("UPDATE themes SET user = ? WHERE id_theme = ?",
                            {std::string(followed ? "1" : "0"), idTheme});
}

std::vector<std::string> UserStore::followedThemes() const {
    std::vector<std::string> ids;
    auto opened = openFile(files_);
    if (!opened) return ids;
    auto rows = opened.value.query("SELECT id_theme FROM themes WHERE user = '1' ORDER BY id");
    if (!rows) return ids;
    for (const auto& row : rows.value) ids.push_back(columnOf(row, "id_theme"));
    return ids;
}

bool followsTheme(const platform::Json& item) {
    const platform::Json* user = platform::jsonAt(item, "user");
    return user && user->is_number() && user->get<double>() == 1;
}

std::string themeListe(const std::vector<std::string>& ids) {
    std::string list;
    for (const auto& id : ids) list += id + ",";
    return list;
}

}  // namespace app
