// The legal notice: its blocks filtered by the loyalty switch and stacked by the page's rule, the
// editorial block from the app options, links and buttons that open outside and let the page scroll.
#include <gtest/gtest.h>

#include "shell/kit/Header.h"
#include "shell/overlays/LegalBlocks.h"
#include "shell/overlays/PAGEINFO_Mentionslegales.h"
#include "tests/screens/OverlayTest.h"
#include "tests/support/PortCalls.h"

using overlaytest::OverlayTest;

namespace {

class LegalNotice : public OverlayTest {
  protected:
    void open(int hasfidelity) {
        ctx.config.hasfidelity = hasfidelity;
        porttest::MenuCalls& menu = porttest::watchMenu(ctx);
        menu.addSwitch = [this] { ++switchmenuAdded; };
        menu.removeSwitch = [this] { ++switchmenuRemoved; };
        AppHarness::goTo("PAGE_Commerces_Fiche");
        host.scenes.gotoScene("PAGEINFO_Mentionslegales", {platform::Effect::None, 0});
        host.advance(50);
        page = dynamic_cast<shell::PAGEINFO_Mentionslegales*>(host.scenes.currentScene());
        ASSERT_TRUE(page);
    }
    const std::vector<platform::ObjectRef>& blocks() const {
        return page->scrollView()->content().children();
    }
    // Top and bottom of a block in the scrolled content's coordinates.
    double top(std::size_t i) const { return blocks().at(i)->contentBounds().yMin - contentTop(); }
    double bottom(std::size_t i) const { return blocks().at(i)->contentBounds().yMax - contentTop(); }
    double contentTop() const { return page->scrollView()->content().localToContent(0, 0).y; }
    std::string textOf(std::size_t i) const {
        auto* t = dynamic_cast<platform::Text*>(blocks().at(i).get());
        return t ? t->text() : std::string();
    }
    std::size_t indexOf(const std::string& text) const {
        for (std::size_t i = 0; i < blocks().size(); ++i)
            if (textOf(i) == text) return i;
        ADD_FAILURE() << "no block " << text;
        return 0;
    }
    // Scrolls the page so that the block is in view.
    void reveal(std::size_t i) {
        page->scrollView()->scrollToY({.y = -(top(i) - 100), .time = 0});
        host.advance(50);
    }
    platform::Point centreOf(std::size_t i) const {
        const auto b = blocks().at(i)->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }

