/*
 * Runs a prepared SQLite statement with bound values and reads its result columns as text. run,
 * query and eachRow turn their SqlValues into SqlRefs, and bindRefs then resets the statement,
 * checks the count and binds without copying any text. After a run the statement is reset and its
 * bindings cleared, because SQLite would otherwise keep pointers into text the caller owns. Rows
 * leave either as DbRow copies or through a ResultRow that reads the statement's current row.
 */
#include "platform/store/Statement.h"

#include <sqlite3.h>

#include "platform/data/Json.h"
#include "platform/store/SqlRefs.h"

namespace platform {

namespace {

// The text form of one result column, or nothing for NULL.
bool columnText(sqlite3_stmt* stmt, int i, std::string& out) {
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL:
            return false;
        case SQLITE_INTEGER:
            out = std::to_string(sqlite3_column_int64(stmt, i));
            return true;
        case SQLITE_FLOAT:
            out = decimalText(sqlite3_column_double(stmt, i));
            return true;
        case SQLITE_BLOB: {
            const void* data = sqlite3_column_blob(stmt, i);
            out.assign(static_cast<const char*>(data),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            return true;
        }
        default: {
            // The text is fetched before its byte count, since the fetch may convert the encoding
            // and change the length.
            const unsigned char* data = sqlite3_column_text(stmt, i);
            out.assign(reinterpret_cast<const char*>(data),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            return true;
        }
    }
}

}  // namespace

int ResultRow::columnCount() const {
    // Unlike sqlite3_column_count, this count is 0 while the statement stands on no row, so has
    // and text then find no column to read.
    return sqlite3_data_count(stmt_);
}

bool ResultRow::has(int column) const {
    return column >= 0 && column < columnCount() && sqlite3_column_type(stmt_, column) != SQLITE_NULL;
}

std::string ResultRow::text(int column) const {
    std::string out;
    // columnText leaves out untouched for NULL, so the result stays empty.
    if (column >= 0 && column < columnCount()) columnText(stmt_, column, out);
    return out;
}

// Numbers are copied into the references, but strings become views into values, so a temporary
// vector must not be passed if the result is kept.
std::vector<SqlRef> sqlRefs(const std::vector<SqlValue>& values) {
    std::vector<SqlRef> refs;
    refs.reserve(values.size());
    for (const SqlValue& v : values) {
        if (const auto* s = std::get_if<std::string>(&v)) {
            refs.emplace_back(std::string_view(*s));
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            refs.emplace_back(*i);
        } else if (const auto* d = std::get_if<double>(&v)) {
            refs.emplace_back(*d);
        } else {
            refs.emplace_back(nullptr);
        }
    }
    return refs;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // Finalizing accepts null, so assigning to an empty Statement works too.
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

int Statement::parameterCount() const {
    return stmt_ ? sqlite3_bind_parameter_count(stmt_) : 0;
}

std::string Statement::lastError() const {
    // The message belongs to the connection, not to this statement, so it has to be read before
    // another call on the connection replaces it.
    return sqlite3_errmsg(sqlite3_db_handle(stmt_));
}

DbStatus Statement::bindCount(std::size_t count) {
    // Every parameter is bound anew below (the count is checked), so the former values need no
    // clearing first; each run clears them after itself.
    sqlite3_reset(stmt_);
    // SQLite would take a parameter without a value as NULL; the exact count makes that an error.
    // Numbered parameters count by their highest number: "?1" used twice needs one value, "?3"
    // alone needs three.
    if (static_cast<int>(count) != parameterCount()) {
        return DbStatus::failure("statement expects " + std::to_string(parameterCount()) + " values, got " +
                                 std::to_string(count));
    }
    return {};
}

DbStatus Statement::bindRefs(std::span<const SqlRef> params) {
    if (DbStatus counted = bindCount(params.size()); !counted) return counted;
    for (std::size_t k = 0; k < params.size(); ++k) {
        // SQLite numbers parameters from 1, so params[0] goes to index 1.
        int index = static_cast<int>(k) + 1;
        const SqlRef& v = params[k];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v)) {
            rc = sqlite3_bind_null(stmt_, index);
        } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(stmt_, index, *i);
        } else if (const auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(stmt_, index, *d);
        } else {
            // SQLITE_STATIC: read in place; the bindings are cleared before the caller's text can go.
            const std::string_view s = std::get<std::string_view>(v);
            // A null pointer would bind NULL, and an empty view may hold one; the literal keeps
            // empty text distinct from NULL.
            rc = sqlite3_bind_text64(stmt_, index, s.empty() ? "" : s.data(), s.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) return DbStatus::failure(lastError());
    }
    return {};
}

DbStatus Statement::step() {
    int rc;
    // Rows are dropped, but stepping goes on to the end: a SELECT that calls an app function would
    // otherwise reach only its first row.
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
    }
    // The status is made before the reset, while the connection still holds this step's message.
    DbStatus status = rc == SQLITE_DONE ? DbStatus{} : DbStatus::failure(lastError());
    sqlite3_reset(stmt_);
    return status;
}

