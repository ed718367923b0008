// The hosts' frame renderer: it paints only what changed, and its frame is the one a whole repaint
// of the stage gives.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/display/Transitions.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/widget/TableView.h"
#include "tests/support/StageBox.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr double kScale = 2;

::testing::AssertionResult sameFrame(const render::FrameRenderer& renderer, const Stage& stage) {
    const QImage whole = render::renderFrame(stage, kScale);
    const QImage& kept = renderer.frame();
    if (whole.size() != kept.size()) return ::testing::AssertionFailure() << "sizes differ";
    int differ = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (whole.pixel(x, y) == kept.pixel(x, y)) continue;
            if (differ++ == 0) firstX = x, firstY = y;
        }
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ from a whole repaint, the first at ("
                                         << firstX << ", " << firstY << ")";
}

using testsupport::box;

// A small screen: a background, a few shapes, a text and a group holding two more.
struct Screenful {
    Stage stage{ContentArea::forScreen(640, 960)};
    std::shared_ptr<Rect> background, square;
    std::shared_ptr<Circle> disc;
    std::shared_ptr<Text> label;
    std::shared_ptr<Group> group;
    std::shared_ptr<RoundedRect> inGroup;

    Screenful() {
        stage.background = Color::grey(0.2);
        background = box(stage, 0, 0, 320, 480, Color::grey(0.95));
        square = box(stage, 20, 40, 60, 30, Color::rgb(0.9, 0.1, 0.1));
        disc = std::make_shared<Circle>(15);
        disc->x = 150;
        disc->y = 60;
        disc->fill = Color::rgb(0.1, 0.5, 0.9);
        disc->strokeWidth = 2;
        stage.insert(disc);
        label = std::make_shared<Text>(TextOptions{"Boulangerie du centre", kSystemFontBold, 12});
        label->anchorX = 0;
        label->x = 20;
        label->y = 120;
        label->fill = Color::grey(0.1);
        stage.insert(label);
        group = std::make_shared<Group>();
        group->x = 100;
        group->y = 300;
        stage.insert(group);
        box(*group, 0, 0, 40, 40, Color::rgb(0.2, 0.7, 0.3));
        inGroup = std::make_shared<RoundedRect>(50, 20, 6);
        inGroup->x = 80;
        inGroup->y = 20;
        inGroup->fill = Color::rgb(0.8, 0.6, 0.1);
        group->insert(inGroup);
    }
};

}  // namespace

TEST(FrameRenderer, AStageThatChangedNothingDrawsNothing) {
    Screenful s;
    render::FrameRenderer renderer;
    EXPECT_EQ(renderer.update(s.stage, kScale).size(), 1u);  // the first frame: all of it
    EXPECT_TRUE(sameFrame(renderer, s.stage));
    const QImage before = renderer.frame().copy();
    const auto drawn = renderer.stats().objectsDrawn;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(renderer.update(s.stage, kScale).empty());
    EXPECT_EQ(renderer.stats().objectsDrawn, drawn);
    EXPECT_EQ(renderer.stats().paints, 1);
    EXPECT_EQ(renderer.frame(), before);
    // Setting a property to the value it has changes nothing either.
    s.square->x = 20;
    s.label->setText("Boulangerie du centre");
    EXPECT_TRUE(renderer.update(s.stage, kScale).empty());
}

struct ChangeCase {
    const char* name;
    std::function<void(Screenful&)> change;
    Point seenAt;       // a content point whose pixel the change alters
    bool local = true;  // it alters a small part of the frame only
};

