// The side menu as the real start-up builds and drives it: the layers beneath the scene stage, the
// rows left after the launch gate, the city block of a multi-town edition, and the back key.

#include <gtest/gtest.h>

#include "app/TownStore.h"
#include "app/main.h"
#include "shell/fontawesome.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"

namespace screentest {
namespace {

class StartupMenuTest : public MenuTest {
  public:
    void SetUp() override {}  // each test launches the real start-up itself

    void start(replies::Json options = replies::options()) {
        using platform::Json;
        using replies::category, replies::commList, replies::deal, replies::news, replies::text;
        auto& net = host.net();
        net.on("json_options_multiV.php", platform::ScriptedReply::ok(text(options), 100));
        net.on("jsonjc.php", platform::ScriptedReply::ok(text(commList({Json::array({"non"})})), 100));
        net.on("json_cat_multiV.php",
               platform::ScriptedReply::ok(text(commList({category(1, "Mode")})), 100));
        net.on("json_actu_v2_multiV.php", platform::ScriptedReply::ok(text(commList({news("71")})), 100));
        net.on("json_bp_multiV.php",
               platform::ScriptedReply::ok(text(commList({deal("501", "01 12 2026", "31 01 2027")})), 100));
        assemble();
        app::runMain(ctx);
        advance(6000);  // the splash minimum, the gate, the home screen and its blank overlay
        ASSERT_EQ(current(), "PAGE_Accueil");
        ASSERT_EQ(host.scenes.overlay(), nullptr);
    }
    std::optional<std::size_t> indexOf(const platform::DisplayObject* o) const {
        return host.stage.indexOf(o);
    }
};

TEST_F(StartupMenuTest, TheMenuLiesBeneathTheStageWithTheRowsTheGateLeft) {
    start();
    const auto stage = indexOf(&host.scenes.stageGroup());
    const auto list = indexOf(apptest::sideMenu(ctx).menuList()->parent()->parent());
    const auto hider = indexOf(apptest::sideMenu(ctx).hider().get());
    ASSERT_TRUE(stage && list && hider);
    EXPECT_LT(*list, *stage);
    EXPECT_GT(*hider, *stage);
    // No contest runs: its row is gone, and the merchants' entry stands before the last one.
    const auto& entries = ctx.config.btnmenu;
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 2].name, "Acces Commercant");
    openMenu();
    std::vector<std::string> labels;
    for (double offset = 0; offset >= -1000; offset -= 200) {
        menuList().scrollToY({offset, 0, {}});
        advance(50);
        for (const auto& l : menuLabels())
            if (std::find(labels.begin(), labels.end(), l) == labels.end()) labels.push_back(l);
    }
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "JEU CONCOURS"), 0);
    EXPECT_EQ(labels.back(), "AUTRES VILLES");
    EXPECT_EQ(labels[labels.size() - 2], "ACCES COMMERCANT");
    EXPECT_EQ(menuList().getNumRows(), entries.size() - 1);
    // The start-up's per-frame listener keeps the information button beside the open menu.
    const platform::Text* info = nullptr;
    for (auto* t : host.texts())
        if (t->text() == shell::fontawesome::glyph("INFO_CIRCLE")) info = t;
    ASSERT_NE(info, nullptr);
    EXPECT_NEAR(info->contentBounds().xMin + info->contentBounds().width() / 2, 230 - 20, 0.5);
}

TEST_F(StartupMenuTest, TheBackKeyClosesTheOpenMenu) {
    start();
    openMenu();
    ASSERT_TRUE(apptest::sideMenu(ctx).catcher());
    EXPECT_TRUE(host.pressKey("back"));
    advance(700);
    EXPECT_DOUBLE_EQ(stageX(), 0);
    EXPECT_FALSE(apptest::sideMenu(ctx).catcher());
    EXPECT_FALSE(ctx.ports.sideMenu->isOpen());
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(StartupMenuTest, AMultiTownEditionGetsTheCityButtonAboveTheList) {
    auto options = replies::options();
    options["multivilles"] = {{"go", true}, {"villes", {"Selbrine", "Vallon"}}};
    app::TownStore(ctx.sys.files).storeTown("Vallon");
    start(options);
    ASSERT_TRUE(apptest::sideMenu(ctx).citiesButton());
    EXPECT_TRUE(host.findText("CHANGER DE VILLE\nActuelle : Vallon"));
    const double listTop = menuList().y - menuList().height() / 2;
    EXPECT_DOUBLE_EQ(listTop, statusBar() + 100 + 50);
    EXPECT_DOUBLE_EQ(apptest::sideMenu(ctx).cityBlock()->x, -1);
}

}  // namespace
}  // namespace screentest
