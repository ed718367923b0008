#pragma once

// The deal lists' theme filter of the account: the deal list's switch sets it.

#include <string>

#include "app/AppContext.h"

namespace app {

// Stores the flag ("1": the deal lists keep the followed themes only; "0": every deal) in the
// stored account's `triison` and in `usertri`. Signed out no row changes, but `usertri` still takes
// the flag. Always true.
bool tristate_user(AppContext& ctx, const std::string& flag);

}  // namespace app
