#include "app/sync/CategoryStore.h"

#include "app/kit/TextCleaning.h"
#include "platform/store/Database.h"

namespace app {

using platform::Database;
using platform::Json;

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
    c.sscat = item[2];
    return c;
}

std::optional<std::vector<CategoryItem>> readCategoryList(std::string_view body) {
    auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    std::vector<CategoryItem> items;
    for (const auto& item : *list) {
        auto category = categoryFromArray(item);
        if (!category) return std::nullopt;
        items.push_back(std::move(*category));
    }
    return items;
}

std::vector<SubCategory> subCategories(const Json& sscat) {
    std::vector<SubCategory> out;
    const Json* names = platform::jsonAt(sscat, "sscatnom");
    const Json* ids = platform::jsonAt(sscat, "sscatid");
    const Json* counts = platform::jsonAt(sscat, "sscatnbc");
    if (!names || !ids || !counts || !names->is_object()) return out;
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

bool storeCategories(const std::string& path, const std::vector<CategoryItem>& items, std::string* error) {
    auto opened = Database::open(path);
    if (!opened) {
        if (error) *error = opened.error;
        return false;
    }
    std::string why;
    auto status = opened.value.transaction([&](Database& tx) {
        auto s = tx.exec(
            "DROP TABLE IF EXISTS myCategories; DROP TABLE IF EXISTS mySsCategories;"
            "CREATE TABLE myCategories (id INTEGER PRIMARY KEY, catnumber, nom, nbcomm);"
            "CREATE TABLE mySsCategories (id INTEGER PRIMARY KEY, catnumber, sscatnumber, nom, nbcomm)");
        if (!s) {
            why = s.error;
            return false;
        }
        auto category = tx.prepare("INSERT INTO myCategories (catnumber, nom, nbcomm) VALUES (?, ?, ?)");
        auto sub = tx.prepare(
            "INSERT INTO mySsCategories (catnumber, sscatnumber, nom, nbcomm) VALUES (?, ?, ?, ?)");
        if (!category || !sub) {
            why = category ? sub.error : category.error;
            return false;
        }
        for (const auto& item : items) {
            if (auto r = category.value.run({item.catnumber, item.nom, item.nbcomm}); !r) {
                why = r.error;
                return false;
            }
            for (const auto& sc : subCategories(item.sscat)) {
                if (auto r = sub.value.run({item.catnumber, sc.sscatnumber, sc.nom, sc.nbcomm}); !r) {
                    why = r.error;
                    return false;
                }
            }
        }
        return true;
    });
    if (!status.ok && error) *error = why.empty() ? status.error : why;
    return status.ok;
}

}  // namespace app
