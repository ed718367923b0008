#pragma once

// The deal table `mybonsplans` of a deal slot's SQLite file: one DealRecord per row, identified by
// the pair (`bpnum`, `promo`), since one number may stand once as a deal and once as a promoted
// product.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace app {

struct DealRecord {
    std::string bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin;
    int64_t timestampfin = 0, timestampdbt = 0;  // the first and last day at 23:59:59 local time
    std::string theme, section, cat, sscat, photo2, photo3, promo;
};

// A DealArray item (19 positions, the twelfth not stored). Nullopt when the item is not such an
// array, its number or `promo` is missing, or one of its dates does not read.
std::optional<DealRecord> dealFromArray(const platform::Json& item);

// The deals of a reply: nullopt when it is not a CommList of DealArrays (one unreadable item
// makes the whole reply unreadable, so that a broken reply never replaces the cache).
std::optional<std::vector<DealRecord>> readDealList(std::string_view body);

// What storing one reply gave.
struct DealStoreResult {
    bool ok = false;
    std::string error;
    int unread = 0;  // unread rows of the table once the reply is stored (and purged)
};

class DealStore {
  public:
    static constexpr const char* kTable = "mybonsplans";

    // The slot's SQLite file (absolute path).
    explicit DealStore(std::string path) : path_(std::move(path)) {}

    // Creates the table with its 22 columns, or brings a table of an earlier version up to date:
    // the missing later columns are added, a missing `promo` is added as "0" on every row, and
    // rows whose `promo` is NULL are deleted.
    static platform::DbStatus prepareTable(platform::Database& db);

    // Stores the deals of one reply in one transaction: a new (`bpnum`, `promo`) is inserted
    // unread, a known one has every column but `id`, `bpnum` and `read` updated. With `purge`, the
    // deals whose last day ended before `nowEpoch` are deleted, then every row whose number is not
    // in the reply. A failing statement rolls the whole reply back.
    DealStoreResult store(const std::vector<DealRecord>& deals, bool purge, int64_t nowEpoch) const;

  private:
    std::string path_;
};

}  // namespace app
