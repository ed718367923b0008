/*
 * Composes the name and address that merchant rows show. The functions that take a cached row only
 * read its columns and pass them to the ones that take plain strings, so both routes give the same
 * text.
 */
#include "shell/lists/MerchantRowTexts.h"

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"

namespace shell {

std::string cacheValue(const platform::DbRow& row, const char* column) {
    auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

std::string merchantNameLine(const std::string& nom, int bytes) {
    return app::gsubs(nom, "up", bytes);
}

std::string merchantAddressLines(const std::string& adresse, const std::string& cp,
                                 const std::string& ville) {
    // The line feed and the " - " are written even when the postcode and town are empty.
    return removebackslashn(app::gsubs(adresse)) + "\n" + cp + " - " + app::upperstr(app::gsubs(ville));
}

std::string merchantRowName(const platform::DbRow& row, int bytes) {
    return merchantNameLine(cacheValue(row, "nom"), bytes);
}

std::string merchantRowAddress(const platform::DbRow& row) {
    return merchantAddressLines(cacheValue(row, "adresse"), cacheValue(row, "cp"), cacheValue(row, "ville"));
}

}  // namespace shell
