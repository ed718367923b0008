// The deal categories and sub-categories as the user sees them: the tree read from the reply
// (numbered from 0, up to the first gap, replaced whole), highlighted titles, summaries and arrows,
// where each kind of category leads, the empty states, and a failed request.

#include <gtest/gtest.h>

#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "tests/screens/deals/DealScreens.h"
#include "tests/support/ScreenshotCheck.h"

namespace dealtest {
namespace {

// A CategoryArray with sub-categories named as given (keys "1".."k"), ids from cat * 10 + 1.
Json category(int cat, const std::string& name, const std::vector<std::string>& subs, int count = 5) {
    // All three maps use the same keys, so one key finds a sub-category's name, id and count
    // together. They start as empty objects, so a category with no sub-categories still sends
    // three maps and not nulls.
    Json names = Json::object(), ids = Json::object(), counts = Json::object();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const std::string key = std::to_string(i + 1);
        names[key] = subs[i];
        // The third sub-category of category 8 (i = 2, key "3") gets 8 * 10 + 2 + 1 = 83. Ids of
        // neighbouring categories stay apart up to ten sub-categories each.
        ids[key] = cat * 10 + static_cast<int>(i) + 1;
        counts[key] = 1;
    }
    // The position carries the meaning: id, name, the object with the three maps, then `count`.
    // The count is independent of how many sub-categories are given.
    return Json::array({cat, name, {{"sscatnom", names}, {"sscatid", ids}, {"sscatnbc", counts}}, count});
}

class DealCategories : public DealScreens {
  protected:
    DealCategories() {
        standIns({"PAGE_BonsPlans"});
        // A title of its own for the second slot, so that finding it in the header shows that
        // bpnumber 2 was followed. The harness configuration must hold a second deal slot, because
        // the result of the lookup is used at once.
        ctx.slots.find(app::SlotKind::Deal, 2)->infosbtn.titre = "Coups de coeur";
    }
    // A test may call this again between two visits; the next opening is then expected to get the
    // newer reply.
    void serve(const Json& reply) {
        net().on("json_cat_bpbis_multiV.php", platform::ScriptedReply::ok(reply.dump()));
    }
    void openCategories() {
        // Removing the scene forces a new build and so a new request. A scene still in memory is
        // shown again without one, which the test of the destinations relies on.
        host.scenes.removeScene("PAGE_BonsPlans_C", true);
        goTo("PAGE_BonsPlans_C", {{"bpnumber", "2"}, {"bptype", 2}});
        advance(300);
    }
};

TEST_F(DealCategories, TheTreeIsReadFrom0ToTheFirstGap) {
    // comm2 is missing, so the reading stops there and comm3 gets no row. The two categories
    // before the gap have three sub-categories and one, which gives a row of each arrow count.
    serve({{"comm0", category(1, "Mode", {"Tout", "Femme", "Homme"})},
           {"comm1", category(2, "carte de fidélité", {"Tout"})},
           {"comm3", category(3, "Jamais lue", {})}});
    openCategories();
    const platform::SentRequest* sent = net().last("json_cat_bpbis_multiV.php");
    ASSERT_NE(sent, nullptr);
    // The keys are compared as an ordered list, so a field added, dropped or moved fails here.
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "maVille"}));
    EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"MODE", "CARTE DE FIDÉLITÉ"}));
    // The session's tree has to stop at the gap too, because later screens are given a category's
    // position in it as `catrowid`.
    EXPECT_EQ(ctx.session.catBp.size(), 2u);
    EXPECT_EQ(ctx.session.bpsqlitefile, "bp2.sqlite");
    EXPECT_EQ(ctx.session.quelbp, "2");
    EXPECT_TRUE(sees("COUPS DE COEUR"));
    // The summary names the sub-categories from the second; the highlighted title is white.
    EXPECT_TRUE(sees("Femme / Homme"));
    EXPECT_EQ(titleOf(*rowOf("CARTE DE FIDÉLITÉ"))->fill, (platform::Color{1, 1, 1, 1}));
    // Mode, with three sub-categories, has two arrows; the category with one has a single arrow.
    // This matches where they lead: a screen in between for several, the list directly for one.
    EXPECT_EQ(arrows("MODE"), 2);
    EXPECT_EQ(arrows("CARTE DE FIDÉLITÉ"), 1);
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/categories"));
}

TEST_F(DealCategories, ATreeNumberedFrom1ShowsTheEmptyState) {
    // The reading begins at comm0, so here the gap comes first and the tree is empty although the
    // reply holds a category.
    serve({{"comm1", category(1, "Mode", {"Tout"})}});
    openCategories();
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(
        sees("Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville !"));
    // The last test switches the multi-city option on and gets this button with another text; here
    // the option is left as the harness sets it.
    EXPECT_FALSE(sees("Changer de ville"));
}

TEST_F(DealCategories, ASecondVisitShowsOnlyTheNewTree) {
    serve({{"comm0", category(1, "Mode", {"Tout"})}, {"comm1", category(2, "Gourmandises", {"Tout"})}});
    openCategories();
    ASSERT_EQ(rowTitles().size(), 2u);
    // The remaining category moves from comm1 to comm0. If the new reply were merged key by key
    // into the old tree, comm1 would survive and Gourmandises would appear twice.
    serve({{"comm0", category(2, "Gourmandises", {"Tout"})}});
    goTo("PAGE_Accueil");
    openCategories();
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"GOURMANDISES"});
    EXPECT_EQ(ctx.session.catBp.size(), 1u);
}