class EveryChangePaints : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(EveryChangePaints, ItsPlaceAndNothingFarAway) {
    const auto& c = GetParam();
    Screenful s;
    render::FrameRenderer renderer;
    renderer.update(s.stage, kScale);
    const QRgb before =
        renderer.frame().pixel(static_cast<int>(c.seenAt.x * kScale), static_cast<int>(c.seenAt.y * kScale));
    c.change(s);
    const auto& painted = renderer.update(s.stage, kScale);
    ASSERT_FALSE(painted.empty());
    const QPoint seen(static_cast<int>(c.seenAt.x * kScale), static_cast<int>(c.seenAt.y * kScale));
    EXPECT_TRUE(
        std::any_of(painted.begin(), painted.end(), [&](const QRect& r) { return r.contains(seen); }));
    EXPECT_NE(renderer.frame().pixel(seen), before);
    // Only the neighbourhood of the change is painted, not the whole frame.
    int64_t pixels = 0;
    for (const QRect& r : painted) pixels += static_cast<int64_t>(r.width()) * r.height();
    if (c.local) {
        EXPECT_LT(pixels, renderer.frame().width() * renderer.frame().height() / 8);
    }
    EXPECT_TRUE(sameFrame(renderer, s.stage));
    EXPECT_TRUE(renderer.update(s.stage, kScale).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, EveryChangePaints,
    ::testing::Values(
        ChangeCase{"aMove", [](Screenful& s) { s.square->x = 200; }, {210, 50}},
        ChangeCase{"aMoveAway", [](Screenful& s) { s.square->x = 200; }, {30, 50}},
        ChangeCase{
            "aColour", [](Screenful& s) { s.disc->setFillColor(Color::rgb(0.9, 0.9, 0.1)); }, {150, 60}},
        ChangeCase{"anAlpha", [](Screenful& s) { s.square->alpha = 0.3; }, {50, 55}},
        ChangeCase{"hidden", [](Screenful& s) { s.square->isVisible = false; }, {50, 55}},
        ChangeCase{"aText", [](Screenful& s) { s.label->setText("Fleurs"); }, {100, 120}},
        ChangeCase{"aSize", [](Screenful& s) { s.square->setSize(120, 30); }, {120, 55}},
        ChangeCase{"aStroke", [](Screenful& s) { s.disc->strokeWidth = 6; }, {150, 43}},
        ChangeCase{
            "aParentScaled", [](Screenful& s) { s.group->xScale = s.group->yScale = 1.5; }, {150, 350}},
        ChangeCase{"anInsertion",
                   [](Screenful& s) { box(*s.group, 20, 100, 30, 30, Color::rgb(0, 0, 0)); },
                   {135, 415}},
        ChangeCase{"aRemoval", [](Screenful& s) { s.inGroup->removeSelf(); }, {180, 320}},
        ChangeCase{"broughtToFront", [](Screenful& s) { s.background->toFront(); }, {50, 55}, false},
        ChangeCase{"theStageBackground",
                   [](Screenful& s) {
                       s.stage.background = Color::rgb(0.5, 0, 0);
                       s.background->isVisible = false;
                   },
                   {300, 470},
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameRenderer, ATransitionPaintsEachFrameUntilItEnds) {
    Screenful s;
    RunLoop loop;
    Transitions transitions(loop);
    render::FrameRenderer renderer;
    renderer.update(s.stage, kScale);
    TransitionParams slide;
    slide.time = 100;
    slide.x = 220;
    transitions.to(s.square, slide);
    int painted = 0;
    for (int frame = 0; frame < 12; ++frame) {
        loop.advanceTo(loop.now() + RunLoop::kFramePeriod);
        if (!renderer.update(s.stage, kScale).empty()) ++painted;
        EXPECT_TRUE(sameFrame(renderer, s.stage)) << "frame " << frame;
    }
    EXPECT_GE(painted, 5);  // 100 ms of frames at 60 a second
    EXPECT_LE(painted, 8);  // and none once it ended
    EXPECT_EQ(s.square->x, 220);
}

TEST(FrameRenderer, WhatAnOpaqueScreenHidesIsNeitherDrawnNorPainted) {
    Stage stage(ContentArea::forScreen(640, 960));
    // A menu beneath the screen, as the side menu lies under the scene stage.
    auto menu = std::make_shared<Group>();
    stage.insert(menu);
    std::vector<std::shared_ptr<Rect>> rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(box(*menu, 0, i * 24.0, 320, 22, Color::grey(0.3 + i * 0.02)));
    auto screen = std::make_shared<Group>();
    stage.insert(screen);
    box(*screen, 0, 0, 320, 480, Color{1, 1, 1, 1});
    box(*screen, 10, 10, 100, 20, Color::rgb(0.8, 0, 0.4));
    render::FrameRenderer renderer;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().objectsDrawn, 2);  // the screen's background and title only
    EXPECT_TRUE(sameFrame(renderer, stage));

    rows[3]->setFillColor(Color::rgb(0, 1, 0));
    EXPECT_TRUE(renderer.update(stage, kScale).empty());

    // Something off screen changes: nothing to paint.
    auto far = box(*screen, -400, 100, 50, 50, Color::rgb(0, 0, 1));
    renderer.update(stage, kScale);
    far->setFillColor(Color::rgb(1, 1, 0));
    EXPECT_TRUE(renderer.update(stage, kScale).empty());

    // The screen slides aside: the menu shows, as it is now.
    screen->x = 250;
    EXPECT_FALSE(renderer.update(stage, kScale).empty());
    EXPECT_TRUE(sameFrame(renderer, stage));
    EXPECT_EQ(QColor(renderer.frame().pixel(100, 3 * 48 + 20)), QColor(0, 255, 0));
}

TEST(FrameRenderer, AMaskedObjectComesOutTheSameFromItsCachedImage) {
    // A picture under a mask that keeps its middle: a white square on black.
    const std::string picture = testsupport::writeTestImage("masked-picture.png", 64, 64, 0, 160, 60);
    QImage mask(64, 64, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter(&mask).fillRect(16, 16, 32, 32, Qt::white);
    const std::string maskPath = testsupport::scratchDir() + "/frame-renderer-mask.png";
    ASSERT_TRUE(mask.save(QString::fromStdString(maskPath)));

    Stage stage(ContentArea::forScreen(640, 960));
    box(stage, 0, 0, 320, 480, Color::grey(0.9));
    auto image = Image::load(picture, 64, 64);
    ASSERT_TRUE(image);
    image->x = 100.25;
    image->y = 100;
    image->mask = Mask{maskPath, 1, 1, 0, 0};
    stage.insert(image);
    auto veil = box(stage, 110, 90, 20, 30, Color::rgb(0.2, 0.2, 0.8, 0.5));

    render::FrameRenderer renderer;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().masksDrawn, 1);
    EXPECT_TRUE(sameFrame(renderer, stage));
    // Inside the mask's square the picture shows; in the corner the mask hides it.
    EXPECT_EQ(QColor(renderer.frame().pixel(static_cast<int>(90.25 * kScale), 100 * kScale)),
              QColor(0, 160, 60));
    EXPECT_EQ(renderer.frame().pixel(static_cast<int>(70.25 * kScale), 70 * kScale),
              renderer.frame().pixel(600, 900));

    // Something over it changes: the masked picture is composited from its image.
    veil->setFillColor(Color::rgb(0.8, 0.2, 0.2, 0.5));
    ASSERT_FALSE(renderer.update(stage, kScale).empty());
    EXPECT_EQ(renderer.stats().masksDrawn, 1);
    EXPECT_EQ(renderer.stats().masksReused, 1);
    EXPECT_TRUE(sameFrame(renderer, stage));

    // Moved by a whole device pixel: still the image; by half a pixel: drawn anew.
    image->x += 0.5;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().masksDrawn, 1);
    EXPECT_EQ(renderer.stats().masksReused, 2);
    EXPECT_TRUE(sameFrame(renderer, stage));
    image->x += 0.25;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().masksDrawn, 2);
    EXPECT_TRUE(sameFrame(renderer, stage));

