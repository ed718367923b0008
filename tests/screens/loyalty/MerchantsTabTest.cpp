// The loyalty card's "Magasins" tab as a shopper meets it: the loyalty merchants asked for and
// stored, their order by band, membership and distance under the band headings, the thumbnails and
// the offer icons, a tap on a merchant, and the cache shown when the server cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/merchants/MerchantCache.h"
#include "app/scene/MerchantParams.h"
#include "shell/distance/Distance.h"
#include "shell/kit/Headings.h"
#include "tests/screens/loyalty/LoyaltyTabs.h"

using namespace loyaltytest;

namespace {

// Compared as a single string with what alertText() returns, so the separator, the accents and the
// spacing have to match exactly.
constexpr const char* kOffline =
    "Attention / Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne "
    "seront pas géolocalisées";

class MerchantsTab : public LoyaltyTabs {
  protected:
    // Reads the database table instead of the screen, so it also finds merchants that the list
    // leaves out. Sorting by name keeps the result independent of the order of insertion.
    std::vector<std::string> storedNames() {
        return column("app.sqlite", "SELECT nom FROM mycommerces ORDER BY nom", "nom");
    }
};

// The expected rows are in capitals, as the list draws the names. Without `stepAt` the configured
// distance steps stay as they are, and `rows` must then hold no empty string.
struct OrderCase {
    const char* what;
    std::vector<replies::Merchant> shops;
    std::vector<std::string> rows;  // "" stands for the heading of the step `stepAt` metres north
    std::optional<double> stepAt;   // a distance step placed exactly at this merchant's distance
};

// Test names carry the case's description, never its bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class MerchantsOrder : public MerchantsTab, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(MerchantsOrder, BandThenMembersThenDistance) {
    const OrderCase& c = GetParam();
    std::string stepHeading;
    if (c.stepAt) {
        const app::GeoPoint centre = ctx.config.defaultCenter;
        // The step is computed by the distance function from the latitude text the cache would
        // hold. A plain 300 could differ from the merchant's computed distance by a rounding
        // error, and the merchant would then lie beside the step instead of exactly on it.
        const double step =
            shell::distanceTo(centre, latitudeNorth(*c.stepAt), platform::decimalText(centre.longitude));
        // The steps must stay in ascending order, so `stepAt` has to lie between 200 and 500. They
        // are set before the screen opens and builds its list.
        ctx.config.palierDistance = {0, 10, 100, 200, step, 500, 750, 1000, 100000, 1e18};
        stepHeading = shell::normalizedist(step);
    }
    serveLoyaltyMerchants(c.shops);
    open();
    tapTab("Magasins");
    advance(300);
    // The parameter is const, so the heading, known only once the step is computed, is filled into
    // a copy.
    std::vector<std::string> want = c.rows;
    for (auto& r : want)
        if (r.empty()) r = stepHeading;
    EXPECT_EQ(firstTexts(merchants()), want) << c.what;
    // No alert and no activity indicator means that the rows came from a completed answer and not
    // from the offline fallback.
    EXPECT_FALSE(alert().has_value()) << c.what;
    EXPECT_FALSE(host.native.activityIndicator()) << c.what;
}

// Marked as a member on purpose: if the filter let it through, it would rank among the members and
// be easy to notice in the expected rows.
replies::Merchant noOffer(const std::string& as, const std::string& nom, double metres) {
    replies::Merchant m = loyaltyShop(as, nom, metres, "1");
    m.fidind = "--";
    return m;
}

// Has the same "--" as the merchant without an offer, but `fidcol` set to "1" is enough to keep it
// in the list.
replies::Merchant collective(const std::string& as, const std::string& nom, double metres) {
    replies::Merchant m = loyaltyShop(as, nom, metres);
    m.fidind = "--";
    m.fidcol = "1";
    return m;
}

