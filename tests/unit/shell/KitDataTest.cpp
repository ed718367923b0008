#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/MenuLists.h"
#include "app/kit/Schema.h"
#include "platform/headless/HeadlessHost.h"
#include "screens/ScreenTable.h"
#include "shell/kit/Scenes.h"
#include "shell/kit/Sets.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

using app::lastbtnpos;

app::MenuEntry menuEntry(std::string page) {
    app::MenuEntry e;
    e.name = page;
    e.pageAdress = std::move(page);
    return e;
}

struct PosCase {
    std::string kind, target, side;
    std::size_t expected;
};

class LastBtnPosTest : public ::testing::TestWithParam<PosCase> {
  protected:
    LastBtnPosTest() {
        // The header row first (no target), "PAGE_Commerces" at indexes 2 and 6.
        glob.btnmenu = {app::MenuEntry{},
                        menuEntry("PAGE_Accueil"),
                        menuEntry("PAGE_Commerces"),
                        menuEntry("PAGE_Actualites"),
                        menuEntry("PAGE_LaVille"),
                        menuEntry("PAGE_BonsPlans"),
                        menuEntry("PAGE_Commerces"),
                        menuEntry("PAGE_AutresVilles")};
        glob.btnmenu[0].name = "Rubriques";
    }
    app::EditionConfig glob;
};

TEST_P(LastBtnPosTest, InsertionIndex) {
    const auto& c = GetParam();
    EXPECT_EQ(lastbtnpos(glob, c.kind, c.target, c.side), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LastBtnPosTest,
    ::testing::Values(PosCase{"caché", "PAGE_Commerces", "avant", 6},  // the last of two counts
                      PosCase{"caché", "PAGE_Commerces", "après", 7},
                      PosCase{"caché", "PAGE_Accueil", "avant", 1},
                      PosCase{"caché", "PAGE_AutresVilles", "après", 8},  // after the last entry
                      PosCase{"caché", "PAGE_Nowhere", "avant", 8},       // no such entry: at the end
                      PosCase{"caché", "", "avant", 8},                   // the header row has no target
                      // The static home tiles: "PAGE_Actualites" is the third tile (index 2).
                      PosCase{"accueil", "PAGE_Actualites", "après", 3},
                      PosCase{"accueil", "PAGE_Actualites", "avant", 2},
                      PosCase{"accueil", "PAGE_LaVille", "avant", 7},
                      PosCase{"accueil", "menu", "après", 11}));  // the second "Plus" tile is the last

TEST_F(LastBtnPosTest, AnInsertionAtTheIndexLandsWhereAsked) {
    auto at = lastbtnpos(glob, "caché", "PAGE_Commerces", "après");
    glob.btnmenu.insert(glob.btnmenu.begin() + static_cast<std::ptrdiff_t>(at),
                        menuEntry("PAGE_Catalogue_C"));
    EXPECT_EQ(*glob.btnmenu[6].pageAdress, "PAGE_Commerces");
    EXPECT_EQ(*glob.btnmenu[7].pageAdress, "PAGE_Catalogue_C");
    EXPECT_EQ(*glob.btnmenu.back().pageAdress, "PAGE_AutresVilles");
}

TEST(DbColumnExists, ExactCaseSensitiveNames) {
    TempFolder dir;
    auto opened = platform::Database::open(dir / "user.sqlite");
    ASSERT_TRUE(opened);
    auto& db = opened.value;
    ASSERT_TRUE(db.exec("CREATE TABLE themes (id INTEGER PRIMARY KEY, id_theme, user, nom)"));
    EXPECT_TRUE(app::dbColumnExists(db, "themes", "id_theme"));
    EXPECT_TRUE(app::dbColumnExists(db, "themes", "nom"));
    EXPECT_FALSE(app::dbColumnExists(db, "themes", "Nom"));
    EXPECT_FALSE(app::dbColumnExists(db, "themes", "theme"));
    // An empty table still names its columns.
    ASSERT_TRUE(db.exec("CREATE TABLE myuser (nom, prenom)"));
    EXPECT_TRUE(app::dbColumnExists(db, "myuser", "prenom"));
    // A missing table or a name that is no identifier is a plain "no".
    EXPECT_FALSE(app::dbColumnExists(db, "nothere", "nom"));
    EXPECT_FALSE(app::dbColumnExists(db, "themes; DROP TABLE themes", "nom"));
    EXPECT_TRUE(db.tableExists("themes"));
}

TEST(Sets, MembershipOnly) {
    shell::KeySet themes;
    shell::addToSet(themes, "12");
    shell::addToSet(themes, "12");
    shell::addToSet(themes, "7");
    EXPECT_EQ(themes.size(), 2u);
    EXPECT_TRUE(shell::setContains(themes, "12"));
    shell::removeFromSet(themes, "12");
    shell::removeFromSet(themes, "99");  // not a member: nothing happens
    EXPECT_FALSE(shell::setContains(themes, "12"));
    EXPECT_TRUE(shell::setContains(themes, "7"));
}

// A scene that counts how often its view is built.
struct CountingScene : platform::Scene {
    explicit CountingScene(std::map<std::string, int>& c) : creates(c) {}
    void create(platform::Group&, const platform::Params&) override { ++creates[name()]; }
    std::map<std::string, int>& creates;
};

TEST(PurgeUnusedScenes, RecyclesTheHeavyScenesButTheCurrentOne) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    // The purged scenes are those of the app's screen table.
    screens::useScreenTable(ctx);
    std::map<std::string, int> creates;
    const std::vector<std::string> names{"PAGE_Accueil",   "PAGE_Commerces_List", "PAGE_Commerces_Fiche",
                                         "PAGE_BonsPlans", "PAGE_Favoris",        "PAGE_Actualites"};
    for (const auto& n : names)
        host.scenes.registerScene(n, [&] { return std::make_unique<CountingScene>(creates); });
    for (const auto& n : names) {
        host.scenes.gotoScene(n, {platform::Effect::None, 0});
        host.advance(50);
    }
    host.scenes.gotoScene("PAGE_Commerces_Fiche", {platform::Effect::None, 0});
    host.advance(50);

    shell::purgeUnusedScenes(ctx);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Commerces_Fiche");
    ASSERT_NE(host.scenes.getScene("PAGE_Commerces_Fiche"), nullptr);
    EXPECT_NE(host.scenes.getScene("PAGE_Commerces_Fiche")->view(), nullptr);
    for (const char* purged : {"PAGE_Commerces_List", "PAGE_BonsPlans", "PAGE_Actualites"}) {
        // Recycled: the scene stays loaded, its view is gone.
        ASSERT_NE(host.scenes.getScene(purged), nullptr) << purged;
        EXPECT_EQ(host.scenes.getScene(purged)->view(), nullptr) << purged;
    }
    for (const char* kept : {"PAGE_Accueil", "PAGE_Favoris"})
        EXPECT_NE(host.scenes.getScene(kept)->view(), nullptr) << kept;

    // The next visit builds the view again; a kept scene is shown without building it.
    host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::None, 0});
    host.scenes.gotoScene("PAGE_Favoris", {platform::Effect::None, 0});
    host.advance(50);
    EXPECT_EQ(creates["PAGE_BonsPlans"], 2);
    EXPECT_EQ(creates["PAGE_Favoris"], 1);
}

}  // namespace
