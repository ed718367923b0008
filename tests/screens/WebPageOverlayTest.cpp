// The web page overlays: built afresh at each opening, the web view from the completed show to the
// start of the hide, the header's pictogram, the addresses they agree to load, load errors and
// Android's system bars.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "shell/kit/Header.h"
#include "shell/overlays/WebPageOverlay.h"
#include "tests/screens/OverlayTest.h"
#include "tests/support/AppParts.h"

using overlaytest::OverlayTest;

namespace {

// The usual opening parameters. The header writes the title in capitals, hence the upper case in
// the texts looked up.
const platform::Params kShop = {{"theURL", "https://www.fromagerie-lucas.example/"},
                                {"theTitle", "Fromagerie Lucas"}};

// Adds to the overlay fixture what the web pages need: access to their one web view and a tap on
// the header's close button.
class ExternWebsite : public OverlayTest {
  protected:
    std::shared_ptr<platform::WebView> onlyWebView() {
        auto views = webViews();
        // Null stands for none as well as for several, so a test that asserts the result also
        // checks that no second web view is alive.
        return views.size() == 1 ? views.front() : nullptr;
    }
    // Halfway down the header, which is 50 points high below the status bar.
    void closeByButton() { host.tap(ctx.globals.W - 30, shell::statusBarHeight(ctx) + 25); }
};

TEST_F(ExternWebsite, TheWebViewLivesFromTheCompletedShowToTheStartOfTheHide) {
    goTo("PAGE_Commerces_Fiche");
    openOverlay("PAGE_ExternWebsite", kShop, platform::Effect::Fade, 400);
    // Halfway through the 400 ms fade: the header can already be read, but the overlay does not
    // count as shown and has no web view yet.
    host.advance(200);
    EXPECT_FALSE(host.scenes.isOverlay);
    EXPECT_TRUE(webViews().empty());
    EXPECT_TRUE(host.findText("FROMAGERIE LUCAS"));

    // Brings the total to 450 ms, past the end of the fade, which is when the web view appears.
    host.advance(250);
    EXPECT_TRUE(host.scenes.isOverlay);
    auto view = onlyWebView();
    ASSERT_TRUE(view);
    EXPECT_EQ(apptest::pageWebView(ctx.sys.scenes), view);
    EXPECT_EQ(host.natives.loads(*view), std::vector<std::string>{"https://www.fromagerie-lucas.example/"});
    // Below the header, the full width, down to the bottom of the content area.
    const auto b = view->bounds();
    EXPECT_DOUBLE_EQ(b.yMin, shell::statusBarHeight(ctx) + 50);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
    EXPECT_DOUBLE_EQ(b.width(), ctx.globals.W);
    // Touches do not reach the screen beneath.
    int touched = 0;
    // Counts touches on the first child of the screen beneath. The tap below lands inside the web
    // view's area, so any count above zero means that the overlay let it through.
    host.scenes.currentScene()->view()->child(0)->addTouchListener([&](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began) ++touched;
        return true;
    });
    host.tap(160, 300);
    EXPECT_EQ(touched, 0);
    shoot("web-overlay");

    closeByButton();
    EXPECT_FALSE(host.scenes.isOverlay);
    // The web view goes at once, at the start of the hide, while the overlay keeps its name for as
    // long as it fades.
    EXPECT_TRUE(view->isRemoved());
    EXPECT_FALSE(apptest::pageWebView(ctx.sys.scenes));
    EXPECT_EQ(host.scenes.overlayName(), "PAGE_ExternWebsite");
    host.advance(300);
    EXPECT_EQ(host.scenes.overlayName(), "");
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Commerces_Fiche");
}

