// The product page's photo carousel driven by a finger, and its look: a promoted product with two
// photos and a full action bar, and a product without photo.
#include <gtest/gtest.h>

#include "app/kit/ImageNames.h"
#include "tests/screens/catalogue/ProductDetail.h"
#include "tests/support/ScreenshotCheck.h"

namespace producttest {
namespace {

// The three addresses share "8004_", so one count of requests holding that piece covers them all.
const std::string kPhoto1 = "https://www.example.test/medias/8004_1.png";
const std::string kPhoto2 = "https://www.example.test/medias/8004_2.png";
const std::string kPhoto3 = "https://www.example.test/medias/8004_3.png";

class ProductPhotos : public ProductDetail {
  protected:
    // The page draws its body, the carousel included, only once the merchant has answered too, so
    // each test here needs this reply.
    ProductPhotos() { serveMerchant({.nom = "Cafe du Lac"}); }
    // Puts the picture in the temporary folder under the name derived from its address, where the
    // page looks before it downloads.
    void cachePhoto(const std::string& url, int w, int h, int r, int g, int b) {
        ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(url),
                                     dealtest::pngOf(app::extractImageName(url), w, h, r, g, b)));
    }
    // To be used once the page is open and its body drawn; neither pointer is checked here.
    shell::PhotoCarousel& carousel() const { return *page()->carousel(); }
    // The finger starts at the middle of the carousel, and the time after the drag lets the slide
    // settle before anything is read.
    void dragBy(double dx, double dy) {
        const auto b = carousel().block().group->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        drag(x, y, x + dx, y + dy, 300, 10);
        advance(400);
    }
    std::vector<bool> whiteDots() const {
        std::vector<bool> out;
        for (const auto& d : carousel().dots()) out.push_back(d->fill.r == 1 && d->fill.a == 1);
        return out;
    }
};

TEST_F(ProductPhotos, TheSlidesAreThePhotosThatAreSet) {
    struct Case {
        const char* name;
        std::string photo, photo2, photo3;
        std::vector<std::string> shown;
    };
    // "--" stands for no photo. A hole closes up: with the second photo unset the third takes
    // slide 1, so there are two slides and two dots, not three with a blank.
    const std::vector<Case> cases = {
        {"photo2 none, photo3 set", kPhoto1, "--", kPhoto3, {kPhoto1, kPhoto3}},
        {"no photo", "--", "--", "--", {}},
        {"one photo", kPhoto1, "--", "--", {kPhoto1}},
        {"three photos", kPhoto1, kPhoto2, kPhoto3, {kPhoto1, kPhoto2, kPhoto3}},
    };
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    cachePhoto(kPhoto2, 160, 100, 60, 200, 60);
    cachePhoto(kPhoto3, 160, 100, 60, 60, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve({.photo = c.photo, .photo2 = c.photo2, .photo3 = c.photo3});
        openProduct();
        ASSERT_EQ(carousel().pageCount(), c.shown.size());
        EXPECT_EQ(carousel().dots().size(), c.shown.size());
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            ASSERT_TRUE(carousel().photoOn(i)) << i;
            EXPECT_NE(carousel().photoOn(i)->path().find(app::extractImageName(c.shown[i])),
                      std::string::npos);
        }
        // The carousel stands at the top of the page, its grey area there even without photos.
        EXPECT_GT(carousel().block().height, 100);
        EXPECT_EQ(net().countTo("8004_"), 0u) << "cached photos are not asked for";
    }
}

