#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/DbTypes.h"
#include "platform/store/Statement.h"

struct sqlite3;

namespace platform {

// One connection to an SQLite file, closed when the object goes; used by one thread at a time (the
// connection takes no mutex). Values only ever reach SQL as
// bound parameters: no call takes SQL text with values spliced into it, and the few calls that take
// a table name accept identifiers only. Errors come back as values; nothing throws.
class Database {
  public:
    using Function = std::function<SqlValue(const std::vector<SqlValue>&)>;

    // Opens (creating when missing) the SQLite file at `path`.
    static DbResult<Database> open(const std::string& path);

    Database() = default;  // not open: every call reports an error
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Runs SQL that carries no values (CREATE, DROP, BEGIN ...); several statements may follow one
    // another, separated by ";".
    DbStatus exec(std::string_view sql);
    // Runs one statement with bound values and returns its rows.
    DbResult<std::vector<DbRow>> query(std::string_view sql, const std::vector<SqlValue>& params = {});
    // Runs one statement with bound values, dropping any rows.
    DbStatus run(std::string_view sql, const std::vector<SqlValue>& params = {});
    // Prepares one statement to run many times.
    DbResult<Statement> prepare(std::string_view sql);

    // Rows changed by the last INSERT, UPDATE or DELETE; rowid of the last inserted row.
    std::int64_t changes() const;
    std::int64_t lastInsertId() const;

    // The column names of a table in their order, also when it holds no row; an error when the
    // table does not exist or the name is not a plain identifier ([A-Za-z_][A-Za-z0-9_]*).
    DbResult<std::vector<std::string>> columnNames(std::string_view table);
    bool tableExists(std::string_view table);

    // Makes an SQL function of `nargs` (1 to 4) arguments call `fn`. Integers, floating numbers,
    // texts and NULL arrive as such (a BLOB as text); an exception thrown by `fn` becomes an error
    // of the statement that called it.
    DbStatus registerFunction(std::string name, int nargs, Function fn);

    // Runs `body` inside a transaction: commits when it returns true, rolls back when it returns
    // false, throws, or the commit fails (the result then says why). Transactions nest.
    DbStatus transaction(const std::function<bool(Database&)>& body);

  private:
    explicit Database(sqlite3* db) : db_(db) {}
    std::string lastError() const;

    sqlite3* db_ = nullptr;
};

// Whether `name` is a plain SQL identifier, safe to place in SQL text as a table or column name.
bool isSqlIdentifier(std::string_view name);

}  // namespace platform
