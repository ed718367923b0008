// The basket button and the status the edition's site reports through the hidden web view: what
// the user sees of the count, which addresses are believed, and how the product page's order
// buttons follow the basket's kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/widget/Button.h"
#include "tests/screens/BasketApp.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace baskettest;

namespace {

// Drives the basket through addresses reported by its hidden web view and checks what follows on
// the button, the badge, the session and the product page's order buttons. The fixture goes to a
// screen and preloads the basket first, so a test starts from the state the start-up summary
// leaves. A test then builds a JSON summary, wraps it in a status address and hands it to
// statusPageGoesTo. The session outlives a single report, so tests that loop over several
// addresses depend on what the previous one left behind.
class BasketStatus : public ::testing::Test, public BasketApp {
  protected:
    void SetUp() override {
        goTo("PAGE_Commerces");
        preload();
    }
};

// A shown button needs a count above zero. Before the first report even a stated empty basket
// leaves nbProdPanier and typePanier unset.
TEST_F(BasketStatus, TheButtonStaysHiddenUntilTheSiteCountsAProduct) {
    EXPECT_FALSE(buttonShown()) << "the start-up summary states an empty basket";
    EXPECT_FALSE(ctx.session.nbProdPanier);
    EXPECT_FALSE(ctx.session.typePanier);
    EXPECT_FALSE(host.findText("Panier"));

    struct Step {
        std::string nbProd;
        bool shown;
        std::string badge;
    };
    // Shown and hidden alternate, so each step has to change the button's state; a report that was
    // ignored would fail on the next check. 12 also proves that the badge takes more than one
    // digit.
    const Step steps[] = {
        {"2", true, "2"}, {"0", false, ""}, {"1", true, "1"}, {"null", false, ""}, {"12", true, "12"}};
    for (const Step& s : steps) {
        SCOPED_TRACE("nbProd " + s.nbProd);
        statusPageGoesTo(statusEnd(summary(s.nbProd, R"("ajoutPanierLivr")")));
        EXPECT_EQ(buttonShown(), s.shown);
        if (s.shown) {
            EXPECT_EQ(badge(), s.badge);
            EXPECT_TRUE(host.findText("Panier"));
            EXPECT_TRUE(host.findText(s.badge));
            // Kept inside the shown branch because std::stoi throws on the text "null".
            EXPECT_EQ(ctx.session.nbProdPanier, std::stoi(s.nbProd));
        }
        // The kind is stored apart from the count: it stays "ajoutPanierLivr" in the steps where
        // nbProd is 0 or null and the button is hidden.
        EXPECT_EQ(ctx.session.typePanier, "ajoutPanierLivr");
    }
}

// The summary has a count but a null kind, so the count alone is enough to show the button.
TEST_F(BasketStatus, TheButtonFloatsAboveTheScreensAndStaysWhenTheSideMenuSlidesThemAside) {
    statusPageGoesTo(statusEnd(summary("3", "null")));
    ASSERT_TRUE(buttonShown());
    const auto& stage = host.stage.children();
    const auto sceneStage = std::find(stage.begin(), stage.end(), host.scenes.stageGroupRef());
    const auto button = std::find(stage.begin(), stage.end(), apptest::basket(ctx).button().btnPanier());
    ASSERT_NE(button, stage.end()) << "a layer of the root stage";
    // Children later in the list are drawn on top, so a greater iterator means that the button
    // covers the scenes. If the scene group were not found, its iterator would be end() and this
    // check would fail too.
    EXPECT_GT(button, sceneStage);

    const auto before = apptest::basket(ctx).button().btnPanier()->contentBounds();
    EXPECT_DOUBLE_EQ(before.xMax, ctx.globals.W - 20);
    EXPECT_DOUBLE_EQ(before.yMax, ctx.globals.H - 30);
    EXPECT_TRUE(testsupport::matchesReference(host, "basket/button"));

    // Only the scene group moves. The button's right edge must stay at W - 20, which it could not
    // do as a child of that group.
    host.scenes.stageGroup().x = 230;  // the side menu open
    host.advance(50);
    EXPECT_DOUBLE_EQ(apptest::basket(ctx).button().btnPanier()->contentBounds().xMax, before.xMax);
}

// Each address carries the same valid summary, so a refusal can only come from the address itself.
// Host names compare without regard to case and port 443 is the https default, which is why those
// two variants are believed.
TEST_F(BasketStatus, OnlyTheSitesOwnAddressesAreBelieved) {
    const std::string two = platform::base64Encode(summary("2", R"("ajoutPanierCC")"));
    struct Case {
        std::string name, url;
        bool believed;
    };
    // The local variable hides the fixture's site() from here on, hence the explicit this->.
    const std::string site = this->site();  // https://selbrine.tavelo-app.fr/
    const Case cases[] = {
        {"the site's status end", site + "ajax/majMiniPanierAppli/fin/?siteV3=1&contenu=" + two, true},
        {"the host in capitals", "https://SELBRINE.tavelo-app.fr/x/?contenu=" + two, true},
        {"the site's default port written out", "https://selbrine.tavelo-app.fr:443/x/?contenu=" + two, true},
        {"another host", "https://pub.example.com/?contenu=" + two, false},
        {"a user name that looks like the site",
         "https://selbrine.tavelo-app.fr@pub.example.com/?contenu=" + two, false},
        {"the site's name inside another host",
         "https://selbrine.tavelo-app.fr.pub.example.com/?contenu=" + two, false},
        {"plain http", "http://selbrine.tavelo-app.fr/?contenu=" + two, false},
        {"another port", "https://selbrine.tavelo-app.fr:8443/?contenu=" + two, false},
        {"a page of the app's files", "file:///tmp/selbrine.tavelo-app.fr/?contenu=" + two, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets to hidden and no kind before each case. Without it the believed cases at the top
        // of the table would leave the button shown and the refused ones after them would fail.
        statusPageGoesTo(statusEnd(summary("null", "null")));
        ASSERT_FALSE(buttonShown());
        statusPageGoesTo(c.url);
        EXPECT_EQ(buttonShown(), c.believed);
        EXPECT_EQ(ctx.session.typePanier.has_value(), c.believed);
    }
}

// Starts from a count of 4 and a known kind, so that an unreadable summary taken for an empty
// basket would show up as a hidden button or a lost kind.
TEST_F(BasketStatus, AnAddressWithoutASummaryChangesNothing) {
    statusPageGoesTo(statusEnd(summary("4", R"("ajoutPanierCC")")));
    ASSERT_TRUE(buttonShown());
    const std::string cases[] = {
        site() + "ajax/majMiniPanierAppli/fin/?siteV3=1",           // no contenu
        site() + "?contenu=",                                       // empty
        site() + "?contenu=eyJub3QgYmFzZTY0",                       // cut Base64
        site() + "?contenu=" + platform::base64Encode("[1,2]"),     // JSON, not an object
        site() + "?contenu=" + platform::base64Encode("nbProd=0"),  // not JSON
        site() + "?contenu=%%%",                                    // not Base64
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        statusPageGoesTo(url);
        EXPECT_TRUE(buttonShown());
        EXPECT_EQ(badge(), "4");
        EXPECT_EQ(ctx.session.typePanier, "ajoutPanierCC");
    }
}

TEST_F(BasketStatus, APercentEncodedSummaryIsReadAsTheSameSummary) {
    // This summary's Base64 text ends in "=", as a site that URL-encodes it sends "%3D".
    const std::string json = R"({"nbProd":7,"typePanier":"ajoutPanierCC"})";
    std::string b64 = platform::base64Encode(json);
    // Guards the test's own data. The JSON is 41 bytes, 13 groups of three and two left over,
    // which gives one "=" of padding; with a multiple of three there would be no "%3D" to decode.
    ASSERT_NE(b64.find('='), std::string::npos);
    statusPageGoesTo(site() + "ajax/majMiniPanierAppli/fin/?siteV3=1&contenu=" +
                     platform::percentEncode(b64, "", platform::HexCase::Upper));
    EXPECT_TRUE(buttonShown());
    EXPECT_EQ(badge(), "7");
    EXPECT_EQ(ctx.session.typePanier, "ajoutPanierCC");
}

TEST_F(BasketStatus, TappingTheButtonOrItsBadgeOpensTheBasketPage) {
    goTo("PAGE_Catalogue_Fiche");
    statusPageGoesTo(statusEnd(summary("1", R"("ajoutPanierLivr")")));
    // Both points are worked out before the loop starts, while the button is on screen and no
    // overlay is open.
    for (platform::Point at : {buttonCentre(), badgeCentre()}) {
        host.tap(at.x, at.y);
        host.advance(50);
        ASSERT_TRUE(overlayShown());
        ASSERT_TRUE(overlayWeb());
        // The list holds one address on the second pass as well, so reopening the basket does not
        // add a load to the earlier view's list.
        EXPECT_EQ(host.natives.loads(*overlayWeb()),
                  std::vector<std::string>{"https://selbrine.tavelo-app.fr/panier/?appli=true&siteV3=1"});
        EXPECT_TRUE(host.findText("MON PANIER"));
        // The overlay has to go before the next pass, or overlayShown() would be true without the
        // second tap doing anything.
        host.scenes.hideOverlay();
        host.advance(50);
    }
}

// The product page's two order buttons, registered as that page does once it knows the stock.
struct OrderCase {
    // Becomes part of the test's name, so it may hold letters and digits only and must be unique
    // in the table.
    const char* name;
    std::optional<std::string> typePanier;  // what the site reports (nothing: no basket)
    bool livrOutOfStock, ccOutOfStock;
    // The alpha expected after the report: 1 for full, 0.5 for dimmed.
    double livrAlpha, ccAlpha;
};

class OrderButtons : public BasketStatus, public ::testing::WithParamInterface<OrderCase> {
  protected:
    // Builds a button in the state the product page gives it, disabled and at alpha 0.5 when out
    // of stock, and fills key with the pair that setOrderButtons takes. The stock flag travels
    // with the button so that the basket can tell a button dimmed for stock from one dimmed for
    // its kind.
    std::shared_ptr<platform::Button> button(const std::string& label, bool outOfStock,
                                             std::optional<app::OrderButton>& key) {
        platform::ButtonOptions o;
        o.label = label;
        o.shape = platform::ButtonShape::RoundedRect;
        o.onRelease = [this, label](const platform::ButtonEvent&) { released.push_back(label); };
        auto b = platform::newButton(ctx.sys, o);
        b->setEnabled(!outOfStock);
        b->alpha = outOfStock ? 0.5 : 1;
        key = app::OrderButton{b, outOfStock};
        return b;
    }
    std::vector<std::string> released;
};

TEST_P(OrderButtons, DimTheButtonOfTheOtherKindAndLeaveBothAsEnabledAsTheyWere) {
    const OrderCase& c = GetParam();
    std::optional<app::OrderButton> cmdLivrBtn, cmdCcBtn;
    auto livr = button("Acheter avec livraison", c.livrOutOfStock, cmdLivrBtn);
    auto cc = button("Retrait Click&Collect", c.ccOutOfStock, cmdCcBtn);
    ctx.ports.basket->setOrderButtons(cmdLivrBtn, cmdCcBtn);
    // summary() puts the kind into the JSON as it stands, so a string needs its own quotes while
    // null must have none.
    const std::string kind = c.typePanier ? "\"" + *c.typePanier + "\"" : "null";
    statusPageGoesTo(statusEnd(summary("1", kind)));
    EXPECT_DOUBLE_EQ(livr->alpha, c.livrAlpha);
    EXPECT_DOUBLE_EQ(cc->alpha, c.ccAlpha);
    // Dimming for the kind changes alpha alone: the button of the other kind still takes taps
    // unless it is out of stock.
    EXPECT_EQ(livr->isEnabled(), !c.livrOutOfStock);
    EXPECT_EQ(cc->isEnabled(), !c.ccOutOfStock);
}

// The two reasons for dimming do not add up or cancel out. With a delivery basket and delivery out
// of stock, the delivery button stays at 0.5 for its stock although the kind matches, and the
// collect button goes to 0.5 for its kind.
INSTANTIATE_TEST_SUITE_P(
    Matrix, OrderButtons,
    ::testing::Values(OrderCase{"NoBasket", std::nullopt, false, false, 1, 1},
                      OrderCase{"CollectBasket", "ajoutPanierCC", false, false, 0.5, 1},
                      OrderCase{"DeliveryBasket", "ajoutPanierLivr", false, false, 1, 0.5},
                      OrderCase{"CollectBasketDeliveryOutOfStock", "ajoutPanierCC", true, false, 0.5, 1},
                      OrderCase{"DeliveryBasketDeliveryOutOfStock", "ajoutPanierLivr", true, false, 0.5, 0.5},
                      OrderCase{"CollectBasketCollectOutOfStock", "ajoutPanierCC", false, true, 0.5, 0.5},
                      OrderCase{"NoBasketBothOutOfStock", std::nullopt, true, true, 0.5, 0.5},
                      // Another spelling is not a basket kind of the site: nothing is dimmed.
                      OrderCase{"UnknownSpelling", "ajoutPanierCc", false, false, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain Rect is enough here, since only alpha is read. Its stock flag is false, so the report of
// no kind must bring it back to 1, not leave it at 0.5.
TEST_F(BasketStatus, AKindReportedBackToNoneRestoresTheDimmedButton) {
    auto livr = std::make_shared<platform::Rect>(10, 10);
    ctx.ports.basket->setOrderButtons(app::OrderButton{livr, false}, std::nullopt);
    statusPageGoesTo(statusEnd(summary("2", R"("ajoutPanierCC")")));
    EXPECT_DOUBLE_EQ(livr->alpha, 0.5);
    statusPageGoesTo(statusEnd(summary("null", "null")));
    EXPECT_DOUBLE_EQ(livr->alpha, 1) << "the order emptied the basket";
    EXPECT_FALSE(ctx.session.typePanier);
    EXPECT_FALSE(apptest::basket(ctx).status().cmdCcBtn()) << "a page with one order button only";
}

// Two reads in a row with no time between them must still leave a single view. Hidden views are
// recognised by their position at -1000, -1000; at 100 points wide such a view ends far left of
// the screen.
TEST_F(BasketStatus, EachReadReplacesTheHiddenViewOfTheLastOne) {
    ctx.ports.basket->getDataPanier(shell::basketStatusAddress(ctx.config));
    ctx.ports.basket->getDataPanier(shell::basketStatusAddress(ctx.config));
    host.advance(50);
    int hidden = 0;
    for (auto& v : host.native.webViews())
        if (v->x == -1000 && v->y == -1000) ++hidden;
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(apptest::basket(ctx).status().webViewDataPanier());
    EXPECT_EQ(apptest::basket(ctx).status().webViewDataPanier()->width, 100);
    EXPECT_FALSE(apptest::basket(ctx).status().webViewDataPanier()->isOnScreen(ctx.globals.W, ctx.globals.H));
}

}  // namespace
