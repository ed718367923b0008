// The product categories and sub-categories as the user sees them: the tree read from comm0 to the
// first gap, where each kind of category leads, titles, summaries, highlights and arrows, the
// screen kept when left, a failed request asked again at the next showing, and the empty states.

#include <gtest/gtest.h>

#include "app/scene/SceneNames.h"
#include "tests/screens/catalogue/CatalogueScreens.h"
#include "tests/support/ScreenshotCheck.h"

namespace cataloguetest {
namespace {

// Compared whole, line breaks included. A failed request must not show it, while an answered
// request without categories must.
constexpr const char* kSingleTownEmpty = "Aucun produits actuellement,\n\n revenez prochainement !";

class ProductCategories : public CatalogueScreens {
  protected:
    // With the product list stood in for, a tap that leads there is judged by the scene reached
    // and the parameters its build received.
    ProductCategories() { standIns({"PAGE_Catalogue_Listing"}); }
};

TEST_F(ProductCategories, WhereEachKindOfCategoryLeads) {
    // category() adds entry "1" by itself, so no names give one entry and two names give three,
    // while categoryWithEntries with no names gives none. The test turns on these three counts, k
    // = 1, 3 and 0.
    serveCategories({{"comm0", category(7, "Cadeaux", {})},
                     {"comm1", category(8, "Mode", {"Vêtements", "Bijoux"})},
                     {"comm2", categoryWithEntries(9, "Maison", {})}});
    openCategories();
    const platform::SentRequest* sent = net().last("json_cat_prod_multiV.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "maVille"}));
    EXPECT_TRUE(sees("CATALOGUE"));
    EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"CADEAUX", "MODE", "MAISON"}));
    EXPECT_EQ(ctx.session.viacat, "1");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
    // k = 1: no summary, one arrow; k = 3: the names of entries 2 and 3; k = 0: no summary either.
    EXPECT_EQ(rowTexts("CADEAUX"), (std::vector<std::string>{"CADEAUX", "5"}));
    EXPECT_EQ(rowTexts("MODE"), (std::vector<std::string>{"MODE", "Vêtements / Bijoux", "5"}));
    EXPECT_EQ(rowTexts("MAISON"), (std::vector<std::string>{"MAISON", "5"}));
    EXPECT_EQ(arrows("CADEAUX"), 1);
    EXPECT_EQ(arrows("MODE"), 2);
    EXPECT_EQ(arrows("MAISON"), 2);

    // k = 1: the list of the whole category, under the category's own name.
    ASSERT_TRUE(tapRow("CADEAUX"));
    EXPECT_EQ(current(), "PAGE_Catalogue_Listing");
    platform::Params list = visits.lastBuild("PAGE_Catalogue_Listing")->params;
    // The whole category goes out as sub-category 0, a number, and both names carry the
    // upper-cased title. A sub-category tap sends its id as a string and keeps its name as the
    // server wrote it.
    EXPECT_EQ(list, (Json{{"catnumber", "7"},
                          {"catname", "CADEAUX"},
                          {"sscatnumber", 0},
                          {"sscatnom", "CADEAUX"},
                          {"catrowid", 0}}));

    // k = 3: the sub-category screen lists entries 2 and 3, each opening its own list.
    host.scenes.gotoScene("PAGE_Catalogue_C", {platform::Effect::SlideRight, 400});
    // Outlasts the 400 of the slide, so the tap lands on a screen at rest.
    advance(600);
    ASSERT_TRUE(tapRow("MODE"));
    EXPECT_EQ(current(), "PAGE_Catalogue_SC");
    EXPECT_EQ(ctx.session.viacat, "0");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Catalogue_C");
    EXPECT_TRUE(sees("CHOISISSEZ UNE SOUS-CATÉGORIE"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"VÊTEMENTS", "BIJOUX"}));
    EXPECT_EQ(rowTexts("BIJOUX"), (std::vector<std::string>{"BIJOUX", "3"}));
    EXPECT_EQ(arrows("BIJOUX"), 1);
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/subcategories"));
    ASSERT_TRUE(tapRow("BIJOUX"));
    EXPECT_EQ(current(), "PAGE_Catalogue_Listing");
    list = visits.lastBuild("PAGE_Catalogue_Listing")->params;
    // 82 is 8 * 10 + 2, the fixture's id for the second name given, and catrowid 1 is MODE's place
    // in the category list counted from 0, not the place of BIJOUX in the sub-category list.
    EXPECT_EQ(list, (Json{{"catnumber", "8"},
                          {"catname", "MODE"},
                          {"sscatnumber", "82"},
                          {"sscatnom", "Bijoux"},
                          {"catrowid", 1}}));

    // Back from the sub-categories: the same rows, no new request, `viacat` 1 again.
    host.scenes.gotoScene("PAGE_Catalogue_SC", {platform::Effect::SlideRight, 400});
    advance(600);
    tapBack();
    EXPECT_EQ(current(), "PAGE_Catalogue_C");
    EXPECT_EQ(ctx.session.viacat, "1");
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"CADEAUX", "MODE", "MAISON"}));

    // k = 0: the sub-category screen without rows.
    ASSERT_TRUE(tapRow("MAISON"));
    EXPECT_EQ(current(), "PAGE_Catalogue_SC");
    // Without entries no table is built at all, which is why this asks for a null table and not
    // for an empty row list.
    EXPECT_EQ(table(), nullptr);
    // Counted at the very end: coming back to the categories and opening MAISON from the kept rows
    // must not have added to the first request.
    EXPECT_EQ(net().countTo("json_cat_prod_multiV.php"), 1u);
}

