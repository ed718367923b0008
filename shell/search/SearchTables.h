#pragma once

// The merchant and product caches as the menu search writes them. Every value reaches SQL as a
// bound parameter.

#include <array>
#include <string_view>

#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace shell {

// The columns of `mycommerces` after its `id`, in table order.
inline constexpr std::array<std::string_view, 30> kMerchantColumns{
    "nom",         "adresse",  "ville",    "cp",      "tel",      "cat1",     "cat2",   "latitude",
    "longitude",   "adh",      "cheq",     "parking", "asnumber", "photo",    "photo2", "photo3",
    "description", "horaires", "site",     "mail",    "ext",      "ext2",     "ext3",   "fidcol",
    "fidind",      "fidcom",   "facebook", "fbid",    "comnum",   "instagram"};

// The columns of `myproduits` after its `id`, in table order.
inline constexpr std::array<std::string_view, 34> kProductColumns{"prodnum",
                                                                  "nom",
                                                                  "prix",
                                                                  "texte",
                                                                  "asnumber",
                                                                  "nomcomm",
                                                                  "latitude",
                                                                  "longitude",
                                                                  "photo",
                                                                  "cat",
                                                                  "sscat",
                                                                  "catnom",
                                                                  "sscatnom",
                                                                  "photo2",
                                                                  "photo3",
                                                                  "ext",
                                                                  "ext2",
                                                                  "ext3",
                                                                  "thumb",
                                                                  "thumb2",
                                                                  "thumb3",
                                                                  "condCatalog",
                                                                  "Catalogsurplace",
                                                                  "Cataloglivraison",
                                                                  "Catalogautre",
                                                                  "rdvText",
                                                                  "rdvLien",
                                                                  "mailCom",
                                                                  "activDeclin",
                                                                  "activStock",
                                                                  "prixLabel",
                                                                  "promo",
                                                                  "prixBarre",
                                                                  "siteMarchand"};

// Drops `mycommerces` and creates it again, empty, with its 31 columns.
platform::DbStatus recreateMerchantTable(platform::Database& db);
// Creates `myproduits` with its 35 columns when it does not exist.
platform::DbStatus ensureProductTable(platform::Database& db);

// Writes a merchant item of the search reply into `mycommerces`: a new row when no row has its
// `asnumber` (`as`), else an update of every column but `asnumber` of those rows. Values are
// stored as received.
platform::DbStatus storeMerchantItem(platform::Database& db, const platform::Json& item);
// Writes a product item into `myproduits`: a new row when none has its `prodnum` (`idProd`), else
// an update of those rows. `siteMarchand` is never written: a new row leaves it empty, an update
// leaves it as it was.
platform::DbStatus storeProductItem(platform::Database& db, const platform::Json& item);

}  // namespace shell
