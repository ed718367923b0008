#pragma once

// The account's themes of interest on the server: the script "json_login_theme.php" of the
// request folder, which names the account by its e-mail (no token).
//
// The fetch posts cityCode, VERS and mail. A reply that is a JSON array is left in
// globals.decodedData; the table `themes` of user.sqlite is rebuilt from it (app/account/UserStore)
// and `userThemes` becomes the ids of the elements whose `user` is the number 1 (for an id listed
// twice the last element wins); with mode "overlay" the themes screen's grid is then drawn by its
// `showButtons`, which that screen passes. A network error or a reply that is not a JSON array
// changes nothing.
//
// A reply counts only while the account it was asked for is still signed in and the user has not
// toggled a theme since it left: later it would reset the table under the user's choice, which
// leaving the themes screen then sends. A newer fetch supersedes an older one still under way.
//
// The save posts whereFrom "user_theme", cityCode, VERS, mail and themeListe (the followed ids,
// each followed by ","); its reply's content is not read.

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"

namespace app {

// Fetches the signed-in account's themes (nothing happens while signed out).
void getThemes(AppContext& ctx, const std::optional<std::string>& mode = std::nullopt,
               std::function<void()> showButtons = {});

// Drops the reply of a fetch still under way (a sign-out, a toggle on the themes screen).
void cancelThemeFetch(AppContext& ctx);

// A toggle on the themes screen: every `themes` row of that theme becomes followed or not, at once,
// and a fetch still under way no longer counts.
void setThemeFollowed(AppContext& ctx, const std::string& idTheme, bool followed);

// Leaving the themes screen: `userThemes` becomes the followed rows of `themes`, which are sent as
// the account's choice. `done` gets whether the server answered. The local choice holds either way.
void saveThemeChoice(AppContext& ctx, std::function<void(bool answered)> done);

}  // namespace app
