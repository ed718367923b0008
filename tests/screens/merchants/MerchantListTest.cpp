// The merchant list as a shopper meets it: the request of the list script, the cache refilled with
// its reply, the filter of the gift-voucher, loyalty and plain categories, the order by band,
// membership and distance under the band headings, the opening-state lines, thumbnails and badges,
// the failed request, and the ways back.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "app/merchants/MerchantCache.h"
#include "platform/headless/ScriptedHttp.h"
#include "platform/widget/Spinner.h"
#include "shell/fontawesome.h"
#include "tests/screens/merchants/MerchantScreens.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace merchanttest {
namespace {

using platform::ScriptedReply;

// The alert's message is compared whole with this text. The adjacent literals are joined without a
// separator, so the spaces at their ends are part of it.
constexpr const char* kOffline =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";

// Binary mode keeps the picture's bytes from any newline translation. A file that cannot be opened
// gives an empty string, not an error.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// `as` must be two characters followed by digits: the number after them is added to 1000, so "as1"
// gets `comnum` 1001, and std::stoi throws if no digits follow. The default of 100 metres puts a
// shop under the heading "A moins de 200 mètres".
Shop shop(const std::string& as, const std::string& nom, double metres = 100) {
    Shop s;
    s.as = as;
    s.nom = nom;
    s.metres = metres;
    s.comnum = 1000 + std::stoi(as.substr(2));
    return s;
}
// Takes the shop by value and returns the changed copy, so it can wrap a call to shop() inside a
// list of cases.
Shop member(Shop s) {
    s.adh = "1";
    return s;
}

class MerchantList : public MerchantScreens {
  protected:
    MerchantList() { standIns({"PAGE_Commerces", "PAGE_Commerces_SC"}); }
    // The file name has to match the end of the shop's `ext` address, and the tests count the
    // fetches by that same name. The picture answers 100 ms after it is asked for.
    void servePicture(const std::string& as) {
        net().serveFile(as + ".png",
                        fileBytes(testsupport::writeTestImage(as + ".png", 90, 66, 40, 120, 200)), 100);
    }
    // Tells a missing row from a row without a state line, so a failed comparison shows which of
    // the two is absent. The second marker is also an expected value: rows listed from the cache
    // after a failed request carry no such line.
    std::string stateText(const std::string& title) const {
        platform::Row* row = rowOf(title);
        if (!row) return "<no row>";
        auto* state = dynamic_cast<platform::Text*>(childNamed(*row, "openState"));
        return state ? state->text() : "<no line>";
    }
};

TEST_F(MerchantList, TheRequestCarriesTheCategoryTheTownAndTheMode) {
    for (int openNow : {0, 1}) {
        serveList({shop("as1", "Un")}, 500);
        // The mode must be set before the list opens, since the request sent on opening carries it
        // as `ouvert`.
        ctx.session.onlyOpenComm = openNow;
        // With 20 ms waited and the reply due at 500, the request can be read and the activity
        // indicator is still on. The 600 ms below carry the clock past the reply, which must
        // switch it off.
        openList("101", "10102", "Alimentation", "Primeurs", 20);
        const platform::SentRequest* sent = net().last("json_multiV.php");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->fieldKeys(),
                  (std::vector<std::string>{"IDcat", "IDsscat", "cityCode", "VERS", "maVille", "ouvert"}));
        EXPECT_EQ(sent->field("IDcat"), "101");
        EXPECT_EQ(sent->field("IDsscat"), "10102");
        EXPECT_EQ(sent->field("maVille"), "Selbrine");
        EXPECT_EQ(sent->field("ouvert"), openNow ? "1" : "0");
        EXPECT_TRUE(host.native.activityIndicator());
        advance(600);
        EXPECT_FALSE(host.native.activityIndicator());
        // The title is the sub-category's; the cache holds the reply.
        EXPECT_TRUE(sees("PRIMEURS"));
        // The cache holds just the shop of the latest reply, in the second pass as well as in the
        // first.
        EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber"),
                  std::vector<std::string>{"as1"});
    }
}

