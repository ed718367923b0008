// The merchant category reader and store on a real SQLite file. Each input is a reply of the
// category script, stored into a new file: the two tables afterwards hold exactly the categories
// and sub-categories the reader returned, in reply order, storing the same reply again changes
// nothing, and the display names of the category list stay within their length.

#include <cstdint>

#include "app/sync/CategoryStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::vector<platform::DbRow> withoutId(std::vector<platform::DbRow> rows) {
    for (auto& row : rows) row.erase("id");
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto items = app::readCategoryList(fuzz::text(data, size));
    if (!items) return 0;
    fuzz::scratch().removeDocument("categories.sqlite");
    const std::string path = fuzz::scratch().document("categories.sqlite");
    auto stored = app::storeCategories(path, *items);
    fuzz::check(stored.ok && stored.skipped == 0, "the categories are stored", stored.error);

    std::vector<platform::DbRow> categories, subs;
    for (const auto& item : items->items) {
        categories.push_back({{"catnumber", item.catnumber}, {"nom", item.nom}, {"nbcomm", item.nbcomm}});
        for (const auto& sc : app::subCategories(item.sscat))
            subs.push_back({{"catnumber", item.catnumber},
                            {"sscatnumber", sc.sscatnumber},
                            {"nom", sc.nom},
                            {"nbcomm", sc.nbcomm}});
    }
    const auto storedCategories = fuzz::tableRows(path, "myCategories");
    const auto storedSubs = fuzz::tableRows(path, "mySsCategories");
    fuzz::check(withoutId(storedCategories) == categories, "the categories are the reply's, in order");
    fuzz::check(withoutId(storedSubs) == subs, "the sub-categories are the reply's, in order");

    stored = app::storeCategories(path, *items);
    fuzz::check(stored.ok && stored.skipped == 0, "the same reply is stored again", stored.error);
    fuzz::check(fuzz::tableRows(path, "myCategories") == storedCategories &&
                    fuzz::tableRows(path, "mySsCategories") == storedSubs,
                "storing twice changes nothing");

    const auto cat = app::merchantCategories(items->items);
    fuzz::check(cat.size() == items->items.size(), "one list entry per category");
    for (std::size_t i = 0; i < cat.size(); ++i) {
        fuzz::check(cat[i].id == static_cast<int>(i) + 1, "the list numbers its entries from 1");
        fuzz::check(cat[i].nom.size() <= 40 + 3, "a display name is cut to its length", cat[i].nom);
    }
    return 0;
}
