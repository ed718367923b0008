// The deal detail's photo carousel driven by a finger, its share texts and panel or sheet, and its
// look with three photos and with a merchant that has neither phone nor mail.
#include <gtest/gtest.h>

#include "app/kit/ImageNames.h"
#include "shell/widgets/SharingPanel.h"
#include "tests/screens/deals/DealDetail.h"
#include "tests/support/ScreenshotCheck.h"

namespace dealtest {
namespace {

using platform::ScriptedReply;

// The cache file of a photo is named from its address, so the three addresses must give three
// names, or one photo would overwrite another.
const std::string kPhoto1 = "https://www.example.test/medias/bp1.png";
const std::string kPhoto2 = "https://www.example.test/medias/bp2.png";
const std::string kPhoto3 = "https://www.example.test/medias/bp3.png";

class DealPhotos : public DealDetail {
  protected:
    explicit DealPhotos(const std::string& platformName = "Android") : DealDetail(platformName) {
        // The default merchant is cached before each test, so opening a deal of AS1 sends no
        // merchant request and the log shows only what the photos cause.
        cache({Shop{}});
    }
    // Puts a photo where a download leaves it: in the temporary directory, under the name taken
    // from its address. The carousel then shows it without a request.
    void cachePhoto(const std::string& url, int w, int h, int r, int g, int b) {
        ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(url),
                                     pngOf(app::extractImageName(url), w, h, r, g, b)));
    }
    // The record is a copy, so the caller's deal stays as it was. Both "0" and an empty text mean
    // that the column has no photo.
    Record withPhotos(Record d, const std::string& p1, const std::string& p2, const std::string& p3) {
        d["photo"] = p1;
        d["photo2"] = p2;
        d["photo3"] = p3;
        return d;
    }
    // Usable only once the detail has built its body; before that there is no carousel to refer
    // to.
    shell::PhotoCarousel& carousel() const { return *detail()->carousel(); }
    // The carousel's centre on screen.
    platform::Point centre() const {
        const auto b = carousel().block().group->contentBounds();
        return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    }
    void dragBy(double dx, double dy) {
        const platform::Point c = centre();
        drag(c.x, c.y, c.x + dx, c.y + dy, 300, 10);
        // The wait lets the page finish sliding or springing back before the test reads where it
        // is.
        advance(400);
    }
    std::vector<bool> whiteDots() const {
        std::vector<bool> out;
        // Only red and opacity are compared. That is enough to find the current page's dot as long
        // as the other dots have less of either.
        for (const auto& d : carousel().dots()) out.push_back(d->fill.r == 1 && d->fill.a == 1);
        return out;
    }
};

