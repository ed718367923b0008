// The product list as the user sees it: the request and what it stores, the order by band and price
// with its headings, the price tabs, prices and promotions, pictures and their spinners, the way
// back from the detail and by `viacat`, a failed request, and the empty state.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "platform/widget/TabBar.h"
#include "tests/screens/catalogue/CatalogueScreens.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace cataloguetest {
namespace {

constexpr const char* kEmptyText =
    "Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville!";

// Writes a 120 by 100 picture in one colour to disk, then reads the file back in binary as the
// body the fake network will serve. A file that cannot be opened gives an empty string, not an
// error.
std::string pngBytes(const std::string& name, int r, int g, int b) {
    std::ifstream in(testsupport::writeTestImage(name, 120, 100, r, g, b), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Works on its own copy of the item and returns it, so calls can be nested to set several fields:
// with(with(product(...), "promo", "1"), "prixBarre", "10") carries both. A key already present is
// replaced.
Json with(Json item, const std::string& key, const Json& value) {
    item[key] = value;
    return item;
}

// Adds to the shared catalogue fixture what these tests look up beyond row titles and texts: the
// spinners of a row and the tab bar of the list.
class ProductList : public CatalogueScreens {
  protected:
    ProductList() { standIns({"PAGE_Catalogue_C", "PAGE_Catalogue_SC"}); }
    // Counts the visible "rowSpinner" nodes among the row's direct children, each comparison
    // adding 0 or 1. A row that is not found gives -1, so an expectation of 0 fails for a missing
    // row and does not pass by accident.
    int spinners(const std::string& title) const {
        platform::Row* row = rowOf(title);
        if (!row) return -1;
        int n = 0;
        for (const auto& c : row->children()) n += c->name == "rowSpinner" && c->isVisible;
        return n;
    }
    // Returns the first tab bar among the direct children of the list's view, or null while the
    // scene, its view or the bar does not exist. Callers assert on it before use.
    platform::TabBar* tabs() const {
        platform::Scene* scene = host.scenes.getScene("PAGE_Catalogue_Listing");
        if (!scene || !scene->view()) return nullptr;
        for (const auto& c : scene->view()->children())
            if (auto* bar = dynamic_cast<platform::TabBar*>(c.get())) return bar;
        return nullptr;
    }
};

// ---- The request and the store ---------------------------------------------------------------------

TEST_F(ProductList, TheRequestAsksForTheCategoryAndItsProductsAreStored) {
    // Set before the list opens, because the request made on opening carries it as the field
    // maVille.
    ctx.session.maville = "Selbrine";
    serveProducts({product(1, "Pull", 5, "20.00"), product(2, "Robe", 50, "30.00", 1, 12)});
    openList("1", 0, "Mode");
    const platform::SentRequest* sent = net().last("json_prod_multiV.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "cat", "sscat", "maVille"}));
    EXPECT_EQ(sent->field("cat"), "1");
    EXPECT_EQ(sent->field("sscat"), "0");
    EXPECT_EQ(sent->field("maVille"), "Selbrine");
    // No tab was pressed, so this is the order a newly opened list starts with.
    EXPECT_EQ(ctx.session.triprod, "dist");
    // Reads the table itself, so the storing is checked apart from what the screen draws.
    EXPECT_EQ(column("prod.sqlite", "SELECT prodnum FROM myproduits ORDER BY id", "prodnum"),
              (std::vector<std::string>{"1", "2"}));
    // The whole category: its name in the header; a sub-category: its own name and its products.
    EXPECT_TRUE(sees("MODE"));
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"A moins de 10 mètres", "PULL", "A moins de 100 mètres", "ROBE"}));
    // Robe is given category 1 and sub-category 12, while Pull keeps the helper's defaults.
    // Narrowing to 12 therefore drops Pull, and its heading goes with it since no other product is
    // within 10 metres.
    openList("1", "12", "Mode", "Robes");
    EXPECT_EQ(net().last("json_prod_multiV.php")->field("sscat"), "12");
    EXPECT_TRUE(sees("ROBES"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A moins de 100 mètres", "ROBE"}));
}

TEST_F(ProductList, AFailedRequestBuildsFromTheTableSilently) {
    serveProducts({product(1, "Pull", 5, "20.00")});
    // This first opening succeeds and fills the table. The failed ones below need its row to have
    // something to show.
    openList("1", 0);
    // Three ways to fail: no reply at all, a reply whose body is not JSON, and an HTTP error. Each
    // must end the same way, with the stored list, no alert and no activity indicator left
    // turning.
    for (const platform::ScriptedReply& failed :
         {platform::ScriptedReply::failure(), platform::ScriptedReply::ok("Fatal error"),
          platform::ScriptedReply::httpStatus(500)}) {
        net().on("json_prod_multiV.php", failed);
        openList("1", 0);
        EXPECT_FALSE(alert());
        EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A moins de 10 mètres", "PULL"}));
        EXPECT_FALSE(host.native.activityIndicator());
    }
}

// ---- Order and headings ----------------------------------------------------------------------------

TEST_F(ProductList, ByBandThenPriceUnderHeadingsAndByPriceInTheTabs) {
    net().serveFile("pied.png", pngBytes("pied.png", 60, 140, 200));
    // Distances 50 and 95 share the band under 100 metres, where 5.00 comes before 30.00. 180
    // falls under 200 metres, 300 under 500, and 150000 beyond 100 km. "sur devis" is there for a
    // price that is not a number.
    serveProducts({with(product(1, "Au pied", 0, "40.00"), "th_photoProd", "http://img.test/pied.png"),
                   product(2, "Proche cher", 50, "30.00"), product(3, "Loin bon marche", 95, "5.00"),
                   product(4, "Gratuit", 180, "0.00"), product(5, "Tres loin", 150000, "12.5"),
                   product(6, "Sans prix", 300, "sur devis")});
    openList("1", 0);
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/list-distance"));
    // The titles are read at the top and again after scrolling down, and the second reading adds
    // only those not seen yet. The result is the order of first sight, with rows present in both
    // readings kept once. This relies on the titles being distinct.
    std::vector<std::string> seen = rowTitles();
    table()->scrollToY({-500, 0, {}});
    advance(100);
    for (const std::string& t : rowTitles())
        if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    // The cheaper first in its band though farther; 0 m without a heading.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"AU PIED", "A moins de 100 mètres", "LOIN BON MARCHE", "PROCHE CHER",
                                        "A moins de 200 mètres", "GRATUIT", "A moins de 500 mètres",
                                        "SANS PRIX", "A plus de 100 km", "TRES LOIN"}));

