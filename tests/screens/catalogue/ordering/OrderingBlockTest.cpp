// The product page's ordering block, driven as the shopper does: the pickers turned, the buttons
// pressed; what they see (entries, texts, button states, alerts), what is sent and the overlay asked
// for.
#include <gtest/gtest.h>

#include "platform/data/Encoding.h"
#include "tests/screens/catalogue/ordering/OrderingScene.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace orderingtest;
using platform::Json;
using platform::ScriptedReply;

namespace {

// Both order buttons come from this pair of modes, and the conditions text adds the conditions
// bar. Tests lay their own stock and variant keys over it with with().
const Json kBothModes = {
    {"CatalogSurplace", "1"}, {"Cataloglivraison", "1"}, {"condCatalog", "Retrait sous 48 h."}};

// base is taken by value, so the shared constants stay as they are. A key in more replaces the
// whole value in base, nested objects and arrays included: a new "declinaisons" array takes the
// place of the old one and is not merged with it.
Json with(Json base, const Json& more) {
    for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
    return base;
}

// The order of the list is the order in the array, and the tests rely on it: index 2 is the third
// variant, and the add address then carries declinaisonNum=3.
Json variantsOf(std::initializer_list<std::pair<const char*, Json>> list) {
    Json out = Json::array();
    for (const auto& [nom, stock] : list) out.push_back({{"nom", nom}, {"stock", stock}});
    return out;
}

// Three variants: "Argent" 4, "Or rose" 0, and a name whose Base64 holds "+", "/" and "=", 5.
const Json kVariantProduct =
    with(kBothModes, {{"activDeclin", "1"},
                      {"activStock", "1"},
                      {"declinaisons", variantsOf({{"Argent", 4}, {"Or rose", 0}, {"Rouge ~?> ~?>", 5}})}});

class Ordering : public OrderingTest {
  protected:
    // Gives the first address the basket's web view loaded, or "" when there is no view or nothing
    // was loaded. A missing load therefore shows up as a failed comparison and not as a crash.
    std::string addAddressLoaded() {
        auto view = apptest::basketWebView(host.scenes);
        if (!view) return "";
        const auto loads = host.natives.loads(*view);
        return loads.empty() ? "" : loads.front();
    }
    bool basketOverlayShown() const { return overlay() == "PAGE_WebviewPanier"; }
    // The 300 ms let the overlay go away before the next press, which has to reach the block
    // beneath it.
    void closeOverlay() {
        host.scenes.hideOverlay();
        advance(300);
    }
};

// ---- The stock a reply gives, as the quantity picker and the buttons show it

TEST_F(Ordering, TheStockOfAProductWithoutVariantsSetsThePickerAndTheButtons) {
    struct Case {
        const char* name;
        Json fields;
        // The number of entries in the picker. It equals the stock from 1 to 100, stays at 100
        // above that, and is 1 when the only entry is "Indisp.".
        std::size_t entries;
        std::string last;
    };
    // Numbers and numeric strings count alike. 2.7 is cut to 2, while letters and negative values
    // end as no stock. With activStock "0" the stock is not counted, so qtteStock 0 still offers
    // 100.
    const Case cases[] = {
        {"stock 0", {{"activStock", "1"}, {"qtteStock", 0}}, 1, "Indisp."},
        {"stock in letters", {{"activStock", "1"}, {"qtteStock", "abc"}}, 1, "Indisp."},
        {"stock 3", {{"activStock", "1"}, {"qtteStock", 3}}, 3, "3"},
        {"stock \"3\"", {{"activStock", "1"}, {"qtteStock", "3"}}, 3, "3"},
        {"not counted", {{"activStock", "0"}, {"qtteStock", 0}}, 100, "100"},
        {"a fraction", {{"activStock", "1"}, {"qtteStock", 2.7}}, 2, "2"},
        {"a negative stock", {{"activStock", "1"}, {"qtteStock", -1}}, 1, "Indisp."},
        {"ten million", {{"activStock", "1"}, {"qtteStock", 10000000}}, 100, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture. The log is emptied because each case expects exactly one
        // request, and the scene is left and removed so that open() builds the block anew for the
        // next stock.
        net().clearRules();
        net().clearLog();
        heights.clear();
        goTo("PAGE_Accueil");
        host.scenes.removeScene(kScene);
        open(with(kBothModes, c.fields));
        EXPECT_EQ(net().countTo("json_prod_multiV.php"), 1u) << "one stock request, no variant request";
        const auto sent = net().last("json_prod_multiV.php");
        ASSERT_TRUE(sent);
        // The comparison covers the order and the full set of keys, so an added, missing or moved
        // field fails here.
        EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "maVille", "idprod"}));
        EXPECT_EQ(sent->field("idprod"), "8012");

