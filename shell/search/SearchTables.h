#pragma once

// The merchant and product caches as the menu search writes them. Every value reaches SQL as a
// bound parameter.

#include <array>
#include <string_view>

#include "app/ProductTable.h"
#include "app/merchants/MerchantRecord.h"
#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace shell {

// Drops `mycommerces` and creates it again, empty, with its 31 columns.
platform::DbStatus recreateMerchantTable(platform::Database& db);
// Creates `myproduits` with its 35 columns when it does not exist.
platform::DbStatus ensureProductTable(platform::Database& db);

// Writes a merchant item of the search reply into `mycommerces`: a new row when no row has its
// `asnumber` (`as`), else an update of every column but `asnumber` of those rows. Values are
// stored as received. An item without an `as` (absent, null or "") is not stored.
platform::DbStatus storeMerchantItem(platform::Database& db, const platform::Json& item);
// Writes a product item into `myproduits`: a new row when none has its `prodnum` (`idProd`), else
// an update of those rows. `siteMarchand` is never written: a new row leaves it empty, an update
// leaves it as it was.
platform::DbStatus storeProductItem(platform::Database& db, const platform::Json& item);

}  // namespace shell
