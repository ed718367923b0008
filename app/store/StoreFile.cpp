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

void writeRows(TableWriter& writer, const std::vector<Row>& rows, StoreResult& result) {
    for (const Row& row : rows) {
        if (auto s = writer.write(row); s) {
            ++result.stored;
        } else {
            if (result.skipped++ == 0) result.error = s.error;
        }
    }
}

}  // namespace app
