// The merchant lookup against the demo content server over loopback with the real HTTP client: the
// three forms of the lookup script through the lookup module, five of the fixture's merchants and
// one key the server does not know as favourites.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "tests/support/DemoApp.h"

namespace {

constexpr const char* kUnknown = "as29999";

class MerchantLookupRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    MerchantLookupRoad() { ctx.session.maville = "Selbrine"; }

    std::string common() const { return "cityCode=" + ctx.config.citycode + "&VERS=" + ctx.config.verscode; }
    // Runs a lookup and waits for its result.
    app::LookupResult run(const std::function<void(app::LookupFn)>& send) {
        std::optional<app::LookupResult> got;
        send([&](const app::LookupResult& r) { got = r; });
        EXPECT_TRUE(until([&] { return got.has_value(); })) << "no answer";
        return got.value_or(app::LookupResult{});
    }
    std::set<std::string> cached(const std::string& column) {
        std::set<std::string> out;
        for (auto& r : app::readCommerces(host.files)) out.insert(r[column]);
        return out;
    }
    // Five merchants of the bakeries' category, as the server lists them.
    std::vector<platform::Json> fiveMerchants() {
        auto list = reply("json.php", "IDcat=101&IDsscat=0&" + common());
        EXPECT_GE(list.size(), 5u);
        return {list.begin(), list.begin() + std::min<std::size_t>(5, list.size())};
    }
};

TEST_F(MerchantLookupRoad, TheThreeFormsStoreWhatTheServerAnswers) {
    const auto five = fiveMerchants();
    ASSERT_EQ(five.size(), 5u);
    const std::string as = platform::jsonText(five[0][13]);

    // One merchant: the cache holds it alone, read back by its key.
    auto one =
        run([&](app::LookupFn f) { app::lookupMerchant(ctx, as, app::LookupStoring::RefillWithFirst, f); });
    ASSERT_TRUE(one.ok()) << one.failure;
    ASSERT_TRUE(one.merchant);
    EXPECT_EQ((*one.merchant)["nom"], platform::jsonText(five[0][1]));
    EXPECT_EQ(app::readCommerces(host.files).size(), 1u);

    // The car parks: every merchant of category 915, the merchant before gone.
    const auto parks = reply("json.php", "IDcat=915&IDsscat=0&" + common());
    auto refill = run([&](app::LookupFn f) { app::lookupCategory(ctx, "915", "0", f); });
    ASSERT_TRUE(refill.ok()) << refill.failure;
    EXPECT_EQ(app::readCommerces(host.files).size(), parks.size());
    EXPECT_EQ(cached("cat1"), (std::set<std::string>{"915"}));

    // The loyalty merchants: each has an offer of its own or the collective one.
    refill = run([&](app::LookupFn f) { app::lookupCategory(ctx, "998", "0", f); });
    ASSERT_TRUE(refill.ok()) << refill.failure;
    const auto loyal = app::readCommerces(host.files);
    ASSERT_FALSE(loyal.empty());
    for (auto r : loyal) EXPECT_TRUE(r["fidcol"] != "--" || r["fidind"] != "--") << r["asnumber"];

    // The favourites: five known, one unknown and absent; the loyalty merchants stay.
    std::vector<std::string> keys;
    for (const auto& m : five) keys.push_back(platform::jsonText(m[13]));
    keys.insert(keys.begin() + 2, kUnknown);
    auto favs = run([&](app::LookupFn f) { app::lookupFavourites(ctx, keys, f); });
    ASSERT_TRUE(favs.ok()) << favs.failure;
    ASSERT_TRUE(favs.list);
    EXPECT_EQ(favs.list->size(), 5u);
    EXPECT_EQ(app::readCommercesOf(host.files, keys).size(), 5u);
    EXPECT_FALSE(app::readCommerce(host.files, kUnknown));
    EXPECT_GE(app::readCommerces(host.files).size(), loyal.size());
}

}  // namespace
