// The photo gallery: photos shrunk to fit and never enlarged, the counter, swipes that move one
// photo past 40 points and snap back otherwise, without wrapping around.
#include <gtest/gtest.h>

#include <QImage>

#include "shell/kit/Header.h"
#include "shell/overlays/slideView.h"
#include "tests/screens/OverlayTest.h"

using overlaytest::OverlayTest;

namespace {

// Each test calls open() first: it fills `gallery`, which xOf() and expectAtRest() read. The
// photos are real files written by SetUp(), so their sizes are known to the point.
class Gallery : public OverlayTest {
  protected:
    void SetUp() override {
        // Small, twice as wide as the screen, twice as tall as the band, and an ordinary one.
        photo("MesPhotosVille/fontaine.png", 100, 80);
        photo("MesPhotosVille/halles.png", 640, 300);
        // The height follows the band so that the photo shrinks by exactly half, from 200 to 100
        // wide, whatever the screen's height.
        photo("MesPhotosVille/beffroi.png", 200, 2 * static_cast<int>(band()));
        photo("MesPhotosVille/quais.png", 300, 200);
        goTo("PAGE_LaVille");
    }
    void photo(const std::string& name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        // The red part varies with the width, so the four photos differ in colour on the
        // screenshot: 100 gives 160, 640 gives 100, 200 gives 110 and 300 gives 60. The modulo
        // keeps it below 210.
        img.fill(QColor(60 + w % 150, 120, 200));
        // The folder comes first because QImage::save does not create missing directories.
        ASSERT_TRUE(ctx.sys.files.makeFolder(platform::Dir::Temporary, "MesPhotosVille"));
        ASSERT_TRUE(img.save(QString::fromStdString(ctx.sys.files.path(platform::Dir::Temporary, name))));
    }
    double band() const { return ctx.globals.H - 120; }
    void open(platform::Params params) {
        openOverlay("slideView", std::move(params), platform::Effect::Fade, 250);
        // Runs past the 250 ms fade, so tests start from a gallery that is fully shown.
        host.advance(300);
        gallery = dynamic_cast<shell::slideView*>(host.scenes.overlay());
        ASSERT_TRUE(gallery);
    }
    static platform::Params all() {
        return {{"images",
                 {"MesPhotosVille/fontaine.png", "MesPhotosVille/halles.png", "MesPhotosVille/beffroi.png",
                  "MesPhotosVille/quais.png"}}};
    }
    // Positions count from 1, like the counter and `start`; at() throws on a position outside the
    // list.
    double xOf(int position) const { return gallery->photos().at(position - 1)->x; }
    void swipe(double dx) {
        host.drag(160, 300, 160 + dx, 300, 200, 8);
        // Leaves the slide or the snap back time to end; expectAtRest() would otherwise measure
        // photos in motion.
        host.advance(450);
    }
    // The current photo in the middle of the screen; every other one out of sight, those before it
    // to the left and those after it to the right.
    void expectAtRest(int current) const {
        const double w = ctx.globals.W;
        for (int p = 1; p <= static_cast<int>(gallery->photos().size()); ++p) {
            const auto b = gallery->photos()[p - 1]->contentBounds();
            if (p == current) {
                EXPECT_NEAR(xOf(p), w / 2, 1e-6) << "photo " << p;
            } else if (p < current) {
                EXPECT_LE(b.xMax, 0) << "photo " << p;
            } else {
                // Equality has to pass: a photo as wide as the screen, waiting with its centre at
                // 1.5 w, has its left edge exactly at w. The same holds at 0 on the left.
                EXPECT_GE(b.xMin, w) << "photo " << p;
            }
            EXPECT_EQ(host.isOnScreen(*gallery->photos()[p - 1]), p == current) << "photo " << p;
        }
    }
    std::string counter() const {
        auto* t = host.findText(" sur ");
        // An absent counter gives an empty text, so a comparison fails with a message instead of
        // reading a null pointer.
        return t ? t->text() : std::string();
    }

