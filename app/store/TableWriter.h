#pragma once

// The one upsert of the app's tables: writes rows into the table a description names, inside the
// caller's transaction. A row whose key no row holds yet is inserted; otherwise every row with that
// key is updated, all written columns but the key and those the description keeps on update.
//
// A row is written by one statement, and SQLite backs out a statement that fails by itself, so a
// row that cannot be written leaves the table as it was before it and the caller goes on with the
// next one; the transaction stands. (A store whose item takes several rows, a category and its
// sub-categories, writes the item in a savepoint of its own.) A savepoint around every row would
// add two statements a row for nothing: on the 5,000-deal reply it cost a third of the store.
//
// The statements are prepared once, when the writer is made. A row is first updated by its key,
// through the key's index, and inserted when that changed no row; after the table was emptied in
// the same transaction nothing is looked up at all: the writer knows the rows, those it wrote and
// those the caller put back (a table that holds no row when the writer is made counts as emptied).
// Rows written together (writeAll) into an emptied table, none of whose keys comes twice or was put
// back, are only inserted, and the key's index is built once after them instead of row by row.
// The connection and the description must outlive the writer.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/Table.h"
#include "platform/store/Database.h"

namespace app {

class TableWriter {
  public:
    TableWriter() = default;  // writes nothing: every write reports an error

    struct Options {
        // The columns a row holds, in this order; all of the description's when empty. A column left
        // out is never written: a new row leaves it NULL, an update leaves it as it was.
        std::vector<std::string_view> columns;
        // The table was emptied in this transaction (recreateTable); `present` holds the key texts
        // of the rows that were put back.
        bool emptied = false;
        KeySet present;
    };

    // Prepares the statements on a connection inside a transaction.
    static platform::DbResult<TableWriter> prepare(platform::Database& db, const Table& table,
                                                   Options options);
    static platform::DbResult<TableWriter> prepare(platform::Database& db, const Table& table) {
        return prepare(db, table, Options{});
    }

    // Writes one row (one value per written column, in their order).
    platform::DbStatus write(const Row& row);
    // The same from references to texts held elsewhere: bound where they are, without a copy.
    platform::DbStatus writeRefs(std::span<const platform::SqlRef> row);
    // Writes each row as writeRefs does, handing each one's outcome to `each` in turn. Fails only
    // when the key's index cannot be dropped or built again around a bulk write.
    platform::DbStatus writeAll(std::span<const RowRefs> rows,
                                const std::function<void(const platform::DbStatus&)>& each);

    // Whether the table held no row when the writer was made and every row written since was
    // inserted: it then holds exactly the rows written (those that failed left out).
    bool holdsOnlyRowsWritten() const { return startedEmpty_ && !overwrote_; }

  private:
    platform::DbStatus update(std::span<const platform::SqlRef> row);
    // Whether the rows can go in as a bulk: see above.
    bool allowsBulk(std::span<const RowRefs> rows) const;
    // The same check on the joined key texts (a key text holding their separator).
    bool allowsBulkJoined(std::span<const RowRefs> rows) const;

    platform::Database* db_ = nullptr;
    const Table* table_ = nullptr;
    std::vector<std::string_view> columns_;
    std::vector<std::size_t> keyAt_;  // positions of the key columns in a row
    bool emptied_ = false;
    bool startedEmpty_ = false;
    bool overwrote_ = false;  // a row was written over one the table held
    bool updateTakesRow_ = false;
    KeySet present_;
    platform::Statement lookup_, insert_, update_;
};

}  // namespace app