    // Its mask moves: drawn anew.
    image->mask->x = 10;
    renderer.update(stage, kScale);
    EXPECT_EQ(renderer.stats().masksDrawn, 3);
    EXPECT_TRUE(sameFrame(renderer, stage));
}

TEST(FrameRenderer, RowsAreCachedAndAChangedRowIsDrawnAgain) {
    HeadlessHost host(HeadlessOptions{640, 960});
    auto table = newTableView(
        host.platform(),
        {.left = 0, .top = 40, .width = 320, .height = 400, .onRowRender = [](const RowEvent& e) {
             auto t = std::make_shared<Text>(
                 TextOptions{"Commerce " + std::to_string(e.row.index), kSystemFont, 13});
             t->anchorX = 0;
             t->x = 12;
             t->y = e.row.contentHeight() / 2;
             t->fill = Color::grey(0.1);
             e.row.insert(t);
         }});
    host.stage.insert(table);
    for (int i = 0; i < 40; ++i) table->insertRow({.rowHeight = 50});
    // A veil over the list, whose colour changes: the rows under it are painted again.
    auto veil = box(host.stage, 0, 0, 320, 480, Color::rgb(0, 0, 0, 0.1));
    render::FrameRenderer renderer;
    renderer.update(host.stage, kScale);
    EXPECT_EQ(renderer.stats().layersDrawn, 0);  // new rows are drawn directly
    const int64_t rows = static_cast<int64_t>(table->drawnRowCount());
    ASSERT_GE(rows, 8);

    veil->setFillColor(Color::rgb(0, 0, 0.2, 0.1));
    renderer.update(host.stage, kScale);
    EXPECT_EQ(renderer.stats().layersDrawn, rows);  // rows at rest go into images
    EXPECT_TRUE(sameFrame(renderer, host.stage));

    veil->setFillColor(Color::rgb(0.2, 0, 0, 0.1));
    renderer.update(host.stage, kScale);
    EXPECT_EQ(renderer.stats().layersDrawn, rows);
    EXPECT_EQ(renderer.stats().layersReused, rows);  // and are composited from them
    EXPECT_TRUE(sameFrame(renderer, host.stage));

    // One row's text changes: that row alone is drawn again, directly, the others come from their images.
    Row* third = table->getRowAtIndex(2);
    ASSERT_TRUE(third);
    for (auto& c : third->children())
        if (c->kind() == DisplayObject::Kind::Text) static_cast<Text&>(*c).setText("Fleurs & Jardins");
    veil->setFillColor(Color::rgb(0, 0.2, 0, 0.1));
    const auto drawnBefore = renderer.stats().objectsDrawn;
    renderer.update(host.stage, kScale);
    EXPECT_EQ(renderer.stats().layersReused, 2 * rows - 1);
    EXPECT_EQ(renderer.stats().layersDrawn, rows);
    EXPECT_EQ(renderer.stats().objectsDrawn - drawnBefore,
              1 + 3 + 1);  // the veil, the row's three objects, and the table's background
    EXPECT_TRUE(sameFrame(renderer, host.stage));
    EXPECT_NE(host.findText("Fleurs & Jardins"), nullptr);
}

