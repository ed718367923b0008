// The merchant categories as a shopper meets them: the banner row before the tree, the rows of
// `cat` (or, in open-now mode, of the tree the screen asks for and keeps in `catOpen`), the
// highlighted titles, where each kind of category leads, the empty states and the failures of the
// open-now request.

#include <gtest/gtest.h>

#include "app/scene/SceneNames.h"
#include "platform/headless/ScriptedHttp.h"
#include "tests/screens/merchants/MerchantScreens.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace merchanttest {
namespace {

using platform::ScriptedReply;

// The banner is a single row whose title holds a line break, so it is compared whole with an entry
// of rowTitles(). Both modes use this text: the total in it does not follow the open-now counts.
constexpr const char* kBanner = "Tavelo Selbrine\nc'est 312 commerces";

class MerchantCategories : public MerchantScreens {
  protected:
    MerchantCategories() {
        standIns({"PAGE_Commerces_List", "PAGE_Commerces_SC"});
        // The three categories differ in their sub-categories: several, exactly one, and none. The
        // first argument comes back as `catrowid` when a category leads to the sub-category
        // screen, so ARTISANS D'ART is expected to hand over 3.
        ctx.session.cat = {category(1, "101", "ALIMENTATION", {"Boulangeries", "Primeurs", "Cavistes"}, "48"),
                           category(2, "999", "CHÈQUES CADEAUX", {"Chèques cadeaux"}, "61"),
                           category(3, "114", "ARTISANS D'ART", {}, "3")};
    }
    // The reply has to be scripted before openCategories(), because opening in open-now mode sends
    // the request. Tests that look at the screen while it still waits pass a longer delay than the
    // time they give to openCategories().
    void serveOpen(const Json& reply, double delayMs = 50) {
        net().on("json_cat_multiV.php", ScriptedReply::ok(reply.dump(), delayMs));
    }
    // Counts instead of searching, because a banner inserted twice would still satisfy a plain "is
    // it there" check. Each comparison adds 0 or 1.
    std::size_t banners() const {
        std::size_t n = 0;
        for (const std::string& t : rowTitles()) n += t == kBanner;
        return n;
    }
};

TEST_F(MerchantCategories, NCategoriesGiveTheBannerAndNRowsAndEachLeadsByItsSubCategories) {
    openCategories();
    EXPECT_EQ(net().countTo("json_cat_multiV.php"), 0u) << "normal mode asks nothing";
    EXPECT_TRUE(sees("COMMERCES"));
    EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));
    // Comparing the whole vector fixes the order and the number at once: three categories give
    // four rows, with the banner first.
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{kBanner, "ALIMENTATION", "CHÈQUES CADEAUX", "ARTISANS D'ART"}));
    // With `viacat` at "1" the back arrow of the merchant list leads to PAGE_Commerces, so this
    // value decides the way back from a list opened here.
    EXPECT_EQ(ctx.session.viacat, "1");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
    // The summary names the sub-categories from the second, with their case.
    EXPECT_TRUE(sees("Primeurs / Cavistes"));
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/categories"));

    struct Case {
        std::string title;
        std::string scene;
        std::string catnumber;
        std::optional<int> catrowid;  // none: the list, with sscatnumber 0
    };
    // Several sub-categories and none at all both lead to the sub-category screen; the category
    // with a single one goes straight to the list.
    for (const Case& c : {Case{"ALIMENTATION", "PAGE_Commerces_SC", "101", 1},
                          Case{"CHÈQUES CADEAUX", "PAGE_Commerces_List", "999", std::nullopt},
                          Case{"ARTISANS D'ART", "PAGE_Commerces_SC", "114", 3}}) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(tapRow(c.title));
        EXPECT_EQ(current(), c.scene);
        const platform::Params p = visits.lastBuild(c.scene)->params;
        // The fallbacks, an empty string here and -1 for `catrowid`, differ from the expected
        // values, so a missing parameter fails the comparison.
        EXPECT_EQ(p.value("catnumber", ""), c.catnumber);
        EXPECT_EQ(p.value("catname", ""), c.title);
        if (c.catrowid) {
            EXPECT_EQ(p.value("catrowid", -1), *c.catrowid);
        } else {
            // Sub-category "0" stands for the whole category, which is why the list is titled with
            // the category's own name.
            EXPECT_EQ(p.value("sscatnumber", ""), "0");
            EXPECT_EQ(p.value("sscatnom", ""), c.title);
        }
        // Back to the categories as they were left: no rebuild.
        const long built = visits.builds("PAGE_Commerces");
        host.scenes.gotoScene("PAGE_Commerces", {platform::Effect::SlideRight, 400});
        // 600 ms outlasts the 400 ms slide, so the categories are in place again when the next
        // case taps its row.
        advance(600);
        EXPECT_EQ(visits.builds("PAGE_Commerces"), built);
    }
}

