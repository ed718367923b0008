#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Keys.h"
#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/native/NativeView.h"

namespace platform {

using AlertId = uint64_t;

// How an alert was closed: the 1-based index of the pressed button, or a dismissal (the back key,
// cancelAlert) with index 0.
struct AlertResult {
    int index = 0;
    bool dismissed = false;
};

struct AlertInfo {
    AlertId id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// What a host does with the native views: the desktop host makes real Qt widgets, the headless
// host records. Every call comes on the run loop's thread.
class NativeBackend {
  public:
    virtual ~NativeBackend() = default;
    virtual void viewCreated(NativeView&) {}
    virtual void viewRemoved(NativeView&) {}
    virtual void focusChanged(TextField*) {}
    virtual void webLoad(WebView&, const std::string& /*url*/) {}
    virtual void webStop(WebView&) {}
    virtual void webReload(WebView&) {}
    virtual void webBack(WebView&) {}
};

// The native views service. Views float above the display tree; alerts and the activity indicator
// are drawn by the platform itself, as display objects on a layer above everything else in the
// stage, the same in both hosts. Alerts queue: one is shown at a time, the next when it closes.
// Native views are kept out of sight while an alert is shown, so the alert is never under them.
class NativeViews {
  public:
    NativeViews(RunLoop& loop, Stage& stage, Keys& keys, const Files& files);
    ~NativeViews();
    NativeViews(const NativeViews&) = delete;
    NativeViews& operator=(const NativeViews&) = delete;

    void setBackend(NativeBackend* backend) { backend_ = backend; }

    // Factories: the view's centre (with the default anchors) at x, y, in content units.
    std::shared_ptr<TextField> newTextField(double x, double y, double width, double height);
    std::shared_ptr<WebView> newWebView(double x, double y, double width, double height);
    std::shared_ptr<MapView> newMapView(double x, double y, double width, double height);

    // The keyboard focus: a field gains it with a Began event and loses it with an Ended event;
    // null drops it (the keyboard closes).
    void setKeyboardFocus(TextField* field);
    TextField* keyboardFocus() const;

    // The one activity indicator; both directions are idempotent.
    void setActivityIndicator(bool on);
    bool activityIndicator() const { return indicatorOn_; }

    AlertId showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                      std::function<void(const AlertResult&)> callback = {});
    // Closes the alert (shown or queued); its callback gets a dismissal.
    void cancelAlert(AlertId id);
    std::optional<AlertInfo> currentAlert() const;
    // Alerts waiting behind the one shown.
    std::size_t queuedAlerts() const { return queue_.size(); }

    // The user's side of the alert (the desktop's mouse, a test): press a button by its 1-based
    // index or by its label, or dismiss it. False when no alert (or no such button) is shown.
    bool pressAlertButton(int index);
    bool pressAlertButton(std::string_view label);
    bool dismissAlert();

    // Input from the host (the desktop's widgets, a test playing the user or the page). Events reach
    // the view's listener through the run loop, and only while the view is alive.
    void userFocus(TextField* field);
    void userEdited(TextField& field, std::string text);
    void userSubmitted(TextField& field);
    void webEvent(WebView& view, WebEvent event);

    // The live views, in creation order, optionally of one kind.
    std::vector<std::shared_ptr<NativeView>> views() const;
    std::vector<std::shared_ptr<TextField>> textFields() const;
    std::vector<std::shared_ptr<WebView>> webViews() const;
    std::vector<std::shared_ptr<MapView>> mapViews() const;
    // Whether native views are kept out of sight (an alert is shown).
    bool viewsSuspended() const { return current_.has_value(); }

    const Files& files() const { return files_; }
    RunLoop& loop() const { return loop_; }

  private:
    friend class NativeView;
    friend class TextField;
    friend class WebView;
    friend class MapView;

    struct Alert {
        AlertInfo info;
        std::function<void(const AlertResult&)> callback;
    };

    template <class T>
    std::shared_ptr<T> make(double x, double y, double width, double height);
    void removeView(NativeView& view);
    void load(WebView& view, const std::string& url);
    void emit(TextField& field, TextFieldPhase phase, std::string oldText = {});
    Group& layer();
    void showNextAlert();
    void closeAlert(AlertResult result);
    void buildAlert();
    void buildIndicator();
    bool layerCovered() const;

    RunLoop& loop_;
    Stage& stage_;
    Keys& keys_;
    const Files& files_;
    NativeBackend* backend_ = nullptr;
    std::vector<std::shared_ptr<NativeView>> views_;
    uint64_t nextView_ = 1;
    std::weak_ptr<TextField> focus_;

    std::shared_ptr<Group> layer_;
    std::shared_ptr<Group> alertGroup_;
    std::shared_ptr<Group> indicator_;
    bool indicatorOn_ = false;
    std::optional<Alert> current_;
    std::deque<Alert> queue_;
    AlertId nextAlert_ = 1;
    ListenerId keyListener_ = 0;
    LifeToken life_;
};

}  // namespace platform
