#pragma once

// The merchant cache: the table `mycommerces` of `app.sqlite` in the documents directory, which
// holds the merchants last fetched. Screens ask a merchant script, store its reply here with one of
// the routines below, then read the rows back to render.
//
// A reply is stored when it is what the merchant scripts send: a JSON object holding a CommList of
// MerchantArray items (headings of the advanced search are skipped). Any other reply is a failed
// request: nothing is written and the cache stays as it was. Every merchant item that reads is
// stored; an item that does not read is left out, and the row of its `asnumber`, where that reads,
// stays as it was (a refill keeps it too). Each routine runs in one transaction, so a refill never
// leaves a half-filled cache behind; a merchant whose statement fails is left out and the others
// are stored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/merchants/MerchantRecord.h"
#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/CommList.h"
#include "app/sync/ReplyItems.h"
#include "platform/data/Json.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace app {

inline constexpr const char* kMerchantFile = "app.sqlite";

// The table `mycommerces`: the 31 columns of kMerchantColumns, keyed by `asnumber`; an update
// writes every column but `id` and `asnumber`.
extern const Table kCommerceTable;

// What storing a reply gave: ok with the number of merchant items stored, or the reason nothing was.
using MerchantStoreResult = StoreResult;

// The merchant items of a reply's list, in CommList order; headings are left out, and of an item
// that is neither a merchant nor a heading only its `asnumber` (position 14) is kept, where it reads.
using MerchantItems = ReplyItems<platform::Json>;
MerchantItems merchantItems(const CommList& list);
// The same from a list given away: its items are moved, not copied.
MerchantItems merchantItems(CommList&& list);

// Creates the table with its 31 columns when it does not exist (and the index of `asnumber`).
platform::DbStatus createCommerceTable(platform::Database& db);
// The same in app.sqlite (made when missing): a screen that reads the cache after a failed request
// finds an empty table rather than none.
bool ensureCommerceTable(const platform::Files& files);

// The row of a merchant item in column order (positions 2, 3, 5, 4, 6 to 29, 1, 30); nullopt unless
// the item is a merchant (see merchantItemKind).
std::optional<Row> commerceRow(const platform::Json& item);

// Writes one merchant into the row of its `asnumber` on an open connection: a new row when there is
// none, else every column but `id` and `asnumber` of the rows with that key is updated (their `id`
// stays). The item must be a merchant.
platform::DbStatus storeCommerce(platform::Database& db, const platform::Json& item);

// The routines take the reply's body as it came; text that is not a JSON object is a failed
// request. The overloads on a CommList serve callers that decoded the reply already.

// The merchant refill: the table is deleted, created anew and filled with every item of the reply
// (the rows of the items that did not read put back as they were). A reply that holds one
// `asnumber` twice leaves one row with the later values. With a map, the open state of every
// merchant stored goes into it under the item's number once the reply is stored.
MerchantStoreResult refillCommerces(const platform::Files& files, std::string_view body,
                                    OpenStateMap* openStates = nullptr);
MerchantStoreResult refillCommerces(const platform::Files& files, const CommList& reply,
                                    OpenStateMap* openStates = nullptr);

// The single-merchant refill: the table is deleted, created anew and holds the reply's first
// merchant only (none when the reply is empty), beside the rows kept for items that did not read.
MerchantStoreResult refillOneCommerce(const platform::Files& files, std::string_view body);
MerchantStoreResult refillOneCommerce(const platform::Files& files, const CommList& reply);

// The merchant upsert: the table is created when missing and every item stored; other merchants
// stay. With a map, the open states go into it; with `detail`, the detail fields of the reply's
// first merchant (the merchant detail asks for one) go into it.
struct UpsertOptions {
    OpenStateMap* openStates = nullptr;
    MerchantDetailFields* detail = nullptr;
    bool catalogueOn = false;  // whether the detail fields take the catalogue terms
    // The advanced search's refresh: a merchant already cached keeps its `id`, `comnum` and
    // `instagram` and has `nom` to `fbid` refreshed; a new one is stored with `instagram` "--",
    // whatever the item holds at position 30.
    bool keepNumberAndInstagram = false;
};
MerchantStoreResult upsertCommerces(const platform::Files& files, std::string_view body,
                                    UpsertOptions options = {});
MerchantStoreResult upsertCommerces(const platform::Files& files, const CommList& reply,
                                    UpsertOptions options = {});

// The refill from MerchantArray items already taken from a reply (the menu search's merchant hits,
// whose named fields it maps onto the positions): as refillCommerces.
MerchantStoreResult refillCommerces(const platform::Files& files, const MerchantItems& items,
                                    OpenStateMap* openStates = nullptr);

// The refill from the rows of merchants already read (commerceRow), none of them left out.
MerchantStoreResult refillCommerceRows(const platform::Files& files, const std::vector<Row>& rows);

// Readers. The row of a merchant (nullopt when it is not cached or the table does not exist yet);
// every row, in table order.
std::optional<platform::DbRow> readCommerce(const platform::Files& files, const std::string& asnumber);
std::vector<platform::DbRow> readCommerces(const platform::Files& files);
// The rows whose `asnumber` is one of the keys (bound as values), each row once.
std::vector<platform::DbRow> readCommercesOf(const platform::Files& files, std::vector<std::string> keys);

}  // namespace app