        ASSERT_TRUE(quantities());
        const auto shownEntries = entries(quantities());
        // Fatal on a mismatch, since front() and back() below need a list that is not empty.
        ASSERT_EQ(shownEntries.size(), c.entries);
        EXPECT_EQ(shownEntries.back(), c.last);
        // Out of stock, the single entry is first and last at once. In the other cases the list
        // starts at "1".
        EXPECT_EQ(shownEntries.front(), c.entries == 1 && c.last == "Indisp." ? "Indisp." : "1");
        EXPECT_TRUE(sees("Quantité"));
        EXPECT_FALSE(sees("Déclinaisons"));

        const bool out = c.last == "Indisp.";
        for (platform::Button* b : {delivery(), collect()}) {
            ASSERT_TRUE(b);
            EXPECT_TRUE(shown(b));
            // Out of stock the buttons stay in view, only dimmed to half and disabled. This
            // differs from a failed first request, which leaves them hidden.
            EXPECT_DOUBLE_EQ(b->alpha, out ? 0.5 : 1);
            EXPECT_EQ(b->isEnabled(), !out);
        }
        EXPECT_EQ(block().noqtt(), out);
        // Registered with the basket, as they stand.
        const auto& status = apptest::basket(ctx).status();
        ASSERT_TRUE(status.cmdLivrBtn());
        ASSERT_TRUE(status.cmdCcBtn());
        // Pointers are compared: the basket must hold the very button on screen, because
        // manageActivationPanierBtns() later changes the opacity of these buttons according to the
        // basket's kind.
        EXPECT_EQ(status.cmdLivrBtn()->button.get(), delivery());
        EXPECT_EQ(status.cmdCcBtn()->noqtt, out);

        // An order button out of stock does nothing.
        if (out) {
            // The tap itself succeeds because the text is on screen. What counts is that, 100 ms
            // later, neither an overlay nor an alert has come.
            ASSERT_TRUE(tapText("Acheter avec livraison"));
            advance(100);
            EXPECT_FALSE(basketOverlayShown());
            EXPECT_FALSE(alert());
        }
    }
}

// ---- What the block holds

TEST_F(Ordering, ALabelledProductShowsItsVariantsAcrossAndItsLinksButNoOrder) {
    open(with(
        kVariantProduct,
        {{"prixLabel", "À partir de"},
         {"rdv", {{"texteBtn", "Prendre rendez-vous"}, {"lien", "https://selbrine.tavelo-app.fr/rdv/1004/"}}},
         {"siteMarchand", "https://selbrine.tavelo-app.fr/boutique/1004/"}}));
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 1u)
        << "the variants only: no stock request with a label";
    ASSERT_TRUE(variants());
    EXPECT_EQ(entries(variants()), (std::vector<std::string>{"Argent", "Or rose", "Rouge ~?> ~?>"}));
    // With a label there is no quantity picker beside it, so the variant picker takes almost the
    // full screen width.
    EXPECT_GT(variants()->contentBounds().width(), ctx.globals.W - 50) << "across the row";
    EXPECT_FALSE(quantities());
    EXPECT_FALSE(sees("Quantité"));
    EXPECT_FALSE(delivery());
    EXPECT_FALSE(collect());
    EXPECT_FALSE(sees("Acheter avec livraison"));
    EXPECT_FALSE(sees("Retrait Click&Collect"));
    for (const char* text :
         {"Déclinaisons", "Prendre rendez-vous", "Acheter sur le site marchand du commerce",
          "CONDITIONS DE VENTE/RESERVATION", "Retrait sous 48 h.", "Retrait sur place", "Livraison"})
        EXPECT_TRUE(sees(text)) << text;

    // A later selection asks nothing more.
    turn(variants(), true);
    // Shows that the wheel really moved to "Or rose"; without this, the unchanged request count
    // below would prove nothing.
    EXPECT_EQ(variants()->getValue().index, 1u);
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 1u);
    EXPECT_TRUE(testsupport::matchesReference(host, "ordering/label"));
}

