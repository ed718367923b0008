/*
 * Runs the storing of one reply as one transaction and tallies its rows. storeInFile hands the
 * body its StoreResult, and writeRows and writeRowRefs count into such a result row by row.
 */
#include "app/store/StoreFile.h"

namespace app {

using platform::Database;
using platform::DbStatus;

StoreResult storeInFile(const std::string& path,
                        const std::function<DbStatus(Database&, StoreResult&)>& body) {
    StoreResult result;
    if (path.empty()) {
        result.error = "no documents directory";
        return result;
    }
    auto opened = Database::open(path);
    if (!opened) {
        result.error = opened.error;
        return result;
    }
    // The transaction is told only success or failure, so the body's own message is kept here and
    // preferred below.
    std::string why;
    DbStatus status = opened.value.transaction([&](Database& tx) {
        DbStatus s = body(tx, result);
        if (!s) why = s.error;
        return s.ok;
    });
    result.ok = status.ok;
    if (!status.ok) result.error = why.empty() ? status.error : why;
    return result;
}

namespace {

void count(const platform::DbStatus& s, StoreResult& result) {
    if (s) {
        ++result.stored;
    } else if (result.skipped++ == 0) {
        // Only the first failure's text is kept: after three failed rows skipped is 3 and error
        // still tells the first.
        result.error = s.error;
    }
}

}  // namespace

DbStatus writeRows(TableWriter& writer, const std::vector<Row>& rows, StoreResult& result) {
    std::vector<RowRefs> refs;
    refs.reserve(rows.size());
    for (const Row& row : rows) refs.push_back(refsOf(row));
    return writeRowRefs(writer, refs, result);
}

DbStatus writeRowRefs(TableWriter& writer, const std::vector<RowRefs>& rows, StoreResult& result) {
    return writer.writeAll(rows, [&result](const DbStatus& s) { count(s, result); });
}

}  // namespace app
