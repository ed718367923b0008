/*
 * Turns database rows of favourite merchants into list entries ordered by name. favouriteEntry
 * converts one row, and favouriteEntries sorts the results by the name it prepared, not by the raw
 * column.
 */
#include "screens/merchants/FavouriteEntries.h"

#include <algorithm>

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"
#include "shell/lists/MerchantRowTexts.h"

namespace screens::merchants {

namespace {

std::string value(const platform::DbRow& row, const char* column) {
    // A missing column reads as empty, so it never fails the row.
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

FavouriteEntry favouriteEntry(const platform::DbRow& row) {
    FavouriteEntry e;
    e.asnumber = value(row, "asnumber");
    e.name = shell::merchantRowName(row, kFavouriteNameBytes);
    e.address = shell::merchantRowAddress(row);
    const std::string ext = value(row, "ext");
    // "http" anywhere in ext makes it the photo; otherwise the photo column is used.
    e.photo = ext.find("http") != std::string::npos ? ext : value(row, "photo");
    e.cheq = value(row, "cheq") == "1";
    return e;
}

// Entries with equal names keep the order of their rows.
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
