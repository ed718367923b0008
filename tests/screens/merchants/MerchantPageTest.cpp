// The merchant page driven as a user does: which merchant it shows and where the user came from, the
// refresh and the wait for it, the failures, and the ways back.
#include <gtest/gtest.h>

#include "app/kit/OfflineAlert.h"
#include "app/scene/MerchantParams.h"
#include "shell/widgets/SharingPanel.h"
#include "tests/screens/merchants/MerchantPage.h"

namespace merchantpage {
namespace {

using platform::ScriptedReply;

// Opens a merchant from different scenes and checks the result in the page's entry, texts and
// buttons, in the requests sent, in the database and in the scene reached on the way back. The
// cache, the reply of json_multiV.php and the session's keys are set before open(), which reads
// them; it also uses up the search keys, so a case that needs them sets them again. Looped cases
// share one fixture, so scenes stay in memory and merchants stay stored from one case to the next.
// For that reason scene builds are counted as a difference from a figure taken just before the
// step under test.
class MerchantPageTest : public MerchantPage {};

// ---- Which merchant --------------------------------------------------------------------------------

TEST_F(MerchantPageTest, TheKeyComesFromTheSearchHitThenTheParameterAndTheOpenersKeysAreKept) {
    struct Case {
        const char* name;
        std::optional<std::string> testg, previous;
        const char* from;  // the previous scene
        Json params;
        const char* shown;  // the merchant asked for and shown
        bool fromSearch;
        // Expected in the entry only when the previous scene is PAGE_Fidelite; the same two
        // parameters coming from PAGE_Favoris are dropped.
        std::optional<std::string> loyaltyFrom;
        std::optional<int> loyaltyRow;
        app::AdvancedQuery query;
    };
    const app::AdvancedQuery none{};
    const std::vector<Case> cases = {
        {"plain",
         std::nullopt,
         std::nullopt,
         "PAGE_Commerces_List",
         Json::object(),
         "as1",
         false,
         {},
         {},
         none},
        {"search hit",
         std::string("as2"),
         std::string("search"),
         "PAGE_Commerces_List",
         Json::object(),
         "as2",
         true,
         {},
         {},
         none},
        {"loyalty tab",
         std::nullopt,
         std::nullopt,
         "PAGE_Fidelite",
         {{"from", "fidmagasins"}, {"fromnumrow", 4}},
         "as1",
         false,
         std::string("fidmagasins"),
         4,
         none},
        {"loyalty keys elsewhere",
         std::nullopt,
         std::nullopt,
         "PAGE_Favoris",
         {{"from", "fidmagasins"}, {"fromnumrow", 4}},
         "as1",
         false,
         {},
         {},
         none},
        {"advanced search",
         std::nullopt,
         std::nullopt,
         "PAGE_RechercheAvancee",
         {{"name", "L'Atelier"}, {"brand", "Tavelune"}, {"keywords", "levain"}},
         "as1",
         false,
         {},
         {},
         {"L'Atelier", "Tavelune", "levain"}},
    };
    // Both merchants are cached and served, so either key would find one, and the key shown tells
    // which of the two the page chose.
    cache({Shop{}, Shop{.as = "as2", .nom = "Librairie des Quais", .comnum = 1002}});
    serve({Shop{}, Shop{.as = "as2", .nom = "Librairie des Quais", .comnum = 1002}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.session.testg = c.testg;
        ctx.session.previous = c.previous;
        // The search text goes with the search origin: it is set only where previous is, as a real
        // search hit would leave them together.
        ctx.session.requete = c.previous ? std::optional<std::string>("quais") : std::nullopt;
        // Marker values: if they are still there after the opening, the page left the stored query
        // alone.
        ctx.session.maRecherche = {"old", "old", "old"};
        net().clearLog();
        // The parameter is "as1" in every case; in "search hit" the page shows "as2" because the
        // session's testg wins over it.
        open("as1", c.from, c.params);

        ASSERT_TRUE(page());
        EXPECT_EQ(page()->entry().asnumber, c.shown);
        ASSERT_EQ(net().countTo("json_multiV.php"), 1u);
        EXPECT_EQ(net().last("json_multiV.php")->field("as"), c.shown);
        EXPECT_EQ(page()->entry().origin.fromSearch(), c.fromSearch);
        EXPECT_EQ(page()->entry().from, c.loyaltyFrom);
        EXPECT_EQ(page()->entry().fromnumrow, c.loyaltyRow);
        // The search's keys are taken once: a merchant opened later is not the one searched.
        EXPECT_FALSE(ctx.session.testg);
        EXPECT_FALSE(ctx.session.previous);
        EXPECT_FALSE(ctx.session.requete);
        // Only an opening from PAGE_RechercheAvancee overwrites the stored query, with name, brand
        // and keywords going to nom, marque and motcle. From elsewhere the three "old" values must
        // survive.
        const app::AdvancedQuery kept = std::string(c.from) == "PAGE_RechercheAvancee"
                                            ? c.query
                                            : app::AdvancedQuery{"old", "old", "old"};
        EXPECT_EQ(ctx.session.maRecherche.nom, kept.nom);
        EXPECT_EQ(ctx.session.maRecherche.marque, kept.marque);
        EXPECT_EQ(ctx.session.maRecherche.motcle, kept.motcle);
    }
}

TEST_F(MerchantPageTest, TheRefreshAsksTheListScriptForTheOneMerchantWithoutTheTown) {
    // A town is set so that its absence from the request means something.
    ctx.session.maville = "Selbrine";
    serve({Shop{}});
    // In a form body & separates fields and + stands for a space, so this key arrives whole only
    // if the page escapes it.
    open("as&1+");
    ASSERT_EQ(net().countTo("json_multiV.php"), 1u);
    const platform::SentRequest* sent = net().last("json_multiV.php");
    // Compares the whole list, so an extra, missing or reordered field fails as well.
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"whereFrom", "as", "cityCode", "VERS", "SYST"}));
    EXPECT_EQ(sent->field("whereFrom"), "comm");
    EXPECT_EQ(sent->field("as"), "as&1+");
    EXPECT_EQ(sent->field("SYST"), "Android");
    EXPECT_FALSE(sent->field("maVille"));
}

