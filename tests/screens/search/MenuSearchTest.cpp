// The menu search as the user types, sends, reads and leaves it: the submission check, the exact
// request, the results list, the hit pages and the way back to the results, failures and retries,
// and the replies that come too late.

#include <gtest/gtest.h>

#include "tests/screens/support/MenuTest.h"
#include "tests/screens/support/StoreRows.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

namespace screentest {
namespace {

constexpr const char* kScript = "json_search_v2_multiV.php";

// Drives the search as the user does and checks the screen, the request sent and the SQLite files.
// A first search can go through searchAndWait, which opens the menu; a further one from the open
// menu uses typeSearch and host.submit, and typing there adds to the text already in the field.
class MenuSearchTest : public MenuTest {
  public:
    // A reply of every kind, under its headers; the deal is in the local deal store.
    std::vector<Json> everyKind() {
        // The deal item is given only its number, and its row is drawn from the local store, so
        // without this seeding the deal would get no row. The list then has headers at 0, 2 and 4
        // and hits at 1 (merchant), 3 (product) and 5 (deal), the indexes the tests tap.
        seedDeals(host.files, {dealRow("501", "AS0042", "-20% sur les baguettes", "Boulangerie Martin")});
        return {headerItem("Commerces"),  merchantItem("1001", "AS0042", "Boulangerie Martin"),
                headerItem("Produits"),   productItem("7001", "AS0042", "Pain de campagne"),
                headerItem("Bons plans"), dealItem("501")};
    }
    void searchAndWait(const std::string& text) {
        openMenu();
        submitSearch(text);
        advance(300);
    }
    std::vector<Record> merchants() {
        return screentest::rows(host.files, "app.sqlite", "SELECT * FROM mycommerces ORDER BY id");
    }
    const platform::SentRequest* lastSearch() { return host.net().last(kScript); }
};

struct SubmitCase {
    std::string text;
    std::optional<std::string> sentAs;  // the encoded `IDrequest`; none when nothing is sent
};

// GoogleTest finds this overload through the namespace of SubmitCase and uses it to print the text
// of a failing case; moved to another namespace it would not be picked up.
void PrintTo(const SubmitCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SubmissionTest : public MenuSearchTest, public ::testing::WithParamInterface<SubmitCase> {};

TEST_P(SubmissionTest, TextsOfMoreThanTwoBytesAreSentAsTypedAndPercentEncoded) {
    const SubmitCase& c = GetParam();
    serveSearch({});
    openMenu();
    typeSearch(c.text);
    // Typing pushes the stage off screen and covers the menu.
    EXPECT_DOUBLE_EQ(stageX(), ctx.globals.W + 5);
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).hider()->alpha, 1);
    host.submit(field());
    EXPECT_EQ(host.native.keyboardFocus(), nullptr);
    advance(300);
    if (!c.sentAs) {
        EXPECT_EQ(searchesSent(), 0u);
        auto alert = host.currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Erreur de recherche");
        EXPECT_EQ(alert->message, "Votre recherche n'est pas assez précise");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(results(), nullptr);
        return;
    }
    EXPECT_FALSE(host.currentAlert());
    ASSERT_EQ(searchesSent(), 1u);
    const auto* sent = lastSearch();
    EXPECT_EQ(sent->url, ctx.config.RequestFolder() + kScript);
    EXPECT_EQ(sent->method, "POST");
    // Compared as one string, so the order of the fields counts as well as their encoding. maVille
    // is the word null because no town is chosen here.
    EXPECT_EQ(sent->body, "whereFrom=mainsearchinput&IDrequest=" + *c.sentAs +
                              "&cityCode=selbrine&VERS=20231019&maVille=null");
    EXPECT_EQ(sent->field("IDrequest"), c.text);
}

// The limit counts bytes, not characters: é alone is two bytes and is refused like ab, while éa is
// three, C3 A9 61, and is sent. Three spaces pass as well, since the text is not trimmed, and
// leave as three plus signs.
INSTANTIATE_TEST_SUITE_P(Texts, SubmissionTest,
                         ::testing::Values(SubmitCase{"ab", std::nullopt}, SubmitCase{"é", std::nullopt},
                                           SubmitCase{"abc", "abc"}, SubmitCase{"éa", "%C3%A9a"},
                                           SubmitCase{"   ", "+++"}, SubmitCase{"H&M", "H%26M"},
                                           SubmitCase{"100% coton=+", "100%25+coton%3D%2B"}));

TEST_F(MenuSearchTest, TheValidateButtonGoesHomeAndRebuildsTheDealListBeforeTheCheck) {
    // Both pages are visited so that the deal list has a view to lose; it is still built after
    // moving on to the favourites.
    host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::None, 0});
    host.scenes.gotoScene("PAGE_Favoris", {platform::Effect::None, 0});
    advance(50);
    ASSERT_NE(host.scenes.getScene("PAGE_BonsPlans")->view(), nullptr);
    openMenu();
    // One byte, so the check fails. The return home and the removal of the deal list's view happen
    // all the same, which shows that they do not wait for the check to pass.
    typeSearch("a");
    tapSearchButton("validesearch");
    advance(50);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(host.scenes.getScene("PAGE_BonsPlans")->view(), nullptr);
    ASSERT_TRUE(host.currentAlert());
    EXPECT_EQ(host.currentAlert()->title, "Erreur de recherche");
    EXPECT_EQ(searchesSent(), 0u);
}