TEST_F(MerchantList, TheFilterOfEachKindOfCategory) {
    // Shops that leave `cat1` alone belong to category 101, as the "101"/"0" case shows; only
    // `voucherOther` is moved elsewhere.
    Shop voucher = shop("as1", "Cheque");
    voucher.cheq = "1";
    Shop voucherOther = shop("as2", "Cheque autre");
    voucherOther.cheq = "1";
    voucherOther.cat1 = "104";
    voucherOther.cat2 = "10401";
    Shop collective = shop("as3", "Carte collective");
    collective.fidcol = "1";
    Shop own = shop("as4", "Carte maison");
    own.fidind = "1";
    own.cat2 = "10102";
    Shop plain = shop("as5", "Simple");
    plain.cat2 = "10102";
    // Each case is served all five shops, whatever it asks for, so the rows show the filter the
    // app applies to the reply and not a choice made by the server.
    const std::vector<Shop> all = {voucher, voucherOther, collective, own, plain};
    struct Case {
        std::string cat, sscat;
        std::vector<std::string> shown;
    };
    // 999 and 998 select by the shop's flags and pay no heed to its main category: "Cheque autre"
    // is in 104 and still appears under 999. 998 accepts either loyalty flag. A sub-category other
    // than "0" narrows the result further, so 999 with 10401 keeps one shop of two.
    const std::vector<Case> cases = {
        {"999", "0", {"CHEQUE", "CHEQUE AUTRE"}},
        {"999", "10401", {"CHEQUE AUTRE"}},
        {"998", "0", {"CARTE COLLECTIVE", "CARTE MAISON"}},
        {"998", "10102", {"CARTE MAISON"}},
        {"101", "0", {"CHEQUE", "CARTE COLLECTIVE", "CARTE MAISON", "SIMPLE"}},
        {"101", "10102", {"CARTE MAISON", "SIMPLE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat + "/" + c.sscat);
        serveList(all);
        openList(c.cat, c.sscat, "Titre", "Sous-titre");
        std::vector<std::string> titles = rowTitles();
        // erase() on an empty vector is undefined, so an empty list has to stop the test here.
        ASSERT_FALSE(titles.empty());
        titles.erase(titles.begin());  // the one heading
        EXPECT_EQ(titles, c.shown);
    }
}

TEST_F(MerchantList, OrderAndHeadingsByBandMembershipAndDistance) {
    struct Case {
        std::string what;
        std::vector<Shop> shops;
        std::vector<std::string> rows;
        bool noFix = false;
    };
    // The band comes first, then membership, then distance. In the first case the member at 190 m
    // precedes the non-member at 120 m because both are under 200 m, while the shop at 600 m waits
    // for the 750 m heading. A shop at 0 m has no heading above it, and everything beyond the last
    // band shares "A plus de 100 km".
    const std::vector<Case> cases = {
        {"a farther member before a nearer non-member of its band",
         {shop("as1", "Proche", 120), member(shop("as2", "Membre loin", 190)),
          shop("as3", "Autre bande", 600)},
         {"A moins de 200 mètres", "MEMBRE LOIN", "PROCHE", "A moins de 750 mètres", "AUTRE BANDE"}},
        {"0 m stands before the first heading",
         {shop("as1", "Ici", 0), shop("as2", "Plus loin", 50)},
         {"ICI", "A moins de 100 mètres", "PLUS LOIN"}},
        {"150 and 180 m under 200 m",
         {shop("as1", "Cent cinquante", 150), shop("as2", "Cent quatre-vingts", 180)},
         {"A moins de 200 mètres", "CENT CINQUANTE", "CENT QUATRE-VINGTS"}},
        {"2.5 km under 3 km", {shop("as1", "Deux km et demi", 2500)}, {"A moins de 3 km", "DEUX KM ET DEMI"}},
        {"300 km", {shop("as1", "Tres loin", 300000)}, {"A plus de 100 km", "TRES LOIN"}},
        {"no fix: one heading, members first",
         {shop("as1", "Non membre", 10), member(shop("as2", "Membre", 900)), shop("as3", "Autre", 2000)},
         // The default point lies far to the north: the farther north, the nearer.
         {"A plus de 100 km", "MEMBRE", "AUTRE", "NON MEMBRE"},
         true},
    };
    // The user's position is set anew in each pass, before the list opens, so the case without a
    // fix cannot affect another. A centre equal to the configured default is what stands for "no
    // fix".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        *ctx.session.centerPoint = c.noFix ? ctx.config.defaultCenter : app::GeoPoint{kUserLat, kUserLon};
        serveList(c.shops);
        openList("101");
        EXPECT_EQ(rowTitles(), c.rows);
    }
}

TEST_F(MerchantList, TheOpeningStateLine) {
    // An exceptional period is an object and 0 means there is none. Its reason, `motif`, is the
    // part that reaches the line; the dates are not shown there.
    const Json excepOpen = {
        {"ouvert", 1}, {"dateDbt", "01/06"}, {"dateFin", "30/06"}, {"motif", "Dimanches"}};
    const Json closing = {{"ferme", 1}, {"dateDbt", "01/08"}, {"dateFin", "15/08"}, {"motif", "Congés"}};
    // A `ferme` of 2 is only announced: it changes neither text nor colour, whereas 1 is in force
    // and turns the line red.
    const Json announced = {{"ferme", 2}, {"dateDbt", "01/09"}, {"dateFin", "15/09"}, {"motif", "Travaux"}};
    const platform::Color green{0.3, 0.6, 0.27, 1}, red{1, 0, 0, 1};
    struct Case {
        std::string what;
        Json ouvert, ouvertExcep, fermExcep;
        std::string text;
        std::string glyph;
        platform::Color color;
    };
    // The line is the state word, then " | " and the reason. "ND" leaves the word empty and also
    // drops the reason of an exceptional opening, but not that of a closing, hence " | Congés".
    // The triangle goes with a closed shop that has an exceptional opening; when a closing is in
    // force too, the triangle stays while the closing supplies the reason and the red.
    const std::vector<Case> cases = {
        {"open", 1, 0, 0, "Ouvert", "CLOCK_O", green},
        {"closed", 0, 0, 0, "Fermé", "CLOCK_O", red},
        {"no hours", "ND", 0, 0, "", "CLOCK_O", platform::Color::grey(0.9)},
        {"open, exceptional opening", 1, excepOpen, 0, "Ouvert | Dimanches", "CLOCK_O", green},
        {"closed, exceptional opening", 0, excepOpen, 0, "Fermé | Dimanches", "EXCLAMATION_TRIANGLE",
         platform::Color::grey(0.7)},
        {"no hours, exceptional opening", "ND", excepOpen, 0, "", "CLOCK_O", platform::Color::grey(0.9)},
        {"open, closing in force", 1, 0, closing, "Ouvert | Congés", "CLOCK_O", red},
        {"closed, closing in force", 0, 0, closing, "Fermé | Congés", "CLOCK_O", red},
        {"no hours, closing in force", "ND", 0, closing, " | Congés", "CLOCK_O", red},
        {"closed, both: the closing wins", 0, excepOpen, closing, "Fermé | Congés", "EXCLAMATION_TRIANGLE",
         red},
        {"open, a closing announced only", 1, 0, announced, "Ouvert", "CLOCK_O", green},
    };
    std::vector<Shop> shops;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Distances from 150 m upwards, one metre apart, keep all the shops in one band and in the
        // order of the cases. The letter makes each title unique.
        Shop s = shop("as" + std::to_string(i + 1), "Boutique " + std::string(1, static_cast<char>('A' + i)),
                      150 + static_cast<double>(i));
        s.ouvert = cases[i].ouvert;
        s.ouvertExcep = cases[i].ouvertExcep;
        s.fermExcep = cases[i].fermExcep;
        shops.push_back(s);
    }
    serveList(shops);
    openList("101");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string title = "BOUTIQUE " + std::string(1, static_cast<char>('A' + i));
        platform::Row* row = rowOf(title);
        // rowOf() finds nothing for a row that is not yet drawn. Scrolling by the negative of the
        // row's top brings it into view, and after a short wait it is looked up again.
        if (!row) {
            // Rows below the fold: scroll them in.
            table()->scrollToY({-table()->rowTop(i + 1), 0, {}});
            advance(50);
            row = rowOf(title);
        }
        ASSERT_NE(row, nullptr);
        auto* state = dynamic_cast<platform::Text*>(childNamed(*row, "openState"));
        auto* glyph = dynamic_cast<platform::Text*>(childNamed(*row, "openGlyph"));
        ASSERT_NE(state, nullptr);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(state->text(), c.text);
        EXPECT_EQ(glyph->text(), shell::fontawesome::glyph(c.glyph));
        // Text and glyph share one colour, so both are held against the same value.
        EXPECT_EQ(state->fill, c.color);
        EXPECT_EQ(glyph->fill, c.color);
    }
}

