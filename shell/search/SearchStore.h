#pragma once

// Storing the menu search's reply in the local stores: the merchant cache `mycommerces` of
// app.sqlite, the product cache `myproduits` of prod.sqlite, and the deal store `mybonsplans` of
// bp.sqlite that the deal hits are read from (all in the documents directory).

#include <vector>

#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "shell/search/SearchHits.h"

namespace shell {

// Stores one search reply, its items in reply order: `mycommerces` then holds exactly the merchants
// of this reply, written as the merchant cache writes a merchant list (a merchant that does not
// read as one, without an `as` say, is listed but not stored), the products with a number are
// upserted, and each deal is looked up in `mybonsplans` (the row read last wins; a deal not found
// gives no hit). Headers give header hits; items of any other type are skipped. A statement that
// fails leaves its row out and the hits are built all the same.
SearchResultSet storeSearchReply(const platform::Files& files, const std::vector<platform::Json>& items);

}  // namespace shell
