#pragma once

// The reference a store is measured against: the same rows, already read, plainly inserted into a
// new file. The table is the one the store leaves (`id` INTEGER PRIMARY KEY, the same untyped
// columns, the same index on the key columns); every row is inserted by one prepared statement in
// one transaction, and the index is built once the rows are in (the cheaper of the two orders for
// a bulk insert).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/store/Table.h"
#include "platform/store/Database.h"

namespace bench {

// `columns`: the columns the rows hold, in their order (all of the table's when empty); the table
// has every column of the description all the same.
inline void plainInsert(const std::string& path, const app::Table& table, std::span<const app::RowRefs> rows,
                        const std::vector<std::string_view>& columns = {}) {
    const auto& written = columns.empty() ? table.columns : columns;
    auto join = [](const std::vector<std::string_view>& names) {
        std::string out;
        for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
        return out;
    };
    std::string marks;
    for (std::size_t c = 0; c < written.size(); ++c) marks += c ? ", ?" : "?";
    const std::string name(table.name);
    auto db = platform::Database::open(path);
    db.value.exec("CREATE TABLE " + name + " (id INTEGER PRIMARY KEY, " + join(table.columns) + ")");
    db.value.transaction([&](platform::Database& tx) {
        auto insert = tx.prepare("INSERT INTO " + name + " (" + join(written) + ") VALUES (" + marks + ")");
        for (const auto& row : rows) insert.value.runRow(row);
        if (!table.key.empty())
            tx.exec("CREATE INDEX " + name + "_key ON " + name + " (" + join(table.key) + ")");
        return true;
    });
}

}  // namespace bench
