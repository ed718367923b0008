// The congress pass's code check on small item lists (exact matching, the first item of a code, the
// window of a one-day pass across the clock changes of Paris), and the stored pass of `myCongres`
// (append, last row wins, drop).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/passes/PassCode.h"
#include "platform/core/LocalTime.h"
#include "platform/store/Database.h"

using namespace app;

namespace {

// The tests count days in local midnights, which lie 23 or 25 hours apart around a clock change,
// so days are named by their date here and not by adding seconds.
int64_t midnight(int y, int m, int d) {
    return platform::localEpoch(y, m, d);
}

// The four texts of the dates stay empty and just the two times are set: the verdicts tested here
// rest on `start` and `end`.
CongressEvent item(const std::string& code, int64_t start, int64_t end, const std::string& photo = "") {
    CongressEvent e;
    e.titre = "Congrès " + code;
    e.code = code;
    e.photo = photo;
    e.dates = CongressDates{"", "", "", "", start, end};
    return e;
}

// Verdicts are compared as words so that a failed check prints them in readable form. The switch
// has no default, which lets a compiler warn when a new verdict has no case.
std::string verdictName(PassVerdict v) {
    switch (v) {
        case PassVerdict::Accepted:
            return "accepted";
        case PassVerdict::NoMatch:
            return "no match";
        case PassVerdict::NotYetOpen:
            return "not yet open";
        case PassVerdict::Ended:
            return "ended";
    }
    return "?";
}

}  // namespace

