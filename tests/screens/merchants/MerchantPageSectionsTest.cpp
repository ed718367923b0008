// The merchant page with its sections in their places: the column in order and 10 points apart,
// placed again until the deals and the products have both arrived; the deal card that opens the
// deal detail; the favourite button in the action bar writing fav.sqlite; the page's hide stopping
// the car-park poll.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/merchants/Favourites.h"
#include "platform/headless/ScriptedHttp.h"
#include "tests/screens/merchants/MerchantPage.h"
#include "tests/support/Replies.h"

namespace merchantpage {
namespace {

using platform::ScriptedReply;
using screens::merchants::MerchantSection;

// Plays the merchant page against scripted replies and a clock the test moves on, then reads the
// column, the cards, the action bar and the favourites table. Replies for the deals, products and
// car-park scripts have to be set before show(), because the page sends those requests as it
// opens. Time then moves only through advance() and the input helpers, so a test can stop between
// two replies. Cases looped inside one test share the fixture: stored deals, favourite rows and
// scripted replies carry over unless the loop sets them again.
constexpr const char* kHours = "Du mardi au samedi\n8h - 19h";

// A shop with something in every section.
Shop fullShop() {
    // The key stays at its default, "as1", which is why the tests build their deals, products and
    // favourite rows for "as1".
    Shop s;
    s.horaires = kHours;
    s.parking = "1";
    s.fidind = "Carte du café";
    s.fidcom = "Le dixième café offert";
    // Terms alone do not make the SalesTerms section appear: it keeps a height of 0 while the
    // catalogue option is off.
    s.terms = {{"condCatalog", "Paiement au retrait"},
               {"CatalogSurplace", "1"},
               {"Cataloglivraison", "1"},
               {"Catalogautre", "--"}};
    return s;
}

std::vector<Json> threeDeals(const std::string& as) {
    // The starts run 1, 3, 2 December, so the reply's order differs from the sorted one: a slider
    // that kept the reply's order would open on 9101 instead of 9102.
    return {shopDeal(as, "9101", "01 12 2026"), shopDeal(as, "9102", "03 12 2026"),
            shopDeal(as, "9103", "02 12 2026")};
}

class MerchantPageSections : public MerchantPage {
  protected:
    // Picture requests fail in these tests, so no height or card checked here depends on a
    // downloaded image.
    MerchantPageSections() {
        net().on("*.png", ScriptedReply::failure());
        net().on("*.jpg", ScriptedReply::failure());
    }
    // The cache and the reply hold the same shop, so a served refresh changes nothing. The wait
    // for the deals and products is left to the caller, which lets a test look at the column while
    // they are still out.
    void show(const Shop& s) {
        cache({s});
        serve({s});
        open(s.as);
    }
    // Dereferences without a check, and the layout is null until the refresh has been dealt with,
    // so tests assert page()->layout() before the first call.
    screens::merchants::MerchantPageLayout& layout() const { return *page()->layout(); }
    // Drags the page up (from its right edge, off the slider cards) until `y` of the page's content
    // is on screen, at most a few times.
    void scrollDownTo(const platform::DisplayObject& o) {
        // The bounds are read again on each turn because every drag moves the object. With H at
        // 480 the loop ends once the top is at 320 or higher up. Each drag covers 250 points, and
        // after six the helper returns wherever the object is, so the caller checks the position
        // itself.
        for (int i = 0; i < 6 && o.contentBounds().yMin > ctx.globals.H - 160; ++i) {
            drag(ctx.globals.W - 4, 420, ctx.globals.W - 4, 170, 300, 10);
            advance(1500);
        }
    }
    // Duplicates are kept and the order is that of the ids, so a shop stored twice is listed twice
    // and a row added earlier comes first.
    std::vector<std::string> favouriteRows() {
        return column(app::kFavouritesFile, "SELECT asnumber FROM myFavs ORDER BY id", "asnumber");
    }
    // Calling addFavourite repeatedly for one shop is meant to give that many rows; n = 0 writes
    // nothing. A failed assertion ends this helper only, not the test that called it.
    void addFavouriteRows(const std::string& as, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(app::addFavourite(host.files, as));
    }
};

// ---- The column ------------------------------------------------------------------------------------

TEST_F(MerchantPageSections, TheSectionsStandInOrderTenPointsApartAndThePagePlacesThemUntilBothArrived) {
    // The products request goes out only with this option on, and the release of its held reply
    // further down needs that request.
    ctx.options.catalog.go = true;
    const Shop s = fullShop();
    // Both replies are held, so the test decides when each arrives and can look at the column with
    // neither, one or both of them in.
    net().on("json_bp_multiV.php",
             ScriptedReply::ok(replies::text(replies::commList(threeDeals("as1")))).held());
    net().on(
        "json_prod_multiV.php",
        ScriptedReply::ok(replies::text(replies::commList({shopProduct("as1", 71, "Café moulu")}))).held());
    show(s);
    ASSERT_TRUE(page()->layout());
    EXPECT_TRUE(layout().running());
    EXPECT_FALSE(layout().dealsSettled());
    EXPECT_EQ(layout().height(MerchantSection::Deals), 0);

    ASSERT_TRUE(net().release("json_bp_multiV.php"));
    advance(200);
    EXPECT_TRUE(layout().dealsSettled());
    EXPECT_FALSE(layout().productsSettled());
    EXPECT_TRUE(layout().running()) << "the products are still out";
    EXPECT_GT(layout().height(MerchantSection::Deals), 0);
    // Only the rise matters, not the figure: a later reading must be higher while the products are
    // out, and equal once both have settled.
    const int passes = layout().passes();
    advance(200);
    EXPECT_GT(layout().passes(), passes) << "the page keeps placing its column";

    ASSERT_TRUE(net().release("json_prod_multiV.php"));
    advance(200);
    EXPECT_TRUE(layout().productsSettled());
    EXPECT_FALSE(layout().running());
    const int done = layout().passes();
    advance(500);
    EXPECT_EQ(layout().passes(), done) << "the pass stopped once both were settled";

    // Every section under the previous one, 10 points apart; every one of them holds something.
    for (int i = 1; i < static_cast<int>(screens::merchants::kMerchantSections); ++i) {
        // Starts at the second section, as the first has none above it. A section with its top at
        // 100 and a height of 40 puts the next one at 150.
        const auto above = static_cast<MerchantSection>(i - 1), here = static_cast<MerchantSection>(i);
        EXPECT_DOUBLE_EQ(layout().top(here), layout().top(above) + layout().height(above) + 10) << i;
        EXPECT_GT(layout().height(here), 0) << i;
    }
    // The headings read in the column's order.
    const std::vector<std::string> texts = pageTexts();
    // Holds each heading's index among the page's texts; if the indexes come out sorted, the
    // headings are in the column's order, whatever texts stand between them.
    std::vector<std::ptrdiff_t> at;
    for (const char* heading :
         {"HORAIRES", "CONDITIONS DE VENTE/RESERVATION", "BONS PLANS DU COMMERCE", "PRODUITS DU COMMERCE",
          "INFOS GENERALES", "PROGRAMME DE FIDELITE", "DESCRIPTION"}) {
        const auto it = std::find(texts.begin(), texts.end(), heading);
        ASSERT_NE(it, texts.end()) << heading;
        at.push_back(it - texts.begin());
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(sectionTexts(MerchantSection::Hours), (std::vector<std::string>{"HORAIRES", kHours}));
    EXPECT_EQ(page()->sections()->deals().cards(), 3u);
    EXPECT_EQ(page()->sections()->products().cards(), 1u);
    EXPECT_FALSE(alert());
}

TEST_F(MerchantPageSections, WhatTheDownloadsGiveSettlesTheColumnAndShowsOrLeavesOutTheSliders) {
    struct Case {
        const char* name;
        bool catalogue;
        // An empty list is not the same as none: it is a good reply without deals, which raises no
        // alert, while none makes the request fail and the alert appear.
        std::optional<std::vector<Json>> deals;  // none: the request fails
        std::vector<Json> products;
        std::size_t dealCards, productCards;
        std::size_t productRequests;
        bool alert;
    };
    // The store keeps what earlier cases stored: the last case's failed request shows those deals.
    const std::vector<Case> cases = {
        {"no deal", true, std::vector<Json>{}, {}, 0, 0, 1, false},
        {"deals fail, none stored",
         true,
         std::nullopt,
         {shopProduct("as1", 71, "Café moulu")},
         0,
         1,
         1,
         true},
        {"both", true, threeDeals("as1"), {shopProduct("as1", 71, "Café moulu")}, 3, 1, 1, false},
        {"catalogue off", false, threeDeals("as1"), {shopProduct("as1", 71, "Café moulu")}, 3, 0, 0, false},
        {"deals fail, three stored",
         true,
         std::nullopt,
         {shopProduct("as1", 71, "Café moulu")},
         3,
         1,
         1,
         true},
    };
    // The order of the cases counts. "deals fail, none stored" expects 0 cards, so it has to run
    // before "both" puts three deals in the store; the last case then gets its 3 cards from there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.options.catalog.go = c.catalogue;
        // The request counts below are per case, so the log starts empty each time.
        net().clearLog();
        if (c.deals)
            serveDeals(*c.deals);
        else
            net().on("json_bp_multiV.php", ScriptedReply::failure());
        serveProducts(c.products);
        Shop s = fullShop();
        show(s);
        advance(500);
        // The alert is answered first, so that the check for no alert below also proves that no
        // second one follows.
        if (c.alert) {
            ASSERT_TRUE(alert());
            EXPECT_EQ(alert()->title, "Attention");
            pressAlert("ok");
            advance(100);
        }
        EXPECT_FALSE(alert());
        ASSERT_TRUE(page()->layout());
        EXPECT_FALSE(layout().running());
        EXPECT_EQ(page()->sections()->deals().cards(), c.dealCards);
        EXPECT_EQ(page()->sections()->products().cards(), c.productCards);
        // Compares two yes-or-no answers: a slider without cards must close up to a height of 0,
        // and one with cards must take up room.
        EXPECT_EQ(layout().height(MerchantSection::Deals) > 0, c.dealCards > 0);
        EXPECT_EQ(layout().height(MerchantSection::Products) > 0, c.productCards > 0);
        EXPECT_EQ(layout().height(MerchantSection::SalesTerms) > 0, c.catalogue);
        EXPECT_EQ(net().countTo("json_prod_multiV.php"), c.productRequests);
        // An assertion rather than an expectation, because the lines below dereference the last
        // request.
        ASSERT_EQ(net().countTo("json_bp_multiV.php"), 1u);
        EXPECT_EQ(net().last("json_bp_multiV.php")->field("asnum"), "as1");
        EXPECT_EQ(net().last("json_bp_multiV.php")->field("FROMwhere"), "PAGE_Commerce");
    }
}

// ---- The cards -------------------------------------------------------------------------------------

TEST_F(MerchantPageSections, ADealCardTapOpensTheDealDetailOfThatDeal) {
    serveDeals(threeDeals("as1"));
    // A value left from an earlier visit: opening the detail from a card has to clear it, as the
    // last line checks.
    ctx.session.quelbp = "bp2";
    show(fullShop());
    advance(500);
    auto& deals = page()->sections()->deals();
    ASSERT_EQ(deals.cards(), 3u);
    ASSERT_TRUE(deals.frame());
    scrollDownTo(*deals.frame());
    // Read after the scrolling, since the drags moved the frame.
    const auto box = deals.frame()->contentBounds();
    // Keeps the tap below on screen: it lands 32 points under the frame's top, so with the top
    // above H - 60 it is at least 28 points clear of the bottom edge.
    ASSERT_LT(box.yMin, ctx.globals.H - 60);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche") << "the drags scrolled, they opened nothing";
    tap(box.xMin + 160, box.yMin + 32);
    advance(600);
    EXPECT_EQ(current(), "PAGE_BonsPlans_Fiche");
    ASSERT_TRUE(visits.lastBuild("PAGE_BonsPlans_Fiche"));
    const auto& params = visits.lastBuild("PAGE_BonsPlans_Fiche")->params;
    // The latest start first: 3 December's deal is the first card.
    EXPECT_EQ(params.value("bpnum", ""), "9102");
    EXPECT_EQ(params.value("asnumber", ""), "as1");
    EXPECT_EQ(ctx.session.quelbp, "");
}

// ---- The favourite ---------------------------------------------------------------------------------

TEST_F(MerchantPageSections, TheFavouriteButtonInTheActionBarAddsAndRemovesTheShop) {
    struct Case {
        int rows;
        const char* before;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {0, "AJOUTER AUX", {"as1"}},
        {1, "SUPPRIMER DES", {}},
        {2, "SUPPRIMER DES", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        // The result is ignored in the first case, when nothing has been stored yet. In the later
        // ones the call must succeed even if no "as1" row is left, as after the first case, whose
        // two taps add the shop and take it out again.
        ASSERT_TRUE(app::removeFavourite(host.files, "as1") || c.rows == 0);
        app::removeFavourite(host.files, "as2");
        // Another shop's row goes in first: it heads the expected list and shows that the button
        // touches the rows of "as1" alone.
        addFavouriteRows("as2", 1);
        addFavouriteRows("as1", c.rows);
        show(fullShop());
        // The second of four columns: map, favourite, call, mail.
        EXPECT_EQ(actionIds(), (std::vector<std::string>{"btn_map", "btn_call", "btn_mail"}));
        ASSERT_TRUE(button("btn_fav"));
        const auto fav = button("btn_fav")->contentBounds();
        // The bar has four equal columns, so the second one's centre is at one and a half column
        // widths: with W at 320 that is 320 * 1.5 / 4 = 120.
        EXPECT_NEAR((fav.xMin + fav.xMax) / 2, ctx.globals.W * 1.5 / 4, 1);
        const std::vector<std::string> bar = sectionTexts(MerchantSection::Actions);
        EXPECT_NE(std::find(bar.begin(), bar.end(), c.before), bar.end());
        // One tap removes every row of the shop: with two "as1" rows stored, just "as2" remains.
        ASSERT_TRUE(tapButton("btn_fav"));
        std::vector<std::string> want = {"as2"};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(favouriteRows(), want);
        const std::vector<std::string> switched = sectionTexts(MerchantSection::Actions);
        EXPECT_NE(std::find(switched.begin(), switched.end(), c.rows ? "AJOUTER AUX" : "SUPPRIMER DES"),
                  switched.end());
        // And back again.
        ASSERT_TRUE(tapButton("btn_fav"));
        const auto again = favouriteRows();
        // The second tap reverses the first but does not restore duplicates: from 2 rows the shop
        // goes to 0 and then to 1, and from 0 it goes to 1 and back to 0.
        EXPECT_EQ(std::count(again.begin(), again.end(), "as1"), c.rows ? 1 : 0);
        EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    }
}

// ---- The hide --------------------------------------------------------------------------------------

TEST_F(MerchantPageSections, TheHideStopsTheCarParkPoll) {
    ctx.options.parking.go = true;
    ctx.options.parkingsCat = "101";
    // The badge depends on the shop's cat2 matching this value. fullShop() leaves cat2 at its
    // default, which has to match for the badge to exist here.
    ctx.options.parkingsSsCat = "10101";
    net().on("json_parking.php", ScriptedReply::ok(R"([{"Display":"24"}])"));
    serveDeals(threeDeals("as1"));
    show(fullShop());
    advance(500);
    // This pointer is used again after the page has gone, so the page must keep its sections in
    // memory when it hides.
    auto* badge = page()->sections()->parking();
    ASSERT_TRUE(badge);
    EXPECT_TRUE(badge->polling());
    // With the 500 ms above, about 25.5 s have passed: polls at 0, 10 and 20 s make three, and the
    // fourth would come at 30 s.
    advance(25000);
    EXPECT_EQ(badge->figure(), "24");
    EXPECT_EQ(net().countTo("json_parking.php"), 3u) << "at once, then every 10 s";

    goTo("PAGE_Commerces_List");
    // Long enough for three more polls, had the timer kept running.
    advance(30000);
    EXPECT_EQ(net().countTo("json_parking.php"), 3u) << "no poll once the page has gone";
    EXPECT_FALSE(badge->polling());
}

TEST_F(MerchantPageSections, AFailedRefreshOrAnotherCategoryShowsNoCarParkBadge) {
    ctx.options.parking.go = true;
    ctx.options.parkingsCat = "101";
    ctx.options.parkingsSsCat = "10101";
    net().on("json_parking.php", ScriptedReply::ok(R"([{"Display":"24"}])"));
    struct Case {
        const char* name;
        bool refreshFails;
        std::string cat2;
    };
    // Each case breaks one condition only: the first has the right category but no refresh, the
    // second a good refresh but another category.
    for (const Case& c :
         std::vector<Case>{{"refresh fails", true, "10101"}, {"other category", false, "10102"}}) {
        SCOPED_TRACE(c.name);
        net().clearLog();
        Shop s = fullShop();
        s.cat2 = c.cat2;
        // The cached copy carries the category too, so in the failing case the missing refresh is
        // what keeps the badge away.
        cache({s});
        if (c.refreshFails)
            net().on("json_multiV.php", ScriptedReply::failure());
        else
            serve({s});
        open(s.as);
        advance(500);
        // Only the failed refresh raises an alert.
        if (alert()) pressAlert("OK");
        ASSERT_TRUE(page()->sections());
        EXPECT_FALSE(page()->sections()->parking());
        EXPECT_EQ(net().countTo("json_parking.php"), 0u);
    }
}

}  // namespace
}  // namespace merchantpage