TEST_F(MenuSearchTest, AReplyIsStoredAndListedUnderItsHeaders) {
    serveSearch(everyKind());
    openMenu();
    submitSearch("boulangerie");
    EXPECT_TRUE(host.native.activityIndicator());
    advance(300);
    EXPECT_FALSE(host.native.activityIndicator());
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getNumRows(), 6u);
    EXPECT_DOUBLE_EQ(stageX(), ctx.globals.W + 2);
    // The value is 1 while results are up and is back to 0 once the search is left, as later tests
    // check.
    EXPECT_EQ(ctx.session.test, 1);
    // The list covers the menu below its two bars.
    EXPECT_DOUBLE_EQ(results()->y - results()->height() / 2, 100 + statusBar());
    EXPECT_TRUE(host.findText("BOULANGERIE MARTIN"));
    EXPECT_TRUE(host.findText("PAIN DE CAMPAGNE"));
    EXPECT_TRUE(host.findText("-20% SUR LES BAGUETTES"));
    auto stored = merchants();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["asnumber"], "AS0042");
    EXPECT_EQ(screentest::rows(host.files, "prod.sqlite", "SELECT prodnum FROM myproduits").size(), 1u);
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/results-every-kind"));
}

TEST_F(MenuSearchTest, AMerchantHitOpensItsPageAndItsBackButtonRunsTheSearchOnceMore) {
    serveSearch(everyKind());
    searchAndWait("boulangerie");
    ASSERT_NE(results(), nullptr);
    tapResultRow(1);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    const Opening* page = lastOpening("PAGE_Commerces_Fiche");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->testg, "AS0042");
    EXPECT_EQ(page->params, (platform::Params{{"asnumber", "AS0042"}}));
    EXPECT_TRUE(page->origin.fromSearch());
    // The page keeps the search text in its own origin. The session's copy is cleared, so the way
    // back has to draw on this one.
    EXPECT_EQ(page->origin.requete, "boulangerie");
    // The page took the way back and cleared it; the merchant stays chosen.
    EXPECT_FALSE(ctx.session.previous);
    EXPECT_FALSE(ctx.session.requete);
    EXPECT_EQ(ctx.session.testg, "AS0042");
    // The menu is closed and the search left.
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).hider()->alpha, 0);
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(ctx.session.test, 0);
    EXPECT_EQ(field().text(), "");
    // Leaving the search does not destroy the field but parks it at -1000, off screen; the way
    // back brings it to 40 again.
    EXPECT_DOUBLE_EQ(field().x, -1000);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_EQ(searchesSent(), 1u);

    tapBack();
    advance(50);
    // The menu's bars with the search text, while the search runs again.
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(field().text(), "boulangerie");
    EXPECT_DOUBLE_EQ(field().x, 40);
    EXPECT_DOUBLE_EQ(host.scenes.stageGroup().alpha, 1);
    EXPECT_EQ(searchesSent(), 2u);
    advance(1000);
    EXPECT_EQ(searchesSent(), 2u);
    ASSERT_NE(results(), nullptr);
    EXPECT_DOUBLE_EQ(stageX(), ctx.globals.W + 2);
    EXPECT_EQ(lastSearch()->field("IDrequest"), "boulangerie");

    // And again: each way back runs the search once.
    tapResultRow(1);
    advance(600);
    // The second hit must record the way back anew, since the first page cleared it; without that,
    // this press would not send the third search.
    tapBack();
    advance(1000);
    EXPECT_EQ(searchesSent(), 3u);
    EXPECT_NE(results(), nullptr);
}