    // The titles expected at the two ends of the list in each tab. They are compared as sets,
    // since products with equal prices have no order between them to rely on.
    struct Case {
        const char* tab;
        const char* triprod;
        std::vector<std::string> first, last;
    };
    // Rising, the two zero prices lead and 40.00 closes. Falling, 40.00 and 30.00 lead and the
    // zeros close. The 5.00 and 12.5 products lie between and are not checked.
    for (const Case& c :
         {Case{"Prix Cr.", "prixCr", {"GRATUIT", "SANS PRIX"}, {"AU PIED"}},
          Case{"Prix Dec.", "prixDecr", {"AU PIED", "PROCHE CHER"}, {"GRATUIT", "SANS PRIX"}}}) {
        // Counted before the press, so that the comparison after it covers the tab alone.
        const std::size_t requests = net().countTo("json_prod_multiV.php");
        ASSERT_TRUE(pressTab(c.tab));
        EXPECT_EQ(ctx.session.triprod, c.triprod);
        EXPECT_EQ(net().countTo("json_prod_multiV.php"), requests) << "a tab reads the table only";
        std::vector<std::string> rows = rowTitles();
        // Stops the test on a short list, because the iterator arithmetic below would otherwise
        // run past its ends.
        ASSERT_GE(rows.size(), 4u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. "AU PIED" passes, as its second character is not a space.
        for (const std::string& r : rows)
            EXPECT_EQ(r.rfind("A ", 0), std::string::npos) << "no heading: " << r;
        // The two prices that read as 0 (0.00 and no number) come first, or last.
        std::vector<std::string> firstTwo(rows.begin(), rows.begin() + static_cast<long>(c.first.size()));
        std::sort(firstTwo.begin(), firstTwo.end());
        std::vector<std::string> expected = c.first;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(firstTwo, expected) << c.tab;
        // Compared while the list is still at its top, before the scroll below moves it.
        if (std::string(c.tab) == "Prix Cr.") {
            EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/list-price-up"));
        }
        table()->scrollToY({-500, 0, {}});
        advance(100);
        // Read again after the scroll, so that the end of this reading is the end of the list.
        rows = rowTitles();
        std::vector<std::string> lastOnes(rows.end() - static_cast<long>(c.last.size()), rows.end());
        std::sort(lastOnes.begin(), lastOnes.end());
        expected = c.last;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lastOnes, expected) << c.tab;
    }
    ASSERT_TRUE(pressTab("Prix Dec."));
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/list-price-down"));
}

