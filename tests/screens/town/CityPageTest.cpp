// The city page: its title, its two tabs and the information page in a web view that follows the
// sliding stage and never outlives the page.
#include <gtest/gtest.h>

#include "tests/screens/town/TownPages.h"
#include "tests/support/ScreenshotCheck.h"

using namespace towntest;

namespace {

// Runs the whole app and reads the result from outside: openCity() builds the page, advance()
// moves time on, and webViews() lists the native views still alive. The page opens its information
// view by a timer, so the waits in these tests decide what exists at each check. The parameterised
// suites derive from CityPage to use the same helpers, and what a case changes in the options must
// be set before openCity().
class CityPage : public TownTest {
  protected:
    std::string infoPage() const {
        return ctx.config.RequestFolder() + "page_ville_webviewinfo.php?cityCode=" + ctx.config.citycode;
    }
};

struct TitleCase {
    std::optional<std::string> ville;
    std::string title;
};

class CityTitle : public CityPage, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(CityTitle, HeaderAndSubtitleShowTheTownNameUpperCasedAndCut) {
    // A missing name becomes an empty string here, which replaces the "Selbrine" that TownApp's
    // constructor put in the options.
    ctx.options.infoville.ville = GetParam().ville.value_or("");
    openCity();
    EXPECT_TRUE(sees(GetParam().title)) << ::testing::PrintToString(texts());
    // The bar writes its text in capitals.
    EXPECT_TRUE(sees("TOUTES LES INFOS SUR " + GetParam().title)) << ::testing::PrintToString(texts());
}

// A name of exactly 20 bytes, such as Saint-Aubin-les-Vign, is shown whole. Only a longer one is
// cut, and its three dots come on top of what is kept.
INSTANTIATE_TEST_SUITE_P(Names, CityTitle,
                         ::testing::Values(TitleCase{"Selbrine", "SELBRINE"},
                                           // 21 bytes: cut at 20.
                                           TitleCase{"Selbrine-sur-Calvenne", "SELBRINE-SUR-CALVENN..."},
                                           TitleCase{"Saint-Aubin-les-Vign", "SAINT-AUBIN-LES-VIGN"},
                                           // The 20th byte would split "é": cut at 19.
                                           TitleCase{"Saint-Aubin-lès-Vigne", "SAINT-AUBIN-LÈS-VIG..."},
                                           // No town name in the options.
                                           TitleCase{std::nullopt, "-"}));

TEST_F(CityPage, TheInformationPageOpensHalfASecondAfterTheBuild) {
    // Stops 50 ms short of the half second; the next 100 ms carry the clock to 550 and past it.
    openCity(450);
    EXPECT_EQ(current(), "PAGE_LaVille");
    EXPECT_TRUE(webViews().empty());
    advance(100);
    ASSERT_EQ(webViews().size(), 1u);
    auto web = webViews().front();
    // By GET, with the city code alone.
    EXPECT_EQ(host.natives.loads(*web), std::vector<std::string>{infoPage()});
    EXPECT_EQ(cityPage()->webView(), web);
    const auto b = web->bounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    // The view starts under the tab bar: 50 points of header plus 20 and 30 below it, after the
    // status bar.
    EXPECT_DOUBLE_EQ(b.yMin, tabsBottom());
    EXPECT_DOUBLE_EQ(b.xMax, ctx.globals.W);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");

    // Its own links load inside it: nothing is handed to the system.
    host.natives.navigate(*web, "https://www.selbrine.example/mairie.html");
    advance(50);
    EXPECT_TRUE(host.device.openedUrls.empty());

    host.natives.emitLoadError(*web, -1009, "The Internet connection appears to be offline.", infoPage());
    advance(50);
    auto a = alert();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->title, "Error!");
    EXPECT_EQ(a->message, "The Internet connection appears to be offline.");
    EXPECT_EQ(a->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(pressAlert("OK"));
    // A failed load only raises the alert; the view stays once it is closed.
    EXPECT_FALSE(web->isRemoved());
}

TEST_F(CityPage, LeavingWithinHalfASecondLeavesNoWebView) {
    openCity(300);
    // The opening is still pending at 300 ms. tapBack() itself runs 600 ms, so the due time passes
    // while the page goes, and the wait after it would show a late view.
    tapBack();
    EXPECT_EQ(current(), "PAGE_Accueil");
    advance(1000);
    EXPECT_TRUE(webViews().empty());
}

TEST_F(CityPage, TheTabsOpenAfreshAndLeavingRemovesTheWebView) {
    net().on(app::kCityPhotoScript, ScriptedReply::ok(photoList({})));
    openCity();
    ASSERT_EQ(webViews().size(), 1u);
    // Holding the pointer keeps the removed view readable, and keeps its address from being
    // reused, so the comparison with the second view means something.
    auto first = webViews().front();

    // A press on the selected tab opens it anew.
    pressTab("Informations");
    // pressTab() advances 1 ms only, so a pressed tab opens its view without the half-second wait
    // of the first opening.
    ASSERT_EQ(webViews().size(), 1u);
    EXPECT_TRUE(first->isRemoved());
    auto second = webViews().front();
    EXPECT_NE(second, first);

    // Photos clears the information page.
    pressTab("Photos");
    advance(100);
    EXPECT_TRUE(webViews().empty());
    EXPECT_EQ(cityPage()->webView(), nullptr);
    EXPECT_EQ(net().countTo(app::kCityPhotoScript), 1u);

    pressTab("Informations");
    ASSERT_EQ(webViews().size(), 1u);
    // Going back to Informations discards the gallery, as Photos discarded the web view.
    EXPECT_EQ(gallery(), nullptr);
    tapBack();
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_TRUE(webViews().empty());
}

struct OffsetCase {
    double stage, left;
};

class CityWebviewPlacement : public CityPage, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(CityWebviewPlacement, TheLeftEdgeFollowsTheStageUpTo200Points) {
    openCity();
    ASSERT_EQ(webViews().size(), 1u);
    host.scenes.stageGroup().x = GetParam().stage;
    advance(20);
    EXPECT_DOUBLE_EQ(webViews().front()->bounds().xMin, GetParam().left);
    // Returning to 0 shows that the shift is worked out from the stage each time and does not add
    // up.
    host.scenes.stageGroup().x = 0;
    advance(20);
    EXPECT_DOUBLE_EQ(webViews().front()->bounds().xMin, 0);
}

// Up to and including 200 the left edge equals the stage's x. Beyond that 3000 is added, so 201
// gives 3201, far past the right edge of the screen.
INSTANTIATE_TEST_SUITE_P(Offsets, CityWebviewPlacement,
                         ::testing::Values(OffsetCase{0, 0}, OffsetCase{200, 200}, OffsetCase{201, 3201},
                                           OffsetCase{230, 3230}));

TEST_F(CityPage, DraggingTheSideMenuOpenTakesTheWebViewOutOfSight) {
    openCity();
    ASSERT_EQ(webViews().size(), 1u);
    const double y = ctx.globals.H / 2;
    drag(20, y, 220, y, 300, 10);
    advance(600);
    ASSERT_TRUE(ctx.ports.sideMenu->isOpen());
    EXPECT_GE(webViews().front()->bounds().xMin, ctx.globals.W);
    // With the menu open, the back key closes it and the page stays, so its web view slides back
    // to 0.
    pressKey("back");
    advance(600);
    EXPECT_DOUBLE_EQ(webViews().front()->bounds().xMin, 0);
}

TEST_F(CityPage, Screenshot) {
    openCity();
    EXPECT_TRUE(testsupport::matchesReference(host, "town/city-informations"));
}

}  // namespace
