#pragma once

#include <memory>
#include <string>

#include "platform/Platform.h"

class QWidget;

namespace platform {

struct DesktopOptions {
    int pixelWidth = 1080;  // the phone's screen, from which the content area is derived
    int pixelHeight = 1920;
    int scale = 2;  // window pixels per content unit
    std::string platformName = "Android";
    bool simulator = false;
};

class StageWindow;

// The desktop host: a window showing the content area at an integer scale, the mouse as the
// finger, Escape or Backspace as the back key, and the real clock at 60 frames a second.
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

  private:
    Platform platform_;
    std::unique_ptr<StageWindow> window_;
};

}  // namespace platform