TEST_F(DealPhotos, TheSecondPhotoAtZeroLeavesTwoPagesAndNoPhotoLeavesAGreyPagerWithoutDots) {
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    cachePhoto(kPhoto3, 160, 100, 60, 60, 200);
    // The missing photo is the middle one, so the third has to move up to page 1 instead of
    // leaving an empty page between. The second deal uses both ways of saying that there is no
    // photo.
    seed({withPhotos(deal("1", "Deux photos"), kPhoto1, "0", kPhoto3),
          withPhotos(deal("2", "Aucune"), "0", "", "0")});
    open("1");
    ASSERT_EQ(carousel().pageCount(), 2u);
    EXPECT_EQ(carousel().dots().size(), 2u);
    EXPECT_EQ(whiteDots(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(carousel().photoOn(1));
    EXPECT_NE(carousel().photoOn(1)->path().find(app::extractImageName(kPhoto3)), std::string::npos);
    // Fitted: 200 high, or the screen width less 20 when that is narrower.
    const auto p = carousel().photoOn(0);
    // A photo of 160 by 100 shown 200 high is 320 wide, so the result is 320 or the screen width
    // less 20, whichever is smaller.
    EXPECT_NEAR(p->width() * p->xScale, std::min(ctx.globals.W - 20, 200.0 * 160 / 100), 0.5);

    open("2");
    EXPECT_EQ(carousel().pageCount(), 0u);
    EXPECT_TRUE(carousel().dots().empty());
    // The log covers both openings, so it also shows that the first deal's photos and the merchant
    // came from the files.
    EXPECT_EQ(net().log().size(), 0u) << "no photo is asked for";
}

TEST_F(DealPhotos, DragsPageAndAVerticalMoveHandsTheTouchToThePage) {
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    cachePhoto(kPhoto2, 160, 100, 60, 200, 60);
    // The long text makes the page taller than the screen; without it the vertical drag at the end
    // would have nothing to scroll.
    seed({with(withPhotos(deal("1", "Deux photos"), kPhoto1, kPhoto2, "0"), "texte",
               std::string(3000, 'x') + " fin")});
    open("1");
    struct Step {
        double dx, dy;
        std::size_t page;
    };
    // Each step starts on the page where the one before ended, so their order matters. The
    // distances 29 and 31 lie on either side of the one that turns a page.
    const std::vector<Step> steps = {
        {-29, 0, 0},  // too short: springs back
        {-31, 0, 1},  // to the next page
        {-31, 0, 1},  // no page after the last
        {31, 0, 0},   // back to the previous
        {31, 0, 0},   // none before the first
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.dx);
        dragBy(s.dx, s.dy);
        EXPECT_EQ(carousel().currentPage(), s.page);
        EXPECT_EQ(whiteDots(), (std::vector<bool>{s.page == 0, s.page == 1}));
    }
    // The sideways drags must have left the page at the top, or the scroll checked below might
    // come from one of them.
    ASSERT_DOUBLE_EQ(detail()->page()->scroll().getContentPosition().y, 0);
    // The move goes 41 up and only 20 across, so it counts as vertical. Scrolling down the page
    // makes the content's y negative.
    dragBy(20, -41);
    EXPECT_EQ(carousel().currentPage(), 0u);
    EXPECT_LT(detail()->page()->scroll().getContentPosition().y, -5) << "the page scrolled";
}

TEST_F(DealPhotos, AFailedDownloadLeavesItsPageEmpty) {
    // One download fails while the other succeeds. The failed photo keeps its page, unlike a
    // column holding "0", so there are still two pages and the second photo stays on page 1.
    net().on("bp1.png", ScriptedReply::failure());
    net().serveFile("bp2.png", pngOf("bp2.png", 120, 80), 50);
    seed({withPhotos(deal("1", "Deux photos"), kPhoto1, kPhoto2, "0")});
    open("1");
    advance(700);
    EXPECT_EQ(carousel().pageCount(), 2u);
    EXPECT_FALSE(carousel().photoOn(0));
    ASSERT_TRUE(carousel().photoOn(1));
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(kPhoto2)));
}

// ---- Sharing ---------------------------------------------------------------------------------------

class DealShareApple : public DealPhotos {
  protected:
    // The platform has to be given at construction, because the base class makes the device from
    // it.
    DealShareApple() : DealPhotos("iOS") {}
};

TEST_F(DealPhotos, OnAndroidTheShareButtonSlidesUpThePanelWithTheDealsTexts) {
    // The suffix appears in the file's name and in the link: an empty one gives bp.sqlite and
    // b/5001/, "2" gives bp2.sqlite and b2/5001/.
    for (const char* suffix : {"", "2"}) {
        SCOPED_TRACE(suffix);
        const std::string file = std::string("bp") + suffix + ".sqlite";
        seed({with(withPhotos(deal("5001", "Un cafe offert"), kPhoto1, "0", "0"), "texte", "Le matin.")},
             file);
        // The slot has to be chosen before the opening, since that is when the detail decides
        // which file to read.
        ctx.session.quelbp = suffix;
        open("5001");
        const std::string link = ctx.config.citySiteHttp() + "b" + suffix + "/5001/";
        EXPECT_EQ(ctx.session.URLToShareFACEBOOK, link);
        // The title and the merchant's name are written in capitals, while the deal's own text
        // keeps its case.
        EXPECT_EQ(ctx.session.messageToShareMAIL,
                  "J'ai découvert ce Bon Plan grâce à l'application Tavelo " + ctx.config.cityname +
                      " :  \nUN CAFE OFFERT \n Chez CAFE DU LAC \n\nLe matin. \n\n" + link);
        ASSERT_TRUE(tapButton("sendToButton"));
        advance(400);
        // The app's globals hold the panel weakly, so lock() gives null when there is none. The
        // shared pointer keeps it alive for the checks.
        auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
        ASSERT_TRUE(panel);
        EXPECT_NEAR(panel->x, panel->shownPosition().x, 0.5);
        EXPECT_NEAR(panel->y, panel->shownPosition().y, 0.5);
        // Without this flag a panel lacking the Email row would pass, because the comparison in
        // the loop would not run.
        bool mailRow = false;
        for (const shell::ShareRow& row : panel->rows())
            if (row.label == "Email") {
                mailRow = true;
                EXPECT_EQ(row.body, ctx.session.messageToShareMAIL);
            }
        EXPECT_TRUE(mailRow);
        EXPECT_TRUE(host.device.shareSheets.empty());
    }
}