// The headless host's virtual screen shows the stage at each frame: a notice asked for between two
// frames comes at the second, once.
TEST(FrameRenderer, TheHeadlessScreenTellsWhenTheStageIsDrawn) {
    HeadlessHost host;
    host.advance(100);
    std::vector<double> drawn;
    host.loop.after(5, [&] {
        box(host.stage, 0, 0, 50, 50, Color::rgb(1, 0, 0));
        host.stage.whenDrawn([&](double now) { drawn.push_back(now); });
    });
    host.advance(200);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_GT(drawn[0], 105);
    EXPECT_LE(drawn[0], 105 + RunLoop::kFramePeriod);
    EXPECT_FALSE(host.stage.awaitsDrawing());
}

namespace {

// A picture file with detail at every pixel (a plain colour would hide a shifted sample).
std::string writePattern(const std::string& name, int w, int h, int seed) {
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y,
                         qRgba((x * 13 + seed) % 256, (y * 7 + seed) % 256, (x ^ y) % 256,
                               (x + y) % 5 ? 255 : (x * 11) % 256));
    const std::string path = testsupport::scratchDir() + "/" + name;
    img.save(QString::fromStdString(path), "PNG");
    return path;
}

// Two icons over a tile, under a veil that changes every frame so that their pixels are painted
// again each time: one scaled down from a large file (a fifth of its pixels on the frame), one
// scaled up from a small one in a list container that cuts it.
struct IconOnATile {
    Stage stage{ContentArea::forScreen(640, 960)};
    std::string file = writePattern("icon-on-a-tile.png", 500, 500, 0);
    std::shared_ptr<Image> icon, cut;
    std::shared_ptr<Rect> veil;
    int frames = 0;

    IconOnATile() {
        box(stage, 0, 0, 320, 480, Color::grey(0.9));
        box(stage, 40, 40, 120, 120, Color::rgb(0.1, 0.4, 0.7, 0.95));
        icon = Image::load(file, 50.3, 50.3);
        icon->x = 100.2;
        icon->y = 99.7;
        stage.insert(icon);
        auto list = std::make_shared<Container>(200, 40);
        list->x = 150.3;
        list->y = 300.6;
        stage.insert(list);
        cut = Image::load(writePattern("small-icon.png", 37, 37, 40), 60, 60);
        cut->x = 20;
        list->insert(cut);
        veil = box(stage, 90, 90, 100, 240, Color::rgb(1, 1, 1, 0.2));
    }
    void nextFrame(render::FrameRenderer& renderer) {
        veil->setFillColor(Color::rgb(1, 1, ++frames % 2 ? 0.9 : 1, 0.2));
        renderer.update(stage, kScale);
    }
};

struct PictureCase {
    const char* name;
    std::function<void(IconOnATile&)> change;
    bool drawnAnew = true;  // false: its image is copied in again, at its new place or opacity
};

class ACachedPicture : public ::testing::TestWithParam<PictureCase> {};

}  // namespace

