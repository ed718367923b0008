/*
 * Looks a column up in the table's own column list; a failed listing gives the same false as a
 * missing column.
 */
#include "app/kit/Schema.h"

#include <algorithm>

namespace app {

bool dbColumnExists(platform::Database& db, std::string_view table, std::string_view column) {
    auto names = db.columnNames(table);
    if (!names) return false;
    return std::find(names.value.begin(), names.value.end(), column) != names.value.end();
}

}  // namespace app
