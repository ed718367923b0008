#pragma once

// The product table `myproduits` of `prod.sqlite` (35 columns, rows keyed by `prodnum`) and its
// one upsert, which every sender of `json_prod_multiV.php` and the menu search store through.
//
// A product item (ProductItem) is a JSON object keyed by the reply's names (`idProd`, `nomProd`,
// ...). Its row holds every value as text: a text as received (apostrophes as "@$@" and entities
// left for the screens to clean), a number as its decimal text with at most 14 significant digits
// and no trailing zeros, so that 12 and "12" are the same stored value. Absent fields store their
// defaults (`activDeclin`, `activStock` "0"; `prixLabel`, `prixBarre`, `siteMarchand` ""), any other
// absent field NULL. `rdv` is 0 for no appointment button ("0" in `rdvText` and `rdvLien`) or an
// object with `texteBtn` and `lien`; any other value counts as no button.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ServerRequest.h"
#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/CommList.h"
#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "platform/store/DbTypes.h"

namespace app {

inline constexpr const char* kProductFile = "prod.sqlite";

// The columns of `myproduits` after its `id` (the only one with a declared type), in table order.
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

// The table `myproduits`: `id`, then kProductColumns, keyed by `prodnum`.
extern const Table kProductTable;

// Creates the table with its 35 columns when it does not exist (and the index of `prodnum`).
platform::DbStatus createProductTable(platform::Database& db);

// Drops the table and creates it again, empty: the start-up and the town change do it, and the
// catalogue screens fill it again when they are opened.
bool resetProductTable(const platform::Files& files);

// A value of a product item as the table stores it: a number as decimal text (at most 14
// significant digits), a text as it is, anything else its jsonText.
std::string productText(const platform::Json& value);

// The row of a product item, one value per column of kProductColumns; none for an item that is no
// object or has no `idProd` (the table finds a product by its number only).
std::optional<Row> productRow(const platform::Json& item);

// Which items of a reply count: every item up to the first gap (a category's or a merchant's
// products), or "comm1" alone (the one-product form).
enum class ProductItems { All, FirstOnly };

// The columns a source without an online-shop address writes: every column but `siteMarchand`,
// which a new row then leaves NULL and an update as it was (the menu search's product hits).
const std::vector<std::string_view>& productColumnsButShop();

// Writes rows of productRow into `myproduits` of prod.sqlite (made when missing), in one
// transaction, by the table's upsert; with `keepShop` their last value (`siteMarchand`) is left
// out (productColumnsButShop).
StoreResult storeProductRows(const platform::Files& files, const std::vector<Row>& rows,
                             bool keepShop = false);

// The product upsert: the items into `myproduits` of prod.sqlite (made when missing), in one
// transaction; a product already stored (by `prodnum`) is overwritten whole, any other inserted. An
// item without a number is left out, and so is a row whose statement fails; the others stand. A
// product twice in one reply keeps its later values.
StoreResult upsertProducts(const platform::Files& files, const CommList& reply,
                           ProductItems which = ProductItems::All);
// The same from the reply's text; none when it is no list (not JSON, not an object, the server's
// error object), which its senders treat as a failed request: nothing is stored.
std::optional<StoreResult> upsertProducts(const platform::Files& files, std::string_view body,
                                          ProductItems which = ProductItems::All);

// The one-product form of `json_prod_multiV.php`: cityCode, VERS, maVille, then idprod; its answer
// is read at "comm1" alone (ProductItems::FirstOnly).
ContentRequest oneProductRequest(const std::string& prodnum);

// The row of a product (nullopt when it is not stored, or prod.sqlite or its table does not exist:
// reading creates nothing). Of two rows with one number, the first stored.
std::optional<platform::DbRow> readProduct(const platform::Files& files, const std::string& prodnum);

}  // namespace app