// ---- Waiting for the refresh ------------------------------------------------------------------------

TEST_F(MerchantPageTest, UntilTheRefreshAnswersOnlyTheHeaderShowsAndTheIndicatorStopsAt2000ms) {
    cache({Shop{}});
    net().on("json_multiV.php", ScriptedReply::ok(reply({Shop{}}), 5000));
    // The last argument is how long open() lets the clock run. From there the readings fall at
    // 100, 1950, 2050 and 5150 ms: just before and after the indicator's limit of 2000, then past
    // the reply's delay of 5000.
    open("as1", "PAGE_Commerces_List", Json::object(), 100);
    EXPECT_TRUE(host.native.activityIndicator());
    EXPECT_FALSE(page()->layout());
    // The merchant is already in the cache, yet its name stays hidden until the refresh has
    // answered.
    EXPECT_FALSE(sees("CAFE DU LAC"));
    EXPECT_EQ(headerTitle(), "");
    EXPECT_TRUE(button("btn_return"));
    EXPECT_TRUE(button("sendToButton"));
    advance(1850);
    EXPECT_TRUE(host.native.activityIndicator());
    advance(100);
    EXPECT_FALSE(host.native.activityIndicator()) << "off at 2000 ms, the reply still pending";
    EXPECT_FALSE(page()->layout());

    advance(3100);
    ASSERT_TRUE(page()->layout());
    EXPECT_EQ(headerTitle(), "CAFE DU LAC");
    // The page's fields top to bottom: name, address, contacts, the action bar, the sections.
    const std::vector<std::string> texts = pageTexts();
    const std::vector<std::string> order = {
        "CAFE DU LAC", "04 79 60 12 34", "contact@cafedulac.fr", "VOIR SUR",
        "APPELER",     "ENVOYER MAIL",   "DESCRIPTION",          "Un café au bord du lac."};
    // Walks the page's texts once and moves on in the expected list at each match, so other texts
    // may stand in between. It reaches 8, the size of the list, only if all eight appear in this
    // order.
    std::size_t at = 0;
    for (const std::string& t : texts)
        if (at < order.size() && t == order[at]) ++at;
    EXPECT_EQ(at, order.size()) << ::testing::PrintToString(texts);
}

