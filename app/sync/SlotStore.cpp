#include "app/sync/SlotStore.h"

#include "app/sync/UnreadCount.h"

#include <algorithm>
#include <variant>

namespace app {

using platform::Database;
using platform::DbStatus;

namespace {

// Whether every row is written unread (`read` "0").
bool allUnread(const Table& table, const std::vector<RowRefs>& rows) {
    const std::size_t read = table.indexOf("read");
    if (read == std::string::npos) return false;
    return std::all_of(rows.begin(), rows.end(), [read](const RowRefs& row) {
        const auto* text = read < row.size() ? std::get_if<std::string_view>(&row[read]) : nullptr;
        return text && *text == "0";
    });
}

}  // namespace

StoreResult storeSlotRows(const std::string& path, const Table& table, DbStatus (*prepare)(Database&),
                          const std::vector<RowRefs>& rows, const std::optional<SlotPurge>& purge) {
    return storeInFile(path, [&](Database& tx, StoreResult& result) -> DbStatus {
        if (auto s = prepare(tx); !s) return s;
        platform::DbResult<HeldRows> held;
        if (purge) {
            held = HeldRows::read(tx, table, purge->column);
            if (!held) return DbStatus::failure(held.error);
        }
        auto writer = TableWriter::prepare(tx, table);
        if (!writer) return DbStatus::failure(writer.error);
        if (auto s = writeRowRefs(writer.value, rows, result); !s) return s;
        // The table holds the rows just stored and no other, while nothing is deleted.
        bool onlyStored = writer.value.holdsOnlyRowsWritten();
        if (purge) {
            if (purge->first && !(onlyStored && purge->firstSparesReply)) {
                if (auto s = purge->first(tx); !s) return s;
                onlyStored = onlyStored && tx.changes() == 0;
            }
            if (!held.value.empty()) {
                // Looked up once per row held: the numbers sorted then, not copied into a set.
                std::vector<std::string_view> numbers = purge->numbers;
                std::sort(numbers.begin(), numbers.end());
                auto keeps = [&](std::string_view number) {
                    return std::binary_search(numbers.begin(), numbers.end(), number) ||
                           purge->unreadable.count(number) > 0;
                };
                if (auto s = held.value.deleteAllBut(tx, keeps); !s) return s;
            }
        }
        result.unread = onlyStored && allUnread(table, rows) ? static_cast<int>(result.stored)
                                                             : countUnreadRows(tx, table.name);
        return {};
    });
}

}  // namespace app