TEST_F(MerchantCategories, OpeningTenTimesAndAfterATownChangeShowsTheBannerOnceAndLeavesCatAlone) {
    // A copy, taken before the first opening, since the banner must stay a matter of display. Were
    // it inserted into `cat`, the tree would grow with the openings and the rows would exceed the
    // expected 1 + 3.
    const auto before = ctx.session.cat;
    for (int i = 0; i < 10; ++i) openCategories();
    EXPECT_EQ(banners(), 1u);
    EXPECT_EQ(rowTitles().size(), 4u);
    ASSERT_EQ(ctx.session.cat.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(ctx.session.cat[i].catnumber, before[i].catnumber);

    // The town change replaces `cat`.
    ctx.session.cat = {category(1, "201", "MODE MONTCLAR", {"Femme", "Homme"})};
    openCategories();
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{kBanner, "MODE MONTCLAR"}));
    EXPECT_EQ(ctx.session.cat.size(), 1u);
}

TEST_F(MerchantCategories, TheLoyaltyAndGiftChequeTitlesAreHighlighted) {
    struct Case {
        std::string nom;
        std::string shown;
        bool highlighted;
    };
    // The comparison ignores case but needs the whole title: "chèques cadeaux" is highlighted,
    // while the same words followed by "du centre" are not.
    const std::vector<Case> cases = {{"CARTE DE FIDÉLITÉ", "CARTE DE FIDÉLITÉ", true},
                                     {"carte de fidélité", "CARTE DE FIDÉLITÉ", true},
                                     {"chèques cadeaux", "CHÈQUES CADEAUX", true},
                                     {"Chèques cadeaux du centre", "CHÈQUES CADEAUX DU CENTRE", false},
                                     {"Alimentation", "ALIMENTATION", false}};
    ctx.session.cat.clear();
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        // The numbers run from 101 to 105, so none of these categories carries 998 or 999 and the
        // highlight can only come from the title.
        ctx.session.cat.push_back(category(id, std::to_string(100 + id), c.nom, {"Tout"}));
    }
    openCategories();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nom);
        platform::Row* row = rowOf(c.shown);
        ASSERT_NE(row, nullptr);
        // White is the highlight colour. Comparing two booleans also catches an ordinary title
        // that is wrongly drawn in white.
        EXPECT_EQ(titleOf(*row)->fill == (platform::Color{1, 1, 1, 1}), c.highlighted);
    }
}

TEST_F(MerchantCategories, TheBannerNamesTheEditionOrTheCityAlone) {
    for (bool notTavelo : {false, true}) {
        // The flag is set before each opening because the banner text is expected to follow it on
        // a new build.
        ctx.config.isnotavelo = notTavelo;
        openCategories();
        EXPECT_EQ(rowTitles().front(),
                  notTavelo ? "Selbrine\nc'est 312 commerces" : "Tavelo Selbrine\nc'est 312 commerces");
    }
}

TEST_F(MerchantCategories, OpenNowAsksForTheOpenTreeAndShowsItsCountsUnderTheEditionsTotal) {
    // The keys skip "comm3" on purpose: reading stops at the first gap, so the item under "comm4"
    // gives no row and `catOpen` ends with two entries.
    serveOpen({{"comm1", categoryItem("101", "Alimentation", {"Boulangeries", "Primeurs"}, 12)},
               {"comm2", categoryItem("998", "carte de fidélité", {"Carte"}, 4)},
               {"comm4", categoryItem("107", "Jamais lue", {"Livres"}, 2)}},
              500);
    // Only 20 of the reply's 500 ms have passed here, so the checks up to the next advance() see
    // the request sent and the answer still pending.
    openCategories(true, 20);
    const platform::SentRequest* sent = net().last("json_cat_multiV.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "maVille", "ouvert"}));
    EXPECT_EQ(sent->field("ouvert"), "1");
    EXPECT_TRUE(ctx.session.catOpen.empty()) << "emptied until the reply";
    EXPECT_EQ(table(), nullptr);
    advance(600);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{kBanner, "ALIMENTATION", "CARTE DE FIDÉLITÉ"}));
    EXPECT_TRUE(sees("12"));
    EXPECT_TRUE(sees("4"));
    ASSERT_EQ(ctx.session.catOpen.size(), 2u);
    EXPECT_EQ(ctx.session.catOpen[1].value("catnumber", ""), "998");
    // The id is the position in the open tree, not the category number: 998 is the second item and
    // gets 2.
    EXPECT_EQ(ctx.session.catOpen[1].value("id", 0), 2);
    EXPECT_EQ(ctx.session.cat.size(), 3u) << "the normal tree stays";
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/categories-open"));

    // The sub-category screen gets the position in the open tree.
    ASSERT_TRUE(tapRow("ALIMENTATION"));
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_SC")->params.value("catrowid", -1), 1);
}