// In the first case the member at 180 m precedes 120 and 150, the merchant without an offer is
// absent, and the empty bands between 200 and 900 m get no heading. In the second, the member at
// 60 m follows the non-member at 0, since the band counts before membership. In the third, the
// member exactly at 300 m comes after "Avant" at 250: in the lower band its membership would have
// put it first. The next heading appears only before 420.
INSTANTIATE_TEST_SUITE_P(
    Table, MerchantsOrder,
    ::testing::Values(
        OrderCase{"a member farther in the same band comes first, then the nearer before the farther",
                  {loyaltyShop("as1", "Proche", 120), loyaltyShop("as2", "Adherent loin", 180, "1"),
                   loyaltyShop("as3", "Milieu", 150), noOffer("as4", "Sans offre", 130),
                   collective("as5", "Collective", 900)},
                  {"A moins de 200 mètres", "ADHERENT LOIN", "PROCHE", "MILIEU", "A moins de 1000 mètres",
                   "COLLECTIVE"}},
        OrderCase{"at the default position itself: no heading above it",
                  {loyaltyShop("as1", "Voisin", 60, "1"), loyaltyShop("as2", "Ici meme", 0)},
                  {"ICI MEME", "A moins de 100 mètres", "VOISIN"}},
        OrderCase{"a distance equal to a step: in the band it opens, under the heading current there",
                  {loyaltyShop("as1", "Pile sur le pas", 300, "1"), loyaltyShop("as2", "Avant", 250),
                   loyaltyShop("as3", "Apres", 420)},
                  {"", "AVANT", "PILE SUR LE PAS", "A moins de 500 mètres", "APRES"},
                  300.0}));

TEST_F(MerchantsTab, TheRequestTheStoredRowsAndARepeatedMerchant) {
    // Set beforehand so that the check after the answer can tell a cleared value from one that was
    // never there.
    ctx.session.testg = "as77";
    replies::Merchant first = loyaltyShop("as1", "Premier nom", 50);
    first.ville = "Selbrine";
    first.adresse = "3 place\nde la Halle";
    // Repeats as1 with another name and town, so the stored row shows which item won. The
    // apostrophes would break an SQL text that was not quoted properly, and the accents check that
    // the shortened, capitalised name is not cut inside a character.
    replies::Merchant later = loyaltyShop("as1", "Nom d'après l'écho du marché", 50);
    later.adresse = "3 place\nde la Halle";
    later.ville = "val d'isère";
    // The 500 ms delay leaves time to see the activity indicator before the answer; the 600 ms
    // advance then goes past it.
    serveLoyaltyMerchants({first, loyaltyShop("as2", "Autre", 400), later}, 500);
    // This merchant is cached before the tab opens and is not in the answer, so it must be gone
    // from the stored names afterwards.
    cacheMerchant("as99", "Ancien", "1", "Un ancien commerce");
    open();
    tapTab("Magasins");
    EXPECT_TRUE(host.native.activityIndicator()) << "while the answer is awaited";
    advance(600);

    const auto* sent = net().last("json.php");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"IDcat", "IDsscat", "cityCode", "VERS"}));
    EXPECT_EQ(sent->field("IDcat"), "998");
    EXPECT_EQ(sent->field("IDsscat"), "0");
    EXPECT_FALSE(ctx.session.testg.has_value()) << "the menu search's pick no longer stands";
    // The cache holds what the reply lists, once per merchant, the later item's values.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Autre", "Nom d'après l'écho du marché"}));
    // One text per row checks town and postcode together, and the single result also shows that
    // as1 is stored once.
    EXPECT_EQ(
        column("app.sqlite", "SELECT ville || '/' || cp AS v FROM mycommerces WHERE asnumber = 'as1'", "v"),
        std::vector<std::string>{"val d'isère/73420"});
    EXPECT_EQ(rowTexts(merchants()),
              (std::vector<std::string>{"A moins de 100 mètres",
                                        "NOM D'APRÈS L'ÉCHO... | 3 placede la Halle\n73420 - VAL D'ISÈRE",
                                        "A moins de 500 mètres", "AUTRE | 2 rue du Lac\n73420 - SELBRINE"}));
}

