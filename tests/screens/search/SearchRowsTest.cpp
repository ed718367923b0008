// The rows of the search results as the user sees them: titles, addresses and opening state,
// prices and promotions, deal validity, header colours, the no-result row, and the thumbnails from
// the cache or the network.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/fontawesome.h"
#include "shell/search/SearchRows.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/screens/support/StoreRows.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace screentest {
namespace {

using platform::Color;

// Goes through a file because writeTestImage returns a path; the bytes are then served as a
// network reply or written to the cache. Binary mode keeps line-end translation from altering
// them.
std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 40, 120, 200), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Expected colours are looked up by palette key, so a changed shade in the palette does not break
// these tests.
Color dark(const std::string& name) {
    return app::toColor(app::ColorsRGB().RGBdark(name));
}

// A test fills in items, calls show() to run a real search from the menu, then inspects the drawn
// rows. The helpers below look at a row's direct children and do not descend into nested groups.
class SearchRowsTest : public MenuTest {
  public:
    // Set before the app is launched. The currency is given as an HTML entity, while the price
    // tests expect the decoded sign, as in "49.00€".
    void configure() override { ctx.options.catalog.devise = "&euro;"; }

    // The reply takes 10 ms and the 100 ms after the submit cover it, so the rows are drawn when
    // this returns. About 90 ms of a row's life have then already passed, which the thumbnail
    // timings below must count in.
    void show(const std::vector<Json>& items) {
        serveSearch(items, 10);
        openMenu();
        submitSearch("recherche");
        advance(100);
        ASSERT_NE(results(), nullptr);
    }
    // The row must be in view, since the table gives null for one that is not drawn. EXPECT is
    // used because ASSERT works only in functions that return void.
    platform::Row& row(std::size_t i) {
        platform::Row* r = results()->getRowAtIndex(i);
        EXPECT_NE(r, nullptr) << "row " << i << " is not drawn";
        return *r;
    }
    // Keeps the order in which the row holds its children, which the thumbnail tests rely on when
    // they index pictures. The pointers are borrowed from the row and last no longer than it does.
    template <class T>
    static std::vector<T*> children(const platform::Row& r) {
        std::vector<T*> out;
        for (const auto& c : r.children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The whole content must match, line breaks included. Null means no such text, which tests
    // also use to check that something is not drawn.
    static platform::Text* textOf(const platform::Row& r, const std::string& content) {
        for (auto* t : children<platform::Text>(r))
            if (t->text() == content) return t;
        return nullptr;
    }
    static std::vector<platform::Image*> images(const platform::Row& r) {
        return children<platform::Image>(r);
    }
};

// ---- Merchants ------------------------------------------------------------------------------------

TEST_F(SearchRowsTest, AMerchantRowShowsItsNameAddressAndOpeningState) {
    Json m = merchantItem("1001", "AS0042", "Boulangerie pâtisserie Martin et fils");
    // The line break inside the address is dropped without a space, giving "desTanneurs". The
    // break in the expected text is the one the row puts before the postcode and the upper-cased
    // town.
    m["adresse"] = "12 rue des\nTanneurs";
    m["ville"] = "Selbrine-le-Haut";
    show({m});
    platform::Row& r = row(0);
    EXPECT_DOUBLE_EQ(r.contentHeight(), 80);
    // Upper-cased and cut at 28 bytes; the accented letter counts two.
    platform::Text* title = textOf(r, "BOULANGERIE PÂTISSERIE MART...");
    ASSERT_NE(title, nullptr) << ::testing::PrintToString(rowTexts(r));
    EXPECT_EQ(title->fill, dark("ZELKlightblue"));
    EXPECT_DOUBLE_EQ(title->x, 20);
    EXPECT_DOUBLE_EQ(title->y, 17);
    EXPECT_NE(textOf(r, "12 rue desTanneurs\n74210 - SELBRINE-LE-HAUT"), nullptr)
        << ::testing::PrintToString(rowTexts(r));
    platform::Text* state = textOf(r, "Ouvert");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->fill, (Color{0.3, 0.6, 0.27, 1}));
    EXPECT_NE(textOf(r, shell::fontawesome::glyph("CLOCK_O")), nullptr);
    // The grey placeholder waits for the picture.
    auto rects = children<platform::Rect>(r);
    // The size and x are those the fetched picture is checked against further down, so the picture
    // covers this rectangle exactly.
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](auto* rect) {
        return rect->width() == 108 && rect->height() == 72 && rect->x == ctx.globals.W - 58;
    }));
}

