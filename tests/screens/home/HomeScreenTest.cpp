// The home screen run in the headless host as start-up opens it: the grid with its hidden cells,
// the unread badges, where each tile leads, the drag that scrolls instead of opening, and the
// search field that hands the typing to the side menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/sync/UnreadCount.h"
#include "app/sync/syncSlot.h"
#include "platform/display/Shapes.h"
#include "platform/store/Database.h"
#include "shell/kit/Header.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"
#include "tests/support/PortCalls.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using platform::Params;

// The screens the tiles lead to that are not built yet, stood in for, and the deal and news screens,
// whose own tests are beside them: here only their removal and parameters count.
const char* const kTargets[] = {"PAGE_Blank",
                                "PAGE_ExternWebsite",
                                "PAGE_BonsPlans",
                                "PAGE_BonsPlans_C",
                                "PAGE_Actualites",
                                "PAGE_Commerces",
                                "PAGE_Commerces_List",
                                "PAGE_Commerces_SC",
                                "PAGE_Favoris",
                                "PAGE_YAller",
                                "PAGE_LaVille",
                                "PAGE_JeuxConcours",
                                "PAGE_Parking",
                                "PAGE_Catalogue_C",
                                "PAGE_AgendaTouristiqueOrvel_Listing",
                                "PAGE_FluxCine_Listing",
                                "Neutral"};

app::HomeTile tile(std::string text, std::string go, std::string picto = "acbtn-plus.png") {
    app::HomeTile t;
    t.text = std::move(text);
    t.color = "ZELKpink";
    t.goto_ = std::move(go);
    t.picto = std::move(picto);
    return t;
}

class HomeScreenTest : public apptest::AppTest {
  protected:
    HomeScreenTest() {
        assemble();
        for (const char* name : kTargets) {
            if (!host.scenes.isRegistered(name) || std::string_view(name).starts_with("PAGE_BonsPlans") ||
                std::string_view(name).starts_with("PAGE_Actualites"))
                standIn(name);
        }
        // The feed lists are built; here a tile's test only watches where it leads.
        standIns({"PAGE_AgendaTouristiqueOrvel_Listing", "PAGE_FluxCine_Listing"});
        // The getting-around page too: the tile test watches how it is shown again.
        standIn("PAGE_YAller");
        W = ctx.globals.W;
        sb = shell::statusBarHeight(ctx);
    }

    // As the launch gate opens it, then past the reveal, the cover and the blank overlay.
    void openHome(double settle = 4000) {
        host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::Fade, 0});
        host.advance(settle);
    }

    platform::Text* label(const std::string& text) {
        for (auto* t : host.texts()) {
            if (t->text() == text) return t;
        }
        return nullptr;
    }
    platform::Point centreOf(const platform::DisplayObject& o) {
        auto b = o.contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    // Taps the tile whose label is `text`, on its coloured square above the label.
    void tapTile(const std::string& text) {
        auto* t = label(text);
        ASSERT_NE(t, nullptr) << text;
        auto c = centreOf(*t);
        host.tap(c.x, c.y - 40);
        host.advance(600);
    }
    const Params* lastBuild(const std::string& scene) {
        const apptest::Visit* v = visits.lastBuild(scene);
        return v ? &v->params : nullptr;
    }
    const Params* lastShow(const std::string& scene) {
        const apptest::Visit* v = visits.lastShow(scene);
        return v ? &v->params : nullptr;
    }
    double gridTop() const { return sb + 100 + 2; }

    double W = 320, sb = 0;
};

