// The start-up road as a shopper meets it, end to end: the whole app (every registered screen)
// against the demo content server over loopback with the real HTTP client. The splash comes first,
// the launch gate opens on the home screen, whose tiles and badges show what the server sent and
// the stores hold, and a server-defined web tile opens its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/AppContext.h"
#include "app/main.h"
#include "demo/DemoServer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "platform/store/Database.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using platform::Dir;

class StartupRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    StartupRoad() { assemble(); }

    bool until(const std::function<bool()>& done, double ms = 20000) { return DemoApp::until(done, ms); }
    // A label of the screen; with `all`, also one scrolled out of sight.
    platform::Text* label(const std::string& text, bool all = false) {
        for (auto* t : host.texts(all)) {
            if (t->text() == text) return t;
        }
        return nullptr;
    }
    // Drags the grid up until the label is in sight.
    platform::Text* scrollTo(const std::string& text) {
        for (int i = 0; i < 6 && !label(text); ++i) {
            host.drag(ctx.globals.W / 2, ctx.globals.H - 60, ctx.globals.W / 2, ctx.globals.H - 260, 400, 10);
            host.advance(1500);
        }
        return label(text);
    }
    int unread(const std::string& file, const std::string& table) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        auto rows = db.value.query("SELECT COUNT(*) AS n FROM " + table + " WHERE read = '0'");
        EXPECT_TRUE(rows.ok) << file << ": " << rows.error;
        return rows.ok ? std::stoi(rows.value.at(0).at("n")) : -1;
    }
};

TEST_F(StartupRoad, SplashThenGateThenHomeWithTheServersTilesAndCounts) {
    app::runMain(ctx);
    host.advance(100);
    // The splash is up while the start-up downloads; no screen yet.
    EXPECT_NE(host.findText("Chargement en cours"), nullptr);
    EXPECT_EQ(host.scenes.currentSceneName(), "");

    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_Accueil"; }))
        << "the launch gate did not open";
    EXPECT_TRUE(ctx.session.showsplashnow);
    // The grid is under the blank overlay and the cover until the icons are up.
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 8000));
    EXPECT_EQ(host.findText("Chargement en cours"), nullptr);
    EXPECT_NE(host.findText("TAVELO SELBRINE"), nullptr);
    EXPECT_EQ(ctx.session.canShowPush, 1);

    // The edition's tiles and those the server's options added: the open-now merchants, the extra
    // deal and news slots under their titles, the web page option.
    for (const char* text : {"Bons Plans", "Commerces", "Comm. ouverts", "Actualités", "Favoris"})
        EXPECT_NE(label(text), nullptr) << text;
    for (const app::ContentSlot& slot : ctx.slots.all()) {
        if (slot.exist) {
            EXPECT_NE(label(slot.infosbtn.titre, true), nullptr) << slot.key();
        }
    }
    for (const char* below : {"Marché de Noël", "Plus"}) EXPECT_NE(label(below, true), nullptr) << below;

    // Each badge shows the unread rows its slot's store holds.
    const int deals = unread("bp.sqlite", "mybonsplans"), news = unread("actu.sqlite", "myactualites");
    ASSERT_GT(deals, 0);
    ASSERT_GT(news, 0);
    EXPECT_EQ(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "").text->text(),
              std::to_string(deals));
    EXPECT_EQ(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::News, "").text->text(), std::to_string(news));
    EXPECT_TRUE(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "").group->isShownOnStage());
    EXPECT_EQ(apptest::tileBadge(ctx.sys.scenes, app::SlotKind::Deal, "2").text->text(),
              std::to_string(unread("bp2.sqlite", "mybonsplans")));

    // The search field is in its band, ready for a tap.
    ASSERT_TRUE(apptest::homeField(ctx));
    EXPECT_TRUE(apptest::homeField(ctx)->isOnScreen(ctx.globals.W, ctx.globals.H));

    host.advance(2500);  // every icon has risen
    // The extra news slots take their cells in the order their replies came: those two rows of tiles
    // are left out of the picture's comparison (their labels are checked above), down to the tiles'
    // bottom edge, which lies a few points below the labels and changes colour with the order.
    ASSERT_TRUE(label("Actualités") && label("Favoris"));
    const double cell = ctx.globals.W / 3;
    const double top = label("Actualités")->contentBounds().yMax - cell;
    const double bottom = label("Favoris")->contentBounds().yMax + 5;
    EXPECT_TRUE(testsupport::matchesReference(host, "home-demo",
                                              {.ignored = {{0, top, ctx.globals.W, bottom - top}}}));

    // Every request the app sent fitted the server's forms.
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;

    // The web page tile opens its page of the edition's site in the web overlay.
    auto* web = scrollTo("Marché de Noël");
    ASSERT_NE(web, nullptr);
    auto b = web->contentBounds();
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 40);
    ASSERT_TRUE(until([&] { return host.scenes.overlayName() == "PAGE_ExternWebsite"; }, 3000));
    // Its web view, beside the basket's hidden one, loads the page.
    const std::string page = addresses.city + "rubriques/marche-de-noel.html";
    EXPECT_TRUE(until(
        [&] {
            const auto views = host.native.webViews();
            return std::any_of(views.begin(), views.end(),
                               [&](const auto& v) { return v->requestedUrl() == page; });
        },
        3000));
}

}  // namespace
