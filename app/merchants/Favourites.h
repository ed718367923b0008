#pragma once

// The user's favourite merchants: the rows of `myFavs` in `fav.sqlite` (columns id and asnumber),
// which the merchant page adds and removes; the favourites screen only reads them.

#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace app {

inline constexpr const char* kFavouritesFile = "fav.sqlite";

// The `asnumber` of every favourite, in the order the table holds its rows (by id); a row without a
// key (NULL or empty) names no merchant and is left out. None when the file or table is missing.
std::vector<std::string> readFavourites(const platform::Files& files);

}  // namespace app
