// The menu search of the real app against the demo content server over loopback, with the desktop's
// HTTP client: the typed text reaches the server, every kind of hit comes back, is stored and listed,
// and a merchant's thumbnail is downloaded into the image cache.

#include <gtest/gtest.h>

#include "app/kit/ImageNames.h"
#include "platform/qt/QtHttp.h"
#include "tests/integration/menu/DemoServerFixture.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/screens/support/StoreRows.h"
#include "tests/support/DemoPeer.h"
#include "tests/support/ScreenshotCheck.h"

namespace screentest {
namespace {

class MenuSearchDemoTest : public DemoServerFixture, public MenuTest {
  public:
    MenuSearchDemoTest()
        : MenuTest(demopeer::realClient(), app::EditionConfig(demopeer::hostsOf(addresses))) {}

    bool waitFor(const std::function<bool()>& done) { return platform::pumpUntil(host.loop, done, 10000); }
    void searchFor(const std::string& text) {
        openMenu();
        submitSearch(text);
        ASSERT_TRUE(waitFor([&] { return results() != nullptr || host.currentAlert(); }));
        ASSERT_FALSE(host.currentAlert()) << host.currentAlert()->message;
    }
    std::vector<std::string> headers() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < results()->getNumRows(); ++i) {
            platform::Row* row = results()->getRowAtIndex(i);
            if (row && row->isCategory) out.push_back(rowTexts(*row).front());
        }
        return out;
    }
};

TEST_F(MenuSearchDemoTest, AMerchantSearchListsAndStoresTheTownsShops) {
    searchFor("fromagerie");
    ASSERT_GE(results()->getNumRows(), 2u);
    EXPECT_EQ(headers().front(), "Commerces");
    auto stored =
        screentest::rows(host.files, "app.sqlite", "SELECT asnumber, nom, latitude FROM mycommerces");
    EXPECT_EQ(stored.size(), results()->getNumRows() - 1);
    for (const auto& m : stored) {
        EXPECT_FALSE(m.at("asnumber").empty());
        EXPECT_FALSE(m.at("latitude").empty());
    }
    // The first shop's thumbnail comes from the server once its row has stayed on screen.
    platform::Row* first = results()->getRowAtIndex(1);
    ASSERT_NE(first, nullptr);
    const std::size_t before = first->numChildren();
    ASSERT_TRUE(waitFor([&] {
        platform::Row* row = results()->getRowAtIndex(1);
        return row && row->numChildren() > before;
    }));
    EXPECT_FALSE(host.files.list(platform::Dir::Temporary, "").empty());
    // Every shown row's picture in, faded in.
    const double until = host.now() + 3000;
    waitFor([&] { return host.now() >= until; });
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/demo-fromagerie"));
}

TEST_F(MenuSearchDemoTest, ProductsAndDealsComeUnderTheirOwnHeaders) {
    // A word that only a product's name holds.
    searchFor("raclette");
    EXPECT_EQ(headers(), std::vector<std::string>{"Produits"});
    EXPECT_FALSE(screentest::rows(host.files, "prod.sqlite", "SELECT prodnum FROM myproduits").empty());
    // Deals are looked up in the local deal store, empty here: their header comes, without rows.
    field().setText("");
    typeSearch("offert");
    host.submit(field());
    ASSERT_TRUE(waitFor([&] {
        auto h = results() ? headers() : std::vector<std::string>{};
        return std::find(h.begin(), h.end(), "Bons plans") != h.end();
    })) << ::testing::PrintToString(headers())
        << (host.currentAlert() ? host.currentAlert()->message : "");
}

}  // namespace
}  // namespace screentest
