// Storing deal and news replies: the CommList order, the upsert, the schema upgrade of an older
// file, the purge of ended deals, the unread counters and replies that are not what the scripts
// send.
#include <gtest/gtest.h>

#include "app/sync/DealStore.h"
#include "app/sync/syncSlot.h"
#include "platform/display/Shapes.h"
#include "shell/kit/UnreadBadge.h"
#include "tests/unit/app/StartupHarness.h"

using app::SyncMode;
using platform::Dir;
using platform::ScriptedReply;
using replies::commList;
using replies::deal;
using replies::Json;
using replies::text;

namespace {

// Sunday 2026-12-27 in Paris.
constexpr const char* kYesterday = "26 12 2026";
constexpr const char* kToday = "27 12 2026";
// Later than the latest clock set in these tests, 28 December 2026, so a row with this last day
// goes only when a reply no longer names it.
constexpr const char* kLater = "31 01 2027";

// Calls the sync functions directly, without launching the app. The constructor clears the
// reported flag of the three slots, so a flag found true later was set by a sync.
struct SyncApp : StartupHarness {
    explicit SyncApp(platform::HeadlessOptions o = {}) : StartupHarness(o) {
        for (auto [kind, number] : {std::pair{app::SlotKind::Deal, 1}, std::pair{app::SlotKind::Deal, 2},
                                    std::pair{app::SlotKind::News, 1}})
            ctx.slots.find(kind, number)->reported = false;
    }
    // Runs one whole sync: the reply is queued before the request that consumes it, and the clock
    // step delivers it, so callers can check the tables as soon as this returns. The id and the
    // callback are passed only by the pushed-deal test.
    void replyDeals(const ScriptedReply& reply, SyncMode mode = SyncMode::Startup, const std::string& id = "",
                    app::PushedItemFn onStored = {}) {
        net().once("json_bp_multiV.php", reply);
        app::syncBonsPlans(ctx, "a1", mode, id, std::move(onStored));
        advance(100);
    }
    void deals(const std::vector<Json>& items, SyncMode mode = SyncMode::Startup) {
        replyDeals(ScriptedReply::ok(text(commList(items))), mode);
    }
    void news(const Json& list) {
        net().once("json_actu_v2_multiV.php", ScriptedReply::ok(text(list)));
        app::syncActualites(ctx, "a1", SyncMode::Startup);
        advance(100);
    }
    // Keyed by number and promo together, because one number can be stored both as a deal and as a
    // promoted product: "506/0" and "506/1" are two entries. Two rows with the same pair would
    // share one entry, so the size counts distinct pairs, not rows.
    std::map<std::string, std::string> readByDeal() {
        std::map<std::string, std::string> out;
        for (auto& r : rows("bp.sqlite", "SELECT bpnum, promo, read FROM mybonsplans")) {
            out[r["bpnum"] + "/" + r["promo"]] = r["read"];
        }
        return out;
    }
    // Opens its own connection to the file, so it can change rows between two syncs or prepare a
    // file before the first one. The ASSERT returns from this helper only; the calling test
    // carries on.
    void exec(const std::string& file, const std::string& sql) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        ASSERT_TRUE(db.value.exec(sql).ok) << sql;
    }
};

}  // namespace

TEST(DealSync, ACommListWithAGapStoresTheItemsBeforeItAndPurgesTheRest) {
    SyncApp app;
    app.deals({deal("1", kToday, kLater), deal("2", kToday, kLater), deal("4", kToday, kLater)});
    // Establishes that deal 4 was stored, so that its absence after the second reply can only come
    // from the purge.
    ASSERT_EQ(app.readByDeal().size(), 3u);

    Json reply = commList({deal("1", kToday, kLater), deal("2", kToday, kLater)});
    // The list holds comm1 and comm2, so adding comm4 leaves comm3 missing. Reading stops there:
    // deal 4 counts as not sent, and its row is purged although the reply contains it.
    reply["comm4"] = deal("4", kToday, kLater);
    app.replyDeals(ScriptedReply::ok(text(reply)));
    EXPECT_EQ(app.readByDeal(), (std::map<std::string, std::string>{{"1/0", "0"}, {"2/0", "0"}}));
    EXPECT_EQ(app.net().last("json_bp_multiV.php")->body,
              "FROMwhere=PAGE_BonsPlans&cityCode=selbrine&VERS=20231019&maVille=null");
}

