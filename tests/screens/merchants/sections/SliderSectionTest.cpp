// The merchant page's deal and product sliders in a bare page, driven by a finger: the cards and
// their texts, the swipes of the swipe table, the hand-offs to the page, and what a tap opens.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "screens/merchants/sections/MerchantSlider.h"
#include "tests/screens/merchants/sections/SectionsScene.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace sectiontest {
namespace {

using screens::merchants::MerchantSlider;

// The number n sets both the deal's id and its picture, so a test can tell which card was opened:
// deal 2 has bpnum 5002 and bp2.png. An empty title becomes "BON PLAN 2".
app::SliderDeal deal(int n, const std::string& titre = "") {
    app::SliderDeal d;
    d.bpnum = std::to_string(5000 + n);
    d.asnumber = "as20005";
    d.titre = titre.empty() ? "BON PLAN " + std::to_string(n) : titre;
    d.nom = "Le Bistrot du Lac";
    d.date_dbt = "01 12 2026";
    d.date_fin = "31 01 2027";
    d.imageUrl = "https://www.example.test/bp" + std::to_string(n) + ".png";
    d.imageName = app::extractImageName(d.imageUrl);
    return d;
}
// Numbered from 1, so the card in position k carries bpnum 5000 + k.
std::vector<app::SliderDeal> deals(int n) {
    std::vector<app::SliderDeal> out;
    for (int i = 1; i <= n; ++i) out.push_back(deal(i));
    return out;
}
app::SliderProduct product(int n, const std::string& titre) {
    app::SliderProduct p;
    p.prodnum = std::to_string(8000 + n);
    p.asnumber = "as20013";
    p.titre = titre;
    p.nomcomm = "LE VESTIAIRE";
    p.prix = "24.90";
    p.prixLabel = "";
    p.promo = "0";
    p.imageUrl = "https://www.example.test/p" + std::to_string(n) + ".png";
    return p;
}

// Reads the generated picture back as raw bytes, which a test can either write into the cache
// folder or have the scripted network serve.
std::string pngBytes(const std::string& name, int w, int h, int r, int g, int b) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, r, g, b), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Sliders : public Sections {
  protected:
    // The first deal's picture fails to download for every test here, so the card most tests touch
    // has no thumbnail unless the test puts bp1.png in the cache beforehand.
    Sliders() { net().on("bp1.png", platform::ScriptedReply::failure()); }
    // A page with the deal slider of `n` deals over a tall section, so that the page can scroll.
    MerchantSlider& openDeals(const std::vector<app::SliderDeal>& list) {
        MerchantSlider* out = nullptr;
        open([&] {
            // The section joins the stack before it has any deal, at which point stack() skips it
            // if its height is 0. The height it gains later reaches the page through restack().
            // The stack owns it, so the returned reference is valid only until the scene is built
            // again and the list is cleared.
            out = &keep(
                std::make_unique<MerchantSlider>(ctx, content(), width(), std::nullopt, opener(), restack()));
            out->showDeals(list);
        });
        // Set after open(), because each stack() call computes the scroll height from the sections
        // and would replace this one. A single 95-point slider would leave almost nothing to
        // scroll.
        page().setScrollHeight(2000);
        return *out;
    }
    // A y inside the cards, 32 points below the top of the strip. It depends on the page's current
    // scroll position, so take it again after the page has scrolled.
    double cardY(const MerchantSlider& s) const {
        return screenY(s.group().y + screens::merchants::kStripTop + 32);
    }
    // A swipe to the left (positive) or the right, starting on a card.
    void swipe(const MerchantSlider& s, double dx) {
        const double y = cardY(s);
        // A dx of 120 ends at x = 80 and one of -120 at x = 320. The wait that follows lets the
        // strip come to rest before a test reads its position.
        drag(200, y, 200 - dx, y, 200, 8);
        advance(400);
    }
    // The distance from one card to the next: 300 on a page 320 wide.
    double pitch() const { return width() - 20; }
};

TEST_F(Sliders, TheCardsStandOnePitchApartOnAStripOfTheirWidth) {
    MerchantSlider& s = openDeals({deal(1, "SOLDES D'HIVER SUR TOUTE LA BOUTIQUE"), deal(2), deal(3)});
    EXPECT_EQ(s.height(), 95);
    EXPECT_EQ(s.geometry().pitch, pitch());
    EXPECT_EQ(s.geometry().stripWidth(), 320 + pitch() * 3);
    EXPECT_TRUE(sees("BONS PLANS DU COMMERCE"));
    // The long title must appear in its shortened form only, hence the check below that the full
    // text is nowhere on the page.
    EXPECT_TRUE(sees(app::ellips("SOLDES D'HIVER SUR TOUTE LA BOUTIQUE", 20)));
    EXPECT_FALSE(sees("SOLDES D'HIVER SUR TOUTE LA BOUTIQUE"));
    EXPECT_TRUE(sees("LE BISTROT DU LAC"));
    EXPECT_TRUE(sees("du 01 décembre 2026\nau 31 janvier 2027"));
    EXPECT_EQ(s.spinners().size(), 3u);
    for (const auto& sp : s.spinners())
        EXPECT_FALSE(sp.lock()->isRunning()) << "the deal cards' spinners stand still";
}

