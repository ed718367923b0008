// The getting-around page: its tiles as the edition's table gives them, what each kind of tile says
// and does (also on Android, where `gotoandr` replaces the target), and the scroll taking over a
// finger that moves more than 5 points.
#include <gtest/gtest.h>

#include "app/scene/WebPageParams.h"
#include "screens/town/PAGE_YAller.h"
#include "tests/screens/town/TownPages.h"
#include "tests/support/ScreenshotCheck.h"

using namespace towntest;

namespace {

app::GettingAroundTile tileOf(std::string type, std::string target) {
    app::GettingAroundTile t;
    t.text = "Tuile " + type;
    t.color = "ZELKgreen";
    t.icon = "bus.png";
    t.type = std::move(type);
    t.goto_ = std::move(target);
    return t;
}

class GettingAround : public TownTest {
  protected:
    // The 480-point height leaves something to scroll: the content starts 70 points down plus the
    // status bar, and three rows of 150 end at 520 or lower.
    explicit GettingAround(const std::string& platformName = "Android") : TownTest(phone480(platformName)) {
        standIn("PAGE_ExternWebsite", {.drawn = false});
        standIn("PAGE_LocalWebsite", {.drawn = false});
    }
    void open() {
        host.scenes.removeScene("PAGE_YAller", true);
        host.scenes.gotoScene("PAGE_YAller", {platform::Effect::None, 0});
        // Long enough for the titles and icons to finish fading in, so tests that look at the
        // fades must open the page themselves.
        advance(1000);
        page = apptest::scene<screens::town::PAGE_YAller>(host.scenes, "PAGE_YAller");
        ASSERT_TRUE(page);
    }
    // The top of the scrolled content on the screen.
    double contentTop() const { return headerBottom() + 20; }
    // A tap in the middle of tile i (from 1), above its title.
    void tapTile(int i) {
        // Each row is 150 points high, so tile 2 is tapped 170 points below the content's top. 20
        // points into a tile is above its title, whose middle is at 35.
        tap(ctx.globals.W / 2, contentTop() + 150.0 * (i - 1) + 20);
        advance(50);
    }
    // An overlay that was never built gives an empty object, so a lookup with a default fails its
    // check instead of reading through a null pointer.
    platform::Params opened(const std::string& overlay) const {
        const apptest::Visit* v = visits.lastBuild(overlay);
        return v ? v->params : platform::Params::object();
    }

