// The merchant page's deals: the request, the store into the first slot's file by number and
// promo with `read` kept, and the five deals the slider shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/ImageNames.h"
#include "app/kit/OfflineAlert.h"
#include "app/merchants/MerchantDeals.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"

namespace {

using platform::ScriptedReply;
using replies::Json;

// Loads one merchant's deals from scripted replies and follows them along two paths: into the
// table of bp.sqlite, and through a selection to the slider's callback. `load` covers the whole
// trip, including the activity indicator before and after the reply, and the tests then compare
// what was shown with what was stored. Failures take the same path with the cached rows in place
// of new ones. Dates are written day, month, year.
constexpr const char* kShop = "as20005";
constexpr const char* kLater = "31 01 2027";

// A deal of the shop (the merchant of replies::deal is another).
Json shopDeal(const std::string& bpnum, const std::string& first, const std::string& last = kLater,
              const std::string& promo = "0") {
    // Builds on the shared deal array and replaces positions 3 and 4, the merchant's key and name,
    // so that the deal belongs to the shop asked for.
    Json d = replies::deal(bpnum, first, last, promo, "Bon plan n°" + bpnum);
    d[3] = kShop;
    d[4] = "Le Bistrot du Lac";
    return d;
}

class MerchantDeals : public apptest::AppTest {
  protected:
    // Loads the shop's deals against `reply`; the bpnums the slider got.
    std::vector<std::string> load(const ScriptedReply& reply) {
        // Registered for a single request, so a test that loads twice gives each load its own
        // reply.
        net().once("json_bp_multiV.php", reply);
        std::vector<std::string> got;
        bool called = false;
        app::loadMerchantDeals(
            ctx, kShop,
            [&](std::vector<app::SliderDeal> deals) {
                called = true;
                for (const auto& d : deals) got.push_back(d.bpnum);
                // Moved after the numbers have been copied out, since the loop above still reads
                // the deals.
                shown = std::move(deals);
            },
            life.watch());
        // Checked before the clock advances, while the reply is still pending.
        EXPECT_TRUE(host.native.activityIndicator()) << "on while the request is out";
        advance(100);
        // The callback is expected after a failed request too; the page gets its cached deals or
        // an empty list.
        EXPECT_TRUE(called);
        EXPECT_FALSE(host.native.activityIndicator());
        return got;
    }
    std::vector<std::string> loadList(const std::vector<Json>& items) {
        return load(ScriptedReply::ok(replies::text(replies::commList(items))));
    }
    // The key joins number and promo, for example "1/0", because the same number with another
    // promo is a different row.
    std::map<std::string, std::string> readFlags() {
        std::map<std::string, std::string> out;
        for (auto& r : rows("bp.sqlite", "SELECT bpnum, promo, read FROM mybonsplans"))
            out[r["bpnum"] + "/" + r["promo"]] = r["read"];
        return out;
    }
    std::vector<app::SliderDeal> shown;
    platform::LifeToken life;
};

TEST_F(MerchantDeals, TheRequestNamesThePageTheMerchantAndTheTown) {
    ctx.session.maville = "Selbrine";
    // An empty reply is enough, as the test looks at nothing but the request.
    loadList({});
    const platform::SentRequest* sent = net().last("json_bp_multiV.php");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldKeys(),
              (std::vector<std::string>{"FROMwhere", "asnum", "cityCode", "VERS", "maVille"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_Commerce");
    EXPECT_EQ(sent->field("asnum"), kShop);
    EXPECT_EQ(sent->field("maVille"), "Selbrine");
}

// By date the order is 20/12, 01/12, 10/11, 03/11, 28/10, hence 5, 4, 7, 2, 1. Compared as text,
// "28 10 2026" would come first and "15 09 2026" would enter the five.
TEST_F(MerchantDeals, SevenGiveTheFiveLatestStartsByDateNotByText) {
    const auto got =
        loadList({shopDeal("1", "28 10 2026"), shopDeal("2", "03 11 2026"), shopDeal("3", "15 09 2026"),
                  shopDeal("4", "01 12 2026"), shopDeal("5", "20 12 2026"), shopDeal("6", "02 08 2026"),
                  shopDeal("7", "10 11 2026")});
    EXPECT_EQ(got, (std::vector<std::string>{"5", "4", "7", "2", "1"}));
    EXPECT_EQ(readFlags().size(), 7u) << "every deal is stored";
    ASSERT_FALSE(shown.empty());
    // The title is put in capitals for the slider, while the merchant's name keeps its case.
    EXPECT_EQ(shown[0].titre, "BON PLAN N°5");
    EXPECT_EQ(shown[0].nom, "Le Bistrot du Lac");
    EXPECT_EQ(shown[0].imageUrl, "https://www.tavelo-app.fr/photos/5.jpg");
    EXPECT_EQ(shown[0].imageName, app::extractImageName(shown[0].imageUrl));
}

// The harness's day is 27 December 2026, so an end date on the 26th is past and one on the 27th
// still counts. Deal 1 differs from deal 2 in nothing but its promo of "1" and its number.
TEST_F(MerchantDeals, APromotedProductIsStoredNeverShownAndAnEndedDealIsLeftOut) {
    const auto got =
        loadList({shopDeal("1", "01 12 2026", kLater, "1"), shopDeal("2", "01 12 2026"),
                  shopDeal("3", "01 11 2026", "26 12 2026"), shopDeal("4", "01 11 2026", "27 12 2026")});
    EXPECT_EQ(got, (std::vector<std::string>{"2", "4"})) << "ended yesterday: out; ends today: in";
    // Left out of the slider, the promoted product is still in the table under its own promo.
    EXPECT_EQ(readFlags().count("1/1"), 1u);
}

TEST_F(MerchantDeals, AKnownDealKeepsItsReadFlagAndANewOneIsUnread) {
    loadList({shopDeal("1", "01 12 2026")});
    ASSERT_TRUE(host.files.exists(platform::Dir::Documents, "bp.sqlite"));
    {
        // The flag is set by direct SQL, and the inner block ends the handle's life before the
        // next load writes to the same file.
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "bp.sqlite"));
        ASSERT_TRUE(db.value.run("UPDATE mybonsplans SET read = '1' WHERE bpnum = '1'"));
    }
    // Same number and promo, but another title and start date: the row must take the new text
    // while its read flag stays "1".
    Json changed = shopDeal("1", "02 12 2026");
    changed[1] = "Nouveau titre";
    loadList({changed, shopDeal("2", "01 12 2026")});
    EXPECT_EQ(readFlags(), (std::map<std::string, std::string>{{"1/0", "1"}, {"2/0", "0"}}));
    EXPECT_EQ(column("bp.sqlite", "SELECT titre FROM mybonsplans WHERE bpnum = '1'", "titre"),
              (std::vector<std::string>{"Nouveau titre"}));
}

TEST_F(MerchantDeals, AFailedRequestShowsTheAlertThenTheCachedDeals) {
    loadList({shopDeal("1", "01 12 2026"), shopDeal("2", "05 12 2026")});
    ASSERT_FALSE(alert());
    // Three kinds of failure: no answer, an error status, and a successful answer that isn't JSON.
    // They must be indistinguishable to the user.
    for (const auto& reply : {ScriptedReply::failure(), ScriptedReply::httpStatus(500),
                              ScriptedReply::ok("<html>Maintenance</html>")}) {
        SCOPED_TRACE(reply.body);
        // The cached rows go through the same ordering: 5 December comes before 1 December.
        EXPECT_EQ(load(reply), (std::vector<std::string>{"2", "1"}));
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, app::kOfflineTitle);
        EXPECT_EQ(alert()->message, app::kOfflineMessage);
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"ok"}));
        // Closes the alert so that the next pass can't mistake it for its own.
        pressAlert("ok");
    }
}

TEST_F(MerchantDeals, NoDealAndNoFileGiveAnEmptySelection) {
    // `load` itself checks that the callback ran, so an empty result here means an empty list and
    // not silence.
    EXPECT_TRUE(load(ScriptedReply::failure()).empty());
    pressAlert("ok");
    EXPECT_TRUE(loadList({}).empty());
}

TEST_F(MerchantDeals, AReplyForAPageGoneIsStoredAndTellsNobody) {
    net().once("json_bp_multiV.php",
               ScriptedReply::ok(replies::text(replies::commList({shopDeal("1", "01 12 2026")}))));
    bool called = false;
    {
        // The token dies at the end of this block, before the reply arrives. The data is still
        // stored and the indicator stopped, but the callback, which would belong to a destroyed
        // page, is not run.
        platform::LifeToken page;
        app::loadMerchantDeals(
            ctx, kShop, [&](std::vector<app::SliderDeal>) { called = true; }, page.watch());
    }
    advance(100);
    EXPECT_FALSE(called);
    EXPECT_FALSE(alert());
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(readFlags().size(), 1u);
}

}  // namespace