TEST_F(ProductPhotos, DragsPageSideWaysAndAVerticalMoveScrollsThePage) {
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    cachePhoto(kPhoto3, 160, 100, 60, 60, 200);
    // The long text makes the page taller than the screen; otherwise the vertical drag at the end
    // would have nothing to scroll.
    serve({.photo = kPhoto1, .photo2 = "--", .photo3 = kPhoto3, .text = std::string(3000, 'x') + " fin"});
    openProduct();
    struct Step {
        double dx;
        std::size_t page;
    };
    // The threshold lies between 29 and 31. In turn: -29 stays on 0, -31 goes to 1, another -31
    // stays on the last slide, 29 is too short, 31 goes back to 0, and one more stays there, so
    // the ends do not wrap round.
    const std::vector<Step> steps = {{-29, 0}, {-31, 1}, {-31, 1}, {29, 1}, {31, 0}, {31, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        dragBy(s.dx, 0);
        EXPECT_EQ(carousel().currentPage(), s.page);
        EXPECT_EQ(whiteDots(), (std::vector<bool>{s.page == 0, s.page == 1}));
    }
    // The sideways drags must have left the page's own scroll untouched, which also gives the
    // vertical drag a known start.
    ASSERT_DOUBLE_EQ(page()->page()->scroll().getContentPosition().y, 0);
    // Mostly vertical, so the page takes the move although the finger started on the carousel and
    // also went 20 sideways.
    dragBy(-20, -41);
    EXPECT_EQ(carousel().currentPage(), 0u);
    EXPECT_LT(page()->page()->scroll().getContentPosition().y, -5) << "the page scrolled";
}

TEST_F(ProductPhotos, OnePhotoDoesNotMoveSideways) {
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    serve({.photo = kPhoto1});
    openProduct();
    const double x = carousel().photoOn(0)->contentBounds().xMin;
    // 60 is well past the distance that turns a page when there are two photos, so staying put
    // comes from having a single slide.
    dragBy(-60, 0);
    EXPECT_EQ(carousel().currentPage(), 0u);
    EXPECT_NEAR(carousel().photoOn(0)->contentBounds().xMin, x, 0.5);
}

TEST_F(ProductPhotos, APhotoNotCachedIsDownloadedOnceAndAFailedOneLeavesItsSlideEmpty) {
    net().on("8004_1.png", platform::ScriptedReply::failure());
    net().serveFile("8004_3.png", dealtest::pngOf("8004_3.png", 120, 80), 50);
    serve({.photo = kPhoto1, .photo2 = "--", .photo3 = kPhoto3});
    openProduct();
    advance(700);
    EXPECT_EQ(carousel().pageCount(), 2u);
    // The failed photo keeps its place: still two slides, the first without a picture, and the
    // other photo is not moved up.
    EXPECT_FALSE(carousel().photoOn(0));
    ASSERT_TRUE(carousel().photoOn(1));
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(kPhoto3)));
    // Opened again, the cached photo is not asked for again.
    const auto asked = net().countTo("8004_3.png");
    // Builds the page again, so an unchanged count shows that the file stored by the first opening
    // was used.
    openProduct();
    advance(700);
    EXPECT_EQ(net().countTo("8004_3.png"), asked);
    EXPECT_TRUE(carousel().photoOn(1));
}

// ---- The look --------------------------------------------------------------------------------------

TEST_F(ProductPhotos, APromotedProductWithTwoPhotosAndAFullActionBarScreenshot) {
    cachePhoto(kPhoto1, 300, 300, 200, 60, 60);
    cachePhoto(kPhoto2, 300, 300, 60, 60, 200);
    // Takes over from the merchant set in the constructor, to fix the distance shown in the
    // reference picture.
    serveMerchant({.nom = "Cafe du Lac", .metres = 320});
    serve({.name = "Lampe frontale",
           .prix = "24.90",
           .promo = "1",
           .former = "31.13",
           .photo = kPhoto1,
           .photo2 = kPhoto2,
           .text = "Une lampe frontale rechargeable, trois intensités, pour la randonnée de nuit."});
    openProduct();
    advance(1000);
    // Checked before the pictures, so a missing button is reported by name and not just as a
    // difference in the image.
    ASSERT_EQ(actionIds(), (std::vector<std::string>{"btn_map", "btn_merchant", "btn_call", "btn_mail"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/detail-promoted-two-photos"));
    // Its end: the merchant and the whole action bar.
    scrollToBottom();
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/detail-promoted-action-bar"));
}

TEST_F(ProductPhotos, AProductWithoutPhotoScreenshot) {
    serve({.name = "Carte des sentiers", .prix = "9.90", .text = "Un produit sans photo."});
    openProduct();
    advance(1000);
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/detail-no-photo"));
}

}  // namespace
}  // namespace producttest