// With the centre point equal to the configured default, the distances 0, 300 and 40 play no part:
// one heading covers all three products and they follow by price, 10.00, 20.00, 30.00.
TEST_F(ProductList, WithoutAFixEverythingIsBeyond100KmAndByPrice) {
    *ctx.session.centerPoint = ctx.config.defaultCenter;
    serveProducts({product(1, "Premier", 0, "30.00"), product(2, "Second", 300, "10.00"),
                   product(3, "Troisieme", 40, "20.00")});
    openList("1", 0);
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A plus de 100 km", "SECOND", "TROISIEME", "PREMIER"}));
}

// ---- Prices and promotions -------------------------------------------------------------------------

TEST_F(ProductList, PricesPromotionsAndLabels) {
    // The first price is a JSON number and the others are strings, so both forms are covered. All
    // five are at distance 5, which leaves price alone to order them.
    serveProducts(
        {product(1, "Douze et demi", 5, 12.5), product(2, "Gratuit", 5, "0.00"),
         with(with(product(3, "En promo", 5, "8.00"), "promo", "1"), "prixBarre", "10"),
         with(with(with(product(4, "Promo gratuite", 5, "0.00"), "promo", "1"), "prixBarre", "15.00"),
              "prixLabel", "Dès "),
         with(product(5, "Avec label", 5, "9.90"), "prixLabel", "À partir de ")});
    openList("1", 0);
    // A price of zero is not drawn at all: the row keeps only its title and shop.
    EXPECT_EQ(rowTexts("GRATUIT"), (std::vector<std::string>{"GRATUIT", "CHEZ 2"}));
    EXPECT_EQ(rowTexts("EN PROMO"),
              (std::vector<std::string>{"EN PROMO", "P\nR\nO\nM\nO", "CHEZ 3", "8.00€", "10€"}));
    // The zero price wins over the promotion: the ribbon, the struck price 15.00 and the label
    // "Dès " are all left out with it.
    EXPECT_EQ(rowTexts("PROMO GRATUITE"), (std::vector<std::string>{"PROMO GRATUITE", "CHEZ 4"}));
    // The label is part of the price's own text, not a separate one.
    EXPECT_EQ(rowTexts("AVEC LABEL"),
              (std::vector<std::string>{"AVEC LABEL", "CHEZ 5", "À partir de 9.90€"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/list-prices"));
    // The dearest, last: a price of 12.5 shows two decimals.
    table()->scrollToY({-500, 0, {}});
    advance(100);
    EXPECT_EQ(rowTexts("DOUZE ET DEMI"), (std::vector<std::string>{"DOUZE ET DEMI", "CHEZ 1", "12.50€"}));
}

// ---- Pictures --------------------------------------------------------------------------------------

TEST_F(ProductList, PicturesTheirCacheAndTheirSpinners) {
    // The replies are held back, 200 for the picture and 100 for the 404, while the list is given
    // only 50 to open. The first spinner check thus falls before either arrives, and the advance
    // of 1000 outlasts both.
    net().serveFile("p.png", pngBytes("p.png", 200, 60, 60), 200);
    net().on("broken.png", platform::ScriptedReply::httpStatus(404, "", 100));
    // Un and Deux share one address. Trois has the thumbnail "0" and falls back to its photo,
    // Quatre points to a picture that fails, and Cinq has none.
    serveProducts({with(product(1, "Un", 5, "1.00"), "th_photoProd", "http://img.test/shared/p.png"),
                   with(product(2, "Deux", 5, "2.00"), "th_photoProd", "http://img.test/shared/p.png"),
                   with(with(product(3, "Trois", 5, "3.00"), "th_photoProd", "0"), "photoProd",
                        "http://img.test/other/p.png"),
                   with(product(4, "Quatre", 5, "4.00"), "th_photoProd", "http://img.test/broken.png"),
                   product(5, "Cinq", 5, "5.00")});
    openList("1", 0, "Mode", "", 50);
    // Every product row turns a spinner while its picture is on its way.
    EXPECT_EQ(spinners("UN"), 1);
    advance(1000);
    const std::string shared = app::extractImageName("http://img.test/shared/p.png");
    const std::string other = app::extractImageName("http://img.test/other/p.png");
    EXPECT_NE(shared, other) << "two addresses ending alike are two files";
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, shared));
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, other));
    // One address, one download, one file for both rows; a thumbnail without "http" gives way to
    // the photo.
    EXPECT_EQ(net().countTo("p.png"), 2u);
    // Each row must show the file named after its own address, so a mix-up between the two p.png
    // files would be caught here.
    for (const auto& [title, file] : {std::pair{"UN", shared}, {"DEUX", shared}, {"TROIS", other}}) {
        platform::Row* row = rowOf(title);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(apptest::findImage(*row, file), nullptr) << title;
        EXPECT_EQ(spinners(title), 0) << title;
    }
    // A failed picture, or none to fetch, stops its spinner.
    EXPECT_EQ(spinners("QUATRE"), 0);
    table()->scrollToY({-500, 0, {}});
    advance(100);
    EXPECT_EQ(spinners("CINQ"), 0);
    // The failed picture is asked for once: neither the wait nor the scroll sets off another try.
    EXPECT_EQ(net().countTo("broken.png"), 1u);

    // Shown again, the rows take their pictures from the cache: nothing more is fetched.
    openList("1", 0);
    advance(500);
    EXPECT_EQ(net().countTo("p.png"), 2u);
}

