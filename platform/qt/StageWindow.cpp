#include "platform/qt/StageWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/qt/DesktopHost.h"
#include "platform/qt/FrameFlush.h"
#include "platform/render/ImageBackend.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

// How long the image files drawn are trusted before they are looked at again.
constexpr double kImageRecheckMs = 500;

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

}  // namespace

StageWindow::StageWindow(DesktopHost& host) : host_(host) {
    const auto& a = host_.stage.area();
    setFixedSize(static_cast<int>(a.width * host_.options.scale),
                 static_cast<int>(a.height * host_.options.scale));
    setWindowTitle(QStringLiteral("Tavelo"));
    setFocusPolicy(Qt::StrongFocus);
    // The window paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    clock_.start();
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
    host_.loop.setWakeHandler([this] { wakeSoon(); });
    render::setImageRecheckInterval(kImageRecheckMs);
    timer_.start(0);
}

StageWindow::~StageWindow() {
    host_.loop.setWakeHandler({});
}

void StageWindow::step() {
    stepping_ = true;
    host_.loop.advanceTo(elapsed());
    host_.syncNatives();
    drawFrame(true);
    stepping_ = false;
    sleepUntilDue();
}

// The ratio of the window, which its backing store is made at; the widget's devicePixelRatioF()
// gives its screen's (the same ratio), finding the screen from the widget's place each time.
double StageWindow::pixelRatio() const {
    const QWindow* handle = windowHandle();
    return handle ? handle->devicePixelRatio() : devicePixelRatioF();
}

void StageWindow::drawFrame(bool ask) {
    const double dpr = pixelRatio();
    const QSize size(static_cast<int>(width() * dpr), static_cast<int>(height() * dpr));
    // The drawing CPU is reported with the scenes only: the thread's CPU clock is a system call.
    const bool timed = host_.options.reportScenes;
    const double start = timed ? threadCpuSeconds() : 0;
    const auto& rects = renderer_.update(host_.stage, host_.options.scale * dpr, size);
    if (timed) drawingSeconds_ += threadCpuSeconds() - start;
    drawn_ = true;
    // Shown at once, within this step: a request for later would take another turn of the event
    // loop each frame. Straight into the window where nothing else is drawn over the rectangles,
    // else through a repaint, which paints the native views over them too.
    if (ask && !rects.empty() && !flushFrameRects(*this, renderer_.frame(), rects, dpr)) {
        QRegion changed;
        for (const QRect& r : rects)
            changed += QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr).toAlignedRect();
        repaint(changed);
    }
    reportScene();
    // The frame is ready to be shown now, after the time the loop was advanced to.
    host_.stage.drawn(std::max(host_.loop.now(), elapsed()));
}

void StageWindow::sleepUntilDue() {
    const double due = host_.loop.nextDue();
    if (!std::isfinite(due)) {
        timer_.stop();
        return;
    }
    timer_.start(static_cast<int>(std::max(0.0, std::ceil(due - elapsed()))));
}

void StageWindow::wakeSoon() {
    if (stepping_) return;  // the step looks again at what is due when it ends
    if (!timer_.isActive() || timer_.remainingTime() > 0) timer_.start(0);
}

// With reportScenes, one line when the window's first frame is drawn (what the start-up put up
// before any scene: the splash), one when a scene is first in a frame (its change may still be
// under way, or another change begun by its showing: an overlay over it), and one once the first
// frame after its change completed is drawn; each with the platform clock as the frame is ready to
// be painted.
void StageWindow::reportScene() {
    if (!host_.options.reportScenes) return;
    if (!reportedFirstFrame_) {
        reportedFirstFrame_ = true;
        std::printf("tavelo: first frame drawn at %.1f ms\n", elapsed());
        std::fflush(stdout);
    }
    const std::string name = host_.scenes.currentSceneName();
    if (!name.empty() && name != shownScene_) {
        shownScene_ = name;
        std::printf("tavelo: scene %s first in a frame at %.1f ms\n", name.c_str(), elapsed());
        std::fflush(stdout);
    }
    if (host_.scenes.isChanging() || name.empty() || name == reportedScene_) return;
    reportedScene_ = name;
    std::printf("tavelo: scene %s drawn at %.1f ms; %.3f s of CPU spent drawing so far\n", name.c_str(),
                elapsed(), drawingSeconds_);
    std::fflush(stdout);
}

// Each rectangle of the region is copied on its own: the bounding rectangle of distant ones (the
// home badges) would copy far more, and under the region's clip Qt splits a copy of many rows among
// its threads.
void StageWindow::paintEvent(QPaintEvent* e) {
    if (!drawn_) drawFrame(false);
    const double dpr = pixelRatio();
    QPainter p(this);
    // The frame's pixels replace the window's: nothing beneath them is blended in.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : e->region())
        p.drawImage(QRectF(r), renderer_.frame(),
                    QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
}

void StageWindow::mousePressEvent(QMouseEvent* e) {
    touch(TouchPhase::Began, e);
}

void StageWindow::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) touch(TouchPhase::Moved, e);
}

void StageWindow::mouseReleaseEvent(QMouseEvent* e) {
    touch(TouchPhase::Ended, e);
}

void StageWindow::keyPressEvent(QKeyEvent* e) {
    key(e, true);
}

void StageWindow::keyReleaseEvent(QKeyEvent* e) {
    key(e, false);
}

void StageWindow::touch(TouchPhase phase, QMouseEvent* e) {
    const double s = host_.options.scale;
    host_.stage.touch(phase, e->position().x() / s, e->position().y() / s, 0, host_.loop.now());
    wakeSoon();
}

void StageWindow::key(QKeyEvent* e, bool down) {
    if (e->isAutoRepeat()) return;
    std::string name;
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Backspace) {
        name = "back";
    } else if (!e->text().isEmpty() && e->text().at(0).isLetterOrNumber()) {
        name = e->text().toLower().toStdString();
    } else {
        return QWidget::keyPressEvent(e);
    }
    host_.keys.dispatch(KeyEvent{name, down ? KeyPhase::Down : KeyPhase::Up});
    wakeSoon();
}

}  // namespace platform
