// The location map overlay: the page it writes, the map it shows on each platform, the marker's
// delay and the directions buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/kit/Header.h"
#include "shell/overlays/Directions.h"
#include "shell/overlays/MapPage.h"
#include "shell/overlays/PAGE_Commerces_Map.h"
#include "tests/screens/OverlayTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using overlaytest::OverlayTest;

namespace {

// Opens the map overlay for two sample places and checks what reaches the system: the written
// map.html, the web or native map view, the marker and the directions address. Fixtures choose the
// platform, since Android devices and simulators get a web page while an iOS device gets a native
// map view. The clock is advanced by hand, so the fade of 400 ms and the marker's delay of one
// second can be checked on either side. In this first place the latitude is text and the longitude
// a number, and both forms have to be read.
const platform::Params kMerchant = {{"latitude", "45.56462"},
                                    {"longitude", 5.91783},
                                    {"nom", "FROMAGERIE LUCAS"},
                                    {"adresse", "4 rue des Halles"},
                                    {"cp", "73420"},
                                    {"ville", "Selbrine"},
                                    {"asnumber", "118"},
                                    {"tel", "0199001234"}};
// The other shape of place: the address is one adrcomplete text in place of adresse, cp and ville,
// and there is no asnumber or tel.
const platform::Params kVenue = {{"latitude", "45.5671"},
                                 {"longitude", "5.9204"},
                                 {"nom", "Concert d'été au kiosque"},
                                 {"adrcomplete", "Kiosque du parc du Verney, 73420 Selbrine"}};

// Reads in binary so that line endings reach the comparison unchanged. A missing file gives an
// empty string, which then shows up as a page that differs from its fixture.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(TAVELO_SOURCE_DIR) + "/tests/screens/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Compares a page with its fixture; on a difference the page is written beside the build's
// screenshots so that the two can be compared.
void expectFixture(const std::string& page, const std::string& name) {
    const std::string expected = fixture(name);
    if (page == expected) return;
    const std::string out = std::string(TAVELO_BUILD_DIR) + "/screenshots/" + name + ".actual";
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    std::ofstream(out, std::ios::binary) << page;
    // Not fatal, so the rest of the calling test still runs and reports.
    ADD_FAILURE() << "the page differs from tests/screens/fixtures/" << name << "; it was written to " << out;
}

// Opens the overlay on the default device of OverlayTest and lets the fade finish, so its tests
// look at a settled screen.
class AndroidMap : public OverlayTest {
  protected:
    void open(const platform::Params& commerce) {
        openOverlay("PAGE_Commerces_Map", {{"commerce", commerce}}, platform::Effect::Fade, 400);
        // 50 ms more than the 400 ms fade.
        host.advance(450);
    }
    // Null unless there is exactly one web view, so asserting on the result also catches a view
    // left over from an earlier opening.
    std::shared_ptr<platform::WebView> mapView() {
        auto views = webViews();
        return views.size() == 1 ? views.front() : nullptr;
    }
    std::string tmp(const std::string& name) const {
        return ctx.sys.files.path(platform::Dir::Temporary, name);
    }
};

TEST_F(AndroidMap, WritesThePageOfAMerchantAndShowsItInTheMapArea) {
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    const auto page = ctx.sys.files.read(platform::Dir::Temporary, "map.html");
    ASSERT_TRUE(page);
    expectFixture(*page, "map-merchant.html");

    auto view = mapView();
    ASSERT_TRUE(view);
    EXPECT_EQ(host.natives.loads(*view), std::vector<std::string>{"file://" + tmp("map.html")});
    // The view the overlay keeps must be the very one on screen, as closing relies on that
    // reference to remove it.
    EXPECT_EQ(apptest::mapView(ctx.sys.scenes), view);
    // Between the header with its sub-title bar and the 100-point button panel, full width.
    const double sb = shell::statusBarHeight(ctx);
    // Height left for the map is H - 100 - (status bar + 70): the header and sub-title bar above,
    // the button panel below.
    const auto b = view->bounds();
    EXPECT_DOUBLE_EQ(b.yMin, sb + 70);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H - 100);
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.xMax, ctx.globals.W);
    for (const char* text : {"FROMAGERIE LUCAS", "LOCALISATION DE VOTRE COMMERCE", "A PIEDS", "EN VOITURE"})
        EXPECT_TRUE(host.findText(text)) << text;
    // The web view's stand-in shows its page's address, in a temporary folder of its own each run.
    EXPECT_TRUE(testsupport::matchesReference(host, "map-overlay-android",
                                              {.ignored = {{0, b.yMin, b.width(), 40}}}));
}

TEST_F(AndroidMap, WritesThePageOfAnEventVenue) {
    goTo("PAGE_Commerces_Fiche");
    open(kVenue);
    const auto page = ctx.sys.files.read(platform::Dir::Temporary, "map.html");
    ASSERT_TRUE(page);
    expectFixture(*page, "map-venue.html");
}