TEST_F(HomeScreenTest, TilesTakeTheirCellsAndAHiddenTileLeavesItsCellEmpty) {
    ctx.slots.find(app::SlotKind::Deal, 1)->unread = 3;
    openHome();
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
    ASSERT_NE(host.findText("TAVELO SELBRINE"), nullptr);
    const double cell = W / 3;
    // The edition's tiles: "Jeux concours" (position 9) is hidden, so "Plus" stays at position 10.
    const std::vector<std::pair<std::string, int>> cells = {
        {"Bons Plans", 1},
        {"Commerces", 2},
        {"Actualités", 3},
        {"Favoris", 4},
        {"Se déplacer", 5},
        {"Agenda", 6},
        {"Cinéma Le Calvenne", 7},
        {"Selbrine en Ca...", 8},  // the city tile's label is cut at 14 bytes
        {"Plus", 10}};
    for (const auto& [text, position] : cells) {
        auto* t = label(text);
        ASSERT_NE(t, nullptr) << text;
        const int row = (position - 1) / 3, column = (position - 1) % 3;
        auto c = centreOf(*t);
        EXPECT_NEAR(c.x, (column + 0.5) * cell, 0.5) << text;
        EXPECT_NEAR(c.y, gridTop() + (row + 0.5) * cell + 40, 1) << text;
    }
    EXPECT_EQ(label("Jeux concours"), nullptr);
    // Only one "Plus": the second one is hidden too.
    int plus = 0;
    for (auto* t : host.texts()) plus += t->text() == "Plus";
    EXPECT_EQ(plus, 1);

    EXPECT_TRUE(testsupport::matchesReference(host, "home"));
}

TEST_F(HomeScreenTest, IconsRiseAfterTheCoverAndTheBlankOverlayGoes) {
    openHome(100);
    EXPECT_EQ(host.scenes.overlayName(), "PAGE_Blank");
    EXPECT_FALSE(ctx.session.appisloaded);
    EXPECT_EQ(ctx.session.canShowPush, 1);
    host.advance(2500);
    EXPECT_TRUE(ctx.session.appisloaded);
    EXPECT_EQ(host.scenes.overlayName(), "");
}

TEST_F(HomeScreenTest, PendingPushKeepsTheBlankAwayAndTheFieldOffScreen) {
    ctx.session.isPush = 1;
    openHome();
    EXPECT_EQ(host.scenes.overlayName(), "");
    EXPECT_TRUE(std::find(host.scenes.requests().begin(), host.scenes.requests().end(), "PAGE_Blank") ==
                host.scenes.requests().end());
    ASSERT_TRUE(apptest::homeField(ctx));
    EXPECT_FALSE(apptest::homeField(ctx)->isOnScreen(W, ctx.globals.H));
}

TEST_F(HomeScreenTest, BadgesShowTheStoredUnreadCountsAndFollowOtherScreens) {
    // The first slots' content as the sync stores it: three deals, no news item.
    net().once(
        "json_bp_multiV.php",
        platform::ScriptedReply::ok(replies::text(replies::commList(
            {replies::deal("1", "27 12 2026", "31 01 2027"), replies::deal("2", "27 12 2026", "31 01 2027"),
             replies::deal("3", "27 12 2026", "31 01 2027")}))));
    net().once("json_actu_v2_multiV.php", platform::ScriptedReply::ok(replies::text(replies::commList({}))));
    app::syncBonsPlans(ctx, "a1", app::SyncMode::Startup);
    app::syncActualites(ctx, "a1", app::SyncMode::Startup);
    host.advance(100);
    auto unreadDeals = [this] {
        return rows("bp.sqlite", "SELECT id FROM mybonsplans WHERE read = '0'").size();
    };
    ASSERT_EQ(unreadDeals(), 3u);
    ASSERT_TRUE(rows("actu.sqlite", "SELECT id FROM myactualites WHERE read = '0'").empty());

    openHome();
    auto& badge = apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "").group;
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->isShownOnStage());
    EXPECT_EQ(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "").text->text(), "3");
    EXPECT_NE(host.findText("3"), nullptr);
    // No unread news: the news tile has its badge, hidden.
    ASSERT_TRUE(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::News, "").group);
    EXPECT_FALSE(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::News, "").group->isShownOnStage());
    // A tile without a slot number gets "" as its slot.
    EXPECT_EQ(ctx.config.btnaccueil[0].bpnumber, "");

    // It pulses: smaller half a second into a beat, back to full size at its end.
    double smallest = 1;
    for (int i = 0; i < 60; ++i) {
        host.advance(1000.0 / 60);
        smallest = std::min(smallest, badge->xScale);
    }
    EXPECT_LT(smallest, 0.85);

    // Deals read on another screen: it counts the unread rows and announces the count; the badge
    // shows it, and goes at 0.
    for (const char* read : {"'1'", "'1', '2', '3'"}) {
        SCOPED_TRACE(read);
        rows("bp.sqlite", std::string("UPDATE mybonsplans SET read = '1' WHERE bpnum IN (") + read + ")");
        app::ContentSlot& deals = ctx.slots.first(app::SlotKind::Deal);
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "bp.sqlite"));
        deals.unread = app::countUnreadRows(db.value, "mybonsplans");
        ctx.slots.countsChanged(deals);
        host.advance(20);
        const std::size_t unread = unreadDeals();
        EXPECT_EQ(badge->isShownOnStage(), unread > 0);
        if (unread > 0) {
            EXPECT_EQ(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "").text->text(),
                      std::to_string(unread));
        }
        EXPECT_EQ(host.findText("3"), nullptr);
    }
}

