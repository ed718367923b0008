#pragma once

// What a merchant's row of a list writes, from the merchant's row of the merchant cache: its name
// upper-cased and cut, and its address on two lines. One rule for every list of merchants.

#include <string>

#include "platform/store/DbTypes.h"

namespace shell {

// The column's value, empty when the row has none.
std::string cacheValue(const platform::DbRow& row, const char* column);

// A merchant's name cleaned and upper-cased, cut at `bytes` bytes with "..." (gsubs "up").
std::string merchantNameLine(const std::string& nom, int bytes);
// The address without its line feeds, a line feed, the postcode, " - " and the town cleaned and
// upper-cased.
std::string merchantAddressLines(const std::string& adresse, const std::string& cp, const std::string& ville);

// The same, read from the cached row's `nom`, `adresse`, `cp` and `ville`.
std::string merchantRowName(const platform::DbRow& row, int bytes);
std::string merchantRowAddress(const platform::DbRow& row);

}  // namespace shell
