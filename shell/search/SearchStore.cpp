#include "shell/search/SearchStore.h"

#include "shell/search/SearchTables.h"

#include "app/merchants/MerchantCache.h"
#include "app/store/StoreFile.h"
#include "app/store/TableWriter.h"

#include <string>
#include <utility>

namespace shell {

namespace {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

// A value as received: absent stays NULL, anything else its text.
SqlValue received(const Json* value) {
    if (!value) return nullptr;
    return platform::jsonText(*value);
}

SqlValue receivedOr(const Json& item, std::string_view key, std::string fallback) {
    const Json* value = platform::jsonAt(item, key);
    if (!value) return fallback;
    return platform::jsonText(*value);
}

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

// The products into prod.sqlite, in one transaction, through the product table's upsert.
void storeProducts(const platform::Files& files, const std::vector<app::Row>& rows) {
    (void)app::storeInFile(
        files.path(platform::Dir::Documents, "prod.sqlite"), [&](Database& tx, app::StoreResult& result) {
            if (auto made = ensureProductTable(tx); !made) return made;
            auto writer =
                app::TableWriter::prepare(tx, app::kProductTable, {.columns = searchProductColumns()});
            if (!writer) return DbStatus::failure(writer.error);
            app::writeRows(writer.value, rows, result);
            return DbStatus{};
        });
}

}  // namespace

DbStatus ensureProductTable(Database& db) {
    return app::createProductTable(db);
}

const std::vector<std::string_view>& searchProductColumns() {
    static const std::vector<std::string_view> columns(app::kProductColumns.begin(),
                                                       app::kProductColumns.end() - 1);
    return columns;
}

app::Row searchProductRow(const Json& item) {
    auto at = [&item](std::string_view key) { return received(platform::jsonAt(item, key)); };
    // An appointment button: an object with its text and address, or 0 for none.
    const Json* rdv = platform::jsonAt(item, "rdv");
    const bool hasRdv = rdv && rdv->is_object();
    const SqlValue rdvText = hasRdv ? received(platform::jsonAt(*rdv, "texteBtn")) : SqlValue("0");
    const SqlValue rdvLien = hasRdv ? received(platform::jsonAt(*rdv, "lien")) : SqlValue("0");
    // In the order of searchProductColumns.
    return {at("idProd"),
            at("nomProd"),
            at("prixProd"),
            at("descProd"),
            at("asCom"),
            at("nomCom"),
            at("latCom"),
            at("lonCom"),
            at("photoProd"),
            at("idCat"),
            at("idSscat"),
            at("nomCat"),
            at("nomSscat"),
            at("photoProd2"),
            at("photoProd3"),
            at("ext_photoProd"),
            at("ext_photoProd2"),
            at("ext_photoProd3"),
            at("th_photoProd"),
            at("th_photoProd2"),
            at("th_photoProd3"),
            at("condCatalog"),
            at("CatalogSurplace"),
            at("Cataloglivraison"),
            at("Catalogautre"),
            rdvText,
            rdvLien,
            at("mailCom"),
            receivedOr(item, "activDeclin", "0"),
            receivedOr(item, "activStock", "0"),
            receivedOr(item, "prixLabel", ""),
            at("promo"),
            receivedOr(item, "prixBarre", "")};
}

SearchResultSet storeSearchReply(const platform::Files& files, const std::vector<Json>& items) {
    SearchResultSet out;
    // The deal store is only read: a missing file is no deal at all, not a new empty file.
    Database deals =
        files.exists(platform::Dir::Documents, "bp.sqlite") ? openDocument(files, "bp.sqlite") : Database();

    // The merchants go through the merchant cache's refill, their named fields mapped onto the
    // positions of its items; the products through the product table's upsert. A store that fails
    // only leaves its writes out, and a row that fails only itself.
    app::MerchantItems merchants;
    std::vector<app::Row> products;
    for (const Json& item : items) {
        const std::string type = platform::jsonText(item, "type");
        if (type == "comm") {
            Json merchant = app::merchantArrayOfNamed(item);
            if (app::merchantItemKind(merchant) == app::MerchantItemKind::Merchant) {
                merchants.items.push_back(std::move(merchant));
            } else {
                ++merchants.unreadable;
            }
            SearchHit hit = merchantHit(item);
            out.openStates[hit.comnum] = openStateOf(item);
            out.hits.push_back(std::move(hit));
        } else if (type == "prod") {
            // The cache finds a product by its number only: one without is listed, not stored.
            if (!platform::jsonText(item, "idProd").empty()) products.push_back(searchProductRow(item));
            out.hits.push_back(productHit(item));
        } else if (type == "bonplan") {
            if (auto row = lastDealRow(deals, item)) out.hits.push_back(dealHit(*row));
        } else if (type == "iscategory") {
            out.hits.push_back(headerHit(item));
        }
    }
    (void)app::refillCommerces(files, merchants);
    storeProducts(files, products);
    return out;
}

}  // namespace shell