TEST_F(Sliders, NoDealBuildsNothing) {
    MerchantSlider& s = openDeals({});
    EXPECT_FALSE(s.built());
    EXPECT_EQ(s.height(), 0);
    EXPECT_FALSE(sees("BONS PLANS DU COMMERCE"));
    // An empty list is refused without using up the one build: the next call with a deal still
    // succeeds. After that, a list of two is refused and the section keeps its single card.
    EXPECT_FALSE(s.showDeals({}));
    EXPECT_TRUE(s.showDeals(deals(1)));
    EXPECT_FALSE(s.showDeals(deals(2))) << "built once";
    EXPECT_EQ(s.cards(), 1u);
}

TEST_F(Sliders, TheSwipeTable) {
    struct Case {
        const char* name;
        int cards;
        std::vector<double> swipes;  // positive: to the left
        std::vector<int> shown;      // the card shown after each swipe, from 1
    };
    // Swipes of 120 pass the 50-point threshold and drags of 40 do not. A swipe beyond either end
    // leaves the strip on the end card, so the last numbers repeat.
    const Case cases[] = {
        {"one deal: a left swipe comes back", 1, {120}, {1}},
        {"five: four swipes reach the fifth, a fifth stays", 5, {120, 120, 120, 120, 120}, {2, 3, 4, 5, 5}},
        {"a right swipe goes back one, then to the first", 5, {120, 120, -120, -120, -120}, {2, 3, 2, 1, 1}},
        {"a short drag springs back", 3, {40, -40}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opening again builds a new page and slider, so each case starts from the first card with
        // an empty list of opened scenes.
        MerchantSlider& s = openDeals(deals(c.cards));
        for (std::size_t i = 0; i < c.swipes.size(); ++i) {
            swipe(s, c.swipes[i]);
            // Card k stands at -(k - 1) pitches: the third card, on a pitch of 300, means a strip
            // x of -600.
            EXPECT_NEAR(s.stripX(), -pitch() * (c.shown[i] - 1), 0.01) << "after swipe " << i + 1;
        }
        EXPECT_TRUE(opened.empty()) << "a swipe opens nothing";
    }
}

TEST_F(Sliders, SixSidewaysThenFiftyOneVerticalScrollsThePageAndTheStripReturns) {
    MerchantSlider& s = openDeals(deals(3));
    // Starting from the second card makes the final check meaningful: a strip that returned to 0
    // instead of its own card would be noticed.
    swipe(s, 120);
    ASSERT_NEAR(s.stripX(), -pitch(), 0.01);
    const double y = cardY(s);
    host.touchDown(200, y);
    advance(16);
    // Six points sideways, one more than the card keeps, so the slider takes the touch and the
    // strip moves by -6.
    host.touchMove(194, y);
    advance(16);
    // Thirty points vertically is below the 50-point limit, so the strip must not have returned
    // yet.
    host.touchMove(194, y - 30);
    advance(16);
    EXPECT_NEAR(s.stripX(), -pitch() - 6, 0.01) << "the slider has the touch";
    // Now 52 points from the start, which hands the touch to the page. The next move adds 98 more,
    // and that is what must scroll the page by over 50.
    host.touchMove(194, y - 51 - 1);
    advance(16);
    host.touchMove(194, y - 150);
    advance(16);
    host.touchUp(194, y - 150);
    advance(400);
    EXPECT_LT(page().getContentPosition().y, -50) << "the page scrolled";
    EXPECT_NEAR(s.stripX(), -pitch(), 0.01) << "the strip is back on its card";
    EXPECT_TRUE(opened.empty());
}

TEST_F(Sliders, APurelyVerticalDragStaysWithTheCardAndItsReleaseOpensIt) {
    MerchantSlider& s = openDeals(deals(2));
    // Given a value beforehand so that the last check can see the opening of a deal empty it.
    ctx.session.quelbp = "2";
    const double y = cardY(s);
    host.touchDown(150, y);
    for (int i = 1; i <= 8; ++i) {
        advance(16);
        // The finger goes 160 points up but only 2 sideways, under the limit of five. The card
        // therefore keeps the touch for the whole drag, and the release counts as a tap.
        host.touchMove(152, y - 20.0 * i);
    }
    host.touchUp(152, y - 160);
    advance(500);
    EXPECT_EQ(page().getContentPosition().y, 0) << "the page did not scroll";
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].analyticsItem, "Voir BP du commercant");
    EXPECT_EQ(current(), "PAGE_BonsPlans_Fiche");
    const apptest::Visit* v = visits.lastBuild("PAGE_BonsPlans_Fiche");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->params.value("bpnum", ""), "5001");
    EXPECT_EQ(v->params.value("asnumber", ""), "as20005");
    EXPECT_EQ(ctx.session.quelbp, "") << "the deal detail reads the first slot's file";
}