TEST_F(DealCategories, AFailedRequestOrAReplyThatIsNoListLeavesNoRowsAndNoAlert) {
    // A good reply comes first so that the session holds one category. Without it, the size check
    // at the end of the loop could not show that a failure keeps the old tree.
    serve({{"comm0", category(1, "Mode", {"Tout"})}});
    openCategories();
    ASSERT_EQ(ctx.session.catBp.size(), 1u);
    // No answer, valid JSON of the wrong kind, and an HTTP error: all three must look the same to
    // the user.
    for (const platform::ScriptedReply& reply :
         {platform::ScriptedReply::failure(), platform::ScriptedReply::ok("[1, 2]"),
          platform::ScriptedReply::httpStatus(500)}) {
        net().on("json_cat_bpbis_multiV.php", reply);
        goTo("PAGE_Accueil");
        openCategories();
        EXPECT_EQ(table(), nullptr);
        EXPECT_FALSE(alert());
        // The heading proves that the screen was built, so the missing table comes from the reply.
        // The empty-state text must stay away as well, since a failed request does not tell that
        // the town has no deals.
        EXPECT_TRUE(sees("CHOISISSEZ UNE CATÉGORIE"));
        EXPECT_FALSE(sees(
            "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville !"));
        // The tree the last good reply left stays.
        EXPECT_EQ(ctx.session.catBp.size(), 1u);
    }
}

TEST_F(DealCategories, WhereEachKindOfCategoryLeads) {
    serve({{"comm0", category(7, "Une seule", {"Tout"})},
           {"comm1", category(8, "Trois", {"Tout", "Pains", "Gateaux"})},
           {"comm2", category(9, "Aucune", {})}});
    openCategories();
    EXPECT_EQ(ctx.session.viacat, "1");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");

    // k = 1: the list of the whole category.
    ASSERT_TRUE(tapRow("UNE SEULE"));
    EXPECT_EQ(current(), "PAGE_BonsPlans");
    const platform::Params list = visits.lastBuild("PAGE_BonsPlans")->params;
    EXPECT_EQ(list.value("catnumber", ""), "7");
    // A category with one entry opens as a whole: the sub-category number is 0 and not the entry's
    // own id, 71. The name handed over is the category's, in capitals.
    EXPECT_EQ(list.value("sscatnumber", ""), "0");
    EXPECT_EQ(list.value("sscatnom", ""), "UNE SEULE");
    EXPECT_EQ(list.value("catrowid", -1), 0);
    EXPECT_EQ(list.value("bpnumber", ""), "2");

    // k = 3: the sub-category screen, which lists all three; one of them opens its list.
    host.scenes.gotoScene("PAGE_BonsPlans_C", {platform::Effect::SlideRight, 400});
    advance(600);
    // The way back did not remove the scene, so the rows kept from the first opening are shown and
    // no second request is sent.
    EXPECT_EQ(net().countTo("json_cat_bpbis_multiV.php"), 1u);
    ASSERT_TRUE(tapRow("TROIS"));
    EXPECT_EQ(current(), "PAGE_BonsPlans_SC");
    EXPECT_EQ(ctx.session.viacat, "0");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_BonsPlans_C");
    EXPECT_TRUE(sees("TROIS"));
    EXPECT_TRUE(sees("CHOISISSEZ UNE SOUS-CATÉGORIE"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"TOUT", "PAINS", "GATEAUX"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/subcategories"));
    ASSERT_TRUE(tapRow("GATEAUX"));
    const platform::Params sub = visits.lastBuild("PAGE_BonsPlans")->params;
    EXPECT_EQ(sub.value("catnumber", ""), "8");
    EXPECT_EQ(sub.value("sscatnumber", ""), "83");
    // A sub-category's name is passed as the reply wrote it, while the whole category's name went
    // out in capitals. `catrowid` below is the position of the category in the tree, 1 for comm1,
    // and not the tapped row, which is 2.
    EXPECT_EQ(sub.value("sscatnom", ""), "Gateaux");
    EXPECT_EQ(sub.value("catrowid", -1), 1);

    // k = 0: the sub-category screen, empty. Its back button sends no request.
    host.scenes.gotoScene("PAGE_BonsPlans_C", {platform::Effect::SlideRight, 400});
    advance(600);
    ASSERT_TRUE(tapRow("AUCUNE"));
    EXPECT_EQ(current(), "PAGE_BonsPlans_SC");
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(
        sees("Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville !"));
    // The back button is hit by position, so the status bar's height has to be added: the header
    // starts beneath it.
    const double y = 25 + host.device.systemInfo().statusBarHeight;
    tap(22.5 + ctx.config.posxbtnreturn, y);
    advance(600);
    EXPECT_EQ(current(), "PAGE_BonsPlans_C");
    EXPECT_EQ(net().countTo("json_cat_bpbis_multiV.php"), 1u);
}

TEST_F(DealCategories, ACategoryOutsideTheTreeShowsTheEmptyStateWithTheCityChoice) {
    // The option and the town are set before the scene is built, since both show in what it
    // displays: the town in the text, the option in the button.
    ctx.options.multivilles.go = true;
    ctx.session.maville = "Montclar";
    ctx.session.catBp = Json::array();
    // Position 3 lies outside the empty tree, so no sub-categories can be found even though the
    // parameters name a category.
    goTo("PAGE_BonsPlans_SC", {{"catnumber", "4"}, {"catname", "Mode"}, {"catrowid", 3}});
    EXPECT_TRUE(sees(
        "Aucun bons plans\n en ce moment dans\nMontclar\n\n Revenez prochainement\nou changez de ville !"));
    EXPECT_TRUE(sees("Changer de ville"));
}

}  // namespace
}  // namespace dealtest
