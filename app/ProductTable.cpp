#include "app/ProductTable.h"

namespace app {

const Table kProductTable{
    .name = "myproduits", .columns = {kProductColumns.begin(), kProductColumns.end()}, .key = {"prodnum"}};

platform::DbStatus createProductTable(platform::Database& db) {
    return prepareTable(db, kProductTable);
}

bool resetProductTable(const platform::Files& files) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, "prod.sqlite"));
    if (!db) return false;
    return recreateTable(db.value, kProductTable).ok;
}

}  // namespace app
