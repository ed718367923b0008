// The ordering block's rules that draw nothing: what the block holds for a product, the stock a
// reply gives, the add page's address and the basket-kind check.
#include <gtest/gtest.h>

#include "platform/data/Encoding.h"
#include "screens/catalogue/ordering/AddAddress.h"
#include "screens/catalogue/ordering/BasketKindCheck.h"
#include "screens/catalogue/ordering/OrderingLayout.h"
#include "screens/catalogue/ordering/StockTable.h"

using namespace screens::ordering;

namespace {

// ---- What the block holds

OrderingTerms terms(std::initializer_list<std::pair<const char*, const char*>> values) {
    // The row has a product number and just the columns given. A column left out is absent and not
    // empty, which keeps "nothing" apart from the case with empty values.
    platform::DbRow row{{"prodnum", "8001"}};
    for (const auto& [k, v] : values) row[k] = v;
    return OrderingTerms::fromRow(row);
}

// One usable thing is enough to draw the block: a way to get the product, conditions, or a link
// with a web address. Empty texts, refused links and a variant list on its own do not count.
TEST(OrderingLayout, TheBlockIsDrawnWhenItShowsSomething) {
    struct Case {
        const char* name;
        OrderingTerms t;
        bool drawn;
    };
    // Each row sets as little as possible, so a failure points at one column. The two refused
    // links are the accepted ones with only the address changed, which shows that the label or the
    // column alone is not enough.
    const Case cases[] = {
        {"nothing", terms({}), false},
        {"variants alone give no block", terms({{"activDeclin", "1"}}), false},
        {"click and collect", terms({{"Catalogsurplace", "1"}}), true},
        {"delivery", terms({{"Cataloglivraison", "1"}}), true},
        {"another way", terms({{"Catalogautre", "Livraison le samedi"}}), true},
        {"conditions", terms({{"condCatalog", "Retrait sous 48 h"}}), true},
        {"empty ways and conditions", terms({{"Catalogautre", ""}, {"condCatalog", ""}}), false},
        {"an action button", terms({{"rdvText", "Réserver"}, {"rdvLien", "https://site.fr/rdv"}}), true},
        {"an action button without a web address",
         terms({{"rdvText", "Réserver"}, {"rdvLien", "javascript:alert(1)"}}), false},
        {"a merchant site", terms({{"siteMarchand", "https://boutique.fr/"}}), true},
        {"a merchant site without scheme", terms({{"siteMarchand", "boutique.fr"}}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(orderingLayout(c.t).drawn, c.drawn);
    }
}

// prixLabel takes away the quantity picker and both order buttons, even though both modes are set.
// The rest of the block stays, and the variants use the width left free.
TEST(OrderingLayout, ALabelledProductKeepsItsVariantsLinksAndConditionsButCannotBeOrdered) {
    const auto l = orderingLayout(terms({{"prixLabel", "À partir de"},
                                         {"activDeclin", "1"},
                                         {"Catalogsurplace", "1"},
                                         {"Cataloglivraison", "1"},
                                         {"condCatalog", "Sur devis"},
                                         {"rdvText", "Prendre rendez-vous"},
                                         {"rdvLien", "https://site.fr/rdv"},
                                         {"siteMarchand", "HTTPS://boutique.fr/p"}}));
    EXPECT_TRUE(l.drawn);
    EXPECT_TRUE(l.variants);
    EXPECT_TRUE(l.variantsAcross);
    EXPECT_TRUE(l.pickerRow);
    EXPECT_FALSE(l.quantity) << "no stock request, no quantity picker";
    EXPECT_FALSE(l.delivery);
    EXPECT_FALSE(l.collect);
    EXPECT_EQ(l.actionLabel, "Prendre rendez-vous");
    EXPECT_EQ(l.actionLink, "https://site.fr/rdv");
    EXPECT_EQ(l.shopLink, "https://boutique.fr/p");
    EXPECT_TRUE(l.conditionsBar);
    EXPECT_EQ(l.conditions, "Sur devis");
    // The modes are still listed as information, though neither has a button. The size is fatal
    // because the entries are indexed next.
    ASSERT_EQ(l.modes.size(), 2u);
    EXPECT_EQ(l.modes[0].text, "Retrait sur place");
    EXPECT_EQ(l.modes[1].text, "Livraison");
}

TEST(OrderingLayout, AnotherWayAloneGivesTheBarOneLineAndAnUnseenQuantityPicker) {
    // The column holds HTML text; "&agrave;" must come out as "à" in the line shown.
    const auto l = orderingLayout(terms({{"Catalogautre", "Livraison &agrave; domicile le samedi"}}));
    EXPECT_TRUE(l.conditionsBar);
    // The bar does not depend on a conditions text: the single mode line is enough to bring it.
    EXPECT_FALSE(l.conditions);
    ASSERT_EQ(l.modes.size(), 1u);
    EXPECT_EQ(l.modes[0].picture, "graphicsCommon/icon_retraitautre.png");
    EXPECT_EQ(l.modes[0].text, "Livraison à domicile le samedi");
    EXPECT_TRUE(l.quantity) << "the stock is asked and the picker built";
    // Building the picker and showing it are separate flags. quantity alone leads to the stock
    // request, while pickerRow decides whether room is kept for it.
    EXPECT_FALSE(l.quantityVisible);
    EXPECT_FALSE(l.pickerRow) << "the row takes no room";
    EXPECT_FALSE(l.delivery || l.collect);
}

// The counterpart of the labelled product: without prixLabel the same modes give buttons, and the
// variant picker shares the row with a visible quantity picker.
TEST(OrderingLayout, BothModesGiveBothButtonsAndThePickersSideBySide) {
    const auto l =
        orderingLayout(terms({{"activDeclin", "1"}, {"Catalogsurplace", "1"}, {"Cataloglivraison", "1"}}));
    EXPECT_TRUE(l.delivery);
    EXPECT_TRUE(l.collect);
    EXPECT_TRUE(l.quantityVisible);
    EXPECT_FALSE(l.variantsAcross);
    // With no link columns in the row both links are empty optionals, so there is no button to
    // draw for them.
    EXPECT_FALSE(l.actionLink);
    EXPECT_FALSE(l.shopLink);
    ASSERT_EQ(l.modes.size(), 2u);
    EXPECT_EQ(l.modes[0].picture, "graphicsCommon/icon_retraitsurplace.png");
    EXPECT_EQ(l.modes[1].picture, "graphicsCommon/icon_livraison.png");
}

// ---- The stock

platform::Json item(const char* json) {
    // The parse result is used without a check, so the literals passed in must be valid JSON.
    return platform::parseJson(json).value;
}

TEST(StockTable, AProductsOwnStockIsAWholeNumberOfUnits) {
    struct Case {
        // Written as raw JSON, quotes included, so that the number 3 and the string "3" can be
        // told apart.
        const char* qtteStock;  // JSON
        int stock;
        // Only the start of the list is compared here; entries gives its full length.
        std::vector<std::string> first;  // the picker's first entries
        std::size_t entries;
    };
    // Text is read after trimming and only if all of it is a number: " 4 " gives 4, but "3 pièces"
    // gives 0 and not 3. Fractions are cut, so 2.7 gives 2. 1e300 is held at 2147483647, the
    // largest 32-bit int, and does not overflow. Negative values, null and arrays count as no
    // stock.
    const Case cases[] = {
        {"0", 0, {"Indisp."}, 1},          {R"("abc")", 0, {"Indisp."}, 1},
        {"3", 3, {"1", "2", "3"}, 3},      {R"("3")", 3, {"1", "2", "3"}, 3},
        {R"(" 4 ")", 4, {"1", "2"}, 4},    {"2.7", 2, {"1", "2"}, 2},
        {R"("2.7")", 2, {"1", "2"}, 2},    {"-1", 0, {"Indisp."}, 1},
        {R"("-5")", 0, {"Indisp."}, 1},    {"10000000", 10000000, {"1", "2"}, 100},
        {"1e300", 2147483647, {"1"}, 100}, {R"("3 pièces")", 0, {"Indisp."}, 1},
        {"null", 0, {"Indisp."}, 1},       {"[3]", 0, {"Indisp."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtteStock);
        const auto reply = item((std::string(R"({"qtteStock":)") + c.qtteStock + "}").c_str());
        // The product's own stock is asked for, with counting on; without counting, a qtteStock of
        // 0 would still offer a hundred.
        const int stock = productStock(reply, {.variants = false, .counted = true}, 0);
        EXPECT_EQ(stock, c.stock);
        const auto entries = quantityEntries(stock);
        // Fatal, so that the loop below does not index past the end of a list that is too short.
        ASSERT_EQ(entries.size(), c.entries);
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(entries[i], c.first[i]);
        // The limit of 100 belongs to the picker and not to the stock: productStock() still gives
        // 10000000, and quantityEntries() stops at "100".
        if (c.entries == 100) {
            EXPECT_EQ(entries.back(), "100");
        }
    }
    EXPECT_EQ(productStock(item("{}"), {.variants = false, .counted = true}, 0), 0) << "no qtteStock";
}

TEST(StockTable, AStockNotCountedOffersAHundred) {
    // The empty rule leaves counting off, so the 0 in the reply is ignored.
    const auto entries = quantityEntries(productStock(item(R"({"qtteStock":0})"), {}, 0));
    ASSERT_EQ(entries.size(), 100u);
    EXPECT_EQ(entries.front(), "1");
    EXPECT_EQ(entries.back(), "100");
}

TEST(StockTable, AProductWithVariantsOffersTheSelectedVariantsStock) {
    // qtteStock 50 is there as a trap: with variants on, the product's own stock must not be used.
    // The variants cover a number, zero, a numeric string and a negative value, in that order.
    const auto reply = item(R"({"qtteStock":50,"declinaisons":[{"nom":"S","stock":4},{"nom":"M","stock":0},
                                {"nom":"L","stock":"2"},{"nom":"XL","stock":-3}]})");
    const StockRule rule{.variants = true, .counted = true};
    EXPECT_EQ(productStock(reply, rule, 0), 4);
    EXPECT_EQ(productStock(reply, rule, 1), 0);
    EXPECT_EQ(productStock(reply, rule, 2), 2);
    EXPECT_EQ(productStock(reply, rule, 3), 0);
    // Index 4 is one past the last of the four variants. It counts as no stock and is not read out
    // of bounds.
    EXPECT_EQ(productStock(reply, rule, 4), 0) << "a variant the reply lacks";
    // There is no fall back to the product's 50 when the variants are missing, so nothing can be
    // ordered on a stock that belongs to no variant.
    EXPECT_EQ(productStock(item(R"({"qtteStock":50})"), rule, 0), 0) << "a reply without variants";
}

TEST(StockTable, VariantsKeepTheirPositions) {
    // The second element is no object and the third has no name. Both keep their place: if they
    // were dropped, "Doré" would move from index 3 to index 1, and productStock(), which looks up
    // by index, would read another variant's stock.
    const auto variants = readVariants(item(R"({"declinaisons":[{"nom":"Or rose","stock":1},3,{"stock":2},
                                                 {"nom":"Doré","stock":7}]})"));
    ASSERT_TRUE(variants);
    ASSERT_EQ(variants->size(), 4u);
    EXPECT_EQ((*variants)[0].nom, "Or rose");
    EXPECT_EQ((*variants)[1].nom, "");
    EXPECT_EQ((*variants)[3].nom, "Doré");
    // A missing list and one that is not an array both give an empty optional, so a caller can
    // tell them from a list that was read.
    EXPECT_FALSE(readVariants(item(R"({"qtteStock":3})")));
    EXPECT_FALSE(readVariants(item(R"({"declinaisons":"S,M"})")));
}

// The item is found by its key "comm1", not by its position: a body holding only "comm2" gives
// nothing, even though that is its first entry.
TEST(StockTable, OnlyTheFirstItemOfAListCounts) {
    ASSERT_TRUE(productItem(R"({"comm1":{"qtteStock":3},"comm2":{"qtteStock":9}})"));
    EXPECT_EQ(productItem(R"({"comm1":{"qtteStock":3},"comm2":{"qtteStock":9}})")->at("qtteStock"), 3);
    // An empty body, text that is not JSON, an error object and a "comm1" that is no object all
    // end the same way, with an empty optional and no exception.
    for (const char* body : {"", "not json", "[]", "{}", R"({"erreur":"maintenance"})", R"({"comm1":3})",
                             R"({"comm2":{"qtteStock":3}})"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(productItem(body));
    }
}

// ---- The add address

TEST(AddAddress, KeysInOrderValuesEncodedTheSiteMarkLast) {
    // A name whose Base64 holds "+", "/" and "=": "Um91Z2Ugfj8+IH4/Pg==".
    const std::string name = "Rouge ~?> ~?>";
    const std::string full = platform::base64Encode(name);
    // Makes sure the sample still holds all three characters that need encoding; with a plainer
    // name the checks below would pass without testing anything.
    ASSERT_EQ(full, "Um91Z2Ugfj8+IH4/Pg==");
    // The number in Picked goes into the address as given: 2 becomes declinaisonNum=2. Counting
    // from 1 is therefore up to the caller, which holds a picker index counted from 0.
    AddRequest r{.cityCode = "selbrine",
                 .vers = "20231019",
                 .idCommerce = "1004",
                 .idProduit = "8012",
                 .typeAjout = "ajoutPanierLivr",
                 .quantite = 2,
                 .variant = AddRequest::Picked{name, 2}};
    const std::string address = addAddress("https://selbrine.tavelo-app.fr/ajax/ajoutPanier/", r);
    EXPECT_EQ(address,
              "https://selbrine.tavelo-app.fr/ajax/ajoutPanier/?&app=true&cityCode=selbrine&VERS=20231019"
              "&idCommerce=1004&idProduit=8012&typeAjout=ajoutPanierLivr&quantite=2&declinaison="
              "Um91Z2Ugfj8%2BIH4%2FPg%3D%3D&declinaisonNum=2&siteV3=1");
    EXPECT_EQ(address.find('+'), std::string::npos) << "a \"+\" would arrive as a blank";
    // The site reads the value back to the very name.
    const auto at = address.find("declinaison=") + 12;
    // Cuts out the value from just after "declinaison=", 12 characters long, to the next "&". The
    // "=" in the search text keeps it from matching declinaisonNum.
    const std::string value = address.substr(at, address.find('&', at) - at);
    // The decoding runs in the reverse order of the encoding: percent signs first, then Base64.
    EXPECT_EQ(platform::base64Decode(platform::percentDecode(value)), name);
}

// An unset quantity and variant leave empty values and not missing keys, so the address keeps the
// same keys in the same order for each product.
TEST(AddAddress, WithoutPickersTheirKeysStayEmpty) {
    const std::string address = addAddress("https://s/ajax/ajoutPanier/", {.cityCode = "selbrine",
                                                                           .vers = "20231019",
                                                                           .idCommerce = "1000",
                                                                           .idProduit = "8001",
                                                                           .typeAjout = "ajoutPanierCC"});
    EXPECT_EQ(address,
              "https://s/ajax/ajoutPanier/?&app=true&cityCode=selbrine&VERS=20231019&idCommerce=1000"
              "&idProduit=8001&typeAjout=ajoutPanierCC&quantite=&declinaison=&declinaisonNum=&siteV3=1");
    // An outside value cannot add a pair of its own.
    const std::string forged = addAddress("https://s/a/", {.cityCode = "a&siteV3=0", .typeAjout = "x"});
    // The "&" and "=" inside the city code become %26 and %3D, so they stay part of its value. The
    // "&" at the end of the searched text is the real separator before the next key.
    EXPECT_NE(forged.find("cityCode=a%26siteV3%3D0&"), std::string::npos);
}

// ---- The basket kind

TEST(BasketKindCheck, OnlyABasketOfTheOtherKindRefusesTheAdd) {
    // The current basket's kind is an optional. Without a basket neither kind is refused, and a
    // basket of the same kind accepts more products.
    struct Case {
        OrderKind kind;
        std::optional<std::string> typePanier;
        bool refused;
    };
    const Case cases[] = {
        {OrderKind::Delivery, std::nullopt, false},      {OrderKind::Collect, std::nullopt, false},
        {OrderKind::Delivery, "ajoutPanierLivr", false}, {OrderKind::Collect, "ajoutPanierCC", false},
        {OrderKind::Delivery, "ajoutPanierCC", true},    {OrderKind::Collect, "ajoutPanierLivr", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typePanier.value_or("none"));
        EXPECT_EQ(refusedAdd(c.kind, c.typePanier).has_value(), c.refused);
    }
    // The same two strings serve as the session's basket kind and as typeAjout in the add address,
    // so changing one here affects both the check and the request.
    EXPECT_EQ(typeAjout(OrderKind::Delivery), "ajoutPanierLivr");
    EXPECT_EQ(typeAjout(OrderKind::Collect), "ajoutPanierCC");
}

// The title names the mode that was pressed, and the message also names the mode of the basket in
// progress. Swapping the two would tell the shopper to empty the wrong basket.
TEST(BasketKindCheck, TheAlertNamesBothModes) {
    const auto collect = refusedAdd(OrderKind::Collect, "ajoutPanierLivr");
    ASSERT_TRUE(collect);
    EXPECT_EQ(collect->title, "Ajout en mode Click & Collect impossible");
    // Compared to the letter, including the blank before the full stop and the line break after
    // it.
    EXPECT_EQ(
        collect->message,
        "Bien que ce commerçant propose le retrait en Click & Collect, vous avez actuellement en cours un "
        "panier d'un autre type (Livraison) .\nVeuillez finaliser ou vider ce panier Livraison avant de "
        "pouvoir ajouter ce produit avec Click & Collect.");
    // The delivery text is not the collect text with the names exchanged: its opening speaks of
    // sending the products. Each direction therefore needs its own check.
    const auto delivery = refusedAdd(OrderKind::Delivery, "ajoutPanierCC");
    ASSERT_TRUE(delivery);
    EXPECT_EQ(delivery->title, "Ajout en mode Livraison impossible");
    EXPECT_EQ(
        delivery->message,
        "Bien que ce commerçant propose l'envoi de ses produits, vous avez actuellement en cours un panier "
        "d'un autre type (Click & Collect) .\nVeuillez finaliser ou vider ce panier Click & Collect avant "
        "de pouvoir ajouter ce produit avec Livraison.");
}

}  // namespace
