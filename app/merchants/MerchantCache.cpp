#include "app/merchants/MerchantCache.h"

#include <functional>
#include <utility>

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

namespace {

std::string createSql() {
    std::string sql = "CREATE TABLE IF NOT EXISTS mycommerces (id INTEGER PRIMARY KEY";
    for (std::size_t i = 1; i < kMerchantColumns.size(); ++i) {
        sql += ", ";
        sql += kMerchantColumns[i];
    }
    return sql + ")";
}

std::string insertSql() {
    std::string names, marks;
    for (std::size_t i = 1; i < kMerchantColumns.size(); ++i) {
        names += (i > 1 ? ", " : "") + std::string(kMerchantColumns[i]);
        marks += i > 1 ? ", ?" : "?";
    }
    return "INSERT INTO mycommerces (" + names + ") VALUES (" + marks + ")";
}

// Every value column but `asnumber`, which selects the rows.
std::string updateSql() {
    std::string sets;
    for (std::size_t i = 1; i < kMerchantColumns.size(); ++i) {
        if (i - 1 == kValueOfAsnumber) continue;
        if (!sets.empty()) sets += ", ";
        sets += std::string(kMerchantColumns[i]) + " = ?";
    }
    return "UPDATE mycommerces SET " + sets + " WHERE asnumber = ?";
}

MerchantStoreResult failed(std::string why) {
    MerchantStoreResult r;
    r.error = std::move(why);
    return r;
}

std::optional<CommList> decode(std::string_view body, std::string& why) {
    auto list = CommList::parse(body);
    if (!list) why = "the reply is not a JSON object";
    return list;
}

// Opens the cache file; `reset` deletes and creates the table, else it is created when missing.
// Runs `store` inside one transaction on the open connection.
MerchantStoreResult withCache(const platform::Files& files, bool reset,
                              const std::function<std::size_t(Database&)>& store) {
    const std::string path = files.path(platform::Dir::Documents, kMerchantFile);
    if (path.empty()) return failed("no documents directory");
    auto opened = Database::open(path);
    if (!opened) return failed(opened.error);
    Database& db = opened.value;
    MerchantStoreResult result;
    std::string why;
    DbStatus done = db.transaction([&](Database& tx) {
        if (reset) {
            if (auto dropped = tx.exec("DROP TABLE IF EXISTS mycommerces"); !dropped) {
                why = dropped.error;
                return false;
            }
        }
        if (auto created = createCommerceTable(tx); !created) {
            why = created.error;
            return false;
        }
        result.stored = store(tx);
        return true;
    });
    if (!done) return failed(why.empty() ? done.error : why);
    result.ok = true;
    return result;
}

// Stores the items one by one; a statement that fails skips its item. Returns how many were stored.
std::size_t storeAll(Database& db, const std::vector<Json>& items) {
    std::size_t stored = 0;
    for (const auto& item : items) {
        if (storeCommerce(db, item)) ++stored;
    }
    return stored;
}

void fillOpenStates(const std::vector<Json>& items, OpenStateMap* openStates) {
    if (!openStates) return;
    for (const auto& item : items) (*openStates)[platform::jsonText(item[0])] = readOpenState(item);
}

}  // namespace

std::optional<std::vector<Json>> merchantItems(const CommList& list, std::string* why) {
    std::vector<Json> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        switch (merchantItemKind(list[i])) {
            case MerchantItemKind::Merchant:
                items.push_back(list[i]);
                break;
            case MerchantItemKind::Heading:
                break;
            case MerchantItemKind::Invalid:
                if (why) *why = "item " + CommList::key(static_cast<int>(i) + 1) + " is not a merchant";
                return std::nullopt;
        }
    }
    return items;
}

DbStatus createCommerceTable(Database& db) {
    return db.exec(createSql());
}

DbStatus storeCommerceValues(Database& db, const MerchantValues& values) {
    const std::string& asnumber = values[kValueOfAsnumber];
    auto found = db.query("SELECT id FROM mycommerces WHERE asnumber = ?", {asnumber});
    if (!found) return DbStatus::failure(found.error);
    std::vector<SqlValue> params;
    params.reserve(values.size());
    if (found.value.empty()) {
        for (const auto& v : values) params.emplace_back(v);
        return db.run(insertSql(), params);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != kValueOfAsnumber) params.emplace_back(values[i]);
    }
    params.emplace_back(asnumber);
    return db.run(updateSql(), params);
}

DbStatus storeCommerce(Database& db, const Json& item) {
    auto values = merchantValues(item);
    if (!values) return DbStatus::failure("not a merchant item");
    return storeCommerceValues(db, *values);
}

MerchantStoreResult refillCommerces(const platform::Files& files, const CommList& reply,
                                    OpenStateMap* openStates) {
    std::string why;
    auto items = merchantItems(reply, &why);
    if (!items) return failed(why);
    auto result = withCache(files, true, [&](Database& db) { return storeAll(db, *items); });
    if (result) fillOpenStates(*items, openStates);
    return result;
}

MerchantStoreResult refillOneCommerce(const platform::Files& files, const CommList& reply) {
    std::string why;
    auto items = merchantItems(reply, &why);
    if (!items) return failed(why);
    if (items->size() > 1) items->resize(1);
    return withCache(files, true, [&](Database& db) { return storeAll(db, *items); });
}

MerchantStoreResult upsertCommerces(const platform::Files& files, const CommList& reply,
                                    UpsertOptions options) {
    std::string why;
    auto items = merchantItems(reply, &why);
    if (!items) return failed(why);
    auto result = withCache(files, false, [&](Database& db) { return storeAll(db, *items); });
    if (!result) return result;
    fillOpenStates(*items, options.openStates);
    if (options.detail && !items->empty())
        *options.detail = readDetailFields(items->front(), options.catalogueOn);
    return result;
}

MerchantStoreResult refillCommerces(const platform::Files& files, std::string_view body,
                                    OpenStateMap* openStates) {
    std::string why;
    auto list = decode(body, why);
    return list ? refillCommerces(files, *list, openStates) : failed(why);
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

MerchantStoreResult refillCommerceValues(const platform::Files& files,
                                         const std::vector<MerchantValues>& merchants) {
    return withCache(files, true, [&](Database& db) {
        std::size_t stored = 0;
        for (const auto& m : merchants) {
            if (storeCommerceValues(db, m)) ++stored;
        }
        return stored;
    });
}

std::optional<platform::DbRow> readCommerce(const platform::Files& files, const std::string& asnumber) {
    auto opened = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    if (!opened || !opened.value.tableExists(kMerchantTable)) return std::nullopt;
    auto rows = opened.value.query("SELECT * FROM mycommerces WHERE asnumber = ? ORDER BY id", {asnumber});
    if (!rows || rows.value.empty()) return std::nullopt;
    return rows.value.front();
}

std::vector<platform::DbRow> readCommerces(const platform::Files& files) {
    auto opened = Database::open(files.path(platform::Dir::Documents, kMerchantFile));
    if (!opened || !opened.value.tableExists(kMerchantTable)) return {};
    auto rows = opened.value.query("SELECT * FROM mycommerces ORDER BY id");
    return rows ? rows.value : std::vector<platform::DbRow>{};
}

}  // namespace app
