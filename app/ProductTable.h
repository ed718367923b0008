#pragma once

// The product table `myproduits` of `prod.sqlite` (35 columns, rows keyed by `prodnum`).

#include <array>
#include <string_view>

#include "app/store/Table.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace app {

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

}  // namespace app
