#include "app/merchants/MerchantCache.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>
#include <variant>

#include "app/store/TableWriter.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;

namespace {

std::vector<std::string_view> valueColumns() {
    return {kMerchantColumns.begin() + 1, kMerchantColumns.end()};
}

MerchantStoreResult failed(std::string why) {
    MerchantStoreResult r;
    r.error = std::move(why);
    return r;
}

constexpr const char* kNotAList = "the reply is not a merchant list";

std::optional<CommList> decode(std::string_view body, std::string& why) {
    auto list = CommList::parse(body);
    if (!list) why = kNotAList;
    return list;
}

// The position of `instagram` among a row's values.
constexpr std::size_t kValueOfInstagram = 29;

std::vector<Row> rowsOf(const std::vector<Json>& items, bool noInstagram = false) {
    std::vector<Row> rows;
    rows.reserve(items.size());
    for (const auto& item : items) {
        rows.push_back(*commerceRow(item));
        if (noInstagram) rows.back()[kValueOfInstagram] = std::string("--");
    }
    return rows;
}

// Stores the rows into the cache file in one transaction. A refill empties the table first,
// keeping the rows of the keys of the items that did not read; an upsert creates it when missing.
// With `keepIdentity` the rows are written through the description that keeps `comnum` and
// `instagram` on update, and a new row's `instagram` is "--".
MerchantStoreResult storeRows(const platform::Files& files, const std::vector<RowRefs>& rows,
                              const KeySet& unreadableKeys, bool refill, bool keepIdentity = false);

MerchantStoreResult storeRows(const platform::Files& files, const std::vector<Row>& rows,
                              const KeySet& unreadableKeys, bool refill, bool keepIdentity = false) {
    std::vector<RowRefs> refs;
    refs.reserve(rows.size());
    for (const Row& row : rows) refs.push_back(refsOf(row));
    return storeRows(files, refs, unreadableKeys, refill, keepIdentity);
}

// The references to a merchant's values, in column order.
RowRefs refsOf(const MerchantTexts& values) {
    RowRefs refs;
    refs.reserve(kMerchantColumns.size() - 1);
    for (std::size_t i = 0; i + 1 < kMerchantColumns.size(); ++i) refs.emplace_back(values[i]);
    return refs;
}

MerchantStoreResult storeItems(const platform::Files& files, const MerchantItems& items, bool refill,
                               bool keepIdentity = false) {
    return storeRows(files, rowsOf(items.items, keepIdentity), items.unreadableKeys, refill, keepIdentity);
}

}  // namespace

const Table kCommerceTable{.name = "mycommerces", .columns = valueColumns(), .key = {"asnumber"}};

namespace {

// The same table as the advanced search refreshes it.
const Table kCommerceRefreshTable{.name = "mycommerces",
                                  .columns = valueColumns(),
                                  .key = {"asnumber"},
                                  .keptOnUpdate = {"comnum", "instagram"}};

// The keys whose rows a refill keeps: those of the items that did not read, unless another item of
// the reply gives that merchant anew (then its row is written from that item, in the reply's order,
// so the same reply stored twice gives the same rows).
KeySet keptOnRefill(const KeySet& unreadableKeys, const std::vector<RowRefs>& rows) {
    KeySet keep = unreadableKeys;
    if (keep.empty()) return keep;
    for (const RowRefs& row : rows) {
        if (const auto* number = std::get_if<std::string_view>(&row[kValueOfAsnumber])) {
            if (auto it = keep.find(*number); it != keep.end()) keep.erase(it);
        }
    }
    return keep;
}

MerchantStoreResult storeRows(const platform::Files& files, const std::vector<RowRefs>& rows,
                              const KeySet& unreadableKeys, bool refill, bool keepIdentity) {
    const Table& table = keepIdentity ? kCommerceRefreshTable : kCommerceTable;
    const KeySet keep = refill ? keptOnRefill(unreadableKeys, rows) : KeySet{};
    return storeInFile(files.path(platform::Dir::Documents, kMerchantFile),
                       [&](Database& tx, StoreResult& r) {
                           TableWriter::Options options;
                           if (refill) {
                               auto kept = recreateTable(tx, kCommerceTable, "asnumber", keep);
                               if (!kept) return DbStatus::failure(kept.error);
                               options.emptied = true;
                               options.present = std::move(kept.value);
                           } else if (auto made = createCommerceTable(tx); !made) {
                               return made;
                           }
                           auto writer = TableWriter::prepare(tx, table, std::move(options));
                           if (!writer) return DbStatus::failure(writer.error);
                           return writeRowRefs(writer.value, rows, r);
                       });
}

void fillOpenStates(const std::vector<Json>& items, OpenStateMap* openStates) {
    if (!openStates) return;
    for (const auto& item : items) (*openStates)[platform::jsonText(item[0])] = readOpenState(item);
}

template <class List>
MerchantItems itemsOf(List& list) {
    MerchantItems out;
    out.items.reserve(list.size());
    for (auto& item : list) {
        switch (merchantItemKind(item)) {
            case MerchantItemKind::Merchant:
                // Moved out of a list the caller gave away, copied out of one it keeps.
                if constexpr (std::is_const_v<List>) {
                    out.items.push_back(item);
                } else {
                    out.items.push_back(std::move(item));
                }
                break;
            case MerchantItemKind::Heading:
                break;
            case MerchantItemKind::Invalid:
                ++out.unreadable;
                if (auto key = merchantKeyOf(item)) out.unreadableKeys.insert(std::move(*key));
                break;
        }
    }
    return out;
}

}  // namespace