TEST_P(ACachedPicture, IsReusedUntilItChangesThenDrawnAnew) {
    IconOnATile s;
    ASSERT_TRUE(s.icon && s.cut);
    render::FrameRenderer renderer;
    // The first frame draws each icon into its image, the next ones copy them from there.
    renderer.update(s.stage, kScale);
    for (int i = 0; i < 3; ++i) s.nextFrame(renderer);
    const auto& stats = renderer.stats();
    EXPECT_EQ(stats.picturesDrawn, 2);
    EXPECT_EQ(stats.picturesReused, 6);
    EXPECT_TRUE(sameFrame(renderer, s.stage));
    const QImage before = renderer.frame().copy();

    GetParam().change(s);
    s.nextFrame(renderer);
    const int64_t drawn = GetParam().drawnAnew ? 3 : 2;
    EXPECT_EQ(stats.picturesDrawn, drawn);
    EXPECT_EQ(stats.picturesReused, 6 + 4 - drawn);
    EXPECT_TRUE(sameFrame(renderer, s.stage));
    EXPECT_NE(renderer.frame(), before);
    s.nextFrame(renderer);
    EXPECT_EQ(stats.picturesDrawn, drawn);
    EXPECT_TRUE(sameFrame(renderer, s.stage));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ACachedPicture,
    ::testing::Values(PictureCase{"itsFileRewritten",
                                  [](IconOnATile&) { writePattern("icon-on-a-tile.png", 500, 500, 90); }},
                      PictureCase{"movedByAFractionOfAPixel", [](IconOnATile& s) { s.icon->x += 0.3; }},
                      PictureCase{"movedByWholePixels", [](IconOnATile& s) { s.icon->y += 3; }, false},
                      PictureCase{"scaled", [](IconOnATile& s) { s.icon->xScale = s.icon->yScale = 0.9; }},
                      PictureCase{"fading", [](IconOnATile& s) { s.icon->alpha = 0.6; }, false},
                      PictureCase{"tinted", [](IconOnATile& s) { s.icon->tint = Color::rgb(1, 0.5, 0.5); }},
                      PictureCase{"theCutOneMovedWithinItsList", [](IconOnATile& s) { s.cut->y = 4.1; }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// An unread badge over a tile: a square under a rounded mask and a count, in a group that scales
// as an image.
struct PulsingBadge {
    Stage stage{ContentArea::forScreen(640, 960)};
    std::shared_ptr<Group> badge;
    std::shared_ptr<Text> count;

    PulsingBadge() {
        box(stage, 0, 0, 320, 480, Color::grey(0.9));
        box(stage, 40, 40, 120, 120, Color::rgb(0.1, 0.4, 0.7, 0.95));
        QImage mask(112, 112, QImage::Format_RGB32);
        mask.fill(Qt::black);
        {
            QPainter p(&mask);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(4, 4, 104, 104), 30, 30);
        }
        const std::string maskPath = testsupport::scratchDir() + "/badge-mask.png";
        mask.save(QString::fromStdString(maskPath));
        badge = std::make_shared<Group>();
        badge->x = 140.3;
        badge->y = 60.6;
        badge->scalesAsImage = true;
        auto square = std::make_shared<Rect>(28, 28);
        square->setFillColor(Color::grey(1, 0.4));
        square->mask = Mask{maskPath, 28 / 112.0, 28 / 112.0};
        badge->insert(square);
        count = std::make_shared<Text>(TextOptions{"3", kSystemFontBold, 12});
        badge->insert(count);
        stage.insert(badge);
    }
};

}  // namespace

TEST(FrameRenderer, APulsingBadgeIsScaledFromOneImageUntilItsCountChanges) {
    PulsingBadge s;
    render::FrameRenderer renderer;
    renderer.update(s.stage, kScale);
    const QImage rest = renderer.frame().copy();
    const auto& stats = renderer.stats();
    EXPECT_EQ(stats.scaledDrawn, 1);
    EXPECT_EQ(stats.masksDrawn, 1);
    for (double scale : {0.95, 0.87, 0.8, 0.91}) {
        s.badge->xScale = s.badge->yScale = scale;
        ASSERT_FALSE(renderer.update(s.stage, kScale).empty());
        EXPECT_TRUE(sameFrame(renderer, s.stage)) << "at " << scale;
    }
    EXPECT_EQ(stats.scaledDrawn, 1);
    EXPECT_EQ(stats.scaledReused, 4);
    EXPECT_EQ(stats.masksDrawn, 1);  // the mask is not drawn again at each scale
    // Back at its full size it is the badge drawn at rest, pixel for pixel.
    s.badge->xScale = s.badge->yScale = 1;
    renderer.update(s.stage, kScale);
    EXPECT_EQ(renderer.frame(), rest);

    s.count->setText("4");
    s.badge->xScale = s.badge->yScale = 0.9;
    renderer.update(s.stage, kScale);
    EXPECT_EQ(stats.scaledDrawn, 2);
    EXPECT_TRUE(sameFrame(renderer, s.stage));
}