// ---- Ways back -------------------------------------------------------------------------------------

TEST_F(ProductList, BackFromTheDetailShowsTheListAsItWasLeft) {
    // By distance Pull would come first, at 5 against 400. By rising price Robe does, at 10.00
    // against 20.00, so the order alone tells whether the chosen tab survived the way back.
    serveProducts({product(1, "Pull", 5, "20.00"), product(2, "Robe", 400, "10.00")});
    openList("1", 0);
    ASSERT_TRUE(pressTab("Prix Cr."));
    const std::vector<std::string> before = rowTitles();
    ASSERT_EQ(before, (std::vector<std::string>{"ROBE", "PULL"}));
    ASSERT_TRUE(tapRow("PULL"));
    EXPECT_EQ(current(), "PAGE_Catalogue_Fiche");
    EXPECT_EQ(visits.lastBuild("PAGE_Catalogue_Fiche")->params,
              (Json{{"prodnum", "1"}, {"asnumber", "as1"}}));
    // The detail's way back: the list as it was, no request.
    host.scenes.gotoScene("PAGE_Catalogue_Listing", {platform::Effect::SlideRight, 400});
    // Longer than the slide of 400, so the list is read once the transition is over.
    advance(600);
    EXPECT_EQ(rowTitles(), before);
    EXPECT_EQ(ctx.session.triprod, "prixCr");
    ASSERT_NE(tabs(), nullptr);
    // Counted from 0, this is the "Prix Cr." tab pressed above.
    EXPECT_EQ(tabs()->selectedIndex(), std::optional<std::size_t>(1));
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 1u);
}

// Tries each value of viacat with both the button and the key, six runs in all. An empty viacat
// leads to the home page.
TEST_F(ProductList, TheBackButtonAndKeyFollowViacat) {
    serveProducts({product(1, "Pull", 5, "20.00")});
    struct Case {
        std::string viacat;
        std::string target;
    };
    for (const Case& c :
         {Case{"1", "PAGE_Catalogue_C"}, Case{"0", "PAGE_Catalogue_SC"}, Case{"", "PAGE_Accueil"}}) {
        for (bool key : {false, true}) {
            // Starts from a page other than the expected target, so that reaching the target
            // cannot be confused with returning to where the run began.
            goTo(c.target == "PAGE_Accueil" ? "PAGE_Catalogue_C" : "PAGE_Accueil");
            ctx.session.viacat = c.viacat;
            openList("1", 0, "Mode", "", 600);
            ASSERT_EQ(current(), "PAGE_Catalogue_Listing");
            // The key press must report that it was handled, and time is then advanced by hand for
            // the page change.
            if (key) {
                EXPECT_TRUE(pressKey("back"));
                advance(800);
            } else {
                tapBack();
            }
            EXPECT_EQ(current(), c.target)
                << "viacat \"" << c.viacat << "\"" << (key ? " (key)" : " (button)");
        }
    }
}

// ---- The empty state -------------------------------------------------------------------------------

TEST_F(ProductList, WithoutProductsTheEmptyStateKeepsTheTabs) {
    ctx.options.multivilles.go = true;
    // The only product belongs to category 2, so the reply is not empty but nothing in it matches
    // category 1. That is enough for the empty state.
    serveProducts({product(1, "Autre categorie", 5, "20.00", 2, 21)});
    openList("1", 0);
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(sees(kEmptyText));
    // Stays hidden even though the multi-city option was switched on above.
    EXPECT_FALSE(sees("Changer de ville"));
    EXPECT_TRUE(sees("Distance"));
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/list-empty"));
    // Changing the order with nothing to list must bring back the same text and keep the tabs
    // usable.
    ASSERT_TRUE(pressTab("Prix Dec."));
    EXPECT_TRUE(sees(kEmptyText));
    EXPECT_TRUE(sees("Prix Cr."));
}

}  // namespace
}  // namespace cataloguetest
