// The account screen "MON COMPTE": its entries, where each leads, the sign-out, and the name it
// shows for the account signed in when it was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/BackKey.h"
#include "platform/display/Text.h"

#include "tests/screens/account/AccountTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

namespace accounttest {
namespace {

// Starts with an account already stored and one followed theme on the server, so the screen opens
// in its signed-in form.
class AccountScreen : public AccountTest {
  protected:
    void configure() override {
        // Set before the base configure(), which reads it to decide whether to store an account at
        // all.
        storedNom = "Martin";
        serveThemes({{"3", "Mode", true}});
        AccountTest::configure();
    }
    void open() {
        openMenu();
        ASSERT_TRUE(tapButton("btn_useroptions"));
        advance(100);
        ASSERT_EQ(current(), "PAGE_UserOptions");
    }
    // The texts of the screen from its heading down, as they stand on it.
    std::vector<std::string> pageTexts() const {
        std::vector<const platform::Text*> shown;
        // A std::function rather than a plain lambda, because it calls itself for the children of
        // each group.
        std::function<void(const platform::DisplayObject&)> collect = [&](const platform::DisplayObject& o) {
            if (o.kind() == platform::DisplayObject::Kind::Text && host.isOnScreen(o))
                shown.push_back(static_cast<const platform::Text*>(&o));
            if (o.isGroup())
                for (const auto& c : static_cast<const platform::Group&>(o).children()) collect(*c);
        };
        collect(*host.scenes.currentScene()->view());
        // Heights are compared in content coordinates, since each text's own position is relative
        // to its group. The stable sort keeps texts at the same height in tree order.
        std::stable_sort(shown.begin(), shown.end(), [](const platform::Text* a, const platform::Text* b) {
            return a->localToContent(0, 0).y < b->localToContent(0, 0).y;
        });
        std::vector<std::string> out;
        for (const platform::Text* t : shown) out.push_back(t->text());
        return out;
    }
};

TEST_F(AccountScreen, ListsItsEntriesInOrderWithTheAccountsName) {
    open();
    EXPECT_EQ(
        pageTexts(),
        (std::vector<std::string>{
            "MON COMPTE", "PERSONNALISATION", "Choisir mes thèmes",
            "Choisissez les thèmes qui vous intéressent : la liste des bons plans pourra ne montrer que "
            "les offres de ces thèmes.",
            "IDENTIFICATION", "Déconnexion",
            "Vous êtes connecté en tant que Léa Martin\nTouchez pour vous deconnecter"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "account/PAGE_UserOptions"));
}

TEST_F(AccountScreen, TheCloseButtonGoesHome) {
    open();
    tapCorner();
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(AccountScreen, ChoisirMesThemesSlidesToTheThemesScreen) {
    open();
    ASSERT_TRUE(tapText("Choisir mes thèmes"));
    // The new screen is already the current one while it slides in. The 400 ms that follow bring
    // the total to 600, enough for the slide to end.
    advance(200);
    EXPECT_EQ(current(), "PAGE_UserOptions2") << "sliding in";
    advance(400);
    EXPECT_TRUE(sees("CHOISIR MES THEMES"));
}

TEST_F(AccountScreen, ADragOverAnEntryScrollsInsteadOfRunningIt) {
    open();
    const platform::Text* entry = host.findText("Déconnexion");
    ASSERT_NE(entry, nullptr);
    const platform::Point at = entry->localToContent(0, 0);
    // Starts on the entry and moves 60 points straight up. The entry is the sign-out, so a drag
    // mistaken for a tap would show in the session and in the logout count.
    drag(at.x + 40, at.y, at.x + 40, at.y - 60, 300, 10);
    advance(600);
    EXPECT_EQ(current(), "PAGE_UserOptions");
    EXPECT_TRUE(ctx.session.isTaveloUserConnected) << "no sign-out";
    EXPECT_EQ(host.device.socialLogouts, 0);
}

TEST_F(AccountScreen, SignOutLeavesTheSocialNetworkTooGoesHomeAndANewLoginShowsTheNewName) {
    open();
    ASSERT_TRUE(tapText("Déconnexion"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(host.device.socialLogouts, 1);
    EXPECT_FALSE(ctx.session.isTaveloUserConnected);
    // The account's table itself is dropped, so the test asks the schema rather than the table;
    // `themes` stays but is emptied.
    EXPECT_TRUE(rows(app::kUserFile, "SELECT name FROM sqlite_master WHERE name = 'myuser'").empty());
    EXPECT_TRUE(rows(app::kUserFile, "SELECT * FROM themes").empty());
    // The name is put in when the screen is built. A kept screen would go on showing Léa Martin
    // after the next login.
    EXPECT_EQ(host.scenes.getScene("PAGE_UserOptions"), nullptr) << "discarded once left";
    openMenu();
    EXPECT_TRUE(sees("SE CONNECTER"));
    ASSERT_TRUE(tapText("SE CONNECTER"));
    advance(50);
    ASSERT_EQ(overlay(), "PAGE_Login");

    // The login overlay signs the next account in and goes.
    signIn("Roux", "Hugo", "hugo@exemple.fr");
    host.scenes.hideOverlay();
    advance(100);
    open();
    EXPECT_TRUE(sees("Vous êtes connecté en tant que Hugo Roux"));
    EXPECT_FALSE(sees("Léa Martin"));
}

TEST_F(AccountScreen, TheBackKeyGoesWhereThePreviousScreenSaid) {
    app::installBackKey(ctx);
    // The screen left for the account screen declared its return target; neither account screen
    // declares one of its own.
    host.scenes.returnTo = "PAGE_BonsPlans";
    open();
    ASSERT_TRUE(tapText("Choisir mes thèmes"));
    advance(600);
    ASSERT_EQ(current(), "PAGE_UserOptions2");
    // Back does not step to PAGE_UserOptions, the screen just left: the declared target wins.
    EXPECT_TRUE(pressKey("back"));
    advance(700);
    EXPECT_EQ(current(), "PAGE_BonsPlans");
}

}  // namespace
}  // namespace accounttest
