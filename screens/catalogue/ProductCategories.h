#pragma once

// The product category tree `catProd` and what its rows show and open. The category screen
// replaces the tree with each reply of `json_cat_prod_multiV.php` that reads; the sub-category
// screen reads it. Entry "1" of a category's SubCategoryMap stands for the whole category and is
// never offered: the summary, the sub-category rows and the count k of entries are those of a
// map whose entries are "1" to "k", the rows showing "2" to "k".

#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "shell/lists/CategoryTable.h"

namespace screens::catalogue {

// What a tap opens (a CategoryTable opens it).

// A category with one entry opens the product list of the whole category (`sscatnumber` 0,
// `sscatnom` its name, `catrowid` its index); any other the sub-category screen (`catrowid` its
// index + 1).
shell::CategoryTap planCategoryTap(const platform::Json& category);
// Entry `i` (2 to k) of a category opens its product list, under the name the sub-category screen
// was given.
shell::CategoryTap planSubCategoryTap(const platform::Json& category, const std::string& catname, int i);

// The category the sub-category screen shows: the entry at `catrowid` - 1 when it is the category
// `catnumber`, else the first entry with that number; none when the tree holds no such category.
std::optional<platform::Json> findProductCategory(const platform::Json& tree, int catrowid,
                                                  const std::string& catnumber);

// The looks of the rows: a category (title cut at 32 bytes, in the dark shade of the catalogue's
// colour, highlighted on the main colour for the loyalty card and the gift cheques, the summary of
// entries 2 to k, centred alone when k is 1) and entry `i` of a category (title cut at 28 bytes,
// single arrow).
shell::CategoryRowLook categoryLook(const app::AppContext& ctx, const platform::Json& category);
shell::CategoryRowLook subCategoryLook(const app::AppContext& ctx, const platform::Json& category, int i);

// The catalogue's colour key (`produitscolor`).
std::string catalogueColor(const app::AppContext& ctx);

}  // namespace screens::catalogue
