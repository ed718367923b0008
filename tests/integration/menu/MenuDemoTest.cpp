// The side menu of the real app against the demo content server over loopback, with the desktop's
// HTTP client: the web page entry the server's options define shows the pictogram downloaded for it,
// and the legal notice writes the server's apostrophes. (The rows of the extra slots come in the order
// their replies came, so the pictures of the open menu are compared on the scripted server.)

#include <gtest/gtest.h>

#include <filesystem>

#include "app/main.h"
#include "platform/display/Image.h"
#include "platform/qt/QtHttp.h"
#include "shell/overlays/PAGEINFO_Mentionslegales.h"
#include "tests/integration/menu/DemoServerFixture.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/DemoPeer.h"

namespace screentest {
namespace {

class MenuDemoTest : public DemoServerFixture, public MenuTest {
  public:
    MenuDemoTest() : MenuTest(demopeer::realClient(), app::EditionConfig(demopeer::hostsOf(addresses))) {}

    // The real app, every built screen, started as on a phone, until its home screen is up.
    void SetUp() override {
        AppHarness::assemble();
        app::runMain(ctx);
        ASSERT_TRUE(waitFor([&] {
            return current() == "PAGE_Accueil" && ctx.session.appisloaded && overlay().empty();
        })) << "the home screen did not open";
    }
    bool waitFor(const std::function<bool()>& done) { return platform::pumpUntil(host.loop, done, 20000); }
};

TEST_F(MenuDemoTest, TheWebPageEntryShowsThePictogramDownloadedForIt) {
    openMenu();
    ASSERT_TRUE(ctx.ports.sideMenu->isOpen());

    platform::Row* row = scrollToMenuRow("MARCHÉ DE NOËL");
    ASSERT_NE(row, nullptr);
    const platform::Image* picto = nullptr;
    for (const auto& c : row->children())
        if (c->name == "rowPicto") picto = dynamic_cast<const platform::Image*>(c.get());
    ASSERT_NE(picto, nullptr) << "the row shows a picture, not the stand-in of a missing one";
    EXPECT_NE(picto->path().find("imgs_link"), std::string::npos) << picto->path();
    EXPECT_TRUE(std::filesystem::exists(picto->path())) << "the picture downloaded for the entry";
}

TEST_F(MenuDemoTest, TheCatalogueRowOpensTheProductCategories) {
    openMenu();
    tapMenuRow("CATALOGUE");
    ASSERT_TRUE(waitFor([&] {
        platform::Scene* s = host.scenes.currentScene();
        return current() == "PAGE_Catalogue_C" && s->view() && apptest::findTableView(*s->view());
    }));
    advance(600);  // the menu has closed over the screen
    EXPECT_TRUE(sees("MODE & ACCESSOIRES"));
    EXPECT_EQ(ctx.session.viacat, "1");
}

TEST_F(MenuDemoTest, TheLegalNoticeWritesTheServersApostrophes) {
    goTo("PAGEINFO_Mentionslegales");
    advance(1000);
    auto* page = dynamic_cast<shell::PAGEINFO_Mentionslegales*>(host.scenes.currentScene());
    ASSERT_NE(page, nullptr);
    std::string editorial;
    for (const auto& block : page->scrollView()->content().children())
        if (auto* t = dynamic_cast<const platform::Text*>(block.get());
            t && t->text().find("Adresse : ") != std::string::npos)
            editorial = t->text();
    EXPECT_NE(editorial.find("Adresse : 2 place de l'Hôtel de Ville"), std::string::npos) << editorial;
    EXPECT_EQ(editorial.find("@$@"), std::string::npos) << editorial;
}

}  // namespace
}  // namespace screentest
