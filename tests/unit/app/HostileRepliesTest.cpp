// Hostile documents of each kind the app reads: nested a million levels deep, ten megabytes long,
// declaring entities, or a real reply cut at every offset. Each is refused, or stored when it is
// well-formed, and a refused one leaves the cache as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/merchants/MerchantCache.h"
#include "app/sync/DealStore.h"
#include "app/sync/syncSlot.h"
#include "platform/data/Xml.h"
#include "shell/util.h"
#include "tests/support/HostileDocuments.h"
#include "tests/unit/app/StartupHarness.h"

using platform::ScriptedReply;

namespace {

// The deal reply of the demo server that seeds the deal store's fuzz target.
std::string demoDealReply() {
    // Binary mode keeps the bytes as they are in the file, which matters to a test that cuts at
    // byte offsets. If the file can't be opened the result is empty, and the size check in the
    // cutting test stops there.
    std::ifstream in(std::string(TAVELO_SOURCE_DIR) + "/tests/fuzz/corpus/deal_store/demo-deals",
                     std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Begins with two stored deals, so that a reply which wrongly purges or changes the store shows
// up.
struct DealApp : StartupHarness {
    DealApp() {
        reply(replies::text(replies::commList({replies::deal("1", "01 12 2026", "31 01 2027"),
                                               replies::deal("2", "01 12 2026", "31 01 2027")})));
    }
    // Plays one full round: queue the body, start the sync, then advance so that the reply is
    // handled before the deals are read.
    void reply(const std::string& body) {
        net().once("json_bp_multiV.php", ScriptedReply::ok(body));
        app::syncBonsPlans(ctx, "a1", app::SyncMode::Startup);
        advance(20);
    }
    // Takes every column in a fixed order, so comparing two results catches a changed value as
    // well as a lost row.
    std::vector<platform::DbRow> deals() {
        return rows("bp.sqlite", "SELECT * FROM mybonsplans ORDER BY id");
    }
};

TEST(HostileReplies, DeepHugeAndBrokenDealListsLeaveTheDealsAsTheyWere) {
    DealApp app;
    const auto before = app.deals();
    ASSERT_EQ(before.size(), 2u);
    for (const std::string& body : {hostile::deepJson(), hostile::hugeBrokenJson()}) {
        app.reply(body);
        EXPECT_EQ(app.deals(), before) << body.substr(0, 40);
    }
    // Ten megabytes of a well-formed list are stored, whole.
    app.reply(hostile::hugeDealReply());
    // SQLite measures the text itself, so the ten megabytes needn't be copied into a row. The
    // single row left also shows that this accepted list replaced the two earlier deals.
    const auto stored = app.rows("bp.sqlite", "SELECT bpnum, length(texte) AS n FROM mybonsplans");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("bpnum"), "9");
    EXPECT_EQ(stored[0].at("n"), std::to_string(hostile::kHuge));
}

TEST(HostileReplies, AReplyCutAtAnyOffsetIsRefusedAndLeavesTheDeals) {
    const std::string whole = demoDealReply();
    ASSERT_GT(whole.size(), 100u);
    // Without this check the test would prove nothing: if the whole reply were refused, every cut
    // of it would be refused too.
    ASSERT_TRUE(app::readDealList(whole)) << "the whole reply is a deal list";
    // One app serves all the cuts, so the store must hold through the whole series; the first
    // difference ends the test and names its offset.
    DealApp app;
    const auto before = app.deals();
    // Runs from the empty text to the reply without its last byte. The sample must therefore end
    // on its closing brace: with a newline after it, the longest cut would still be a complete
    // list.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string part = whole.substr(0, cut);
        ASSERT_FALSE(app::readDealList(part)) << "cut at " << cut;
        app.reply(part);
        ASSERT_EQ(app.deals(), before) << "cut at " << cut;
    }
}

TEST(HostileReplies, DeepAndBrokenMerchantListsLeaveTheCache) {
    StartupHarness app;
    platform::Json merchant = platform::Json::array();
    for (int p = 1; p <= 30; ++p) merchant.push_back(p == 14 ? "as1" : "v" + std::to_string(p));
    const std::string good = replies::text(replies::commList({merchant}));
    ASSERT_TRUE(app::refillCommerces(app.host.files, good));
    const auto before = app::readCommerces(app.host.files);
    // The third body is the accepted reply minus its closing brace, so a single missing byte is
    // enough for refusal.
    for (const std::string& body :
         {hostile::deepJson(), hostile::hugeBrokenJson(), good.substr(0, good.size() - 1)}) {
        EXPECT_FALSE(app::refillCommerces(app.host.files, body));
        EXPECT_FALSE(app::upsertCommerces(app.host.files, body));
        EXPECT_EQ(app::readCommerces(app.host.files), before);
    }
}

TEST(HostileReplies, XmlThatNestsDeepOrDeclaresEntitiesIsRefused) {
    const auto deep = platform::parseXml(hostile::deepXml());
    EXPECT_FALSE(deep.ok);
    // The exact message shows that depth was the reason and not some other parse error. For the
    // entity documents below, any non-empty message will do.
    EXPECT_EQ(deep.error, "XML nested too deeply");
    for (const char* doc : hostile::kEntityXml) {
        const auto r = platform::parseXml(doc);
        EXPECT_FALSE(r.ok) << doc;
        EXPECT_FALSE(r.error.empty()) << doc;
    }
    // Length alone is no ground for refusal: the title must come back with its full size.
    const auto huge = platform::parseXml(hostile::hugeXml());
    ASSERT_TRUE(huge.ok) << huge.error;
    const auto* title = huge.root.child("channel")->child("item")->child("title");
    ASSERT_TRUE(title && title->value);
    EXPECT_EQ(title->value->size(), hostile::kHuge);
}

TEST(HostileReplies, DeepMarkupIsRefusedAndLongMarkupRead) {
    // Here refusal is an exception rather than an ok flag, so callers of collect have to catch
    // CollectError.
    EXPECT_THROW(shell::util::collect(hostile::deepMarkup()), shell::util::CollectError);
    const auto tree = shell::util::collect(hostile::hugeMarkup());
    ASSERT_EQ(tree.size(), 1u);
    // The long text sits two levels below the single root; at() throws if a level is missing,
    // which fails the test instead of reading past the end.
    EXPECT_EQ(tree[0].children.at(0).children.at(0).text.size(), hostile::kHuge);
}

}  // namespace
