#include "shell/lists/MerchantRowTexts.h"

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"

namespace shell {

std::string cacheValue(const platform::DbRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

std::string merchantRowName(const platform::DbRow& row, int bytes) {
    return app::gsubs(cacheValue(row, "nom"), "up", bytes);
}

std::string merchantRowAddress(const platform::DbRow& row) {
    return removebackslashn(app::gsubs(cacheValue(row, "adresse"))) + "\n" + cacheValue(row, "cp") + " - " +
           app::upperstr(app::gsubs(cacheValue(row, "ville")));
}

}  // namespace shell
