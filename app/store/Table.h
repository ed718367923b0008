#pragma once

// One description per table of the app's SQLite files: its columns, the key that identifies a row,
// the columns later versions added (with the types they were added with) and the columns an update
// leaves as they were. The schema operations below and the one upsert (TableWriter) work from it,
// so a store names its table once and holds no SQL text of its own for these steps.
//
// Every table has `id` INTEGER PRIMARY KEY, numbered by SQLite, then its columns, declared without
// a type. Every value is bound as a parameter. Keys are compared as the texts the app stores.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/Database.h"

namespace app {

// Joins the texts of a multi-column key (Table::keyOf); it stands in no key text the servers send.
inline constexpr char kKeySeparator = '\x1f';
// Key texts: one text per row key (the key columns' texts joined, see Table::keyOf).
using KeySet = std::set<std::string, std::less<>>;
// The values of one row, one per written column, in the description's order.
using Row = std::vector<platform::SqlValue>;
// The same row referring to texts held elsewhere (the records of a reply), bound without a copy.
using RowRefs = std::vector<platform::SqlRef>;
// The references to the values of a row (which must outlive them).
RowRefs refsOf(const Row& row);

// A column that a later version added to the table.
struct LaterColumn {
    std::string_view name;
    std::string_view type;       // the declared type it is added with ("INTEGER"), or "" for none
    const char* fill = nullptr;  // the value every row of the older table takes, or none (NULL)
};

struct Table {
    std::string_view name;
    // Every column after `id`, in table order.
    std::vector<std::string_view> columns;
    // The columns that identify a row; none: every write inserts a row. An update never writes them,
    // and the key columns are indexed so that the look-up of a row is not a scan.
    std::vector<std::string_view> key;
    // The columns that later versions added, which an older table lacks.
    std::vector<LaterColumn> later;
    // The columns, besides the key, that an update leaves as they were (a row's `read`).
    std::vector<std::string_view> keptOnUpdate;

    // The position of a column among `columns`, or npos.
    std::size_t indexOf(std::string_view column) const;
    // The key text of a row of values in column order (`columns` gives that order, or `written`
    // when the row holds only some of the columns).
    std::string keyOf(const Row& row, const std::vector<std::string_view>& written = {}) const;
    std::string keyOf(std::span<const platform::SqlRef> row,
                      const std::vector<std::string_view>& written) const;
};

// The text a value is compared by: text as it is, a number in decimal, NULL as "".
std::string sqlText(const platform::SqlValue& value);
std::string sqlText(const platform::SqlRef& value);

// Creates the table when it does not exist, adds the later columns an older one lacks (filling
// them where the description says so), and indexes the key.
platform::DbStatus prepareTable(platform::Database& db, const Table& table);

// The index of the key columns (`<table>_key`): made when missing, or dropped (a bulk write into an
// emptied table builds it again once its rows are in).
platform::DbStatus indexKey(platform::Database& db, const Table& table);
platform::DbStatus dropKeyIndex(platform::Database& db, const Table& table);

// Drops the table and creates it anew, empty but for the rows whose `column` holds one of the texts
// of `keep`, which are put back as they were (their `id` with them). With nothing to keep the
// table is simply dropped and created. Gives the texts of `column` of the rows put back.
platform::DbResult<KeySet> recreateTable(platform::Database& db, const Table& table,
                                         std::string_view column = {}, const KeySet& keep = {});

// The rows a table holds before a reply is stored, by the text of one column (NULL counts as ""):
// read before the reply's rows are written, so that the purge after them only looks at the rows
// that were there. One scan of the table, then one delete by `id` per row that goes.
class HeldRows {
  public:
    static platform::DbResult<HeldRows> read(platform::Database& db, const Table& table,
                                             std::string_view column);
    // Deletes the held rows whose text is none of `keep` (or which `keeps` does not keep).
    platform::DbStatus deleteAllBut(platform::Database& db, const KeySet& keep) const;
    platform::DbStatus deleteAllBut(platform::Database& db,
                                    const std::function<bool(std::string_view)>& keeps) const;
    // Whether the table held no row.
    bool empty() const { return rows_.empty(); }

  private:
    std::string table_;
    std::vector<std::pair<std::int64_t, std::string>> rows_;
};

}  // namespace app
