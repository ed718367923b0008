// The table description and its upsert on a small table: what an update writes and leaves, the
// columns a writer leaves out, an emptied table with rows put back, the purge and an older table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/store/StoreFile.h"
#include "app/store/Table.h"
#include "app/store/TableWriter.h"
#include "platform/store/Database.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

using platform::Database;
using platform::DbRow;

// Two rows may share a number (`num`, `kind` is the key); `read` is kept on update.
const app::Table kItems{
    .name = "items",
    .columns = {"num", "kind", "titre", "read", "note"},
    .key = {"num", "kind"},
    .later = {{"note", "INTEGER", "--"}},
    .keptOnUpdate = {"read"},
};

class TableTest : public ::testing::Test {
  protected:
    TableTest() : db(std::move(Database::open(folder / "t.sqlite").value)) {}

    std::vector<std::string> all() {
        std::vector<std::string> out;
        for (auto& r : db.query("SELECT * FROM items ORDER BY id").value) {
            std::string line = r["id"];
            for (const char* c : {"num", "kind", "titre", "read", "note"})
                line += "|" + (r.count(c) ? r[c] : std::string("NULL"));
            out.push_back(line);
        }
        return out;
    }
    app::TableWriter writer(app::TableWriter::Options o = {}) {
        auto w = app::TableWriter::prepare(db, kItems, std::move(o));
        EXPECT_TRUE(w) << w.error;
        return std::move(w.value);
    }

    TempFolder folder;
    Database db;
};

TEST_F(TableTest, AnUpdateWritesAllButTheKeyAndTheKeptColumnsOfEveryRowWithTheKey) {
    ASSERT_TRUE(app::prepareTable(db, kItems));
    ASSERT_TRUE(db.exec(
        "INSERT INTO items (num, kind, titre, read) VALUES ('7', 'a', 'x', '1'), ('7', 'a', 'y', '0')"));
    auto w = writer();
    ASSERT_TRUE(w.write({"7", "a", "Nouveau", "0", "n"}));
    ASSERT_TRUE(w.write({"7", "b", "Autre", "0", "n"}));  // another kind: another row
    EXPECT_EQ(all(), (std::vector<std::string>{"1|7|a|Nouveau|1|n", "2|7|a|Nouveau|0|n", "3|7|b|Autre|0|n"}));
    EXPECT_FALSE(w.write({"7", "a"})) << "a row must hold every written column";
}

TEST_F(TableTest, AColumnLeftOutIsNeverWritten) {
    ASSERT_TRUE(app::prepareTable(db, kItems));
    ASSERT_TRUE(db.exec("INSERT INTO items (num, kind, titre, note) VALUES ('1', 'a', 'x', 'gardée')"));
    auto w = writer({.columns = {"num", "kind", "titre", "read"}});
    ASSERT_TRUE(w.write({"1", "a", "y", "0"}));
    ASSERT_TRUE(w.write({"2", "a", "z", "0"}));
    EXPECT_EQ(all(), (std::vector<std::string>{"1|1|a|y|NULL|gardée", "2|2|a|z|0|NULL"}));
}

// After the table was emptied nothing is looked up: rows put back are updated, a key written twice
// is one row with the later values.
TEST_F(TableTest, AnEmptiedTableKeepsTheRowsPutBackAndOneRowPerKey) {
    ASSERT_TRUE(app::prepareTable(db, kItems));
    ASSERT_TRUE(
        db.exec("INSERT INTO items (num, kind, titre, read) VALUES ('1', 'a', 'gardé', '1'), "
                "('2', 'a', 'parti', '1'), ('3', 'a', 'gardé aussi', '1')"));
    auto kept = app::recreateTable(db, kItems, "num", {"1", "3", "9"});
    ASSERT_TRUE(kept) << kept.error;
    EXPECT_EQ(kept.value, (app::KeySet{"1", "3"}));
    EXPECT_EQ(all(), (std::vector<std::string>{"1|1|a|gardé|1|NULL", "3|3|a|gardé aussi|1|NULL"}));

    // The rows put back, by their key text.
    auto w = writer(
        {.emptied = true,
         .present = {kItems.keyOf({"1", "a"}, {"num", "kind"}), kItems.keyOf({"3", "a"}, {"num", "kind"})}});
    ASSERT_TRUE(w.write({"3", "a", "mis à jour", "0", "-"}));
    ASSERT_TRUE(w.write({"4", "a", "premier", "0", "-"}));
    ASSERT_TRUE(w.write({"4", "a", "second", "0", "-"}));
    EXPECT_EQ(all(),
              (std::vector<std::string>{"1|1|a|gardé|1|NULL", "3|3|a|mis à jour|1|-", "4|4|a|second|0|-"}));
}

