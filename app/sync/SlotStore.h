#pragma once

// Storing one reply of a deal or news slot into the slot's SQLite file, in one transaction: the
// table prepared, every row written by the one upsert (a row whose statement fails is left out),
// the purge outside pushed-item mode, then the count of unread rows. A table that held no row
// holds the rows just written: it is not read again to purge or count what the rows tell.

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
// row held before the reply whose number is neither one of the reply's numbers nor one of the items
// that did not read. The reply's numbers are views of its records, which outlive the store.
struct SlotPurge {
    std::function<platform::DbStatus(platform::Database&)> first;
    std::string_view column;
    KeySet unreadable;
    std::vector<std::string_view> numbers;
    // The first step deletes none of the reply's rows: it is skipped when the table holds only them.
    bool firstSparesReply = false;
};

StoreResult storeSlotRows(const std::string& path, const Table& table,
                          platform::DbStatus (*prepare)(platform::Database&),
                          const std::vector<RowRefs>& rows, const std::optional<SlotPurge>& purge);

}  // namespace app