TEST(PassCode, TypedCodesAreJudgedByTheFirstItemOfTheirCodeOnTheDay) {
    const int64_t may10 = midnight(2027, 5, 10), may12 = midnight(2027, 5, 12), may14 = midnight(2027, 5, 14);
    // The order of the list is part of the test, as two items share the code KINESEL. ENTREPRISES,
    // PRINTEMPS and AUTOMNE have a start equal to their end, which is how a one-day item is
    // written.
    const std::vector<CongressEvent> items = {
        item("KINESEL", may10, may14, "first.png"),
        item("HABITAT", midnight(2027, 5, 20), midnight(2027, 5, 22)),
        item("OENO", midnight(2027, 4, 1), midnight(2027, 4, 3)),
        // A second item of a code: only the first is judged.
        item("KINESEL", midnight(2027, 6, 1), midnight(2027, 6, 2), "second.png"),
        item("ENTREPRISES", may12, may12),
        // One-day items on the two days of a clock change (March 28 has 23 hours, October 31 25).
        item("PRINTEMPS", midnight(2027, 3, 28), midnight(2027, 3, 28)),
        item("AUTOMNE", midnight(2027, 10, 31), midnight(2027, 10, 31)),
    };
    // `photo` and `end` are compared for accepted codes alone, so the refused cases leave them at
    // their defaults.
    struct Case {
        const char* name;
        std::string typed;
        int64_t today;
        PassVerdict verdict;
        std::string photo = "";
        int64_t end = 0;
    };
    // Both ends of a window are included: KINESEL runs to May 14 at 00:00 and still passes when
    // today is May 14. A one-day item has its end moved to the next midnight, so ENTREPRISES of
    // May 12 ends on May 13 at 00:00: it passes on May 12 and 13 and has ended on May 14. On June
    // 1 the second KINESEL would be open, but the first one decides and has ended.
    const std::vector<Case> cases = {
        {"match", "KINESEL", may12, PassVerdict::Accepted, "first.png", may14},
        {"no such code", "INCONNU", may12, PassVerdict::NoMatch},
        {"small letters", "kinesel", may12, PassVerdict::NoMatch},
        {"trailing blank", "KINESEL ", may12, PassVerdict::NoMatch},
        {"empty", "", may12, PassVerdict::NoMatch},
        {"several items: the first counts", "KINESEL", midnight(2027, 6, 1), PassVerdict::Ended},
        {"first day", "KINESEL", may10, PassVerdict::Accepted, "first.png", may14},
        {"last day", "KINESEL", may14, PassVerdict::Accepted, "first.png", may14},
        {"not yet active", "HABITAT", may12, PassVerdict::NotYetOpen},
        {"ended", "OENO", may12, PassVerdict::Ended},
        {"one day, on its day", "ENTREPRISES", may12, PassVerdict::Accepted, "", midnight(2027, 5, 13)},
        {"one day, the next day", "ENTREPRISES", midnight(2027, 5, 13), PassVerdict::Accepted, "",
         midnight(2027, 5, 13)},
        {"one day, two days after", "ENTREPRISES", may14, PassVerdict::Ended},
        {"one day, the day before", "ENTREPRISES", midnight(2027, 5, 11), PassVerdict::NotYetOpen},
        {"one day of 23 hours, the next day", "PRINTEMPS", midnight(2027, 3, 29), PassVerdict::Accepted, "",
         midnight(2027, 3, 29)},
        {"one day of 23 hours, two days after", "PRINTEMPS", midnight(2027, 3, 30), PassVerdict::Ended},
        // 86400 s after the start would be 23:00 on October 31: the next day would count as ended.
        {"one day of 25 hours, the next day", "AUTOMNE", midnight(2027, 11, 1), PassVerdict::Accepted, "",
         midnight(2027, 11, 1)},
        {"one day of 25 hours, two days after", "AUTOMNE", midnight(2027, 11, 2), PassVerdict::Ended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `c.today` is a local midnight already, the form in which the windows are kept. A time
        // later in the day would lie past the end on the last day.
        const PassCheck check = checkPassCode(items, c.typed, c.today);
        EXPECT_EQ(verdictName(check.verdict), verdictName(c.verdict));
        if (c.verdict != PassVerdict::Accepted) continue;
        // Stops here on a null item, as the next line reads through the pointer.
        ASSERT_NE(check.item, nullptr);
        EXPECT_EQ(check.item->photo, c.photo);
        // The end shows how the next day was found. For March 28, a fixed 86400 s would give 01:00
        // on March 29 and still accept that day, so the verdict alone would not tell.
        EXPECT_EQ(check.window.end, c.end);
    }
}

TEST(PassCode, TodayIsTheLocalMidnightAndTheNextDayFollowsTheCalendar) {
    // 2027-10-31 15:30 in Paris (CET, after the change of that night).
    const int64_t afternoon = platform::localEpoch(2027, 10, 31, 15, 30, 0);
    // Midnight lies 16.5 hours before this 15:30, since the clock went back in between. Taking
    // 15.5 hours off would land on 01:00 in summer time.
    EXPECT_EQ(localMidnight(afternoon), midnight(2027, 10, 31));
    EXPECT_EQ(nextLocalMidnight(midnight(2027, 10, 31)) - midnight(2027, 10, 31), 25 * 3600);
    // The next day has to carry into the month and the year, and February 2028 has a 29th.
    EXPECT_EQ(nextLocalMidnight(midnight(2027, 12, 31)), midnight(2028, 1, 1));
    EXPECT_EQ(nextLocalMidnight(midnight(2028, 2, 28)), midnight(2028, 2, 29));
}

TEST(PassCode, AStoredPassIsValidWithinItsWindowBothEndsIncluded) {
    // The days tested are the two ends themselves and the days right outside them, May 9 and May
    // 15.
    const StoredPass pass{"KINESEL", {midnight(2027, 5, 10), midnight(2027, 5, 14)}};
    EXPECT_FALSE(isPassValid(pass, midnight(2027, 5, 9)));
    EXPECT_TRUE(isPassValid(pass, midnight(2027, 5, 10)));
    EXPECT_TRUE(isPassValid(pass, midnight(2027, 5, 14)));
    EXPECT_FALSE(isPassValid(pass, midnight(2027, 5, 15)));
}

class PassStore : public ::testing::Test {
  protected:
    // Each test works in a folder that carries its name, so rows of one test cannot show up in
    // another. The folder is emptied first in case a stopped run left files there. The database
    // file itself is not made here: the first test starts from a path with nothing at it.
    PassStore() {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("passstore_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "congres.sqlite").string();
    }
    ~PassStore() override { std::filesystem::remove_all(dir_); }

    // Reads the table through a connection of its own, so it sees what the store has written to
    // the file and not something the store keeps in memory. Sorting by `id` gives the rows in the
    // order they were appended.
    std::vector<platform::DbRow> rows() {
        auto db = platform::Database::open(path_);
        auto r = db.value.query("SELECT code, ostimedatedebut, ostimedatefin FROM myCongres ORDER BY id");
        return r.value;
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(PassStore, EachAcceptanceAppendsARowAndTheLastOneIsRead) {
    const PassCodeStore store(path_);
    // With no file and no table yet, loading gives an empty result and not a failure.
    EXPECT_FALSE(store.load().has_value());
    ASSERT_TRUE(store.append({"KINESEL", {100, 200}}));
    ASSERT_TRUE(store.append({"ENTREPRISES", {300, 400}}));
    const auto stored = rows();
    // The rows are read by index below, so a wrong count has to end the test here.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].at("code"), "KINESEL");
    // The rows give texts, hence "300" here and the number 300 from load() below.
    EXPECT_EQ(stored[1].at("ostimedatedebut"), "300");
    EXPECT_EQ(stored[1].at("ostimedatefin"), "400");
    const auto loaded = store.load();
    ASSERT_TRUE(loaded.has_value());
    // The row of KINESEL is still in the table, as seen above: the newer pass wins by its place
    // and not by replacing the older one.
    EXPECT_EQ(loaded->code, "ENTREPRISES");
    EXPECT_EQ(loaded->window.start, 300);
    EXPECT_EQ(loaded->window.end, 400);
}

TEST_F(PassStore, LogOutDropsTheTableAndACodeWithQuotesIsStoredAsTyped) {
    const PassCodeStore store(path_);
    // Pasted into the SQL, the quote after the O would close the text and the rest would run as
    // SQL. Getting the same code back shows that it went in as a value.
    ASSERT_TRUE(store.append({"O'NEIL'; DROP TABLE myCongres; --", {1, 2}}));
    ASSERT_TRUE(store.load().has_value());
    EXPECT_EQ(store.load()->code, "O'NEIL'; DROP TABLE myCongres; --");
    ASSERT_TRUE(store.drop());
    // After the drop the store is back where it began: a missing table reads as no pass.
    EXPECT_FALSE(store.load().has_value());
}

TEST_F(PassStore, AFileThatIsNoDatabaseHoldsNoPassAndTakesNone) {
    { std::ofstream(path_) << "not a database at all, just some text that fills the header"; }
    // The stream above is a temporary in a block of its own, so the text is written and the file
    // closed before the store opens it. SQLite may open such a file without complaint and notice
    // at the first read or write, so the failure has to be handled there too.
    const PassCodeStore store(path_);
    EXPECT_FALSE(store.load().has_value());
    EXPECT_FALSE(store.append({"KINESEL", {1, 2}}));
}

// ---- The passes judged by their code alone (tourism, member) --------------------------------------

TEST(PassCode, TheCodeRuleAcceptsTheFirstItemOfTheCodeWhateverItsDates) {
    CongressEvent undated;
    undated.code = "LAC-SEL";
    undated.photo = "lac.png";
    // Items 0 and 2 are equal in content, so their address is the one thing that tells which of
    // them was found.
    const std::vector<CongressEvent> items = {
        undated, item("ENDED", midnight(2027, 4, 1), midnight(2027, 4, 3)), undated};
    const int64_t today = midnight(2027, 5, 10);
    // `item` is compared as a pointer into `items`, and null stands for no match. The list must
    // therefore stay unchanged while the cases run.
    struct Case {
        const char* typed;
        PassVerdict verdict;
        const CongressEvent* item;
    };
    for (const Case& c :
         {Case{"LAC-SEL", PassVerdict::Accepted, &items[0]}, Case{"ENDED", PassVerdict::Accepted, &items[1]},
          Case{"lac-sel", PassVerdict::NoMatch, nullptr}, Case{"LAC-SEL ", PassVerdict::NoMatch, nullptr}}) {
        SCOPED_TRACE(c.typed);
        // The day has no say under this rule: ENDED closed on April 3 and is accepted on May 10.
        const PassCheck check = checkPassCode(items, c.typed, today, PassRule::CodeOnly);
        EXPECT_EQ(verdictName(check.verdict), verdictName(c.verdict));
        EXPECT_EQ(check.item, c.item);
    }
    // The window rule takes no undated item.
    EXPECT_EQ(checkPassCode(items, "LAC-SEL", today).verdict, PassVerdict::NoMatch);
}

TEST_F(PassStore, ACodeOnlyTableKeepsTheCodesAloneAndTheLastIsRead) {
    // Both tables live in the same file. In the second round the file exists already, but the
    // member table does not, and loading must still give no pass.
    for (const Table* table : {&kTourismPassTable, &kMemberPassTable}) {
        SCOPED_TRACE(std::string(table->name));
        const PassCodeStore store(path_, *table);
        EXPECT_FALSE(store.load().has_value());
        // The window stays empty because this kind of table has no column for it.
        ASSERT_TRUE(store.append({"LAC-SEL", {}}));
        ASSERT_TRUE(store.append({"MELEZES", {}}));
        ASSERT_TRUE(store.load().has_value());
        EXPECT_EQ(store.load()->code, "MELEZES");
        auto db = platform::Database::open(path_);
        auto columns = db.value.query("PRAGMA table_info(" + std::string(table->name) + ")");
        // Two columns leave no room for the start and end that the congress table has. The code is
        // the second of them.
        ASSERT_EQ(columns.value.size(), 2u);
        EXPECT_EQ(columns.value[1]["name"], "code");
        // This second connection is closed before the store drops the table, so it cannot stand in
        // the way.
        db.value.close();
        // The congress pass's table in the same file is another one.
        EXPECT_FALSE(PassCodeStore(path_).load().has_value());
        ASSERT_TRUE(store.drop());
        EXPECT_FALSE(store.load().has_value());
    }
}