// Catalogautre alone offers nothing to order here, so a stock of 3 leads neither to visible
// pickers nor to buttons.
TEST_F(Ordering, AnotherWayAloneShowsTheBarAndOneLineAndNoPickerRow) {
    open({{"Catalogautre", "Livraison à domicile le samedi"}, {"activStock", "1"}, {"qtteStock", 3}});
    EXPECT_TRUE(sees("CONDITIONS DE VENTE/RESERVATION"));
    EXPECT_TRUE(sees("Livraison à domicile le samedi"));
    EXPECT_FALSE(sees("Retrait sur place"));
    EXPECT_FALSE(sees("Quantité"));
    EXPECT_FALSE(delivery());
    EXPECT_FALSE(collect());
    EXPECT_FALSE(variants());
    // The quantity picker is built but not seen, and the row takes no room: the bar is at the top.
    ASSERT_TRUE(quantities());
    EXPECT_FALSE(host.isOnScreen(*quantities()));
    const auto* bar = host.findText("CONDITIONS DE VENTE/RESERVATION");
    ASSERT_TRUE(bar);
    EXPECT_LT(bar->contentBounds().yMin, kTop + 20);
    // The row had no room from the start, so there is no change of height to report. A row that is
    // emptied later does report one, as the failure tests show.
    EXPECT_TRUE(heights.empty());
}

// A javascript: link and a bare host name are both refused. The order button is checked too, to
// show that the block was drawn and that only the links are absent.
TEST_F(Ordering, LinksThatAreNoWebAddressesGiveNoButton) {
    open(with(kBothModes,
              {{"rdv", {{"texteBtn", "Prendre rendez-vous"}, {"lien", "javascript:alert(document.cookie)"}}},
               {"siteMarchand", "boutique-perrin.fr"}}));
    EXPECT_FALSE(sees("Prendre rendez-vous"));
    EXPECT_FALSE(sees("Acheter sur le site marchand du commerce"));
    EXPECT_TRUE(sees("Acheter avec livraison"));
}

// The two links take different ways out: the action link loads in a web view inside the
// PAGE_ExternWebsite overlay, while the merchant link is handed to the device.
TEST_F(Ordering, TheActionButtonOpensItsPageAndTheSiteButtonTheBrowser) {
    const std::string rdv = "https://selbrine.tavelo-app.fr/rdv/1004/";
    const std::string shop = "https://selbrine.tavelo-app.fr/boutique/1004/";
    open(with(kBothModes,
              {{"rdv", {{"texteBtn", "Prendre rendez-vous"}, {"lien", rdv}}}, {"siteMarchand", shop}}));
    ASSERT_TRUE(tapText("Prendre rendez-vous"));
    advance(300);
    EXPECT_EQ(overlay(), "PAGE_ExternWebsite");
    auto view = apptest::pageWebView(host.scenes);
    ASSERT_TRUE(view);
    EXPECT_EQ(host.natives.loads(*view), std::vector<std::string>{rdv});
    EXPECT_TRUE(sees("PRENDRE RENDEZ-VOUS")) << "its title in the header";
    host.scenes.hideOverlay();
    // The overlay must be gone before the second button can be pressed.
    advance(500);

    ASSERT_TRUE(tapText("Acheter sur le site marchand du commerce"));
    advance(100);
    // The whole list is compared, so this also shows that the action link was not sent to the
    // browser.
    EXPECT_EQ(host.device.openedUrls, std::vector<std::string>{shop});
}

// ---- Variants

