/*
 * Draws a sample scene on a headless host and checks what comes out. One test saves a screenshot,
 * reads it back and probes single points for the colour expected there; another taps a button and
 * looks up the counter's text; the last renders the scene on two separate hosts and compares the
 * frames. Positions are in stage units, half the pixel size of the 640 x 960 screen.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>

#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SampleScene.h"

using namespace platform;

namespace {

std::string screenshotDir() {
    // Lies under the directory the test is run from. A directory left by an earlier run is no
    // error, and its files are overwritten.
    auto dir = std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(dir);
    return dir.string();
}

// A 64 x 64 picture: green left half, blue right half; and a mask that is a white disc on black.
void writeFixtures(const std::string& dir) {
    QImage img(64, 64, QImage::Format_ARGB32);
    img.fill(QColor(0, 200, 0));
    QPainter p(&img);
    p.fillRect(32, 0, 32, 64, QColor(0, 0, 220));
    // The painter has to let go of the image before it is saved.
    p.end();
    img.save(QString::fromStdString(dir + "/picture.png"));
    QImage mask(64, 64, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(Qt::white);
    m.setPen(Qt::NoPen);
    // Spans 8 to 56 both ways, a radius of 24 about the middle, so the corners of the mask stay
    // black.
    m.drawEllipse(QRectF(8, 8, 48, 48));
    m.end();
    mask.save(QString::fromStdString(dir + "/mask.png"));
}

::testing::AssertionResult colourNear(const QImage& img, double cx, double cy, QColor want, int tol = 40) {
    // Two pixels to a stage unit: the point (50, 70) is read at pixel (100, 140).
    QColor got = img.pixelColor(static_cast<int>(cx * 2), static_cast<int>(cy * 2));
    // Each channel may be off by tol, the limit included; alpha is not compared.
    if (std::abs(got.red() - want.red()) <= tol && std::abs(got.green() - want.green()) <= tol &&
        std::abs(got.blue() - want.blue()) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at (" << cx << "," << cy << ") got " << got.name().toStdString()
                                         << " want " << want.name().toStdString();
}

}  // namespace

TEST(Render, EveryObjectKindLandsWhereItMust) {
    const std::string dir = screenshotDir();
    // The pictures must be on disk before the scene that is given their paths is shown.
    writeFixtures(dir);
    HeadlessHost host(HeadlessOptions{640, 960});
    host.scenes.registerScene(
        "sample", [&] { return std::make_unique<SampleScene>(dir + "/picture.png", dir + "/mask.png"); });
    host.scenes.gotoScene("sample");
    host.advance(20);
    const std::string path = dir + "/sample-scene.png";
    ASSERT_TRUE(host.screenshot(path));
    QImage img(QString::fromStdString(path));
    // colourNear() counts on this size; at another scale it would read the wrong points.
    ASSERT_EQ(img.width(), 640);
    ASSERT_EQ(img.height(), 960);

    const QColor bg(245, 245, 245);
    EXPECT_TRUE(colourNear(img, 50, 70, QColor(255, 0, 0)));          // rect
    EXPECT_TRUE(colourNear(img, 130, 70, QColor(0, 153, 0)));         // rounded rect
    EXPECT_TRUE(colourNear(img, 100, 70, QColor(0, 0, 0), 60));       // its stroke
    EXPECT_TRUE(colourNear(img, 210, 70, QColor(0, 0, 255)));         // circle centre
    // 18 units left of and above the centre, so about 25.5 away from it: a circle filled out to
    // its box would show blue here.
    EXPECT_TRUE(colourNear(img, 192, 52, bg));                        // outside the circle, inside its box
    EXPECT_TRUE(colourNear(img, 200, 220, QColor(255, 204, 0)));      // clipped content inside the container
    EXPECT_TRUE(colourNear(img, 200, 260, bg));                       // ... and none outside it
    EXPECT_TRUE(colourNear(img, 45, 330, QColor(0, 200, 0)));         // image, left half
    EXPECT_TRUE(colourNear(img, 75, 330, QColor(0, 0, 220)));         // image, right half
    EXPECT_TRUE(colourNear(img, 140, 330, QColor(0, 200, 0)));        // masked image keeps its centre
    // An image drawn without its mask would be green here.
    EXPECT_TRUE(colourNear(img, 122, 302, bg));                       // ... and loses its corner
    EXPECT_TRUE(colourNear(img, 160, 380, QColor(213, 3, 118), 60));  // the button
}

TEST(Render, TapOnTheSampleButtonUpdatesItsCounter) {
    HeadlessHost host(HeadlessOptions{640, 960});
    host.scenes.registerScene("sample", [] { return std::make_unique<SampleScene>("", ""); });
    host.scenes.gotoScene("sample");
    host.advance(20);
    // Shows that the counter is found at all, so that its absence at the end means the text has
    // changed.
    ASSERT_NE(host.findText("Taps: 0"), nullptr);
    host.tap(160, 380);
    host.tap(160, 380);
    EXPECT_NE(host.findText("Taps: 2"), nullptr);
    EXPECT_EQ(host.findText("Taps: 0"), nullptr);
}

TEST(Render, SameSceneGivesTheSameFrame) {
    // Builds a new host on each call, so the two frames share no scene or stage.
    auto render = [] {
        HeadlessHost host(HeadlessOptions{640, 960});
        host.scenes.registerScene("sample", [] { return std::make_unique<SampleScene>("", ""); });
        host.scenes.gotoScene("sample");
        host.advance(100);
        return render::renderFrame(host.stage, 2);
    };
    // Compared exactly, with no tolerance as in colourNear().
    EXPECT_EQ(render(), render());
}