TEST_F(MerchantCategories, AFailedOpenNowRequestLeavesTheHeaderAndBarWithoutAlert) {
    const std::vector<std::pair<std::string, ScriptedReply>> cases = {
        {"no answer", ScriptedReply::failure()},
        {"status 500", ScriptedReply::httpStatus(500)},
        {"not JSON", ScriptedReply::ok("<html>maintenance</html>")},
        {"an array", ScriptedReply::ok("[1, 2]")},
        {"the error object", ScriptedReply::ok(R"({"erreur": "maintenance"})")}};
    // The five replies cover the ways a request can fail, from no answer to valid JSON of the
    // wrong shape. All must end alike: header and bar, no table, no alert.
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        net().on("json_cat_multiV.php", reply);
        openCategories(true);
        EXPECT_EQ(current(), "PAGE_Commerces");
        EXPECT_TRUE(sees("COMMERCES"));
        EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));
        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(alert());
        // A failure must not pass for an answer: this text would tell the shopper that no shop is
        // open, which nobody knows here.
        EXPECT_FALSE(sees("Aucun commerces\nouverts à cette heure,\n\n revenez prochainement !"));
        EXPECT_TRUE(ctx.session.catOpen.empty());
    }
}

TEST_F(MerchantCategories, AnOpenNowReplyWithoutItemsShowsTheOpenNowEmptyState) {
    // An empty object is a valid answer without a first item, so unlike the failures above it
    // leads to the empty text.
    serveOpen(Json::object());
    openCategories(true);
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(sees("Aucun commerces\nouverts à cette heure,\n\n revenez prochainement !"));
    EXPECT_FALSE(sees(kBanner));
}

TEST_F(MerchantCategories, AnOpenNowReplyForABuildSinceRemovedChangesNothing) {
    serveOpen({{"comm1", categoryItem("101", "Alimentation", {"Boulangeries"}, 12)}}, 500);
    // The screen is left and removed well before the reply is due at 500 ms; the 800 ms below then
    // carry the clock past it. A late reply must not write into the session, which outlives the
    // screen.
    openCategories(true, 100);
    goTo("PAGE_Accueil");
    host.scenes.removeScene("PAGE_Commerces", true);
    advance(800);
    EXPECT_TRUE(ctx.session.catOpen.empty());
}

TEST_F(MerchantCategories, TheFourEmptyTexts) {
    struct Case {
        bool multiTown, openNow;
        std::string text;
    };
    // Two flags choose the text: `openNow` adds the words about the hour, `multiTown` names the
    // town and brings the button to change it.
    const std::vector<Case> cases = {
        {true, true,
         "Aucun commerces\nouverts à cette heure dans\nSelbrine\n\n Revenez prochainement\nou changez de "
         "ville !"},
        {true, false, "Aucun commerces dans\nSelbrine\n\n Revenez prochainement\nou changez de ville !"},
        {false, true, "Aucun commerces\nouverts à cette heure,\n\n revenez prochainement !"},
        {false, false, "Aucun commerces actuellement,\n\n revenez prochainement !"}};
    ctx.session.cat.clear();
    // One scripted reply serves both open-now cases; the two normal ones read `cat`, which has
    // just been emptied.
    serveOpen(Json::object());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ctx.options.multivilles.go = c.multiTown;
        openCategories(c.openNow);
        EXPECT_TRUE(sees(c.text));
        EXPECT_EQ(sees("Changer de ville"), c.multiTown);
        EXPECT_FALSE(sees(kBanner));
        // The tap leaves the screen, so it stands last in its pass; the next case opens the
        // categories again.
        if (c.multiTown && c.openNow) {
            EXPECT_TRUE(testsupport::matchesReference(host, "merchants/categories-empty"));
            ASSERT_TRUE(tapText("Changer de ville"));
            advance(100);
            EXPECT_EQ(current(), "PAGE_ChoixVille");
        }
    }
}

TEST_F(MerchantCategories, TheBackArrowLeadsHome) {
    openCategories();
    tapBackArrow();
    EXPECT_EQ(current(), "PAGE_Accueil");
}

}  // namespace
}  // namespace merchanttest