TEST_F(MerchantList, ThumbnailsAfter2000msWithTheirBadges) {
    struct Case {
        std::string as, cheq, fidcol;
        std::vector<std::pair<std::string, double>> badges;  // name, left edge from the screen's right
    };
    // Offsets are counted back from the right edge. A single badge, of either kind, starts at W -
    // 112; with both, the voucher keeps that place and the loyalty badge moves 25 to the right, to
    // W - 87. "--" counts as no loyalty card.
    const std::vector<Case> cases = {{"as1", "1", "--", {{"voucherBadge", 112}}},
                                     {"as2", "0", "1", {{"loyaltyBadge", 112}}},
                                     {"as3", "1", "1", {{"voucherBadge", 112}, {"loyaltyBadge", 87}}},
                                     {"as4", "0", "--", {}}};
    std::vector<Shop> shops;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Shop s = shop(cases[i].as, "Vitrine " + std::to_string(i + 1), 150 + static_cast<double>(i));
        s.cheq = cases[i].cheq;
        s.fidcol = cases[i].fidcol;
        s.ext = "http://img.test/" + cases[i].as + ".png";
        servePicture(cases[i].as);
        shops.push_back(s);
    }
    serveList(shops);
    openList("101");
    ASSERT_NE(rowOf("VITRINE 1"), nullptr);
    // Opening the list alone must not fetch a picture. The clock then moves 1600 ms, still short
    // of the 2000 ms delay, and 800 more, which passes it; the last 500 leave time for the reply
    // and the drawing.
    EXPECT_EQ(net().countTo("as1.png"), 0u);
    EXPECT_EQ(childNamed(*rowOf("VITRINE 1"), "voucherBadge"), nullptr) << "no badge before the picture";
    advance(1600);
    EXPECT_EQ(net().countTo("as1.png"), 0u);
    advance(800);
    EXPECT_EQ(net().countTo("as1.png"), 1u);
    advance(500);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].as);
        platform::Row* row = rowOf("VITRINE " + std::to_string(i + 1));
        ASSERT_NE(row, nullptr);
        EXPECT_NE(childNamed(*row, "thumbnail"), nullptr);
        for (const char* badge : {"voucherBadge", "loyaltyBadge"}) {
            auto it = std::find_if(cases[i].badges.begin(), cases[i].badges.end(),
                                   [&](const auto& b) { return b.first == badge; });
            platform::DisplayObject* drawn = childNamed(*row, badge);
            // Compares presence with expectation in both directions, so a badge drawn without its
            // flag fails just as a missing one does. Stopping here also keeps `it` from being read
            // at the end of the vector below.
            ASSERT_EQ(drawn != nullptr, it != cases[i].badges.end()) << badge;
            if (drawn) {
                EXPECT_DOUBLE_EQ(drawn->contentBounds().xMin, ctx.globals.W - it->second) << badge;
            }
        }
    }
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/list"));
}

