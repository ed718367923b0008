/*
 * Wraps one SQLite connection: opening and closing it, running SQL, exposing app callbacks as SQL
 * functions, and running transactions that can nest. query and run go through prepare, which
 * compiles a single statement and leaves binding and stepping to Statement; exec passes its whole
 * text to SQLite and so can run several statements. Failures come back as DbStatus or DbResult
 * values carrying a message. A null db_ marks a connection that is not open, and exec and prepare
 * check for it before they touch SQLite.
 */
#include "platform/store/Database.h"

#include <sqlite3.h>

#include <exception>

namespace platform {

namespace {

SqlValue fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return nullptr;
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_BLOB: {
            const void* data = sqlite3_value_blob(v);
            return std::string(static_cast<const char*>(data),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
        // Text is the only type left here. The pointer is fetched before the byte count, because
        // sqlite3_value_text may convert the encoding and so change the length.
        default: {
            const unsigned char* data = sqlite3_value_text(v);
            return std::string(reinterpret_cast<const char*>(data),
                               static_cast<std::size_t>(sqlite3_value_bytes(v)));
        }
    }
}

// SQLite calls this for every use of a registered function; the user data is the Function that
// registerFunction handed over. What the app function throws is turned into an SQL error here,
// since an exception must not unwind through SQLite's C frames.
void callAppFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* fn = static_cast<Database::Function*>(sqlite3_user_data(ctx));
    std::vector<SqlValue> args;
    args.reserve(static_cast<std::size_t>(argc));
    for (int i = 0; i < argc; ++i) args.push_back(fromSqlite(argv[i]));
    SqlValue result;
    try {
        result = (*fn)(args);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
        return;
    } catch (...) {
        sqlite3_result_error(ctx, "app function failed", -1);
        return;
    }
    if (std::holds_alternative<std::nullptr_t>(result)) {
        sqlite3_result_null(ctx);
    } else if (const auto* i = std::get_if<std::int64_t>(&result)) {
        sqlite3_result_int64(ctx, *i);
    } else if (const auto* d = std::get_if<double>(&result)) {
        sqlite3_result_double(ctx, *d);
    } else {
        const std::string& s = std::get<std::string>(result);
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once: result is a local, and its text is
        // gone when this function returns.
        sqlite3_result_text64(ctx, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

// Given to SQLite along with each registered function; it is the counterpart of the new in
// registerFunction.
void deleteAppFunction(void* p) {
    delete static_cast<Database::Function*>(p);
}

constexpr const char* kNotOpen = "database is not open";

}  // namespace

// Compares character ranges, so the result does not depend on the locale. A digit counts only
// after the first position: "t1" passes, while "1t", "a b" and the empty name fail.
bool isSqlIdentifier(std::string_view name) {
    if (name.empty()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

DbResult<Database> Database::open(const std::string& path) {
    sqlite3* db = nullptr;
    // A connection serves one operation on the app's one thread: it needs no mutex of its own, which
    // SQLite would otherwise take and release in every call (each column of each row read).
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // A failed open usually still yields a handle, which holds the message and has to be closed,
    // so the text is copied first. db is null only when SQLite could not allocate one; the message
    // then comes from the code alone.
    if (rc != SQLITE_OK) {
        std::string error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return DbResult<Database>::failure(path + ": " + error);
    }
    // From here on calls return the finer codes, such as SQLITE_CONSTRAINT_UNIQUE in place of
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(db, 1);
    return DbResult<Database>::success(Database(db));
}

Database::~Database() {
    close();
}

// Nulling the source leaves one owner, so the moved-from object's destructor closes nothing.
Database::Database(Database&& other) noexcept : db_(other.db_) {
    other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    // Without this test a self-move would close the very connection it is meant to keep.
    if (this != &other) {
        close();
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

void Database::close() {
    // close_v2 waits for statements still alive before it really closes the connection.
    sqlite3_close_v2(db_);
    // sqlite3_close_v2 accepts null, so a second close, or the destructor after an explicit close,
    // does nothing.
    db_ = nullptr;
}

std::string Database::lastError() const {
    return db_ ? sqlite3_errmsg(db_) : kNotOpen;
}

DbStatus Database::exec(std::string_view sql) {
    if (!db_) return DbStatus::failure(kNotOpen);
    char* message = nullptr;
    // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
    std::string text(sql);
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return {};
    // SQLite allocated the message, so it is copied before sqlite3_free releases it;
    // sqlite3_errstr covers a failure that left none.
    std::string error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return DbStatus::failure(error);
}

DbResult<Statement> Database::prepare(std::string_view sql) {
    using Result = DbResult<Statement>;
    if (!db_) return Result::failure(kNotOpen);
    if (sql.empty()) return Result::failure("no SQL statement");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        return Result::failure(lastError());
    }
    // Owning stmt from here on lets each early return below finalize it. A null stmt after a
    // successful prepare means the text held only white space or comments.
    Statement statement(stmt);
    if (!stmt) return Result::failure("no SQL statement");
    // Anything after the first statement but white space and comments is refused: one call runs
    // exactly one statement.
    std::size_t used = static_cast<std::size_t>(tail - sql.data());
    if (used < sql.size()) {
        // Compiling the rest lets SQLite decide whether anything is left. For "SELECT 1; -- x"
        // next stays null and the call succeeds; for "SELECT 1; SELECT 2" next is set and the call
        // is refused, as is a rest that does not compile.
        sqlite3_stmt* next = nullptr;
        int rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(sql.size() - used), &next, nullptr);
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next) return Result::failure("only one SQL statement is allowed here");
    }
    return Result::success(std::move(statement));
}

DbResult<std::vector<DbRow>> Database::query(std::string_view sql, const std::vector<SqlValue>& params) {
    auto prepared = prepare(sql);
    if (!prepared) return DbResult<std::vector<DbRow>>::failure(prepared.error);
    return prepared.value.query(params);
}

DbStatus Database::run(std::string_view sql, const std::vector<SqlValue>& params) {
    auto prepared = prepare(sql);
    if (!prepared) return DbStatus::failure(prepared.error);
    return prepared.value.run(params);
}

std::int64_t Database::changes() const {
    return db_ ? sqlite3_changes64(db_) : 0;
}

std::int64_t Database::lastInsertId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

DbResult<std::vector<std::string>> Database::columnNames(std::string_view table) {
    using Result = DbResult<std::vector<std::string>>;
    if (!isSqlIdentifier(table)) return Result::failure("not a table name: " + std::string(table));
    auto rows = query("SELECT name FROM pragma_table_info(?1) ORDER BY cid", {std::string(table)});
    if (!rows) return Result::failure(rows.error);
    if (rows.value.empty()) return Result::failure("no such table: " + std::string(table));
    std::vector<std::string> names;
    for (DbRow& row : rows.value) names.push_back(std::move(row["name"]));
    return Result::success(std::move(names));
}

// A failed query, for instance on a closed connection, also reads as false. Views are left out by
// the type test, and the name comparison is case-sensitive: "Items" does not find a table created
// as "items".
bool Database::tableExists(std::string_view table) {
    if (!isSqlIdentifier(table)) return false;
    auto rows = query("SELECT 1 AS found FROM sqlite_master WHERE type = 'table' AND name = ?1",
                      {std::string(table)});
    return rows.ok && !rows.value.empty();
}

DbStatus Database::registerFunction(std::string name, int nargs, Function fn) {
    if (!db_) return DbStatus::failure(kNotOpen);
    if (!isSqlIdentifier(name)) return DbStatus::failure("not a function name: " + name);
    if (nargs < 1 || nargs > 4) return DbStatus::failure("an app function takes 1 to 4 arguments");
    if (!fn) return DbStatus::failure("no function given");
    // SQLite owns the copy from here on and deletes it when the function is replaced, when the
    // connection closes, or at once when registering fails.
    auto* owned = new Function(std::move(fn));
    // SQLite tells functions apart by name and argument count, so one name can be registered for 1
    // and for 2 arguments side by side.
    int rc = sqlite3_create_function_v2(db_, name.c_str(), nargs, SQLITE_UTF8, owned, callAppFunction,
                                        nullptr, nullptr, deleteAppFunction);
    if (rc != SQLITE_OK) return DbStatus::failure(lastError());
    return {};
}

DbStatus Database::transaction(const std::function<bool(Database&)>& body) {
    if (!db_) return DbStatus::failure(kNotOpen);
    // A savepoint outside any transaction starts one, inside one it nests.
    if (DbStatus begun = exec("SAVEPOINT tavelo_tx"); !begun) return begun;
    // ROLLBACK TO undoes the changes but keeps the savepoint; the RELEASE removes it, so the
    // outermost call does not leave a transaction open. When calls nest, the repeated name refers
    // to the innermost savepoint.
    auto rollback = [this](std::string reason) {
        exec("ROLLBACK TO tavelo_tx");
        exec("RELEASE tavelo_tx");
        return DbStatus::failure(std::move(reason));
    };
    bool commit = false;
    try {
        commit = body(*this);
    } catch (const std::exception& e) {
        return rollback(std::string("transaction rolled back: ") + e.what());
    } catch (...) {
        return rollback("transaction rolled back: unknown exception");
    }
    if (!commit) return rollback("transaction rolled back");
    // In the outermost call this is the real commit and can fail, for example on a deferred
    // foreign key; the savepoint is then still there for rollback to undo. In a nested call it
    // only merges the changes into the enclosing transaction, which can still discard them.
    if (DbStatus released = exec("RELEASE tavelo_tx"); !released) return rollback(released.error);
    return {};
}

}  // namespace platform
