#pragma once

// Storing one reply of a deal or news slot into the slot's SQLite file, in one transaction: the
// table prepared, every row written by the one upsert (a row whose statement fails is left out),
// the purge outside pushed-item mode, then the count of unread rows.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "platform/store/Database.h"

namespace app {

// The purge that follows the rows: a step of the kind's own first (the ended deals), then every
// row whose number is not one of the reply's numbers, those of the items that did not read
// included.
struct SlotPurge {
    std::function<platform::DbStatus(platform::Database&)> first;
    std::string_view column;
    KeySet numbers;
};

StoreResult storeSlotRows(const std::string& path, const Table& table,
                          platform::DbStatus (*prepare)(platform::Database&),
                          const std::vector<RowRefs>& rows, const std::optional<SlotPurge>& purge);

}  // namespace app
