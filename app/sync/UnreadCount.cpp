#include "app/sync/UnreadCount.h"

#include <cstdlib>
#include <string>

#include "app/kit/TextCleaning.h"

namespace app {

int countUnreadRows(platform::Database& db, std::string_view table) {
    auto rows = db.query("SELECT COUNT(*) AS n FROM " + std::string(table) + " WHERE read = '0'");
    if (!rows || rows.value.empty()) return 0;
    return std::stoi(rows.value.front().at("n"));
}

bool readsAsRead(std::string_view flag) {
    const std::string t = trim(flag);
    if (t.empty()) return false;
    char* end = nullptr;
    const double n = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && n == 1;
}

}  // namespace app
