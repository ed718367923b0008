// The demo edition lists the loyalty card nowhere; the desktop's `--full-edition` switch gives it a
// row of the side menu, which opens the card as any menu row opens its screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/FullEdition.h"
#include "shell/kit/Header.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"

namespace {

app::EditionConfig fullEdition() {
    app::EditionConfig edition;
    desktop::applyFullEdition(edition);
    return edition;
}

bool listsLoyaltyCard(const app::EditionConfig& edition) {
    const auto inMenu = std::any_of(
        edition.btnmenu.begin(), edition.btnmenu.end(),
        [](const app::MenuEntry& e) { return e.pageAdress == std::optional<std::string>("PAGE_Fidelite"); });
    const auto onTile = std::any_of(edition.btnaccueil.begin(), edition.btnaccueil.end(),
                                    [](const app::HomeTile& t) { return t.goto_ == "PAGE_Fidelite"; });
    return inMenu || onTile;
}

// The whole app of the full edition after the real start-up.
class FullEditionMenu : public apptest::AppTest {
  protected:
    FullEditionMenu() : AppTest(apptest::device(), fullEdition()) {}

    // Opens the side menu with its button, scrolls its list until the row shows and taps it.
    bool tapMenuRow(const std::string& label) {
        tap(22.5, 25 + shell::statusBarHeight(ctx));
        advance(600);
        return screentest::tapDrawnMenuRow(*this, label);
    }
};

TEST(LoyaltyCardListing, TheDemoEditionListsItNowhereAndTheFullEditionInItsMenu) {
    EXPECT_FALSE(listsLoyaltyCard(app::EditionConfig()));
    const app::EditionConfig full = fullEdition();
    EXPECT_TRUE(listsLoyaltyCard(full));
    EXPECT_EQ(full.hasfidelity, 1);
    ASSERT_FALSE(full.btnmenu.empty());
    EXPECT_EQ(full.btnmenu.back().name, "Autres villes") << "the last row stays last";
}

TEST_F(FullEditionMenu, ItsMenuRowOpensTheLoyaltyCard) {
    replies::serveStartup(net());
    assemble();
    launch();
    advance(6000);  // the splash, the gate, the home screen
    ASSERT_EQ(current(), "PAGE_Accueil");
    ASSERT_TRUE(tapMenuRow("FIDELITE"));
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Fidelite");
    EXPECT_TRUE(sees("Votre identifiant"));
    EXPECT_TRUE(sees("VALIDER"));
}

}  // namespace

TEST_F(FullEditionMenu, ItsMenuRowOpensTheCongressPass) {
    replies::serveStartup(net());
    host.reach().reachable = true;
    assemble();
    launch();
    advance(6000);
    ASSERT_EQ(current(), "PAGE_Accueil");
    ASSERT_TRUE(tapMenuRow("CONGRES"));
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Congres");
    EXPECT_TRUE(sees("LES CONGRÈS ET ÉVÈNEMENTS À VENIR"));
    EXPECT_TRUE(sees("Mon pass"));
}