// The second opening comes without closing the first, so the overlay has to replace both the file
// and the view by itself.
TEST_F(AndroidMap, EachOpeningReplacesThePageOfTheLastOne) {
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    open(kVenue);
    // Compares with the page generated directly from the venue, so any trace of the merchant's
    // page would fail. A missing file fails as well, since an empty optional does not equal a
    // string.
    EXPECT_EQ(ctx.sys.files.read(platform::Dir::Temporary, "map.html"),
              shell::mapPageHtml(shell::readMapPlace(kVenue), ctx.config.maptoken));
    ASSERT_TRUE(mapView());
    EXPECT_TRUE(host.findText("CONCERT D'ÉTÉ AU"));
    EXPECT_FALSE(host.findText("FROMAGERIE"));
}

// Covers two ways to end up without a fresh page: a place that has no usable coordinates, and a
// file that cannot be written. Both must load the resource page, because an old map.html would
// show the previous merchant's location.
TEST_F(AndroidMap, WithoutAFreshPageTheResourcePageIsShownNeverAStaleOne) {
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    host.scenes.hideOverlay();
    host.advance(50);

    // A place without coordinates: the earlier page is gone and the resource page stands in.
    platform::Params noCoordinates = kVenue;
    // Text that is not a number counts as no latitude; the longitude of the copy stays valid, so
    // one bad coordinate is enough.
    noCoordinates["latitude"] = "inconnue";
    open(noCoordinates);
    EXPECT_FALSE(ctx.sys.files.exists(platform::Dir::Temporary, "map.html"));
    ASSERT_TRUE(mapView());
    const std::string resourcePage = ctx.sys.files.path(platform::Dir::Resource, "map.html");
    EXPECT_EQ(host.natives.loads(*mapView()), std::vector<std::string>{"file://" + resourcePage});
    host.scenes.hideOverlay();
    host.advance(50);

    // The page cannot be written (nor the old one deleted): a folder holds its name.
    ASSERT_TRUE(
        ctx.sys.files.write(platform::Dir::Temporary, "map.html/stale.html", "<p>ancienne carte</p>"));
    // The merchant has valid coordinates, so the resource page seen next can only be due to the
    // failed write. The overlay's texts do not depend on the file and still name the merchant.
    open(kMerchant);
    ASSERT_TRUE(mapView());
    EXPECT_EQ(host.natives.loads(*mapView()), std::vector<std::string>{"file://" + resourcePage});
    EXPECT_TRUE(host.findText("FROMAGERIE LUCAS"));
}

// The close happens in two stages. The map view and its reference go at once and isOverlay turns
// false, while the overlay keeps its name until the fade has run out.
TEST_F(AndroidMap, TheCloseButtonRemovesTheMapAndFadesTheOverlayOut) {
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    ASSERT_TRUE(host.scenes.isOverlay);
    host.tap(ctx.globals.W - 30, shell::statusBarHeight(ctx) + 25);
    EXPECT_TRUE(webViews().empty());
    EXPECT_FALSE(apptest::mapView(ctx.sys.scenes));
    EXPECT_FALSE(host.scenes.isOverlay);
    EXPECT_EQ(host.scenes.overlayName(), "PAGE_Commerces_Map");  // fading out
    host.advance(450);
    EXPECT_EQ(host.scenes.overlayName(), "");
}

TEST(SimulatorMap, ShowsTheWebPageOnEitherPlatform) {
    for (const char* platformName : {"iOS", "Android"}) {
        apptest::AppHarness t(apptest::device(platformName, 30, true));
        overlaytest::overStandIns(t);
        t.goTo("PAGE_Commerces_Fiche");
        t.openOverlay("PAGE_Commerces_Map", {{"commerce", kMerchant}});
        t.host.advance(50);
        EXPECT_TRUE(t.host.native.mapViews().empty()) << platformName;
        ASSERT_EQ(t.webViews().size(), 1u) << platformName;
        EXPECT_TRUE(t.ctx.sys.files.exists(platform::Dir::Temporary, "map.html")) << platformName;
    }
}

// Same overlay on an iOS device. Unlike the Android fixture, open() does not advance the clock,
// because these tests measure time from the opening.
class IosMap : public OverlayTest {
  protected:
    IosMap() : OverlayTest(apptest::device("iOS")) {}
    void open(const platform::Params& commerce) {
        openOverlay("PAGE_Commerces_Map", {{"commerce", commerce}}, platform::Effect::Fade, 400);
    }
};

// A place with the two marker texts expected for it. The merchant's subtitle is put together as
// address, line break, then "cp - ville"; the venue's is its adrcomplete text unchanged.
struct MarkerCase {
    platform::Params commerce;
    std::string title, subtitle;
};