TEST(DealSync, AnUpdateKeepsReadAndANewRowIsUnread) {
    SyncApp app;
    app.deals({deal("1", kToday, kLater), deal("2", kToday, kLater)});
    // Stands for the user opening deal 1. The next reply changes that deal's title, so the row
    // must take the new title and keep its read value; deleting and inserting it again would lose
    // the "1".
    app.exec("bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE bpnum = '1'");
    app.deals({deal("1", kToday, kLater, "0", "Nouveau titre"), deal("2", kToday, kLater),
               deal("3", kToday, kLater)});
    EXPECT_EQ(app.readByDeal(),
              (std::map<std::string, std::string>{{"1/0", "1"}, {"2/0", "0"}, {"3/0", "0"}}));
    auto row = app.rows("bp.sqlite",
                        "SELECT titre, date_fin, timestampfin, promo FROM mybonsplans WHERE bpnum = '1'");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]["titre"], "Nouveau titre");
    EXPECT_EQ(row[0]["date_fin"], kLater);
}

TEST(DealSync, AnOlderFileGetsTheLaterColumnsAndPromo) {
    SyncApp app;
    // This table lacks the eight columns checked below. Both rows end at 1900000000, which is in
    // 2030, so neither is purged by date: 501 is sent again and stays, while 777 goes because the
    // reply does not name it.
    app.exec("bp.sqlite",
             "CREATE TABLE mybonsplans (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
             "latitude, longitude, "
             "photo, ext, date_dbt, date_fin, read, timestampfin);"
             "INSERT INTO mybonsplans (bpnum, titre, read, timestampfin) VALUES ('501', 'Ancien', '1', "
             "'1900000000');"
             "INSERT INTO mybonsplans (bpnum, titre, read, timestampfin) VALUES ('777', 'Parti', '0', "
             "'1900000000')");
    app.deals({deal("501", kToday, kLater), deal("502", kToday, kLater, "1")});

    auto db = platform::Database::open(app.host.files.path(Dir::Documents, "bp.sqlite"));
    auto columns = db.value.columnNames("mybonsplans");
    ASSERT_TRUE(columns.ok);
    for (const char* c : {"theme", "section", "timestampdbt", "cat", "sscat", "photo2", "photo3", "promo"}) {
        EXPECT_NE(std::find(columns.value.begin(), columns.value.end(), c), columns.value.end()) << c;
    }
    // The old row became a deal ("0"), matched by the reply and kept read; the number no longer sent went.
    EXPECT_EQ(app.readByDeal(), (std::map<std::string, std::string>{{"501/0", "1"}, {"502/1", "0"}}));
    // Only 502 counts: it is new, while 501 kept its read mark through the upgrade.
    EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, 1);

    // A table that has the column drops the rows whose promo is NULL.
    app.exec("bp.sqlite", "INSERT INTO mybonsplans (bpnum, read) VALUES ('501', '0')");
    // During the upgrade a row without promo became a deal. Now that the column exists, the row
    // just inserted with a NULL promo is dropped instead, even though its number is in the reply,
    // and its unread state does not reach the stored 501.
    app.deals({deal("501", kToday, kLater), deal("502", kToday, kLater, "1")});
    EXPECT_EQ(app.readByDeal(), (std::map<std::string, std::string>{{"501/0", "1"}, {"502/1", "0"}}));
}

TEST(DealSync, EndedDealsArePurgedAfter235959LocalTime) {
    struct Case {
        double now;  // epoch seconds
        const char* lastDay;
        bool kept;
    };
    // The limit is inclusive. A deal whose last day is 27 December ends at 1798412399: with the
    // clock at exactly that second it is kept, and one second later, at 1798412400, it is purged.
    for (const Case& c : {Case{1798362000, kYesterday, false},                             // 27 Dec 10:00
                          Case{1798362000, kToday, true}, Case{1798412399, kToday, true},  // 27 Dec 23:59:59
                          Case{1798412400, kToday, false}}) {                              // 28 Dec 00:00:00
        SCOPED_TRACE(std::string(c.lastDay) + " at " + std::to_string(static_cast<long long>(c.now)));
        platform::HeadlessOptions o;
        o.wallClockEpoch = c.now;
        SyncApp app(o);
        // Deal 2 survives in every case, so the counter must be 2 when deal 1 is kept and 1 when
        // it is not.
        app.deals({deal("1", "01 12 2026", c.lastDay), deal("2", "01 12 2026", kLater)});
        EXPECT_EQ(app.readByDeal().count("1/0"), c.kept ? 1u : 0u);
        EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, c.kept ? 2 : 1)
            << "an ended deal is not counted";
    }
    // The last day is taken at 23:59:59 local time, summer time included.
    SyncApp app;
    // The first day is stored as its last second too. 15 July 2026 at 23:59:59 is +02:00 in Paris
    // and gives 1784152799; the winter offset would give a value 3600 higher.
    app.deals({deal("1", "15 07 2026", kLater), deal("2", kToday, kToday)});
    auto r =
        app.rows("bp.sqlite", "SELECT bpnum, timestampdbt, timestampfin FROM mybonsplans ORDER BY bpnum");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["timestampdbt"], "1784152799");
    EXPECT_EQ(r[1]["timestampfin"], "1798412399");
}

