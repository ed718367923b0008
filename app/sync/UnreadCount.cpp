#include "app/sync/UnreadCount.h"

#include <string>

namespace app {

int countUnreadRows(platform::Database& db, std::string_view table) {
    auto rows = db.query("SELECT COUNT(*) AS n FROM " + std::string(table) + " WHERE read = '0'");
    if (!rows || rows.value.empty()) return 0;
    return std::stoi(rows.value.front().at("n"));
}

}  // namespace app
