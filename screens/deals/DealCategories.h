#pragma once

// The deal category tree `catBp` and what its rows show and open. The category screen replaces the
// tree whole with each reply of `json_cat_bpbis_multiV.php` (items numbered from 0, read up to the
// first gap); the sub-category screen reads the tree it left.

#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "shell/lists/CategoryTable.h"

namespace screens::deals {

// The tree of a reply: one DealCategory per item that reads (`id` its position from 0, `catnumber`,
// `nom` cleaned, upper-cased and cut at 40 bytes, `sscat` and `nbcomm` as received). Nullopt when
// the reply is no list (not a JSON object, or the server's error object): the tree then stays.
std::optional<platform::Params> readDealCategories(std::string_view body);

// What a tap opens (a CategoryTable opens it).
// A category with one sub-category opens the list of the whole category (`sscatnumber` 0); any
// other the sub-category screen (`catrowid` = id + 1).
shell::CategoryTap planCategoryTap(const app::Session& session, const platform::Json& category);
// Sub-category `i` (from 1) of a category opens its list.
shell::CategoryTap planSubCategoryTap(const app::Session& session, const platform::Json& category,
                                      int catrowid, int i);

// The looks of the rows: a category (title cut at 32 bytes, highlighted for the loyalty card and
// gift cheques, the summary of its sub-categories from the second) and a sub-category (title cut
// at 28 bytes, single arrow).
shell::CategoryRowLook categoryLook(const app::AppContext& ctx, const platform::Json& category);
shell::CategoryRowLook subCategoryLook(const app::AppContext& ctx, const platform::Json& category, int i);

// Stores `bptype` and `quelbp`, and the slot's deal file and table, as the category screen opens.
void chooseDealSource(app::AppContext& ctx, const platform::Params& params);

}  // namespace screens::deals
