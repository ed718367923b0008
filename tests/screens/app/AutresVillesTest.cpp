// The other editions page: the hosted page it loads, the app links it hands to the system and the
// look-alikes it does not, load errors, and the web view following the sliding page.
#include <gtest/gtest.h>

#include "tests/screens/app/AppScreens.h"
#include "tests/support/AppParts.h"

using namespace appscreens;

namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=fr.tavelo.varennes";

class AutresVilles : public ::testing::Test {
  protected:
    explicit AutresVilles(const std::string& platformName = "Android") : app(withResources(platformName)) {}

    void open() {
        app.host.scenes.gotoScene("PAGE_AutresVilles", {platform::Effect::None, 0});
        app.advance(100);
        ASSERT_EQ(app.current(), "PAGE_AutresVilles");
        ASSERT_EQ(app.host.native.webViews().size(), 1u);
        web = app.host.native.webViews().front();
    }
    std::string page() const { return app.ctx.config.RequestFolder() + "page_ville_webviewautresvilles.php"; }
    // The page's side: a link followed, reported as the view is about to load it.
    void follow(const std::string& url, const std::string& type = "link") {
        app.host.natives.emitUrl(*web, url, type);
        app.advance(50);
    }
    const std::vector<std::string>& opened() const { return app.host.device.openedUrls; }

    AppScreens app;
    std::shared_ptr<platform::WebView> web;
};

class AutresVillesIos : public AutresVilles {
  protected:
    AutresVillesIos() : AutresVilles("iOS") {}
};

}  // namespace

TEST_F(AutresVilles, LoadsTheHostedPageBelowTheHeader) {
    open();
    EXPECT_TRUE(app.sees("AUTRES VILLES"));
    EXPECT_EQ(app.host.natives.loads(*web),
              std::vector<std::string>{page() + "?cityCode=selbrine&VERS=20231019&device=Android"});
    EXPECT_EQ(app.ctx.session.device, "Android");
    EXPECT_EQ(apptest::otherEditionsWebView(app.ctx.sys.scenes), web);
    const double header = 50 + app.host.device.systemInfo().statusBarHeight;
    EXPECT_DOUBLE_EQ(web->bounds().yMin, header);
    EXPECT_DOUBLE_EQ(web->bounds().yMax, app.ctx.globals.H);
    EXPECT_DOUBLE_EQ(web->width, app.ctx.globals.W);
    EXPECT_EQ(app.host.scenes.returnTo, "PAGE_Accueil");
}

TEST_F(AutresVillesIos, NamesTheDeviceIos) {
    open();
    EXPECT_EQ(app.host.natives.loads(*web),
              std::vector<std::string>{page() + "?cityCode=selbrine&VERS=20231019&device=Ios"});
}

TEST_F(AutresVilles, AnAppLinkOfTheHostedPageOpensOutsideTheApp) {
    open();
    const int stops = app.host.natives.stops(*web);
    follow(std::string("tavelolink://") + kStore);
    EXPECT_EQ(opened(), std::vector<std::string>{kStore});
    EXPECT_GT(app.host.natives.stops(*web), stops) << "the view does not try to load the app link itself";
    // A view that also reports the link loaded opens it once; a second tap opens it again.
    follow(std::string("tavelolink://") + kStore, "loaded");
    EXPECT_EQ(opened().size(), 1u);
    follow(std::string("tavelolink://") + kStore);
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_FALSE(app.host.currentAlert().has_value());
}

TEST_F(AutresVilles, LookAlikesAreNotHandedToTheSystem) {
    open();
    // The prefix in the middle of an address: an ordinary page, left to the web view.
    app.host.natives.navigate(*web, page() + "?ouvrir=tavelolink://https://evil.example/app");
    app.advance(50);
    // Other schemes behind the prefix.
    follow("tavelolink://javascript:alert(document.cookie)");
    follow("tavelolink://file:///data/data/fr.tavelo/databases/user.sqlite");
    follow("tavelolink://intent://scan/#Intent;scheme=zxing;end");
    EXPECT_TRUE(opened().empty());
    // A page of another host marking a link: not opened, even towards a store.
    app.host.natives.navigate(*web, "https://evil.example/offres.html");
    app.advance(50);
    follow(std::string("tavelolink://") + kStore);
    EXPECT_TRUE(opened().empty());
    // Back on the content server's page, its links work again.
    app.host.natives.navigate(*web, page() + "?cityCode=selbrine", "history");
    app.advance(50);
    follow(std::string("tavelolink://") + kStore);
    EXPECT_EQ(opened(), std::vector<std::string>{kStore});
}

TEST_F(AutresVilles, ALoadErrorShowsTheAlertAndThePageStays) {
    open();
    app.host.natives.emitLoadError(*web, -1009, "The Internet connection appears to be offline.", page());
    app.advance(50);
    auto alert = app.host.currentAlert();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Error!");
    EXPECT_EQ(alert->message, "The Internet connection appears to be offline.");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(app.host.pressAlert("OK"));
    EXPECT_EQ(app.current(), "PAGE_AutresVilles");
    EXPECT_FALSE(web->isRemoved());
}

TEST_F(AutresVilles, TheWebViewFollowsTheSlidingPageAndGoesWithIt) {
    open();
    // The finger drags the page aside: the side menu opens and the view goes along.
    const double y = app.ctx.globals.H / 2;
    app.host.drag(20, y, 220, y, 300, 10);
    app.advance(600);
    ASSERT_TRUE(app.ctx.ports.sideMenu->isOpen());
    EXPECT_DOUBLE_EQ(web->x, app.ctx.globals.W / 2 + app.host.scenes.stageGroup().x);
    EXPECT_GT(web->x, app.ctx.globals.W / 2);
    app.host.pressKey("back");
    app.advance(600);

    app.host.scenes.stageGroup().x = 230;  // the side menu pushes the page aside
    app.advance(20);
    EXPECT_DOUBLE_EQ(web->x, app.ctx.globals.W / 2 + 230);
    app.host.scenes.stageGroup().x = 0;
    app.advance(20);
    EXPECT_DOUBLE_EQ(web->x, app.ctx.globals.W / 2);

    // The back button goes home; the view and its key go.
    app.host.tap(22.5 + app.ctx.config.posxbtnreturn, 25 + app.host.device.systemInfo().statusBarHeight);
    app.advance(600);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_TRUE(web->isRemoved());
    EXPECT_EQ(apptest::otherEditionsWebView(app.ctx.sys.scenes), nullptr);
    EXPECT_TRUE(app.host.native.webViews().empty());
}
