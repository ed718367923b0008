#include "app/sync/SlotStore.h"

#include "app/sync/UnreadCount.h"

#include <algorithm>

namespace app {

using platform::Database;
using platform::DbStatus;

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
        if (purge) {
            if (purge->first) {
                if (auto s = purge->first(tx); !s) return s;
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
        result.unread = countUnreadRows(tx, table.name);
        return {};
    });
}

}  // namespace app
