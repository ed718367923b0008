// The city page against the demo content server over loopback, with the real HTTP client: the
// Photos tab downloads every photo of the town once and shows them again from the folder, and the
// information page is the one the server answers at the address the page builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

}  // namespace
