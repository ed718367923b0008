// The city page against the demo content server over loopback, with the real HTTP client: the
// Photos tab downloads every photo of the town once and shows them again from the folder, and the
// information page is the one the server answers at the address the page builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/main.h"
#include "app/town/CityPhotos.h"
#include "screens/town/PAGE_JeuxConcours.h"
#include "screens/town/PAGE_LaVille.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"

namespace {

using platform::Dir;

class TownPagesRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    TownPagesRoad() {
        assemble();
        standIn("PAGE_Accueil");
        ctx.options.infoville.ville = "Selbrine";
    }
    screens::town::PAGE_LaVille* page() {
        return apptest::scene<screens::town::PAGE_LaVille>(host.scenes, "PAGE_LaVille");
    }
    void openCity() {
        host.scenes.removeScene("PAGE_LaVille", true);
        host.scenes.gotoScene("PAGE_LaVille", {platform::Effect::None, 0});
        ASSERT_TRUE(until([&] { return page() && page()->webView() != nullptr; }));
    }
    void pressPhotos() {
        host.tap(3 * ctx.globals.W / 4, page()->tabsBottom() - 15);
        host.advance(1);
    }
    std::size_t photoRequests() const {
        const auto log = server.requestLog();
        return std::count_if(log.begin(), log.end(), [](const demo::LoggedRequest& r) {
            return r.path.starts_with("/medias/ville/");
        });
    }
    // The photos the server lists, as a second client reads them.
    std::size_t photoCount() { return reply(app::kCityPhotoScript, "cityCode=selbrine").size(); }
};

TEST_F(TownPagesRoad, ThePhotosTabDownloadsEveryPhotoOnceThenShowsThemFromTheFolder) {
    openCity();
    pressPhotos();
    const std::size_t n = photoCount();
    ASSERT_GE(n, 20u);
    ASSERT_TRUE(until([&] {
        return page()->gallery() && page()->gallery()->placedCount() == static_cast<int>(n);
    })) << "placed "
        << (page()->gallery() ? page()->gallery()->placedCount() : -1) << " of " << n;
    EXPECT_EQ(photoRequests(), n);
    EXPECT_EQ(ctx.sys.files.list(Dir::Temporary, app::kCityPhotoFolder).size(), n);
    const auto list = server.requestLog();
    auto it = std::find_if(list.begin(), list.end(),
                           [](const demo::LoggedRequest& r) { return r.script == app::kCityPhotoScript; });
    ASSERT_NE(it, list.end());
    EXPECT_EQ(it->form, (demo::Fields{{"cityCode", "selbrine"}}));
    EXPECT_TRUE(it->error.empty()) << it->error;

    // The page opened again: every photo from the folder, none asked for.
    server.clearLog();
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(100);
    openCity();
    pressPhotos();
    ASSERT_TRUE(
        until([&] { return page()->gallery() && page()->gallery()->placedCount() == static_cast<int>(n); }));
    EXPECT_EQ(photoRequests(), 0u);
}

TEST_F(TownPagesRoad, TheInformationPageAnswersTheAddressThePageBuilds) {
    openCity();
    const std::string address = screens::town::PAGE_LaVille::infoPageAddress(ctx);
    EXPECT_EQ(host.natives.loads(*page()->webView()), std::vector<std::string>{address});
    auto body = get(address);
    ASSERT_TRUE(body) << address;
    EXPECT_NE(body->find("Selbrine en Calvenne"), std::string::npos);
    EXPECT_NE(body->find("Histoire"), std::string::npos);
}

TEST_F(TownPagesRoad, TheContestAndTheTilePagesAreServed) {
    // The contest page of the edition site, and the two outside pages of the getting-around tiles.
    std::vector<std::string> pages = {screens::town::PAGE_JeuxConcours::contestAddress(ctx)};
    for (const auto& tile : ctx.config.yallerTiles)
        if (tile.type == "web") pages.push_back(tile.goto_);
    ASSERT_EQ(pages.size(), 3u);
    for (const auto& url : pages) {
        httplib::Client client(url.substr(0, url.find('/', 8)));
        auto r = client.Get(url.substr(url.find('/', 8)));
        ASSERT_TRUE(r) << url;
        EXPECT_EQ(r->status, 200) << url;
    }
}

// The demo edition's tiles and menu rows lead to the three pages, after the real start-up.
class TownPagesReached : public ::testing::Test, public demopeer::DemoApp {
  protected:
    TownPagesReached() { assemble(); }

    platform::Text* label(const std::string& text) {
        for (auto* t : host.texts())
            if (t->text() == text) return t;
        return nullptr;
    }
    // Drags the home grid up until the label is in sight.
    platform::Text* scrollTo(const std::string& text) {
        for (int i = 0; i < 6 && !label(text); ++i) {
            host.drag(ctx.globals.W / 2, ctx.globals.H - 60, ctx.globals.W / 2, ctx.globals.H - 260, 400, 10);
            host.advance(1500);
        }
        return label(text);
    }
    // The scene is current and its transition over.
    bool reaches(const std::string& scene) {
        const bool reached = until([&] { return host.scenes.currentSceneName() == scene; }, 5000);
        host.advance(800);
        return reached;
    }
    double bar() const { return host.device.systemInfo().statusBarHeight; }
    void tapTile(const std::string& text) {
        auto* tile = scrollTo(text);
        ASSERT_NE(tile, nullptr) << text;
        const auto b = tile->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 40);
    }
    // Opens the side menu and taps the row, dragging the list up until it is in sight.
    void tapMenuRow(const std::string& text) {
        host.tap(22.5, 25 + bar());  // the menu button
        ASSERT_TRUE(until([&] { return ctx.ports.sideMenu->isOpen(); }, 3000));
        host.advance(600);
        for (int i = 0; i < 5 && !label(text); ++i) {
            host.drag(100, ctx.globals.H - 60, 100, ctx.globals.H - 300, 400, 10);
            host.advance(1500);
        }
        ASSERT_TRUE(host.tapText(text)) << text;
    }
};

TEST_F(TownPagesReached, FromTheirHomeTilesAndMenuRows) {
    app::runMain(ctx);
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 20000));
    ASSERT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");

    // In the grid's order, from the top.
    const std::pair<const char*, const char*> tiles[] = {{"Se déplacer", "PAGE_YAller"},
                                                         {"Selbrine en Ca...", "PAGE_LaVille"},
                                                         {"Jeux concours", "PAGE_JeuxConcours"}};
    for (const auto& [text, scene] : tiles) {
        tapTile(text);
        EXPECT_TRUE(reaches(scene)) << text << ": " << host.scenes.currentSceneName();
        host.tap(22.5 + ctx.config.posxbtnreturn, 25 + bar());  // back home
        ASSERT_TRUE(reaches("PAGE_Accueil"));
    }

    // From one page to the next by the menu.
    tapTile("Jeux concours");
    ASSERT_TRUE(reaches("PAGE_JeuxConcours"));
    const std::pair<const char*, const char*> rows[] = {{"SE DEPLACER", "PAGE_YAller"},
                                                        {"SELBRINE EN CALVENNE", "PAGE_LaVille"},
                                                        {"JEU CONCOURS", "PAGE_JeuxConcours"}};
    for (const auto& [text, scene] : rows) {
        tapMenuRow(text);
        EXPECT_TRUE(reaches(scene)) << text << ": " << host.scenes.currentSceneName();
    }
}

}  // namespace
