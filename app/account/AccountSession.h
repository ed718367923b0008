#pragma once

// The app account as the run holds it: the stored account (app/account/UserStore) brought into the
// session's account keys, and the sign-in and sign-out on the device. No token is exchanged with
// the server: an account is signed in exactly while `myuser` holds it, the theme requests name it
// by its e-mail, and the server is not told of a log-out.
//
// The session keys (app/Session.h): `user` ({nom, prenom, nomcomplet = prenom + " " + nom, email,
// fbid}, absent while signed out), `isTaveloUserConnected`, `usertri` (the deal lists' theme
// filter, "1" or "0") and `userThemes` (the ids of the followed themes).

#include "app/AppContext.h"
#include "platform/data/Json.h"

namespace app {

// Reads the stored account into the session keys: true when one is stored (`usertri` from its
// `triison`); else `user` absent, `isTaveloUserConnected` false, `usertri` "0".
bool check_user(AppContext& ctx);

// Signs in an account handed over by the login or the sign-up: its `nom`, `prenom`, `email` and
// `fbid` (a missing one counts as "", other members are ignored) become the only stored account,
// `triison` "0"; the session keys follow (`usertri` "0", `userThemes` emptied), a theme fetch
// starts (nothing waits for it) and the side menu shows the signed-in block. Always true.
bool save_user(AppContext& ctx, const platform::Json& account);

// Signs the account out on the device: `myuser` dropped, `themes` emptied, the session keys cleared
// (`usertri` "0", `userThemes` emptied), a theme fetch still under way dropped, the account and
// themes screens discarded so that they are built again for the next account, and the side menu
// shows the signed-out block. Always true.
bool remove_user(AppContext& ctx);

}  // namespace app