    // Borrowed from the scene, not owned: it has to be fetched again whenever the page is rebuilt.
    screens::town::PAGE_YAller* page = nullptr;
};

TEST_F(GettingAround, TheEditionsTilesIn150PointRowsOf450PointsOfContent) {
    open();
    EXPECT_TRUE(sees("S'Y DEPLACER"));
    EXPECT_TRUE(sees("PLUSIEURS MOYENS DE LOCOMOTION À VOTRE SERVICE"));
    ASSERT_EQ(page->tiles().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const auto b = page->tiles()[i]->contentBounds();
        EXPECT_DOUBLE_EQ(b.yMin, contentTop() + 150.0 * i) << "tile " << i + 1;
        EXPECT_DOUBLE_EQ(b.yMax - b.yMin, 150) << "tile " << i + 1;
        EXPECT_DOUBLE_EQ(b.xMin, 0);
        EXPECT_DOUBLE_EQ(b.xMax, ctx.globals.W);
    }
    const auto content = page->scrollView()->content().contentBounds();
    EXPECT_DOUBLE_EQ(content.yMax - content.yMin, 450);
    for (const char* line : {"Parkings", "lien vers", "Liste des Parkings", "Vélo - Randonnée",
                             "lien vers le site", "ville-selbrine.example/velo"})
        EXPECT_TRUE(sees(line)) << line;
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
}

TEST_F(GettingAround, TheTitlesAndIconsFadeInAfterTheirDelays) {
    // Written out instead of calling open(), whose one-second wait would skip the start of the
    // fades.
    host.scenes.removeScene("PAGE_YAller", true);
    host.scenes.gotoScene("PAGE_YAller", {platform::Effect::None, 0});
    advance(100);
    page = apptest::scene<screens::town::PAGE_YAller>(host.scenes, "PAGE_YAller");
    ASSERT_TRUE(page);
    // label() also finds texts out of sight, which a title with alpha 0 needs.
    auto* title = label("Parkings");
    auto* icon = apptest::findImage(page->scrollView()->content(), "parking.png");
    ASSERT_TRUE(title && icon);
    const double centre = contentTop() + 75;
    EXPECT_DOUBLE_EQ(title->alpha, 0);
    EXPECT_DOUBLE_EQ(icon->alpha, 0);
    // The icon starts 10 points below its place: the same sum gives the tile's middle once it has
    // risen, at 550 ms.
    EXPECT_DOUBLE_EQ(icon->contentBounds().yMin + 25, centre + 10);
    EXPECT_DOUBLE_EQ(label("Liste des Parkings")->alpha, 1) << "the detail lines show at once";
    advance(450);  // the icon has risen into place, the title is fading in
    EXPECT_DOUBLE_EQ(icon->alpha, 1);
    EXPECT_DOUBLE_EQ(icon->contentBounds().yMin + 25, centre);
    EXPECT_LT(title->alpha, 1);
    advance(300);
    EXPECT_DOUBLE_EQ(title->alpha, 1);
    // The sum of top and bottom is twice the title's middle, which lies 40 points above the tile's
    // middle.
    EXPECT_DOUBLE_EQ(title->contentBounds().yMin + title->contentBounds().yMax, 2 * (centre - 40));
}

TEST_F(GettingAround, TheWebTilesOpenTheirOverlaysWithTheirTargetAndTitle) {
    open();
    tapTile(1);
    EXPECT_EQ(overlay(), "PAGE_LocalWebsite");
    auto local = opened("PAGE_LocalWebsite");
    EXPECT_EQ(local.value("theURL", ""), "html/yaller/parkings/parkings.html");
    EXPECT_EQ(local.value("theTitle", ""), "Parkings");
    EXPECT_FALSE(local.contains("theIcon"));
    // The overlay has to go before the next tap can reach the tiles.
    host.scenes.hideOverlay(platform::Effect::None, 0);
    advance(50);

    tapTile(2);
    EXPECT_EQ(overlay(), "PAGE_ExternWebsite");
    auto web = opened("PAGE_ExternWebsite");
    EXPECT_EQ(web.value("theURL", ""), ctx.config.yallerTiles[1].goto_);
    EXPECT_EQ(web.value("theTitle", ""), "Vélo - Randonnée");
    EXPECT_FALSE(web.contains("theIcon"));
}

TEST_F(GettingAround, AFiveDragTapsASixPointOneScrolls) {
    open();
    const double x = ctx.globals.W / 2, y = contentTop() + 20;
    drag(x, y, x, y - 5, 100, 5);
    advance(50);
    EXPECT_EQ(overlay(), "PAGE_LocalWebsite");
    host.scenes.hideOverlay(platform::Effect::None, 0);
    advance(50);

    drag(x, y, x, y - 6, 100, 6);
    advance(500);
    EXPECT_EQ(overlay(), "");
    // The single build comes from the 5-point drag above; the 6-point one added none, even with
    // 500 ms to do so.
    EXPECT_EQ(visits.builds("PAGE_LocalWebsite"), 1);
    EXPECT_LT(page->scrollView()->getContentPosition().y, 0);

    // The third tile runs below the visible area: a long drag brings its bottom up to the screen's.
    EXPECT_GT(page->tiles()[2]->contentBounds().yMax, ctx.globals.H);
    // 300 points are more than what hangs below the screen, so the scroll must stop at its limit.
    // The wait lets it settle before the bottoms are compared.
    drag(x, 400, x, 100, 300, 10);
    advance(1500);
    EXPECT_NEAR(page->tiles()[2]->contentBounds().yMax, ctx.globals.H, 0.01);
    EXPECT_EQ(overlay(), "");
}

// ---- Each kind of tile, on a table of the test's own

struct KindCase {
    // Also the test's name in the suite, so it may hold letters, digits and underscores only.
    std::string name;
    app::GettingAroundTile tile;
    bool android;
    // An empty detail line is not checked, so a case can leave it out when another one covers it.
    std::string kindLine, detailLine;
    // What the release does: the overlay opened and its address, or the alert and what it opens.
    std::string overlay, overlayUrl;
    // With title and text both empty no alert is expected, and an empty address means that nothing
    // may be opened.
    std::string alertTitle, alertText, alertButton, openedUrl;
};

// The tile is taken by value, so a case can alter kTel or kApp without changing it for the others.
app::GettingAroundTile with(app::GettingAroundTile t, std::function<void(app::GettingAroundTile&)> f) {
    f(t);
    return t;
}

// The number is shown with its spaces but dialled without them: "04 79 60 12 34" becomes
// 0479601234 in the alert and in the tel: address.
const app::GettingAroundTile kTel = with(tileOf("tel", ""), [](auto& t) { t.tel = "04 79 60 12 34"; });
const app::GettingAroundTile kApp =
    with(tileOf("app", "https://play.google.com/store/apps/details?id=fr.bus"),
         [](auto& t) { t.appname = "Calvenne Bus"; });

class TileKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(TileKinds, SaysAndDoesWhatItsKindGives) {
    const KindCase& k = GetParam();
    // The app is made inside the test because each case chooses its own platform.
    TownApp app(phone480(k.android ? "Android" : "iOS"));
    app.standIn("PAGE_ExternWebsite", {.drawn = false});
    app.standIn("PAGE_LocalWebsite", {.drawn = false});
    app.ctx.config.yallerTiles = {k.tile};
    // The bus app is installed, the other one is not.
    app.host.device.canOpenAnswer = [](const std::string& url) { return url != "autrebus://"; };
    app.host.scenes.gotoScene("PAGE_YAller", {platform::Effect::None, 0});
    app.advance(1000);
    EXPECT_TRUE(app.sees(k.kindLine)) << ::testing::PrintToString(app.texts());
    if (!k.detailLine.empty()) {
        EXPECT_TRUE(app.sees(k.detailLine));
    }