TEST(DealSync, TheCounterIsTheCountOfUnreadRowsAfterTheStoreAndPurge) {
    SyncApp app;
    auto badge = std::make_shared<platform::Group>();
    badge->isVisible = false;
    auto badgeText = std::make_shared<platform::Text>(platform::TextOptions{"0"});
    badge->insert(badgeText);
    app.host.stage.insert(badge);
    // The first deal slot's menu badge, as the side menu keeps it.
    app.ctx.slots.onCountsChanged([&](const app::ContentSlot& slot) {
        // The callback is told about any slot whose count changes, so it filters for the one this
        // badge belongs to.
        if (slot.isDeal() && slot.number == 1) shell::UnreadBadge{badge, badgeText}.show(slot.unread);
    });

    app.deals({deal("501", kToday, kLater), deal("502", kToday, kLater), deal("503", kToday, kLater)});
    app.exec("bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE bpnum = '501'");
    // Kept read, kept unread, new, new but ended, and one number as a deal and as a promoted product.
    app.deals({deal("501", kToday, kLater), deal("502", kToday, kLater), deal("504", kToday, kLater),
               deal("505", "01 12 2026", kYesterday), deal("506", kToday, kLater, "0"),
               deal("506", kToday, kLater, "1")});
    // The four are 502, 504, 506 as a deal and 506 as a promoted product. 501 is read, 505 had
    // already ended, and 503 was purged because the second reply leaves it out.
    EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, 4);
    EXPECT_TRUE(badge->isVisible);
    EXPECT_EQ(badgeText->text(), "4");
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 1)->reported);

    // A pushed deal already stored unread, or already read, adds nothing; a new one adds one.
    struct Push {
        std::string bpnum;
        int counter;
    };
    // The pushes run one after the other on the same app, so the counter carries over: 502 and 501
    // leave it at 4 and 507 brings it to 5.
    for (const Push& p : {Push{"502", 4}, Push{"501", 4}, Push{"507", 5}}) {
        // Empty before each push, so a callback that is not called, or is called without a number,
        // fails the comparison below.
        std::optional<std::string> handed;
        app.replyDeals(ScriptedReply::ok(text(commList({deal(p.bpnum, kToday, kLater)}))),
                       SyncMode::PushedItem, p.bpnum,
                       [&](const std::optional<std::string>& asnumber) { handed = asnumber; });
        EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, p.counter) << p.bpnum;
        EXPECT_EQ(handed, std::optional<std::string>("4711"));
        // A pushed item is asked for under another FROMwhere than a start-up sync and carries the
        // deal's number as ID.
        EXPECT_EQ(app.net().last("json_bp_multiV.php")->body,
                  "FROMwhere=PAGE_Push&cityCode=selbrine&VERS=20231019&maVille=null&ID=" + p.bpnum);
    }
    // Five rows were left by the second list, and 507 makes six. Each pushed reply names a single
    // deal, so purging what it does not name would have removed the others.
    EXPECT_EQ(app.readByDeal().size(), 6u) << "a pushed deal purges nothing";
}