    shell::PAGEINFO_Mentionslegales* page = nullptr;
    int switchmenuAdded = 0, switchmenuRemoved = 0;
};

struct FilterCase {
    int hasfidelity;
    std::size_t blocks;
};

class LegalNoticeFilter : public LegalNotice, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(LegalNoticeFilter, BlocksStackTwentyBelowTheTopThirtyAboveTitlesTenElsewhere) {
    open(GetParam().hasfidelity);
    ASSERT_EQ(blocks().size(), GetParam().blocks);
    EXPECT_DOUBLE_EQ(top(0), 20);
    for (std::size_t i = 1; i < blocks().size(); ++i) {
        const bool title = textOf(i) == "Version de l'application" || textOf(i).find("Réalisation") == 0 ||
                           textOf(i) == "Idée originale de" || textOf(i) == "Responsable éditorial" ||
                           textOf(i).find("Hebergement") == 0 || textOf(i) == "Programme de fidelisation";
        EXPECT_NEAR(top(i) - bottom(i - 1), title ? 30 : 10, 1e-9) << "block " << i + 1 << " " << textOf(i);
    }
    const std::size_t hostLink = indexOf("www.calvenne-datacentre.example");
    EXPECT_EQ(hostLink, 19u);
    if (GetParam().hasfidelity == 1) {
        EXPECT_EQ(textOf(hostLink + 1), "Programme de fidelisation");
        EXPECT_NEAR(top(hostLink + 1) - bottom(hostLink), 30, 1e-9);
    } else {
        // The big button follows the host's link.
        EXPECT_EQ(hostLink + 2, blocks().size());
        EXPECT_NEAR(top(hostLink + 1) - bottom(hostLink), 10, 1e-9);
        EXPECT_FALSE(host.findText("Programme de fidelisation"));
    }
    auto* big = dynamic_cast<platform::Button*>(blocks().back().get());
    ASSERT_TRUE(big);
    EXPECT_EQ(big->getLabel(), "Lire l'intégralité des mentions légales");
    EXPECT_DOUBLE_EQ(big->buttonWidth(), ctx.globals.W - 40);
    EXPECT_DOUBLE_EQ(big->buttonHeight(), 40);
    shoot("legal-notice-" + std::to_string(GetParam().hasfidelity));
    reveal(blocks().size() - 1);
    shoot("legal-notice-" + std::to_string(GetParam().hasfidelity) + "-end");
}

INSTANTIATE_TEST_SUITE_P(Switch, LegalNoticeFilter,
                         ::testing::Values(FilterCase{0, 21}, FilterCase{1, 25}, FilterCase{2, 21}));

TEST_F(LegalNotice, VersionEditorialBlockAndChrome) {
    ctx.options.infoville.nom_fede = "Union des Commerçants de Selbrine";
    open(0);
    EXPECT_EQ(textOf(1), "Tavelo Selbrine v1.5.0026");
    EXPECT_EQ(textOf(14), "Union des Commerçants de Selbrine\n");
    EXPECT_TRUE(host.findText("MENTIONS LÉGALES RÉGISSANT CETTE APPLICATION"));  // the sub-title bar
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
    EXPECT_EQ(switchmenuAdded, 1);
    // Everything but the header scrolls: the list starts below the sub-title bar.
    EXPECT_DOUBLE_EQ(page->scrollView()->contentBounds().yMin, shell::statusBarHeight(ctx) + 70);

    // The back button leads home.
    host.tap(22.5 + ctx.config.posxbtnreturn, 25 + shell::statusBarHeight(ctx));
    EXPECT_EQ(switchmenuRemoved, 1);
    host.advance(600);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
}

TEST(LegalEditorialBlock, OneLinePerValueInItsOrder) {
    app::InfoVille v;
    EXPECT_EQ(shell::editorialBlock(v), "");
    v.nom_cont = "Julie Besson";
    v.nom_fede = "Union des Commerçants";
    v.mail = "contact@selbrine.example";
    v.telephone = "01 99 00 45 67";
    v.adresse = "2 place de l@$@Hôtel de Ville";  // as the server writes an apostrophe
    v.nom_resp = "Claire Morel";
    EXPECT_EQ(shell::editorialBlock(v),
              "Union des Commerçants\nResponsable : Claire Morel\nAdresse : 2 place de l'Hôtel de Ville\n"
              "Mail : contact@selbrine.example\nTel : 01 99 00 45 67\nVotre contact : Julie Besson\n");
}

TEST_F(LegalNotice, ATapOpensTheAddressADragScrollsThePage) {
    open(1);
    // A tap on the maker's name opens its site.
    const std::size_t maker = indexOf("Orbane SAS");
    auto c = centreOf(maker);
    host.tap(c.x, c.y);
    EXPECT_EQ(host.device.openedUrls, std::vector<std::string>{"https://www.orbane.example/"});

    // A drag that starts on it scrolls the page and opens nothing.
    host.device.openedUrls.clear();
    host.drag(c.x, c.y, c.x, c.y - 150, 300, 10);
    host.advance(1500);
    EXPECT_TRUE(host.device.openedUrls.empty());
    EXPECT_LT(page->scrollView()->getContentPosition().y, -100);

    // The same for the big button at the end of the page.
    const std::size_t big = blocks().size() - 1;
    reveal(big);
    c = centreOf(big);
    const double before = page->scrollView()->getContentPosition().y;
    host.drag(c.x, c.y, c.x, c.y + 60, 300, 10);
    host.advance(1500);
    EXPECT_TRUE(host.device.openedUrls.empty());
    EXPECT_GT(page->scrollView()->getContentPosition().y, before + 30);
    reveal(big);
    c = centreOf(big);
    host.tap(c.x, c.y);
    EXPECT_EQ(host.device.openedUrls,
              std::vector<std::string>{ctx.config.CitySite() + "rubriques/mentions-legales-999.html"});

    // The association's logo opens its site by its host name, over http; an address the system
    // cannot open leaves the page as it is.
    host.device.openedUrls.clear();
    const std::size_t logo = indexOf("Responsable éditorial") + 1;
    reveal(logo);
    c = centreOf(logo);
    host.tap(c.x, c.y);
    EXPECT_EQ(host.device.openedUrls, std::vector<std::string>{"http://selbrine.tavelo-app.fr"});
    host.device.canOpenAnswer = [](const std::string&) { return false; };
    const std::size_t site = indexOf("Consulter notre site");
    reveal(site);
    c = centreOf(site);
    host.tap(c.x, c.y);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGEINFO_Mentionslegales");
    EXPECT_FALSE(host.currentAlert());
}

}  // namespace
