// The catalogue against the demo content server over loopback: from the home tile to the product
// categories, through a category's sub-categories to the list of one of them, and a category of
// one entry straight to the list of the whole category; each list holds what the product table
// holds for it after the server's reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "platform/widget/TableView.h"
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"
#include "tests/integration/screens/RoadScreens.h"
#include "tests/support/AppParts.h"

namespace {

using platform::Dir;

class CatalogueRoad : public roadtest::RoadScreens {
  protected:
    int stored(const std::string& where) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, "prod.sqlite"));
        auto rows = db.value.query("SELECT COUNT(*) AS n FROM myproduits WHERE " + where);
        return rows.ok ? std::stoi(rows.value.at(0).at("n")) : -1;
    }
    void openCatalogue() {
        home();
        for (int i = 0; i < 6 && !host.findText("Catalogue"); ++i) {
            host.drag(ctx.globals.W / 2, ctx.globals.H - 60, ctx.globals.W / 2, ctx.globals.H - 260, 400, 10);
            host.advance(1500);
        }
        tapLabel("Catalogue", 40);
        ASSERT_TRUE(
            until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_C" && table(); }, 8000));
        host.advance(600);  // the screen has slid in
    }
};

TEST_F(CatalogueRoad, ACategoryThroughItsSubCategoriesToTheListOfOne) {
    openCatalogue();
    EXPECT_NE(host.findText("MODE & ACCESSOIRES"), nullptr);
    // Gift cheques, sent in lower case, highlighted; a summary too long for its row, cut.
    EXPECT_NE(host.findText("CHÈQUES CADEAUX"), nullptr);
    EXPECT_NE(host.findText("Randonnée et montagne / Vélos et..."), nullptr);
    tapLabel("MODE & ACCESSOIRES");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_SC" && table(); }, 3000));
    host.advance(600);
    EXPECT_EQ(ctx.session.viacat, "0");
    EXPECT_EQ(host.findText("TOUT"), nullptr) << "the whole category is not offered";
    tapLabel("BIJOUX");
    // The list is drawn once the server's reply has come.
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_Listing" && table(); }, 8000));
    host.advance(600);
    const int count = stored("cat = '1' AND sscat = '12'");
    ASSERT_GT(count, 0);
    EXPECT_EQ(itemRows(), static_cast<std::size_t>(count));
    EXPECT_NE(host.findText("BIJOUX"), nullptr);
    noRequestErrors();
}

TEST_F(CatalogueRoad, ACategoryOfOneEntryOpensItsListAtOnce) {
    openCatalogue();
    tapLabel("CHÈQUES CADEAUX");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_Listing" && table(); }, 8000));
    host.advance(600);
    const int count = stored("cat = '6'");
    ASSERT_GT(count, 0);
    EXPECT_EQ(itemRows(), static_cast<std::size_t>(count));
    EXPECT_EQ(ctx.session.viacat, "1");
    noRequestErrors();
}

TEST_F(CatalogueRoad, AProductOfTheListOpensItsPageWithItsOrderingBlockAndItsAddGoesToTheBasket) {
    openCatalogue();
    tapLabel("MODE & ACCESSOIRES");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_SC" && table(); }, 3000));
    host.advance(600);
    tapLabel("BIJOUX");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_Listing" && table(); }, 8000));
    host.advance(600);
    ASSERT_TRUE(tapRowTitled("BRACELET RIVIÈRE"));
    auto page = [&] {
        return dynamic_cast<screens::catalogue::PAGE_Catalogue_Fiche*>(host.scenes.currentScene());
    };
    ASSERT_TRUE(until([&] { return page() && page()->orderingBlock(); }, 8000)) << "the page and its block";
    auto* block = page()->orderingBlock();
    // The first variant's stock has come: the pickers and both buttons, enabled.
    ASSERT_TRUE(until([&] { return block->quantityPicker() != nullptr; }, 8000));
    ASSERT_TRUE(block->variantPicker());
    EXPECT_EQ(block->variantPicker()->getValue().value, "Argent");
    ASSERT_TRUE(block->deliveryButton() && block->collectButton());
    EXPECT_DOUBLE_EQ(block->deliveryButton()->alpha, 1);
    EXPECT_TRUE(block->deliveryButton()->isEnabled());

    // The add goes to the basket overlay, at the demo site's add page.
    const double below = block->deliveryButton()->contentBounds().yMin - ctx.globals.H / 2;
    page()->page()->scroll().scrollToY({-std::max(0.0, below), 0, {}});
    host.advance(1000);
    const auto b = block->deliveryButton()->contentBounds();
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_TRUE(until([&] { return host.scenes.overlayName() == "PAGE_WebviewPanier"; }, 3000))
        << "overlay " << host.scenes.overlayName() << ", alert "
        << (host.native.currentAlert() ? host.native.currentAlert()->title : "none") << ", button at "
        << b.yMin << ", enabled " << block->deliveryButton()->isEnabled();
    auto view = apptest::basketWebView(host.scenes);
    ASSERT_TRUE(view);
    const auto loads = host.natives.loads(*view);
    ASSERT_FALSE(loads.empty());
    EXPECT_NE(loads.back().find("ajoutPanier"), std::string::npos) << loads.back();
    noRequestErrors();
}

}  // namespace