// The first reply into an empty table: the counter and the purge count each row the table holds,
// once, when the reply names a deal twice, when a deal ended or when a row cannot be written.
TEST(DealSync, TheFirstReplyCountsTheRowsItLeaves) {
    struct Case {
        const char* what;
        std::vector<Json> deals;
        bool refuse;  // the empty table refuses the title "Refusé"
        std::size_t rows;
        int unread;
    };
    // In the second case the later item updates the row the first one wrote, so the deal counts
    // once. In the last, deal 2 is refused and deal 3 after it is still stored, which leaves two
    // rows.
    const Case cases[] = {
        {"all new", {deal("1", kToday, kLater), deal("2", kToday, kLater)}, false, 2, 2},
        {"a deal twice", {deal("1", kToday, kLater), deal("1", kToday, kLater, "0", "Encore")}, false, 1, 1},
        {"an ended deal", {deal("1", "01 12 2026", kYesterday), deal("2", kToday, kLater)}, false, 1, 1},
        {"a row refused",
         {deal("1", kToday, kLater), deal("2", kToday, kLater, "0", "Refusé"), deal("3", kToday, kLater)},
         true,
         2,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SyncApp app;
        if (c.refuse) {
            auto db = platform::Database::open(app.host.files.path(Dir::Documents, "bp.sqlite"));
            // A trigger needs an existing table, so the table is made here while it is still
            // empty; the sync that follows is then still the first to fill it.
            ASSERT_TRUE(app::DealStore::prepareTable(db.value));
            app.exec("bp.sqlite",
                     "CREATE TRIGGER refuse BEFORE INSERT ON mybonsplans WHEN NEW.titre = 'Refusé' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        }
        app.deals(c.deals);
        EXPECT_EQ(app.readByDeal().size(), c.rows);
        // This also catches a deal stored twice, which the line above cannot, since equal number
        // and promo pairs share one map entry.
        EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, c.unread);
    }
}

// A reply that is not a list of deals is a failed request: the rows, their read state, the counter
// and the flag stay as they were.
TEST(DealSync, AReplyThatIsNotADealListLeavesEverythingAsItWas) {
    // Treating any of these as an empty list would purge both rows. The error object is the
    // closest to one, being a valid object without comm1. The 500 reply carries a readable list,
    // so it is the status that must refuse it; storing that list would purge deal 2.
    const std::vector<std::pair<std::string, ScriptedReply>> cases = {
        {"not JSON", ScriptedReply::ok("<b>Warning</b>: mysql_connect()")},
        {"cut off", ScriptedReply::broken()},
        {"a JSON list", ScriptedReply::ok("[1, 2]")},
        {"the server's error object", ScriptedReply::ok(R"({"erreur": "base indisponible"})")},
        {"a server error", ScriptedReply::httpStatus(500, text(commList({deal("1", kToday, kLater)})))},
        {"no answer", ScriptedReply::failure()},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        SyncApp app;
        app.deals({deal("1", kToday, kLater), deal("2", kToday, kLater)});
        app.exec("bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE bpnum = '2'");
        // The first sync set the flag, so it is cleared again here; otherwise a failed reply that
        // wrongly reported could not be told apart.
        app.ctx.slots.find(app::SlotKind::Deal, 1)->reported = false;
        const auto before = app.readByDeal();
        app.replyDeals(reply);
        EXPECT_EQ(app.readByDeal(), before);
        // The counter dates from the first sync, before deal 2 was marked read directly in the
        // file. A recount would give 1, so 2 shows that the failed reply did not touch it.
        EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, 2);
        EXPECT_FALSE(app.ctx.slots.find(app::SlotKind::Deal, 1)->reported);
    }
}

TEST(NewsSync, TheReplyReplacesTheSlotsItemsKeepingReadAndNeverPurgesByDate) {
    SyncApp app;
    auto reply = [&](const Json& list) { app.news(list); };
    reply(commList({replies::news("71"), replies::news("72"), replies::news("73")}));
    app.exec("actu.sqlite", "UPDATE myactualites SET read = '1' WHERE actunum = '71'");
    // 71 is sent again and keeps its read mark. 74 ended yesterday and is stored all the same,
    // since news has no purge by date. 72 is not sent and goes, as does 73, which sits behind the
    // gap.
    Json next = commList({replies::news("71"), replies::news("74", "01 11 2026", kYesterday)});
    next["comm4"] = replies::news("73");  // after the gap: never read
    reply(next);
    std::map<std::string, std::string> read;
    for (auto& r : app.rows("actu.sqlite", "SELECT actunum, read, ext FROM myactualites"))
        read[r["actunum"]] = r["read"];
    EXPECT_EQ(read, (std::map<std::string, std::string>{{"71", "1"}, {"74", "0"}}));
    EXPECT_EQ(app.ctx.slots.find(app::SlotKind::News, 1)->unread, 1);
    EXPECT_EQ(app.net().last("json_actu_v2_multiV.php")->body,
              "FROMwhere=PAGE_Actu&cityCode=selbrine&VERS=20231019&maVille=null");
}

// A deal that does not read is left out: the others are stored and purged as usual, the rows of its
// number stay as they were (never purged for it), and the slot reports.
TEST(DealSync, ADealThatDoesNotReadIsLeftOutAndItsRowsStay) {
    Json shortDeal = deal("2", kToday, kLater);
    // Removes the last position only, so the deal's number can still be read and its stored row
    // can be protected.
    shortDeal.erase(shortDeal.size() - 1);
    struct Case {
        const char* what;
        Json unreadable;
    };
    for (const Case& c : {Case{"an empty last day", deal("2", kToday, "")},
                          Case{"a date that does not read", deal("2", "2026-12-01", kLater)},
                          Case{"18 positions", shortDeal}, Case{"an object", Json{{"bpnum", "2"}}}}) {
        SCOPED_TRACE(c.what);
        SyncApp app;
        app.deals({deal("1", kToday, kLater), deal("2", kToday, kLater, "0", "Ancien titre"),
                   deal("3", kToday, kLater), deal("5", kToday, kLater)});
        app.exec("bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE bpnum IN ('2', '3')");
        app.ctx.slots.find(app::SlotKind::Deal, 1)->reported = false;

        // Deal 1 is updated, 3 keeps its read mark, 4 is new and 5 is no longer sent. The
        // unreadable item sits in second place, so storing 3 and 4 shows that it is skipped and
        // does not end the list.
        app.deals({deal("1", kToday, kLater, "0", "Nouveau titre"), c.unreadable, deal("3", kToday, kLater),
                   deal("4", kToday, kLater)});
        auto titles = app.rows("bp.sqlite", "SELECT bpnum, titre, read FROM mybonsplans ORDER BY bpnum");
        std::map<std::string, std::string> byNumber;
        for (auto& r : titles) byNumber[r["bpnum"]] = r["titre"] + "/" + r["read"];
        // 2 kept as it was where its number reads; 5, no longer sent, purged.
        std::map<std::string, std::string> expected{
            {"1", "Nouveau titre/0"}, {"3", "Bon plan 3/1"}, {"4", "Bon plan 4/0"}};
        // A deal is a list read by position, so an object yields no number even though it has a
        // bpnum key. Nothing then ties it to row 2, which is purged like any deal that was not
        // sent.
        if (std::string(c.what) != "an object") expected["2"] = "Ancien titre/1";
        EXPECT_EQ(byNumber, expected);
        EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 1)->reported);
        // Deals 1 and 4 are the unread ones. Row 2 was marked read, so the count is 2 whether that
        // row stayed or went.
        EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, 2);
    }
}

