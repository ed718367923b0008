#pragma once

// The merchant category tree: the tables `myCategories` and `mySsCategories` of
// `categories.sqlite`, rebuilt at each download, and the list `cat` of the session.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditionRecords.h"
#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/CommList.h"
#include "app/sync/ReplyItems.h"

namespace app {

// One CategoryArray item: number, name as sent, SubCategoryMap, merchant count.
struct CategoryItem {
    std::string catnumber, nom, nbcomm;
    platform::Json sscat = platform::Json::object();
};

// The two tables, untyped but `id`: `myCategories` (`catnumber`, `nom`, `nbcomm`) and
// `mySsCategories` (`catnumber` of the parent, `sscatnumber`, `nom`, `nbcomm`).
extern const Table kCategoryTable;
extern const Table kSubCategoryTable;

// Nullopt when the item is not an array of four positions with a number and a text name.
std::optional<CategoryItem> categoryFromArray(const platform::Json& item);

using CategoryList = ReplyItems<CategoryItem>;

// The items of a reply: every CategoryArray that reads; nullopt only when the reply is no CommList.
std::optional<CategoryList> readCategoryList(std::string_view body);

// The sub-categories of a SubCategoryMap in key order "1", "2", ...: none when the map lacks one
// of its three members.
struct SubCategory {
    std::string sscatnumber, nom, nbcomm;
};
std::vector<SubCategory> subCategories(const platform::Json& sscat);

// The `cat` list of the items: entry i numbered from 1, its name in display form.
std::vector<MerchantCategory> merchantCategories(const std::vector<CategoryItem>& items);

// Drops and rebuilds both tables with the items, in one transaction; the rows of a category whose
// item did not read are kept as they were, and a category whose statements fail is left out whole
// (its row and its sub-categories). Not ok when the tables could not be rebuilt: they are then as
// they were.
StoreResult storeCategories(const std::string& path, const CategoryList& items);

}  // namespace app
