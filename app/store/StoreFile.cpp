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
        result.error = s.error;
    }
}

}  // namespace

void writeRows(TableWriter& writer, const std::vector<Row>& rows, StoreResult& result) {
    for (const Row& row : rows) count(writer.write(row), result);
}

void writeRowRefs(TableWriter& writer, const std::vector<RowRefs>& rows, StoreResult& result) {
    for (const RowRefs& row : rows) count(writer.writeRefs(row), result);
}

}  // namespace app
