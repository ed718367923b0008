#pragma once

// The entries of the favourites list, made from the favourite merchants' rows of the merchant cache:
// what each row shows and the order of the list. Pure: the screen reads the rows, then draws these.

#include <string>
#include <vector>

#include "platform/store/DbTypes.h"

namespace screens::merchants {

struct FavouriteEntry {
    std::string asnumber;  // the merchant, passed on a tap
    std::string name;      // `nom` upper-cased, cut at 26 bytes with "..." (gsubs "up", 26)
    std::string address;   // `adresse` without its line feeds, a line feed, `cp` " - " the town in capitals
    std::string photo;     // `ext` when it holds "http", else `photo`
    bool cheq = false;     // takes the association's gift vouchers (`cheq` "1")
};

// The display name cut at this many bytes.
inline constexpr int kFavouriteNameBytes = 26;

FavouriteEntry favouriteEntry(const platform::DbRow& row);

// One entry per row, sorted by display name compared as bytes (an accented capital after every
// plain letter); entries of equal names keep the rows' order.
std::vector<FavouriteEntry> favouriteEntries(const std::vector<platform::DbRow>& rows);

}  // namespace screens::merchants