struct RouteCase {
    app::HomeTile tile;
    std::string scene;                 // what opens ("" nothing)
    std::vector<std::string> removed;  // scenes rebuilt by the tap, among those preloaded
    Params params;                     // the parameters the target receives
    int onlyOpenComm = 0;
};

TEST_F(HomeScreenTest, EachTileOpensItsTargetWithItsParameters) {
    ctx.slots.find(app::SlotKind::Deal, 2)->active = true;
    app::HomeTile deals2 = tile("Bons Plans 2", "PAGE_BonsPlans");
    deals2.bpnumber = "2";
    app::HomeTile deals1 = tile("Bons Plans 1", "PAGE_BonsPlans");
    app::HomeTile news3 = tile("Actus 3", "PAGE_Actualites");
    news3.actunumber = "3";
    app::HomeTile open = tile("Comm. ouverts", "PAGE_Commerces");
    open.ouvert = 1;
    app::HomeTile list = tile("Boulangeries", "PAGE_Commerces_List");
    list.catnumber = "101";
    list.catname = "BOULANGERIES";
    list.sscatnumber = "0";
    list.sscatnom = "";
    list.id = 4;
    app::HomeTile sub = list;
    sub.text = "Mode";
    sub.goto_ = "PAGE_Commerces_SC";
    sub.catnumber = "102";
    sub.catrowid = 2;
    app::HomeTile web = tile("Office", "PAGE_ExternWebsite");
    web.lien = "https://office.example/agenda";
    web.id = 1;
    app::HomeTile agenda = ctx.config.btnaccueil[5];
    app::HomeTile nothing = tile("Rien", "");

    const Params none = Params::object();
    const std::vector<RouteCase> cases = {
        {deals2,
         "PAGE_BonsPlans",
         {"PAGE_Commerces", "PAGE_Commerces_SC", "PAGE_BonsPlans"},
         {{"bptype", 2}, {"bpnumber", "2"}}},
        {deals1,
         "PAGE_BonsPlans",
         {"PAGE_Commerces", "PAGE_Commerces_SC", "PAGE_BonsPlans"},
         {{"bptype", 2}, {"bpnumber", ""}}},  // bptype follows isbp2 only
        {news3,
         "PAGE_Actualites",
         {"PAGE_Commerces", "PAGE_Commerces_SC"},  // the news list is kept
         {{"actutype", 1}, {"actunumber", "3"}}},
        {open, "PAGE_Commerces", {"PAGE_Commerces", "PAGE_Commerces_SC"}, none, 1},
        {list,
         "PAGE_Commerces_List",
         {"PAGE_Commerces", "PAGE_Commerces_SC", "PAGE_Commerces_List"},
         {{"catnumber", "101"}, {"catname", "BOULANGERIES"}, {"sscatnumber", "0"}, {"sscatnom", ""}}},
        {sub,
         "PAGE_Commerces_SC",
         {"PAGE_Commerces", "PAGE_Commerces_SC"},
         {{"catnumber", "102"},
          {"catname", "BOULANGERIES"},
          {"sscatnumber", "0"},
          {"sscatnom", ""},
          {"catrowid", 2}}},
        {web,
         "PAGE_ExternWebsite",
         {"PAGE_Commerces", "PAGE_Commerces_SC"},
         {{"theURL", "https://office.example/agenda"}, {"theTitle", "Office"}, {"theIcon", ""}}},
        {agenda,
         "PAGE_AgendaTouristiqueOrvel_Listing",
         {"PAGE_Commerces", "PAGE_Commerces_SC", "PAGE_AgendaTouristiqueOrvel_Listing"},
         ctx.config.agendaFeed.toParams()},
        {tile("Se déplacer", "PAGE_YAller"), "PAGE_YAller", {"PAGE_Commerces", "PAGE_Commerces_SC"}, none},
        {nothing, "", {}, none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile.text);
        ctx.config.btnaccueil = {c.tile};
        host.scenes.gotoScene("Neutral", {platform::Effect::None, 0});
        host.advance(50);
        host.scenes.removeScene("PAGE_Accueil");
        openHome();
        // Every candidate for removal is built and hidden, so that a removal shows.
        for (const char* name : {"PAGE_Commerces", "PAGE_Commerces_SC", "PAGE_BonsPlans", "PAGE_Actualites",
                                 "PAGE_Commerces_List", "PAGE_AgendaTouristiqueOrvel_Listing", "PAGE_YAller"})
            host.scenes.loadScene(name, true);
        visits = {};
        ctx.session.viacat = "1";
        ctx.session.onlyOpenComm = 1;

        tapTile(c.tile.text);
        EXPECT_EQ(ctx.session.viacat, "");
        EXPECT_EQ(ctx.session.onlyOpenComm, c.onlyOpenComm);
        EXPECT_EQ(visits.destroyed, c.removed);
        if (c.scene.empty()) {
            EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
            EXPECT_TRUE(visits.built.empty());
            continue;
        }
        if (c.scene == "PAGE_ExternWebsite") {
            // The web overlay over the home screen: the tile's title, its page loading.
            EXPECT_EQ(host.scenes.overlayName(), "PAGE_ExternWebsite");
            EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
            EXPECT_NE(host.findText("OFFICE"), nullptr);
            ASSERT_EQ(host.native.webViews().size(), 1u);
            EXPECT_EQ(host.native.webViews().front()->requestedUrl(), c.params["theURL"]);
            host.scenes.hideOverlay();
            host.advance(50);
            continue;
        }
        // A removed scene is built anew with the parameters; a kept one shows again with them.
        const bool rebuilt = std::find(c.removed.begin(), c.removed.end(), c.scene) != c.removed.end();
        const bool preloaded = c.scene == "PAGE_Actualites" || c.scene == "PAGE_YAller";
        EXPECT_EQ(lastBuild(c.scene) != nullptr, rebuilt || !preloaded);
        const Params* got = lastShow(c.scene);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(*got, c.params);
        EXPECT_EQ(host.scenes.currentSceneName(), c.scene);
    }
}

