// A frame with a tall part to paint is painted on a thread of Qt's pool, the others on the calling
// thread: each frame comes out as the same frame painted on the calling thread throughout.
#include <gtest/gtest.h>

#include <QImage>
#include <QSemaphore>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/PoolThread.h"
#include "platform/render/Renderer.h"
#include "tests/support/StageBox.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

constexpr double kScale = 2;

// What Qt fills or blends in many rows: a translucent panel, a picture scaled up, texts, a masked
// square; and a small box.
struct TallScreen {
    Stage stage{ContentArea::forScreen(640, 960)};
    std::shared_ptr<Rect> panel, small;
    std::shared_ptr<Image> picture;
    std::shared_ptr<Text> title;

    TallScreen() {
        testsupport::box(stage, 0, 0, 320, 480, Color::grey(0.9));
        picture = Image::load(testsupport::writeTestImage("pool-picture.png", 50, 50, 200, 60, 30), 150, 150);
        picture->x = 120;
        picture->y = 160;
        stage.insert(picture);
        panel = testsupport::box(stage, 40, 60, 200, 300, Color::rgb(0.1, 0.3, 0.8, 0.4));
        auto masked = testsupport::box(stage, 60, 300, 120, 120, Color::rgb(0.9, 0.8, 0.1));
        masked->mask = Mask{testsupport::writeTestImage("pool-mask.png", 60, 60, 255, 255, 255), 2, 2};
        title = std::make_shared<Text>(TextOptions{"Les bons plans du centre", kSystemFontBold, 14});
        title->x = 160;
        title->y = 40;
        title->fill = Color::grey(0.1);
        stage.insert(title);
        small = testsupport::box(stage, 280, 20, 20, 20, Color::rgb(0.8, 0.1, 0.1));
    }
};

struct Step {
    const char* name;
    std::function<void(TallScreen&)> change;
    bool tall;  // the part it paints is taller than Qt splits
};

}  // namespace

TEST(PoolPainting, TallFramesArePaintedOnThePoolAndComeOutAsPaintedHere) {
    // Two screens alike: a renderer keeps its records on the objects it draws.
    TallScreen s, t;
    ASSERT_TRUE(s.picture && t.picture);
    render::FrameRenderer pooled, here;
    here.setHandOverTallFrames(false);
    const std::vector<Step> steps = {
        {"theFirstFrame", [](TallScreen&) {}, true},
        {"aSmallBoxRecoloured",
         [](TallScreen& screen) { screen.small->setFillColor(Color::rgb(0.1, 0.8, 0.1)); }, false},
        {"thePanelMoved", [](TallScreen& screen) { screen.panel->x += 23.5; }, true},
        {"theTitleRewritten", [](TallScreen& screen) { screen.title->setText("Les nouvelles du centre"); },
         false},
        {"thePictureFading", [](TallScreen& screen) { screen.picture->alpha = 0.45; }, true},
        {"theSmallBoxMoved", [](TallScreen& screen) { screen.small->y += 7; }, false},
    };
    int64_t onPool = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(s);
        step.change(t);
        ASSERT_FALSE(pooled.update(s.stage, kScale).empty());
        ASSERT_FALSE(here.update(t.stage, kScale).empty());
        if (step.tall) ++onPool;
        EXPECT_EQ(pooled.stats().paintedOnPool, onPool);
        EXPECT_EQ(pooled.frame(), here.frame());
        EXPECT_EQ(pooled.frame(), render::renderFrame(t.stage, kScale));
    }
    EXPECT_EQ(here.stats().paintedOnPool, 0);
}

// From a thread of the pool itself, or while the pool has no thread free, nothing is handed over:
// the caller paints.
TEST(PoolPainting, NothingIsHandedOverFromAPoolThreadOrWhenNoneIsFree) {
    QThreadPool* pool = QThreadPool::globalInstance();
    bool ranHere = false, nested = true;
    ASSERT_TRUE(
        render::paintOnPoolThread([&] { nested = render::paintOnPoolThread([&] { ranHere = true; }); }));
    EXPECT_FALSE(nested);
    EXPECT_FALSE(ranHere);

    // Every thread of the pool busy: nothing is handed over.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QSemaphore started, release;
    pool->start([&] {
        started.release();
        release.acquire();
    });
    started.acquire();
    bool ran = false;
    EXPECT_FALSE(render::paintOnPoolThread([&] { ran = true; }));
    EXPECT_FALSE(ran);
    release.release();
    pool->waitForDone();
    pool->setMaxThreadCount(threads);
}
