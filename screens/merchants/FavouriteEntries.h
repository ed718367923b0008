#pragma once

// The entries of the favourites list, made from the favourite merchants' rows of the merchant cache:
// what each row shows and the order of the list. Pure: the screen reads the rows, then draws these.

#include <string>
#include <vector>

#include "platform/store/DbTypes.h"
#include "shell/lists/MerchantRow.h"

namespace screens::merchants {

// What a row shows: `nom` upper-cased, cut at 26 bytes with "..." (gsubs "up", 26), the address on
// two lines, the thumbnail's address and the gift-voucher flag.
using FavouriteEntry = shell::MerchantRowEntry;

// The display name cut at this many bytes.
inline constexpr int kFavouriteNameBytes = 26;

FavouriteEntry favouriteEntry(const platform::DbRow& row);

// One entry per row, sorted by display name compared as bytes (an accented capital after every
// plain letter); entries of equal names keep the rows' order.
std::vector<FavouriteEntry> favouriteEntries(const std::vector<platform::DbRow>& rows);

}  // namespace screens::merchants
