// The deal detail against the demo content server over loopback: from the first slot's list to a
// deal whose merchant the cache does not hold, which the detail asks the server for.
#include <gtest/gtest.h>

#include <string>

#include "screens/deals/PAGE_BonsPlans_Fiche.h"
#include "tests/integration/screens/RoadScreens.h"

namespace {

using DealDetailRoad = roadtest::RoadScreens;

// The title's "alone" rests on two checks: the merchant is absent from the cache before the tap,
// and the cache holds exactly one row after it.
TEST_F(DealDetailRoad, FromTheListADealOfAnUncachedMerchantFillsTheCacheWithThatMerchantAlone) {
    app::runMain(ctx);
    // The start-up must have loaded its content and removed its overlay before the deal can be
    // looked up or the tile tapped.
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
    host.advance(2500);
    const auto deal = query("bp.sqlite", "SELECT asnumber FROM mybonsplans WHERE titre = 'Trois photos'");
    ASSERT_EQ(deal.size(), 1u);
    const std::string asnumber = deal[0].at("asnumber");
    // If the merchant were already cached, finding it at the end would prove nothing about the
    // detail's request.
    ASSERT_TRUE(
        query("app.sqlite", "SELECT asnumber FROM mycommerces WHERE asnumber = '" + asnumber + "'").empty());

    tapLabel("Bons Plans", 40);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    host.advance(600);
    // The store keeps the title as "Trois photos", while the list shows it in capitals.
    ASSERT_TRUE(tapRowTitled("TROIS PHOTOS"));
    auto detail = [&] {
        return dynamic_cast<screens::deals::PAGE_BonsPlans_Fiche*>(
            host.scenes.getScene("PAGE_BonsPlans_Fiche"));
    };
    // Waits for the built page and not just the scene, because the cache and carousel checks need
    // its content.
    ASSERT_TRUE(until([&] { return detail() && detail()->page(); }, 8000));
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_BonsPlans_Fiche");
    const auto cached = query("app.sqlite", "SELECT asnumber FROM mycommerces");
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].at("asnumber"), asnumber);
    EXPECT_EQ(detail()->carousel()->pageCount(), 3u);
    // Opening the detail has marked the deal as read in the store.
    EXPECT_EQ(query("bp.sqlite", "SELECT read FROM mybonsplans WHERE titre = 'Trois photos'")[0].at("read"),
              "1");
    // The log also covers the start-up, so a failed request there fails this test too.
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
}

}  // namespace