TEST_F(MenuSearchTest, ProductAndDealHitsOpenTheirPages) {
    serveSearch(everyKind());
    searchAndWait("pain");
    tapResultRow(3);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Catalogue_Fiche");
    EXPECT_EQ(lastOpening("PAGE_Catalogue_Fiche")->params,
              (platform::Params{{"prodnum", "7001"}, {"asnumber", "AS0042"}}));
    EXPECT_EQ(lastOpening("PAGE_Catalogue_Fiche")->testg, "AS0042");

    // A leftover value, set so that the deal hit below can be seen to empty it.
    ctx.session.quelbp = "2";
    // Back runs the search again, and 1000 is enough for the list to return before row 5, the
    // deal, is tapped.
    tapBack();
    advance(1000);
    tapResultRow(5);
    advance(600);
    EXPECT_EQ(current(), "PAGE_BonsPlans_Fiche");
    EXPECT_EQ(lastOpening("PAGE_BonsPlans_Fiche")->params,
              (platform::Params{{"bpnum", "501"}, {"asnumber", "AS0042"}}));
    EXPECT_EQ(ctx.session.quelbp, "");
    EXPECT_EQ(lastOpening("PAGE_BonsPlans_Fiche")->origin.requete, "pain");
}

TEST_F(MenuSearchTest, RetryAfterANetworkErrorSendsTheSameSearchAgain) {
    serveSearch(everyKind());
    // once covers the next request only, so the retry falls through to the reply served just
    // above.
    host.net().once(kScript, platform::ScriptedReply::failure());
    openMenu();
    submitSearch("boulangerie");
    advance(300);
    ASSERT_EQ(results(), nullptr);
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Attention");
    EXPECT_EQ(alert->message,
              "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
              "géolocalisées");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Reéssayer", "ok"}));
    EXPECT_FALSE(host.native.activityIndicator());
    // Copied before the retry, because lastSearch returns the newest request and would then give
    // the second body.
    const std::string firstBody = lastSearch()->body;
    ASSERT_TRUE(host.pressAlert("Reéssayer"));
    advance(300);
    ASSERT_EQ(searchesSent(), 2u);
    EXPECT_EQ(lastSearch()->body, firstBody);
    EXPECT_NE(results(), nullptr);
}

TEST_F(MenuSearchTest, AFailureLeavesTheListUpAndTheStoresAsTheyWere) {
    serveSearch(everyKind());
    searchAndWait("boulangerie");
    ASSERT_NE(results(), nullptr);
    // Kept to compare addresses: the failures must leave the same list object up, not an equal one
    // built again.
    const auto* list = results();
    // The server's error objects are failed requests too: they must not empty the merchant cache.
    for (auto reply : {platform::ScriptedReply::failure(), platform::ScriptedReply::ok("<html>Erreur</html>"),
                       platform::ScriptedReply::httpStatus(500, "{}"),
                       platform::ScriptedReply::ok(R"({"erreur":"requete invalide"})"),
                       platform::ScriptedReply::ok(R"({"error":"maintenance"})")}) {
        host.net().once(kScript, reply);
        // x alone would be refused as too short. The field still holds the earlier text, which
        // typing adds to, so each of these searches passes the check and really goes out.
        typeSearch("x");
        host.submit(field());
        advance(300);
        ASSERT_TRUE(host.currentAlert());
        EXPECT_EQ(host.currentAlert()->title, "Attention");
        ASSERT_TRUE(host.pressAlert("ok"));
        EXPECT_EQ(results(), list);
        EXPECT_EQ(merchants().size(), 1u);
    }
    // The first search and one for each of the five failures.
    EXPECT_EQ(searchesSent(), 6u);
}

