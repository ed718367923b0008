// The side menu's user block as the user sees it, signed out and signed in, and where each of its
// buttons leads: the menu closed first, then the login or sign-up overlay or the account screen.
#include <gtest/gtest.h>

#include "tests/screens/account/AccountTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

namespace accounttest {
namespace {

double listTop(const platform::TableView& list) {
    return list.y - list.height() / 2;
}

class SignedOutMenu : public AccountTest {};

TEST_F(SignedOutMenu, ShowsSignInAndSignUpAboveTheListWithNoThemeFetch) {
    openMenu();
    EXPECT_TRUE(sees("IDENTIFICATION"));
    EXPECT_TRUE(sees("SE CONNECTER"));
    EXPECT_TRUE(sees("S'INSCRIRE"));
    EXPECT_EQ(button("btn_useroptions"), nullptr);
    EXPECT_FALSE(ctx.session.isTaveloUserConnected);
    EXPECT_EQ(ctx.session.usertri, "0");
    EXPECT_TRUE(fetches().empty()) << "no account, no theme fetch";

    // The list starts under the block and reaches 10 points past the bottom of the screen.
    const auto& menu = apptest::sideMenu(ctx);
    const double blockBottom = menu.userBlock()->y + menu.userBlock()->height();
    EXPECT_NEAR(listTop(menuList()), blockBottom, 0.5);
    EXPECT_NEAR(menuList().height(), ctx.globals.H - blockBottom + 10, 0.5);
    EXPECT_TRUE(testsupport::matchesReference(host, "account/menu-signed-out"));
}

struct BlockButton {
    const char* label;
    const char* overlay;
};

void PrintTo(const BlockButton& b, std::ostream* os) {
    *os << b.overlay;
}

class SignedOutButtons : public SignedOutMenu, public ::testing::WithParamInterface<BlockButton> {};

TEST_P(SignedOutButtons, CloseTheMenuThenOpenTheirOverlayOverTheScreenShown) {
    openMenu();
    ASSERT_TRUE(apptest::sideMenu(ctx).isOpen());
    ASSERT_TRUE(tapText(GetParam().label));
    // The menu is closed at once: the stage back at 0, its catcher gone, its search field away.
    EXPECT_EQ(stageX(), 0);
    EXPECT_FALSE(apptest::sideMenu(ctx).isOpen());
    EXPECT_FALSE(apptest::sideMenu(ctx).catcher());
    EXPECT_LT(field().x, -900);
    advance(50);
    EXPECT_EQ(overlay(), GetParam().overlay);
    EXPECT_EQ(current(), "PAGE_Accueil") << "the overlay shows over the screen";
}

INSTANTIATE_TEST_SUITE_P(Overlays, SignedOutButtons,
                         ::testing::Values(BlockButton{"SE CONNECTER", "PAGE_Login"},
                                           BlockButton{"S'INSCRIRE", "PAGE_Inscription"}),
                         [](const ::testing::TestParamInfo<BlockButton>& info) {
                             return std::string(info.param.overlay);
                         });

class SignedInMenu : public AccountTest {
  protected:
    void configure() override {
        storedNom = "Martin";
        serveThemes({{"3", "Mode", true}, {"5", "Sport", false}});
        AccountTest::configure();
    }
};

TEST_F(SignedInMenu, TheStoredAccountShowsItsNameAndItsThemesAreFetchedAtStart) {
    EXPECT_TRUE(ctx.session.isTaveloUserConnected);
    EXPECT_EQ(ctx.session.usertri, "1") << "the stored flag";
    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("mail"), "lea@exemple.fr");
    advance(100);
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"3"}));

    openMenu();
    EXPECT_TRUE(sees("Léa Martin"));
    EXPECT_FALSE(sees("SE CONNECTER"));
    const auto& menu = apptest::sideMenu(ctx);
    const double blockBottom = menu.userBlock()->y + menu.userBlock()->height();
    EXPECT_NEAR(listTop(menuList()), blockBottom, 0.5);
    EXPECT_NEAR(menuList().height(), ctx.globals.H - blockBottom + 40, 0.5);
    EXPECT_TRUE(testsupport::matchesReference(host, "account/menu-signed-in"));
}

TEST_F(SignedInMenu, TheWholeRowOpensTheAccountScreenOnceTheMenuIsClosed) {
    // The name lies over the button: a tap on it is a tap on the row.
    openMenu();
    ASSERT_TRUE(tapText("Léa Martin"));
    EXPECT_EQ(stageX(), 0);
    EXPECT_FALSE(apptest::sideMenu(ctx).isOpen());
    advance(50);
    EXPECT_EQ(current(), "PAGE_UserOptions");
    EXPECT_TRUE(sees("MON COMPTE"));
}

TEST_F(SignedOutMenu, ASignInTurnsTheBlockAndASocialNameShowsWithItsLeadingBlank) {
    // After a social login the network's display name is the surname, the first name empty.
    signIn("Léa Martin", "", "lea@exemple.fr");
    openMenu();
    EXPECT_FALSE(sees("SE CONNECTER"));
    const platform::Text* name = host.findText("Léa Martin");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), " Léa Martin");
    EXPECT_NEAR(menuList().height(), ctx.globals.H - listTop(menuList()) + 40, 0.5);

    app::remove_user(ctx);
    advance(50);
    EXPECT_TRUE(sees("SE CONNECTER"));
    EXPECT_FALSE(sees("Léa Martin"));
}

TEST_F(SignedOutMenu, TheCityBlockStandsUnderTheUserBlock) {
    ctx.session.maville = "Selbrine";
    ctx.ports.sideMenu->addcitiesbtns();
    advance(50);
    openMenu();
    const auto& menu = apptest::sideMenu(ctx);
    EXPECT_TRUE(sees("CHANGER DE VILLE"));
    EXPECT_NEAR(menu.cityBlock()->y, menu.userBlock()->y + menu.userBlock()->height(), 0.5);
    EXPECT_NEAR(listTop(menuList()), menu.cityBlock()->y + menu.cityBlock()->height(), 0.5);
    ASSERT_TRUE(tapText("SE CONNECTER"));
    advance(50);
    EXPECT_EQ(overlay(), "PAGE_Login");
}

}  // namespace
}  // namespace accounttest