MerchantItems merchantItems(const CommList& list) {
    return itemsOf(list);
}

MerchantItems merchantItems(CommList&& list) {
    std::vector<Json> items = std::move(list).release();
    return itemsOf(items);
}

DbStatus createCommerceTable(Database& db) {
    return prepareTable(db, kCommerceTable);
}

std::optional<Row> commerceRow(const Json& item) {
    auto values = merchantValues(item);
    if (!values) return std::nullopt;
    return Row(std::make_move_iterator(values->begin()), std::make_move_iterator(values->end()));
}

DbStatus storeCommerce(Database& db, const Json& item) {
    auto row = commerceRow(item);
    if (!row) return DbStatus::failure("not a merchant item");
    auto writer = TableWriter::prepare(db, kCommerceTable);
    return writer ? writer.value.write(*row) : DbStatus::failure(writer.error);
}

MerchantStoreResult refillCommerces(const platform::Files& files, const MerchantItems& items,
                                    OpenStateMap* openStates) {
    auto result = storeItems(files, items, true);
    if (result) fillOpenStates(items.items, openStates);
    return result;
}

MerchantStoreResult refillCommerceRows(const platform::Files& files, const std::vector<Row>& rows) {
    return storeRows(files, rows, {}, true);
}

MerchantStoreResult refillCommerces(const platform::Files& files, const CommList& reply,
                                    OpenStateMap* openStates) {
    return refillCommerces(files, merchantItems(reply), openStates);
}

MerchantStoreResult refillOneCommerce(const platform::Files& files, const CommList& reply) {
    auto items = merchantItems(reply);
    // A merchant that an item of the reply gives in full keeps no row, whichever item is stored.
    for (const auto& item : items.items)
        if (auto key = merchantKeyOf(item)) items.unreadableKeys.erase(*key);
    if (items.items.size() > 1) items.items.resize(1);
    return storeItems(files, items, true);
}

MerchantStoreResult upsertCommerces(const platform::Files& files, const CommList& reply,
                                    UpsertOptions options) {
    const auto items = merchantItems(reply);
    auto result = storeItems(files, items, false, options.keepNumberAndInstagram);
    if (!result) return result;
    fillOpenStates(items.items, options.openStates);
    if (options.detail && !items.items.empty())
        *options.detail = readDetailFields(items.items.front(), options.catalogueOn);
    return result;
}

