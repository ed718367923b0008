// What the merchant page asks of the demo server over loopback, with the real HTTP client: a shop's
// deals and products into their caches and selections, a counted car park's free places and the
// one without a counter, and a stored member's balance at a shop from the loyalty host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/MerchantBalance.h"
#include "app/merchants/MerchantDeals.h"
#include "app/merchants/MerchantProducts.h"
#include "app/merchants/ParkingBadge.h"
#include "tests/support/DemoApp.h"

namespace {

class MerchantPageData : public ::testing::Test, public demopeer::DemoApp {
  protected:
    MerchantPageData() {
        ctx.session.maville = "Toutes";
        ctx.options.catalog.go = true;
    }
    platform::LifeToken page;
};

TEST_F(MerchantPageData, AShopsDealsAndProductsAreStoredAndSelected) {
    std::optional<std::vector<app::SliderDeal>> deals;
    std::optional<std::vector<app::SliderProduct>> products;
    app::loadMerchantDeals(
        ctx, "as20013", [&](std::vector<app::SliderDeal> d) { deals = std::move(d); }, page.watch());
    app::loadMerchantProducts(
        ctx, "as20013", [&](std::vector<app::SliderProduct> p) { products = std::move(p); }, page.watch());
    ASSERT_TRUE(until([&] { return deals && products; }));
    EXPECT_FALSE(alert()) << alert().value_or(platform::AlertInfo{}).message;
    ASSERT_FALSE(deals->empty());
    for (const auto& d : *deals) EXPECT_EQ(d.asnumber, "as20013");
    EXPECT_FALSE(
        column("bp.sqlite", "SELECT bpnum FROM mybonsplans WHERE asnumber = 'as20013'", "bpnum").empty());
    // Every product the server sells at this shop, as a second client reads its answer.
    const std::size_t sold = reply("json_prod_multiV.php",
                                   "FROMwhere=PAGE_Commerce&asnum=as20013&cityCode=" + ctx.config.citycode +
                                       "&VERS=" + ctx.config.verscode)
                                 .size();
    ASSERT_GE(sold, 2u);
    ASSERT_EQ(products->size(), sold);
    for (const auto& p : *products) {
        EXPECT_EQ(p.asnumber, "as20013");
        EXPECT_FALSE(p.titre.empty());
        EXPECT_LE(p.titre.size(), 53u);
    }
    EXPECT_EQ(rows("prod.sqlite", "SELECT prodnum FROM myproduits").size(), sold);
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(MerchantPageData, ACountedCarParkShowsItsFigureAndTheOneWithoutACounterGoes) {
    std::vector<app::ParkingBadgeLook> counted, word, none;
    app::ParkingBadgePoll a(ctx, "1312", [&](const app::ParkingBadgeLook& l) { counted.push_back(l); });
    app::ParkingBadgePoll b(ctx, "1321", [&](const app::ParkingBadgeLook& l) { word.push_back(l); });
    app::ParkingBadgePoll c(ctx, "1320", [&](const app::ParkingBadgeLook& l) { none.push_back(l); });
    a.start();
    b.start();
    c.start();
    ASSERT_TRUE(until([&] { return !counted.empty() && !word.empty() && !none.empty(); }));
    EXPECT_FALSE(counted[0].gone);
    EXPECT_NE(counted[0].figure, "-");
    EXPECT_EQ(counted[0].colour, app::parkingColour(std::stoll(counted[0].figure)));
    EXPECT_EQ(word[0].figure, "Complet");
    EXPECT_EQ(word[0].caption, "Indisponible");
    EXPECT_TRUE(none[0].gone);
    EXPECT_FALSE(c.polling());
    EXPECT_TRUE(a.polling());
    a.stop();
    b.stop();
}

TEST_F(MerchantPageData, AStoredMembersBalanceAtAShopComesFromTheLoyaltyHost) {
    ctx.config.hasfidelity = 1;
    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL7F3K2M9"));
    std::vector<app::BalanceBadge> badges;
    ASSERT_TRUE(app::askMerchantBalance(
        ctx, "1", "as20005", [&](const app::BalanceBadge& b) { badges.push_back(b); }, page.watch()));
    ASSERT_TRUE(until([&] { return !badges.empty(); }));
    EXPECT_EQ(badges[0], (app::BalanceBadge{"3", "tampons", "CUMULÉS CHEZ", "CE COMMERÇANT"}));

    // Nothing yet at Café Mathieu: the service's "3008", nothing shown, the member stays.
    bool settled = false;
    ASSERT_TRUE(app::askMerchantBalance(
        ctx, "1", "as20009", [&](const app::BalanceBadge& b) { badges.push_back(b); }, page.watch()));
    // The answer leaves no trace; wait for the request to come back.
    ASSERT_TRUE(until([&] {
        settled = server.requestLog().size() >= 2 && idle();
        return settled;
    }));
    EXPECT_EQ(badges.size(), 1u);
    EXPECT_FALSE(alert());
    EXPECT_TRUE(app::loadAdelyaUser(ctx));
}

TEST_F(MerchantPageData, AMemberTheLoyaltyHostNoLongerKnowsIsSignedOutOnOk) {
    ctx.config.hasfidelity = 1;
    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL0UNKNOWN"));
    ASSERT_TRUE(app::askMerchantBalance(ctx, "1", "as20005", {}, page.watch()));
    ASSERT_TRUE(until([&] { return alert().has_value(); }));
    EXPECT_EQ(alert()->title, app::kBalanceErrorTitle);
    ASSERT_TRUE(pressAlert("OK"));
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_FALSE(app::loadAdelyaUser(ctx));
}

}  // namespace