class IosMarker : public IosMap, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(IosMarker, TheMarkerComesOneSecondAfterTheMap) {
    goTo("PAGE_Commerces_Fiche");
    open(GetParam().commerce);
    host.advance(20);
    EXPECT_TRUE(webViews().empty());
    auto maps = host.native.mapViews();
    ASSERT_EQ(maps.size(), 1u);
    auto map = maps.front();
    EXPECT_EQ(apptest::mapView(ctx.sys.scenes), map);
    const auto place = shell::readMapPlace(GetParam().commerce);
    // Both parameter places have coordinates, so the optionals can be dereferenced here.
    EXPECT_DOUBLE_EQ(map->centerLatitude(), *place.latitude);
    EXPECT_DOUBLE_EQ(map->centerLongitude(), *place.longitude);
    EXPECT_EQ(map->mapType(), "standard");
    // The native map needs no page, so none may be written.
    EXPECT_FALSE(ctx.sys.files.exists(platform::Dir::Temporary, "map.html"));

    // The clock stands at 20 + 960 = 980 ms, just short of the second; the 40 ms that follow bring
    // it to 1020 ms and the marker must be there.
    host.advance(960);
    EXPECT_TRUE(map->markers().empty());
    host.advance(40);
    ASSERT_EQ(map->markers().size(), 1u);
    EXPECT_EQ(map->markers()[0].title, GetParam().title);
    EXPECT_EQ(map->markers()[0].subtitle, GetParam().subtitle);
    EXPECT_DOUBLE_EQ(map->markers()[0].latitude, *place.latitude);
}

INSTANTIATE_TEST_SUITE_P(Places, IosMarker,
                         ::testing::Values(MarkerCase{kMerchant, "FROMAGERIE LUCAS",
                                                      "4 rue des Halles\n73420 - Selbrine"},
                                           MarkerCase{kVenue, "Concert d'été au kiosque",
                                                      "Kiosque du parc du Verney, 73420 Selbrine"}));

// Closes at 500 ms and then runs well past the moment the marker was due. The pending timer has to
// be cancelled or ignored, since the map it would mark is already removed.
TEST_F(IosMap, ClosingWithinASecondPutsNoMarkerOnTheRemovedMap) {
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    host.advance(500);
    auto maps = host.native.mapViews();
    ASSERT_EQ(maps.size(), 1u);
    // This reference keeps the view object alive after its removal, so its state and markers can
    // still be read.
    auto map = maps.front();
    EXPECT_TRUE(host.pressKey("back"));
    EXPECT_TRUE(map->isRemoved());
    EXPECT_FALSE(apptest::mapView(ctx.sys.scenes));
    host.advance(2000);
    EXPECT_TRUE(map->markers().empty());
    EXPECT_EQ(host.scenes.overlayName(), "");
}

// ---- Directions ----------------------------------------------------------------------------------

struct DirectionsCase {
    std::string name;
    std::string platformName;
    bool simulator;
    bool walking;
    bool googleMapsApp;                // whether the Google Maps app can be opened
    std::vector<std::string> tried;    // every address asked for, in order
    // Without a value the test demands that no alert appears at all.
    std::optional<std::string> alert;  // the walking alert's button pressed
};

class Directions : public ::testing::TestWithParam<DirectionsCase> {};

// The same numbers as the injected fix and the merchant's coordinates, written as the addresses
// must carry them. Change one and the other has to follow.
const char* kFrom = "45.5601,5.9102";
const char* kTo = "45.56462,5.91783";

// Opens the overlay for one platform and mode, taps a directions button, answers the alert if one
// is expected, and compares the whole list of addresses asked for. Comparing the list, not just
// the last entry, also proves the order of the attempts and that nothing further was tried.
TEST_P(Directions, OpensTheAddressOfThePlatformAndMode) {
    const DirectionsCase& c = GetParam();
    apptest::AppHarness t(apptest::device(c.platformName, 30, c.simulator));
    overlaytest::overStandIns(t);
    std::vector<std::string> tried;
    // Records each address before answering. Only the comgooglemaps scheme can be refused, which
    // stands for a phone without that app; other addresses are accepted.
    t.host.device.canOpenAnswer = [&](const std::string& url) {
        tried.push_back(url);
        return url.rfind("comgooglemaps:", 0) == 0 ? c.googleMapsApp : true;
    };
    t.goTo("PAGE_Commerces_Fiche");
    t.openOverlay("PAGE_Commerces_Map", {{"commerce", kMerchant}});
    t.host.advance(50);
    // The position comes after the overlay opened: the button reads the latest fix.
    t.host.device.injectLocation(45.5601, 5.9102);
    t.host.advance(20);

    const double W = t.ctx.globals.W, H = t.ctx.globals.H;
    // Walking is the left half of the panel and driving the right; H - 50 is the middle of its 100
    // points.
    t.host.tap(c.walking ? W / 4 : W * 3 / 4, H - 50);
    t.host.advance(20);
    if (c.alert) {
        auto alert = t.host.currentAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, shell::kWalkingAlertTitle);
        EXPECT_EQ(alert->message, shell::kWalkingAlertMessage);
        EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Installer", "Continuer sans"}));
        EXPECT_TRUE(t.host.pressAlert(*c.alert));
        // The chosen button's address is asked for after the press, so the clock must move before
        // tried is compared.
        t.host.advance(20);
    } else {
        EXPECT_FALSE(t.host.currentAlert());
    }
    EXPECT_EQ(tried, c.tried);
    // Leaving for directions does not close the map.
    EXPECT_EQ(t.host.scenes.overlayName(), "PAGE_Commerces_Map");
}

