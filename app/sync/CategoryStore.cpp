/*
 * Turns a category reply into items and rebuilds two tables from them in one transaction. Reading
 * uses two functions, one that converts an item and one that saves the number of an item that did
 * not convert. Those numbers reach storeCategories as `unreadableKeys` and decide which old rows
 * survive the rebuild. Sub-categories stay raw JSON inside their item until storing, when
 * subCategories unfolds them into rows.
 */
#include "app/sync/CategoryStore.h"

#include "app/kit/TextCleaning.h"
#include "app/store/TableWriter.h"
#include "platform/store/Database.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;

const Table kCategoryTable{.name = "myCategories", .columns = {"catnumber", "nom", "nbcomm"}};
const Table kSubCategoryTable{.name = "mySsCategories",
                              .columns = {"catnumber", "sscatnumber", "nom", "nbcomm"}};

namespace {

// The category number of an item that did not read, where it does.
std::optional<std::string> categoryNumber(const Json& item) {
    // Looks at position 0 alone, so an array that is too short or has a bad name still gives its
    // number.
    const Json* number = item.is_array() ? platform::jsonAt(item, 0) : nullptr;
    if (!number || !(number->is_string() || number->is_number_integer() || number->is_number_unsigned()))
        return std::nullopt;
    return platform::jsonText(*number);
}

}  // namespace

std::optional<CategoryItem> categoryFromArray(const Json& item) {
    if (!item.is_array() || item.size() < 4) return std::nullopt;
    const Json& number = item[0];
    const Json& name = item[1];
    const Json& count = item[3];
    if (!(number.is_string() || number.is_number_integer() || number.is_number_unsigned()))
        return std::nullopt;
    if (!name.is_string() || count.is_array() || count.is_object()) return std::nullopt;
    CategoryItem c;
    c.catnumber = platform::jsonText(number);
    c.nom = name.get<std::string>();
    c.nbcomm = platform::jsonText(count);
    // Taken over unchecked: a category with an odd map is still read, and subCategories decides
    // what the map yields.
    c.sscat = item[2];
    return c;
}

std::optional<CategoryList> readCategoryList(std::string_view body) {
    return readReplyItems<CategoryItem>(body, categoryFromArray, categoryNumber);
}

std::vector<SubCategory> subCategories(const Json& sscat) {
    std::vector<SubCategory> out;
    const Json* names = platform::jsonAt(sscat, "sscatnom");
    const Json* ids = platform::jsonAt(sscat, "sscatid");
    const Json* counts = platform::jsonAt(sscat, "sscatnbc");
    if (!names || !ids || !counts || !names->is_object()) return out;
    // The names set the length: with names under "1", "2" and "4", two entries come out. A number
    // or count missing under a key does not end the walk.
    for (int k = 1;; ++k) {
        const std::string key = std::to_string(k);
        const Json* name = platform::jsonAt(*names, key);
        if (!name) break;
        out.push_back({platform::jsonText(platform::jsonAt(*ids, key)), platform::jsonText(*name),
                       platform::jsonText(platform::jsonAt(*counts, key))});
    }
    return out;
}

std::vector<MerchantCategory> merchantCategories(const std::vector<CategoryItem>& items) {
    std::vector<MerchantCategory> cat;
    int id = 0;
    for (const auto& item : items) {
        MerchantCategory c;
        c.id = ++id;
        c.catnumber = item.catnumber;
        c.nom = gsubs(item.nom, "up", 40);
        c.nbcomm = item.nbcomm;
        c.sscat = item.sscat;
        cat.push_back(std::move(c));
    }
    return cat;
}

StoreResult storeCategories(const std::string& path, const CategoryList& list) {
    // The rows of a category whose item did not read stay, unless another item of the reply gives
    // that category anew.
    KeySet keep = list.unreadableKeys;
    for (const auto& item : list.items) keep.erase(item.catnumber);
    return storeInFile(path, [&](Database& tx, StoreResult& result) {
        // Both tables are filtered by the category's number, which is the parent's in the second
        // one, so a kept category keeps its sub-categories too.
        for (const Table* table : {&kCategoryTable, &kSubCategoryTable}) {
            if (auto kept = recreateTable(tx, *table, "catnumber", keep); !kept)
                return DbStatus::failure(kept.error);
        }
        auto category = TableWriter::prepare(tx, kCategoryTable);
        auto sub = TableWriter::prepare(tx, kSubCategoryTable);
        if (!category) return DbStatus::failure(category.error);
        if (!sub) return DbStatus::failure(sub.error);
        for (const auto& item : list.items) {
            // One category with its sub-categories, in a savepoint of its own.
            std::string why;
            // After the first failed write the remaining ones are skipped, and returning false
            // undoes the category's own row as well. The callback returns only a bool, so the
            // error text leaves through `why`.
            DbStatus s = tx.transaction([&](Database&) {
                DbStatus w = category.value.write({item.catnumber, item.nom, item.nbcomm});
                for (const auto& sc : subCategories(item.sscat)) {
                    if (w) w = sub.value.write({item.catnumber, sc.sscatnumber, sc.nom, sc.nbcomm});
                }
                why = w.error;
                return w.ok;
            });
            if (s) {
                ++result.stored;
            } else if (result.skipped++ == 0) {
                // Only the first skipped category sets the error. `why` is empty when the writes
                // succeeded but the savepoint itself failed.
                result.error = why.empty() ? s.error : why;
            }
        }
        // Skipped categories do not fail the whole: the others are still stored.
        return DbStatus{};
    });
}

}  // namespace app
