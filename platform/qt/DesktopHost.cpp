#include "platform/qt/DesktopHost.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "platform/display/Backend.h"
#include "platform/render/Renderer.h"

namespace platform {

class StageWindow : public QWidget {
  public:
    StageWindow(DesktopHost& host) : host_(host) {
        const auto& a = host_.stage.area();
        setFixedSize(static_cast<int>(a.width * host_.options.scale),
                     static_cast<int>(a.height * host_.options.scale));
        setWindowTitle(QStringLiteral("Tavelo"));
        setFocusPolicy(Qt::StrongFocus);
        clock_.start();
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { step(); });
        timer_.start(16);
    }

    void step() {
        host_.loop.advanceTo(static_cast<double>(clock_.elapsed()));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const double dpr = devicePixelRatioF();
        const double s = host_.options.scale * dpr;
        QSize size(static_cast<int>(width() * dpr), static_cast<int>(height() * dpr));
        if (frame_.size() != size) frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        render::renderInto(frame_, host_.stage, s);
        frame_.setDevicePixelRatio(dpr);
        QPainter p(this);
        p.drawImage(0, 0, frame_);
    }
    void mousePressEvent(QMouseEvent* e) override { touch(TouchPhase::Began, e); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (e->buttons() & Qt::LeftButton) touch(TouchPhase::Moved, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override { touch(TouchPhase::Ended, e); }
    void keyPressEvent(QKeyEvent* e) override { key(e, KeyPhase::Down); }
    void keyReleaseEvent(QKeyEvent* e) override { key(e, KeyPhase::Up); }

  private:
    void touch(TouchPhase phase, QMouseEvent* e) {
        const double s = host_.options.scale;
        host_.stage.touch(phase, e->position().x() / s, e->position().y() / s, 0, host_.loop.now());
    }
    void key(QKeyEvent* e, KeyPhase phase) {
        if (e->isAutoRepeat()) return;
        std::string name;
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Backspace) {
            name = "back";
        } else if (!e->text().isEmpty() && e->text().at(0).isLetterOrNumber()) {
            name = e->text().toLower().toStdString();
        } else {
            return QWidget::keyPressEvent(e);
        }
        host_.keys.dispatch(KeyEvent{name, phase});
    }

    DesktopHost& host_;
    QTimer timer_;
    QElapsedTimer clock_;
    QImage frame_;
};

DesktopHost::DesktopHost(DesktopOptions opts)
    : options(opts),
      loop(0),
      stage(ContentArea::forScreen(opts.pixelWidth, opts.pixelHeight)),
      transitions(loop),
      scenes(stage, transitions, loop),
      platform_{loop, keys, stage, transitions, scenes} {
    loop.setWallClockBase(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    loop.seed(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    backend::setDisplayScale(options.scale * qApp->devicePixelRatio());
    window_ = std::make_unique<StageWindow>(*this);
}

DesktopHost::~DesktopHost() = default;

QWidget* DesktopHost::window() const {
    return window_.get();
}

int DesktopHost::run() {
    window_->show();
    return QApplication::exec();
}

void DesktopHost::quit() {
    QApplication::quit();
}

}  // namespace platform