// One item state and the line it must give. The states are Json and not int because the type
// matters: the number 1 means open, while the text "1" is an unknown state.
struct OpenCase {
    std::string name;
    // An exception is either 0 for none or an object with its dates and its reason.
    Json ouvert, ouvertExcp = 0, fermeExcp = 0;
    std::string glyph, text;
    Color color;
};

// GoogleTest finds this by the argument's namespace and prints the case name in failures instead
// of a dump of bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.name;
}

// Needs no app or search: openStateOf and openingLine are called directly on a small item.
class OpeningLineTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpeningLineTest, TheStateThenTheFirstExceptionThatApplies) {
    const OpenCase& c = GetParam();
    Json item{{"ouvertInstaT", c.ouvert}, {"ouvertExcp", c.ouvertExcp}, {"fermeExcp", c.fermeExcp}};
    // The colour name passed last is the one the "-" line falls back to, as the Unknown case
    // shows.
    const shell::OpeningLine line =
        shell::openingLine(app::ColorsRGB(), shell::openStateOf(item), "ZELKlightblue");
    EXPECT_EQ(line.glyph, c.glyph);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.textColor, c.color);
    // For an unknown state the glyph's colour is left unchecked.
    if (c.text != "-") {
        EXPECT_EQ(line.glyphColor, c.color);
    }
}

// The sequence @$@ in a reason is shown as an apostrophe, so this one reads "Nocturne d'hiver".
// The dates do not appear in the line.
const Json kOpening{{"dateDbt", "24 12 2026"}, {"dateFin", "24 12 2026"}, {"motif", "Nocturne d@$@hiver"}};
const Json kClosing{{"dateDbt", "01 01 2027"}, {"dateFin", "02 01 2027"}, {"motif", "Inventaire"}};
const Color kGreen{0.3, 0.6, 0.27, 1}, kRed{1, 0, 0, 1}, kGreyed = Color::grey(0.7);