// Many rows written together into an emptied table: the same rows and the same index as written
// one by one, whether the keys allow a bulk (all new, none twice) or not (one twice, one put back).
TEST_F(TableTest, RowsWrittenTogetherGiveTheRowsAndIndexOfRowsWrittenOneByOne) {
    struct Case {
        const char* what;
        int twice;      // the row whose key comes again last, or -1
        bool putBack;   // row 5's key is a row put back
        bool asNumber;  // the key that comes again is given as a number the second time
    };
    const Case cases[] = {{"all keys new", -1, false, false},
                          {"a key twice", 7, false, false},
                          {"a key twice, once as a number", 7, false, true},
                          {"a key put back", -1, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto rowsOf = [&c] {
            std::vector<app::Row> rows;
            for (int i = 0; i < 200; ++i)
                rows.push_back({std::to_string(i), "a", "titre " + std::to_string(i), "0", "-"});
            if (c.twice >= 0) {
                const platform::SqlValue again = c.asNumber ? platform::SqlValue(std::int64_t{c.twice})
                                                            : platform::SqlValue(std::to_string(c.twice));
                rows.push_back({again, "a", "again", "0", "+"});
            }
            return rows;
        };
        auto store = [&](bool together) {
            EXPECT_TRUE(db.exec("BEGIN"));
            EXPECT_TRUE(db.exec("DROP TABLE IF EXISTS items"));
            EXPECT_TRUE(app::prepareTable(db, kItems));
            EXPECT_TRUE(
                db.exec("INSERT INTO items (num, kind, titre, read) VALUES ('5', 'a', 'gardé', '1')"));
            auto kept = app::recreateTable(db, kItems, "num", c.putBack ? app::KeySet{"5"} : app::KeySet{});
            EXPECT_TRUE(kept) << kept.error;
            app::KeySet present;
            for (const auto& k : kept.value) present.insert(kItems.keyOf({k, "a"}, {"num", "kind"}));
            auto w = writer({.emptied = true, .present = present});
            const auto rows = rowsOf();
            app::StoreResult result;
            if (together) {
                EXPECT_TRUE(app::writeRows(w, rows, result));
            } else {
                for (const auto& row : rows) EXPECT_TRUE(w.write(row));
                result.stored = rows.size();
            }
            EXPECT_EQ(result.stored, rows.size());
            // Later writes still find the rows by their key.
            EXPECT_TRUE(w.write({"3", "a", "plus tard", "1", "*"}));
            EXPECT_TRUE(db.exec("COMMIT"));
            auto index =
                db.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'items'");
            EXPECT_TRUE(index);
            std::vector<std::string> out = all();
            for (auto& r : index.value) out.push_back(r["sql"]);
            return out;
        };
        const auto oneByOne = store(false);
        const auto together = store(true);
        EXPECT_EQ(together, oneByOne);
        EXPECT_EQ(together.back(), "CREATE INDEX items_key ON items (num, kind)");
        EXPECT_EQ(std::count(together.begin(), together.end(), "4|3|a|plus tard|0|*") +
                      std::count(together.begin(), together.end(), "5|3|a|plus tard|0|*"),
                  1);
    }
}

TEST_F(TableTest, ThePurgeKeepsTheListedNumbersOfTheRowsHeldBefore) {
    ASSERT_TRUE(app::prepareTable(db, kItems));
    ASSERT_TRUE(
        db.exec("INSERT INTO items (num, kind) VALUES ('1', 'a'), ('1', 'b'), ('2', 'a'), (NULL, 'a')"));
    auto held = app::HeldRows::read(db, kItems, "num");
    ASSERT_TRUE(held) << held.error;
    ASSERT_TRUE(db.exec("INSERT INTO items (num, kind) VALUES ('3', 'a')"));  // written after: not held
    ASSERT_TRUE(held.value.deleteAllBut(db, {"1"}));
    EXPECT_EQ(all(), (std::vector<std::string>{"1|1|a|NULL|NULL|NULL", "2|1|b|NULL|NULL|NULL",
                                               "5|3|a|NULL|NULL|NULL"}));
}

TEST_F(TableTest, AnOlderTableGetsTheLaterColumnsFilledAndTheKeyIndexed) {
    ASSERT_TRUE(
        db.exec("CREATE TABLE items (id INTEGER PRIMARY KEY, num, kind, titre, read);"
                "INSERT INTO items (num, kind) VALUES ('1', 'a')"));
    ASSERT_TRUE(app::prepareTable(db, kItems));
    EXPECT_EQ(all(), (std::vector<std::string>{"1|1|a|NULL|NULL|--"}));
    auto type = db.query("SELECT type FROM pragma_table_info('items') WHERE name = 'note'");
    ASSERT_EQ(type.value.size(), 1u);
    EXPECT_EQ(type.value[0]["type"], "INTEGER");
    auto plan = db.query("EXPLAIN QUERY PLAN SELECT 1 FROM items WHERE num = ? AND kind = ?", {"1", "a"});
    ASSERT_TRUE(plan);
    ASSERT_FALSE(plan.value.empty());
    EXPECT_NE(plan.value[0]["detail"].find("USING"), std::string::npos) << plan.value[0]["detail"];
}

}  // namespace
