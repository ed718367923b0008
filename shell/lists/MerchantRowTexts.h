#pragma once

// What a merchant's row of a list writes, from the merchant's row of the merchant cache: its name
// upper-cased and cut, and its address on two lines. One rule for every list of merchants.

#include <string>

#include "platform/store/DbTypes.h"

namespace shell {

// The column's value, empty when the row has none.
std::string cacheValue(const platform::DbRow& row, const char* column);

// `nom` cleaned and upper-cased, cut at `bytes` bytes with "..." (gsubs "up").
std::string merchantRowName(const platform::DbRow& row, int bytes);
// `adresse` cleaned, without its line feeds, a line feed, `cp`, " - " and the town cleaned and
// upper-cased.
std::string merchantRowAddress(const platform::DbRow& row);

}  // namespace shell