TEST_F(HomeScreenTest, WebTileOpensOnlyWebAddresses) {
    app::HomeTile web = tile("Piège", "PAGE_ExternWebsite");
    web.lien = "javascript:alert(1)";
    ctx.config.btnaccueil = {web};
    openHome();
    tapTile("Piège");
    EXPECT_EQ(host.scenes.overlayName(), "");
    EXPECT_TRUE(host.native.webViews().empty());
}

TEST_F(HomeScreenTest, PlusTileTogglesTheSideMenu) {
    int toggles = 0;
    porttest::watchMenu(ctx).toggle = [&] { ++toggles; };
    ctx.config.btnaccueil = {tile("Plus", "menu"), tile("Favoris", "PAGE_Favoris")};
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    openHome();
    tapTile("Plus");
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
    tapTile("Favoris");

    std::vector<std::string> events;
    for (const auto& e : host.device.analyticsLog()) {
        std::string line = e.name;
        for (const auto& [k, v] : e.params) line += " " + k + "=" + v;
        events.push_back(line);
    }
    EXPECT_EQ(events,
              (std::vector<std::string>{"view_item_list item_category=Page - Accueil",
                                        "select_content content_type=Bouton Accueil item_id= Plus (menu)",
                                        "select_content content_type=Bouton Accueil item_id=Favoris"}));
}

