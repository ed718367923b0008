// What the desktop window shows (Qt's offscreen window, as flushed): after each change of the stage
// the window holds the stage as a whole repaint draws it, whether the changed rectangles went
// straight to the window or through a repaint that draws a native view over them too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/DesktopHost.h"
#include "platform/render/Renderer.h"
#include "tests/support/DesktopWebEngine.h"
#include "tests/support/StageBox.h"
#include "tests/unit/platform/TempFolder.h"

using namespace platform;

namespace {

class DesktopWindowPixels : public ::testing::Test {
  protected:
    DesktopWindowPixels() {
        DesktopOptions options;
        options.dataDir = data.path().string();
        options.pixelWidth = 640;
        options.pixelHeight = 960;
        options.scale = 1;
        host = std::make_unique<DesktopHost>(options);
        host->stage.background = Color::grey(0.2);
        backdrop = testsupport::box(host->stage, 0, 0, 320, 480, Color::grey(0.95));
        a = testsupport::box(host->stage, 20, 40, 60, 30, Color::rgb(0.9, 0.1, 0.1));
        b = testsupport::box(host->stage, 200, 300, 40, 40, Color::rgb(0.1, 0.5, 0.9));
        host->window()->show();
    }

    // Runs the change on the loop, as the app's changes run, and waits until the window has shown
    // the frame it makes, and the event loop has run what was posted with it.
    bool show(const std::function<void()>& change) {
        bool drawn = false;
        host->loop.post([&] {
            change();
            host->stage.whenDrawn([&](double) { drawn = true; });
        });
        QElapsedTimer clock;
        clock.start();
        while (!drawn && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // What Qt itself posted meanwhile (the repaint of a place a native view left) runs next.
        QCoreApplication::sendPostedEvents();
        return drawn;
    }

    // What the window shows now.
    QImage shown() const {
        QWidget* w = host->window();
        return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels where the window differs from a whole repaint of the stage, those within `skip` left
    // out; the first one's place in `first`.
    int differences(const QRect& skip = {}, QPoint* first = nullptr) const {
        const QImage whole = render::renderFrame(host->stage, 1).convertToFormat(QImage::Format_RGB32);
        const QImage seen = shown();
        if (seen.size() != whole.size()) return -1;
        int differ = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                if (skip.contains(x, y) || seen.pixel(x, y) == whole.pixel(x, y)) continue;
                if (differ++ == 0 && first) *first = QPoint(x, y);
            }
        }
        return differ;
    }

    TempFolder data;
    std::unique_ptr<DesktopHost> host;
    std::shared_ptr<Rect> backdrop, a, b;
};

TEST_F(DesktopWindowPixels, EachChangeIsShownAsAWholeRepaintDrawsIt) {
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"the first frame", [] {}},
        {"a box moved", [&] { a->x = 23; }},
        {"two apart changed",
         [&] {
             a->fill = Color::rgb(0.2, 0.8, 0.2);
             b->y = 301;
         }},
        {"one at the edge",
         [&] {
             b->x = 300;
             b->y = 460;
         }},
        {"one half out of the window", [&] { a->x = -30; }},
        {"one translucent", [&] { b->alpha = 0.5; }},
        {"one hidden", [&] { a->isVisible = false; }},
        {"the backdrop recoloured", [&] { backdrop->fill = Color::grey(0.7); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(show(c.change)) << c.what;
        QPoint first;
        EXPECT_EQ(differences({}, &first), 0) << c.what << ", first at " << first.x() << "," << first.y();
    }
}

TEST_F(DesktopWindowPixels, ANativeViewStaysDrawnOverAChangeBeneathIt) {
    ASSERT_TRUE(show([] {}));
    // A white text field over part of box b.
    auto field = host->native.newTextField(210, 310, 80, 20);
    ASSERT_TRUE(show([] {}));
    auto* edit = qobject_cast<QLineEdit*>(host->window()->findChild<QLineEdit*>());
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisible());
    const QRect over = edit->geometry();
    const QImage before = shown().copy(over);

    ASSERT_TRUE(show([&] {
        b->fill = Color::rgb(0.9, 0.8, 0.1);
        a->x = 30;
    }));
    QPoint first;
    EXPECT_EQ(differences(over, &first), 0) << "first at " << first.x() << "," << first.y();
    EXPECT_EQ(shown().copy(over), before) << "the box's new colour was drawn over the field";

    // Once the field is gone its place shows the box.
    ASSERT_TRUE(show([&] {
        field->removeSelf();
        b->fill = Color::rgb(0.3, 0.3, 0.9);
    }));
    EXPECT_EQ(differences(), 0);
}

TEST_F(DesktopWindowPixels, ChangesAreShownOnceAWebViewIsInTheWindow) {
    if (auto problem = webengine::webEngineProblem())
        GTEST_SKIP() << "Qt WebEngine cannot start here: " << *problem;
    ASSERT_TRUE(show([] {}));
    // Out of sight, as the basket's hidden view is.
    auto view = host->native.newWebView(-1000, -1000, 100, 100);
    view->request("about:blank");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(show([&] { a->fill = Color::rgb(0.5, 0.1, 0.6); }));
    EXPECT_EQ(differences(), 0);
}

}  // namespace