    app.tap(app.ctx.globals.W / 2, app.headerBottom() + 20 + 20);
    app.advance(50);
    EXPECT_EQ(app.overlay(), k.overlay);
    if (!k.overlay.empty()) {
        EXPECT_EQ(app.visits.lastBuild(k.overlay)->params.value("theURL", ""), k.overlayUrl);
    }
    auto shown = app.alert();
    // Both are looked at because the download question has a text but no title.
    EXPECT_EQ(shown.has_value(), !k.alertTitle.empty() || !k.alertText.empty());
    if (shown) {
        EXPECT_EQ(shown->title, k.alertTitle);
        EXPECT_EQ(shown->message, k.alertText);
        // The button comes before the address check, since a call or a store page opens only on
        // the answer.
        EXPECT_TRUE(app.pressAlert(k.alertButton));
    }
    const auto& urls = app.host.device.openedUrls;
    // Comparing the whole list also catches a second opening, and one that follows "Annuler" or
    // "Non".
    EXPECT_EQ(urls, k.openedUrl.empty() ? std::vector<std::string>{} : std::vector<std::string>{k.openedUrl});
}

INSTANTIATE_TEST_SUITE_P(
    Table, TileKinds,
    ::testing::Values(
        KindCase{"tel_call", kTel, true, "Appeler le", "04 79 60 12 34", "", "", "Appel", "0479601234",
                 "Appeler", "tel:0479601234"},
        KindCase{"tel_cancel", kTel, true, "Appeler le", "", "", "", "Appel", "0479601234", "Annuler", ""},
        KindCase{"app_opens_its_scheme", with(kApp, [](auto& t) { t.scheme = "calvennebus://"; }), false,
                 "lien vers l'application", "Calvenne Bus", "", "", "", "", "", "calvennebus://"},
        KindCase{"app_scheme_not_openable_asks", with(kApp, [](auto& t) { t.scheme = "autrebus://"; }), false,
                 "lien vers l'application", "", "", "", "", "Souhaitez vous télécharger l'application", "Oui",
                 "https://play.google.com/store/apps/details?id=fr.bus"},
        KindCase{"app_without_scheme_asks", kApp, false, "lien vers l'application", "", "", "", "",
                 "Souhaitez vous télécharger l'application", "Non", ""},
        KindCase{
            "app_store_on_android",
            with(kApp, [](auto& t) { t.gotoandr = "https://play.google.com/store/apps/details?id=fr.bus2"; }),
            true, "lien vers l'application", "", "", "", "", "Souhaitez vous télécharger l'application",
            "Oui", "https://play.google.com/store/apps/details?id=fr.bus2"},
        KindCase{"web_android",
                 with(tileOf("web", "https://www.bus.example/"),
                      [](auto& t) {
                          t.gotoandr = "https://m.bus.example/";
                          t.sitename = "bus.example";
                      }),
                 true, "lien vers le site", "bus.example", "PAGE_ExternWebsite", "https://m.bus.example/"},
        KindCase{"web_ios",
                 with(tileOf("web", "https://www.bus.example/"),
                      [](auto& t) { t.gotoandr = "https://m.bus.example/"; }),
                 false, "lien vers le site", "", "PAGE_ExternWebsite", "https://www.bus.example/"},
        KindCase{"localweb_android",
                 with(tileOf("localweb", "html/yaller/a.html"),
                      [](auto& t) { t.gotoandr = "html/yaller/b.html"; }),
                 true, "lien vers", "", "PAGE_LocalWebsite", "html/yaller/b.html"},
        KindCase{"unknown_kind",
                 with(tileOf("video", "https://x.example/"), [](auto& t) { t.appname = "Vidéo"; }), true,
                 "lien vers l'application", "Vidéo"}),
    [](const auto& info) { return info.param.name; });

// Taken after open()'s full second, when the fades are over and the picture no longer changes.
TEST_F(GettingAround, Screenshot) {
    open();
    EXPECT_TRUE(testsupport::matchesReference(host, "town/getting-around"));
}

}  // namespace
