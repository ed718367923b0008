// The product upsert on a real SQLite file. Each input is a reply of `json_prod_multiV.php`: a reply
// that is no list stores nothing; an accepted one leaves one row per product number of its items up
// to the first gap (of its first item alone in the one-product form), each holding the values of
// the last item with that number, and storing it again changes nothing.

#include <cstdint>
#include <map>
#include <optional>

#include "app/ProductTable.h"
#include "app/sync/CommList.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::vector<platform::DbRow> table() {
    return fuzz::tableRows(fuzz::scratch().document("prod.sqlite"), "myproduits");
}

void checkStore(const app::CommList& list, app::ProductItems which) {
    const platform::Files files = fuzz::scratch().files();
    fuzz::scratch().removeDocument("prod.sqlite");
    const app::StoreResult result = app::upsertProducts(files, list, which);
    fuzz::check(result.ok, "the store commits", result.error);

    // prodnum -> the name of the last item with it (none: absent, stored NULL)
    std::map<std::string, std::optional<std::string>> expected;
    for (const auto& item : list) {
        if (auto row = app::productRow(item)) {
            const platform::Json* nom = platform::jsonAt(item, "nomProd");
            expected[app::sqlText((*row)[0])] =
                nom ? std::optional<std::string>(app::productText(*nom)) : std::nullopt;
        }
        if (which == app::ProductItems::FirstOnly) break;
    }
    const auto rows = table();
    fuzz::check(rows.size() == expected.size(), "one row per product number");
    for (const auto& row : rows) {
        auto num = row.find("prodnum");
        fuzz::check(num != row.end() && expected.count(num->second), "the rows are the reply's products",
                    fuzz::describe(row));
        const std::optional<std::string>& nom = expected.at(num->second);
        auto stored = row.find("nom");
        if (!nom) {
            fuzz::check(stored == row.end(), "an absent name stays NULL", fuzz::describe(row));
        } else {
            fuzz::check(stored != row.end() && stored->second == *nom, "a row holds its last item's values",
                        fuzz::describe(row));
        }
        for (const char* column :
             {"rdvText", "rdvLien", "activDeclin", "activStock", "prixLabel", "prixBarre", "siteMarchand"})
            fuzz::check(row.count(column) == 1, "a column with a default is never NULL", fuzz::describe(row));
    }
    (void)app::upsertProducts(files, list, which);
    fuzz::check(table() == rows, "storing twice changes nothing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto list = app::CommList::parse(fuzz::text(data, size));
    if (!list) return 0;
    checkStore(*list, app::ProductItems::All);
    checkStore(*list, app::ProductItems::FirstOnly);
    return 0;
}