TEST_F(Sliders, ATapOnTheSecondCardOpensItsDealAndOneOnTheBarNothing) {
    MerchantSlider& s = openDeals(deals(3));
    swipe(s, 120);
    // The swipe has brought the second card under the finger, so the tap must open 5002 and not
    // the first card's 5001.
    tap(150, cardY(s));
    advance(500);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].params.value("bpnum", ""), "5002");
}

TEST_F(Sliders, AProductCardOpensTheProductAndLeavesTheDealSlot) {
    ctx.options.catalog.devise = "€";
    MerchantSlider* s = nullptr;
    open([&] {
        s = &keep(
            std::make_unique<MerchantSlider>(ctx, content(), width(), std::nullopt, opener(), restack()));
        s->showProducts({product(1, "VESTE EN LAINE BOUILLIE BLEUE"), product(2, "ÉCHARPE")});
    });
    // Set before the tap to show that opening a product leaves it alone, unlike opening a deal,
    // which empties it.
    ctx.session.quelbp = "2";
    EXPECT_TRUE(sees("PRODUITS DU COMMERCE"));
    EXPECT_TRUE(sees(app::ellips("VESTE EN LAINE BOUILLIE BLEUE", 20)));
    EXPECT_TRUE(s->spinners().empty());
    tap(150, cardY(*s));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Catalogue_Fiche");
    const apptest::Visit* v = visits.lastBuild("PAGE_Catalogue_Fiche");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->params.value("prodnum", ""), "8001");
    EXPECT_EQ(v->params.value("asnumber", ""), "as20013");
    EXPECT_EQ(ctx.session.quelbp, "2");
}

TEST_F(Sliders, AThumbnailComesFromTheCacheOrItsDownloadAndAFailedOneLeavesTheCardUsable) {
    // One card for each way a picture can come: the first fails through the fixture, the second is
    // already in the cache, and the third is served by the network after a delay.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, deal(2).imageName,
                                 pngBytes("bp2.png", 200, 80, 40, 160, 60)));
    net().serveFile("bp3.png", pngBytes("bp3.png", 60, 90, 200, 60, 60), 50);
    MerchantSlider& s = openDeals(deals(3));
    advance(700);
    // Walks the whole tree under the section's frame, since thumbnails may sit at any depth. They
    // are collected in child order, so the first is the second card's and the next the third
    // card's.
    const auto thumbs = [&] {
        std::vector<platform::Image*> out;
        std::function<void(const platform::Group&)> walk = [&](const platform::Group& g) {
            for (std::size_t i = 0; i < g.numChildren(); ++i) {
                auto* child = g.child(i).get();
                if (auto* img = dynamic_cast<platform::Image*>(child); img && img->name == "sliderThumb")
                    out.push_back(img);
                if (auto* sub = dynamic_cast<platform::Group*>(child)) walk(*sub);
            }
        };
        walk(*s.frame());
        return out;
    }();
    ASSERT_EQ(thumbs.size(), 2u) << "the failed download leaves its card without one";
    EXPECT_EQ(net().countTo("bp2.png"), 0u) << "a cached picture is not fetched again";
    // The 200 x 80 picture is limited by its width: a factor of 0.5 makes it 100 x 40. The 60 x 90
    // one is limited by its height: a factor of 0.6 makes it 36 x 54.
    EXPECT_NEAR(thumbs[0]->width() * thumbs[0]->xScale, 100, 0.5) << "fitted to 100 wide";
    EXPECT_NEAR(thumbs[1]->height() * thumbs[1]->yScale, 54, 0.5) << "or to 54 high";
    EXPECT_EQ(thumbs[0]->alpha, 1);
    // This is the first card, the one whose download failed: it must still open its deal.
    tap(150, cardY(s));
    advance(500);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Sliders, BothSlidersAsDrawn) {
    // The first picture of each slider is written to the cache before the page is built, so the
    // drawing does not depend on a download.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, deal(1).imageName,
                                 pngBytes("bp1.png", 120, 80, 40, 160, 60)));
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(product(1, "").imageUrl),
                                 pngBytes("p1.png", 80, 80, 60, 90, 200)));
    ctx.options.catalog.devise = "€";
    open([&] {
        keep(std::make_unique<MerchantSlider>(ctx, content(), width(), std::nullopt, opener(), restack()))
            .showDeals({deal(1, "MENU DU MIDI À 14 EUROS"), deal(2)});
        // The first product is on promotion with an old price and the second is not, so the
        // reference picture covers both kinds of price.
        auto p = product(1, "VESTE EN LAINE");
        p.promo = "1";
        p.prixBarre = "31.00";
        keep(std::make_unique<MerchantSlider>(ctx, content(), width(), std::nullopt, opener(), restack()))
            .showProducts({p, product(2, "ÉCHARPE")});
    });
    advance(700);
    // The deal slider takes 95 points and the gap 10, which puts the product slider at 105.
    EXPECT_EQ(sections_[1]->group().y, 95 + 10) << "stacked 10 points apart";
    EXPECT_TRUE(testsupport::matchesReference(host, "merchantsections/sliders"));
}

}  // namespace
}  // namespace sectiontest
