// The basket overlay over the product page and the home screen: what it shows, which pages it
// leaves on, the one status refresh of every closing, and the Android system bars.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>

#include "app/BackKey.h"
#include "app/colorsRGB.h"
#include "shell/basket/BasketStatus.h"
#include "shell/kit/Header.h"
#include "tests/screens/BasketApp.h"
#include "tests/support/AppParts.h"

using namespace baskettest;

namespace {

// Makes the screenshots/basket folder under the build directory when it is absent, since the
// caller hands the path straight to the screenshot writer.
std::string shotPath(const std::string& name) {
    const auto dir = std::filesystem::path(TAVELO_BUILD_DIR) / "screenshots" / "basket";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Fixture and app in one object: BasketApp's constructor has assembled the app by the time SetUp
// runs. The inheritance is public so that the closing functions below, which stand outside the
// class, can reach host and site() through a reference.
class BasketOverlay : public ::testing::Test, public BasketApp {
  protected:
    explicit BasketOverlay(platform::HeadlessOptions o = device()) : BasketApp(std::move(o)) {
        app::installBackKey(ctx);
    }
    void SetUp() override {
        // The product page comes first so that the overlay has a scene beneath it. preload() ends
        // by clearing statusReads, so the tests count only the refreshes started after it.
        goTo("PAGE_Catalogue_Fiche");
        preload();
    }
    // The tests compare the loaded address with this string character for character, so its
    // parameters, their order and the "?&" must stay the same on both sides.
    std::string addAddress() const {
        return shell::basketAddPage(ctx.config) +
               "?&app=true&cityCode=selbrine&VERS=20231019&idCommerce=1005&idProduit=3012&typeAjout="
               "ajoutPanierCC&quantite=2&declinaison=&declinaisonNum=&siteV3=1";
    }
    void openAdd() {
        shell::sendRequestPanier(ctx, addAddress());
        host.advance(50);
        ASSERT_TRUE(overlayShown());
        ASSERT_TRUE(overlayWeb());
    }

  public:
    // Reports the address as a "link" event, where the site's own redirects are played with
    // "other".
    void pageGoesTo(const std::string& url) {
        ASSERT_TRUE(overlayWeb());
        host.natives.emitUrl(*overlayWeb(), url, "link");
        host.advance(50);
    }
};

TEST_F(BasketOverlay, ShowsTheSitesPageUnderTheHeaderOfTheCatalogue) {
    openAdd();
    // A list of one: this view has loaded the requested address once and nothing before it.
    EXPECT_EQ(host.natives.loads(*overlayWeb()), std::vector<std::string>{addAddress()});
    EXPECT_TRUE(host.scenes.isOverlay);
    EXPECT_TRUE(host.findText("MON PANIER"));
    EXPECT_TRUE(host.findText("Revenir \nà mes achats"));
    // The web view starts 50 units below the status bar and fills the rest of the screen. With a
    // status bar of 24, top would be 74.
    const double top = shell::statusBarHeight(ctx) + 50;
    const auto box = overlayWeb()->bounds();
    EXPECT_DOUBLE_EQ(box.yMin, top);
    EXPECT_DOUBLE_EQ(box.yMax, ctx.globals.H);
    EXPECT_DOUBLE_EQ(box.width(), ctx.globals.W);
    // Touches stay in the overlay.
    EXPECT_EQ(host.scenes.overlay()->parentScene()->name(), "PAGE_Catalogue_Fiche");

    const std::string file = shotPath("overlay.png");
    ASSERT_TRUE(host.screenshot(file));
    QImage shot(QString::fromStdString(file));
    ASSERT_FALSE(shot.isNull());
    // The picture is in rendered pixels, so positions in app units are multiplied by the render
    // scale. The sample lies 20 units from the left and 10 above the web view, inside the header:
    // with a scale of 2 and a top of 74, that is pixel (40, 128).
    const double k = host.options.renderScale;
    const QColor band = shot.pixelColor(int(20 * k), int((top - 10) * k));
    const auto gold = app::ColorsRGB().RGB("goldenrod");
    EXPECT_NEAR(band.redF(), gold.r, 0.02);
    EXPECT_NEAR(band.greenF(), gold.g, 0.02);
    EXPECT_NEAR(band.blueF(), gold.b, 0.02);
}

TEST_F(BasketOverlay, AnOpeningWithAnotherAddressLoadsThatAddress) {
    shell::sendRequestPanier(ctx, shell::basketPageAddress(ctx.config));
    host.advance(50);
    ASSERT_TRUE(overlayWeb());
    host.scenes.hideOverlay();
    host.advance(50);
    openAdd();
    // The view now shown has only the second address in its list, so nothing of the first opening
    // is carried over.
    EXPECT_EQ(host.natives.loads(*overlayWeb()), std::vector<std::string>{addAddress()});
    EXPECT_EQ(host.native.webViews().size(), 2u) << "the overlay's view and the hidden status view";
}

// Every way of closing, each with the one status refresh it starts.
struct Closing {
    // Becomes the end of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<void(BasketOverlay&)> close;
};

// WithParamInterface adds the parameter to a fixture that already derives from Test; TestWithParam
// would bring in a second Test base.
class OverlayClosing : public BasketOverlay, public ::testing::WithParamInterface<Closing> {};

TEST_P(OverlayClosing, StartsExactlyOneStatusRefresh) {
    openAdd();
    GetParam().close(*this);
    host.advance(400);  // past the 250 ms fade
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(host.scenes.isOverlay);
    EXPECT_FALSE(apptest::basketWebView(ctx.sys.scenes));
    // The address is written out in full instead of being built by the helper the app uses, so a
    // change in either the helper or the configuration shows up here.
    EXPECT_EQ(statusReads,
              std::vector<std::string>{"https://selbrine.tavelo-app.fr/ajax/majMiniPanierAppli/?siteV3=1"});
    ASSERT_TRUE(apptest::basket(ctx).status().webViewDataPanier());
    // The hidden view's list holds this refresh alone, without the address loaded during the
    // preload.
    EXPECT_EQ(host.natives.loads(*apptest::basket(ctx).status().webViewDataPanier()), statusReads);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Catalogue_Fiche");

    // The site then reports the product just added.
    statusPageGoesTo(statusEnd(summary("2", R"("ajoutPanierCC")")));
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(badge(), "2");
    // The site's answer must update the badge without starting another refresh, so the count is
    // checked again after a further second.
    host.advance(1000);
    EXPECT_EQ(statusReads.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OverlayClosing,
    ::testing::Values(Closing{"BackButton", [](BasketOverlay& t) { ASSERT_TRUE(t.host.tapText("Revenir")); }},
                      Closing{"BackKey", [](BasketOverlay& t) { EXPECT_TRUE(t.host.pressKey("back")); }},
                      Closing{"OrderPage",
                              [](BasketOverlay& t) { t.pageGoesTo(t.site() + "panier/commande/?siteV3=1"); }},
                      Closing{"OrderPageByRedirect",
                              [](BasketOverlay& t) {
                                  // Here the order step is in the query, not in the path, and the
                                  // event is "other", not "link": the overlay must close on this
                                  // form too.
                                  t.host.natives.emitUrl(
                                      *t.overlayWeb(), t.site() + "panier/?etape=commande&siteV3=1", "other");
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BasketOverlay, StaysOpenOnPagesThatAreNotTheSitesOrderPage) {
    openAdd();
    const std::string pages[] = {
        site() + "panier/Commande/?siteV3=1",              // "Commande" with a capital
        site() + "panier/?appli=true&siteV3=1",            // the basket page
        "https://paiement.example.com/commande/123",       // another host's order page
        "http://selbrine.tavelo-app.fr/panier/commande/",  // not the site: plain http
    };
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        pageGoesTo(page);
        // Longer than the 250 ms fade, so a closing started by this page would be over before the
        // checks. The same overlay goes through the pages one after another.
        host.advance(300);
        EXPECT_TRUE(overlayShown());
        EXPECT_TRUE(overlayWeb());
    }
    EXPECT_TRUE(statusReads.empty());
}

TEST_F(BasketOverlay, ALoadErrorShowsTheAlertAndTheOverlayStaysOpen) {
    openAdd();
    host.natives.emitLoadError(*overlayWeb(), -2, "net::ERR_INTERNET_DISCONNECTED", addAddress());
    host.advance(50);
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Error!");
    EXPECT_EQ(alert->message, "net::ERR_INTERNET_DISCONNECTED");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    // Dismissing the alert must leave the overlay open; only the header's button then closes it
    // and starts the single refresh.
    ASSERT_TRUE(host.pressAlert("OK"));
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(host.tapText("Revenir"));
    host.advance(400);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(statusReads.size(), 1u) << "closing still refreshes the status";
}

TEST_F(BasketOverlay, ClosingTwiceInARowLeavesOneHiddenView) {
    for (int i = 0; i < 2; ++i) {
        openAdd();
        ASSERT_TRUE(host.tapText("Revenir"));
        host.advance(400);
    }
    // Two closings give two refreshes but only one native view: the overlay's views are gone, and
    // the second refresh has not left an extra hidden view beside the first.
    EXPECT_EQ(statusReads.size(), 2u);
    EXPECT_EQ(host.native.webViews().size(), 1u);
    EXPECT_EQ(host.native.webViews().front(), apptest::basket(ctx).status().webViewDataPanier());
}

TEST_F(BasketOverlay, TheBasketButtonGoesUnderTheOverlaysWebViewAndComesBack) {
    // summary() pastes its arguments into the JSON as they stand: 1 goes in as a number, while the
    // type must bring its own quotes, hence the raw string.
    statusPageGoesTo(statusEnd(summary("1", R"("ajoutPanierCC")")));
    ASSERT_TRUE(buttonShown());
    host.tap(buttonCentre().x, buttonCentre().y);
    host.advance(50);
    ASSERT_TRUE(overlayWeb());
    // The native view covers the corner where the button stands.
    EXPECT_TRUE(overlayWeb()->bounds().contains(buttonCentre().x, buttonCentre().y));
    EXPECT_TRUE(host.pressKey("back"));
    host.advance(50);
    EXPECT_TRUE(buttonShown());
}

// Android system bars: the usual mode while the overlay is up, the mode of the screen beneath after.
struct BarsCase {
    const char* name;
    int apiLevel;
    const char* beneath;
    platform::SystemBarMode up, after;
};

// Not built on BasketOverlay, because the API level and the screen beneath change with each case;
// every test makes its own BasketApp.
class OverlayBars : public ::testing::TestWithParam<BarsCase> {};

TEST_P(OverlayBars, FollowTheScreenBeneath) {
    const BarsCase& c = GetParam();
    BasketApp h(device("Android", c.apiLevel));
    h.goTo(c.beneath);
    h.preload();
    // A known starting mode, set after the preload and just before the opening, so that
    // ImmersiveSticky in a result can only come from the overlay opening or closing. OverProduct,
    // for example, goes from LowProfile to LowProfile while open, then to ImmersiveSticky.
    h.host.device.setSystemBarMode(platform::SystemBarMode::LowProfile);
    shell::sendRequestPanier(h.ctx, shell::basketPageAddress(h.ctx.config));
    h.host.advance(50);
    EXPECT_EQ(h.host.device.systemBarMode(), c.up);
    h.host.scenes.hideOverlay(platform::Effect::Fade, 250);
    h.host.advance(400);
    EXPECT_EQ(h.host.device.systemBarMode(), c.after);
}

using Mode = platform::SystemBarMode;
// Android has immersive sticky mode from API level 19, so 18 and 30 test both sides of that limit.
// Below it, LowProfile is expected throughout, whichever screen is beneath.
INSTANTIATE_TEST_SUITE_P(
    Android, OverlayBars,
    ::testing::Values(
        BarsCase{"OverHome", 30, "PAGE_Accueil", Mode::ImmersiveSticky, Mode::LowProfile},
        BarsCase{"OverHomeBelow19", 18, "PAGE_Accueil", Mode::LowProfile, Mode::LowProfile},
        BarsCase{"OverProduct", 30, "PAGE_Catalogue_Fiche", Mode::LowProfile, Mode::ImmersiveSticky},
        BarsCase{"OverProductBelow19", 18, "PAGE_Catalogue_Fiche", Mode::LowProfile, Mode::LowProfile}),
    [](const auto& info) { return std::string(info.param.name); });

// The bars stay at Default through opening and closing, yet the closing still starts its one
// status refresh.
TEST(OverlayBarsElsewhere, AnAppleDeviceKeepsItsBars) {
    BasketApp h(device("iOS"));
    h.goTo("PAGE_Accueil");
    h.preload();
    shell::sendRequestPanier(h.ctx, shell::basketPageAddress(h.ctx.config));
    h.host.advance(50);
    h.host.scenes.hideOverlay();
    h.host.advance(50);
    EXPECT_EQ(h.host.device.systemBarMode(), platform::SystemBarMode::Default);
    EXPECT_EQ(h.statusReads.size(), 1u);
}

}  // namespace