TEST_F(ExternWebsite, ASecondOpeningBuildsAFreshOverlay) {
    goTo("PAGE_Commerces_Fiche");
    openOverlay("PAGE_ExternWebsite", kShop);
    host.advance(50);
    auto first = onlyWebView();
    ASSERT_TRUE(first);

    // Opened over the first one without closing it, so the replacement itself has to take the old
    // web view down.
    openOverlay("PAGE_ExternWebsite", {{"theURL", "https://www.fromagerie-lucas.example/rdv"},
                                       {"theTitle", "Prendre rendez-vous"}});
    host.advance(50);
    // The shared pointer keeps the handle usable after the removal, so it can still be asked.
    EXPECT_TRUE(first->isRemoved());
    auto second = onlyWebView();
    ASSERT_TRUE(second);
    // One address only: the new web view starts with its own page and never loads the first one's.
    EXPECT_EQ(host.natives.loads(*second),
              std::vector<std::string>{"https://www.fromagerie-lucas.example/rdv"});
    EXPECT_TRUE(host.findText("PRENDRE RENDEZ-VOUS"));
    EXPECT_FALSE(host.findText("FROMAGERIE LUCAS"));
    EXPECT_TRUE(host.scenes.isOverlay);
}

// `extra` is laid over kShop, so a case states only what it does with the icon.
struct IconCase {
    const char* name;
    platform::Params extra;
    bool pictogramShown;
};

class HeaderPictogram : public ExternWebsite, public ::testing::WithParamInterface<IconCase> {};

TEST_P(HeaderPictogram, ShownUnlessTheOpenerGivesAnIcon) {
    goTo("PAGE_Commerces_Fiche");
    platform::Params params = kShop;
    // Merges key by key: an empty object changes nothing, while a null value still puts the key
    // in.
    params.update(GetParam().extra);
    openOverlay("PAGE_ExternWebsite", params);
    host.advance(50);
    ASSERT_TRUE(overlayView());
    // Over a merchant page the header shows the merchants' pictogram.
    auto* picto = apptest::findImage(*overlayView(), "picto_cart");
    ASSERT_TRUE(picto);
    // The image is found in the tree in each case; what changes is whether it can be seen.
    EXPECT_EQ(host.isOnScreen(*picto), GetParam().pictogramShown);
}

