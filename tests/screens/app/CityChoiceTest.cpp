// The city choice of a multi-town edition in the real app: the list of towns, a pick, the town
// change's downloads and its watcher, the time-out, and the home screen built again for the new town.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/widget/Button.h"
#include "tests/screens/app/AppScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace appscreens;

namespace {

// The order matters: the screen must list the towns as the edition's options give them.
const std::vector<std::string> kTowns{"Selbrine", "Varennes-sur-Lize", "Montclar"};

// A first launch of the edition: no town stored, so the start-up opens the city choice.
class CityChoice : public ::testing::Test {
  protected:
    // The replies, and the extra slots if wanted, must be in place before launch() because the
    // start-up requests them. A failed ASSERT in here ends only this helper, not the test that
    // called it.
    void start(bool extraSlots = false) {
        Json options = replies::multiTownOptions(kTowns);
        if (extraSlots) options = app.withExtraSlots(options);
        app.serve(options,
                  {{"Selbrine", "510", "71"}, {"Varennes-sur-Lize", "520", "72"}, {"Montclar", "530", "73"}});
        app.launch();
        app.advance(3500);
        ASSERT_EQ(app.current(), "PAGE_ChoixVille");
    }
    // A missing button, or one of another type, gives a readable text in its place, so the
    // comparison fails with a clear message and no null is dereferenced.
    std::string buttonLabel() const {
        auto button = std::dynamic_pointer_cast<platform::Button>(apptest::sideMenu(app.ctx).citiesButton());
        return button ? button->getLabel() : "(no city button)";
    }
    // A finger drags the screen to the right by its header (a drag that starts on the list scrolls
    // the list).
    void dragScreen() {
        // The status bar's height is added because the header begins below it.
        const double y = 25 + app.host.device.systemInfo().statusBarHeight;
        app.host.drag(60, y, 260, y, 300, 10);
        app.advance(600);
    }
    // Gives every stored row, so comparing with a single name also proves that an earlier pick was
    // replaced and not added to.
    std::vector<std::string> towns() const {
        return app.column("ville.sqlite", "SELECT nom FROM maville ORDER BY id", "nom");
    }
    // Counts from the start of the app, so a test takes the number beforehand and checks the
    // difference.
    long homeRequests() const {
        const auto& r = app.host.scenes.requests();
        return std::count(r.begin(), r.end(), "PAGE_Accueil");
    }

    AppScreens app;
};

}  // namespace

TEST_F(CityChoice, ListsTheTownsOfTheEditionUnderItsHeader) {
    start();
    EXPECT_TRUE(app.sees("CHOIX DE LA VILLE À AFFICHER"));
    const auto texts = app.host.visibleTexts();
    // A text that is not on screen gets the position texts.size(), one past the last.
    auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
    // With Montclar known to be present, the two comparisons below prove the other towns present
    // as well, since a missing one would have the highest position.
    ASSERT_LT(at("Montclar"), static_cast<long>(texts.size()));
    EXPECT_LT(at("Selbrine"), at("Varennes-sur-Lize"));
    EXPECT_LT(at("Varennes-sur-Lize"), at("Montclar"));
    EXPECT_EQ(app.host.findText("Selbrine")->options().fontSize, 18) << "the first row is larger";
    EXPECT_EQ(app.host.findText("Montclar")->options().fontSize, 13);
    EXPECT_FALSE(app.sees(" - Changer")) << "no town line on the city choice";
    EXPECT_EQ(app.ctx.sys.scenes.overlayName(), "") << "the start-up's blank overlay does not cover it";

    EXPECT_TRUE(testsupport::matchesReference(app.host, "city/PAGE_ChoixVille"));
}

