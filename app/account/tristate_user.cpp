/*
 * Writes the flag to the stored account, then to the session, which takes it even when the write
 * fails.
 */
#include "app/account/tristate_user.h"

#include "app/Print.h"
#include "app/account/UserStore.h"

namespace app {

bool tristate_user(AppContext& ctx, const std::string& flag) {
    if (auto stored = UserStore(ctx.sys.files).setTriison(flag); !stored)
        print(ctx, "tristate_user: the flag could not be stored (" + stored.error + ")");
    ctx.session.usertri = flag;
    return true;
}

}  // namespace app
