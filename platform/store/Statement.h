#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/DbTypes.h"

struct sqlite3_stmt;

namespace platform {

// The row a statement stands on while it runs, read by column position where SQLite holds it: it
// is valid only inside the call that hands it over. A column reads as the same text a DbRow holds
// (integers in decimal, floating numbers as decimalText, a BLOB as its bytes), a NULL column as
// absent. A list that reads thousands of rows takes the columns it needs from it, with no map and
// no copy of the others.
class ResultRow {
  public:
    int columnCount() const;
    // Whether the column exists and is not NULL.
    bool has(int column) const;
    // The column's text; "" when it is NULL or does not exist.
    std::string text(int column) const;

  private:
    friend class Statement;
    explicit ResultRow(sqlite3_stmt* stmt) : stmt_(stmt) {}
    sqlite3_stmt* stmt_;
};

// One prepared SQL statement of a Database, run again and again with new bound values (the way to
// store many rows quickly, inside a transaction). Made by Database::prepare; move-only. It may
// outlive its Database: the connection then closes once the last statement is gone.
class Statement {
  public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool isValid() const { return stmt_ != nullptr; }
    // The number of "?" (or "?N", ":name") parameters; every run binds exactly that many values.
    int parameterCount() const;

    // Binds the values to the parameters in order (the texts where they are), runs the statement to
    // its end and resets it; result rows, if any, are dropped.
    DbStatus run(const std::vector<SqlValue>& params = {});
    // The same with values that refer to their texts: SQLite reads them where they are while the
    // statement runs, and lets go of them before this returns.
    DbStatus runRow(std::span<const SqlRef> params);
    // Whether the statement, with these values, gives at least one row.
    DbResult<bool> anyRow(std::span<const SqlRef> params);
    // Binds the values, collects every result row and resets the statement.
    DbResult<std::vector<DbRow>> query(const std::vector<SqlValue>& params = {});
    // Binds the values and hands every result row in turn to `each`, then resets the statement.
    // What `each` throws propagates, the statement reset all the same.
    DbStatus eachRow(const std::vector<SqlValue>& params, const std::function<void(const ResultRow&)>& each);
    // The position of the result column of that name (the last one, when several share it, as a
    // DbRow keeps it); -1 when there is none.
    int columnIndex(std::string_view name) const;

  private:
    friend class Database;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}

    DbStatus bindRefs(std::span<const SqlRef> params);
    DbStatus bindCount(std::size_t count);
    DbStatus step();
    std::string lastError() const;

    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace platform