TEST_F(CityChoice, APickDownloadsTheTownAgainAndOpensHomeWithItsContent) {
    start(true);
    // The six downloads expected further down depend on these three extra slots being active.
    ASSERT_TRUE(app.ctx.slots.find(app::SlotKind::News, 2)->active &&
                app.ctx.slots.find(app::SlotKind::News, 3)->active &&
                app.ctx.slots.find(app::SlotKind::Deal, 2)->active);
    // A screen visited before the pick, kept hidden, and a product from the catalogue.
    app.host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::None, 0});
    app.advance(100);
    // No town is stored at the start-up, so its deals are titled for "null". A title with Montclar
    // can therefore come only from the pick.
    ASSERT_TRUE(app.sees("Soldes de null"));
    app.host.scenes.gotoScene("PAGE_ChoixVille", {platform::Effect::None, 0});
    app.advance(100);
    // Planted by hand so that the reset has something to remove; the check below makes sure the
    // row really went in.
    app.rows("prod.sqlite", "INSERT INTO myproduits (prodnum, nom) VALUES ('9', 'Panier garni')");
    ASSERT_EQ(app.rows("prod.sqlite", "SELECT prodnum FROM myproduits").size(), 1u);
    // Drops the start-up's requests so that the log holds only those of the pick.
    app.net().clearLog();

    ASSERT_TRUE(app.host.tapText("Montclar"));
    // No time has passed since the tap, so the indicator, the session's town, the stored row and
    // the product reset are all the work of the tap itself.
    EXPECT_TRUE(app.host.native.activityIndicator());
    EXPECT_EQ(app.ctx.session.maville, "Montclar");
    EXPECT_EQ(towns(), std::vector<std::string>{"Montclar"});
    EXPECT_TRUE(app.rows("prod.sqlite", "SELECT prodnum FROM myproduits").empty())
        << "the product table is reset";

    // The six downloads leave at once, in this order, each for the new town.
    const auto& log = app.net().log();
    // The size is asserted first because the loop below indexes the log by the positions of the
    // expected list.
    ASSERT_EQ(log.size(), 6u);
    // The pairs are script and FROMwhere. The same script serves several slots, so FROMwhere tells
    // them apart; an empty one, as for the categories, is not compared.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"json_cat_multiV.php", ""},
        {"json_bp_multiV.php", app.ctx.slots.first(app::SlotKind::Deal).FROMwhere},
        {"json_actu_v2_multiV.php", "PAGE_Actu"},
        {"json_actu_v2_multiV.php", "PAGE_ActuBis"},
        {"json_actu_v2_multiV.php", "PAGE_ActuTer"},
        {"json_bp_multiV.php", app.ctx.slots.find(app::SlotKind::Deal, 2)->FROMwhere}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(log[i].script, expected[i].first) << i;
        EXPECT_EQ(log[i].field("maVille"), "Montclar") << i;
        if (!expected[i].second.empty()) {
            EXPECT_EQ(log[i].field("FROMwhere"), expected[i].second) << i;
        }
        EXPECT_FALSE(log[i].field("ID").has_value()) << "town-change mode, not a pushed item";
    }
    EXPECT_EQ(app.current(), "PAGE_ChoixVille") << "the city choice stays until every download is in";
    // Taken while the replies are still out, so the request counted next is the one the watcher
    // makes.
    const long before = homeRequests();

    // The replies take 200 ms, which leaves the watcher 100 ms to notice that they are all in.
    app.advance(300);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_EQ(homeRequests(), before + 1);
    EXPECT_FALSE(app.host.native.activityIndicator());
    EXPECT_EQ(buttonLabel(), "CHANGER DE VILLE\nActuelle : Montclar");
    EXPECT_FALSE(app.host.currentAlert().has_value());
    EXPECT_TRUE(app.sees("Montclar - Changer")) << "the home screen is built for the new town";

    // The stores hold the new town's content, and the screen built before is built again from it.
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id", "titre"),
              (std::vector<std::string>{"Soldes de Montclar", "Remise de Montclar"}));
    EXPECT_EQ(app.column("categories.sqlite", "SELECT nom FROM myCategories ORDER BY id", "nom").front(),
              "Mode Montclar");
    // Hidden screens are kept and shown again without a new build, so one more build after the
    // return proves that the old one was removed.
    const int built = app.visits.builds("PAGE_BonsPlans");
    app.advance(3000);  // the home screen's opening cover is gone
    app.host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::None, 0});
    app.advance(100);
    EXPECT_EQ(app.visits.builds("PAGE_BonsPlans"), built + 1) << "hidden screens were removed";
    EXPECT_TRUE(app.sees("Soldes de Montclar"));
    EXPECT_FALSE(app.sees("Soldes de null"));

    // Goes well past the 15-second limit too: a watcher still running would ask for the home
    // screen again.
    app.advance(30000);
    EXPECT_EQ(homeRequests(), before + 1) << "the watcher stopped";
}

