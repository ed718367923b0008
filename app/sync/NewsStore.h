#pragma once

// The news table `myactualites` of a news slot's SQLite file: one NewsRecord per row, identified
// by `actunum`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"
#include "platform/store/Database.h"

namespace app {

struct NewsRecord {
    std::string actunum, titre, texte, photo;
    std::string ext;  // the item's last day, a blank-separated date
    std::string date_dbt;
    int64_t timestampdbt = 0;  // the first day at 23:59:59 local time
    std::string section;       // TimingSection, as the server sends it
};

// A NewsItem object (`ID`, `titre`, `texte`, `photo`, `date_dbt`, `date_fin`, `sect`). Nullopt
// when a key is missing, the `ID` is empty or the first day does not read.
std::optional<NewsRecord> newsFromItem(const platform::Json& item);

// The items of a reply: nullopt when it is not a CommList of NewsItems.
std::optional<std::vector<NewsRecord>> readNewsList(std::string_view body);

struct NewsStoreResult {
    bool ok = false;
    std::string error;
    int unread = 0;  // unread rows of the table once the reply is stored (and purged)
};

class NewsStore {
  public:
    static constexpr const char* kTable = "myactualites";

    explicit NewsStore(std::string path) : path_(std::move(path)) {}

    // Creates the table with its 10 columns, or adds `section` to an older one.
    static platform::DbStatus prepareTable(platform::Database& db);

    // Stores the items of one reply in one transaction: a new `actunum` is inserted unread, a
    // known one has its texts, photo, dates and section updated. With `purge`, every row whose
    // number is not in the reply is deleted (news are never deleted for their dates).
    NewsStoreResult store(const std::vector<NewsRecord>& items, bool purge) const;

  private:
    std::string path_;
};

}  // namespace app
