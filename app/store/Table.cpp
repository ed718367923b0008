/*
 * Builds and runs the SQL of a table from its Table description: creation, missing columns, key
 * index, rebuild and purge, along with the key text that identifies a row. Creation comes before
 * indexing, as the index names the table's columns. A purge takes two steps around the writing of
 * rows: HeldRows::read first, then deleteAllBut on that snapshot. Names are joined into the
 * statements while values are bound, and a failing step ends the operation with its error.
 */
#include "app/store/Table.h"

#include <algorithm>
#include <variant>

#include "app/kit/Schema.h"
#include "platform/data/Json.h"
#include "platform/store/SqlRefs.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::SqlRef;
using platform::SqlValue;

namespace {

std::string columnList(const std::vector<std::string_view>& columns) {
    std::string out;
    for (auto c : columns) {
        if (!out.empty()) out += ", ";
        out += c;
    }
    return out;
}

// A table that already exists is left as it is, whatever its columns, which is why prepareTable
// adds the later ones itself.
DbStatus createTable(Database& db, const Table& table) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(table.name) + " (id INTEGER PRIMARY KEY";
    for (auto c : table.columns) {
        sql += ", ";
        sql += c;
    }
    return db.exec(sql + ")");
}

}  // namespace

// The index is not unique: it speeds the look-up of a key but does not itself refuse a second row
// with the same one.
DbStatus indexKey(Database& db, const Table& table) {
    if (table.key.empty()) return {};
    const std::string name(table.name);
    return db.exec("CREATE INDEX IF NOT EXISTS " + name + "_key ON " + name + " (" + columnList(table.key) +
                   ")");
}

DbStatus dropKeyIndex(Database& db, const Table& table) {
    if (table.key.empty()) return {};
    return db.exec("DROP INDEX IF EXISTS " + std::string(table.name) + "_key");
}

std::size_t Table::indexOf(std::string_view column) const {
    auto it = std::find(columns.begin(), columns.end(), column);
    return it == columns.end() ? std::string::npos : static_cast<std::size_t>(it - columns.begin());
}

std::string Table::keyOf(const Row& row, const std::vector<std::string_view>& written) const {
    const RowRefs refs = refsOf(row);
    return keyOf(refs, written);
}

// The parts follow the order of the key, not of the row: with key (a, b), written (b, a) and the
// row ("x", 7), the result is "7", the separator, then "x". A key column that the row lacks adds
// an empty part but keeps its separator, so the other parts stay in place.
std::string Table::keyOf(std::span<const SqlRef> row, const std::vector<std::string_view>& written) const {
    const auto& order = written.empty() ? columns : written;
    std::string out;
    for (std::size_t k = 0; k < key.size(); ++k) {
        if (k) out += kKeySeparator;
        auto it = std::find(order.begin(), order.end(), key[k]);
        const auto i = static_cast<std::size_t>(it - order.begin());
        if (it != order.end() && i < row.size()) out += sqlText(row[i]);
    }
    return out;
}

// The references point into the row's own values, so the row must stay alive and unchanged while
// they are used.
RowRefs refsOf(const Row& row) {
    return platform::sqlRefs(row);
}

std::string sqlText(const SqlValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return platform::decimalText(*d);
    // NULL ends here, so it gives the same key text as an empty string.
    return {};
}

std::string sqlText(const SqlRef& value) {
    if (const auto* s = std::get_if<std::string_view>(&value)) return std::string(*s);
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return platform::decimalText(*d);
    return {};
}

DbStatus prepareTable(Database& db, const Table& table) {
    if (auto s = createTable(db, table); !s) return s;
    const std::string name(table.name);
    // The table's columns read once, not once per later column.
    std::vector<std::string> present;
    if (!table.later.empty()) {
        auto names = db.columnNames(table.name);
        if (!names) return DbStatus::failure(names.error);
        present = std::move(names.value);
    }
    for (const LaterColumn& c : table.later) {
        // A table just created from the full column list already has these columns, and adding one
        // twice would be an SQL error.
        if (std::find(present.begin(), present.end(), c.name) != present.end()) continue;
        std::string sql = "ALTER TABLE " + name + " ADD COLUMN " + std::string(c.name);
        if (!c.type.empty()) sql += " " + std::string(c.type);
        if (auto s = db.exec(sql); !s) return s;
        // This has no WHERE and touches every row, but runs only when the column has just been
        // added; later calls find the column present and leave its values alone.
        if (c.fill) {
            if (auto s =
                    db.run("UPDATE " + name + " SET " + std::string(c.name) + " = ?", {std::string(c.fill)});
                !s)
                return s;
        }
    }
    // Indexing comes last because the key may name a column added just above.
    return indexKey(db, table);
}

