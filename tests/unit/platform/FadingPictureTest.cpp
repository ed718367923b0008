// A picture that fades (itself or the group it is in) is drawn once into its image, or copied from
// its file when it lies at the file's size on whole pixels, and copied in with each new opacity:
// every frame of the fade comes out as the file drawn at that opacity.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"
#include "tests/support/StageBox.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr double kScale = 2;

// A file with detail at every pixel and every alpha, so that a sample taken at the wrong opacity or
// place shows.
QImage pattern(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(
                x, y,
                qRgba((x * 29) % 256, (y * 17) % 256, (x * y) % 256, (x + 3 * y) % 4 ? 255 : (x * 37) % 256));
    return img;
}

struct FadeCase {
    const char* name;
    double x, width, height;  // its left and size in content units (the file is 120 x 90)
    bool inFadingGroup;       // the group fades, not the picture
    bool fromFile;            // at the file's size on whole pixels: copied from the file itself
    const char* suffix = "";  // of the file's name ("@2x": Qt reads it with a pixel ratio of 2)
};

class AFadingPicture : public ::testing::TestWithParam<FadeCase> {};

// The largest difference of a channel between the frame and the file drawn straight onto the
// background at that opacity, over the picture's pixels (its edge left out where it does not lie
// on whole pixels: anti-aliased, it comes out differently drawn straight).
int largestDifference(const QImage& frame, const QImage& file, const QRectF& deviceBox, double opacity,
                      const QColor& background) {
    QImage expected(frame.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(background);
    {
        QPainter p(&expected);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.setOpacity(opacity);
        p.drawImage(deviceBox, file);
    }
    int worst = 0;
    const QRect aligned = deviceBox.toAlignedRect();
    const QRect inside =
        (QRectF(aligned) == deviceBox ? aligned : aligned.adjusted(1, 1, -1, -1)) & frame.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = frame.pixel(x, y), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    return worst;
}

}  // namespace

TEST_P(AFadingPicture, IsDrawnOnceAndEachFrameShowsItsOpacity) {
    const FadeCase& c = GetParam();
    const QImage file = pattern(120, 90);
    const std::string path = testsupport::scratchDir() + "/fading-" + c.name + c.suffix + ".png";
    ASSERT_TRUE(file.save(QString::fromStdString(path), "PNG"));

    Stage stage{ContentArea::forScreen(640, 960)};
    const Color grey = Color::grey(0.3);
    testsupport::box(stage, 0, 0, 320, 480, grey);
    auto group = std::make_shared<Group>();
    stage.insert(group);
    auto picture = Image::load(path, c.width, c.height);
    ASSERT_TRUE(picture);
    picture->anchorX = picture->anchorY = 0;
    picture->x = c.x;
    picture->y = 50;
    group->insert(picture);
    DisplayObject& fading = c.inFadingGroup ? static_cast<DisplayObject&>(*group) : *picture;
    const QRectF deviceBox(c.x * kScale, 50 * kScale, c.width * kScale, c.height * kScale);
    const QColor background = QColor::fromRgbF(0.3f, 0.3f, 0.3f);

    render::FrameRenderer renderer;
    for (double alpha : {1.0, 0.8, 0.5, 0.2, 0.05}) {
        SCOPED_TRACE(alpha);
        fading.alpha = alpha;
        ASSERT_FALSE(renderer.update(stage, kScale).empty());
        EXPECT_LE(largestDifference(renderer.frame(), file, deviceBox, alpha, background),
                  c.fromFile ? 0 : 2);
        EXPECT_EQ(renderer.frame(), render::renderFrame(stage, kScale));
    }
    EXPECT_EQ(renderer.stats().picturesDrawn, c.fromFile ? 0 : 1);
    EXPECT_EQ(renderer.stats().picturesReused, c.fromFile ? 0 : 4);
    EXPECT_EQ(renderer.stats().picturesCopied, c.fromFile ? 5 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AFadingPicture,
                         ::testing::Values(FadeCase{"atItsFileSize", 30, 60, 45, false, true},
                                           FadeCase{"atItsFileSizeOffThePixels", 30.25, 60, 45, false, false},
                                           FadeCase{"atTheSizeOfItsAt2xFile", 30, 60, 45, false, true, "@2x"},
                                           FadeCase{"scaledDown", 30, 41, 30.5, false, false},
                                           FadeCase{"scaledUp", 30, 150, 100, false, false},
                                           FadeCase{"inAFadingGroup", 30, 60, 45, true, true},
                                           FadeCase{"scaledInAFadingGroup", 30, 41, 30.5, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture copied from its file shows the file rewritten, and drawn at another size it goes
// through its own image again.
TEST(APictureAtItsFileSize, ShowsItsFileRewrittenAndIsDrawnAnewOnceScaled) {
    const std::string path = testsupport::scratchDir() + "/at-file-size.png";
    ASSERT_TRUE(pattern(120, 90).save(QString::fromStdString(path), "PNG"));
    Stage stage{ContentArea::forScreen(640, 960)};
    testsupport::box(stage, 0, 0, 320, 480, Color::grey(0.8));
    auto picture = Image::load(path, 60, 45);
    ASSERT_TRUE(picture);
    picture->x = 100;
    picture->y = 100;
    stage.insert(picture);
    render::FrameRenderer renderer;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().picturesCopied, 1);
    const QImage before = renderer.frame().copy();

    ASSERT_TRUE(pattern(120, 90).mirrored().save(QString::fromStdString(path), "PNG"));
    picture->alpha = 0.9;  // a change that paints it again
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().picturesCopied, 2);
    EXPECT_NE(renderer.frame(), before);
    EXPECT_EQ(renderer.frame(), render::renderFrame(stage, kScale));

    picture->xScale = picture->yScale = 0.75;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().picturesCopied, 2);
    EXPECT_EQ(renderer.stats().picturesDrawn, 1);
    EXPECT_EQ(renderer.frame(), render::renderFrame(stage, kScale));
}