// A closing outranks an opening: closed with both gives "Fermé | Inventaire" in red. An exception
// changes the colour but not the state word, so an open shop with a closing still reads "Ouvert",
// in red. The triangle replaces the clock when the shop is closed and has an exception.
INSTANTIATE_TEST_SUITE_P(
    States, OpeningLineTest,
    ::testing::Values(
        OpenCase{"Open", 1, 0, 0, "CLOCK_O", "Ouvert", kGreen},
        OpenCase{"Closed", 0, 0, 0, "CLOCK_O", "Fermé", kRed},
        OpenCase{"NoState", "ND", 0, 0, "CLOCK_O", "", Color::grey(0.9)},
        OpenCase{"Unknown", "1", 0, 0, "CLOCK_O", "-", dark("ZELKlightblue")},
        OpenCase{"OpenWithAnExceptionalOpening", 1, kOpening, 0, "CLOCK_O", "Ouvert | Nocturne d'hiver",
                 kGreen},
        OpenCase{"ClosedWithAnExceptionalOpening", 0, kOpening, 0, "EXCLAMATION_TRIANGLE",
                 "Fermé | Nocturne d'hiver", kGreyed},
        OpenCase{"ClosedWithBothExceptions", 0, kOpening, kClosing, "EXCLAMATION_TRIANGLE",
                 "Fermé | Inventaire", kRed},
        OpenCase{"OpenWithAnExceptionalClosing", 1, 0, kClosing, "CLOCK_O", "Ouvert | Inventaire", kRed},
        OpenCase{"MissingExceptionsCountAs0", 1, nullptr, nullptr, "CLOCK_O", "Ouvert", kGreen}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// ---- Products and deals ---------------------------------------------------------------------------

struct PriceCase {
    std::string name;
    std::string prix;
    // Json because the number 1 is a promotion and the text "1" is not.
    Json promo;
    // Texts the row must draw, and texts that must be absent from it.
    std::vector<std::string> shown, hidden;
    // Width of the 72-high bar: 8 with a promotion, 3 without. The test also derives from it
    // whether to expect the other signs of a promotion.
    double barWidth;
};

void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one of SearchRowsTest.
class ProductRowTest : public SearchRowsTest, public ::testing::WithParamInterface<PriceCase> {};

// The former price is 59.00 in each case, so whether it is drawn depends on the promotion alone
// and not on the field being filled.
TEST_P(ProductRowTest, PriceAndFormerPrice) {
    const PriceCase& c = GetParam();
    Json p = productItem("7001", "AS0042", "Pull en laine");
    p["prixProd"] = c.prix;
    p["promo"] = c.promo;
    p["prixLabel"] = "dès ";
    p["prixBarre"] = "59.00";
    show({p});
    platform::Row& r = row(0);
    EXPECT_NE(textOf(r, "PULL EN LAINE"), nullptr);
    EXPECT_NE(textOf(r, "Chez La Boutique"), nullptr);
    for (const auto& s : c.shown) EXPECT_NE(textOf(r, s), nullptr) << s;
    for (const auto& s : c.hidden) EXPECT_EQ(textOf(r, s), nullptr) << s;
    auto rects = children<platform::Rect>(r);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(),
                            [&](auto* rect) { return rect->height() == 72 && rect->width() == c.barWidth; }));
    const bool promo = c.barWidth == 8;
    EXPECT_EQ(textOf(r, "P\nR\nO\nM\nO") != nullptr, promo);
    auto lines = children<platform::Line>(r);
    // The strike is the one line a product row may hold, so a row without a promotion must have
    // none.
    EXPECT_EQ(lines.size(), promo ? 1u : 0u);
    if (promo) {
        platform::Text* former = textOf(r, "dès 59.00€");
        ASSERT_NE(former, nullptr);
        EXPECT_DOUBLE_EQ(former->y, 67);
        // Struck through over its whole width.
        const auto& ends = lines[0]->points();
        ASSERT_EQ(ends.size(), 2u);
        // The points are relative to the line's own x, so the length is compared here and the
        // start separately below. The tolerance absorbs the rounding of the subtraction.
        EXPECT_NEAR(ends[1].x - ends[0].x, former->width(), 1e-9);
        EXPECT_DOUBLE_EQ(lines[0]->x, former->x);
    }
}

// With a promotion and a price of 39.00, both 39.00 and the struck 59.00 are drawn. A price of
// "0.00" counts as no price and is left out, while the former price stays. The text "1" gives the
// plain 3-wide bar and no former price.
INSTANTIATE_TEST_SUITE_P(
    Prices, ProductRowTest,
    ::testing::Values(PriceCase{"Price", "49.00", 0, {"dès 49.00€"}, {"dès 59.00€"}, 3},
                      PriceCase{"Promotion", "39.00", 1, {"dès 39.00€", "dès 59.00€"}, {}, 8},
                      PriceCase{"NoPriceButAPromotion", "0.00", 1, {"dès 59.00€"}, {"dès 0.00€"}, 8},
                      PriceCase{"PromotionGivenAsText", "39.00", "1", {"dès 39.00€"}, {"dès 59.00€"}, 3}),
    [](const ::testing::TestParamInfo<PriceCase>& info) { return info.param.name; });

TEST_F(SearchRowsTest, ADealRowShowsItsMerchantAndValidity) {
    // The search reply carries just the deal's number. Its title, merchant and dates come from the
    // stored deals, which therefore have to be in place before the search runs.
    seedDeals(host.files, {dealRow("501", "AS0042", "Deux baguettes achetées, une offerte",
                                   "Boulangerie Martin et Fils de Selbrine")});
    show({dealItem("501")});
    platform::Row& r = row(0);
    EXPECT_NE(textOf(r, "DEUX BAGUETTES ACHETÉES, UN..."), nullptr) << ::testing::PrintToString(rowTexts(r));
    // The merchant's name keeps 24 bytes, "Boulangerie Martin et Fi", before the dots; "Chez " is
    // not counted in them.
    EXPECT_NE(textOf(r, "Chez Boulangerie Martin et Fi..."), nullptr)
        << ::testing::PrintToString(rowTexts(r));
    // The stored dates "01 12 2026" and "31 01 2027" are written out with French month names.
    platform::Text* validity = textOf(r, "Validité du 01 décembre 2026\nau 31 janvier 2027 inclus");
    ASSERT_NE(validity, nullptr);
    EXPECT_DOUBLE_EQ(validity->y, 70);
}

