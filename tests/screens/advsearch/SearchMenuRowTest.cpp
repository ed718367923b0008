// The demo edition lists no way into the advanced search; the desktop's `--advanced-search` gives it
// a side-menu row, which opens the form as any menu row opens its screen, and after a return from a
// merchant page an entry by that row shows the form without results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "desktop/AdvancedSearchEntry.h"
#include "shell/kit/Header.h"
#include "tests/screens/advsearch/AdvancedSearchApp.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"

namespace {

using namespace advsearchtest;

// The menu writes its rows' names in capitals, letter by letter, its ASCII letters only.
constexpr const char* kRow = "RECHERCHE AVANCÉE";

app::EditionConfig withSearchRow() {
    app::EditionConfig edition;
    desktop::applyAdvancedSearch(edition);
    return edition;
}

bool listsTheSearch(const app::EditionConfig& edition) {
    return std::any_of(edition.btnmenu.begin(), edition.btnmenu.end(), [](const app::MenuEntry& e) {
        return e.pageAdress == std::optional<std::string>("PAGE_RechercheAvancee");
    });
}

class SearchMenuRow : public AdvancedSearchApp {
  protected:
    SearchMenuRow() : AdvancedSearchApp(withSearchRow(), true) {
        replies::serveStartup(net());
        launch();
        advance(6000);  // the splash, the gate, the home screen
    }

    // Opens the side menu with its button and taps the row.
    bool tapMenuRow(const std::string& label) {
        tap(22.5, 25 + shell::statusBarHeight(ctx));
        advance(600);
        return screentest::tapDrawnMenuRow(*this, label);
    }
};

TEST(SearchListing, TheDemoEditionListsItNowhereAndTheFlagAddsOneRowBeforeTheLast) {
    EXPECT_FALSE(listsTheSearch(app::EditionConfig()));
    const app::EditionConfig edition = withSearchRow();
    EXPECT_TRUE(listsTheSearch(edition));
    EXPECT_EQ(edition.btnmenu.size(), app::EditionConfig().btnmenu.size() + 1);
    EXPECT_EQ(edition.btnmenu.back().name, "Autres villes") << "the last row stays last";
}

TEST_F(SearchMenuRow, ItsRowOpensTheFormAndAfterAReturnShowsNoResults) {
    ASSERT_EQ(current(), "PAGE_Accueil");
    ASSERT_TRUE(tapMenuRow(kRow));
    advance(1000);
    ASSERT_EQ(current(), "PAGE_RechercheAvancee");
    EXPECT_TRUE(sees("RECHERCHE AVANCEE"));
    EXPECT_TRUE(sees("EFFECTUEZ VOTRE RECHERCHE"));
    EXPECT_TRUE(sees("Rechercher une enseigne :"));
    EXPECT_EQ(overlay(), "");

    // Back from a merchant page: the results reopen once.
    serve({replies::merchant({.as = "as1", .nom = "Alpha"})});
    ctx.session.maRecherche = {"Alpha", "", ""};
    ctx.session.backfromfiche = "toto";
    goTo("PAGE_Commerces_Fiche");
    host.scenes.gotoScene("PAGE_RechercheAvancee", {platform::Effect::SlideRight, 400});
    advance(1000);
    ASSERT_EQ(overlay(), "PAGE_Commerces_Search");
    ASSERT_EQ(net().countTo("json_search.php"), 1u);

    // Then home, and the menu row again: the form alone.
    pressKey("back");
    advance(800);
    ASSERT_EQ(current(), "PAGE_Accueil");
    ASSERT_TRUE(tapMenuRow(kRow));
    advance(1000);
    EXPECT_EQ(current(), "PAGE_RechercheAvancee");
    EXPECT_EQ(overlay(), "");
    EXPECT_EQ(net().countTo("json_search.php"), 1u);
}

}  // namespace