TEST_F(HomeScreenTest, LinkAppAsksBeforeTheStore) {
    app::HomeTile link = tile("Appli Mairie", "PAGE_LinkApp");
    link.lien = "https://play.google.com/store/apps/details?id=fr.selbrine.mairie";
    link.id = 2;
    ctx.config.btnaccueil = {link};
    openHome();

    tapTile("Appli Mairie");
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "");
    EXPECT_EQ(alert->message, "Vous allez sortir pour télécharger l'application");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Continuer", "Annuler"}));
    ASSERT_TRUE(host.pressAlert("Annuler"));
    host.advance(50);
    EXPECT_TRUE(host.device.openedUrls.empty());
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");

    tapTile("Appli Mairie");
    ASSERT_TRUE(host.pressAlert("Continuer"));
    host.advance(50);
    EXPECT_EQ(host.device.openedUrls, (std::vector<std::string>{*link.lien}));

    // An app the device can open is opened at once, without a question.
    ctx.config.btnaccueil[0].scheme = "selbrinemairie://";
    host.device.canOpenAnswer = [](const std::string& url) { return url == "selbrinemairie://"; };
    tapTile("Appli Mairie");
    EXPECT_FALSE(host.currentAlert());
    EXPECT_EQ(host.device.openedUrls.back(), "selbrinemairie://");
}

TEST_F(HomeScreenTest, VerticalDragScrollsAndOpensNothing) {
    // Enough tiles for the grid to scroll.
    ctx.config.btnaccueil.clear();
    for (int i = 1; i <= 18; ++i)
        ctx.config.btnaccueil.push_back(tile("T" + std::to_string(i), "PAGE_Favoris"));
    openHome();
    visits = {};
    auto* t5 = label("T5");
    ASSERT_NE(t5, nullptr);
    const auto before = centreOf(*t5);
    host.drag(before.x, before.y - 40, before.x, before.y - 40 - 21, 300, 12);
    host.advance(600);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
    EXPECT_TRUE(visits.built.empty());
    EXPECT_LT(centreOf(*label("T5")).y, before.y - 5);  // the grid moved up with the finger

    // A sideways drag stays with the tile: its release opens it, and the screen does not slide.
    const auto now = centreOf(*label("T5"));
    host.drag(now.x - 30, now.y - 40, now.x + 30, now.y - 40, 300, 12);
    host.advance(600);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Favoris");
    EXPECT_EQ(host.scenes.stageGroup().x, 0);
}

// With the side menu built beneath the scene stage, as the start-up builds it.
class HomeSearchTest : public HomeScreenTest {
  protected:
    void SetUp() override {
        ctx.ports.sideMenu->build();
        host.scenes.stageGroup().toFront();
        ctx.ports.sideMenu->createHider();
        menuField = apptest::sideMenu(ctx).searchField();
        ASSERT_TRUE(menuField);
        ASSERT_TRUE(apptest::sideMenu(ctx).hider());
    }
    std::shared_ptr<platform::TextField> menuField;
};