TEST_F(MenuSearchTest, OnlyTheLatestSearchMayAnswer) {
    // Each reply is tied to its search text and held, so both requests are open at once and their
    // replies are let go together.
    host.net().on(kScript, platform::ScriptedHttp::fieldIs("IDrequest", "chaussures"),
                  platform::ScriptedReply::ok(commList({merchantItem("1", "AS1", "Chausséa")})).held());
    host.net().on(
        kScript, platform::ScriptedHttp::fieldIs("IDrequest", "chemises"),
        platform::ScriptedReply::ok(commList({merchantItem("2", "AS2", "Chemiserie Blanc")})).held());
    openMenu();
    submitSearch("chaussures");
    // Typing adds to the field, so it is emptied first; otherwise the second text would be
    // chaussureschemises and match neither reply.
    field().setText("");
    typeSearch("chemises");
    host.submit(field());
    advance(50);
    EXPECT_EQ(searchesSent(), 2u);
    // The first search's reply, if it came, is not shown; the second is.
    host.net().releaseAll();
    advance(300);
    ASSERT_NE(results(), nullptr);
    EXPECT_TRUE(host.findText("CHEMISERIE BLANC"));
    EXPECT_FALSE(host.findText("CHAUSS"));
    auto stored = merchants();
    // The stale reply is kept out of the store as well as off the screen: only AS2 is there.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["asnumber"], "AS2");
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(MenuSearchTest, AReplyAfterCancelIsDropped) {
    // AS9 is a marker: a search reply replaces the stored merchants, so finding AS9 alone at the
    // end proves that the late one was dropped before reaching the store.
    exec(host.files, "app.sqlite",
         "CREATE TABLE mycommerces (id INTEGER PRIMARY KEY, asnumber); "
         "INSERT INTO mycommerces (asnumber) VALUES ('AS9')");
    host.net().on(kScript,
                  platform::ScriptedReply::ok(commList({merchantItem("1", "AS1", "Chausséa")})).held());
    openMenu();
    submitSearch("chaussures");
    tapSearchButton("annulesearch");
    EXPECT_FALSE(host.native.activityIndicator());
    host.net().releaseAll();
    advance(500);
    EXPECT_EQ(results(), nullptr);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_EQ(current(), "PAGE_Accueil");
    auto stored = merchants();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["asnumber"], "AS9");
}

TEST_F(MenuSearchTest, TheCancelButtonClosesTheListAndGoesHome) {
    serveSearch(everyKind());
    host.scenes.gotoScene("PAGE_Favoris", {platform::Effect::None, 0});
    searchAndWait("boulangerie");
    tapSearchButton("annulesearch");
    advance(100);
    EXPECT_EQ(results(), nullptr);
    EXPECT_EQ(ctx.session.test, 0);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(MenuSearchTest, TheTopBarLeavesTheSearchWithTheListGoneAndTheFieldEmpty) {
    serveSearch(everyKind());
    searchAndWait("boulangerie");
    // Down and up are sent apart to check the moment between them: the list goes on the touch, and
    // the menu is found closed after the release.
    host.touchDown(110, 30);
    // The list goes as the finger touches the bar.
    EXPECT_EQ(results(), nullptr);
    host.touchUp(110, 30);
    advance(600);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_EQ(field().text(), "");
    EXPECT_DOUBLE_EQ(field().x, -1000);
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).hider()->alpha, 0);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
}

