#pragma once

// The user's favourite merchants: the rows of `myFavs` in `fav.sqlite` (columns id and asnumber),
// which the merchant page adds and removes; the favourites screen only reads them.
//
// A merchant is a favourite while at least one row holds its number. Adding inserts one row (a new
// id), removing deletes every row of the merchant. Each step opens the file, runs its one statement
// with the number bound and closes the file again. A write tells whether it succeeded: the page
// switches its button only then, so a file that cannot be written never shows a state it does
// not hold.

#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace app {

inline constexpr const char* kFavouritesFile = "fav.sqlite";
// The table, as the start-up and the first favourite make it when it is missing.
inline constexpr const char* kFavouritesTableSql =
    "CREATE TABLE IF NOT EXISTS myFavs (id INTEGER PRIMARY KEY, asnumber)";

// The `asnumber` of every favourite, in the order the table holds its rows (by id); a row without a
// key (NULL or empty) names no merchant and is left out. None when the file or table is missing.
std::vector<std::string> readFavourites(const platform::Files& files);

// Whether at least one row holds `asnumber` (one read; false when the file or table is missing).
bool isFavourite(const platform::Files& files, const std::string& asnumber);
// Inserts one row for the merchant (the table made when missing); true when it was written.
bool addFavourite(const platform::Files& files, const std::string& asnumber);
// Deletes every row of the merchant; true when the statement ran (also when there was none).
bool removeFavourite(const platform::Files& files, const std::string& asnumber);

}  // namespace app