TEST_F(MerchantList, ARowScrolledAwayBeforeItsDelayFetchesNothing) {
    std::vector<Shop> shops;
    // Fourteen shops, as10 to as23, make the list longer than the screen, and distances of 150 to
    // 163 m keep them in one band in this order.
    for (int i = 0; i < 14; ++i) {
        Shop s = shop("as" + std::to_string(10 + i), "Boutique " + std::to_string(10 + i), 150 + i);
        s.ext = "http://img.test/" + s.as + ".png";
        servePicture(s.as);
        shops.push_back(s);
    }
    serveList(shops);
    openList("101");
    ASSERT_NE(rowOf("BOUTIQUE 10"), nullptr);
    // The drag must happen before the first row's 2000 ms are over; the 3000 ms that follow would
    // otherwise include its fetch.
    drag(ctx.globals.W / 2, ctx.globals.H - 40, ctx.globals.W / 2, 100, 200, 8);
    advance(3000);
    EXPECT_EQ(rowOf("BOUTIQUE 10"), nullptr) << "the first row is out of sight";
    EXPECT_EQ(net().countTo("as10.png"), 0u);
    // Without this check the zero above would prove little: it shows that pictures are fetched at
    // all once the delay has passed.
    EXPECT_EQ(net().countTo("as23.png"), 1u) << "a row in sight fetches its picture";
}

