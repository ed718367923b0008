#include "app/account/tristate_user.h"

#include "app/Print.h"
#include "platform/store/Database.h"

namespace app {

bool tristate_user(AppContext& ctx, const std::string& flag) {
    auto db = platform::Database::open(ctx.sys.files.path(platform::Dir::Documents, "user.sqlite"));
    bool stored = false;
    if (db) {
        stored = db.value.exec(
                     "CREATE TABLE IF NOT EXISTS myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, "
                     "email, triison)") &&
                 db.value.run("UPDATE myuser SET triison = ?", {flag});
        db.value.close();
    }
    if (!stored) print(ctx, "user.sqlite: the theme filter could not be stored");
    ctx.session.usertri = flag;
    return true;
}

}  // namespace app
