#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/Platform.h"

class QObject;
class QWidget;

namespace platform {

struct DesktopOptions {
    int pixelWidth = 1080;  // the phone's screen, from which the content area is derived
    int pixelHeight = 1920;
    int scale = 2;  // window pixels per content unit
    std::string platformName = "Android";
    bool simulator = false;
    int apiLevel = 30;
    std::string model = "Desktop";
    // Documents, caches and the temporary directory go here; "" is $XDG_DATA_HOME/tavelo (or
    // ~/.local/share/tavelo).
    std::string dataDir;
    std::string resourceDir = TAVELO_RESOURCE_DIR;
    // The position the location source reports (latitude, longitude), if any.
    std::optional<std::pair<double, double>> location;
    // Prints a line on standard output when the window's first frame is drawn (the platform clock),
    // when a scene is first in a frame, and once the first frame of each scene with its change
    // completed is drawn (its name, the platform clock, the CPU time spent drawing so far), for
    // tools that time the app from outside.
    bool reportScenes = false;
};

class StageWindow;
class DesktopDevice;
class QtHttp;
class QtReachability;
class QtNatives;

// The data folder of the desktop host for a given --data-dir ("" for the user's default).
std::string desktopDataDir(const std::string& requested);

// The desktop host: a window showing the content area at an integer scale, the mouse as the
// finger, Escape or Backspace as the back key, and the real clock at 60 frames a second while
// frames are wanted (the window sleeps in between when nothing is due).
class DesktopHost {
  public:
    explicit DesktopHost(DesktopOptions options = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    Platform& platform() { return platform_; }
    // The window that native views (web views, text fields) float in.
    QWidget* window() const;
    // Shows the window and runs Qt's event loop until the app quits.
    int run();
    void quit();

    DesktopOptions options;
    RunLoop loop;
    Keys keys;
    Stage stage;
    Transitions transitions;
    SceneManager scenes;
    const std::string dataDir;
    Files files;
    NativeViews native;

    DesktopDevice& device() { return *device_; }
    // Moves the native widgets to their views; once per frame.
    void syncNatives();

  private:
    std::unique_ptr<StageWindow> window_;
    // Started as the window starts its clock, which the loop runs on.
    const std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<QtHttp> http_;
    std::unique_ptr<QtReachability> reachability_;
    std::unique_ptr<QtNatives> qtNatives_;
    std::unique_ptr<QObject> inputCatchUp_;
    Platform platform_;
};

}  // namespace platform