TEST_F(MerchantList, AFailedRequestAlertsOnceThenListsTheCacheWithoutStateLines) {
    // A successful load first fills the cache with the two shops that the failing passes must
    // list. It also shows that a live row does carry a state line.
    serveList({shop("as1", "Gardee"), shop("as2", "Aussi gardee")});
    openList("101");
    ASSERT_EQ(stateText("GARDEE"), "Ouvert");
    const std::vector<std::pair<std::string, ScriptedReply>> cases = {
        {"no answer", ScriptedReply::failure()},
        {"status 500", ScriptedReply::httpStatus(500)},
        {"not JSON", ScriptedReply::ok("<html>")},
        {"the error object", ScriptedReply::ok(R"({"error": "maintenance"})")}};
    for (const auto& [what, reply] : cases) {
        SCOPED_TRACE(what);
        net().on("json_multiV.php", reply);
        openList("101");
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(alert()->message, kOffline);
        EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
        // The alert has to be answered before the rows are checked; the wait after it would bring
        // up a second one if the failure were reported twice.
        ASSERT_TRUE(pressAlert("ok"));
        advance(100);
        EXPECT_FALSE(alert()) << "one alert";
        EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A moins de 200 mètres", "GARDEE", "AUSSI GARDEE"}));
        EXPECT_EQ(stateText("GARDEE"), "<no line>");
        // The failed request must leave the cache as it was, or the next failing pass would have
        // nothing to list.
        EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces ORDER BY asnumber", "asnumber"),
                  (std::vector<std::string>{"as1", "as2"}));
    }
}

