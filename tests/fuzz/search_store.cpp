// The menu search's reply reader and stores on real SQLite files. Each input is a reply of the
// search script: a reply that is no list stores nothing; an accepted one leaves the merchant cache
// holding exactly its merchant items that read as merchants (one row each, the later values
// winning), a row per product number, one hit per merchant, product and header item, and storing it
// again changes nothing.

#include <cstdint>
#include <map>
#include <set>

#include "app/ProductTable.h"
#include "app/merchants/MerchantRecord.h"
#include "app/sync/CommList.h"
#include "shell/search/SearchStore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string typeOf(const platform::Json& item) {
    return platform::jsonText(item, "type");
}

std::vector<platform::DbRow> table(const std::string& file, const std::string& name) {
    return fuzz::tableRows(fuzz::scratch().document(file), name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto list = app::CommList::parse(fuzz::text(data, size));
    if (!list) return 0;
    const platform::Files files = fuzz::scratch().files();
    fuzz::scratch().removeDocument("app.sqlite");
    fuzz::scratch().removeDocument("prod.sqlite");

    const shell::SearchResultSet set = shell::storeSearchReply(files, list->items());
    std::map<std::string, std::string> merchants;  // as -> nom, the later item winning
    std::set<std::string> products;
    std::size_t hits = 0;
    for (const auto& item : list->items()) {
        const std::string type = typeOf(item);
        if (type == "comm") {
            // As the merchant cache reads the merchant its named fields give: `nom` is its first value.
            if (auto values = app::merchantValues(app::merchantArrayOfNamed(item)))
                merchants[(*values)[app::kValueOfAsnumber]] = (*values)[0];
            ++hits;
        } else if (type == "prod") {
            // As the product table writes its number.
            if (auto row = app::productRow(item)) products.insert(app::sqlText((*row)[0]));
            ++hits;
        } else if (type == "iscategory") {
            ++hits;
        }
    }
    // No deal store exists, so deal items give no hit.
    fuzz::check(set.hits.size() == hits, "one hit per merchant, product and header item");

    const auto merchantRows = table("app.sqlite", "mycommerces");
    fuzz::check(merchantRows.size() == merchants.size(), "one merchant row per merchant of the reply");
    for (const auto& row : merchantRows) {
        auto as = row.find("asnumber");
        fuzz::check(as != row.end() && merchants.count(as->second), "the merchant rows are the reply's",
                    fuzz::describe(row));
        auto nom = row.find("nom");
        fuzz::check(nom != row.end() && nom->second == merchants.at(as->second),
                    "a merchant row holds the item's values", fuzz::describe(row));
    }
    const auto productRows = table("prod.sqlite", "myproduits");
    std::set<std::string> storedProducts;
    for (const auto& row : productRows) {
        auto num = row.find("prodnum");
        fuzz::check(num != row.end(), "a product row has its number", fuzz::describe(row));
        fuzz::check(storedProducts.insert(num->second).second, "one row per product", fuzz::describe(row));
    }
    fuzz::check(storedProducts == products, "the product rows are the reply's");

    const shell::SearchResultSet again = shell::storeSearchReply(files, list->items());
    fuzz::check(again.hits.size() == set.hits.size(), "the same reply gives the same hits");
    fuzz::check(table("app.sqlite", "mycommerces") == merchantRows &&
                    table("prod.sqlite", "myproduits") == productRows,
                "storing twice changes nothing");
    return 0;
}