struct HeaderCase {
    std::string phrase;
    // Palette key whose dark shade fills the 20-high bar.
    std::string colorOf;
};

class HeaderRowTest : public SearchRowsTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderRowTest, HeadersTakeTheDarkColourOfTheirSection) {
    show({headerItem(GetParam().phrase)});
    platform::Row& r = row(0);
    EXPECT_TRUE(r.isCategory);
    EXPECT_NE(textOf(r, GetParam().phrase), nullptr);
    auto rects = children<platform::Rect>(r);
    EXPECT_TRUE(std::any_of(rects.begin(), rects.end(), [&](auto* rect) {
        return rect->fill == dark(GetParam().colorOf) && rect->height() == 20;
    }));
}

// The match is case-sensitive: "Bons plans" is green, while "Bons Plans" falls back to the light
// blue that other phrases get.
INSTANTIATE_TEST_SUITE_P(Texts, HeaderRowTest,
                         ::testing::Values(HeaderCase{"Bons plans", "ZELKgreen"},
                                           HeaderCase{"Bons Plans", "ZELKlightblue"},
                                           HeaderCase{"Produits", "goldenrod"},
                                           HeaderCase{"Commerces", "ZELKlightblue"},
                                           HeaderCase{"", "ZELKlightblue"}));

// ---- Thumbnails -------------------------------------------------------------------------------------

TEST_F(SearchRowsTest, AMerchantsPictureIsFetchedOnlyForARowStillShownAfter2Seconds) {
    // The two fields set below bring the gift-cheque and loyalty badges; their defaults in
    // merchantItem bring none.
    Json m = merchantItem("1001", "AS0042", "Boulangerie Martin");
    m["cheque"] = "1";
    m["FidCol"] = "5%";
    host.net().serveFile("1001.jpg", pngBytes("thumb.png", 216, 144));
    show({m});
    const std::string url = "https://www.example.test/thumbs/1001.jpg";
    // With the 90 ms already spent in show(), this stops near 1790 ms, just short of the 2
    // seconds. The 400 ms below go on to about 2190 ms, just past them.
    advance(1700);
    EXPECT_EQ(host.net().countTo("1001.jpg"), 0u);
    EXPECT_TRUE(images(row(0)).empty());
    advance(400);
    EXPECT_EQ(host.net().countTo("1001.jpg"), 1u);
    EXPECT_EQ(host.net().last("1001.jpg")->url, url);
    // Leaves time for the reply to arrive and the picture to be drawn.
    advance(200);
    // Stored under its safe cache name, and shown over the placeholder with both badges.
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(url)));
    // The order matters: the picture comes first and the badges after it, so they lie on top.
    auto shown = images(row(0));
    ASSERT_EQ(shown.size(), 3u);
    // 216 by 144 is halved to the placeholder's 108 by 72.
    EXPECT_NEAR(shown[0]->contentBounds().width(), 108, 0.5);
    EXPECT_DOUBLE_EQ(shown[0]->x, ctx.globals.W - 58);
    EXPECT_TRUE(shown[1]->path().ends_with("icon_chequecadeau.png"));
    EXPECT_DOUBLE_EQ(shown[1]->x, ctx.globals.W - 92);
    EXPECT_TRUE(shown[2]->path().ends_with("icon_cartefidelite.png"));
    EXPECT_DOUBLE_EQ(shown[2]->x, ctx.globals.W - 67);
    EXPECT_DOUBLE_EQ(shown[2]->y, 60);
}

TEST_F(SearchRowsTest, AMerchantRowScrolledAwayBefore2SecondsFetchesNothing) {
    std::vector<Json> many;
    for (int i = 1; i <= 20; ++i)
        many.push_back(
            merchantItem(std::to_string(100 + i), "AS" + std::to_string(i), "Commerce " + std::to_string(i)));
    host.net().serveFile("101.jpg", pngBytes("thumb101.png", 216, 144));
    show(many);
    advance(500);
    // Merchant rows are 80 high, so 1200 is 15 rows and takes the first one well out of view.
    results()->scrollToY({-1200, 0, {}});
    advance(2500);
    // Off screen the row is gone from the table, and its pending fetch with it, although over 3
    // seconds have passed since it was drawn.
    EXPECT_EQ(results()->getRowAtIndex(0), nullptr);
    EXPECT_EQ(host.net().countTo("101.jpg"), 0u);
    // Back on screen, the row waits again and then fetches.
    results()->scrollToY({0, 0, {}});
    // A new full wait starts: nothing at 1500 ms, one request by 2300 ms. Time from the first
    // showing is not carried over.
    advance(1500);
    EXPECT_EQ(host.net().countTo("101.jpg"), 0u);
    advance(800);
    EXPECT_EQ(host.net().countTo("101.jpg"), 1u);
}

