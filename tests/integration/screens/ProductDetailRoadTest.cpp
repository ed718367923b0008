// The product page against the demo content server over loopback: from the first deal list to a
// promoted product, whose deal the page marks read; and from a product hit of the menu search to
// its page and back to the results.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/TextCleaning.h"
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"
#include "shell/sidemenu/SideMenu.h"
#include "tests/integration/screens/RoadScreens.h"
#include "tests/support/AppParts.h"

namespace {

class ProductDetailRoad : public roadtest::RoadScreens {
  protected:
    screens::catalogue::PAGE_Catalogue_Fiche* detail() const {
        return dynamic_cast<screens::catalogue::PAGE_Catalogue_Fiche*>(
            host.scenes.getScene("PAGE_Catalogue_Fiche"));
    }
    bool built() const {
        return host.scenes.currentSceneName() == "PAGE_Catalogue_Fiche" && detail() && detail()->page();
    }
};

TEST_F(ProductDetailRoad, FromTheDealListAPromotedProductMarksItsDealRead) {
    home();
    const auto promoted = query("bp.sqlite",
                                "SELECT bpnum, titre, asnumber FROM mybonsplans WHERE promo = '1' AND "
                                "read = '0' ORDER BY bpnum LIMIT 1");
    ASSERT_EQ(promoted.size(), 1u);
    const std::string bpnum = promoted[0].at("bpnum");
    const int unread = ctx.slots.first(app::SlotKind::Deal).unread;

    tapLabel("Bons Plans", 40);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    host.advance(600);
    ASSERT_TRUE(tapRowTitled(app::gsubs(promoted[0].at("titre"), "up")));
    ASSERT_TRUE(until([&] { return built(); }, 8000));
    host.advance(600);  // the page has slid in

    EXPECT_EQ(
        query("bp.sqlite", "SELECT read FROM mybonsplans WHERE promo = '1' AND bpnum = '" + bpnum + "'")[0]
            .at("read"),
        "1");
    EXPECT_EQ(ctx.slots.first(app::SlotKind::Deal).unread, unread - 1);
    const auto product =
        query("prod.sqlite", "SELECT nom, promo FROM myproduits WHERE prodnum = '" + bpnum + "'");
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0].at("promo"), "1");
    EXPECT_TRUE(host.findText(app::gsubs(product[0].at("nom"), "up")));
    const auto cached = query("app.sqlite", "SELECT asnumber FROM mycommerces");
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].at("asnumber"), promoted[0].at("asnumber"));
    EXPECT_EQ(host.scenes.returnTo, "PAGE_BonsPlans");
    noRequestErrors();
}

TEST_F(ProductDetailRoad, AProductHitOfTheMenuSearchOpensItsPageWhoseBackButtonBringsTheResultsBack) {
    home();
    // A finger in the home screen's field hands the typing over to the side menu's search.
    auto field = apptest::homeField(ctx);
    ASSERT_TRUE(field);
    const auto box = field->bounds();
    host.tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    host.advance(600);
    platform::TextField& search = *apptest::sideMenu(ctx).searchField();
    host.typeText(search, "raclette");
    host.submit(search);
    auto results = [&] { return apptest::sideMenu(ctx).results().get(); };
    ASSERT_TRUE(until([&] { return results() && results()->getNumRows() >= 2; }, 8000))
        << (host.currentAlert() ? host.currentAlert()->message : "no results");
    host.advance(600);

    // The first hit under "Produits" is the only product the word names.
    platform::Row* hit = results()->getRowAtIndex(1);
    ASSERT_NE(hit, nullptr);
    const platform::Point centre = hit->localToContent(100, hit->contentHeight() / 2);
    host.tap(centre.x, centre.y);
    ASSERT_TRUE(until([&] { return built(); }, 8000));
    host.advance(600);
    EXPECT_TRUE(host.findText(app::gsubs("Service à raclette", "up")));
    EXPECT_FALSE(ctx.session.testg);

    // Back: the home screen, the menu open again on the same text and its results.
    const auto* menu = ctx.globals.btn_menu.lock().get();
    ASSERT_TRUE(menu);
    host.tap(menu->x + ctx.config.posxbtnreturn, menu->y);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_Accueil" && results(); }, 8000));
    EXPECT_EQ(search.text(), "raclette");
    noRequestErrors();
}

}  // namespace