TEST_F(DealShareApple, OnAnAppleDeviceTheShareButtonOpensTheShareSheet) {
    // With the photo in the cache, the sheet can be given the path of a local image.
    cachePhoto(kPhoto1, 160, 100, 200, 60, 60);
    seed({with(withPhotos(deal("5001", "Un cafe offert"), kPhoto1, "0", "0"), "texte", "Le matin.")},
         "bp2.sqlite");
    ctx.session.quelbp = "2";
    open("5001");
    ASSERT_TRUE(tapButton("sendToButton"));
    ASSERT_EQ(host.device.shareSheets.size(), 1u);
    const auto& sheet = host.device.shareSheets[0];
    EXPECT_EQ(sheet.url, ctx.config.citySiteHttp() + "b2/5001/");
    EXPECT_EQ(sheet.text, ctx.session.messageToShareMAIL);
    EXPECT_NE(sheet.imagePath.find(app::extractImageName(kPhoto1)), std::string::npos);
}

TEST_F(DealShareApple, BeforeTheMerchantIsKnownTheShareButtonDoesNothing) {
    // AS404 is not in the cache, so it is asked for, and the answer that does not come keeps the
    // detail waiting with its header already shown.
    net().on("json.php", ScriptedReply::noAnswer());
    seed({with(deal("5001", "Un cafe offert"), "asnumber", "AS404")});
    open("5001", "AS404");
    // A true result means that the button was there and was tapped, so the empty list below means
    // the tap had no effect.
    ASSERT_TRUE(tapButton("sendToButton"));
    EXPECT_TRUE(host.device.shareSheets.empty());
}

// ---- The look --------------------------------------------------------------------------------------

TEST_F(DealPhotos, ThreePhotosScreenshot) {
    // Cached photos need no download, so the picture compared does not depend on when a reply
    // arrives.
    cachePhoto(kPhoto1, 300, 200, 200, 60, 60);
    cachePhoto(kPhoto2, 300, 200, 60, 160, 60);
    cachePhoto(kPhoto3, 300, 200, 60, 60, 200);
    seed({with(withPhotos(deal("1", "Trois photos a feuilleter"), kPhoto1, kPhoto2, kPhoto3), "texte",
               "Trois photos du bon plan.")});
    open("1");
    advance(1000);
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/detail-three-photos"));
}

TEST_F(DealPhotos, WithoutPhoneAndMailScreenshot) {
    // Refills the cache with the same merchant number, replacing the merchant from the
    // constructor. "0" stands for no phone and no mail.
    cache({Shop{.tel = "0", .mail = "0"}});
    cachePhoto(kPhoto1, 300, 200, 200, 60, 60);
    seed({with(withPhotos(deal("1", "Ni telephone ni courriel"), kPhoto1, "0", "0"), "texte",
               "Le commercant ne donne ni telephone ni adresse mail.")});
    open("1");
    advance(1000);
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/detail-no-contact"));
}

}  // namespace
}  // namespace dealtest
