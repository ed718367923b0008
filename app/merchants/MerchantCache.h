#pragma once

// The merchant cache: the table `mycommerces` of `app.sqlite` in the documents directory, which
// holds the merchants last fetched. Screens ask a merchant script, store its reply here with one of
// the routines below, then read the rows back to render.
//
// A reply is stored only when it is what the merchant scripts send: a JSON object holding a
// CommList of MerchantArray items (headings of the advanced search are skipped). Any other reply,
// or a reply holding one unreadable item, is a failed request: nothing is written and the cache
// stays as it was. Each routine runs in one transaction, so a refill never leaves a half-filled
// cache behind.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/merchants/MerchantRecord.h"
#include "app/sync/CommList.h"
#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace app {

inline constexpr const char* kMerchantFile = "app.sqlite";
inline constexpr const char* kMerchantTable = "mycommerces";

// What storing a reply gave: ok with the number of merchant items stored, or the reason nothing was.
struct MerchantStoreResult {
    bool ok = false;
    std::string error;
    std::size_t stored = 0;
    explicit operator bool() const { return ok; }
};

// The merchant items of a reply's list, in CommList order; headings are left out. Nullopt when one
// of its items is neither a merchant nor a heading.
std::optional<std::vector<platform::Json>> merchantItems(const CommList& list, std::string* why = nullptr);

// Creates the table with its 31 columns when it does not exist.
platform::DbStatus createCommerceTable(platform::Database& db);

// Writes one merchant into the row of its `asnumber` on an open connection: a new row when there is
// none, else every column but `id` and `asnumber` of the rows with that key is updated (their `id`
// stays). The item must be a merchant (see merchantItemKind).
platform::DbStatus storeCommerce(platform::Database& db, const platform::Json& item);
// The same for values already in column order (the menu search maps its named fields onto them).
platform::DbStatus storeCommerceValues(platform::Database& db, const MerchantValues& values);

// The routines take the reply's body as it came; text that is not a JSON object is a failed
// request. The overloads on a CommList serve callers that decoded the reply already.

// The merchant refill: the table is deleted, created anew and filled with every item of the reply.
// A reply that holds one `asnumber` twice leaves one row with the later values. With a map, the
// open state of every item goes into it under the item's number once the reply is stored.
MerchantStoreResult refillCommerces(const platform::Files& files, std::string_view body,
                                    OpenStateMap* openStates = nullptr);
MerchantStoreResult refillCommerces(const platform::Files& files, const CommList& reply,
                                    OpenStateMap* openStates = nullptr);

// The single-merchant refill: the table is deleted, created anew and holds the reply's first item
// only (none when the reply is empty).
MerchantStoreResult refillOneCommerce(const platform::Files& files, std::string_view body);
MerchantStoreResult refillOneCommerce(const platform::Files& files, const CommList& reply);

// The merchant upsert: the table is created when missing and every item stored; other merchants
// stay. With a map, the open states go into it; with `detail`, the detail fields of the reply's
// first merchant (the merchant detail asks for one) go into it.
struct UpsertOptions {
    OpenStateMap* openStates = nullptr;
    MerchantDetailFields* detail = nullptr;
    bool catalogueOn = false;  // whether the detail fields take the catalogue terms
};
MerchantStoreResult upsertCommerces(const platform::Files& files, std::string_view body,
                                    UpsertOptions options = {});
MerchantStoreResult upsertCommerces(const platform::Files& files, const CommList& reply,
                                    UpsertOptions options = {});

// A refill from merchants already in column order (the menu search's hits): the table is deleted,
// created anew and filled with them, in one transaction.
MerchantStoreResult refillCommerceValues(const platform::Files& files,
                                         const std::vector<MerchantValues>& merchants);

// Readers. The row of a merchant (nullopt when it is not cached or the table does not exist yet);
// every row, in table order.
std::optional<platform::DbRow> readCommerce(const platform::Files& files, const std::string& asnumber);
std::vector<platform::DbRow> readCommerces(const platform::Files& files);

}  // namespace app
