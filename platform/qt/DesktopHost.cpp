#include "platform/qt/DesktopHost.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "platform/display/Backend.h"
#include "platform/qt/DesktopDevice.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtNatives.h"
#include "platform/qt/QtReachability.h"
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
        host_.syncNatives();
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

std::string desktopDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tavelo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tavelo";
}

namespace {

Roots makeRoots(const std::string& data, const std::string& resources) {
    for (const char* sub : {"documents", "caches", "tmp", "web"}) {
        std::error_code ec;
        std::filesystem::create_directories(data + "/" + sub, ec);
    }
    return Roots{resources, data + "/documents", data + "/tmp", data + "/caches"};
}

}  // namespace

DesktopHost::DesktopHost(DesktopOptions opts)
    : options(opts),
      loop(0),
      stage(ContentArea::forScreen(opts.pixelWidth, opts.pixelHeight)),
      transitions(loop),
      scenes(stage, transitions, loop),
      dataDir(desktopDataDir(opts.dataDir)),
      files(makeRoots(dataDir, opts.resourceDir)),
      native(loop, stage, keys, files),
      window_(std::make_unique<StageWindow>(*this)),
      device_(std::make_unique<DesktopDevice>(
          loop,
          makeSystemInfo(opts.platformName, opts.pixelWidth, opts.pixelHeight, stage.area().width,
                         opts.apiLevel, opts.simulator, opts.model),
          window_.get())),
      http_(std::make_unique<QtHttp>(loop, &files)),
      reachability_(std::make_unique<QtReachability>(loop)),
      qtNatives_(std::make_unique<QtNatives>(native, window_.get(), opts.scale, dataDir + "/web")),
      platform_{loop, keys, stage, transitions, scenes, *http_, files, native, *device_, *reachability_} {
    loop.setWallClockBase(static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
    loop.seed(static_cast<uint32_t>(QDateTime::currentMSecsSinceEpoch()));
    backend::setDisplayScale(options.scale * qApp->devicePixelRatio());
    device_->setConfiguredPosition(opts.location);
    device_->setQuitHandler([this] { quit(); });
}

void DesktopHost::syncNatives() {
    qtNatives_->sync();
}

DesktopHost::~DesktopHost() {
    // The widgets go before the window they float in.
    qtNatives_.reset();
}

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
