// The product page driven as a user does: its two requests and what they store, the header's
// title, the price block, the distance bar, the action bar, the promoted deal's read marking, the
// failures, the sharing and the ways back.
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "app/kit/ImageNames.h"
#include "shell/widgets/SharingPanel.h"
#include "tests/screens/catalogue/ProductDetail.h"
#include "tests/support/AppParts.h"

namespace producttest {
namespace {

using dealtest::deal;
using dealtest::with;

class ProductPage : public ProductDetail {};

// ---- The requests and the header ---------------------------------------------------------------------

TEST_F(ProductPage, TheProductThenItsMerchantAreAskedForStoredAndShown) {
    ctx.session.maville = "Selbrine";
    // The product row names another merchant: the page asks for, and reads, the one it was given.
    serve({.name = "Lampe frontale rechargeable USB", .as = "AS77"}, 200);
    serveMerchant({.nom = "Cafe du Lac"}, 200);
    openProduct("8004", "AS1", "PAGE_Catalogue_Listing", 100);
    EXPECT_TRUE(host.native.activityIndicator());
    EXPECT_EQ(headerTitle(), "");
    advance(200);
    // The product is known, its merchant not yet: nothing is drawn.
    EXPECT_EQ(headerTitle(), "LAMPE FRONTALE RECHA...");
    EXPECT_FALSE(page()->page());
    EXPECT_TRUE(host.native.activityIndicator());
    advance(300);
    EXPECT_FALSE(host.native.activityIndicator());
    ASSERT_TRUE(page()->page());

    const auto product = net().sentTo("json_prod_multiV.php");
    ASSERT_EQ(product.size(), 1u);
    EXPECT_EQ(product[0].fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "maVille", "idprod"}));
    EXPECT_EQ(product[0].field("idprod"), "8004");
    EXPECT_EQ(product[0].field("maVille"), "Selbrine");
    const auto merchant = net().sentTo("json.php");
    ASSERT_EQ(merchant.size(), 1u);
    EXPECT_EQ(merchant[0].fieldKeys(), (std::vector<std::string>{"whereFrom", "as", "cityCode", "VERS"}));
    EXPECT_EQ(merchant[0].field("as"), "AS1");

    // The product is stored as the server sent it, so its row keeps AS77. The merchant cache holds
    // AS1, the one the page was opened with.
    EXPECT_EQ(column("prod.sqlite", "SELECT asnumber FROM myproduits WHERE prodnum = '8004'", "asnumber"),
              std::vector<std::string>{"AS77"});
    EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber"),
              std::vector<std::string>{"AS1"});
    // The fixture configures the currency as the entity &euro;, and it has to come out as the sign
    // itself behind the price.
    EXPECT_EQ(titlePriceTexts(),
              (std::vector<std::string>{"LAMPE FRONTALE RECHARGEABLE USB", "Chez CAFE DU LAC", "24.90€"}));
    EXPECT_TRUE(sees("DESCRIPTION DU PRODUIT/SERVICE"));
    EXPECT_TRUE(sees("Une lampe pour la nuit."));
    EXPECT_FALSE(ctx.session.testg);
}

TEST_F(ProductPage, TheBlocksStandInOrderAndTheOrderingPlaceMovesWhatIsBelow) {
    serve({});
    serveMerchant({});
    openProduct();
    ASSERT_TRUE(page()->page());
    std::vector<std::string> names;
    std::vector<double> tops;
    for (const auto& c : page()->page()->scroll().content().children()) {
        names.push_back(c->name);
        tops.push_back(c->y);
    }
    // The description block has no name, hence the empty string. The positions used from here on
    // follow this list: 2 is the ordering place, 3 the description and 5 the action band.
    ASSERT_EQ(names, (std::vector<std::string>{"photoCarousel", "titlePrice", "orderingBlock", "",
                                               "merchantBlock", "actionBand"}));
    // The empty place takes no room: the description is one gap under the price block.
    EXPECT_DOUBLE_EQ(tops[2], tops[3] - shell::kBlockGap);
    const double bottom = page()->page()->bottom();
    // The gap belongs to the ordering place only while it has a height. Going from 0 to 120
    // therefore moves what is below by 120 plus one gap, not by 120 alone.
    page()->resizeOrdering(120);
    EXPECT_DOUBLE_EQ(page()->page()->scroll().content().children()[3]->y, tops[3] + 120 + shell::kBlockGap);
    EXPECT_DOUBLE_EQ(page()->page()->scroll().content().children()[5]->y, tops[5] + 120 + shell::kBlockGap);
    EXPECT_DOUBLE_EQ(page()->page()->bottom(), bottom + 120 + shell::kBlockGap);
    // Closing the place has to give back the gap along with the height, or the page would grow a
    // little at each opening and closing.
    page()->resizeOrdering(0);
    EXPECT_DOUBLE_EQ(page()->page()->bottom(), bottom);
}