// A statement that fails for one deal leaves that deal out, its stored row as it was; the other
// deals are stored and the slot reports.
TEST(DealSync, AStatementThatFailsLeavesOnlyItsDealOut) {
    SyncApp app;
    app.deals({deal("1", kToday, kLater), deal("2", kToday, kLater, "0", "Ancien titre")});
    // Created after the first sync, and fired only by an update that brings the title "Refusé".
    // ABORT undoes the failing statement alone, so the work done for the other deals stands.
    app.exec("bp.sqlite",
             "CREATE TRIGGER refuse BEFORE UPDATE ON mybonsplans WHEN NEW.titre = 'Refusé' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    app.ctx.slots.find(app::SlotKind::Deal, 1)->reported = false;
    app.deals({deal("1", kToday, kLater, "0", "Nouveau titre"), deal("2", kToday, kLater, "0", "Refusé"),
               deal("3", kToday, kLater)});
    std::map<std::string, std::string> titles;
    for (auto& r : app.rows("bp.sqlite", "SELECT bpnum, titre FROM mybonsplans"))
        titles[r["bpnum"]] = r["titre"];
    EXPECT_EQ(titles, (std::map<std::string, std::string>{
                          {"1", "Nouveau titre"}, {"2", "Ancien titre"}, {"3", "Bon plan 3"}}));
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 1)->reported);
    // The refused deal still counts through its old row, which is unread: 1, 2 and 3.
    EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 1)->unread, 3);
}

TEST(NewsSync, AnItemThatDoesNotReadIsLeftOutAndItsRowStays) {
    SyncApp app;
    auto reply = [&](const Json& list) { app.news(list); };
    reply(commList({replies::news("71"), replies::news("72"), replies::news("73")}));
    app.ctx.slots.find(app::SlotKind::News, 1)->reported = false;
    Json noPhoto = replies::news("72");
    // A news item is an object read by key, so without its photo it still gives its number, and
    // row 72 is not taken for one the reply dropped.
    noPhoto.erase("photo");
    Json noDate = replies::news("73", "");
    reply(commList({replies::news("71"), noPhoto, noDate, replies::news("74")}));
    std::vector<std::string> numbers;
    for (auto& r : app.rows("actu.sqlite", "SELECT actunum FROM myactualites ORDER BY actunum"))
        numbers.push_back(r["actunum"]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"71", "72", "73", "74"}));
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::News, 1)->reported);
    // 72 and 73 keep their earlier unread rows and 74 is added, so the four rows all count.
    EXPECT_EQ(app.ctx.slots.find(app::SlotKind::News, 1)->unread, 4);
}
