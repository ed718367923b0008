#pragma once

// The deal lists' theme filter of the signed-in account: the flag ("1": only the deals of the
// themes the account follows, "0": every deal) is stored as `triison` of `myuser` in user.sqlite
// (the table created when missing; every row gets it, none while signed out) and becomes the
// session's `usertri`. The session takes the flag even when the file cannot be written, so that
// the switch the user pressed holds for this run. Always true.

#include <string>

#include "app/AppContext.h"

namespace app {

bool tristate_user(AppContext& ctx, const std::string& flag);

}  // namespace app