TEST_F(MerchantsTab, TheIconsComeWithTheThumbnail) {
    replies::Merchant both = loyaltyShop("as1", "Les deux", 50);
    both.cheq = "1";
    replies::Merchant card = loyaltyShop("as2", "Carte seule", 60);
    // It has a cheque offer like the first merchant, so the absence of its icons can only come
    // from the failed picture and not from its data.
    replies::Merchant failed = loyaltyShop("as3", "Sans photo", 70);
    failed.cheq = "1";
    // At 50, 60 and 70 m all three share one band. The heading is therefore row 0 and the
    // merchants are rows 1 to 3 in this order, which the indexes below rely on.
    serveLoyaltyMerchants({both, card, failed});
    servePicture("as1");
    servePicture("as2");
    net().on("as3.png", ScriptedReply::httpStatus(404, "", 100));
    open();
    tapTab("Magasins");
    advance(300);
    platform::TableView* table = merchants();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->getNumRows(), 4u);
    EXPECT_EQ(screen()->rowSpinners().count(), 3u) << "one spinner per merchant row";
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(childNamed(*table->getRowAtIndex(i), "chequeIcon"), nullptr) << "not before the picture";
        EXPECT_EQ(childNamed(*table->getRowAtIndex(i), "loyaltyIcon"), nullptr) << "not before the picture";
    }
    // This makes 1800 ms since the tap, still short of the wait. The next 1000 ms reach 2800,
    // enough for the 2000 ms wait and the 300 ms picture delay even if counted from the list's
    // drawing at about 100 ms.
    advance(1500);
    EXPECT_EQ(net().countTo("as1.png"), 0u) << "nothing is fetched before 2000 ms";
    advance(1000);
    EXPECT_EQ(net().countTo("as1.png"), 1u);

    platform::Row& r1 = *table->getRowAtIndex(1);
    ASSERT_NE(childNamed(r1, "thumbnail"), nullptr);
    auto* cheque = childNamed(r1, "chequeIcon");
    auto* loyalty = childNamed(r1, "loyaltyIcon");
    ASSERT_TRUE(cheque && loyalty);
    // For a screen 320 wide this gives 206: the cheque icon stands at 206 and the loyalty icon at
    // 231. A single icon takes the first place, whichever it is.
    const double slotLeft = ctx.globals.W - 6 - 108;
    EXPECT_DOUBLE_EQ(cheque->x, slotLeft);
    EXPECT_DOUBLE_EQ(loyalty->x, slotLeft + 25);
    EXPECT_DOUBLE_EQ(cheque->y, loyalty->y);

    platform::Row& r2 = *table->getRowAtIndex(2);
    EXPECT_EQ(childNamed(r2, "chequeIcon"), nullptr);
    ASSERT_NE(childNamed(r2, "loyaltyIcon"), nullptr);
    EXPECT_DOUBLE_EQ(childNamed(r2, "loyaltyIcon")->x, slotLeft) << "alone, at the slot's edge";

    platform::Row& r3 = *table->getRowAtIndex(3);
    EXPECT_EQ(childNamed(r3, "thumbnail"), nullptr);
    EXPECT_EQ(childNamed(r3, "chequeIcon"), nullptr) << "a failed picture brings no icon";
    EXPECT_NE(childNamed(r3, "thumbnailSlot"), nullptr) << "the grey slot stays";

    // Drawn again, a cached picture shows at once, with its icons, and is not fetched again.
    table->reloadData();
    // 50 ms is far below the 2000 ms wait, so an icon seen now can only come with the cached
    // picture. The 2500 ms that follow would be long enough for a second fetch to show in the
    // count.
    advance(50);
    EXPECT_NE(childNamed(*table->getRowAtIndex(1), "loyaltyIcon"), nullptr);
    advance(2500);
    EXPECT_EQ(net().countTo("as1.png"), 1u);
}

TEST_F(MerchantsTab, ATapOpensTheMerchantWithItsRowCountingHeadings) {
    // The member is also the nearer one and both lie in the same band, so the rows are sure to be
    // one heading followed by the two merchants.
    serveLoyaltyMerchants({loyaltyShop("as1", "Premier", 150, "1"), loyaltyShop("as2", "Second", 160)});
    open();
    tapTab("Magasins");
    advance(300);
    ASSERT_TRUE(merchants());
    ASSERT_EQ(firstTexts(merchants()),
              (std::vector<std::string>{"A moins de 200 mètres", "PREMIER", "SECOND"}));
    tapRowAt(*merchants(), 0);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Fidelite") << "a heading opens nothing";

    tapRowAt(*merchants(), 2);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    ASSERT_TRUE(visits.lastBuild("PAGE_Commerces_Fiche"));
    const auto params =
        app::MerchantDetailParams::fromParams(visits.lastBuild("PAGE_Commerces_Fiche")->params);
    EXPECT_EQ(params.asnumber, "as2");
    EXPECT_EQ(params.from, "fidmagasins");
    // Table indexes start at 0 and this number at 1, with the heading included: the row tapped at
    // index 2 is reported as 3.
    EXPECT_EQ(params.fromnumrow, 3);
}

struct FailureCase {
    const char* what;
    ScriptedReply reply;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of FailureCase.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.what;
}

