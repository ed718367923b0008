#pragma once

// One reply stored into one SQLite file: the file opened for that one step, one transaction, and
// what it gave. A step that is not one row (the table's creation, a purge) failing rolls the whole
// reply back; a row whose statement fails is only left out (see TableWriter).

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/store/Table.h"
#include "app/store/TableWriter.h"
#include "platform/store/Database.h"

namespace app {

// What storing one reply gave.
struct StoreResult {
    bool ok = false;          // the transaction committed
    std::string error;        // why it did not, or why the first row left out could not be written
    std::size_t stored = 0;   // rows written
    std::size_t skipped = 0;  // rows left out because their statement failed
    int unread = 0;           // a slot's unread rows once the reply is stored (and purged)
    explicit operator bool() const { return ok; }
};

// Opens the file (creating it) and runs `body` in one transaction: committed when `body` returns
// success, rolled back otherwise, with the reason in the result.
StoreResult storeInFile(const std::string& path,
                        const std::function<platform::DbStatus(platform::Database&, StoreResult&)>& body);

// Writes the rows with the writer (TableWriter::writeAll), counting those stored and those left
// out; fails only when the key's index could not be built again after a bulk write.
platform::DbStatus writeRows(TableWriter& writer, const std::vector<Row>& rows, StoreResult& result);
// The same for rows that refer to texts held elsewhere.
platform::DbStatus writeRowRefs(TableWriter& writer, const std::vector<RowRefs>& rows, StoreResult& result);

}  // namespace app
