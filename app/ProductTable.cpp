/*
 * Turns product items from the server's JSON into rows of text and stores them by upsert, keyed by
 * product number. A reply's text is parsed into a list, productRow builds a row from each usable
 * item, and storeProductRows writes the rows through one prepared writer. Values are matched to
 * columns by position alone, so the order in which productRow appends them must follow
 * kProductColumns. The key passes through productText like the other values, so 12.0 and "12" name
 * the same product.
 */
#include "app/ProductTable.h"

#include <array>
#include <charconv>
#include <vector>

#include "app/store/TableWriter.h"

namespace app {

const Table kProductTable{
    .name = "myproduits", .columns = {kProductColumns.begin(), kProductColumns.end()}, .key = {"prodnum"}};

platform::DbStatus createProductTable(platform::Database& db) {
    return prepareTable(db, kProductTable);
}

// False means that the file did not open or that the table could not be made again.
bool resetProductTable(const platform::Files& files) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, kProductFile));
    if (!db) return false;
    return recreateTable(db.value, kProductTable).ok;
}

// Only floating-point numbers are formatted here. The general format with precision 14 drops
// trailing zeros and rounding noise: 12.50 becomes "12.5" and 0.1 + 0.2 becomes "0.3". Large
// values take an exponent, 1e15 giving "1e+15".
std::string productText(const platform::Json& value) {
    if (!value.is_number_float()) return platform::jsonText(value);
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.get<double>(),
                                      std::chars_format::general, 14);
    if (error != std::errc()) return {};
    return std::string(buffer.data(), end);
}

namespace {

using platform::Json;
using platform::SqlValue;

// The reply's name of each column after `prodnum`, in column order; `rdv` gives two columns.
constexpr std::array<std::string_view, 24> kLeadFields{
    "nomProd",       "prixProd",      "descProd",      "asCom",           "nomCom",           "latCom",
    "lonCom",        "photoProd",     "idCat",         "idSscat",         "nomCat",           "nomSscat",
    "photoProd2",    "photoProd3",    "ext_photoProd", "ext_photoProd2",  "ext_photoProd3",   "th_photoProd",
    "th_photoProd2", "th_photoProd3", "condCatalog",   "CatalogSurplace", "Cataloglivraison", "Catalogautre"};

// NULL keeps a field that was not found apart from one received as an empty text.
SqlValue received(const Json& item, std::string_view key) {
    const Json* value = platform::jsonAt(item, key);
    if (!value) return nullptr;
    return productText(*value);
}

// The fallback replaces only a field that is not found; an empty text received is stored empty.
SqlValue receivedOr(const Json& item, std::string_view key, const char* fallback) {
    const Json* value = platform::jsonAt(item, key);
    return value ? productText(*value) : std::string(fallback);
}

}  // namespace

// Appends the number, 24 leading fields, two appointment values and seven more, 34 in all. A new
// column needs its value at the same place here and in kProductColumns. `siteMarchand` must stay
// last in both, because storing with keepShop cuts off the last column and the last value.
std::optional<Row> productRow(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    const Json* number = platform::jsonAt(item, "idProd");
    // The key is tested as the text that would be stored, so an empty text is refused along with
    // an absent or null number.
    if (!number || number->is_null() || productText(*number).empty()) return std::nullopt;
    Row row;
    row.reserve(kProductColumns.size());
    row.emplace_back(productText(*number));
    for (std::string_view field : kLeadFields) row.push_back(received(item, field));
    // An appointment button: an object with its label and address; 0, anything else, or an object
    // lacking one of the two is none (a button with no label or nowhere to go cannot be offered).
    const Json* rdv = platform::jsonAt(item, "rdv");
    const bool button =
        rdv && rdv->is_object() && platform::jsonAt(*rdv, "texteBtn") && platform::jsonAt(*rdv, "lien");
    // Both branches append two values; with fewer, `mailCom` and everything after it would slide
    // into the wrong columns.
    if (button) {
        row.push_back(received(*rdv, "texteBtn"));
        row.push_back(received(*rdv, "lien"));
    } else {
        row.emplace_back(std::string("0"));
        row.emplace_back(std::string("0"));
    }
    row.push_back(received(item, "mailCom"));
    row.push_back(receivedOr(item, "activDeclin", "0"));
    row.push_back(receivedOr(item, "activStock", "0"));
    row.push_back(receivedOr(item, "prixLabel", ""));
    row.push_back(received(item, "promo"));
    row.push_back(receivedOr(item, "prixBarre", ""));
    row.push_back(receivedOr(item, "siteMarchand", ""));
    return row;
}

// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid.
const std::vector<std::string_view>& productColumnsButShop() {
    static const std::vector<std::string_view> columns(kProductColumns.begin(), kProductColumns.end() - 1);
    return columns;
}

StoreResult storeProductRows(const platform::Files& files, const std::vector<Row>& rows, bool keepShop) {
    return storeInFile(files.path(platform::Dir::Documents, kProductFile),
                       [&](platform::Database& tx, StoreResult& result) {
                           // The table is made before the writer is prepared for it, and a failure
                           // here ends the work before any row is written.
                           if (auto made = createProductTable(tx); !made) return made;
                           TableWriter::Options options;
                           if (keepShop) options.columns = productColumnsButShop();
                           auto writer = TableWriter::prepare(tx, kProductTable, std::move(options));
                           if (!writer) return platform::DbStatus::failure(writer.error);
                           if (!keepShop) {
                               return writeRows(writer.value, rows, result);
                           }
                           // The rows without their last value, referred to where they are.
                           std::vector<RowRefs> lead;
                           lead.reserve(rows.size());
                           for (const Row& row : rows) {
                               // The references point into `rows`, which must stay alive and
                               // unchanged until writeRowRefs returns. An empty row is left as it
                               // is, since removing the last element of an empty container is
                               // undefined.
                               RowRefs refs = refsOf(row);
                               if (!refs.empty()) refs.pop_back();
                               lead.push_back(std::move(refs));
                           }
                           return writeRowRefs(writer.value, lead, result);
                       });
}

StoreResult upsertProducts(const platform::Files& files, const CommList& reply, ProductItems which) {
    std::vector<Row> rows;
    for (const Json& item : reply) {
        if (auto row = productRow(item)) rows.push_back(std::move(*row));
        // Stops after the first item even when it gave no row, so a later item never stands in for
        // it.
        if (which == ProductItems::FirstOnly) break;
    }
    return storeProductRows(files, rows);
}

std::optional<StoreResult> upsertProducts(const platform::Files& files, std::string_view body,
                                          ProductItems which) {
    // An unreadable reply returns before prod.sqlite is touched, while a readable list with no
    // usable item still goes on to storeProductRows, with no rows.
    auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    return upsertProducts(files, *list, which);
}

ContentRequest oneProductRequest(const std::string& prodnum) {
    return {.script = "json_prod_multiV.php", .tail = {{"idprod", prodnum}}};
}

std::optional<platform::DbRow> readProduct(const platform::Files& files, const std::string& prodnum) {
    if (!files.exists(platform::Dir::Documents, "prod.sqlite")) return std::nullopt;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, "prod.sqlite"));
    if (!db || !db.value.tableExists(kProductTable.name)) return std::nullopt;
    // The number is bound as a parameter, so quotes in it need no escaping. Ordering by `id` is
    // what makes the front row the first stored.
    auto rows = db.value.query("SELECT * FROM myproduits WHERE prodnum = ? ORDER BY id", {prodnum});
    if (!rows || rows.value.empty()) return std::nullopt;
    return rows.value.front();
}

}  // namespace app