// The presence of the key decides, not its value: null hides the pictogram just as a real picture
// name does.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderPictogram,
                         ::testing::Values(IconCase{"NoIcon", platform::Params::object(), true},
                                           IconCase{"EmptyText", {{"theIcon", ""}}, false},
                                           IconCase{"Picture", {{"theIcon", "picto_link.png"}}, false},
                                           IconCase{"Null", {{"theIcon", nullptr}}, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ExternWebsite, LoadsWebAddressesOnlyAndReportsTheOthersAsErrors) {
    goTo("PAGE_Commerces_Fiche");
    openOverlay("PAGE_ExternWebsite", {{"theURL", "HTTPS://Www.Example.org/Agenda"}, {"theTitle", "Agenda"}});
    host.advance(50);
    ASSERT_TRUE(onlyWebView());
    // The scheme is recognised in any case and handed on in small letters; the host and the path
    // keep their capitals.
    EXPECT_EQ(host.natives.loads(*onlyWebView()), std::vector<std::string>{"https://Www.Example.org/Agenda"});
    EXPECT_FALSE(host.currentAlert());

    for (const char* address :
         {"javascript:alert(document.cookie)", "file:///etc/passwd", "www.example.org", ""}) {
        // Each turn opens over the overlay left by the turn before, so finding a single web view
        // also shows that the previous one was removed.
        openOverlay("PAGE_ExternWebsite", {{"theURL", address}, {"theTitle", "Lien"}});
        host.advance(50);
        auto view = onlyWebView();
        ASSERT_TRUE(view) << address;
        // A refused address still gets its web view, which is simply never told to load anything.
        EXPECT_TRUE(host.natives.loads(*view).empty()) << address;
        auto alert = host.currentAlert();
        ASSERT_TRUE(alert) << address;
        EXPECT_EQ(alert->title, "Error!");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        // The alert is answered before the next turn, so that the one found there belongs to its
        // own address.
        EXPECT_TRUE(host.pressAlert("OK"));
        host.advance(20);
        // The overlay stays open and closes as usual.
        EXPECT_EQ(host.scenes.overlayName(), "PAGE_ExternWebsite");
    }
    // Without a title the header shows a dash.
    openOverlay("PAGE_ExternWebsite", {{"theURL", "https://www.example.org/"}});
    host.advance(50);
    EXPECT_TRUE(host.findText("-"));
}

TEST_F(ExternWebsite, ALoadErrorShowsItsMessageAndTheOverlayStays) {
    goTo("PAGE_Commerces_Fiche");
    openOverlay("PAGE_ExternWebsite", kShop);
    host.advance(50);
    auto view = onlyWebView();
    ASSERT_TRUE(view);
    // Stands in for the platform reporting a failed page. The alert takes the description word for
    // word and leaves out the code, -105.
    host.natives.emitLoadError(*view, -105, "net::ERR_NAME_NOT_RESOLVED",
                               "https://www.fromagerie-lucas.example/");
    host.advance(20);
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Error!");
    EXPECT_EQ(alert->message, "net::ERR_NAME_NOT_RESOLVED");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(host.pressAlert("OK"));
    host.advance(20);
    // Neither the error nor its alert takes the web view down, so the page can still navigate
    // afterwards.
    EXPECT_FALSE(view->isRemoved());
    // Addresses the page goes on to load raise nothing.
    host.natives.navigate(*view, "https://www.fromagerie-lucas.example/horaires");
    host.advance(50);
    EXPECT_FALSE(host.currentAlert());
    closeByButton();
    host.advance(300);
    EXPECT_EQ(host.scenes.overlayName(), "");
}

TEST_F(ExternWebsite, TheAddressesItLoadsAreLoggedWithoutTheirQuery) {
    std::vector<std::string> printed;
    // The sink writes into the local vector by reference, and collects all that is printed from
    // the navigation to the screen onwards.
    platform::setPrintSink([&printed](std::string_view line) { printed.emplace_back(line); });
    goTo("PAGE_Commerces_Fiche");
    openOverlay("PAGE_ExternWebsite", kShop);
    host.advance(50);
    auto view = onlyWebView();
    ASSERT_TRUE(view);
    // Carries both a query and a fragment: the log may keep the address up to /compte/ and nothing
    // from the question mark on.
    host.natives.navigate(*view,
                          "https://www.fromagerie-lucas.example/compte/?PHPSESSID=9f3c&mail=a%40b.fr#fin");
    host.advance(50);
    // Ends the capture before the lines are read, and before the vector the sink refers to goes
    // out of scope.
    platform::setPrintSink({});
    std::string all;
    for (const auto& line : printed) all += line + "\n";
    EXPECT_NE(all.find("https://www.fromagerie-lucas.example/compte/"), std::string::npos) << all;
    // Names, values and the fragment are looked for one by one, so a log line that masks only part
    // of them fails too.
    for (const char* hidden : {"PHPSESSID", "9f3c", "mail", "a%40b.fr", "#fin"})
        EXPECT_EQ(all.find(hidden), std::string::npos) << hidden << " in\n" << all;
}

TEST_F(ExternWebsite, LocalWebsiteShowsAResourcePageUnderTheScreensPictogram) {
    goTo("PAGE_YAller");
    openOverlay(
        "PAGE_LocalWebsite",
        {{"theURL", "html/yaller/parkings/parkings.html"}, {"theTitle", "Parkings"}, {"theIcon", ""}});
    host.advance(50);
    auto view = onlyWebView();
    ASSERT_TRUE(view);
    EXPECT_EQ(host.natives.loads(*view),
              std::vector<std::string>{"file://" + ctx.sys.files.path(platform::Dir::Resource,
                                                                      "html/yaller/parkings/parkings.html")});
    EXPECT_EQ(apptest::pageWebView(ctx.sys.scenes, "PAGE_LocalWebsite"), view);
    auto* picto = apptest::findImage(*overlayView(), "picto_mapmarker");
    ASSERT_TRUE(picto);
    EXPECT_TRUE(host.isOnScreen(*picto));
    EXPECT_FALSE(host.currentAlert());

    // A path that leaves the resource directory opens nothing.
    openOverlay("PAGE_LocalWebsite", {{"theURL", "../documents/app.sqlite"}, {"theTitle", "Parkings"}});
    host.advance(50);
    ASSERT_TRUE(onlyWebView());
    // As with a refused web address, the web view exists but stays empty and the alert tells the
    // user.
    EXPECT_TRUE(host.natives.loads(*onlyWebView()).empty());
    ASSERT_TRUE(host.currentAlert());
    EXPECT_EQ(host.currentAlert()->title, "Error!");
}

// ---- Android's system bars -------------------------------------------------------------------

struct BarsCase {
    const char* name;
    int apiLevel;
    const char* beneath;
    const char* overlay;
    // `before` is forced on the device ahead of the opening, `during` must hold from the first
    // moments of the show until the hide has ended, and `after` is what remains then.
    platform::SystemBarMode before, during, after;
};

// Not built on OverlayTest: each case makes its own harness, because the API level has to be given
// when the harness is created.
class SystemBars : public ::testing::TestWithParam<BarsCase> {};

TEST_P(SystemBars, WhileUpTheUsualModeThenTheModeOfTheScreenBeneath) {
    const BarsCase& c = GetParam();
    platform::HeadlessOptions options;
    options.apiLevel = c.apiLevel;
    apptest::AppHarness t(options);
    overlaytest::overStandIns(t);
    t.goTo(c.beneath);
    // Set after the navigation, so the case starts from this mode whatever the screen beneath
    // asked for on arriving.
    t.host.device.setSystemBarMode(c.before);
    t.openOverlay(c.overlay, kShop, platform::Effect::Fade, 400);
    // Only 10 ms into the fade: the mode changes when the show begins, not when it ends.
    t.host.advance(10);
    EXPECT_EQ(t.host.device.systemBarMode(), c.during);
    t.host.advance(500);
    EXPECT_EQ(t.host.device.systemBarMode(), c.during);
    t.host.scenes.hideOverlay(platform::Effect::Fade, 250);
    // 100 ms into a hide of 250: the overlay's mode still holds. The next step passes the end, and
    // only then is the mode of the screen beneath expected.
    t.host.advance(100);
    EXPECT_EQ(t.host.device.systemBarMode(), c.during);
    t.host.advance(300);
    EXPECT_EQ(t.host.device.systemBarMode(), c.after);
}

using Mode = platform::SystemBarMode;
// Over the home screen the bars go from low profile to immersive and back; over another screen
// they are immersive throughout. API level 18 stays in low profile, as Android has sticky
// immersive mode only from 19. The local page leaves the mode as it was, even over the home
// screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemBars,
    ::testing::Values(BarsCase{"OverHome", 30, "PAGE_Accueil", "PAGE_ExternWebsite", Mode::LowProfile,
                               Mode::ImmersiveSticky, Mode::LowProfile},
                      BarsCase{"OverAnotherScreen", 30, "PAGE_Commerces_Fiche", "PAGE_ExternWebsite",
                               Mode::ImmersiveSticky, Mode::ImmersiveSticky, Mode::ImmersiveSticky},
                      BarsCase{"OverAnotherScreenOnAnOldAndroid", 18, "PAGE_Commerces_Fiche",
                               "PAGE_ExternWebsite", Mode::LowProfile, Mode::LowProfile, Mode::LowProfile},
                      BarsCase{"LocalPageOverHome", 30, "PAGE_Accueil", "PAGE_LocalWebsite", Mode::Default,
                               Mode::Default, Mode::Default}),
    [](const auto& info) { return info.param.name; });

// System bar modes belong to Android, so a full show and hide on iOS must leave the device's
// default untouched.
TEST(SystemBarsElsewhere, AnAppleDeviceKeepsItsBars) {
    apptest::AppHarness t(apptest::device("iOS"));
    overlaytest::overStandIns(t);
    t.goTo("PAGE_Accueil");
    t.openOverlay("PAGE_ExternWebsite", kShop);
    t.host.advance(50);
    t.host.scenes.hideOverlay();
    t.host.advance(50);
    EXPECT_EQ(t.host.device.systemBarMode(), platform::SystemBarMode::Default);
}

}  // namespace