TEST_F(CityChoice, TheSideMenuSlidesOpenOverTheCityChoiceAndItsCityButtonLeadsBackAfterAChange) {
    start();
    EXPECT_EQ(buttonLabel(), "CHOISIR UNE VILLE");
    // The menu is opened by dragging here, not by its button, because the drag handler the city
    // choice carries is what is being tested.
    dragScreen();
    EXPECT_TRUE(app.ctx.ports.sideMenu->isOpen()) << "the city choice carries the menu's drag handler";
    app.host.pressKey("back");
    app.advance(600);
    ASSERT_FALSE(app.ctx.ports.sideMenu->isOpen());

    ASSERT_TRUE(app.host.tapText("Montclar"));
    app.advance(3000);
    ASSERT_EQ(app.current(), "PAGE_Accueil");
    // A screen that does not carry the drag handler: the city choice took its own away as it hid.
    app.host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::None, 0});
    app.advance(600);
    ASSERT_EQ(app.current(), "PAGE_BonsPlans");
    // The same gesture that opened the menu above must now do nothing, which shows that the
    // handler went away with the city choice.
    dragScreen();
    EXPECT_FALSE(app.ctx.ports.sideMenu->isOpen());

    // The menu's city button names the town now and opens the city choice again.
    app.ctx.ports.sideMenu->action_btnMenu();
    app.advance(600);
    ASSERT_TRUE(app.ctx.ports.sideMenu->isOpen());
    EXPECT_TRUE(app.sees("Actuelle : Montclar"));
    // Part of a label is enough to find it; the button's full text has "CHANGER DE VILLE" on the
    // line above.
    ASSERT_TRUE(app.host.tapText("Actuelle : Montclar"));
    app.advance(300);
    EXPECT_EQ(app.current(), "PAGE_ChoixVille");
    EXPECT_FALSE(app.ctx.ports.sideMenu->isOpen());
}

TEST_F(CityChoice, AfterAPickTheMenuBadgesCountTheNewTownsUnreadRowsAsTheHomeTilesDo) {
    start(true);
    // The first town's two deals and two news items of each slot are unread; the new town has no
    // deal and one news item in each news slot.
    app.net().on("json_bp_multiV.php", platform::ScriptedHttp::fieldIs("maVille", "Montclar"),
                 ScriptedReply::ok(replies::text(replies::commList({})), 100));
    // The rule looks at the town and not at FROMwhere, so this one reply serves all three news
    // slots. Requests for other towns keep the replies set by start().
    app.net().on(
        "json_actu_v2_multiV.php", platform::ScriptedHttp::fieldIs("maVille", "Montclar"),
        ScriptedReply::ok(replies::text(replies::commList({replies::newsItem("731", "Seule actu")})), 100));
    // The badges are checked before the pick so that the later values are a real change: the deal
    // badge has to be showing before it can go away, and the news count goes from 2 to 1.
    ASSERT_TRUE(apptest::menuBadge(app.ctx, app::SlotKind::Deal, "").group);
    ASSERT_TRUE(apptest::menuBadge(app.ctx, app::SlotKind::Deal, "").group->isVisible);
    ASSERT_TRUE(apptest::menuBadge(app.ctx, app::SlotKind::News, "2").group) << "the extra slot has its row";
    EXPECT_EQ(apptest::menuBadge(app.ctx, app::SlotKind::News, "2").text->text(), "2");

    ASSERT_TRUE(app.host.tapText("Montclar"));
    app.advance(3000);
    ASSERT_EQ(app.current(), "PAGE_Accueil");
    const struct {
        app::SlotKind kind;
        const char* suffix;
        const char* file;
        const char* table;
    } slots[] = {{app::SlotKind::Deal, "", "bp.sqlite", "mybonsplans"},
                 {app::SlotKind::Deal, "2", "bp2.sqlite", "mybonsplans"},
                 {app::SlotKind::News, "", "actu.sqlite", "myactualites"},
                 {app::SlotKind::News, "2", "actu2.sqlite", "myactualites"},
                 {app::SlotKind::News, "3", "actu3.sqlite", "myactualites"}};
    for (const auto& slot : slots) {
        SCOPED_TRACE(slot.file);
        // The expected number is counted from the slot's own store, so badge and stored rows are
        // held to the same figure. For the deals it is 0 and the badge must be hidden; for the
        // news it is 1 and the text must be "1".
        const std::size_t unread =
            app.rows(slot.file, std::string("SELECT id FROM ") + slot.table + " WHERE read = '0'").size();
        const shell::UnreadBadge& tile = apptest::tileBadge(app.ctx.sys.scenes, slot.kind, slot.suffix);
        const shell::UnreadBadge& row = apptest::menuBadge(app.ctx, slot.kind, slot.suffix);
        if (!row.group) continue;  // the slot has no menu row
        EXPECT_EQ(row.group->isVisible, unread > 0);
        if (unread > 0) {
            EXPECT_EQ(row.text->text(), std::to_string(unread));
        }
        // A slot may have no tile on the home screen. Where it has one, tile and menu row must
        // agree, and the text is compared only when there is something to count.
        if (tile.group) {
            EXPECT_EQ(tile.group->isVisible, row.group->isVisible);
            if (unread > 0) {
                EXPECT_EQ(tile.text->text(), row.text->text());
            }
        }
    }
    EXPECT_TRUE(app.rows("bp.sqlite", "SELECT id FROM mybonsplans").empty()) << "the new town has no deal";
}

