#include "app/loyalty/AdelyaUsers.h"

#include <optional>

#include "app/Print.h"
#include "platform/store/Database.h"

namespace app {

namespace {

using platform::Database;

constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS myUsers (id INTEGER PRIMARY KEY, idAlpha)";

platform::DbResult<Database> openUsers(AppContext& ctx) {
    return Database::open(ctx.sys.files.path(platform::Dir::Documents, kAdelyaUsersFile));
}

void signedOut(AppContext& ctx) {
    ctx.session.isUserConnected = false;
    ctx.session.userAdelyaIdAlpha.clear();
}

}  // namespace

bool loadAdelyaUser(AppContext& ctx) {
    std::optional<std::string> idAlpha;
    auto opened = openUsers(ctx);
    if (opened && opened.value.exec(kCreate)) {
        auto rows = opened.value.query("SELECT idAlpha FROM myUsers ORDER BY id");
        if (rows) {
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
    if (!idAlpha || idAlpha->empty()) {
        signedOut(ctx);
        return false;
    }
    ctx.session.isUserConnected = true;
    ctx.session.userAdelyaIdAlpha = *idAlpha;
    return true;
}

platform::DbStatus saveAdelyaUser(AppContext& ctx, const std::string& idAlpha) {
    auto opened = openUsers(ctx);
    if (!opened) return platform::DbStatus::failure(opened.error);
    if (auto made = opened.value.exec(kCreate); !made) return made;
    return opened.value.run("INSERT INTO myUsers (idAlpha) VALUES (?)", {idAlpha});
}

bool removeUserID(AppContext& ctx) {
    signedOut(ctx);
    auto opened = openUsers(ctx);
    if (!opened) return false;
    return static_cast<bool>(opened.value.exec("DROP TABLE IF EXISTS myUsers"));
}

}  // namespace app
