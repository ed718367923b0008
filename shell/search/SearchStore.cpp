#include "shell/search/SearchStore.h"

#include "shell/search/SearchTables.h"

#include "app/merchants/MerchantCache.h"

#include <string>
#include <utility>

namespace shell {

namespace {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

// The key of the search item each merchant column is written from.
constexpr std::array<std::string_view, 30> kMerchantKeys{
    "nom",         "adresse",  "ville",    "cp",         "tel",       "cat1",       "cat2",       "lat",
    "lon",         "adherent", "cheque",   "parking",    "as",        "photo",      "photo2",     "photo3",
    "description", "horaires", "site",     "mail",       "ext_photo", "ext_photo2", "ext_photo3", "FidCol",
    "FidInd",      "FidCom",   "facebook", "idFacebook", "ID",        "insta"};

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

std::string insertSql(std::string_view table, const std::vector<std::string_view>& columns) {
    std::string sql = "INSERT INTO " + std::string(table) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        sql += (i ? ", " : "") + std::string(columns[i]);
        marks += i ? ", ?" : "?";
    }
    return sql + ") VALUES (" + marks + ")";
}

std::string updateSql(std::string_view table, const std::vector<std::string_view>& columns,
                      std::string_view key) {
    std::string sql = "UPDATE " + std::string(table) + " SET ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + std::string(columns[i]) + " = ?";
    return sql + " WHERE " + std::string(key) + " = ?";
}

// Inserts the row when no row has `key` = keyValue, else updates every one of them with the
// columns but those in `keepOnUpdate`.
DbStatus upsert(Database& db, std::string_view table, std::string_view key, const SqlValue& keyValue,
                const std::vector<std::pair<std::string_view, SqlValue>>& values,
                std::string_view keepOnUpdate = {}) {
    auto found =
        db.query("SELECT id FROM " + std::string(table) + " WHERE " + std::string(key) + " = ?", {keyValue});
    if (!found) return DbStatus::failure(found.error);
    std::vector<std::string_view> columns;
    std::vector<SqlValue> params;
    for (const auto& [column, value] : values) {
        if (!found.value.empty() && column == keepOnUpdate) continue;
        columns.push_back(column);
        params.push_back(value);
    }
    if (found.value.empty()) return db.run(insertSql(table, columns), params);
    params.push_back(keyValue);
    return db.run(updateSql(table, columns, key), params);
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

}  // namespace

DbStatus recreateMerchantTable(Database& db) {
    if (auto dropped = db.exec("DROP TABLE IF EXISTS mycommerces"); !dropped) return dropped;
    return app::createCommerceTable(db);
}

DbStatus ensureProductTable(Database& db) {
    return app::createProductTable(db);
}

DbStatus storeMerchantItem(Database& db, const Json& item) {
    // The cache finds a merchant by its `asnumber` only: an item without one is not stored (each
    // would add a row that nothing can reach, one more at every search).
    const std::string asnumber = platform::jsonText(item, "as");
    if (asnumber.empty()) return DbStatus::failure("merchant item without as");
    std::vector<std::pair<std::string_view, SqlValue>> values;
    // The app's column list starts with `id`, which the table numbers itself.
    for (std::size_t i = 0; i < kMerchantKeys.size(); ++i)
        values.emplace_back(app::kMerchantColumns[i + 1], received(platform::jsonAt(item, kMerchantKeys[i])));
    return upsert(db, "mycommerces", "asnumber", asnumber, values, "asnumber");
}

DbStatus storeProductItem(Database& db, const Json& item) {
    auto at = [&item](std::string_view key) { return received(platform::jsonAt(item, key)); };
    // An appointment button: an object with its text and address, or 0 for none.
    const Json* rdv = platform::jsonAt(item, "rdv");
    const bool hasRdv = rdv && rdv->is_object();
    const SqlValue rdvText = hasRdv ? received(platform::jsonAt(*rdv, "texteBtn")) : SqlValue("0");
    const SqlValue rdvLien = hasRdv ? received(platform::jsonAt(*rdv, "lien")) : SqlValue("0");
    const std::vector<std::pair<std::string_view, SqlValue>> values{
        {"prodnum", at("idProd")},
        {"nom", at("nomProd")},
        {"prix", at("prixProd")},
        {"texte", at("descProd")},
        {"asnumber", at("asCom")},
        {"nomcomm", at("nomCom")},
        {"latitude", at("latCom")},
        {"longitude", at("lonCom")},
        {"photo", at("photoProd")},
        {"cat", at("idCat")},
        {"sscat", at("idSscat")},
        {"catnom", at("nomCat")},
        {"sscatnom", at("nomSscat")},
        {"photo2", at("photoProd2")},
        {"photo3", at("photoProd3")},
        {"ext", at("ext_photoProd")},
        {"ext2", at("ext_photoProd2")},
        {"ext3", at("ext_photoProd3")},
        {"thumb", at("th_photoProd")},
        {"thumb2", at("th_photoProd2")},
        {"thumb3", at("th_photoProd3")},
        {"condCatalog", at("condCatalog")},
        {"Catalogsurplace", at("CatalogSurplace")},
        {"Cataloglivraison", at("Cataloglivraison")},
        {"Catalogautre", at("Catalogautre")},
        {"rdvText", rdvText},
        {"rdvLien", rdvLien},
        {"mailCom", at("mailCom")},
        {"activDeclin", receivedOr(item, "activDeclin", "0")},
        {"activStock", receivedOr(item, "activStock", "0")},
        {"prixLabel", receivedOr(item, "prixLabel", "")},
        {"promo", at("promo")},
        {"prixBarre", receivedOr(item, "prixBarre", "")},
    };
    return upsert(db, "myproduits", "prodnum", platform::jsonText(item, "idProd"), values);
}

SearchResultSet storeSearchReply(const platform::Files& files, const std::vector<Json>& items) {
    SearchResultSet out;
    Database merchants = openDocument(files, "app.sqlite");
    Database products = openDocument(files, "prod.sqlite");
    // The deal store is only read: a missing file is no deal at all, not a new empty file.
    Database deals =
        files.exists(platform::Dir::Documents, "bp.sqlite") ? openDocument(files, "bp.sqlite") : Database();

    // One transaction per store. A statement that fails is skipped and the others still commit; a
    // store that cannot be opened only leaves its writes out.
    (void)merchants.exec("BEGIN");
    (void)products.exec("BEGIN");
    (void)recreateMerchantTable(merchants);
    (void)ensureProductTable(products);
    for (const Json& item : items) {
        const std::string type = platform::jsonText(item, "type");
        if (type == "comm") {
            (void)storeMerchantItem(merchants, item);
            SearchHit hit = merchantHit(item);
            out.openStates[hit.comnum] = openStateOf(item);
            out.hits.push_back(std::move(hit));
        } else if (type == "prod") {
            (void)storeProductItem(products, item);
            out.hits.push_back(productHit(item));
        } else if (type == "bonplan") {
            if (auto row = lastDealRow(deals, item)) out.hits.push_back(dealHit(*row));
        } else if (type == "iscategory") {
            out.hits.push_back(headerHit(item));
        }
    }
    (void)merchants.exec("COMMIT");
    (void)products.exec("COMMIT");
    return out;
}

}  // namespace shell