TEST_F(CityChoice, WithoutExtraSlotsTheWatcherWaitsForTheThreeFirstDownloadsOnly) {
    start(false);
    app.net().clearLog();
    ASSERT_TRUE(app.host.tapText("Varennes-sur-Lize"));
    // Read before any time passes: the categories, the first deal slot and the first news slot all
    // leave with the tap.
    EXPECT_EQ(app.net().log().size(), 3u);
    // An inactive slot counts as reported from the outset, so the watcher does not wait for a
    // download that is not sent.
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::News, 2)->reported);
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::News, 3)->reported);
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 2)->reported);
    // This flag is still unset when the home screen opens below, so the watcher does not depend on
    // it.
    EXPECT_FALSE(app.ctx.session.testJSON.JSON_bp3);
    app.advance(300);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_EQ(buttonLabel(), "CHANGER DE VILLE\nActuelle : Varennes-sur-Lize");
}

TEST_F(CityChoice, TwoPicksLeaveOneRowAndOneHomeScreen) {
    start();
    const long before = homeRequests();
    ASSERT_TRUE(app.host.tapText("Varennes-sur-Lize"));
    // The replies take 200 ms, so the second pick comes while all the downloads of the first are
    // still out.
    app.advance(50);
    ASSERT_TRUE(app.host.tapText("Montclar"));
    EXPECT_EQ(towns(), std::vector<std::string>{"Montclar"});
    app.advance(1000);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_EQ(homeRequests(), before + 1) << "one watcher opens the home screen, once";
    EXPECT_EQ(app.ctx.session.maville, "Montclar");
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id", "titre").front(),
              "Soldes de Montclar");
    // Longer than the 15 seconds either town change is allowed, so a timer left over from the
    // first pick would have raised its alert by now.
    app.advance(20000);
    EXPECT_FALSE(app.host.currentAlert().has_value()) << "no time-out of the replaced town change";
}

TEST_F(CityChoice, RepliesForAnEarlierPickNeitherReplaceTheNewTownNorOpenHomeEarly) {
    start();
    // The first town answers quickly, the town picked after it slowly.
    app.serveTown({"Varennes-sur-Lize", "520", "72"}, 100);
    // The delays put the replies in the wrong order on purpose: the first town's are due after 100
    // ms, the second's after 1500 ms.
    app.serveTown({"Montclar", "530", "73"}, 1500);
    ASSERT_TRUE(app.host.tapText("Varennes-sur-Lize"));
    // Only 30 ms, so the first town's replies arrive after the second pick and have to be
    // recognised as out of date.
    app.advance(30);
    ASSERT_TRUE(app.host.tapText("Montclar"));
    app.advance(700);  // Varennes' replies are in; Montclar's are not
    EXPECT_EQ(app.current(), "PAGE_ChoixVille") << "home waits for the town picked last";
    // The late deals were not stored either: the table still holds what the start-up put there.
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id", "titre").front(),
              "Soldes de null");
    app.advance(1500);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id", "titre"),
              (std::vector<std::string>{"Soldes de Montclar", "Remise de Montclar"}));
    // The session holds the category names in capitals, while the store keeps them as "Mode
    // Montclar". Both must be of the town picked last.
    EXPECT_EQ(app.ctx.session.cat.front().nom, "MODE MONTCLAR");
}

TEST_F(CityChoice, ATownChangeThatDoesNotCompleteOpensHomeWithTheCacheAfterFifteenSeconds) {
    start();
    // The new town's deals never come.
    app.net().on("json_bp_multiV.php", platform::ScriptedHttp::fieldIs("maVille", "Montclar"),
                 ScriptedReply::failure("offline"));
    ASSERT_TRUE(app.host.tapText("Montclar"));
    // Stops 100 ms short of the 15 seconds; the 200 ms further on cross the limit. Together they
    // pin the time-out between 14.9 and 15.1 seconds.
    app.advance(14900);
    EXPECT_EQ(app.current(), "PAGE_ChoixVille");
    EXPECT_TRUE(app.host.native.activityIndicator());
    EXPECT_FALSE(app.host.currentAlert().has_value());

    app.advance(200);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_FALSE(app.host.native.activityIndicator());
    auto alert = app.host.currentAlert();
    // The alert comes along with the home screen and does not hold it back: the screen is already
    // current before the button is pressed.
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Attention");
    EXPECT_EQ(alert->message,
              "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
              "géolocalisées");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"ok"});
    // The pick stands even though its downloads did not complete: the button names the new town,
    // and the stored row checked at the end does too.
    EXPECT_EQ(buttonLabel(), "CHANGER DE VILLE\nActuelle : Montclar");
    // The deals stay as cached; the categories that came in are the new town's.
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id", "titre").front(),
              "Soldes de null");
    EXPECT_TRUE(app.host.pressAlert("ok"));
    EXPECT_EQ(towns(), std::vector<std::string>{"Montclar"})
        << "the next launch downloads for the town picked";
}