DbStatus Statement::run(const std::vector<SqlValue>& params) {
    const std::vector<SqlRef> refs = sqlRefs(params);
    return runRow(refs);
}

DbStatus Statement::runRow(std::span<const SqlRef> params) {
    if (!stmt_) return DbStatus::failure("statement is not prepared");
    DbStatus status = bindRefs(params);
    if (status) status = step();
    // Also runs after a failed bind, as the values ahead of the failing one may already be bound.
    sqlite3_clear_bindings(stmt_);
    return status;
}

DbResult<bool> Statement::anyRow(std::span<const SqlRef> params) {
    if (!stmt_) return DbResult<bool>::failure("statement is not prepared");
    if (DbStatus bound = bindRefs(params); !bound) return DbResult<bool>::failure(bound.error);
    // One step is enough: SQLITE_ROW means yes and SQLITE_DONE means no, and further rows are not
    // computed. Stopping on a row leaves the statement active, so the reset below is what ends its
    // read.
    const int rc = sqlite3_step(stmt_);
    DbResult<bool> result = rc == SQLITE_ROW || rc == SQLITE_DONE ? DbResult<bool>::success(rc == SQLITE_ROW)
                                                                  : DbResult<bool>::failure(lastError());
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return result;
}

DbResult<std::vector<DbRow>> Statement::query(const std::vector<SqlValue>& params) {
    using Result = DbResult<std::vector<DbRow>>;
    if (!stmt_) return Result::failure("statement is not prepared");
    const std::vector<SqlRef> refs = sqlRefs(params);
    if (DbStatus bound = bindRefs(refs); !bound) {
        sqlite3_clear_bindings(stmt_);
        return Result::failure(bound.error);
    }
    std::vector<DbRow> rows;
    int columns = sqlite3_column_count(stmt_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
        DbRow row;
        for (int i = 0; i < columns; ++i) {
            std::string text;
            // A NULL column adds no key, so callers must look a column up with find or count to
            // tell NULL from empty text.
            if (columnText(stmt_, i, text)) row[sqlite3_column_name(stmt_, i)] = std::move(text);
        }
        rows.push_back(std::move(row));
    }
    // The result is all rows or none: if an app function fails on the third row, the two rows
    // already collected are discarded.
    Result result = rc == SQLITE_DONE ? Result::success(std::move(rows)) : Result::failure(lastError());
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return result;
}

DbStatus Statement::eachRow(const std::vector<SqlValue>& params,
                            const std::function<void(const ResultRow&)>& each) {
    if (!stmt_) return DbStatus::failure("statement is not prepared");
    const std::vector<SqlRef> refs = sqlRefs(params);
    // A guard is used because each may throw: its destructor resets and clears on every way out
    // from here, a failed bind included. On a normal return the status, with its error text, is
    // built before the destructor runs.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt_};
    if (DbStatus bound = bindRefs(refs); !bound) return bound;
    // One ResultRow serves the whole loop, as it holds only the statement pointer and so reads
    // whichever row was stepped to last. Keeping a reference to it after the callback is not
    // valid.
    const ResultRow row(stmt_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) each(row);
    return rc == SQLITE_DONE ? DbStatus{} : DbStatus::failure(lastError());
}

int Statement::columnIndex(std::string_view name) const {
    if (!stmt_) return -1;
    // Searching from the end makes the last of several equal names win: with columns id, name, id,
    // looking up "id" gives 2. The match is exact, case included.
    for (int i = sqlite3_column_count(stmt_) - 1; i >= 0; --i) {
        const char* column = sqlite3_column_name(stmt_, i);
        if (column && name == column) return i;
    }
    return -1;
}

}  // namespace platform