TEST_F(ProductCategories, TitlesSummariesAndHighlights) {
    serveCategories(
        {{"comm0", category(1, "chèques cadeaux", {})},
         {"comm1", category(2, "Carte de Fidélité", {"Boulangeries"})},
         // The names of entries 2 and 3 make 35 bytes: cut after 34, or after 33 before an accented
         // letter that the cut would split.
         {"comm2", category(3, "Trente-cinq", {"Abcdefghijklmnop", "Qrstuvwxyzabcdef"})},
         {"comm3", category(4, "Accent coupé", {"Abcdefghijklmnop", "Qrstuvwxyzabcdé"})},
         {"comm4", categoryWithEntries(5, "Trou", {"Tout", "Deux", "Trois"})},
         {"comm5", category(6, "Un nom de catégorie bien trop long pour la ligne", {"Un", "Deux"})}});
    openCategories();
    // The last title is cut after 31 characters, which are 32 bytes because É takes two, and then
    // gets the dots.
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"CHÈQUES CADEAUX", "CARTE DE FIDÉLITÉ", "TRENTE-CINQ", "ACCENT COUPÉ",
                                        "TROU", "UN NOM DE CATÉGORIE BIEN TROP L..."}));
    // 16 letters, 3 for the separator and 15 letters make the 34 bytes kept. In the accented row
    // the two bytes of é are the 34th and 35th, so the cut falls back to 33 and no half letter is
    // drawn.
    EXPECT_TRUE(sees("Abcdefghijklmnop / Qrstuvwxyzabcde..."));
    EXPECT_TRUE(sees("Abcdefghijklmnop / Qrstuvwxyzabcd..."));
    const platform::Color white{1, 1, 1, 1};
    EXPECT_EQ(titleOf(*rowOf("CHÈQUES CADEAUX"))->fill, white);
    EXPECT_EQ(titleOf(*rowOf("CARTE DE FIDÉLITÉ"))->fill, white);
    // An ordinary title is checked as well, so that painting every title white would fail.
    EXPECT_NE(titleOf(*rowOf("TRENTE-CINQ"))->fill, white);
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/categories"));
}

TEST_F(ProductCategories, AMissingEntryOfASummaryShowsDots) {
    Json holed = categoryWithEntries(5, "Trou", {"Tout", "Deux", "Trois"});
    // Element 2 of a category holds its entries by key. Taking "2" out and adding "4" keeps the
    // count at three but leaves a hole where the summary reads its first name; "Quatre" lies
    // beyond the two names read and is not shown.
    holed[2]["sscatnom"].erase("2");
    holed[2]["sscatnom"]["4"] = "Quatre";
    serveCategories({{"comm0", holed}});
    openCategories();
    // Entries "1", "3" and "4": k is 3, entry "2" is missing.
    EXPECT_TRUE(sees("... / Trois"));
}

