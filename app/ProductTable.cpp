#include "app/ProductTable.h"

#include <string>

namespace app {

platform::DbStatus createProductTable(platform::Database& db) {
    std::string sql = "CREATE TABLE IF NOT EXISTS myproduits (id INTEGER PRIMARY KEY";
    for (auto column : kProductColumns) {
        sql += ", ";
        sql += column;
    }
    return db.exec(sql + ")");
}

bool resetProductTable(const platform::Files& files) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, "prod.sqlite"));
    if (!db) return false;
    return db.value.exec("DROP TABLE IF EXISTS myproduits").ok && createProductTable(db.value).ok;
}

}  // namespace app
