/*
 * Builds the desktop program's parts and wires them together. The constructor creates the loop,
 * stage and files first, then the window and the Qt services that use them, and gathers references
 * to the shared parts in platform_. Its body then sets the clock, the input filter, the seed and
 * the quit handler, after which run() shows the window and stays in Qt's event loop until quit().
 * A QApplication must exist before a host is constructed.
 */
#include "platform/qt/DesktopHost.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

#include "platform/display/Backend.h"
#include "platform/qt/DesktopDevice.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtNatives.h"
#include "platform/qt/QtReachability.h"
#include "platform/qt/StageWindow.h"

namespace platform {

std::string desktopDataDir(const std::string& requested) {
    if (!requested.empty()) return requested;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A variable that is set but empty counts as unset; with neither one the folder is
    // "./.local/share/tavelo".
    if (xdg && *xdg) return std::string(xdg) + "/tavelo";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tavelo";
}

namespace {

// Before the window takes a mouse or key event, the loop runs what is due by then: the loop sleeps
// while nothing is due, and a touch handler reading its time would otherwise start its slides and
// fades at the time the loop last woke.
class InputCatchUp : public QObject {
  public:
    explicit InputCatchUp(RunLoop& loop) : loop_(loop) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                loop_.catchUp();
                break;
            default:
                break;
        }
        // The base filter returns false, so the event still reaches the window after the catch-up.
        return QObject::eventFilter(watched, e);
    }

  private:
    RunLoop& loop_;
};

Roots makeRoots(const std::string& data, const std::string& resources) {
    for (const char* sub : {"documents", "caches", "tmp", "web"}) {
        // The error code overload does not throw on a file system error; a folder that already
        // exists is no error, and a failed one does not stop the start.
        std::error_code ec;
        std::filesystem::create_directories(data + "/" + sub, ec);
    }
    return Roots{resources, data + "/documents", data + "/tmp", data + "/caches"};
}

}  // namespace

// Members are built in the order the class declares them, not the order here. StageWindow gets
// *this while device_, http_ and platform_ are not yet built, so its constructor must not use
// them.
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
    // started_ is captured by value; the steady clock keeps loop time from jumping when the system
    // time is changed.
    loop.setClock([started = started_] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    });
    inputCatchUp_ = std::make_unique<InputCatchUp>(loop);
    window_->installEventFilter(inputCatchUp_.get());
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
    // inputCatchUp_ is declared after window_ and so destroyed before it; it is detached first.
    window_->removeEventFilter(inputCatchUp_.get());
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
