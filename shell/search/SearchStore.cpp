#include "shell/search/SearchStore.h"

#include "shell/search/SearchTables.h"

#include "app/merchants/MerchantCache.h"
#include "app/store/StoreFile.h"
#include "app/store/TableWriter.h"

#include <iterator>
#include <string>
#include <utility>

namespace shell {

namespace {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

Database openDocument(const platform::Files& files, std::string_view name) {
    auto db = Database::open(files.path(platform::Dir::Documents, name));
    return db ? std::move(db.value) : Database();
}

std::optional<DealRow> lastDealRow(Database& deals, const Json& item) {
    if (!deals.isOpen()) return std::nullopt;
    auto rows = deals.query("SELECT * FROM mybonsplans WHERE bpnum = ? ORDER BY id",
                            {platform::jsonText(item, "ID")});
    if (!rows || rows.value.empty()) return std::nullopt;
    return rows.value.back();
}

}  // namespace

DbStatus ensureProductTable(Database& db) {
    return app::createProductTable(db);
}

const std::vector<std::string_view>& searchProductColumns() {
    return app::productColumnsButShop();
}

app::Row searchProductRow(const Json& item) {
    app::Row row = app::productRow(item).value_or(app::Row(app::kProductColumns.size()));
    row.pop_back();
    return row;
}

SearchResultSet storeSearchReply(const platform::Files& files, const std::vector<Json>& items) {
    SearchResultSet out;
    // The deal store is only read: a missing file is no deal at all, not a new empty file.
    Database deals =
        files.exists(platform::Dir::Documents, "bp.sqlite") ? openDocument(files, "bp.sqlite") : Database();

    // The merchants go through the merchant cache's refill, their named fields mapped onto the
    // positions of its items; the products through the product table's upsert. A store that fails
    // only leaves its writes out, and a row that fails only itself.
    std::vector<app::Row> merchants, products;
    for (const Json& item : items) {
        const std::string type = platform::jsonText(item, "type");
        if (type == "comm") {
            if (auto values = app::namedMerchantValues(item))
                merchants.emplace_back(std::make_move_iterator(values->begin()),
                                       std::make_move_iterator(values->end()));
            SearchHit hit = merchantHit(item);
            out.openStates[hit.comnum] = openStateOf(item);
            out.hits.push_back(std::move(hit));
        } else if (type == "prod") {
            // The cache finds a product by its number only: one without is listed, not stored.
            if (auto row = app::productRow(item)) products.push_back(std::move(*row));
            out.hits.push_back(productHit(item));
        } else if (type == "bonplan") {
            if (auto row = lastDealRow(deals, item)) out.hits.push_back(dealHit(*row));
        } else if (type == "iscategory") {
            out.hits.push_back(headerHit(item));
        }
    }
    (void)app::refillCommerceRows(files, merchants);
    (void)app::storeProductRows(files, products, /*keepShop=*/true);
    return out;
}

}  // namespace shell