std::string with(const std::string& prefix, const std::string& suffix) {
    return prefix + "saddr=" + kFrom + "&daddr=" + kTo + suffix;
}

// On iOS without the Google Maps app the two modes part: driving falls through to Apple's maps
// with no question, while walking first shows the alert and goes on according to the button
// pressed. The first entry of such a case is the refused attempt. Android asks for a web address
// straight away, so googleMapsApp has no effect there.
INSTANTIATE_TEST_SUITE_P(
    Cases, Directions,
    ::testing::Values(
        DirectionsCase{"AndroidWalking",
                       "Android",
                       false,
                       true,
                       true,
                       {with("http://maps.google.com/maps?", "&dirflg=w")},
                       std::nullopt},
        DirectionsCase{"AndroidDriving",
                       "Android",
                       false,
                       false,
                       true,
                       {with("http://maps.google.com/maps?", "&dirflg=d")},
                       std::nullopt},
        DirectionsCase{"IosWalkingWithTheApp",
                       "iOS",
                       false,
                       true,
                       true,
                       {with("comgooglemaps://?", "&directionsmode=walking")},
                       std::nullopt},
        DirectionsCase{"IosDrivingWithTheApp",
                       "iOS",
                       false,
                       false,
                       true,
                       {with("comgooglemaps://?", "&dirflg=d")},
                       std::nullopt},
        DirectionsCase{"IosDrivingWithoutTheApp",
                       "iOS",
                       false,
                       false,
                       false,
                       {with("comgooglemaps://?", "&dirflg=d"), with("http://maps.apple.com/?", "&dirflg=d")},
                       std::nullopt},
        DirectionsCase{"IosWalkingWithoutTheAppInstalls",
                       "iOS",
                       false,
                       true,
                       false,
                       {with("comgooglemaps://?", "&directionsmode=walking"),
                        "https://apps.apple.com/fr/app/google-maps/id585027354?l=fr"},
                       "Installer"},
        DirectionsCase{"IosWalkingWithoutTheAppGoesOn",
                       "iOS",
                       false,
                       true,
                       false,
                       {with("comgooglemaps://?", "&directionsmode=walking"),
                        with("http://maps.apple.com/?", "&dirflg=w")},
                       "Continuer sans"},
        // The simulator follows the Apple rule, whatever platform it plays, and keeps the
        // edition's point as the user's position.
        DirectionsCase{"SimulatorWalking",
                       "Android",
                       true,
                       true,
                       true,
                       {std::string("comgooglemaps://?saddr=61.10078883158897,5.712890625&daddr=") + kTo +
                        "&directionsmode=walking"},
                       std::nullopt}),
    [](const auto& info) { return info.param.name; });

// No location is injected, so saddr must be the edition's own point instead of an empty value.
// Analytics is switched on both in the configuration and on the device before the screens open.
TEST_F(AndroidMap, WithoutAFixDirectionsStartFromTheEditionsPointAndAreCounted) {
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    goTo("PAGE_Commerces_Fiche");
    open(kMerchant);
    host.tap(ctx.globals.W * 3 / 4, ctx.globals.H - 50);
    ASSERT_EQ(host.device.openedUrls.size(), 1u);
    EXPECT_EQ(host.device.openedUrls[0],
              std::string("http://maps.google.com/maps?saddr=61.10078883158897,5.712890625&daddr=") + kTo +
                  "&dirflg=d");
    ASSERT_FALSE(host.device.analyticsLog().empty());
    // Only the latest event is compared, so events logged earlier while the screens opened do not
    // disturb the check.
    const auto& event = host.device.analyticsLog().back();
    EXPECT_EQ(event.name, "select_content");
    EXPECT_EQ(event.params.at("content_type"), "Bouton Carte");
    EXPECT_EQ(event.params.at("item_id"), "Y aller en voiture");
}

}  // namespace
