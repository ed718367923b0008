/*
 * Keeps the signed-in member in a local SQLite table and mirrors it in two session keys. Loading
 * is the one path that signs the session in: saving touches the file alone, and removal clears the
 * keys before it drops the table.
 */
#include "app/loyalty/AdelyaUsers.h"

#include <optional>

#include "app/Print.h"
#include "app/store/StoreFile.h"
#include "app/store/TableWriter.h"
#include "platform/store/Database.h"

namespace app {

const Table kAdelyaUsersTable{.name = "myUsers", .columns = {"idAlpha"}};

namespace {

using platform::Database;

std::string usersPath(AppContext& ctx) {
    return ctx.sys.files.path(platform::Dir::Documents, kAdelyaUsersFile);
}

platform::DbResult<Database> openUsers(AppContext& ctx) {
    return Database::open(usersPath(ctx));
}

void signedOut(AppContext& ctx) {
    ctx.session.isUserConnected = false;
    ctx.session.userAdelyaIdAlpha.clear();
}

}  // namespace

bool loadAdelyaUser(AppContext& ctx) {
    std::optional<std::string> idAlpha;
    auto opened = openUsers(ctx);
    // Preparing the table before the query makes a file without one read as zero rows instead of
    // as an error.
    if (opened && prepareTable(opened.value, kAdelyaUsersTable)) {
        auto rows = opened.value.query("SELECT idAlpha FROM myUsers ORDER BY id");
        if (rows) {
            // Rows come in ascending id and each overwrites the one before: with ids 1, 2 and 3
            // the value of row 3 remains, even if it is empty.
            for (const auto& row : rows.value) {
                auto it = row.find("idAlpha");
                idAlpha = it == row.end() ? std::nullopt : std::optional<std::string>(it->second);
            }
        } else {
            print(ctx, "AdelyaUsers: cannot read the member (" + rows.error + ")");
        }
    } else {
        print(ctx, "AdelyaUsers: cannot open the member store");
    }
    // A failed open, a failed query, an empty table and an empty identifier all meet here and sign
    // the session out.
    if (!idAlpha || idAlpha->empty()) {
        signedOut(ctx);
        return false;
    }
    ctx.session.isUserConnected = true;
    ctx.session.userAdelyaIdAlpha = *idAlpha;
    return true;
}

platform::DbStatus saveAdelyaUser(AppContext& ctx, const std::string& idAlpha) {
    const StoreResult stored = storeInFile(usersPath(ctx), [&idAlpha](Database& db, StoreResult& result) {
        if (auto made = prepareTable(db, kAdelyaUsersTable); !made) return made;
        auto writer = TableWriter::prepare(db, kAdelyaUsersTable);
        if (!writer) return platform::DbStatus::failure(writer.error);
        writeRows(writer.value, {{idAlpha}}, result);
        // The outcome of writeRows is read from result: anything but exactly one stored row
        // becomes a failure with its error text.
        return result.stored == 1 ? platform::DbStatus{} : platform::DbStatus::failure(result.error);
    });
    return stored ? platform::DbStatus{} : platform::DbStatus::failure(stored.error);
}

bool removeUserID(AppContext& ctx) {
    signedOut(ctx);
    auto opened = openUsers(ctx);
    // On false the row may still be stored, and a later loadAdelyaUser would then sign the member
    // in again.
    if (!opened) return false;
    // IF EXISTS lets a sign-out succeed when there is no table, as on a second one in a row.
    return static_cast<bool>(
        opened.value.exec("DROP TABLE IF EXISTS " + std::string(kAdelyaUsersTable.name)));
}

}  // namespace app
