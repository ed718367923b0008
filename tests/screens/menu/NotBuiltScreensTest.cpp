// The screens of the table that are not built yet, in the real app: a side-menu row, a home tile or
// a search hit that leads to one leaves the user on the screen they were on, with the menu closed
// as usual and every row, tile and hit working afterwards.

#include <gtest/gtest.h>

#include "screens/ScreenTable.h"
#include "shell/sidemenu/SideMenu.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/screens/support/StoreRows.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"

namespace screentest {
namespace {

// The names of the table's rows that have no factory, and a name of no row at all.
std::vector<std::string> notBuilt() {
    std::vector<std::string> out;
    for (const app::ScreenRow& row : screens::screenRows())
        if (!row.make) out.push_back(row.name);
    out.push_back("PAGE_Plan");
    return out;
}

// The real app, launched as on a phone.
class NotBuiltScreensTest : public MenuTest {
  public:
    void SetUp() override { startApp(replies::options()); }

    // The home screen is in front, whole, with nothing over it.
    void expectHomeAsItWas(const std::string& name) {
        EXPECT_EQ(current(), "PAGE_Accueil") << name;
        EXPECT_EQ(overlay(), "") << name;
        EXPECT_DOUBLE_EQ(stageX(), 0) << name;
        EXPECT_FALSE(ctx.ports.sideMenu->isOpen()) << name;
        EXPECT_FALSE(apptest::sideMenu(ctx).catcher()) << name;
        EXPECT_TRUE(sees("TAVELO SELBRINE")) << name;
    }
    // A built screen still opens from its menu row.
    void expectMenuStillWorks() {
        openMenu();
        ASSERT_TRUE(ctx.ports.sideMenu->isOpen());
        tapMenuRow("AUTRES VILLES");
        advance(1500);
        EXPECT_EQ(current(), "PAGE_AutresVilles");
    }
};

TEST_F(NotBuiltScreensTest, AMenuRowToAScreenNotBuiltLeavesTheUserWhereTheyWere) {
    ASSERT_GT(notBuilt().size(), 1u);
    for (const std::string& name : notBuilt()) {
        app::MenuEntry entry;
        entry.name = "Ecran a venir";
        entry.pageAdress = name;
        ctx.config.btnmenu.insert(ctx.config.btnmenu.begin() + 1, entry);
        ctx.ports.sideMenu->reloadmenubtns();
        const auto shown = apptest::sideMenu(ctx).shownEntries();
        if (shown.size() < 2 || shown[1]->name != entry.name) {
            // The launch gate took this screen's rows out (the contest that does not run).
            ctx.config.btnmenu.erase(ctx.config.btnmenu.begin() + 1);
            continue;
        }
        openMenu();
        ASSERT_TRUE(ctx.ports.sideMenu->isOpen()) << name;
        tapMenuRow("ECRAN A VENIR");
        advance(1500);
        ASSERT_FALSE(unknownScenes.empty());
        EXPECT_EQ(unknownScenes.back(), name);
        expectHomeAsItWas(name);
        ctx.config.btnmenu.erase(ctx.config.btnmenu.begin() + 1);
        ctx.ports.sideMenu->reloadmenubtns();
    }
    expectMenuStillWorks();
}

TEST_F(NotBuiltScreensTest, AHomeTileToAScreenNotBuiltLeavesTheHomeScreenInFront) {
    for (const std::string& name : notBuilt()) {
        app::HomeTile& first = ctx.config.btnaccueil.front();
        first.text = "A venir";
        first.goto_ = name;
        // The home screen built again with the tile, past its cover.
        goTo("PAGE_AutresVilles");
        host.scenes.removeScene("PAGE_Accueil", true);
        goTo("PAGE_Accueil");
        advance(3000);
        ASSERT_TRUE(sees("A venir")) << name;
        const auto* label = host.findText("A venir");
        const auto box = label->contentBounds();
        tap((box.xMin + box.xMax) / 2, box.yMin - 40);
        advance(1000);
        ASSERT_FALSE(unknownScenes.empty());
        EXPECT_EQ(unknownScenes.back(), name);
        expectHomeAsItWas(name);
    }
    expectMenuStillWorks();
}

TEST_F(NotBuiltScreensTest, ASearchProductHitOpensTheProductPageWhoseBackButtonRunsTheSearchAgain) {
    // A product sold without ordering (no mode, no other way, no conditions): its page asks for no
    // stock.
    Json product = productItem("7001", "AS0042", "Pain de campagne");
    product["CatalogSurplace"] = "0";
    product["Catalogautre"] = "--";
    product["condCatalog"] = "--";
    serveSearch({headerItem("Commerces"), merchantItem("1001", "AS0042", "Boulangerie Martin"),
                 headerItem("Produits"), product});
    // The page refreshes the product (the search stored it) and its merchant.
    net().on("json_prod_multiV.php", platform::ScriptedReply::ok("{}"));
    net().on("json.php", platform::ScriptedReply::ok(replies::text(replies::commList(
                             {replies::merchant({.as = "AS0042", .nom = "Boulangerie Martin"})}))));
    openMenu();
    submitSearch("boulangerie");
    advance(300);
    ASSERT_NE(results(), nullptr);
    tapResultRow(3);
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Catalogue_Fiche");
    EXPECT_TRUE(unknownScenes.empty());
    EXPECT_TRUE(sees("PAIN DE CAMPAGNE"));
    EXPECT_TRUE(sees("Chez BOULANGERIE MARTIN"));
    EXPECT_FALSE(ctx.session.testg);
    const std::size_t searches = searchesSent();
    const auto* menu = ctx.globals.btn_menu.lock().get();
    ASSERT_TRUE(menu);
    tap(menu->x + ctx.config.posxbtnreturn, menu->y);
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(searchesSent(), searches + 1);
    EXPECT_EQ(host.net().last("json_search_v2_multiV.php")->field("IDrequest"), "boulangerie");
    EXPECT_NE(results(), nullptr);
}

TEST_F(NotBuiltScreensTest, ASearchDealHitOpensTheDealDetailWhoseBackButtonRunsTheSearchAgain) {
    seedDeals(host.files, {dealRow("501", "AS0042", "-20% sur les baguettes", "Boulangerie Martin")});
    serveSearch({headerItem("Commerces"), merchantItem("1001", "AS0042", "Boulangerie Martin"),
                 headerItem("Bons plans"), dealItem("501")});
    openMenu();
    submitSearch("boulangerie");
    advance(300);
    ASSERT_NE(results(), nullptr);
    tapResultRow(3);
    advance(1000);
    EXPECT_EQ(current(), "PAGE_BonsPlans_Fiche");
    EXPECT_TRUE(unknownScenes.empty());
    // The merchant came with the search: the body is there at once.
    EXPECT_TRUE(sees("-20% SUR LES BAGUETTES"));
    EXPECT_TRUE(sees("BOULANGERIE MARTIN"));
    const std::size_t searches = searchesSent();
    // The detail's back arrow, beside the menu button.
    const auto* menu = ctx.globals.btn_menu.lock().get();
    ASSERT_TRUE(menu);
    tap(menu->x + ctx.config.posxbtnreturn, menu->y);
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(searchesSent(), searches + 1);
    EXPECT_NE(results(), nullptr);
}

}  // namespace
}  // namespace screentest
