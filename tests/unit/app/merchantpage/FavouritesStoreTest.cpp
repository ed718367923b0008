// The favourites store as the merchant page writes it: the state from the rows of one merchant,
// one row added, every row of the merchant removed, and a file that refuses writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/merchants/Favourites.h"
#include "platform/store/Database.h"
#include "tests/support/AppHarness.h"

namespace {

// Exercises the favourites functions against a real SQLite file in the harness's documents
// directory. `seed` prepares the file through the database layer, not through the functions under
// test, and `stored` reads the rows back by SQL, so a mistake in adding or removing can't hide
// behind a matching one in reading. The tests go from reading to adding and removing, then to a
// first write with no file, and last to files that refuse the change.
class FavouritesStore : public apptest::AppTest {
  protected:
    // `extraSql` runs after the rows are inserted; triggers that block inserts would otherwise
    // stop the seeding itself.
    void seed(const std::vector<std::string>& keys, const std::string& extraSql = "") {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kFavouritesFile));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db.value.exec(app::kFavouritesTableSql));
        for (const auto& k : keys) ASSERT_TRUE(db.value.run("INSERT INTO myFavs (asnumber) VALUES (?)", {k}));
        if (!extraSql.empty()) {
            ASSERT_TRUE(db.value.exec(extraSql));
        }
    }
    // Ordering by id gives the order of insertion, which the expected lists rely on.
    std::vector<std::string> stored() const {
        return column(app::kFavouritesFile, "SELECT asnumber FROM myFavs ORDER BY id", "asnumber");
    }
    bool isFav(const std::string& k) const { return app::isFavourite(host.files, k); }
};

TEST_F(FavouritesStore, TheStateCountsTheMerchantsRowsOnly) {
    struct Case {
        std::vector<std::string> rows;
        bool favourite;
    };
    // Duplicate rows still mean one favourite, and "as200050", which begins with the key sought,
    // must not match: the comparison is on the whole key.
    const Case cases[] = {
        {{}, false},
        {{"as20005"}, true},
        {{"as20005", "as20005"}, true},
        {{"as20013", "as200050"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        // Each case starts from a new file. With an empty list the table exists but has no rows,
        // unlike the missing file tested after the loop.
        host.files.remove(platform::Dir::Documents, app::kFavouritesFile);
        seed(c.rows);
        EXPECT_EQ(isFav("as20005"), c.favourite);
    }
    host.files.remove(platform::Dir::Documents, app::kFavouritesFile);
    EXPECT_FALSE(isFav("as20005")) << "no file: no favourite, and none is made";
    // SQLite creates a missing file when it opens one for writing, so a mere read of the state
    // must not leave one behind.
    EXPECT_FALSE(documentExists(app::kFavouritesFile));
}

TEST_F(FavouritesStore, AddInsertsOneRowAndRemoveDeletesEveryRowOfTheMerchant) {
    seed({"as20013"});
    ASSERT_TRUE(app::addFavourite(host.files, "as20005"));
    EXPECT_EQ(stored(), (std::vector<std::string>{"as20013", "as20005"}));
    EXPECT_TRUE(isFav("as20005"));
    // Adding the same merchant again succeeds and makes a second row, so the single removal that
    // follows has two to delete.
    ASSERT_TRUE(app::addFavourite(host.files, "as20005"));
    ASSERT_TRUE(app::removeFavourite(host.files, "as20005"));
    EXPECT_EQ(stored(), (std::vector<std::string>{"as20013"}))
        << "both rows of the merchant go, the other stays";
    EXPECT_FALSE(isFav("as20005"));
    EXPECT_EQ(app::readFavourites(host.files), (std::vector<std::string>{"as20013"}));
}

TEST_F(FavouritesStore, AFirstFavouriteMakesTheTableAndAQuoteInTheKeyIsAValue) {
    // There is no seed here, so the add has to create the table. Pasted into the SQL text, the
    // quote would end the literal and "OR 1=1" would match any row.
    ASSERT_TRUE(app::addFavourite(host.files, "as'1 OR 1=1"));
    EXPECT_EQ(stored(), (std::vector<std::string>{"as'1 OR 1=1"}));
    EXPECT_FALSE(isFav("as20005"));
    ASSERT_TRUE(app::removeFavourite(host.files, "as'1 OR 1=1"));
    EXPECT_TRUE(stored().empty());
}

TEST_F(FavouritesStore, AFileThatRefusesWritesReportsTheFailureAndKeepsItsRows) {
    // RAISE(ABORT) makes the statement fail while the table stays readable, so the refusal can be
    // told apart from a broken file.
    seed({"as20005"},
         "CREATE TRIGGER noAdd BEFORE INSERT ON myFavs BEGIN SELECT RAISE(ABORT, 'read-only'); END;"
         "CREATE TRIGGER noRemove BEFORE DELETE ON myFavs BEGIN SELECT RAISE(ABORT, 'read-only'); END;");
    EXPECT_FALSE(app::addFavourite(host.files, "as20013"));
    EXPECT_FALSE(app::removeFavourite(host.files, "as20005"));
    EXPECT_EQ(stored(), (std::vector<std::string>{"as20005"}));

    // A file that is no database at all.
    host.files.remove(platform::Dir::Documents, app::kFavouritesFile);
    // SQLite checks the header when it first reads the file, not when it opens it, so the failure
    // may come as late as the first statement. It must still reach the caller as false.
    ASSERT_TRUE(host.files.write(platform::Dir::Documents, app::kFavouritesFile, std::string(4096, 'x')));
    EXPECT_FALSE(app::addFavourite(host.files, "as20013"));
    EXPECT_FALSE(app::removeFavourite(host.files, "as20013"));
    EXPECT_FALSE(isFav("as20013"));
}

}  // namespace