MerchantStoreResult refillCommerces(const platform::Files& files, std::string_view body,
                                    OpenStateMap* openStates) {
    // Read as the text streams, each item into its values as soon as it ends: a category can hold
    // thousands of merchants, and a document of the reply would cost more than storing it. The
    // same rules as the items of a decoded list. A text with no escape is bound where it lies in
    // the body, which outlives the store below; the others are kept in their merchant's slot, which
    // stays where it was made until the end.
    struct Slot {
        MerchantItemKind kind = MerchantItemKind::Invalid;
        MerchantTexts values;               // a merchant's
        CommerceOpenState state;            // a merchant's, when the caller asks for them
        std::optional<std::string> number;  // the `asnumber` of an item that did not read
    };
    auto slots = readFlatList<Slot>(
        body,
        [openStates](FlatItem& item, Slot& slot) {
            slot.kind = merchantItemKind(item);
            if (slot.kind == MerchantItemKind::Merchant) {
                if (openStates) slot.state = readOpenState(item);
                slot.values.take(item);
            } else if (slot.kind == MerchantItemKind::Invalid) {
                slot.number = merchantKeyOf(item);
            }
        },
        FlatTexts::InReply);
    if (!slots) return failed(kNotAList);
    KeySet unreadableKeys;
    std::vector<RowRefs> rows;
    rows.reserve(slots->size());
    for (std::size_t i = 0; i < slots->size(); ++i) {
        Slot& slot = (*slots)[i];
        if (slot.kind == MerchantItemKind::Merchant) rows.push_back(refsOf(slot.values));
        if (slot.number) unreadableKeys.insert(std::move(*slot.number));
    }
    auto result = storeRows(files, rows, unreadableKeys, true);
    if (!result || !openStates) return result;
    for (std::size_t i = 0; i < slots->size(); ++i) {
        Slot& slot = (*slots)[i];
        if (slot.kind == MerchantItemKind::Merchant)
            (*openStates)[std::string(slot.values[kValueOfComnum])] = std::move(slot.state);
    }
    return result;
}

MerchantStoreResult refillOneCommerce(const platform::Files& files, std::string_view body) {
    std::string why;
    auto list = decode(body, why);
    return list ? refillOneCommerce(files, *list) : failed(why);
}

MerchantStoreResult upsertCommerces(const platform::Files& files, std::string_view body,
                                    UpsertOptions options) {
    std::string why;
    auto list = decode(body, why);
    return list ? upsertCommerces(files, *list, options) : failed(why);
}

bool ensureCommerceTable(const platform::Files& files) {
    auto db = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    return db && createCommerceTable(db.value);
}

std::optional<platform::DbRow> readCommerce(const platform::Files& files, const std::string& asnumber) {
    auto opened = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    if (!opened || !opened.value.tableExists(kCommerceTable.name)) return std::nullopt;
    auto rows = opened.value.query("SELECT * FROM mycommerces WHERE asnumber = ? ORDER BY id", {asnumber});
    if (!rows || rows.value.empty()) return std::nullopt;
    return rows.value.front();
}

std::vector<platform::DbRow> readCommerces(const platform::Files& files) {
    auto opened = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    if (!opened || !opened.value.tableExists(kCommerceTable.name)) return {};
    auto rows = opened.value.query("SELECT * FROM mycommerces ORDER BY id");
    return rows ? rows.value : std::vector<platform::DbRow>{};
}

std::vector<platform::DbRow> readCommercesOf(const platform::Files& files, std::vector<std::string> keys) {
    std::vector<platform::DbRow> out;
    // A key named twice is asked once, so that no row comes back twice.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    if (keys.empty()) return out;
    auto opened = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    if (!opened || !opened.value.tableExists(kCommerceTable.name)) return out;
    // In batches, well under SQLite's limit of bound values in one statement.
    constexpr std::size_t kBatch = 500;
    for (std::size_t from = 0; from < keys.size(); from += kBatch) {
        const std::size_t n = std::min(kBatch, keys.size() - from);
        std::string sql = "SELECT * FROM mycommerces WHERE asnumber IN (";
        std::vector<platform::SqlValue> values;
        values.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            sql += i ? ",?" : "?";
            values.emplace_back(keys[from + i]);
        }
        sql += ") ORDER BY id";
        auto rows = opened.value.query(sql, values);
        if (!rows) continue;
        out.insert(out.end(), std::make_move_iterator(rows.value.begin()),
                   std::make_move_iterator(rows.value.end()));
    }
    return out;
}

}  // namespace app