// ---- Failures --------------------------------------------------------------------------------------

TEST_F(MerchantPageTest, AFailedRefreshAlertsThenShowsTheCachedPageWithoutTheRefreshsParts) {
    Shop cached;
    // The site is in the cached row, so its button below proves that the page was built from the
    // cache.
    cached.site = "https://www.cafedulac.fr/carte";
    cache({cached});
    Shop served = cached;
    served.action = {{"lien", "https://rdv.test/1"}, {"texteBtn", "Prendre rendez-vous"}};
    served.onlineShop = "https://boutique.test/";
    served.fermExcep = period("ferme", 1, "Inventaire");
    // No answer, an HTTP error, JSON whose items are not merchants, and text that is not JSON: all
    // four must end in the same alert and the same cached page.
    for (const ScriptedReply& failure : {ScriptedReply::failure(), ScriptedReply::httpStatus(500),
                                         ScriptedReply::ok("[1, 2]"), ScriptedReply::ok("Fatal error")}) {
        SCOPED_TRACE(failure.body);
        net().on("json_multiV.php", failure);
        open();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, app::kOfflineTitle);
        EXPECT_EQ(alert()->message, app::kOfflineMessage);
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"ok"}));
        // The page is looked at only after the alert has been answered, which is when the cached
        // merchant is shown.
        ASSERT_TRUE(pressAlert("ok"));
        ASSERT_TRUE(page()->layout());
        EXPECT_TRUE(sees("CAFE DU LAC"));
        EXPECT_TRUE(button("btn_site"));
        EXPECT_FALSE(button("bar_open"));
        EXPECT_FALSE(button("bar_exception"));
        EXPECT_FALSE(button("btn_action"));
        EXPECT_FALSE(button("btn_shop"));
        // The open states come with the refresh and not from the cache, so after a failure there
        // are none to draw bars from.
        EXPECT_TRUE(page()->openStates().empty());
    }
}

TEST_F(MerchantPageTest, AReplyWithoutTheMerchantShowsTheCachedOneWithoutItsOtherMerchantsButtons) {
    cache({Shop{}});
    Shop other{.as = "as9", .nom = "Autre", .comnum = 1009};
    other.action = {{"lien", "https://rdv.test/9"}, {"texteBtn", "Prendre rendez-vous"}};
    other.onlineShop = "https://boutique.test/";
    // The reply is a valid one that lacks the merchant asked for, so unlike a failed request it
    // raises no alert.
    serve({other});
    open();
    EXPECT_FALSE(alert());
    ASSERT_TRUE(page()->layout());
    EXPECT_TRUE(sees("CAFE DU LAC"));
    EXPECT_FALSE(button("bar_open")) << "the reply's states are the other merchant's";
    EXPECT_FALSE(button("btn_action"));
    EXPECT_FALSE(button("btn_shop"));
    // The other merchant is stored beside it.
    EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces ORDER BY asnumber", "asnumber"),
              (std::vector<std::string>{"as1", "as9"}));
}

TEST_F(MerchantPageTest, AMerchantNeitherCachedNorInTheReplyGetsANotice) {
    // The two ways to end up without a merchant: the request fails, or it succeeds with an empty
    // list. Only the first has an alert to answer before the notice can be checked.
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed);
        if (failed) {
            net().on("json_multiV.php", ScriptedReply::failure());
        } else {
            serve({});
        }
        open("as404");
        if (failed) {
            ASSERT_TRUE(pressAlert("ok"));
        }
        // The page made the cache's table before it asked.
        EXPECT_EQ(
            column("app.sqlite", "SELECT name FROM sqlite_master WHERE name = 'mycommerces'", "name").size(),
            1u);
        EXPECT_FALSE(page()->layout());
        EXPECT_TRUE(sees(screens::merchants::kMerchantMissing));
        EXPECT_TRUE(button("btn_return"));
    }
}

