#include "screens/merchants/FavouriteEntries.h"

#include <algorithm>

namespace screens::merchants {

FavouriteEntry favouriteEntry(const platform::DbRow& row) {
    return shell::merchantRowEntry(row, kFavouriteNameBytes);
}

std::vector<FavouriteEntry> favouriteEntries(const std::vector<platform::DbRow>& rows) {
    std::vector<FavouriteEntry> entries;
    entries.reserve(rows.size());
    for (const auto& row : rows) entries.push_back(favouriteEntry(row));
    // std::string compares its bytes as unsigned values: "É" (0xC3 0x89) comes after "Z".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FavouriteEntry& a, const FavouriteEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace screens::merchants
