/*
 * Keeps named settings as text in a small SQLite file. Every read or write opens the store afresh
 * through openParameters, which also creates the table, so no call has to come first. The push
 * helpers are built on etat and setEtat, and each decides for itself what a missing value means.
 */
#include "app/push/AppParameters.h"

#include "platform/store/Database.h"

namespace app {

using platform::Database;
using platform::Dir;

namespace {

// ParameterID is not unique here; setEtat is what avoids a second row for a setting.
constexpr const char* kCreate =
    "CREATE TABLE IF NOT EXISTS parameters (id INTEGER PRIMARY KEY, ParameterID, etat)";

platform::DbResult<Database> openParameters(const platform::Files& files) {
    auto db = Database::open(files.path(Dir::Documents, AppParameters::kFile));
    if (db && !db.value.exec(kCreate)) return platform::DbResult<Database>::failure("no parameters table");
    return db;
}

}  // namespace

// A stored "0" counts as present, so a user's choice to switch off survives.
void AppParameters::ensurePushDefault() const {
    if (!etat(kPushActivation)) setEtat(kPushActivation, "1");
}

std::optional<std::string> AppParameters::etat(const std::string& parameterId) const {
    auto db = openParameters(files_);
    if (!db) return std::nullopt;
    // Should a setting have several rows, the highest id wins.
    auto rows = db.value.query("SELECT etat FROM parameters WHERE ParameterID = ? ORDER BY id DESC LIMIT 1",
                               {parameterId});
    if (!rows || rows.value.empty()) return std::nullopt;
    auto it = rows.value.front().find("etat");
    return it == rows.value.front().end() ? std::string() : it->second;
}

// The count and the write share one transaction, so the choice between insert and update rests on
// the state being changed.
bool AppParameters::setEtat(const std::string& parameterId, const std::string& value) const {
    auto db = openParameters(files_);
    if (!db) return false;
    auto status = db.value.transaction([&](Database& tx) {
        auto found = tx.query("SELECT COUNT(*) AS n FROM parameters WHERE ParameterID = ?", {parameterId});
        if (!found || found.value.empty()) return false;
        if (found.value.front().at("n") == "0")
            return tx.run("INSERT INTO parameters (ParameterID, etat) VALUES (?, ?)", {parameterId, value})
                .ok;
        return tx.run("UPDATE parameters SET etat = ? WHERE ParameterID = ?", {value, parameterId}).ok;
    });
    return status.ok;
}

// An unreadable store also counts as on; a stored value other than "1" is off.
bool AppParameters::pushActivated() const {
    auto value = etat(kPushActivation);
    return !value || *value == "1";
}

// An absent value compares unequal to "1", so no row means nothing pending.
bool AppParameters::pushRemovalPending() const {
    return etat(kPushRemovalPending) == "1";
}

}  // namespace app