TEST_F(MenuSearchTest, AReplyWithoutItemsEmptiesTheMerchantsAndShowsTheNoResultRow) {
    // A first search fills the store; otherwise finding it empty at the end would prove nothing.
    serveSearch(everyKind());
    searchAndWait("boulangerie");
    ASSERT_EQ(merchants().size(), 1u);
    serveSearch({});
    typeSearch("zzz");
    host.submit(field());
    advance(300);
    EXPECT_TRUE(merchants().empty());
    ASSERT_NE(results(), nullptr);
    ASSERT_EQ(results()->getNumRows(), 1u);
    platform::Row* row = results()->getRowAtIndex(0);
    EXPECT_DOUBLE_EQ(row->contentHeight(), 70);
    EXPECT_EQ(rowTexts(*row), std::vector<std::string>{"Aucun résultat ne correspond à votre recherche"});
    // A single-town edition has nothing to offer.
    tapResultRow(0);
    advance(500);
    EXPECT_NE(results(), nullptr);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(MenuSearchTest, AReplyOfHeadersOnlyShowsNoNoResultRow) {
    // Headers count as items, so this is not the empty reply that brings the no-result row, even
    // though there is no hit to tap.
    serveSearch({headerItem("Commerces"), headerItem("Produits")});
    searchAndWait("rien");
    ASSERT_NE(results(), nullptr);
    ASSERT_EQ(results()->getNumRows(), 2u);
    EXPECT_TRUE(results()->getRowAtIndex(0)->isCategory);
    EXPECT_TRUE(results()->getRowAtIndex(1)->isCategory);
}

TEST_F(MenuSearchTest, ADealOnlyInTheSecondDealListGetsNoRow) {
    // 777 is stored only in bp2.sqlite and 404 in neither list; both are passed over without
    // leaving a gap, so the two merchants of the reply become rows 0 and 1.
    seedDeals(host.files, {dealRow("777", "AS7", "Offre étudiante", "Librairie")}, "bp2.sqlite");
    serveSearch({merchantItem("1", "AS1", "Librairie des Arts"), dealItem("777"), dealItem("404"),
                 merchantItem("2", "AS2", "Papeterie")});
    searchAndWait("librairie");
    ASSERT_NE(results(), nullptr);
    ASSERT_EQ(results()->getNumRows(), 2u);
    EXPECT_EQ(rowTexts(*results()->getRowAtIndex(0)).front(), "LIBRAIRIE DES ARTS");
    EXPECT_EQ(rowTexts(*results()->getRowAtIndex(1)).front(), "PAPETERIE");
}

class MultiTownSearchTest : public MenuSearchTest {
  public:
    // With several towns on and one chosen, the no-result row gains the town's name and a second
    // text, and the request carries Vallon where the single-town body has null.
    void configure() override {
        ctx.options.multivilles.go = true;
        ctx.session.maville = "Vallon";
    }
};

TEST_F(MultiTownSearchTest, TheNoResultRowNamesTheTownAndOpensTheCityChoice) {
    serveSearch({});
    searchAndWait("zzz");
    platform::Row* row = results()->getRowAtIndex(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(rowTexts(*row),
              (std::vector<std::string>{"Aucun résultat ne correspond à votre recherche\ndans \"Vallon\"",
                                        "Cliquez ici pour changer de ville"}));
    // Here the no-result row leads somewhere, so the tap also has to leave the search completely:
    // list, stage, menu cover, field and session state are checked in turn.
    tapResultRow(0);
    advance(300);
    EXPECT_EQ(current(), "PAGE_ChoixVille");
    EXPECT_EQ(results(), nullptr);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).hider()->alpha, 0);
    EXPECT_EQ(field().text(), "");
    EXPECT_EQ(ctx.session.test, 0);
    EXPECT_EQ(lastSearch()->field("maVille"), "Vallon");
}

}  // namespace
}  // namespace screentest