TEST_F(Ordering, EachVariantSelectionSetsTheQuantityAndTheButtons) {
    open(kVariantProduct);
    ASSERT_TRUE(variants());
    EXPECT_TRUE(sees("Déclinaisons"));
    // The first variant counts as selected: its stock was asked 100 ms after the picker came.
    const auto sent = net().sentTo("json_prod_multiV.php");
    ASSERT_EQ(sent.size(), 2u) << "the variants, then the stock of the first";
    EXPECT_NEAR(sent[1].time - sent[0].time, 110, 5) << "the reply after 10 ms, then 100 ms";
    // "Argent" has a stock of 4, hence four entries.
    EXPECT_EQ(entries(quantities()), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_TRUE(shown(delivery()));
    EXPECT_TRUE(delivery()->isEnabled());
    EXPECT_TRUE(testsupport::matchesReference(host, "ordering/pickers"));

    // Turns to "Or rose", whose stock is 0. The third request is the stock for this selection,
    // after the variants and the stock of "Argent".
    turn(variants(), true);
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 3u);
    EXPECT_EQ(entries(quantities()), std::vector<std::string>{"Indisp."});
    for (platform::Button* b : {delivery(), collect()}) {
        EXPECT_DOUBLE_EQ(b->alpha, 0.5);
        EXPECT_FALSE(b->isEnabled());
    }
    EXPECT_TRUE(testsupport::matchesReference(host, "ordering/out-of-stock"));

    // Going back must undo the dimming: the reply for "Argent" rebuilds the four entries and
    // enables both buttons again.
    turn(variants(), false);
    EXPECT_EQ(variants()->getValue().index, 0u);
    EXPECT_EQ(entries(quantities()), (std::vector<std::string>{"1", "2", "3", "4"}));
    for (platform::Button* b : {delivery(), collect()}) {
        EXPECT_DOUBLE_EQ(b->alpha, 1);
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(Ordering, TheLastStockReplyToArriveDecides) {
    open(kVariantProduct);
    ASSERT_TRUE(variants());
    // The server's stock of the third variant changes between the two requests: 5, then 2.
    Json first = productItem(kVariantProduct), second = productItem(kVariantProduct);
    // Only index 2 differs between the two replies, so the number of entries tells which reply was
    // applied last.
    first["declinaisons"][2]["stock"] = 5;
    second["declinaisons"][2]["stock"] = 2;
    // The reply meant for the second request is registered first, because the rule added last is
    // used first. Both are held so that the test chooses the order of arrival.
    net().once("json_prod_multiV.php", ScriptedReply::ok(reply(second)).held());
    net().once("json_prod_multiV.php", ScriptedReply::ok(reply(first)).held());
    turn(variants(), true, 250);  // its stock is asked 100 ms after the wheel rests, while...
    turn(variants(), true, 400);  // ... the second selection is made
    EXPECT_EQ(variants()->getValue().index, 2u);
    ASSERT_EQ(net().heldCount("json_prod_multiV.php"), 2u) << "two quick selections, two requests";
    EXPECT_FALSE(quantities()) << "removed as the stock is asked";

    net().releaseNewest("json_prod_multiV.php");  // the second request's reply comes first
    advance(100);
    EXPECT_EQ(entries(quantities()), (std::vector<std::string>{"1", "2"}));
    net().release("json_prod_multiV.php");
    advance(100);
    // The first request was sent while "Or rose", stock 0, was selected, yet its late reply gives
    // five entries. The stock is looked up for the variant selected when the reply arrives, here
    // index 2.
    EXPECT_EQ(entries(quantities()), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Two replies were handled in a row, and each builds a quantity picker. Counting the wheels
    // beside the label shows that the second replaced the first and was not stacked on it.
    int pickers = 0;
    for (const auto& child : host.findText("Quantité")->parent()->children())
        if (dynamic_cast<platform::PickerWheel*>(child.get())) ++pickers;
    EXPECT_EQ(pickers, 2) << "the variant picker and one quantity picker";
}

// ---- Adding to the basket

TEST_F(Ordering, TheAddAddressCarriesTheVariantAndTheQuantity) {
    open(kVariantProduct);
    // pick() takes positions from 0: variant index 2 becomes declinaisonNum=3 in the address, and
    // quantity index 1 is the entry "2".
    pick(variants(), 2);
    ASSERT_EQ(entries(quantities()).size(), 5u);
    pick(quantities(), 1);
    EXPECT_EQ(quantities()->getValue().value, "2");
    ASSERT_TRUE(tapText("Acheter avec livraison"));
    advance(100);
    ASSERT_TRUE(basketOverlayShown());
    // The name goes out as Base64, then percent-encoded: "+" becomes %2B, "/" becomes %2F and "="
    // becomes %3D. The full address is compared, so the order of the keys counts as well.
    EXPECT_EQ(addAddressLoaded(),
              "https://selbrine.tavelo-app.fr/ajax/ajoutPanier/?&app=true&cityCode=selbrine&VERS=20231019"
              "&idCommerce=1004&idProduit=8012&typeAjout=ajoutPanierLivr&quantite=2"
              "&declinaison=Um91Z2Ugfj8%2BIH4%2FPg%3D%3D&declinaisonNum=3&siteV3=1");
    EXPECT_TRUE(sees("MON PANIER"));
    EXPECT_TRUE(testsupport::matchesReference(host, "ordering/overlay-after-add"));
}

TEST_F(Ordering, TheSecondVariantWithQuantityTwo) {
    Json product = kVariantProduct;
    // "Or rose" normally has no stock and its order buttons would be disabled. With 3 units,
    // quantity 2 can be chosen.
    product["declinaisons"][1]["stock"] = 3;
    open(product);
    pick(variants(), 1);
    pick(quantities(), 1);
    ASSERT_TRUE(tapText("Retrait Click&Collect"));
    advance(100);
    const std::string address = addAddressLoaded();
    EXPECT_NE(address.find("&typeAjout=ajoutPanierCC&quantite=2&declinaison="
                           "T3Igcm9zZQ%3D%3D&declinaisonNum=2&siteV3=1"),
              std::string::npos)
        << address;
}

// The picker is left untouched, so its first entry is sent: quantite=1, not the stock of 3. The
// variant keys stay in the address with no value.
TEST_F(Ordering, WithoutVariantsBothVariantKeysAreEmpty) {
    open(with(kBothModes, {{"activStock", "1"}, {"qtteStock", "3"}}));
    ASSERT_TRUE(tapText("Retrait Click&Collect"));
    advance(100);
    EXPECT_EQ(
        addAddressLoaded(),
        "https://selbrine.tavelo-app.fr/ajax/ajoutPanier/?&app=true&cityCode=selbrine&VERS=20231019"
        "&idCommerce=1004&idProduit=8012&typeAjout=ajoutPanierCC&quantite=1&declinaison=&declinaisonNum="
        "&siteV3=1");
}

// A button refused because of the basket's kind is dimmed to 0.5 like one out of stock, but still
// answers a press: it explains itself with an alert and sends nothing.
TEST_F(Ordering, TheBasketKindDecidesWhichButtonAdds) {
    struct Case {
        // Empty when there is no basket yet, in which case both buttons add.
        std::optional<std::string> typePanier;
        bool deliveryAdds, collectAdds;
        double deliveryAlpha, collectAlpha;
        std::string refusal;  // the alert's title of the button that does not add
    };
    const Case cases[] = {
        {std::nullopt, true, true, 1, 1, ""},
        {"ajoutPanierLivr", true, false, 1, 0.5, "Ajout en mode Click & Collect impossible"},
        {"ajoutPanierCC", false, true, 0.5, 1, "Ajout en mode Livraison impossible"},
    };
    // The block is opened once for the three cases, so each press has to clear away its overlay or
    // alert before the next one.
    open(with(kBothModes, {{"activStock", "1"}, {"qtteStock", 3}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typePanier.value_or("no basket"));
        // The press is checked against the session's kind. Setting it does not redraw the buttons,
        // so the call below brings their opacity into line.
        ctx.session.typePanier = c.typePanier;
        ctx.ports.basket->manageActivationPanierBtns();  // as the status refresh does
        EXPECT_DOUBLE_EQ(delivery()->alpha, c.deliveryAlpha);
        EXPECT_DOUBLE_EQ(collect()->alpha, c.collectAlpha);
        struct Press {
            const char* label;
            bool adds;
            const char* kind;
        };
        for (const Press& p : {Press{"Acheter avec livraison", c.deliveryAdds, "ajoutPanierLivr"},
                               Press{"Retrait Click&Collect", c.collectAdds, "ajoutPanierCC"}}) {
            SCOPED_TRACE(p.label);
            ASSERT_TRUE(tapText(p.label));
            advance(100);
            if (p.adds) {
                ASSERT_TRUE(basketOverlayShown());
                // The closing "&" makes the value match as a whole and not just as the start of a
                // longer one.
                EXPECT_NE(addAddressLoaded().find(std::string("&typeAjout=") + p.kind + "&"),
                          std::string::npos);
                EXPECT_FALSE(alert());
                closeOverlay();
            } else {
                EXPECT_FALSE(basketOverlayShown()) << "nothing is sent";
                ASSERT_TRUE(alert());
                EXPECT_EQ(alert()->title, c.refusal);
                EXPECT_EQ(alert()->buttons, std::vector<std::string>{"Ok"});
                // The alert has to go before the next press: in the last case delivery is refused
                // first, and collect then expects to find no alert.
                ASSERT_TRUE(pressAlert("Ok"));
                advance(50);
            }
        }
    }
}

// ---- Failures

TEST_F(Ordering, AFailedVariantRequestLeavesNoPickersAndTheButtonsHidden) {
    // on() answers each request with a failure, unlike once(), so a retry would fail too and would
    // appear in the count.
    net().on("json_prod_multiV.php", ScriptedReply::failure());
    open(kVariantProduct, std::nullopt, false);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    // The variant request has this longer text; a failed stock request shows only its first
    // sentence.
    EXPECT_EQ(alert()->message,
              "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
              "géolocalisées");
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
    pressAlert("ok");
    // Well past the 100 ms after which the first variant's stock would be asked, so the count of
    // one is final.
    advance(500);
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 1u) << "no retry, no stock request";
    EXPECT_FALSE(variants());
    EXPECT_FALSE(quantities());
    // The buttons are built but not shown, since only a stock reply reveals them. That is why
    // their bounds can still be read below.
    EXPECT_FALSE(shown(delivery()));
    EXPECT_FALSE(shown(collect()));
    // A touch where the hidden button stands orders nothing.
    const auto at = delivery()->contentBounds();
    tap((at.xMin + at.xMax) / 2, (at.yMin + at.yMax) / 2);
    advance(100);
    EXPECT_FALSE(basketOverlayShown());
    // The empty picker row gave up its room.
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_DOUBLE_EQ(heights[0], block().height());
    // Without a stock reply the delivery button was not registered, so the basket has none to dim
    // or enable.
    EXPECT_FALSE(apptest::basket(ctx).status().cmdLivrBtn());
}

TEST_F(Ordering, AFailedStockRequestShowsTheShortAlertAndLeavesTheButtons) {
    open(kVariantProduct);
    ASSERT_TRUE(shown(delivery()));
    // The failure is set only after open(), so the first stock has already arrived and the buttons
    // are visible and enabled.
    net().on("json_prod_multiV.php", ScriptedReply::failure());
    // "Or rose" has no stock, and a successful reply would have disabled the buttons. As no reply
    // comes, they keep the state set by "Argent".
    turn(variants(), true);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    EXPECT_EQ(alert()->message, "Vous n'êtes pas connecté a internet. ");
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
    pressAlert("ok");
    advance(50);
    // The quantity picker is removed when the stock is asked, and only a reply builds a new one.
    EXPECT_FALSE(quantities());
    EXPECT_FALSE(sees("Quantité"));
    EXPECT_TRUE(variants());
    for (platform::Button* b : {delivery(), collect()}) {
        EXPECT_DOUBLE_EQ(b->alpha, 1) << "as before the request";
        EXPECT_TRUE(b->isEnabled());
    }
    EXPECT_TRUE(heights.empty()) << "the variant picker keeps the row";
}

// Without variants the very first request is the stock request, hence the short alert. No picker
// is left to hold the row, so it closes, unlike after a failure with variants on screen.
TEST_F(Ordering, AFirstStockRequestThatFailsLeavesTheButtonsHidden) {
    net().on("json_prod_multiV.php", ScriptedReply::failure());
    open(with(kBothModes, {{"activStock", "1"}, {"qtteStock", 3}}), std::nullopt, false);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Vous n'êtes pas connecté a internet. ");
    pressAlert("ok");
    advance(50);
    EXPECT_FALSE(quantities());
    EXPECT_FALSE(shown(delivery()));
    EXPECT_FALSE(shown(collect()));
    ASSERT_EQ(heights.size(), 1u) << "the row gave up its room";
}

}  // namespace