TEST_F(HomeSearchTest, FieldHandsTheTypingToTheMenuSearch) {
    openHome(1000);
    auto home = apptest::homeField(ctx);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->placeholder, "Rechercher une enseigne, un produit, une marque");
    // Under the cover the field cannot be reached.
    EXPECT_FALSE(home->isOnScreen(W, ctx.globals.H));
    host.advance(2000);
    ASSERT_TRUE(home->isOnScreen(W, ctx.globals.H));
    EXPECT_EQ(home->x, 40);
    EXPECT_EQ(home->y, sb + 75);
    EXPECT_EQ(menuField->x, -1000);  // the stage is at rest

    // The user taps into it: the side menu's search takes the screen and the keyboard.
    host.native.userFocus(home.get());
    host.advance(20);
    EXPECT_EQ(host.scenes.stageGroup().x, W + 5);
    EXPECT_EQ(apptest::sideMenu(ctx).hider()->alpha, 1);
    EXPECT_FALSE(home->isOnScreen(W, ctx.globals.H));
    EXPECT_EQ(menuField->x, 40);
    EXPECT_EQ(menuField->y, sb + 75);
    EXPECT_EQ(host.native.keyboardFocus(), menuField.get());
    host.typeText(*menuField, "pain");
    EXPECT_EQ(menuField->text(), "pain");
    EXPECT_EQ(home->text(), "");
}

TEST_F(HomeSearchTest, SidewaysDragOnATileLeavesTheMenuClosed) {
    ctx.config.btnaccueil = {tile("Favoris", "PAGE_Favoris")};
    openHome();
    auto c = centreOf(*label("Favoris"));
    host.drag(c.x - 30, c.y - 40, c.x + 40, c.y - 40, 300, 12);
    host.advance(600);
    EXPECT_EQ(host.scenes.stageGroup().x, 0);
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Favoris");

    // On the header the same drag pulls the side menu open.
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(100);
    const double y = sb + 25;
    host.drag(60, y, 240, y, 300, 12);
    host.advance(800);
    EXPECT_TRUE(ctx.ports.sideMenu->isOpen());
    EXPECT_GT(host.scenes.stageGroup().x, 200);
}

TEST_F(HomeSearchTest, FieldFollowsTheSlidingStage) {
    openHome();
    auto home = apptest::homeField(ctx);
    bool menuOpen = false;
    porttest::watchMenu(ctx).open = [&] { return menuOpen; };
    host.scenes.stageGroup().x = 120;  // the side menu dragged half open
    host.advance(20);
    EXPECT_EQ(home->x, 160);
    menuOpen = true;
    host.advance(20);
    EXPECT_EQ(home->x, -5000);

    // Leaving the screen parks the field and stops the routine; coming back restarts it.
    menuOpen = false;
    host.scenes.stageGroup().x = 0;
    host.scenes.gotoScene("PAGE_Favoris", {platform::Effect::None, 0});
    host.advance(50);
    EXPECT_EQ(home->x, -1000);
    EXPECT_EQ(home->y, -1000);
    host.advance(50);
    EXPECT_EQ(home->x, -1000);
    EXPECT_EQ(host.device.systemBarMode(), platform::SystemBarMode::ImmersiveSticky);
    // Coming back declares no back-key target, sets the low-profile bar and frees the heavy
    // screens left behind.
    host.scenes.returnTo = "PAGE_Favoris";
    host.scenes.loadScene("PAGE_BonsPlans", true);
    visits = {};
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(50);
    EXPECT_EQ(home->x, 40);
    EXPECT_EQ(host.scenes.returnTo, "");
    EXPECT_EQ(host.device.systemBarMode(), platform::SystemBarMode::LowProfile);
    EXPECT_EQ(visits.destroyed, (std::vector<std::string>{"PAGE_BonsPlans"}));

    // The account overlays stop the routine while they are up.
    ctx.ports.home->removeEcouteursearchfield();
    home->x = -1000;
    host.advance(50);
    EXPECT_EQ(home->x, -1000);
    ctx.ports.home->installEcouteursearchfield();
    host.advance(50);
    EXPECT_EQ(home->x, 40);
}

}  // namespace
