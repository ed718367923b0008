#pragma once

// The news table `myactualites` of a news slot's SQLite file: one NewsRecord per row, identified
// by `actunum`.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/ReplyItems.h"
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

// The table: 10 columns, untyped but `id`; `read` is "0" when a row is inserted and an update
// leaves it; `section` is added (INTEGER) to an older file.
extern const Table kNewsTable;

// A NewsItem object (`ID`, `titre`, `texte`, `photo`, `date_dbt`, `date_fin`, `sect`). Nullopt
// when a key is missing, the `ID` is empty or the first day does not read.
// The item's texts are moved into the record (all but its `ID`, which an item that does not read
// still gives).
std::optional<NewsRecord> newsFromItem(platform::Json& item, DayEnds& dayEnds);
// The `ID` of an item, when it reads.
std::optional<std::string> newsNumber(const platform::Json& item);

using NewsList = ReplyItems<NewsRecord>;

// The items of a reply: every NewsItem that reads; nullopt only when the reply is no CommList.
std::optional<NewsList> readNewsList(std::string_view body);

class NewsStore {
  public:
    static constexpr const char* kTable = "myactualites";

    explicit NewsStore(std::string path) : path_(std::move(path)) {}

    // Creates the table with its 10 columns, or adds `section` to an older one.
    static platform::DbStatus prepareTable(platform::Database& db);

    // Stores the items of one reply in one transaction: a new `actunum` is inserted unread, a
    // known one has its texts, photo, dates and section updated; an item whose statement fails is
    // left out and its stored rows stay. With `purge`, every row whose number is not in the reply
    // is deleted (an item that did not read keeps the rows of its number; news are never deleted
    // for their dates).
    StoreResult store(const NewsList& items, bool purge) const;

  private:
    std::string path_;
};

}  // namespace app
