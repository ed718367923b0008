// The contest page: the edition site's contest address whatever town is chosen, its header in the
// edition's main colour, the web view centred on the sliding stage and removed as the page goes.
#include <gtest/gtest.h>

#include "tests/screens/town/TownPages.h"
#include "tests/support/ScreenshotCheck.h"

using namespace towntest;

namespace {

// Opens the contest page afresh in each test and keeps its single web view in `web`, through which
// the tests read the address, the bounds and the removal. The shared pointer matters after
// leaving, when webViews() no longer lists the view. Anything the page should take into account,
// such as the chosen town, is set before open().
class ContestPage : public TownTest {
  protected:
    void open() {
        host.scenes.removeScene("PAGE_JeuxConcours", true);
        host.scenes.gotoScene("PAGE_JeuxConcours", {platform::Effect::None, 0});
        advance(100);
        ASSERT_EQ(webViews().size(), 1u);
        web = webViews().front();
    }
    std::shared_ptr<platform::WebView> web;
};

TEST_F(ContestPage, LoadsTheEditionsContestAddressWhateverTownIsChosen) {
    ctx.session.maville = "Varonne";
    open();
    EXPECT_TRUE(sees("JEUX CONCOURS"));
    EXPECT_EQ(host.natives.loads(*web),
              std::vector<std::string>{"https://selbrine.tavelo-app.fr/jeux-concours/index-mobil.html"});
    const auto b = web->bounds();
    EXPECT_DOUBLE_EQ(b.yMin, headerBottom());
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
    // The width is taken as a difference because the view is placed by its centre, which moves
    // with the stage.
    EXPECT_DOUBLE_EQ(b.xMax - b.xMin, ctx.globals.W);
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");

    // Every link loads inside the view.
    host.natives.navigate(*web, "https://www.partenaire.example/reglement.html");
    advance(50);
    EXPECT_TRUE(host.device.openedUrls.empty());
    EXPECT_FALSE(web->isRemoved());

    host.natives.emitLoadError(*web, -1009, "offline", "https://selbrine.tavelo-app.fr/");
    advance(50);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Error!");
    EXPECT_EQ(alert()->message, "offline");
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"OK"});
}

TEST_F(ContestPage, TheViewsCentreFollowsTheStage) {
    open();
    // The centre shifts by the full offset even at 230, without the jump the city page's view
    // makes beyond 200. The last 0 checks the way back.
    for (double offset : {0.0, 230.0, 0.0}) {
        host.scenes.stageGroup().x = offset;
        advance(20);
        EXPECT_DOUBLE_EQ(web->x, ctx.globals.W / 2 + offset) << offset;
    }
}

TEST_F(ContestPage, LeavingRemovesTheView) {
    open();
    tapBack();
    EXPECT_EQ(current(), "PAGE_Accueil");
    // The kept pointer tells that the view itself was removed, the empty list that no other took
    // its place.
    EXPECT_TRUE(web->isRemoved());
    EXPECT_TRUE(webViews().empty());
}

TEST_F(ContestPage, Screenshot) {
    open();
    EXPECT_TRUE(testsupport::matchesReference(host, "town/contest"));
}

}  // namespace
