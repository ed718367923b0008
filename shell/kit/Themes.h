#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/AppContext.h"

namespace shell {

// Fetches the themes of the signed-in account (`user` with its e-mail; nothing happens while
// signed out): posts cityCode, VERS and mail, each percent-encoded as a form value, to the request
// script "json_login_theme.php". A reply that is a JSON array is left in globals.decodedData, the
// table `themes` of user.sqlite is dropped and filled again with its elements in order, and
// `userThemes` becomes the ids of the elements whose `user` is the number 1 (for an id listed
// twice the last element wins); with mode "overlay" the themes screen's grid is then drawn by its
// `showButtons`, which that screen passes. A network error or a reply that is not a JSON array
// changes nothing.
void getThemes(app::AppContext& ctx, const std::optional<std::string>& mode = std::nullopt,
               std::function<void()> showButtons = {});

}  // namespace shell
