// Replies that are the server's error objects ({"erreur": ...}, {"error": "maintenance"}): they are
// failed requests, never empty lists, so the purge of the deal, news, category and merchant stores
// never empties a cache for them, while the empty object stays the empty list.
#include <gtest/gtest.h>

#include "app/merchants/MerchantCache.h"
#include "app/sync/CommList.h"
#include "app/sync/syncCategories.h"
#include "app/sync/syncSlot.h"
#include "tests/unit/app/StartupHarness.h"

using platform::ScriptedReply;
using replies::commList;
using replies::text;

namespace {

// Each body is well-formed JSON and an object, so decoding alone can't turn it away; what it lacks
// is a numbered member such as comm1. The last one has "comm" with no number, which must not count
// as an item either. Both ErrorReplies tests run through the whole array.
const char* const kErrorObjects[] = {R"({"erreur":"ville inconnue"})", R"({"error":"maintenance"})",
                                     R"({"erreur":{"code":3,"message":"session"}})", R"({"comm":"none"})"};

TEST(CommListReplies, AnErrorObjectIsNoListAndTheEmptyObjectIsTheEmptyList) {
    struct Case {
        const char* body;
        std::optional<std::size_t> size;  // nullopt: no list
    };
    // Items are counted from comm1 up to the first missing number: comm1, comm2 and comm4 give 2,
    // because comm4 lies past the gap. A lone comm2 gives 0 but is still a list, since a numbered
    // member is present, whereas commX carries no number and leaves the object an error.
    const Case cases[] = {
        {R"({"erreur":"ville inconnue"})", std::nullopt},
        {R"({"error":"maintenance"})", std::nullopt},
        {R"({"comm":"none","commX":1})", std::nullopt},
        {"{}", 0},
        {R"({"comm2":[1]})", 0},  // a list whose first item is missing
        {R"({"comm1":[1],"nb":1})", 1},
        {R"({"comm1":[1],"comm2":[2],"comm4":[4]})", 2},
        {"[]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto list = app::CommList::parse(c.body);
        EXPECT_EQ(list.has_value(), c.size.has_value()) << c.body;
        // Both sides are tested before either optional is read, so a mismatch is reported by the
        // check above and the loop goes on.
        if (list && c.size) {
            EXPECT_EQ(list->size(), *c.size) << c.body;
        }
        // The decoded route must give the same verdict as the text route. The empty text doesn't
        // decode, so the ok test keeps it out of fromJson.
        auto decoded = platform::parseJson(c.body);
        if (decoded.ok) {
            EXPECT_EQ(app::CommList::fromJson(decoded.value).has_value(), c.size.has_value()) << c.body;
        }
    }
    // The lists numbered from 0 follow the same rule.
    EXPECT_FALSE(app::CommList::parseFrom0(R"({"erreur":"x"})"));
    // Here comm0 is the first item, so it alone makes a list of one.
    EXPECT_EQ(app::CommList::parseFrom0(R"({"comm0":[0]})")->size(), 1u);
}

// Starts with all three stores filled by one sync: two deals, one news item, and one category with
// one sub-category. A test then queues its own replies and syncs again, so whatever changes comes
// from the second round.
struct StoresApp : StartupHarness {
    StoresApp() {
        net().once("json_bp_multiV.php",
                   ScriptedReply::ok(text(commList({replies::deal("1", "01 12 2026", "31 01 2027"),
                                                    replies::deal("2", "01 12 2026", "31 01 2027")}))));
        net().once("json_actu_v2_multiV.php", ScriptedReply::ok(text(commList({replies::news("71")}))));
        net().once("json_cat_multiV.php",
                   ScriptedReply::ok(text(commList({replies::category(1, "Mode", {"Femme"})}))));
        // Must follow the queued replies, since this first sync is what consumes them.
        syncAll();
    }
    void syncAll() {
        app::syncBonsPlans(ctx, "a1", app::SyncMode::Startup);
        app::syncActualites(ctx, "a1", app::SyncMode::Startup);
        app::syncCategories(ctx);
        advance(100);
    }
    // The table name is joined into the SQL text as it is, so callers must pass a plain table
    // name. One row comes back per record, and an empty table gives 0.
    std::size_t count(const std::string& file, const std::string& table) {
        return rows(file, "SELECT id FROM " + table).size();
    }
};

TEST(ErrorReplies, LeaveTheDealNewsAndCategoryStoresAsTheyWere) {
    for (const char* body : kErrorObjects) {
        // A new app for each body, so the effect of one error object can't carry over into the
        // check of the next.
        StoresApp app;
        // These counts stop the test if the stores were not filled, since an empty store would
        // pass for an untouched one.
        ASSERT_EQ(app.count("bp.sqlite", "mybonsplans"), 2u);
        ASSERT_EQ(app.count("actu.sqlite", "myactualites"), 1u);
        ASSERT_EQ(app.count("categories.sqlite", "mySsCategories"), 1u);
        for (const char* script : {"json_bp_multiV.php", "json_actu_v2_multiV.php", "json_cat_multiV.php"})
            app.net().once(script, ScriptedReply::ok(body));
        // The constructor's sync has already run for this slot, so the flag is cleared by hand;
        // the check after syncAll then speaks of the failed request alone.
        app.ctx.slots.first(app::SlotKind::Deal).reported = false;
        app.syncAll();
        EXPECT_EQ(app.count("bp.sqlite", "mybonsplans"), 2u) << body;
        EXPECT_EQ(app.count("actu.sqlite", "myactualites"), 1u) << body;
        EXPECT_EQ(app.count("categories.sqlite", "myCategories"), 1u) << body;
        EXPECT_EQ(app.count("categories.sqlite", "mySsCategories"), 1u) << body;
        // The categories are also held in memory in the session, and that copy has to survive
        // along with the two tables.
        EXPECT_EQ(app.ctx.session.cat.size(), 1u) << body;
        EXPECT_FALSE(app.ctx.slots.first(app::SlotKind::Deal).reported)
            << body << ": a failed request is not done";
    }
    // The empty list still purges, as the scripts mean it.
    StoresApp app;
    // The counterpart of the loop above: the same store and the same call, but an empty object
    // takes the deals from 2 to 0.
    app.net().once("json_bp_multiV.php", ScriptedReply::ok("{}"));
    app::syncBonsPlans(app.ctx, "a1", app::SyncMode::Startup);
    app.advance(100);
    EXPECT_EQ(app.count("bp.sqlite", "mybonsplans"), 0u);
}

TEST(ErrorReplies, LeaveTheMerchantCacheAsItWas) {
    StartupHarness app;
    platform::Json merchant = platform::Json::array();
    // A merchant is read by position, so the row gets 30 values, "v1" to "v30", with "as1" as the
    // 14th (index 13).
    for (int p = 1; p <= 30; ++p) merchant.push_back(p == 14 ? "as1" : "v" + std::to_string(p));
    ASSERT_TRUE(app::refillCommerces(app.host.files, text(commList({merchant}))));
    for (const char* body : kErrorObjects) {
        // Each of the three ways to write the cache must report failure. The count that follows
        // them would show a purge by any one, because the cache holds exactly one merchant.
        EXPECT_FALSE(app::refillCommerces(app.host.files, body)) << body;
        EXPECT_FALSE(app::refillOneCommerce(app.host.files, body)) << body;
        EXPECT_FALSE(app::upsertCommerces(app.host.files, body)) << body;
        EXPECT_EQ(app::readCommerces(app.host.files).size(), 1u) << body;
    }
}

}  // namespace
