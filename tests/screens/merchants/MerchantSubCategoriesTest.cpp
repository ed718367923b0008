// The merchant sub-categories as a shopper meets them: the category found in the tree in use (at
// its position when that entry carries its number, else by its number), its rows "1" to k with
// their counts, the list each opens, the open-now tree, and the ways back.

#include <gtest/gtest.h>

#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "platform/headless/ScriptedHttp.h"
#include "tests/screens/merchants/MerchantScreens.h"
#include "tests/support/ScreenshotCheck.h"

namespace merchanttest {
namespace {

class MerchantSubCategories : public MerchantScreens {
  protected:
    MerchantSubCategories() {
        // The list page is stood in for as well; visits then gives the parameters it was built
        // with.
        standIns({"PAGE_Commerces_List"});
        // Positions count from 1: the category 104 stands at 2, with the sub-category ids 10401
        // and 10402. The category 114 has none and serves the empty state.
        ctx.session.cat = {category(1, "101", "ALIMENTATION", {"Boulangeries", "Primeurs", "Cavistes"}),
                           category(2, "104", "MODE", {"Femme", "Homme"}),
                           category(3, "114", "ARTISANS", {})};
    }
    void openSub(const std::string& catnumber, const std::string& catname, std::optional<int> catrowid) {
        if (current() == "PAGE_Commerces_SC") goTo("PAGE_Accueil");
        // Removing the scene forces a new build, which reads the session's trees as they are at
        // this call. The sub-category's number and name stay empty below because none is chosen
        // yet.
        host.scenes.removeScene("PAGE_Commerces_SC", true);
        app::MerchantListParams p{catnumber, catname, "", "", catrowid};
        goTo("PAGE_Commerces_SC", p.toParams());
        advance(300);
    }
};

// The position is a hint that counts only when the entry there carries the number asked for. With
// "104" and 1 the entry is 101, so the search by number finds position 2, and the list receives
// that 2 instead of the 1 passed in.
TEST_F(MerchantSubCategories, TheCategoryIsTheEntryAtItsPositionOrFoundByItsNumber) {
    struct Case {
        std::string what;
        std::string catnumber;
        std::optional<int> catrowid;
        std::vector<std::string> rows;  // empty: the empty state
        int passedOn = 0;               // the position the list receives
    };
    const std::vector<Case> cases = {
        {"the entry matches", "104", 2, {"FEMME", "HOMME"}, 2},
        {"another number at the position: found by number", "104", 1, {"FEMME", "HOMME"}, 2},
        {"a position beyond the end: found by number", "101", 9, {"BOULANGERIES", "PRIMEURS", "CAVISTES"}, 1},
        {"no position: found by number", "101", std::nullopt, {"BOULANGERIES", "PRIMEURS", "CAVISTES"}, 1},
        {"a number the tree lacks", "555", 1, {}, 0},
        {"a category without sub-category", "114", 3, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openSub(c.catnumber, "Titre", c.catrowid);
        EXPECT_TRUE(sees("TITRE"));
        EXPECT_TRUE(sees("CHOISISSEZ UNE SOUS-CATÉGORIE"));
        EXPECT_EQ(rowTitles(), c.rows);
        if (c.rows.empty()) {
            EXPECT_EQ(table(), nullptr);
            EXPECT_TRUE(sees("Aucun commerces actuellement,\n\n revenez prochainement !"));
            // Without rows there is nothing to tap, so passedOn is not compared for these cases.
            continue;
        }
        // The last row is tapped because its key equals the number of rows: for "104" with two
        // rows the expected number is "104" + "0" + "2". The single "0" holds for fewer than ten
        // rows.
        ASSERT_TRUE(tapRow(c.rows.back()));
        EXPECT_EQ(current(), "PAGE_Commerces_List");
        const platform::Params p = visits.lastBuild("PAGE_Commerces_List")->params;
        EXPECT_EQ(p.value("catrowid", -1), c.passedOn);
        EXPECT_EQ(p.value("catnumber", ""), c.catnumber);
        // The title is shown in capitals but handed on as it came.
        EXPECT_EQ(p.value("catname", ""), "Titre");
        EXPECT_EQ(p.value("sscatnumber", ""), c.catnumber + "0" + std::to_string(c.rows.size()));
    }
}

TEST_F(MerchantSubCategories, RowsShowTheirCountsAndALongNameIsCutButPassedAsStored) {
    // The limit lies between these two names: 28 bytes are shown whole, while the 29-byte name
    // loses its X and gains three dots.
    const std::string longName = "Boulangeries et patisseries!";  // 28 bytes
    const std::string longer = longName + "X";                    // 29 bytes
    // Stops the test if an edit to the name moves it off the limit.
    ASSERT_EQ(longer.size(), 29u);
    ctx.session.cat = {category(1, "101", "ALIMENTATION", {"Primeurs", longName, longer})};
    openSub("101", "Alimentation", 1);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"PRIMEURS", "BOULANGERIES ET PATISSERIES!",
                                                     "BOULANGERIES ET PATISSERIES!..."}));
    // The counts "1" to "3" stand in the badges.
    for (const char* count : {"1", "2", "3"}) EXPECT_TRUE(sees(count));
    EXPECT_EQ(ctx.session.viacat, "0");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Commerces");
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/subcategories"));
    // The row is found by the shortened capitals on screen, while the parameter must carry all 29
    // bytes in their stored case.
    ASSERT_TRUE(tapRow("BOULANGERIES ET PATISSERIES!..."));
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_List")->params.value("sscatnom", ""), longer);
}

TEST_F(MerchantSubCategories, OpenNowReadsTheOpenTreeItsCountsAndTexts) {
    // This tree is JSON instead of records and holds 104 alone, at position 1. Its count for Femme
    // is 9 where the usual tree gives 1, so the badge tells which tree was read.
    ctx.session.catOpen = Json::array(
        {{{"id", 1},
          {"catnumber", "104"},
          {"nom", "MODE"},
          {"nbcomm", "2"},
          {"sscat",
           {{"sscatnom", {{"1", "Femme"}}}, {"sscatid", {{"1", 10401}}}, {"sscatnbc", {{"1", 9}}}}}}});
    ctx.session.onlyOpenComm = 1;
    // Position 2 is right for the usual tree but beyond the end of this one, so the category is
    // found by its number and position 1 is passed on.
    openSub("104", "Mode", 2);
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"FEMME"});
    EXPECT_TRUE(sees("9"));
    ASSERT_TRUE(tapRow("FEMME"));
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_List")->params.value("catrowid", -1), 1);
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_List")->params.value("sscatnumber", ""), "10401");

    // The usual tree has 101, the open one lacks it: the screen must not fall back on the usual
    // tree, and the empty text is the one for open now.
    openSub("101", "Alimentation", 1);
    EXPECT_TRUE(sees("Aucun commerces\nouverts à cette heure,\n\n revenez prochainement !"));
}

TEST_F(MerchantSubCategories, TheBackArrowAndTheBackKeyLeadToTheCategories) {
    for (bool key : {false, true}) {
        // Opened anew in each round, since the round before ended on PAGE_Commerces.
        openSub("104", "Mode", 2);
        if (key) {
            EXPECT_TRUE(pressKey("back"));
            // tapBackArrow advances the clock itself; after a key press it has to be done here,
            // before the scene is compared.
            advance(800);
        } else {
            tapBackArrow();
        }
        EXPECT_EQ(current(), "PAGE_Commerces") << (key ? "key" : "arrow");
    }
}

}  // namespace
}  // namespace merchanttest