TEST_F(ProductCategories, TheSubCategoryScreenFindsItsCategoryByNumber) {
    // Written straight into the session, so the sub-category screen opens without the category
    // screen or its request having run before.
    ctx.session.catProd = Json::array({Json{{"id", 0},
                                            {"catnumber", "4"},
                                            {"nom", "MODE"},
                                            {"sscat", category(4, "Mode", {"Robes"})[2]},
                                            {"nbcomm", "2"}},
                                       Json{{"id", 1},
                                            {"catnumber", "9"},
                                            {"nom", "JEUX"},
                                            {"sscat", category(9, "Jeux", {"Puzzles", "Cartes"})[2]},
                                            {"nbcomm", "2"}}});
    struct Case {
        int catrowid;
        std::string catnumber;
        std::vector<std::string> rows;
    };
    // The number decides, not the row id: 2 and 7 lie past the two seeded rows and still find JEUX
    // and MODE. Row 1 exists but number 5 does not, and then the list is empty instead of falling
    // back on the row.
    for (const Case& c : {Case{2, "9", {"PUZZLES", "CARTES"}}, Case{1, "9", {"PUZZLES", "CARTES"}},
                          Case{7, "4", {"ROBES"}}, Case{1, "5", {}}}) {
        host.scenes.removeScene("PAGE_Catalogue_SC", true);
        goTo("PAGE_Catalogue_SC", {{"catnumber", c.catnumber}, {"catname", "X"}, {"catrowid", c.catrowid}});
        EXPECT_EQ(rowTitles(), c.rows) << c.catrowid << " " << c.catnumber;
        // Leaves the screen before the next case removes it.
        goTo("PAGE_Accueil");
    }
}

TEST_F(ProductCategories, AFailedRequestIsAskedAgainAtTheNextShowing) {
    for (const platform::ScriptedReply& failed :
         {platform::ScriptedReply::failure(), platform::ScriptedReply::ok("<html>503</html>")}) {
        host.scenes.removeScene("PAGE_Catalogue_C", true);
        // The session outlives the screen, so the tree stored by the previous round has to go too,
        // or the new screen could find its categories there.
        ctx.session.catProd = Json::array();
        net().on("json_cat_prod_multiV.php", failed);
        // The count runs on through both rounds, so each round measures from its own start.
        const std::size_t before = net().countTo("json_cat_prod_multiV.php");
        openCategories();
        // A failure is silent: no rows and no alert, and no empty-state text either, since nothing
        // is known yet about the town's products.
        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(alert());
        EXPECT_FALSE(sees(kSingleTownEmpty));
        EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));

        serveCategories({{"comm0", category(1, "Mode", {"Robes"})}});
        goTo("PAGE_Accueil");
        openCategories();
        // One request failed and one was answered. The screen was not removed in between, so it is
        // the showing, not a new build, that asks again.
        EXPECT_EQ(net().countTo("json_cat_prod_multiV.php"), before + 2);
        EXPECT_EQ(rowTitles(), std::vector<std::string>{"MODE"});
        // Once it answered, a showing asks nothing more.
        goTo("PAGE_Accueil");
        openCategories();
        EXPECT_EQ(net().countTo("json_cat_prod_multiV.php"), before + 2);
        goTo("PAGE_Accueil");
    }
}

TEST_F(ProductCategories, TheEmptyStates) {
    struct Case {
        bool multiTown;
        Json reply;
        std::string text;
    };
    const std::string multi =
        "Aucun produits dans\nMontclar\n\n Revenez prochainement\nou changez de ville !";
    // The second reply has a category under "comm1" but none under "comm0": reading stops at the
    // first gap, so it counts as empty like the reply without keys.
    for (const Case& c : {Case{false, Json::object(), kSingleTownEmpty},
                          Case{false, {{"comm1", category(1, "Mode", {})}}, kSingleTownEmpty},
                          Case{true, Json::object(), multi}}) {
        host.scenes.removeScene("PAGE_Catalogue_C", true);
        ctx.options.multivilles.go = c.multiTown;
        // Has to match the town written into the expected text, which only the multi-town case
        // shows.
        ctx.session.maville = "Montclar";
        serveCategories(c.reply);
        openCategories();
        EXPECT_EQ(table(), nullptr);
        EXPECT_TRUE(sees(c.text)) << c.reply;
        EXPECT_EQ(sees("Changer de ville"), c.multiTown);
        if (c.multiTown) {
            EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/categories-empty"));
            ASSERT_TRUE(tapText("Changer de ville"));
            advance(300);
            EXPECT_EQ(current(), "PAGE_ChoixVille");
        }
        goTo("PAGE_Accueil");
    }
}

}  // namespace
}  // namespace cataloguetest
