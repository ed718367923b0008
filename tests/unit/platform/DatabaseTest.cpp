/*
 * Runs a SQLite wrapper against real files: values go in through bound parameters, come back as
 * rows of texts, and failures come back as a status with a message. Most tests share a fixture
 * that opens a new file and creates an empty table `t`, so each one starts from the same state.
 * Results are checked for `ok` before their value is used, and the error text is printed when that
 * fails. Later tests add what rests on those basics: functions called from SQL, transactions that
 * roll back, and prepared statements that are run again and again.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/store/Database.h"
#include "tests/unit/platform/TempFolder.h"

using namespace platform;

namespace {

class DatabaseTest : public ::testing::Test {
  protected:
    // Opened here and not in a constructor because a failed ASSERT in SetUp keeps GoogleTest from
    // running the test body on a database that is not open.
    void SetUp() override {
        auto opened = Database::open(folder / "app.sqlite");
        ASSERT_TRUE(opened.ok) << opened.error;
        db = std::move(opened.value);
        // `name` and `value` have no declared type, so SQLite keeps what is bound: the text "0"
        // stays a text and 2.0 stays a real. A typed column could convert them and upset the tests
        // on values.
        ASSERT_TRUE(db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name, value)").ok);
    }

    // The query must name its column `name`. A null is left out of the row, so it turns into an
    // empty text here and cannot be told from one.
    std::vector<std::string> names(std::string_view sql, const std::vector<SqlValue>& params = {}) {
        auto rows = db.query(sql, params);
        EXPECT_TRUE(rows.ok) << rows.error;
        std::vector<std::string> out;
        for (auto& row : rows.value) out.push_back(row["name"]);
        return out;
    }

    // Declared before `db` so that it is destroyed after it: the connection closes while its
    // folder still exists.
    TempFolder folder;
    Database db;
};

TEST_F(DatabaseTest, BoundTextComesBackByteForByte) {
    // The texts hold quotes, SQL, accented letters and bytes that are no UTF-8. The length 5 is
    // given for the raw bytes, and the empty text is there to be told from null.
    const std::vector<std::string> texts = {"O'Brien",
                                            "x'); DROP TABLE t; --",
                                            "\"double\" and `back`",
                                            "@$@ l@$@été",
                                            std::string("\x01\x7f\xff\xfe\x80", 5),  // not UTF-8, no NUL
                                            ""};
    for (const auto& s : texts) ASSERT_TRUE(db.run("INSERT INTO t (name) VALUES (?)", {s}).ok) << s;
    EXPECT_EQ(names("SELECT name FROM t ORDER BY id"), texts);
    EXPECT_TRUE(db.tableExists("t"));
    // The texts are found by value as well. For the empty one this shows that it was bound as a
    // text: had it become NULL, the comparison would match no row.
    for (const auto& s : texts) EXPECT_EQ(names("SELECT name FROM t WHERE name = ?", {s}).size(), 1u) << s;
}

TEST_F(DatabaseTest, RowsHoldTextsAndLeaveNullOut) {
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES (?, ?)", {"int", std::int64_t{42}}).ok);
    // The sixteen digits must survive the way to text and back; a shorter form would move a
    // coordinate.
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES (?, ?)", {"real", 61.10078883158897}).ok);
    // A whole real comes back as "2", where SQLite's own conversion to text writes "2.0".
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES (?, ?)", {"whole", 2.0}).ok);
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES (?, ?)", {"null", nullptr}).ok);
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES (?, ?)", {"zeroText", "0"}).ok);
    auto rows = db.query("SELECT name, value FROM t ORDER BY id");
    ASSERT_TRUE(rows.ok) << rows.error;
    ASSERT_EQ(rows.value.size(), 5u);
    // Whole rows are compared, so an extra key fails as well. For the null row this means that
    // `value` is missing, not present and empty.
    EXPECT_EQ(rows.value[0], (DbRow{{"name", "int"}, {"value", "42"}}));
    EXPECT_EQ(rows.value[1], (DbRow{{"name", "real"}, {"value", "61.10078883158897"}}));
    EXPECT_EQ(rows.value[2], (DbRow{{"name", "whole"}, {"value", "2"}}));
    EXPECT_EQ(rows.value[3], (DbRow{{"name", "null"}}));
    EXPECT_EQ(rows.value[4], (DbRow{{"name", "zeroText"}, {"value", "0"}}));
    // Five inserts into a new table give the ids 1 to 5. The update below then meets ids 3, 4 and
    // 5, hence 3 changes.
    EXPECT_EQ(db.lastInsertId(), 5);
    ASSERT_TRUE(db.run("UPDATE t SET value = ? WHERE id > ?", {"x", std::int64_t{2}}).ok);
    EXPECT_EQ(db.changes(), 3);
}

// Rows read by position give what the rows of `query` hold, column by column, for each query.
TEST_F(DatabaseTest, RowsReadByPositionHoldTheTextsOfQueryRows) {
    const std::vector<SqlValue> values = {
        std::int64_t{42}, 61.10078883158897,      2.0, nullptr, std::string("0"),
        std::string(""),  std::string("Café @$@")};
    for (const SqlValue& v : values)
        ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES ('v', ?)", {v}).ok);
    // The blob has a zero byte in the middle, so a reader that stops at a zero would lose its last
    // byte.
    ASSERT_TRUE(db.run("INSERT INTO t (name, value) VALUES ('blob', x'41420043')").ok);
    // In the second query two columns are called `value`, and both ways of reading must settle on
    // the later one. The last query gives no row, so the row reader is not called and both lists
    // stay empty.
    for (const char* sql : {"SELECT id, name, value FROM t ORDER BY id",
                            "SELECT value, name AS value FROM t ORDER BY id",  // the later one wins
                            "SELECT * FROM t WHERE value IS NULL", "SELECT name FROM t WHERE id > 100"}) {
        SCOPED_TRACE(sql);
        auto expected = db.query(sql);
        ASSERT_TRUE(expected.ok) << expected.error;
        auto statement = db.prepare(sql);
        ASSERT_TRUE(statement.ok) << statement.error;
        std::vector<DbRow> read;
        auto status = statement.value.eachRow({}, [&](const ResultRow& row) {
            DbRow r;
            for (const char* name : {"id", "name", "value"}) {
                // A name the query does not give, such as `id` in the second one, yields an index
                // of -1. The row has to take that index: has() is then false and text() gives an
                // empty text.
                const int column = statement.value.columnIndex(name);
                if (row.has(column))
                    r[name] = row.text(column);
                else
                    EXPECT_EQ(row.text(column), "") << name;
            }
            read.push_back(std::move(r));
        });
        ASSERT_TRUE(status.ok) << status.error;
        // A null is left out on both sides, which is why the reader above adds a key only when
        // has() is true.
        EXPECT_EQ(read, expected.value);
    }
    auto statement = db.prepare("SELECT name FROM t");
    ASSERT_TRUE(statement.ok);
    // The table does have this column; what counts is the list of columns the statement returns.
    EXPECT_EQ(statement.value.columnIndex("value"), -1);
}

// A row reader that fails or throws leaves the statement ready to run again.
TEST_F(DatabaseTest, RowsReadByPositionStopAtAFailure) {
    for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(db.run("INSERT INTO t (name) VALUES (?)", {n}).ok);
    // An exception in a function called by SQLite must not pass through SQLite's C code. It is
    // expected to come back as a failed status that carries its message.
    ASSERT_TRUE(db.registerFunction("failOn", 1, [](const std::vector<SqlValue>& a) -> SqlValue {
                      if (std::get<std::string>(a[0]) == "b") throw std::runtime_error("bad row");
                      return a[0];
                  }).ok);
    // The rows are produced one by one in the order of the ids: "a" reaches the reader, "b" fails
    // inside the function, and "c" is not reached.
    auto failing = db.prepare("SELECT failOn(name) AS n FROM t ORDER BY id");
    ASSERT_TRUE(failing.ok);
    std::vector<std::string> seen;
    auto status = failing.value.eachRow({}, [&](const ResultRow& row) { seen.push_back(row.text(0)); });
    EXPECT_FALSE(status.ok);
    EXPECT_NE(status.error.find("bad row"), std::string::npos) << status.error;
    EXPECT_EQ(seen, (std::vector<std::string>{"a"}));

    auto select = db.prepare("SELECT name FROM t WHERE id >= ? ORDER BY id");
    ASSERT_TRUE(select.ok);
    // An exception of the reader itself is handed on to the caller, unlike one from an SQL
    // function, which becomes a status.
    EXPECT_THROW(select.value.eachRow({std::int64_t{1}},
                                      [](const ResultRow&) { throw std::runtime_error("reader failed"); }),
                 std::runtime_error);
    seen.clear();
    status =
        select.value.eachRow({std::int64_t{2}}, [&](const ResultRow& row) { seen.push_back(row.text(0)); });
    ASSERT_TRUE(status.ok) << status.error;
    EXPECT_EQ(seen, (std::vector<std::string>{"b", "c"}));
    // The statement has one parameter and gets none. This is refused; neither NULL nor the value
    // of the last run takes its place.
    EXPECT_FALSE(select.value.eachRow({}, [](const ResultRow&) {}).ok);  // a value missing
}

TEST_F(DatabaseTest, FourArgumentAppFunctionOrdersRows) {
    // Texts, as the app stores coordinates; the function reads them as numbers.
    for (auto [name, lat, lon] : {std::tuple{"far", "45.30", "5.90"}, std::tuple{"near", "45.19", "5.72"},
                                  std::tuple{"mid", "45.25", "5.80"}, std::tuple{"unknown", "", ""}}) {
        // Each pair goes into `value` as one text such as "45.30,5.90" and is split into two
        // columns below.
        ASSERT_TRUE(
            db.run("INSERT INTO t (name, value) VALUES (?, ?)", {name, std::string(lat) + "," + lon}).ok);
    }
    // exec() takes several statements in one text, which run() refuses further down.
    ASSERT_TRUE(db.exec("ALTER TABLE t ADD COLUMN lat; ALTER TABLE t ADD COLUMN lon;").ok);
    // The comma is the border. For "unknown" the value is a lone comma, so both parts become empty
    // texts.
    ASSERT_TRUE(db.exec("UPDATE t SET lat = substr(value, 1, instr(value, ',') - 1), "
                        "lon = substr(value, instr(value, ',') + 1)")
                    .ok);
    std::vector<std::vector<SqlValue>> seen;
    // The arguments come in the order of the SQL: the row's lat and lon, then the two bound
    // numbers. They are kept in `seen` so that their types can be checked afterwards.
    auto status = db.registerFunction("distance2", 4, [&](const std::vector<SqlValue>& a) -> SqlValue {
        seen.push_back(a);
        auto number = [](const SqlValue& v) {
            // An empty coordinate counts as 1e9, so its distance is huge and the row sorts to the
            // end. std::stod would throw on an empty text.
            if (const auto* s = std::get_if<std::string>(&v)) return s->empty() ? 1e9 : std::stod(*s);
            if (const auto* d = std::get_if<double>(&v)) return *d;
            return 1e9;
        };
        double dlat = number(a[0]) - number(a[2]), dlon = number(a[1]) - number(a[3]);
        return dlat * dlat + dlon * dlon;
    });
    ASSERT_TRUE(status.ok) << status.error;
    // Squared distances from 45.188, 5.724 are 0.00002 for near, 0.00962 for mid and 0.04352 for
    // far, so the order follows without a square root.
    EXPECT_EQ(names("SELECT name FROM t ORDER BY distance2(lat, lon, ?, ?)", {45.188, 5.724}),
              (std::vector<std::string>{"near", "mid", "far", "unknown"}));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().size(), 4u);
    // Columns reach the function as the texts they were stored as, while the bound position
    // arrives as doubles. A function has to cope with both.
    EXPECT_TRUE(std::holds_alternative<std::string>(seen.front()[0]));
    EXPECT_TRUE(std::holds_alternative<double>(seen.front()[2]));
}

TEST_F(DatabaseTest, AppFunctionFailuresAreErrors) {
    ASSERT_TRUE(db.run("INSERT INTO t (name) VALUES ('a')").ok);
    ASSERT_TRUE(db.registerFunction("boom", 1, [](const std::vector<SqlValue>&) -> SqlValue {
                      throw std::runtime_error("bad value");
                  }).ok);
    // The function runs once SQLite reads the row, so the inserted row is needed: on an empty
    // table nothing would throw.
    auto rows = db.query("SELECT boom(name) FROM t");
    EXPECT_FALSE(rows.ok);
    EXPECT_NE(rows.error.find("bad value"), std::string::npos) << rows.error;
    // A function that works, so the refusals below are down to the number of arguments or the
    // name. One and four arguments are accepted elsewhere in these tests; none and five are not.
    auto same = [](const std::vector<SqlValue>& a) { return a[0]; };
    EXPECT_FALSE(db.registerFunction("none", 0, same).ok);
    EXPECT_FALSE(db.registerFunction("five", 5, same).ok);
    EXPECT_FALSE(db.registerFunction("bad name", 1, same).ok);
    // An empty function is refused when it is registered, not when a query first calls it.
    EXPECT_FALSE(db.registerFunction("empty", 1, nullptr).ok);
}

TEST_F(DatabaseTest, ColumnNamesOfAnEmptyTable) {
    ASSERT_TRUE(db.exec("CREATE TABLE myFavs (id INTEGER PRIMARY KEY, asnumber, \"nom\" TEXT)").ok);
    // The names come from the table's definition, as there is no row to take them from. The quotes
    // around "nom" belong to the SQL and are not part of the name.
    auto columns = db.columnNames("myFavs");
    ASSERT_TRUE(columns.ok) << columns.error;
    EXPECT_EQ(columns.value, (std::vector<std::string>{"id", "asnumber", "nom"}));
    // A missing table is an error here and not an empty list. The text with a second statement and
    // the empty name fail the same way.
    EXPECT_FALSE(db.columnNames("missing").ok);
    EXPECT_FALSE(db.columnNames("t; DROP TABLE t").ok);
    EXPECT_FALSE(db.columnNames("").ok);
    EXPECT_TRUE(db.tableExists("myFavs"));
    EXPECT_FALSE(db.tableExists("missing"));
    // The whole text is taken as a name. Pasted into a condition, it would be true for whatever
    // tables exist.
    EXPECT_FALSE(db.tableExists("t OR 1=1"));
}

struct FailCase {
    const char* name;
    const char* sql;
    // Bound in order to the question marks of `sql`. Two cases give too few or too many on
    // purpose.
    std::vector<SqlValue> params;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in place
// of its raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the open database and the table from the fixture and adds the parameter, so each case gets
// a file of its own.
class DatabaseFailures : public DatabaseTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DatabaseFailures, ReturnAnErrorAndChangeNothing) {
    // The index is what makes a second "kept" fail; without it the uniqueViolation case would
    // insert its row.
    ASSERT_TRUE(db.exec("CREATE UNIQUE INDEX t_name ON t(name)").ok);
    ASSERT_TRUE(db.run("INSERT INTO t (name) VALUES (?)", {"kept"}).ok);
    const auto& c = GetParam();
    auto status = db.run(c.sql, c.params);
    EXPECT_FALSE(status.ok);
    EXPECT_FALSE(status.error.empty());
    // The same SQL goes through query() as well, so both ways in must refuse it.
    auto rows = db.query(c.sql, c.params);
    EXPECT_FALSE(rows.ok);
    // One row left means no case did part of its work. For twoStatements it shows that the first
    // INSERT was not run before the rest of the text was noticed.
    EXPECT_EQ(names("SELECT name FROM t"), (std::vector<std::string>{"kept"}));
}

// SQLite itself would let some of these pass: it treats a parameter without a value as NULL, and
// an empty text or a lone comment compiles to no statement without an error. The wrapper has to
// report them itself. The last argument names each test after its case, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DatabaseFailures,
    ::testing::Values(FailCase{"syntax", "SELEC name FROM t", {}},
                      FailCase{"unknownTable", "SELECT * FROM nowhere", {}},
                      FailCase{"unknownColumn", "SELECT nothing FROM t", {}},
                      FailCase{"uniqueViolation", "INSERT INTO t (name) VALUES (?)", {"kept"}},
                      FailCase{"tooFewValues", "INSERT INTO t (name, value) VALUES (?, ?)", {"x"}},
                      FailCase{"tooManyValues", "INSERT INTO t (name) VALUES (?)", {"x", "y"}},
                      FailCase{"twoStatements", "INSERT INTO t (name) VALUES ('y'); DELETE FROM t", {}},
                      FailCase{"empty", "", {}}, FailCase{"onlyComment", "-- nothing", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Database, ClosedOrUnopenableDatabasesReportErrors) {
    TempFolder folder;
    // SQLite can create a missing file but not the folders above it, so opening fails.
    auto missing = Database::open(folder / "no/such/folder/x.sqlite");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    // A default Database has no connection. Its calls must return an error and not pass a null
    // handle to SQLite.
    Database closed;
    EXPECT_FALSE(closed.exec("CREATE TABLE a (b)").ok);
    EXPECT_FALSE(closed.query("SELECT 1").ok);
    EXPECT_FALSE(closed.columnNames("a").ok);
    EXPECT_FALSE(closed.transaction([](Database&) { return true; }).ok);
}

TEST_F(DatabaseTest, TransactionRollbackKeepsOldRows) {
    for (const char* n : {"old1", "old2"}) ASSERT_TRUE(db.run("INSERT INTO t (name) VALUES (?)", {n}).ok);
    // The rows are deleted before the new one goes in, so a transaction left after this point
    // would lose the old rows without a rollback.
    auto replaceAll = [](Database& d) {
        d.run("DELETE FROM t");
        d.run("INSERT INTO t (name) VALUES (?)", {"new"});
    };
    // Returning false asks for the rollback, and the transaction then reports failure too, so a
    // caller cannot take it for a commit.
    EXPECT_FALSE(db.transaction([&](Database& d) {
                       replaceAll(d);
                       return false;
                   }).ok);
    EXPECT_EQ(names("SELECT name FROM t ORDER BY id"), (std::vector<std::string>{"old1", "old2"}));

    // The return type is written out because this lambda has no return statement and would
    // otherwise give void. The exception ends in a rollback and a failed status; it does not reach
    // the test.
    EXPECT_FALSE(db.transaction([&](Database& d) -> bool {
                       replaceAll(d);
                       throw std::runtime_error("malformed reply");
                   }).ok);
    EXPECT_EQ(names("SELECT name FROM t ORDER BY id"), (std::vector<std::string>{"old1", "old2"}));

    EXPECT_TRUE(db.transaction([&](Database& d) {
                      replaceAll(d);
                      return true;
                  }).ok);
    EXPECT_EQ(names("SELECT name FROM t ORDER BY id"), (std::vector<std::string>{"new"}));

    // The committed rows are in the file, as another connection sees them.
    auto other = Database::open(folder / "app.sqlite");
    // A second connection sees committed data alone, so finding "new" here rules out a transaction
    // that is still open.
    ASSERT_TRUE(other.ok);
    auto rows = other.value.query("SELECT name FROM t");
    ASSERT_TRUE(rows.ok);
    ASSERT_EQ(rows.value.size(), 1u);
    EXPECT_EQ(rows.value[0].at("name"), "new");
}

TEST_F(DatabaseTest, NestedTransactionRollsBackOnlyItsOwnPart) {
    auto status = db.transaction([&](Database& d) {
        d.run("INSERT INTO t (name) VALUES ('outer')");
        // SQLite does not allow a BEGIN inside a transaction, so the inner level needs another
        // means, such as a savepoint. Its false undoes 'inner' alone, and as its status is not
        // passed on, the outer level goes on to commit.
        d.transaction([](Database& inner) {
            inner.run("INSERT INTO t (name) VALUES ('inner')");
            return false;
        });
        return true;
    });
    EXPECT_TRUE(status.ok) << status.error;
    EXPECT_EQ(names("SELECT name FROM t"), (std::vector<std::string>{"outer"}));
}

TEST_F(DatabaseTest, PreparedStatementStoresManyRows) {
    auto insert = db.prepare("INSERT INTO t (name, value) VALUES (?, ?)");
    ASSERT_TRUE(insert.ok) << insert.error;
    EXPECT_EQ(insert.value.parameterCount(), 2);
    // The statement was prepared on the same connection, so its inserts belong to this transaction
    // although the Database argument is not used.
    auto status = db.transaction([&](Database&) {
        for (int i = 0; i < 500; ++i) {
            // The first insert that fails ends the loop, and its false rolls back the rows stored
            // so far.
            if (!insert.value.run({"row" + std::to_string(i), std::int64_t{i}}).ok) return false;
        }
        return true;
    });
    ASSERT_TRUE(status.ok) << status.error;
    // The earlier runs bound two values. With one value the run is refused, so the second value of
    // the last row is not used again; the count of 500 below confirms that no row was added.
    EXPECT_FALSE(insert.value.run({"only one"}).ok);
    auto count = db.query("SELECT count(*) AS n, sum(value) AS total FROM t");
    ASSERT_TRUE(count.ok);
    EXPECT_EQ(count.value[0].at("n"), "500");
    // The values 0 to 499 add up to 124750, so a row stored twice or with a wrong number would
    // show in the sum.
    EXPECT_EQ(count.value[0].at("total"), std::to_string(499 * 500 / 2));

    auto select = db.prepare("SELECT name FROM t WHERE value = ?");
    ASSERT_TRUE(select.ok);
    // One statement is queried three times with another value each time, at both ends and in the
    // middle. A single row each time shows that the earlier value and result are gone.
    for (std::int64_t v : {0, 250, 499}) {
        auto rows = select.value.query({v});
        ASSERT_TRUE(rows.ok);
        ASSERT_EQ(rows.value.size(), 1u);
        EXPECT_EQ(rows.value[0].at("name"), "row" + std::to_string(v));
    }
}

TEST(Database, StatementMayOutliveItsDatabase) {
    TempFolder folder;
    // Declared outside the block so that it lives on when the database in there is destroyed.
    Statement statement;
    {
        auto opened = Database::open(folder / "x.sqlite");
        ASSERT_TRUE(opened.ok);
        auto prepared = opened.value.prepare("SELECT 7 AS n");
        ASSERT_TRUE(prepared.ok);
        // At the end of this block the Database goes out of scope. The moved statement must keep
        // what it needs of the connection, or the query below would run on a closed one.
        statement = std::move(prepared.value);
    }
    auto rows = statement.query();
    ASSERT_TRUE(rows.ok) << rows.error;
    EXPECT_EQ(rows.value.at(0).at("n"), "7");
}

}  // namespace