TEST_F(MerchantList, AnEmptyReplyEmptiesTheCacheAndShowsTheEmptyState) {
    serveList({shop("as1", "Un")});
    openList("101");
    // An empty list is a valid answer, so the shop cached a moment ago goes and no row is drawn. A
    // failed request would have kept and listed it.
    serveList({});
    openList("101");
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(sees("Aucun commerces actuellement,\n\n revenez prochainement !"));
    EXPECT_TRUE(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber").empty());
    EXPECT_TRUE(testsupport::matchesReference(host, "merchants/list-empty"));
}

TEST_F(MerchantList, AHiddenListsReplyStillBuildsItsRowsWithoutSpinners) {
    Shop s = shop("as1", "Cachee");
    s.ext = "http://img.test/as1.png";
    serveList({s}, 500);
    // The list is left before its reply, due at 500 ms, so the rows are built while another scene
    // is shown.
    openList("101", "0", "Alimentation", "", 100);
    goTo("PAGE_Commerces");
    advance(600);
    // The categories are the current scene now, so the table is looked up in the list's own view.
    platform::Scene* list = host.scenes.getScene("PAGE_Commerces_List");
    ASSERT_NE(list, nullptr);
    platform::TableView* t = apptest::findTableView(*list->view());
    ASSERT_NE(t, nullptr);
    // The heading is a row of its own, so a single shop gives two.
    ASSERT_EQ(t->getNumRows(), 2u);
    platform::Row* row = t->getRowAtIndex(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(childNamed(*row, "rowSpinner"), nullptr);
}

TEST_F(MerchantList, TheBackArrowAndKeyFollowViacat) {
    standIn("PAGE_Accueil");
    struct Case {
        std::string viacat;
        std::string target;
    };
    // Of these values only "0" leads to the sub-categories. An empty or unknown one, such as "7",
    // falls back to the categories.
    for (const Case& c : {Case{"1", "PAGE_Commerces"}, Case{"0", "PAGE_Commerces_SC"},
                          Case{"", "PAGE_Commerces"}, Case{"7", "PAGE_Commerces"}}) {
        for (bool key : {false, true}) {
            serveList({shop("as1", "Un")});
            // Set after the previous pass and before the list opens, so each of the eight
            // combinations starts from its own value on a freshly opened list.
            ctx.session.viacat = c.viacat;
            openList("101");
            ASSERT_EQ(current(), "PAGE_Commerces_List");
            if (key) {
                EXPECT_TRUE(pressKey("back"));
                advance(800);
            } else {
                tapBackArrow();
            }
            EXPECT_EQ(current(), c.target)
                << "viacat \"" << c.viacat << "\"" << (key ? " (key)" : " (arrow)");
        }
    }
}

TEST_F(MerchantList, ATapOpensTheMerchantAndItsBackShowsTheSameRowsWithoutARequest) {
    // A value left over from an earlier merchant, there to show that building the list resets it.
    ctx.session.testg = "as999";
    // At 100 and 400 m the two shops fall into different bands, so the rows checked after the
    // return include two headings.
    serveList({shop("as1", "Un"), shop("as2", "Deux", 400)});
    openList("101");
    EXPECT_FALSE(ctx.session.testg.has_value()) << "cleared when the list is built";
    ASSERT_TRUE(tapRow("DEUX"));
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "as2");
    host.scenes.gotoScene("PAGE_Commerces_List", {platform::Effect::SlideRight, 400});
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_List");
    // The single request is that of the first opening: coming back shows the rows already built.
    EXPECT_EQ(net().countTo("json_multiV.php"), 1u);
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"A moins de 200 mètres", "UN", "A moins de 500 mètres", "DEUX"}));
    // Rows listed from the cache would have no state line, so "Ouvert" also shows that the return
    // did not go through it.
    EXPECT_EQ(stateText("UN"), "Ouvert") << "the open states stay";
}

}  // namespace
}  // namespace merchanttest

namespace merchanttest {
namespace {

// The list as a home category tile opens it: the tile leaves `viacat` empty and the open-now mode
// off, so the back arrow builds the categories anew in their normal mode.
class MerchantListFromATile : public MerchantScreens {};

TEST_F(MerchantListFromATile, BackLeadsToTheCategoriesInTheirNormalMode) {
    ctx.session.cat = {category(1, "101", "ALIMENTATION", {"Boulangeries", "Primeurs"})};
    // The open tree holds a category that `cat` lacks. If the back arrow led to the open-now mode,
    // "MODE OUVERTE" could show up among the rows.
    ctx.session.catOpen = Json::array({{{"id", 1}, {"catnumber", "104"}, {"nom", "MODE OUVERTE"}}});
    ctx.session.viacat = "";
    ctx.session.onlyOpenComm = 0;
    serveList({shop("as1", "Un")});
    openList("101", "0", "Alimentation");
    ASSERT_EQ(current(), "PAGE_Commerces_List");
    tapBackArrow();
    EXPECT_EQ(current(), "PAGE_Commerces");
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"Tavelo Selbrine\nc'est 312 commerces", "ALIMENTATION"}));
    // The open tree is asked for in open-now mode only, so a count of zero confirms that the
    // categories were built in normal mode.
    EXPECT_EQ(net().countTo("json_cat_multiV.php"), 0u);
}

}  // namespace
}  // namespace merchanttest
