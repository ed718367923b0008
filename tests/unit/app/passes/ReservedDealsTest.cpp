// The congress pass's reserved deals in `mybonsplanscongres` of `bpcongres.sqlite`: a reply's deals
// upserted by `bpnum` (`read` kept), the ended ones purged, the absent ones kept, and the replies
// that store nothing. Local times are those of Paris.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/passes/ReservedDeals.h"
#include "platform/core/LocalTime.h"
#include "platform/store/Database.h"

using namespace app;

namespace {

// A DealArray of positions 1 to 11.
std::string deal(int bpnum, const std::string& titre, const std::string& end,
                 const std::string& start = "01 05 2027") {
    // The number goes in bare and the rest in quotes; the start and end days are positions 10 and
    // 11. `titre` is pasted as it comes, so a quote in it must already be escaped for JSON by the
    // caller.
    return "[" + std::to_string(bpnum) + ",\"" + titre +
           "\",\"texte\",\"as20001\",\"Chez Marcel\",\"45.1\",\"6.2\","
           "\"http://x.test/p.png\",\"0\",\"" +
           start + "\",\"" + end + "\"]";
}
std::string reply(const std::vector<std::string>& deals) {
    std::string body = "{";
    // The keys count from 1: two deals give {"comm1":[...],"comm2":[...]}, and an empty list gives
    // {}.
    for (std::size_t i = 0; i < deals.size(); ++i)
        body += (i ? "," : "") + std::string("\"comm") + std::to_string(i + 1) + "\":" + deals[i];
    return body + "}";
}

class ReservedDealStore : public ::testing::Test {
  protected:
    // The folder is named after the running test and emptied before use, so a test starts without
    // rows. The file is left for the first store to create.
    ReservedDealStore() {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("reserved_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "bpcongres.sqlite").string();
    }
    ~ReservedDealStore() override { std::filesystem::remove_all(dir_); }

    // Stores the reply's text at `now`; false when the reply is no list.
    bool store(const std::string& body, int64_t now) {
        // Reading and storing are two steps: a reply that is no list ends here and does not touch
        // the database, so neither the merge nor the purge runs.
        auto deals = readReservedDeals(kCongressDeals, body);
        if (!deals) return false;
        // A failed write is reported as a test failure here, so false from this helper has one
        // meaning: the reply was refused.
        EXPECT_TRUE(storeReservedDeals(kCongressDeals, path_, *deals, now).ok);
        return true;
    }
    // "bpnum titre read" of every row, by number.
    std::vector<std::string> rows() {
        // Opened anew at each call, so the rows come from the file as the store left it.
        auto db = platform::Database::open(path_);
        auto r =
            db.value.query("SELECT bpnum, titre, read, timestampfin FROM mybonsplanscongres ORDER BY bpnum");
        std::vector<std::string> out;
        for (auto& row : r.value) out.push_back(row["bpnum"] + " " + row["titre"] + " " + row["read"]);
        return out;
    }
    // Sets the mark directly in the table, since the replies carry no `read` of their own that a
    // test could use.
    void markRead(int bpnum) {
        auto db = platform::Database::open(path_);
        ASSERT_TRUE(db.value.run("UPDATE mybonsplanscongres SET read = '1' WHERE bpnum = ?",
                                 {std::to_string(bpnum)}));
    }

    std::filesystem::path dir_;
    std::string path_;
};

// Noon lies inside the day, so a deal that ends on May 10 is still running at this time.
const int64_t kMay10Noon = platform::localEpoch(2027, 5, 10, 12, 0, 0);

}  // namespace

TEST_F(ReservedDealStore, RepliesAreMergedByNumberAndTheEndedDealsGo) {
    struct Step {
        const char* name;
        std::string body;
        int64_t now;
        std::vector<std::string> rows;
    };
    // The steps share one file and build on each other, so their order matters. The clock belongs
    // to the step: "absent row" goes back to noon on May 10 after a step at midnight on May 11. At
    // "no comm1" the reply {} still counts as a list, an empty one, so the purge runs and takes
    // 7001, which ended on May 20. The last step fails in two ways: February 31 is no day, and
    // "bientôt" is no date.
    const std::vector<Step> steps = {
        {"insert",
         reply({deal(7001, "Remise", "20 05 2027"), deal(7002, "Apéritif", "10 05 2027")}),
         kMay10Noon,
         {"7001 Remise 0", "7002 Apéritif 0"}},
        // 7001 read by the detail before this reply: its new title comes, its `read` stays.
        {"update keeping read",
         reply({deal(7001, "Remise 15 %", "20 05 2027"), deal(7002, "Apéritif", "10 05 2027")}),
         kMay10Noon,
         {"7001 Remise 15 % 1", "7002 Apéritif 0"}},
        // 7002 ends today: it stays through 23:59:59.
        {"ending today, at 23:59:59",
         reply({deal(7001, "Remise 15 %", "20 05 2027")}),
         platform::localEpoch(2027, 5, 10, 23, 59, 59),
         {"7001 Remise 15 % 1", "7002 Apéritif 0"}},
        {"ending today, at midnight",
         reply({deal(7001, "Remise 15 %", "20 05 2027")}),
         platform::localEpoch(2027, 5, 11, 0, 0, 0),
         {"7001 Remise 15 % 1"}},
        // The server no longer sends 7001: it stays until its end has passed.
        {"absent row",
         reply({deal(7003, "Livraison", "30 05 2027")}),
         kMay10Noon,
         {"7001 Remise 15 % 1", "7003 Livraison 0"}},
        {"no comm1", "{}", platform::localEpoch(2027, 5, 25, 8, 0, 0), {"7003 Livraison 0"}},
        // An end day that does not read: the deal is not stored, and its stored row is kept.
        {"unreadable end",
         reply({deal(7003, "Livraison offerte", "31 02 2027"), deal(7004, "Souvenir", "bientôt")}),
         platform::localEpoch(2027, 5, 25, 8, 0, 0),
         {"7003 Livraison 0"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(store(s.body, s.now));
        EXPECT_EQ(rows(), s.rows);
        // Marked once the first step has been checked, as that step expects 0. From then on a 1 in
        // the rows shows that the update left the mark alone.
        if (std::string(s.name) == "insert") markRead(7001);
    }
}

TEST_F(ReservedDealStore, TheEndIsStoredAt235959LocalTime) {
    // October 31 has 25 hours in Paris. Midnight plus 86399 s would be 22:59:59 on that day, an
    // hour short of the stored end.
    ASSERT_TRUE(store(reply({deal(7001, "Remise", "31 10 2027")}), kMay10Noon));
    auto db = platform::Database::open(path_);
    auto r = db.value.query("SELECT timestampfin FROM mybonsplanscongres");
    ASSERT_EQ(r.value.size(), 1u);
    EXPECT_EQ(r.value[0]["timestampfin"], std::to_string(platform::localEpoch(2027, 10, 31, 23, 59, 59)));
}

TEST_F(ReservedDealStore, AReplyThatIsNoListStoresNothing) {
    ASSERT_TRUE(store(reply({deal(7001, "Remise", "20 05 2027")}), kMay10Noon));
    // A page of HTML, a JSON list, an object with an error and an empty body are all refused.
    // Compare {} above, which is taken as a list without deals.
    for (const std::string body :
         {"<html>500 Internal Server Error</html>", "[1,2]", "{\"error\":\"base\"}", ""}) {
        SCOPED_TRACE(body);
        // On June 1 the stored deal has been over since May 20. If a refused reply still ran the
        // purge, 7001 would be gone, so its presence shows that nothing ran.
        EXPECT_FALSE(store(body, platform::localEpoch(2027, 6, 1, 0, 0, 0)));
        EXPECT_EQ(rows(), (std::vector<std::string>{"7001 Remise 0"}));
    }
}

TEST_F(ReservedDealStore, TextsWithQuotesAreStoredAsTheyCome) {
    // The title is escaped twice: once for C++ and once for JSON. What reaches the table has plain
    // double quotes, and the apostrophes must not end the SQL text.
    ASSERT_TRUE(store(
        reply({deal(7001, "L'offre \\\"spéciale\\\"'); DROP TABLE mybonsplanscongres; --", "20 05 2027")}),
        kMay10Noon));
    EXPECT_EQ(rows(),
              (std::vector<std::string>{"7001 L'offre \"spéciale\"'); DROP TABLE mybonsplanscongres; -- 0"}));
}

// ---- The member and tourism kinds ----------------------------------------------------------------

namespace {

// The table's name is joined into the SQL because a name cannot be bound as a value; the caller
// passes a constant.
std::vector<std::string> numbers(const std::string& path, const std::string& table) {
    auto db = platform::Database::open(path);
    auto r = db.value.query("SELECT bpnum FROM " + table + " ORDER BY bpnum");
    std::vector<std::string> out;
    for (auto& row : r.value) out.push_back(row["bpnum"]);
    return out;
}

}  // namespace

TEST_F(ReservedDealStore, TheMemberTablePurgesTheNumbersAReplyNoLongerCarries) {
    const std::string path = (dir_ / "bpadherent.sqlite").string();
    // The lambda returns nothing because ASSERT_TRUE leaves by a plain return. A failure there
    // ends this call, not the whole test.
    auto storeMember = [&](const std::string& body, int64_t now) {
        auto deals = readReservedDeals(kMemberDeals, body);
        ASSERT_TRUE(deals);
        EXPECT_TRUE(storeReservedDeals(kMemberDeals, path, *deals, now).ok);
    };
    struct Step {
        const char* name;
        std::string body;
        std::vector<std::string> kept;
    };
    // Unlike the congress table, this one drops a number as soon as a reply lacks it: 9001 goes
    // although it runs until May 20. 9002 stays in the third step because the reply still names
    // it, even if its new end cannot be read. An empty reply therefore clears the table.
    const std::vector<Step> steps = {
        {"insert",
         reply({deal(9001, "Tarif", "20 05 2027"), deal(9002, "Vitrine", "30 05 2027")}),
         {"9001", "9002"}},
        {"one absent", reply({deal(9002, "Vitrine", "30 05 2027")}), {"9002"}},
        // A deal whose new version does not read keeps its row.
        {"unreadable",
         reply({deal(9002, "Vitrine", "bientôt"), deal(9003, "Impression", "30 05 2027")}),
         {"9002", "9003"}},
        {"no item", "{}", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // The time is the same for each step and no deal has ended by then, so a row can go for
        // its absence alone.
        storeMember(s.body, kMay10Noon);
        EXPECT_EQ(numbers(path, "mybonsplansadherent"), s.kept);
    }
}

TEST_F(ReservedDealStore, TheTourismKindReadsEighteenPositionsAndNeedsThem) {
    // The first eleven values are laid out as in deal(). The theme is the 13th, then come section,
    // cat, sscat and the two further photos up to the 18th. Section and categories are bare
    // numbers here and are expected as texts below.
    const std::string whole =
        "[8101,\"Bienvenue\",\"t\",\"as1\",\"Chez\",\"45\",\"6\",\"p\",\"e\",\"01 05 2027\",\"20 05 2027\","
        "\"Pass\",\"3/5\",2,104,1041,\"p2\",\"p3\",\"0\"]";
    // The second deal is a valid congress item of eleven values, so its length is the one reason
    // to refuse it.
    auto deals = readReservedDeals(kTourismDeals, reply({whole, deal(8102, "Court", "20 05 2027")}));
    ASSERT_TRUE(deals);
    ASSERT_EQ(deals->items.size(), 1u) << "an item of 11 positions is no tourism deal";
    const DealRecord& d = deals->items[0];
    EXPECT_EQ(d.theme, "3/5");
    EXPECT_EQ(d.section, "2");
    EXPECT_EQ(d.cat, "104");
    EXPECT_EQ(d.sscat, "1041");
    EXPECT_EQ(d.photo2, "p2");
    EXPECT_EQ(d.photo3, "p3");
    // The start day gets 23:59:59 as well, not midnight: both dates are turned into times the same
    // way. Code that compares with the start has to reckon with that.
    EXPECT_EQ(d.timestampdbt, platform::localEpoch(2027, 5, 1, 23, 59, 59));
    EXPECT_EQ(d.timestampfin, platform::localEpoch(2027, 5, 20, 23, 59, 59));
    // Its number kept: the stored row of 8102 stays.
    EXPECT_TRUE(deals->unreadableKeys.count("8102"));
}