TEST_F(MerchantPageTest, AMerchantOnlyInTheReplyIsStoredAndShown) {
    // Nothing is cached here, so both the page and the stored row can only come from the reply.
    serve({Shop{.as = "as5", .nom = "Fromagerie Bel", .comnum = 1005}});
    open("as5");
    ASSERT_TRUE(page()->layout());
    // The page shows the name in capitals, while the database keeps it as served.
    EXPECT_TRUE(sees("FROMAGERIE BEL"));
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces WHERE asnumber = 'as5'", "nom"),
              (std::vector<std::string>{"Fromagerie Bel"}));
}

// ---- The ways back ---------------------------------------------------------------------------------

TEST_F(MerchantPageTest, TheBackButtonFollowsTheFirstRuleThatHolds) {
    struct Case {
        const char* from;
        bool fromSearch;
        Json params;
        const char* to;  // "" for the search results
        // True if going back builds the scene anew instead of showing the one still in memory;
        // among these cases only PAGE_Favoris does.
        bool rebuilt;
        Json backParams;
        const char* backfromfiche;
    };
    // Taken together the rows fix the precedence: the list, the favourites and the loyalty page
    // win over a search origin, while PAGE_Parking gives way to it and is the target only without
    // a search.
    const std::vector<Case> cases = {
        {"PAGE_Commerces_List", false, Json::object(), "PAGE_Commerces_List", false, Json::object(), ""},
        // The list beats the search origin.
        {"PAGE_Commerces_List", true, Json::object(), "PAGE_Commerces_List", false, Json::object(), ""},
        {"PAGE_Favoris", true, Json::object(), "PAGE_Favoris", true, Json::object(), ""},
        {"PAGE_Fidelite",
         true,
         {{"from", "fidmagasins"}, {"fromnumrow", 3}},
         "PAGE_Fidelite",
         false,
         {{"from", "fidmagasins"}, {"fromnumrow", 3}},
         ""},
        {"PAGE_Parking", true, Json::object(), "", false, Json::object(), ""},
        {"PAGE_RechercheAvancee",
         false,
         {{"name", "Cafe"}, {"brand", ""}, {"keywords", ""}},
         "PAGE_RechercheAvancee",
         false,
         Json::object(),
         "toto"},
        {"PAGE_Parking", false, Json::object(), "PAGE_Parking", false, Json::object(), ""},
        {"PAGE_Accueil", false, Json::object(), "PAGE_Accueil", false, Json::object(), ""},
    };
    cache({Shop{}});
    serve({Shop{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.fromSearch ? " from the search" : ""));
        // The advanced search case leaves "toto" here, and the cases after it expect an empty
        // value.
        ctx.session.backfromfiche.clear();
        // Set again for each case because the opening before used the keys up; without a search
        // they are already gone.
        if (c.fromSearch) {
            ctx.session.previous = "search";
            ctx.session.requete = "lac";
        }
        open("as1", c.from, c.params);
        // Counted after open(), which may itself build the scene the user comes from; only builds
        // caused by the back button should show.
        const int builds = visits.builds(c.from);
        ASSERT_TRUE(tapButton("btn_return"));
        advance(600);
        // The search results are not a scene of their own: they come up over PAGE_Accueil, so the
        // session's flag is checked and the scene checks below are skipped.
        if (std::string(c.to).empty()) {
            EXPECT_EQ(current(), "PAGE_Accueil");
            EXPECT_EQ(ctx.session.test, 1) << "the menu search's results are up again";
            continue;
        }
        EXPECT_EQ(current(), c.to);
        // Only PAGE_Fidelite gets parameters back, the tab and row it passed in; the other scenes
        // are shown with none.
        EXPECT_EQ(visits.lastShow(c.to)->params, c.backParams);
        EXPECT_EQ(visits.builds(c.to), builds + (c.rebuilt ? 1 : 0));
        EXPECT_EQ(ctx.session.backfromfiche, c.backfromfiche);
    }
}