    shell::slideView* gallery = nullptr;
};

TEST_F(Gallery, PhotosFitTheBandWithoutBeingEnlarged) {
    open(all());
    ASSERT_EQ(gallery->photos().size(), 4u);
    const double w = ctx.globals.W;
    struct Size {
        double w, h;
    };
    // The scale is the smallest of 1, screen width over photo width and band over photo height.
    // 640 x 300 is halved to the screen's width and 150; 100 x 80 would have room to grow but
    // keeps its size.
    const Size expected[] = {{100, 80}, {w, 150}, {100, band()}, {300, 200}};
    for (int i = 0; i < 4; ++i) {
        const auto b = gallery->photos()[i]->contentBounds();
        EXPECT_NEAR(b.width(), expected[i].w, 1e-9) << i;
        EXPECT_NEAR(b.height(), expected[i].h, 1e-9) << i;
        // The middle of a band that begins 70 points down and, being H - 120 high, ends 50 above
        // the bottom.
        EXPECT_DOUBLE_EQ(gallery->photos()[i]->y, band() / 2 + 70) << i;
    }
    // Without `start` the first photo shows; the others wait off screen to the right.
    EXPECT_EQ(counter(), "1 sur 4");
    EXPECT_DOUBLE_EQ(xOf(1), w / 2);
    for (int p = 2; p <= 4; ++p) EXPECT_DOUBLE_EQ(xOf(p), 1.5 * w) << p;
    expectAtRest(1);
    EXPECT_TRUE(host.findText("1 sur 4")->y == shell::statusBarHeight(ctx) + 30);
    shoot("gallery");
}

// `dx` is the finger's travel, negative to the left, with 0 standing for a plain tap; `after` is
// the position expected once things have settled.
struct SwipeCase {
    const char* name;
    int start;
    double dx;
    int after;
};

class GallerySwipe : public Gallery, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(GallerySwipe, MovesOnePhotoOnlyPastFortyPoints) {
    const SwipeCase& c = GetParam();
    platform::Params params = all();
    params["start"] = c.start;
    open(params);
    EXPECT_EQ(counter(), std::to_string(c.start) + " sur 4");
    if (c.dx == 0) {
        host.tap(160, 300);
        host.advance(450);
    } else {
        swipe(c.dx);
    }
    EXPECT_EQ(gallery->current(), c.after);
    EXPECT_EQ(counter(), std::to_string(c.after) + " sur 4");
    expectAtRest(c.after);
}

// The limit is strict: 41 points move on, exactly 40 do not. The two cases of 120 points are well
// past it but have no neighbour on that side, so the first and the last photo stay instead of
// wrapping around.
INSTANTIATE_TEST_SUITE_P(
    Cases, GallerySwipe,
    ::testing::Values(SwipeCase{"LeftPastForty", 1, -41, 2}, SwipeCase{"LeftFar", 2, -150, 3},
                      SwipeCase{"LeftExactlyForty", 1, -40, 1}, SwipeCase{"LeftShort", 2, -25, 2},
                      SwipeCase{"RightPastForty", 3, 41, 2}, SwipeCase{"RightExactlyForty", 3, 40, 3},
                      SwipeCase{"RightOnTheFirst", 1, 120, 1}, SwipeCase{"LeftOnTheLast", 4, -120, 4},
                      SwipeCase{"Tap", 2, 0, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(Gallery, TheCurrentPhotoAndItsNeighboursFollowTheFinger) {
    platform::Params params = all();
    params["start"] = 2;
    open(params);
    const double w = ctx.globals.W;
    host.touchDown(200, 300);
    host.touchMove(190, 300);
    host.touchMove(170, 300);
    // The finger went from 200 to 170, so the photos are 30 points left of their places at rest.
    EXPECT_DOUBLE_EQ(xOf(1), -w / 2 - 30);
    EXPECT_DOUBLE_EQ(xOf(2), w / 2 - 30);
    EXPECT_DOUBLE_EQ(xOf(3), 1.5 * w - 30);
    // Two positions away from the current photo, so it is not dragged along and keeps its waiting
    // place.
    EXPECT_DOUBLE_EQ(xOf(4), 1.5 * w);
    // A finger that comes back short of 40 points from where it went down snaps back.
    host.touchMove(175, 300);
    // The last move went right, but what counts is the distance from the touch down: 175 - 200 =
    // -25, short of 40.
    host.touchUp(175, 300);
    host.advance(450);
    EXPECT_EQ(gallery->current(), 2);
    expectAtRest(2);

    // Two swipes in a row: the second stops the first's slides.
    host.drag(200, 300, 100, 300, 100, 4);
    // Short enough that the first slide is still running. Both swipes must count, from 2 to 3 and
    // then to 4; a second one lost during the slide would leave 3.
    host.advance(50);
    host.drag(200, 300, 100, 300, 100, 4);
    host.advance(450);
    EXPECT_EQ(gallery->current(), 4);
    expectAtRest(4);
}

TEST_F(Gallery, ASinglePhotoAlwaysSnapsBack) {
    open({{"images", {"MesPhotosVille/quais.png"}}});
    EXPECT_EQ(counter(), "1 sur 1");
    for (double dx : {-120.0, 120.0}) {
        swipe(dx);
        EXPECT_EQ(counter(), "1 sur 1");
        expectAtRest(1);
    }
}

TEST_F(Gallery, MissingPhotosAreLeftOutAndTheCloseButtonFadesItAway) {
    // Two of the four paths drop out, one for a file SetUp() never writes and one that climbs out
    // of the folder. `start` is then held to the photos that remain, so 9 becomes 2.
    open({{"images",
           {"MesPhotosVille/fontaine.png", "MesPhotosVille/absente.png", "../documents/app.sqlite",
            "MesPhotosVille/quais.png"}},
          {"start", 9}});
    ASSERT_EQ(gallery->photos().size(), 2u);
    EXPECT_EQ(counter(), "2 sur 2");
    host.tap(ctx.globals.W - 22.5, shell::statusBarHeight(ctx) + 25);
    // The flag falls as soon as the hide begins, while the overlay's name stays until the fade is
    // over.
    EXPECT_FALSE(host.scenes.isOverlay);
    host.advance(300);
    EXPECT_EQ(host.scenes.overlayName(), "");
}

}  // namespace
