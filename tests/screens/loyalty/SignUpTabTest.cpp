// The loyalty sign-up tab: the service's page in a web view under the tab bar, its address with and
// without a stored member, its load errors, and the view following the side menu and going with the
// tab and the screen.
#include <gtest/gtest.h>

#include "screens/loyalty/SignUpPage.h"
#include "tests/screens/loyalty/LoyaltyTabs.h"

using namespace loyaltytest;

namespace {

class SignUpTab : public LoyaltyTabs {
  protected:
    std::string host_() const { return ctx.config.loyalty.signUpHost; }
    // Dereferences the view, so a test must first assert that signUpView() is not null.
    std::vector<std::string> loads() { return host.natives.loads(*screen()->signUpView()); }
};

// With the flag false the id is left out even though one is given. In the last case "&" becomes
// %26, "=" %3D, "#" %23, the space %20 and "é" its two UTF-8 bytes %C3%A9. Unescaped, the "&"
// would start a second whereFrom and the "#" would cut off the rest of the query.
TEST(SignUpAddress, TheMemberIdStaysOneValue) {
    const std::string h = "https://fid.example/";
    EXPECT_EQ(screens::loyalty::signUpAddress(h, false, "ADL7F3K2M9"), h + "fiche_formulaire_orvel_app.php?");
    EXPECT_EQ(screens::loyalty::signUpAddress(h, true, "ADL7F3K2M9"),
              h + "fiche_formulaire_orvel_app.php?&idAlpha=ADL7F3K2M9&whereFrom=taveloApp");
    EXPECT_EQ(
        screens::loyalty::signUpAddress(h, true, "AB&whereFrom=x#1 é"),
        h + "fiche_formulaire_orvel_app.php?&idAlpha=AB%26whereFrom%3Dx%231%20%C3%A9&whereFrom=taveloApp");
}

TEST_F(SignUpTab, WithoutAMemberTheSignUpFormUnderTheTabBar) {
    open();
    tapTab("Inscription");
    ASSERT_TRUE(screen()->signUpView());
    EXPECT_EQ(loads(), std::vector<std::string>{host_() + "fiche_formulaire_orvel_app.php?"});
    EXPECT_TRUE(host_().starts_with("https://")) << "the page travels encrypted";
    EXPECT_EQ(form(), nullptr) << "the sign-in form made way";
    const auto& view = *screen()->signUpView();
    const auto b = view.bounds();
    EXPECT_DOUBLE_EQ(b.xMin, 0);
    EXPECT_DOUBLE_EQ(b.yMin, screen()->contentTop());
    EXPECT_DOUBLE_EQ(b.xMax, ctx.globals.W);
    EXPECT_DOUBLE_EQ(b.yMax, ctx.globals.H);
}

TEST_F(SignUpTab, AMemberSeesTheirDetails) {
    // The member is stored before the screen opens, and the id contains "&" and "#" so that the
    // escaping is checked through the real tab as well.
    storeMember("AD&L7#F3");
    serveCards(ScriptedReply::ok(memberAnswer({collectiveCard("120")})));
    open();
    tapTab("Mes infos");
    ASSERT_TRUE(screen()->signUpView());
    EXPECT_EQ(loads(),
              std::vector<std::string>{
                  host_() + "fiche_formulaire_orvel_app.php?&idAlpha=AD%26L7%23F3&whereFrom=taveloApp"});
}

TEST_F(SignUpTab, ALoadErrorShowsItsMessageAndThePageStays) {
    open();
    tapTab("Inscription");
    // Kept in a variable so that the same view can be checked after the alert is closed.
    auto view = screen()->signUpView();
    ASSERT_TRUE(view);
    host.natives.emitLoadError(*view, -2, "net::ERR_NAME_NOT_RESOLVED", view->requestedUrl());
    advance(20);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Error!");
    EXPECT_EQ(alert()->message, "net::ERR_NAME_NOT_RESOLVED");
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"OK"});
    pressAlert("OK");
    advance(20);
    EXPECT_FALSE(view->isRemoved());
}

TEST_F(SignUpTab, ThePageFollowsTheMenuAndGoesWithTheTabAndTheScreen) {
    // The empty list answers the "Magasins" tab tapped further down.
    serveLoyaltyMerchants(ScriptedReply::ok("{}"));
    open();
    tapTab("Inscription");
    auto view = screen()->signUpView();
    ASSERT_TRUE(view);
    // Up to 200 the page moves exactly with the stage; beyond that it is placed 3000 further, so
    // 200 gives 200 but 201 gives 3201. The final 0 checks that it comes back.
    for (const auto& [stage, x] :
         std::vector<std::pair<double, double>>{{120, 120}, {200, 200}, {201, 3201}, {230, 3230}, {0, 0}}) {
        host.scenes.stageGroup().x = stage;
        advance(20);
        EXPECT_DOUBLE_EQ(view->x, x) << "stage at " << stage;
    }
    tapTab("Magasins");
    EXPECT_TRUE(view->isRemoved()) << "another tab removes the page at once";
    EXPECT_EQ(screen()->signUpView(), nullptr);

    tapTab("Inscription");
    // The earlier view is gone for good, so the second visit has to fetch the new one before
    // leaving the screen.
    view = screen()->signUpView();
    ASSERT_TRUE(view);
    goTo("PAGE_Accueil");
    EXPECT_TRUE(view->isRemoved()) << "leaving the screen removes it";
}

}  // namespace
