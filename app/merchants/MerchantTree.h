#pragma once

// The merchant category trees the merchant screens read: `cat`, which content sync replaces with
// each download of `json_cat_multiV.php`, and its open-now twin `catOpen`, which the categories
// screen empties each time it is built in open-now mode and fills with its own request's reply
// (the same script with `ouvert` 1). Both are lists from position 1 in the order the server sent;
// no screen inserts an entry of its own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/EditionRecords.h"
#include "app/ServerRequest.h"
#include "app/Session.h"

namespace app {

inline constexpr const char* kCategoryScript = "json_cat_multiV.php";

// The open-now request: cityCode, VERS, maVille, then ouvert 1.
ContentRequest openCategoriesRequest();

// The `catOpen` list of an open-now reply: entry n from the reply's n-th item that reads ("comm1"
// up to the first gap): `id` n, `catnumber`, `nom` in display form (gsubs "up", 40 bytes), `sscat`
// as received, `nbcomm`. Nullopt when the reply is no list (not a JSON object, or the server's
// error object): a failed request.
std::optional<Params> readOpenCategories(std::string_view body);

// The entries of a `catOpen` list as categories (an entry that is no object is an empty category,
// so that positions stay).
std::vector<MerchantCategory> openCategoryList(const Params& catOpen);

// The tree in use: `catOpen` in open-now mode (`onlyOpenComm` 1), else `cat`.
std::vector<MerchantCategory> categoryTreeInUse(const Session& session);

// Where a category stands in a tree, from 1: the entry at `catrowid` when it carries `catnumber`,
// else the first entry that does (a home tile's position may be an older tree's). Nullopt when no
// entry carries it.
std::optional<std::size_t> resolveCategory(const std::vector<MerchantCategory>& tree,
                                           const std::string& catnumber, std::optional<int> catrowid);

}  // namespace app
