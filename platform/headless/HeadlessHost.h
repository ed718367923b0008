#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "platform/display/Text.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessNatives.h"
#include "platform/headless/ScriptedHttp.h"
#include "platform/headless/ScriptedReachability.h"

namespace platform {

namespace render {
class FrameRenderer;
}

struct HeadlessOptions {
    int pixelWidth = 1080;
    int pixelHeight = 1920;
    double renderScale = 2;  // screenshot pixels per content unit
    // The wall clock at the start: Sunday 2026-12-27 10:00 in Paris.
    double wallClockEpoch = 1798362000;
    // The device the app believes it runs on.
    std::string platformName = "Android";  // or "iOS"
    int apiLevel = 30;
    bool simulator = false;
    std::string model = "Headless";
    // The app's resources (read-only).
    std::string resourceDir = TAVELO_RESOURCE_DIR;
    // For integration tests: a real HTTP client (the Qt one) instead of the scripted transport.
    std::function<std::unique_ptr<Http>(RunLoop&, const Files&)> realHttp;
    // Likewise a real reachability probe (the Qt one) instead of the scripted one.
    std::function<std::unique_ptr<Reachability>(RunLoop&)> realReachability;
};

// The test host: a virtual clock, real rendering, and a finger driven by the test.
// Each host has its own fresh documents, temporary and caches folders, removed with the host.
class HeadlessHost {
  public:
    explicit HeadlessHost(HeadlessOptions options = {});
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Platform& platform() { return platform_; }

    // Runs every frame, timer, reply and event due in the next `ms` of virtual time.
    void advance(double ms);
    double now() const { return loop.now(); }

    // The finger. A tap goes down and up at one point a frame apart; a drag moves in steps.
    void tap(double x, double y);
    void drag(double x0, double y0, double x1, double y1, double ms = 300, int steps = 10);
    void touchDown(double x, double y);
    void touchMove(double x, double y);
    void touchUp(double x, double y);
    // The back key and letters; returns whether the app handled it.
    bool pressKey(const std::string& name);

    // Texts of the display tree (only those the user can see, unless all is set), in drawing order.
    std::vector<Text*> texts(bool all = false) const;
    std::vector<std::string> visibleTexts() const;
    // The first visible text whose content contains the given piece, or null.
    Text* findText(std::string_view piece) const;
    // Whether the object is in the stage, shown, and at least partly inside the content area and
    // every clipping container above it.
    bool isOnScreen(const DisplayObject& object) const;
    // Taps the centre of the visible text that contains `piece`; false when there is none.
    bool tapText(std::string_view piece);

    // The frame as the user sees it, native views drawn as placeholders. It is drawn by the
    // renderer the desktop host uses, which paints only what changed since the last screenshot.
    bool screenshot(const std::string& path) const;

    // The scripted transport (throws std::logic_error when a real client was injected).
    ScriptedHttp& net();
    Http& http() { return *http_; }
    // The scripted reachability probe (throws std::logic_error when a real one was injected).
    ScriptedReachability& reach();

    // The user's side of native views and alerts; each runs the frame that follows.
    void typeText(TextField& field, const std::string& text);
    void submit(TextField& field);
    void endEditing(TextField& field);
    // Presses the button of the shown alert with that label; false when there is none.
    bool pressAlert(std::string_view label);
    bool dismissAlert();
    std::optional<AlertInfo> currentAlert() const { return native.currentAlert(); }

    HeadlessOptions options;
    RunLoop loop;
    Keys keys;
    Stage stage;
    Transitions transitions;
    SceneManager scenes;
    const std::string dataRoot;  // holds documents/, tmp/ and caches/
    Files files;
    NativeViews native;
    HeadlessNatives natives;  // the test's side of the native views
    HeadlessDevice device;

  private:
    std::unique_ptr<Http> http_;
    std::unique_ptr<render::FrameRenderer> renderer_;
    std::unique_ptr<Reachability> reachability_;
    Platform platform_;
    double lastX_ = 0, lastY_ = 0;
};

}  // namespace platform