class MerchantsFailure : public MerchantsTab, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(MerchantsFailure, TheAlertThenTheCacheAsItWas) {
    const FailureCase& c = GetParam();
    replies::Merchant none = loyaltyShop("as3", "Sans programme", 90);
    none.fidind = "--";
    // Fills the cache directly, before the screen opens, in the JSON form of a server answer. The
    // test stops if this fails, because all later checks compare against these three merchants.
    ASSERT_TRUE(app::upsertCommerces(
        host.files,
        replies::text(replies::commList({replies::merchant(loyaltyShop("as1", "Fidele", 50)),
                                         replies::merchant(loyaltyShop("as2", "Aussi fidele", 300)),
                                         replies::merchant(none)}))));
    serveLoyaltyMerchants(c.reply);
    open();
    tapTab("Magasins");
    advance(300);
    EXPECT_EQ(alertText(), kOffline) << c.what;
    ASSERT_TRUE(alert()) << c.what;
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"}) << c.what;
    // The merchant without a programme is still stored although the list hides it, which shows
    // that the failed answer neither emptied nor filtered the cache.
    EXPECT_EQ(storedNames(), (std::vector<std::string>{"Aussi fidele", "Fidele", "Sans programme"}))
        << c.what;
    // The list from the cache, its loyalty merchants only, at once under the alert.
    std::vector<std::string> names;
    // Headings are skipped and the names sorted, so this test fixes which merchants appear and
    // leaves their order and bands open.
    for (const std::string& t : firstTexts(merchants()))
        if (!t.starts_with("A moins de ") && !t.starts_with("A plus de ")) names.push_back(t);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AUSSI FIDELE", "FIDELE"})) << c.what;
    EXPECT_FALSE(host.native.activityIndicator()) << c.what;
    pressAlert("ok");
    advance(100);
    EXPECT_EQ(current(), "PAGE_Fidelite") << c.what;
}

// The server error carries "{}", which with a success status would be a valid empty list and empty
// the cache; here the status alone must prevent that. The last two arrive with a success status
// and fail by their content: one is not JSON, the other is JSON with an error in it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MerchantsFailure,
    ::testing::Values(FailureCase{"no network", ScriptedReply::failure()},
                      FailureCase{"a server error", ScriptedReply::httpStatus(500, "{}")},
                      FailureCase{"a page instead of a list", ScriptedReply::ok("<html>")},
                      FailureCase{"the server's error object",
                                  ScriptedReply::ok("{\"erreur\": \"maintenance\"}")}));

// The counterpart to the failures: a successful answer without merchants counts as the truth, so
// the cached one is deleted, no alert appears and not even a heading is drawn.
TEST_F(MerchantsTab, AListWithoutItemsEmptiesTheCache) {
    cacheMerchant("as1", "Fidele", "1", "Un café offert");
    serveLoyaltyMerchants(ScriptedReply::ok("{}"));
    open();
    tapTab("Magasins");
    advance(300);
    EXPECT_FALSE(alert().has_value());
    EXPECT_TRUE(storedNames().empty());
    ASSERT_TRUE(merchants());
    EXPECT_EQ(merchants()->getNumRows(), 0u);
}

TEST_F(MerchantsTab, OnlyTheLatestTabDraws) {
    // Both taps happen before any time passes, so the answer, 800 ms away, is sure to arrive when
    // the sign-up page is already up.
    serveLoyaltyMerchants({loyaltyShop("as1", "Lent", 50)}, 800);
    open();
    tapTab("Magasins");
    tapTab("Inscription");
    EXPECT_FALSE(host.native.activityIndicator()) << "the sign-up page waits for nothing";
    advance(1500);
    EXPECT_EQ(merchants(), nullptr) << "the late list is not drawn over the sign-up page";
    ASSERT_TRUE(screen()->signUpView());
    EXPECT_FALSE(screen()->signUpView()->isRemoved());
    EXPECT_EQ(storedNames(), std::vector<std::string>{"Lent"}) << "the answer is stored all the same";
    EXPECT_FALSE(alert().has_value());

    // Twice in a row: the second launch alone draws, once.
    tapTab("Magasins");
    // No time passes between the taps, so the second launch starts before the first has its
    // answer.
    tapTab("Magasins");
    advance(1500);
    ASSERT_TRUE(merchants());
    EXPECT_EQ(firstTexts(merchants()), (std::vector<std::string>{"A moins de 100 mètres", "LENT"}));
    // merchants() returns a single table and could not reveal a second one drawn over it, so the
    // tables among the scene view's direct children are counted.
    std::size_t tables = 0;
    for (const auto& child : host.scenes.currentScene()->view()->children())
        if (dynamic_cast<platform::TableView*>(child.get())) ++tables;
    EXPECT_EQ(tables, 1u);
}

}  // namespace
