#pragma once

// The merchant category tree: the tables `myCategories` and `mySsCategories` of
// `categories.sqlite`, rebuilt at each download, and the list `cat` of the session.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditionRecords.h"
#include "app/sync/CommList.h"

namespace app {

// One CategoryArray item: number, name as sent, SubCategoryMap, merchant count.
struct CategoryItem {
    std::string catnumber, nom, nbcomm;
    platform::Json sscat = platform::Json::object();
};

// Nullopt when the item is not an array of four positions with a number and a text name.
std::optional<CategoryItem> categoryFromArray(const platform::Json& item);

// The items of a reply: nullopt when it is not a CommList of CategoryArrays.
std::optional<std::vector<CategoryItem>> readCategoryList(std::string_view body);

// The sub-categories of a SubCategoryMap in key order "1", "2", ...: none when the map lacks one
// of its three members.
struct SubCategory {
    std::string sscatnumber, nom, nbcomm;
};
std::vector<SubCategory> subCategories(const platform::Json& sscat);

// The `cat` list of the items: entry i numbered from 1, its name in display form.
std::vector<MerchantCategory> merchantCategories(const std::vector<CategoryItem>& items);

// Drops and rebuilds both tables with the items, in one transaction; false when it failed (the
// tables are then as they were).
bool storeCategories(const std::string& path, const std::vector<CategoryItem>& items,
                     std::string* error = nullptr);

}  // namespace app
