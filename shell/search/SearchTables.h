#pragma once

// The product cache as the menu search writes it. Every value reaches SQL as a bound parameter.

#include <string_view>
#include <vector>

#include "app/ProductTable.h"
#include "app/store/Table.h"
#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace shell {

// Creates `myproduits` with its 35 columns when it does not exist.
platform::DbStatus ensureProductTable(platform::Database& db);

// The columns a product item of the search writes: every column of `myproduits` but
// `siteMarchand`, which a new row leaves empty and an update leaves as it was.
const std::vector<std::string_view>& searchProductColumns();
// The row of a product item of the search reply, in that column order: values as received, a key
// the item lacks NULL unless it has a default.
app::Row searchProductRow(const platform::Json& item);

}  // namespace shell