platform::DbResult<KeySet> recreateTable(Database& db, const Table& table, std::string_view column,
                                         const KeySet& keep) {
    using Result = platform::DbResult<KeySet>;
    const std::string name(table.name);
    std::vector<platform::DbRow> kept;
    // An older table may lack the column, and selecting by it would then fail; in that case
    // nothing is kept.
    if (!keep.empty() && db.tableExists(table.name) && dbColumnExists(db, table.name, column)) {
        auto select =
            db.prepare("SELECT * FROM " + name + " WHERE " + std::string(column) + " = ? ORDER BY id");
        if (!select) return Result::failure(select.error);
        for (const auto& text : keep) {
            auto rows = select.value.query({text});
            if (!rows) return Result::failure(rows.error);
            kept.insert(kept.end(), rows.value.begin(), rows.value.end());
        }
    }
    // From here the kept rows exist only in memory until they are inserted again, so a failure
    // below loses them unless the caller's transaction rolls back.
    DbStatus made = db.exec("DROP TABLE IF EXISTS " + name);
    if (made) made = createTable(db, table);
    if (made) made = indexKey(db, table);
    if (!made) return Result::failure(made.error);
    KeySet putBack;
    if (kept.empty()) return Result::success(putBack);
    // The id is inserted explicitly, otherwise SQLite would number the rows anew.
    std::vector<std::string_view> all{"id"};
    all.insert(all.end(), table.columns.begin(), table.columns.end());
    std::string marks = "?";
    for (std::size_t i = 1; i < all.size(); ++i) marks += ", ?";
    auto insert = db.prepare("INSERT INTO " + name + " (" + columnList(all) + ") VALUES (" + marks + ")");
    if (!insert) return Result::failure(insert.error);
    for (const auto& row : kept) {
        Row values;
        values.reserve(all.size());
        for (auto c : all) {
            auto it = row.find(std::string(c));
            // A column absent from the old row goes back as NULL; old columns that the description
            // no longer names are dropped.
            values.push_back(it == row.end() ? SqlValue(nullptr) : SqlValue(it->second));
        }
        if (auto s = insert.value.run(values); !s) return Result::failure(s.error);
        auto k = row.find(std::string(column));
        putBack.insert(k == row.end() ? std::string() : k->second);
    }
    return Result::success(std::move(putBack));
}

// Takes a snapshot of ids and texts, which later writes to the table do not change.
platform::DbResult<HeldRows> HeldRows::read(Database& db, const Table& table, std::string_view column) {
    using Result = platform::DbResult<HeldRows>;
    HeldRows held;
    held.table_ = table.name;
    auto select = db.prepare("SELECT id, " + std::string(column) + " FROM " + held.table_);
    if (!select) return Result::failure(select.error);
    auto read = select.value.eachRow({}, [&held](const platform::ResultRow& row) {
        held.rows_.emplace_back(std::stoll(row.text(0)), row.text(1));
    });
    if (!read) return Result::failure(read.error);
    return Result::success(std::move(held));
}

DbStatus HeldRows::deleteAllBut(Database& db, const KeySet& keep) const {
    return deleteAllBut(db, [&keep](std::string_view text) { return keep.count(text) > 0; });
}

DbStatus HeldRows::deleteAllBut(Database& db, const std::function<bool(std::string_view)>& keeps) const {
    if (rows_.empty()) return {};
    auto remove = db.prepare("DELETE FROM " + table_ + " WHERE id = ?");
    if (!remove) return DbStatus::failure(remove.error);
    // Rows are judged by the text they had when read and deleted by id, so a row inserted since
    // under a new id is not touched.
    for (const auto& [id, text] : rows_) {
        if (keeps(text)) continue;
        if (auto s = remove.value.run({id}); !s) return s;
    }
    return {};
}

}  // namespace app