TEST_F(MerchantPageTest, NoBackButtonAfterTheDealOrProductDetail) {
    cache({Shop{}});
    serve({Shop{}});
    // Only the button is missing after these two scenes: the back key still works, as the
    // PAGE_BonsPlans_Fiche case of the next test shows.
    for (const char* from : {"PAGE_BonsPlans_Fiche", "PAGE_Catalogue_Fiche"}) {
        SCOPED_TRACE(from);
        open("as1", from);
        ASSERT_TRUE(page()->layout());
        EXPECT_FALSE(button("btn_return"));
    }
}

TEST_F(MerchantPageTest, TheBackKeyGoesWhereThePageDeclaredOrWhereThePreviousScreenDid) {
    struct Case {
        const char* from;
        const char* declaredBefore;  // the previous screen's target
        const char* to;
        bool rebuilt;
    };
    // In the first four rows the page declares its own target over the earlier one. In the last
    // two it declares none, so the previous screen's target must still stand.
    const std::vector<Case> cases = {
        {"PAGE_Commerces_List", "PAGE_Commerces", "PAGE_Commerces_List", false},
        {"PAGE_Favoris", "PAGE_Accueil", "PAGE_Favoris", true},
        {"PAGE_Fidelite", "PAGE_Accueil", "PAGE_Fidelite", false},
        {"PAGE_Parking", "PAGE_Accueil", "PAGE_Parking", false},
        {"PAGE_RechercheAvancee", "PAGE_Accueil", "PAGE_Accueil", false},
        {"PAGE_BonsPlans_Fiche", "PAGE_Commerces_List", "PAGE_Commerces_List", false},
    };
    cache({Shop{}});
    serve({Shop{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        goTo(c.from);
        // Set after the move to the previous scene and before the merchant opens, so that this is
        // the value the page finds, whatever that scene set on its own.
        host.scenes.returnTo = c.declaredBefore;
        const int builds = visits.builds(c.to);
        // A target never shown so far has no view yet, so it has to be built once even where the
        // case expects no rebuild. Read before the opening, along with the count of builds.
        const bool inMemory = host.scenes.getScene(c.to) && host.scenes.getScene(c.to)->view();
        // The loyalty keys are passed in every case, yet the back key must drop them, whereas the
        // back button hands them back to PAGE_Fidelite.
        open("as1", "", {{"from", "fidmagasins"}, {"fromnumrow", 2}});
        EXPECT_EQ(host.scenes.returnTo, c.to);
        ASSERT_TRUE(pressKey("back"));
        advance(600);
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(visits.lastShow(c.to)->params, Json::object()) << "without parameters";
        EXPECT_EQ(visits.builds(c.to), builds + (c.rebuilt || !inMemory ? 1 : 0));
    }
}

// ---- Show and hide ---------------------------------------------------------------------------------

TEST_F(MerchantPageTest, TheShowLogsTheMerchantsViewAndTheHideTakesThePanelAway) {
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    cache({Shop{}});
    serve({Shop{}});
    open();
    // Without this flag the test would pass on a log that holds no view_item at all, since the
    // checks in the loop would never run.
    bool viewed = false;
    for (const auto& e : host.device.analyticsLog())
        if (e.name == "view_item") {
            viewed = true;
            EXPECT_EQ(e.params.at("item_name"), "COM - CAFE DU LAC");
            EXPECT_EQ(e.params.at("item_category"), "Fiche Commerce");
        }
    EXPECT_TRUE(viewed);
    // Opens the panel, so that there is something to slide away when the page hides.
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    ASSERT_TRUE(tapButton("btn_return"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_List");
    // The globals hold the panel weakly: lock() gives null if it no longer exists, and the cast
    // then gives null too, so the assertion covers both a missing panel and one of another type.
    auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
    ASSERT_TRUE(panel);
    EXPECT_NE(panel->y, panel->shownPosition().y) << "slid away as the page hid";

    // A merchant nowhere names the view "non identifié".
    ctx.session.analyticsLabels.clear();
    serve({});
    open("as404");
    EXPECT_EQ(ctx.session.analyticsLabels["commerceNom"], "non identifié");
}

}  // namespace
}  // namespace merchantpage