// ---- Prices ------------------------------------------------------------------------------------------

TEST_F(ProductPage, ThePriceLinesFollowThePriceItsLabelAndThePromotion) {
    struct Case {
        const char* name;
        Item item;
        std::vector<std::string> lines;  // under the name and "Chez ..."
        bool struck;
    };
    // A price of 0.00 is not written, and its label goes with it: the free promoted product shows
    // just its struck former price and "Des" disappears. With a real price the label stands above
    // it, and a promotion puts the former price below.
    const std::vector<Case> cases = {
        {"free promoted product",
         {.prix = "0.00", .label = "Des", .promo = "1", .former = "15.00"},
         {"15.00€"},
         true},
        {"a label with a price", {.prix = "12.00", .label = "À partir de"}, {"À partir de", "12.00€"}, false},
        {"no price, no label", {.prix = "0.00", .label = "À partir de"}, {}, false},
        {"a promotion", {.prix = "24.90", .promo = "1", .former = "31.13"}, {"24.90€", "31.13€"}, true},
    };
    // One rule is enough for the whole loop, as it answers the merchant request of each opening.
    serveMerchant({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(c.item);
        openProduct();
        std::vector<std::string> expected{"LAMPE FRONTALE", "Chez CAFE DU LAC"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(titlePriceTexts(), expected);
        // The strike is a drawn object of its own and not part of a text, so it is looked for by
        // name among the children of the price block.
        bool strike = false;
        for (const auto& block : page()->page()->scroll().content().children())
            if (auto* g = dynamic_cast<platform::Group*>(block.get()); g && g->name == "titlePrice")
                for (const auto& o : g->children()) strike = strike || o->name == "strike";
        EXPECT_EQ(strike, c.struck);
    }
}

// ---- The distance bar and the action bar ----------------------------------------------------------------

TEST_F(ProductPage, TheBarShowsTheBandAfterTheDistance) {
    struct Case {
        double metres;
        const char* bar;
    };
    // The bar names the upper limit of the band, not the distance: 320 reads as under 500. Half a
    // metre past 500 already falls in the band up to 750, a distance of 0 still gets the smallest
    // band, and 150 km lies beyond the last limit.
    const std::vector<Case> cases = {{320, "A MOINS DE 500 MÈTRES"},
                                     {500.5, "A MOINS DE 750 MÈTRES"},
                                     {0, "A MOINS DE 10 MÈTRES"},
                                     {150000, "A PLUS DE 100 KM"}};
    serve({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        serveMerchant({.metres = c.metres});
        openProduct();
        EXPECT_TRUE(sees(c.bar));
    }
}

TEST_F(ProductPage, TheActionBarHoldsTheButtonsTheMerchantCanAnswer) {
    struct Case {
        const char* tel;
        const char* mail;
        std::vector<std::string> ids;
    };
    // "0" is how the merchant's reply says that there is no phone or no mail. The map and the
    // merchant's page need neither, so those two buttons stay in all the cases.
    const std::vector<Case> cases = {
        {"0", "0", {"btn_map", "btn_merchant"}},
        {"04 79 60 12 34", "0", {"btn_map", "btn_merchant", "btn_call"}},
        {"04 79 60 12 34", "contact@cafedulac.fr", {"btn_map", "btn_merchant", "btn_call", "btn_mail"}},
        // A number holding letters cannot be dialled: no call button.
        {"04 79 CAFE", "contact@cafedulac.fr", {"btn_map", "btn_merchant", "btn_mail"}},
    };
    serve({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tel) + " / " + c.mail);
        serveMerchant({.tel = c.tel, .mail = c.mail});
        openProduct();
        EXPECT_EQ(actionIds(), c.ids);
        // The buttons share the width equally, each centred in its cell. With three of them on a
        // width of 300, they stand at 50, 150 and 250.
        const double cell = ctx.globals.W / static_cast<double>(c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_NEAR(button(c.ids[i])->x, cell * (static_cast<double>(i) + 0.5), 0.01) << c.ids[i];
    }
}

TEST_F(ProductPage, TheButtonsAskFirstThenCallMailOrOpenTheMapAndTheMerchant) {
    serve({});
    serveMerchant({.nom = "Cafe du Lac", .tel = "04 79 60 12 34", .mail = "contact@cafedulac.fr"});
    openProduct();
    scrollToBottom();
    // The number is shown and dialled without its spaces, and the address under the mail button is
    // cut after 12 characters. The dialog and the mailto link carry the address in full.
    EXPECT_TRUE(sees("0479601234"));
    EXPECT_TRUE(sees("contact@cafe..."));
    ASSERT_TRUE(tapButton("btn_call"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Appel");
    EXPECT_EQ(alert()->message, "0479601234");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Appeler", "Annuler"}));
    ASSERT_TRUE(pressAlert("Annuler"));
    // Checked between the two taps: a cancelled call must open nothing, or the list read at the
    // end would hold one entry too many.
    EXPECT_TRUE(host.device.openedUrls.empty());
    ASSERT_TRUE(tapButton("btn_call"));
    ASSERT_TRUE(pressAlert("Appeler"));
    ASSERT_TRUE(tapButton("btn_mail"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Courriel");
    EXPECT_EQ(alert()->message, "contact@cafedulac.fr");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Envoyer un mail", "Annuler"}));
    ASSERT_TRUE(pressAlert("Envoyer un mail"));
    // Both addresses are compared at once, in the order in which the buttons were confirmed.
    EXPECT_EQ(host.device.openedUrls,
              (std::vector<std::string>{"tel:0479601234", "mailto:contact@cafedulac.fr"}));

    ASSERT_TRUE(tapButton("btn_map"));
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_Commerces_Map");
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Map")->params["commerce"].value("nom", ""), "CAFE DU LAC");
    // The map lies over the product page as an overlay, so it has to be put away before the next
    // button can be reached.
    host.scenes.hideOverlay();
    advance(100);
    // Taken just before the tap, so the check asks for one new build whatever was built earlier.
    const int builds = visits.builds("PAGE_Commerces_Fiche");
    ASSERT_TRUE(tapButton("btn_merchant"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_EQ(visits.builds("PAGE_Commerces_Fiche"), builds + 1);
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "AS1");
}

// ---- The promoted deal --------------------------------------------------------------------------------

TEST_F(ProductPage, APromotedProductMarksItsDealReadOnceAndTheCounterIsTheFilesCount) {
    // Holds the unread count at each announcement, so both a wrong value and a needless repeat
    // show up.
    std::vector<int> announced;
    ctx.slots.onCountsChanged([&](const app::ContentSlot& s) { announced.push_back(s.unread); });
    app::ContentSlot& slot = ctx.slots.first(app::SlotKind::Deal);
    // The deal row of the same number is another deal: it stays unread.
    seed({with(with(deal("8004", "Promo : Lampe frontale"), "promo", "1"), "read", "0"),
          with(deal("8004", "Un bon plan du meme numero"), "read", "0"), deal("5001", "Encore non lu")});
    serve({.promo = "1", .former = "31.13"});
    serveMerchant({});

    // Three deals are unread and one gets read, so the file holds 2. Taking one off the drifted 7
    // would give 6, which is how the test tells a recount from a decrement.
    slot.unread = 7;  // a drifted count
    openProduct("8004", "AS1", "PAGE_BonsPlans");
    // Sorting by promo puts the ordinary deal first: it is still "0", and the promoted one with
    // the same number has become "1".
    EXPECT_EQ(column("bp.sqlite", "SELECT read FROM mybonsplans WHERE bpnum = '8004' ORDER BY promo", "read"),
              (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(slot.unread, 2);
    EXPECT_EQ(announced, std::vector<int>{2});

    // Opened again, from anywhere: nothing changes.
    openProduct("8004", "AS1", "PAGE_Catalogue_Listing");
    EXPECT_EQ(slot.unread, 2);
    EXPECT_EQ(announced, std::vector<int>{2});

    // A count at 0 stays 0, and the hidden badges are not told to show.
    ASSERT_TRUE(screentest::exec(host.files, "bp.sqlite", "UPDATE mybonsplans SET read = '1'"));
    ASSERT_TRUE(
        screentest::exec(host.files, "bp.sqlite", "UPDATE mybonsplans SET read = '0' WHERE promo = '1'"));
    // The promoted deal is unread again in the file while the slot already says 0. Reading it must
    // neither push the count below zero nor announce anything.
    slot.unread = 0;
    openProduct("8004", "AS1", "PAGE_BonsPlans");
    EXPECT_EQ(slot.unread, 0);
    EXPECT_EQ(announced, std::vector<int>{2});
}

TEST_F(ProductPage, AProductThatIsNotPromotedLeavesTheDealsAlone) {
    // A promoted deal with the product's number is there to be marked, so leaving it unread
    // depends on the product's own promo field being "0".
    seed({with(with(deal("8004", "Promo : Lampe frontale"), "promo", "1"), "read", "0")});
    serve({.promo = "0"});
    serveMerchant({});
    ctx.slots.first(app::SlotKind::Deal).unread = 1;
    openProduct();
    EXPECT_EQ(column("bp.sqlite", "SELECT read FROM mybonsplans", "read"), std::vector<std::string>{"0"});
    EXPECT_EQ(ctx.slots.first(app::SlotKind::Deal).unread, 1);
}

// Runs the real home screen after a full start, because the menu and tile badges checked here
// belong to the launched app.
class ProductPageLaunched : public ProductDetail {
  protected:
    ProductPageLaunched() : ProductDetail("Android", true) {}
    void start() {
        replies::serveStartup(net());
        launch();
        // Gives the startup time to finish; the assertion after it stops the test early if the
        // home screen was not reached.
        advance(4000);
        ASSERT_EQ(current(), "PAGE_Accueil");
    }
};

TEST_F(ProductPageLaunched, TheLastUnreadPromotedDealHidesBothBadges) {
    start();
    // Clears whatever unread deals the startup stored, so that the one seeded next is the last
    // unread and reading it brings the count to 0.
    ASSERT_TRUE(screentest::exec(host.files, "bp.sqlite", "UPDATE mybonsplans SET read = '1'"));
    screentest::seedDeals(host.files,
                          {with(with(deal("8004", "Promo : Lampe frontale"), "promo", "1"), "read", "0")},
                          "bp.sqlite");
    app::ContentSlot& slot = ctx.slots.first(app::SlotKind::Deal);
    slot.unread = 1;
    ctx.slots.countsChanged(slot);
    // Both badges have to be visible first, otherwise finding them hidden at the end would prove
    // nothing.
    ASSERT_TRUE(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group->isVisible);
    ASSERT_TRUE(apptest::tileBadge(host.scenes, app::SlotKind::Deal, "").group->isVisible);
    serve({.promo = "1", .former = "31.13"});
    serveMerchant({});
    // An empty origin leaves out the move to another screen, so the page opens straight from the
    // home screen.
    openProduct("8004", "AS1", "");
    EXPECT_EQ(slot.unread, 0);
    EXPECT_FALSE(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group->isVisible);
    EXPECT_FALSE(apptest::tileBadge(host.scenes, app::SlotKind::Deal, "").group->isVisible);
}

// ---- Failures -----------------------------------------------------------------------------------------

TEST_F(ProductPage, OfflineWithNothingCachedTwoAlertsThenTheHeaderAlone) {
    net().on("json_prod_multiV.php", ScriptedReply::failure());
    net().on("json.php", ScriptedReply::failure());
    openProduct();
    // Each of the two failed requests raises its own alert, and the second is there once the first
    // has been closed.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(
            alert()->message,
            "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
            "géolocalisées");
        EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
        ASSERT_TRUE(pressAlert("ok"));
        advance(100);
    }
    EXPECT_FALSE(alert());
    // With no product row to read, the title falls back to a dash and the body is never built, yet
    // the waiting indicator still has to stop.
    EXPECT_EQ(headerTitle(), "-");
    EXPECT_FALSE(page()->page());
    EXPECT_FALSE(host.native.activityIndicator());
    // The cache file exists although nothing was stored in it, so the query that follows finds an
    // empty table.
    EXPECT_TRUE(host.files.exists(platform::Dir::Documents, "app.sqlite"));
    EXPECT_TRUE(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber").empty());
}

TEST_F(ProductPage, FailedRepliesKeepTheCachesAndTheCachedRowsServe) {
    struct Case {
        const char* name;
        ScriptedReply reply;
    };
    // A lost connection, an error status, JSON of the wrong type and text that is not JSON all
    // have to be handled as the same failure.
    const std::vector<Case> cases = {
        {"offline", ScriptedReply::failure()},
        {"server error", ScriptedReply::httpStatus(500)},
        {"not an object", ScriptedReply::ok("[\"comm1\"]")},
        {"not JSON", ScriptedReply::ok("Fatal error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of a first opening, then both requests fail.
        net().clearRules();
        serve({.name = "Lampe en cache"});
        serveMerchant({.nom = "Marchand en cache"});
        openProduct();
        // Drops the good replies of the first opening, so both requests of the second can only
        // meet the failing ones.
        net().clearRules();
        net().on("json_prod_multiV.php", c.reply);
        net().on("json.php", c.reply);
        openProduct("8004", "AS1", "PAGE_Catalogue_Listing", 200);
        ASSERT_TRUE(pressAlert("ok"));
        advance(100);
        ASSERT_TRUE(pressAlert("ok"));
        advance(100);
        EXPECT_EQ(headerTitle(), "LAMPE EN CACHE");
        ASSERT_TRUE(page()->page());
        EXPECT_TRUE(sees("MARCHAND EN CACHE"));
        // A failed reply must not touch the stored merchant. A valid reply that holds no merchant
        // does empty this table.
        EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber"),
                  std::vector<std::string>{"AS1"});
    }
}

TEST_F(ProductPage, AReplyWithoutItsMerchantEmptiesTheCacheAndLeavesTheHeaderAloneWithAnInertShare) {
    serve({});
    serveMerchant({});
    openProduct();
    ASSERT_TRUE(page()->page());
    // An empty object is a proper answer, not a failure: no alert comes, the stored merchant is
    // replaced by nothing, and the page has a title but no body to draw.
    net().on("json.php", ScriptedReply::ok("{}"));
    openProduct();
    EXPECT_FALSE(alert());
    EXPECT_EQ(headerTitle(), "LAMPE FRONTALE");
    EXPECT_FALSE(page()->page());
    EXPECT_FALSE(sees("DESCRIPTION DU PRODUIT/SERVICE"));
    EXPECT_TRUE(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber").empty());
    // Stands for a text left by another page. The share button must neither send it nor overwrite
    // it while this page has nothing to share.
    ctx.session.messageToShareMAIL = "texte d'une autre page";
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
    // The panel may not exist at all, or may exist away from its shown position; both mean that it
    // did not come up.
    EXPECT_TRUE(!panel || std::abs(panel->y - panel->shownPosition().y) > 1) << "no panel slides up";
    EXPECT_EQ(ctx.session.messageToShareMAIL, "texte d'une autre page");
}

TEST_F(ProductPage, RepliesAfterThePageWasRemovedAreStoredButDrawNothing) {
    // The reply needs 1000 and the page is left after 500, so it arrives when the scene is already
    // gone.
    serve({.name = "Lampe tardive"}, 1000);
    serveMerchant({});
    openProduct("8004", "AS1", "PAGE_Catalogue_Listing", 500);
    goTo("PAGE_Catalogue_Listing");
    host.scenes.removeScene("PAGE_Catalogue_Fiche");
    advance(1500);
    EXPECT_EQ(column("prod.sqlite", "SELECT nom FROM myproduits", "nom"),
              std::vector<std::string>{"Lampe tardive"});
    // The merchant request follows from the product reply on a page still there. With the page
    // removed the product is stored and the chain ends.
    EXPECT_EQ(net().countTo("json.php"), 0u);
    EXPECT_FALSE(alert());
    EXPECT_EQ(current(), "PAGE_Catalogue_Listing");
}

// ---- Sharing -------------------------------------------------------------------------------------------

TEST_F(ProductPage, TheShareKeysDescribeTheProductAndThePanelSlidesUp) {
    serve({.name = "Lampe frontale",
           .photo = "https://x.test/medias/8004.png",
           .text = "Une lampe pour la nuit."});
    serveMerchant({.nom = "Cafe du Lac"});
    openProduct();
    // The link is built from the city's site and the product number, so 8004 gives an address
    // ending in /p/8004/.
    const std::string link = ctx.config.citySiteHttp() + "p/8004/";
    ASSERT_TRUE(link.ends_with("/p/8004/"));
    ASSERT_TRUE(link.starts_with("http://"));
    const std::string about = " :  \nLAMPE FRONTALE \n Chez CAFE DU LAC";
    // The texts build on each other: the Facebook one has the description but no link, mail and
    // SMS add the link to it, and the Twitter one has a shorter opening with neither description
    // nor link.
    const std::string facebook = "J'ai découvert ce Produit grâce à l'application Tavelo " +
                                 ctx.config.cityname + about + " \n\nUne lampe pour la nuit.";
    EXPECT_EQ(ctx.session.messageToShareMAIL, facebook + " \n\n" + link);
    EXPECT_EQ(ctx.session.messageToShareSMS, ctx.session.messageToShareMAIL);
    EXPECT_EQ(ctx.session.messageToShareFACEBOOK, facebook);
    EXPECT_EQ(ctx.session.messageToShareTWITTER, "Trouvé via #Tavelo " + ctx.config.cityname + about);
    EXPECT_EQ(ctx.session.titreToShareFACEBOOK, "LAMPE FRONTALE");
    EXPECT_EQ(ctx.session.URLToShareFACEBOOK, link);
    EXPECT_EQ(ctx.session.URLToShare, std::vector<std::string>{link});
    // The same photo is handed over in two ways: as the name of the cached file for general
    // sharing, and as its web address for Facebook.
    EXPECT_EQ(ctx.session.imageToShare, app::extractImageName("https://x.test/medias/8004.png"));
    EXPECT_EQ(ctx.session.imageToShareFACEBOOK, "https://x.test/medias/8004.png");
    // The product's name is the second line.
    EXPECT_EQ(ctx.session.messageToShareMAIL.substr(ctx.session.messageToShareMAIL.find('\n') + 1, 15),
              "LAMPE FRONTALE ");

    // On Android the button brings up the app's own panel, so the list of system share sheets has
    // to stay empty.
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->y, panel->shownPosition().y, 0.5);
    EXPECT_TRUE(host.device.shareSheets.empty());
    // Leaving the page slides it away.
    goTo("PAGE_Catalogue_Listing");
    advance(500);
    // A greater y is further down: the panel has left its shown position without being asked to
    // close.
    EXPECT_GT(panel->y, panel->shownPosition().y + 1);
}

class ProductPageApple : public ProductDetail {
  protected:
    // The platform name alone changes what the share button does: here it opens the system's sheet
    // and not the app's panel.
    ProductPageApple() : ProductDetail("iOS") {}
};

TEST_F(ProductPageApple, TheShareButtonOpensTheSystemSheet) {
    serve({.photo = "--"});
    serveMerchant({});
    openProduct();
    // A product without photo leaves the image name empty instead of passing on the "--" of the
    // reply.
    EXPECT_EQ(ctx.session.imageToShare, "");
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(100);
    ASSERT_EQ(host.device.shareSheets.size(), 1u);
}

// ---- The ways back ---------------------------------------------------------------------------------------

TEST_F(ProductPage, TheBackButtonAndTheBackKeyFollowWhereThePageWasOpenedFrom) {
    struct Case {
        const char* from;
        bool fromSearch;
        const char* button;   // where the back button leads
        const char* backKey;  // the back key's target
    };
    // The button and the back key can differ. From a merchant's page the button returns to it
    // while the key goes to the categories, and from the categories the button goes to the home
    // screen.
    const std::vector<Case> cases = {
        {"PAGE_Catalogue_Listing", false, "PAGE_Catalogue_Listing", "PAGE_Catalogue_Listing"},
        {"PAGE_Commerces_Fiche", false, "PAGE_Commerces_Fiche", "PAGE_Catalogue_C"},
        {"PAGE_BonsPlans", false, "PAGE_BonsPlans", "PAGE_BonsPlans"},
        // From the menu search while the product list was shown: back to the list.
        {"PAGE_Catalogue_Listing", true, "PAGE_Catalogue_Listing", "PAGE_Catalogue_Listing"},
        {"PAGE_Accueil", false, "PAGE_Accueil", "PAGE_Catalogue_C"},
        {"PAGE_Catalogue_C", false, "PAGE_Accueil", "PAGE_Catalogue_C"},
    };
    serve({});
    serveMerchant({});
    for (const Case& c : cases) {
        // Going back leaves the page, so each origin is opened twice, once for the button and once
        // for the key.
        for (const bool key : {false, true}) {
            SCOPED_TRACE(std::string(c.from) + (c.fromSearch ? " (search)" : "") +
                         (key ? " key" : " button"));
            // Set before the opening, as the menu search would. The page has to use both values
            // up, or a later opening would pass for one from the search.
            if (c.fromSearch) {
                ctx.session.previous = "search";
                ctx.session.requete = "lampe";
            }
            openProduct("8004", "AS1", c.from);
            EXPECT_FALSE(ctx.session.previous);
            EXPECT_FALSE(ctx.session.requete);
            // The key's target is fixed as soon as the page is shown, so it is checked before
            // anything is pressed.
            EXPECT_EQ(host.scenes.returnTo, c.backKey);
            const int builds = visits.builds("PAGE_Commerces_Fiche");
            if (key) {
                ASSERT_TRUE(pressKey("back"));
            } else {
                ASSERT_TRUE(tapButton("btn_return"));
            }
            advance(700);
            EXPECT_EQ(current(), key ? c.backKey : c.button);
            if (!key && std::string(c.button) == "PAGE_Commerces_Fiche") {
                // The merchant's page is built anew for the product's merchant instead of being
                // shown again as it was left.
                EXPECT_EQ(visits.builds("PAGE_Commerces_Fiche"), builds + 1) << "rebuilt";
                EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "AS1");
            }
        }
    }
}

TEST_F(ProductPage, AfterAPushMessageThereIsNoBackButton) {
    serve({});
    serveMerchant({});
    goTo("PAGE_Accueil");
    openOverlay("PAGE_Push", platform::Params::object());
    // No origin is given, since moving to another screen first would disturb the push message that
    // the page is opened after.
    openProduct("8004", "AS1", "");
    ASSERT_TRUE(page()->page());
    EXPECT_FALSE(button("btn_return"));
    EXPECT_TRUE(button("sendToButton"));
}

TEST_F(ProductPage, ShowingThePageForgetsTheOrderButtonsOfAnEarlierPage) {
    // The test holds this button to its end, so the basket losing it cannot come from the button
    // having been destroyed.
    auto earlier = platform::newButton(ctx.sys, platform::ButtonOptions{});
    ctx.ports.basket->setOrderButtons(app::OrderButton{earlier, false}, app::OrderButton{earlier, false});
    serve({});
    serveMerchant({});
    openProduct();
    EXPECT_FALSE(apptest::basket(ctx).status().cmdLivrBtn());
    EXPECT_FALSE(apptest::basket(ctx).status().cmdCcBtn());
}

TEST_F(ProductPageLaunched, FromTheSearchOnTheHomeScreenTheBackButtonReopensTheResults) {
    start();
    serve({});
    serveMerchant({});
    // An empty answer will do: what counts is that the search is sent again, not what it finds.
    net().on("json_search_v2_multiV.php", ScriptedReply::ok("{}"));
    ctx.session.previous = "search";
    ctx.session.requete = "lampe";
    // Left over from before the opening; showing the page has to clear it.
    ctx.session.testg = "AS1";
    openProduct("8004", "AS1", "");
    EXPECT_FALSE(ctx.session.testg);
    // The key and the button part here as well: the key would lead to the categories, while the
    // button goes back to the home screen and its search.
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Catalogue_C");
    ASSERT_TRUE(tapButton("btn_return"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(ctx.session.test, 1);
    const auto sent = net().sentTo("json_search_v2_multiV.php");
    ASSERT_EQ(sent.size(), 1u);
    // The word the session held before the opening comes back in the new request, so the user
    // finds the same search again.
    EXPECT_EQ(sent[0].field("IDrequest"), "lampe");
}

}  // namespace
}  // namespace producttest
