#include "app/merchants/Favourites.h"

#include "platform/store/Database.h"

namespace app {

std::vector<std::string> readFavourites(const platform::Files& files) {
    std::vector<std::string> keys;
    if (!files.exists(platform::Dir::Documents, kFavouritesFile)) return keys;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, kFavouritesFile));
    if (!db || !db.value.tableExists("myFavs")) return keys;
    auto rows = db.value.query("SELECT asnumber FROM myFavs WHERE asnumber IS NOT NULL ORDER BY id");
    if (!rows) return keys;
    for (auto& row : rows.value)
        if (auto it = row.find("asnumber"); it != row.end() && !it->second.empty())
            keys.push_back(it->second);
    return keys;
}

}  // namespace app