TEST_F(SearchRowsTest, ACachedPictureShowsAtOnceAndAFailedOneLeavesThePlaceholder) {
    const std::string cached = "https://www.example.test/thumbs/1001.jpg";
    // Stored under the name the app derives from the address, and before the search, so that the
    // row finds it when it is first drawn.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(cached),
                                 pngBytes("cached.png", 216, 144)));
    show({merchantItem("1001", "AS1", "Vue en cache"), merchantItem("1002", "AS2", "Sans image")});
    // No time has been added after show(), so a cached picture does not go through the 2-second
    // wait.
    EXPECT_EQ(images(row(0)).size(), 1u);
    advance(2500);
    // Well past the wait there is still no request: a cached picture is not fetched again.
    EXPECT_EQ(host.net().countTo("1001.jpg"), 0u);
    // The second merchant's picture is not served: its row keeps the placeholder.
    EXPECT_EQ(host.net().countTo("1002.jpg"), 1u);
    // A failed fetch draws nothing and also leaves no file behind, which a later row would
    // otherwise take for a cached picture.
    EXPECT_TRUE(images(row(1)).empty());
    EXPECT_FALSE(host.files.exists(platform::Dir::Temporary,
                                   app::extractImageName("https://www.example.test/thumbs/1002.jpg")));
}

TEST_F(SearchRowsTest, ProductPicturesAreFetchedAtOnceAndFittedInto100By60) {
    // The 200 by 100 picture is limited by its width: 100/200 is 0.5 and 60/100 is 0.6, and the
    // smaller factor gives 100 by 50.
    host.net().serveFile("7001.jpg", pngBytes("wide.png", 200, 100));
    show({productItem("7001", "AS0042", "Plaid")});
    // At most 200 ms after the search, far below the wait of merchant rows.
    advance(100);
    EXPECT_EQ(host.net().countTo("7001.jpg"), 1u);
    advance(200);
    auto shown = images(row(0));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NEAR(shown[0]->contentBounds().width(), 100, 0.5);
    EXPECT_NEAR(shown[0]->contentBounds().height(), 50, 0.5);
    EXPECT_DOUBLE_EQ(shown[0]->x, ctx.globals.W - 52);
    EXPECT_DOUBLE_EQ(shown[0]->alpha, 1);
}

TEST_F(SearchRowsTest, ResultsScreenshot) {
    seedDeals(host.files, {dealRow("501", "AS0042", "-20% sur les baguettes", "Boulangerie Martin")});
    Json open = merchantItem("1001", "AS0042", "Boulangerie Martin");
    open["cheque"] = "1";
    open["FidInd"] = "10 pts";
    Json closed = merchantItem("1002", "AS0043", "Fromagerie des Alpes");
    closed["ouvertInstaT"] = 0;
    // Together with the state 0 this gives the triangle line, so the picture shows both kinds of
    // opening line.
    closed["ouvertExcp"] = kOpening;
    Json promo = productItem("7001", "AS0042", "Pain de campagne");
    promo["promo"] = 1;
    promo["prixProd"] = "3.20";
    promo["prixBarre"] = "3.90";
    host.net().serveFile("1001.jpg", pngBytes("s1.png", 216, 144));
    host.net().serveFile("1002.jpg", pngBytes("s2.png", 216, 144));
    host.net().serveFile("7001.jpg", pngBytes("s3.png", 120, 120));
    show({headerItem("Commerces"), open, closed, headerItem("Produits"), promo, headerItem("Bons plans"),
          dealItem("501")});
    // Past the 2-second wait of the merchant rows, so their pictures are in the screenshot rather
    // than the placeholders.
    advance(2500);
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/results"));
}

}  // namespace
}  // namespace screentest
