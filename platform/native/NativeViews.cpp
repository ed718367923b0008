/*
 * Keeps the system's own views, the platform's alerts and the activity indicator in one object
 * driven by the run loop. Input from the user or a page changes the stored state at once, while
 * listeners hear of it in a posted task that first checks that the view is still alive. Alerts and
 * indicator share one group, which a frame hook brings back to the front when something covers it.
 * Alerts move from a queue into a single current slot; closing one empties the slot, runs its
 * callback and then pulls in the next. Backend calls are skipped while no backend is set.
 */
#include "platform/native/NativeViews.h"

#include <algorithm>

#include "platform/native/AlertLayer.h"

namespace platform {

NativeViews::NativeViews(RunLoop& loop, Stage& stage, Keys& keys, const Files& files)
    : loop_(loop), stage_(stage), keys_(keys), files_(files) {
    // The back key closes the alert that is shown, as a system dialog does.
    keyListener_ = keys_.add([this](const KeyEvent& e) {
        // While an alert is up, every phase of the back key is reported as handled, but only Down
        // closes the alert.
        if (!current_ || e.keyName != "back") return false;
        if (e.phase == KeyPhase::Down) dismissAlert();
        return true;
    });
    // The platform's layer stays above every layer the app adds; the indicator turns. Frames run
    // for it only while one of the two has something to do.
    loop_.addFrameHook(
        [this](double now) {
            if (layerCovered()) layer_->toFront();
            if (indicator_ && indicatorOn_) alerts::turnIndicator(*indicator_, now);
        },
        [this] { return layerCovered() || (indicator_ && indicatorOn_); }, life_.watch());
}

// The last child of the stage is drawn on top, so the layer is covered when it is in the stage and
// another object comes last. A layer not yet built, or taken out of the stage, does not count and
// asks for no frames.
bool NativeViews::layerCovered() const {
    return layer_ && layer_->parent() && stage_.numChildren() > 0 && stage_.children().back() != layer_;
}

// Ending life_ silences the frame hook and the posted tasks that watch it, since they capture
// this. Each view's life is ended too, because the app may still hold references and must then see
// isRemoved() return true. The stage can outlive this object, so the layer is taken out of it by
// hand.
NativeViews::~NativeViews() {
    keys_.remove(keyListener_);
    life_.end();
    for (auto& v : views_) v->life_.end();
    views_.clear();
    if (layer_ && layer_->parent()) layer_->removeSelf();
}

template <class T>
std::shared_ptr<T> NativeViews::make(double x, double y, double width, double height) {
    // Ids start at 1 and are not reused, even after a view is removed.
    auto view = std::make_shared<T>(*this, nextView_++);
    view->x = x;
    view->y = y;
    view->width = width;
    view->height = height;
    // Position, size and the entry in views_ are set before the backend hears of the view, so it
    // can read them in viewCreated.
    views_.push_back(view);
    if (backend_) backend_->viewCreated(*view);
    return view;
}

std::shared_ptr<TextField> NativeViews::newTextField(double x, double y, double width, double height) {
    return make<TextField>(x, y, width, height);
}

std::shared_ptr<WebView> NativeViews::newWebView(double x, double y, double width, double height) {
    return make<WebView>(x, y, width, height);
}

std::shared_ptr<MapView> NativeViews::newMapView(double x, double y, double width, double height) {
    return make<MapView>(x, y, width, height);
}

// Focus is dropped first, while the view is still listed, so the backend gets focusChanged before
// viewRemoved. A view that is not in the list only skips the erase.
void NativeViews::removeView(NativeView& view) {
    if (keyboardFocus() == &view) setKeyboardFocus(nullptr);
    if (backend_) backend_->viewRemoved(view);
    // Keep the object alive until this call returns: the caller may hold the last reference.
    std::shared_ptr<NativeView> keep;
    auto it = std::find_if(views_.begin(), views_.end(), [&](auto& v) { return v.get() == &view; });
    if (it != views_.end()) {
        keep = *it;
        views_.erase(it);
    }
}

// The returned copy holds its own references, so a caller can remove views while walking it.
std::vector<std::shared_ptr<NativeView>> NativeViews::views() const {
    return views_;
}

std::vector<std::shared_ptr<TextField>> NativeViews::textFields() const {
    std::vector<std::shared_ptr<TextField>> out;
    for (auto& v : views_)
        if (v->kind() == NativeView::Kind::TextField) out.push_back(std::static_pointer_cast<TextField>(v));
    return out;
}

std::vector<std::shared_ptr<WebView>> NativeViews::webViews() const {
    std::vector<std::shared_ptr<WebView>> out;
    for (auto& v : views_)
        if (v->kind() == NativeView::Kind::WebView) out.push_back(std::static_pointer_cast<WebView>(v));
    return out;
}

std::vector<std::shared_ptr<MapView>> NativeViews::mapViews() const {
    std::vector<std::shared_ptr<MapView>> out;
    for (auto& v : views_)
        if (v->kind() == NativeView::Kind::MapView) out.push_back(std::static_pointer_cast<MapView>(v));
    return out;
}

// ---- Text fields ------------------------------------------------------------------------------

TextField* NativeViews::keyboardFocus() const {
    // focus_ is weak and does not keep a field alive. A removed field that someone still holds
    // counts as no focus.
    auto f = focus_.lock();
    return f && !f->isRemoved() ? f.get() : nullptr;
}

void NativeViews::emit(TextField& field, TextFieldPhase phase, std::string oldText) {
    // The text is copied now, so the event shows the field as it was at this moment even if more
    // edits come before the listener runs.
    TextFieldEvent event{phase, field.text(), std::move(oldText), &field};
    // A weak reference keeps a waiting event from prolonging the field's life.
    std::weak_ptr<NativeView> weak = field.shared_from_this();
    loop_.post(
        [weak, event]() mutable {
            auto view = weak.lock();
            if (!view || view->isRemoved()) return;
            auto& f = static_cast<TextField&>(*view);
            event.target = &f;
            if (f.listener_) {
                auto listener = f.listener_;  // the listener may replace itself
                listener(event);
            }
        },
        0, field.watch());
}

void NativeViews::setKeyboardFocus(TextField* field) {
    if (field && field->isRemoved()) field = nullptr;
    TextField* before = keyboardFocus();
    // Setting the same field again sends no events and does not reach the backend.
    if (before == field) return;
    // Ended for the old field is posted before Began for the new one, and focus_ is already
    // changed when either listener runs.
    if (before) emit(*before, TextFieldPhase::Ended);
    if (field) {
        focus_ = std::static_pointer_cast<TextField>(field->shared_from_this());
        emit(*field, TextFieldPhase::Began);
    } else {
        focus_.reset();
    }
    if (backend_) backend_->focusChanged(field);
}

void NativeViews::userFocus(TextField* field) {
    setKeyboardFocus(field);
}

void NativeViews::userEdited(TextField& field, std::string text) {
    // Unchanged text ends here, so a widget that echoes back the text it was given causes no
    // Editing event.
    if (field.isRemoved() || text == field.text()) return;
    // Typing into a field without focus moves the focus first, so its Began, still carrying the
    // old text, is posted before the Editing event.
    if (keyboardFocus() != &field) setKeyboardFocus(&field);
    std::string old = field.text();
    field.text_ = std::move(text);
    emit(field, TextFieldPhase::Editing, std::move(old));
}

void NativeViews::userSubmitted(TextField& field) {
    if (field.isRemoved()) return;
    emit(field, TextFieldPhase::Submitted);
}

// ---- Web views ------------------------------------------------------------------------------

void NativeViews::load(WebView& view, const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    const bool file = url.rfind("file://", 0) == 0;
    if (!web && !(file && view.allowsFile(url.substr(7)))) {
        // A refused address goes through webEvent like a real failure, so the listener hears of it
        // later and never inside the call that asked for the load.
        webEvent(view,
                 WebEvent{url, "", -1002, file ? "The requested file cannot be opened." : "unsupported URL"});
        return;
    }
    if (backend_) backend_->webLoad(view, url);
}

void NativeViews::webEvent(WebView& view, WebEvent event) {
    if (view.isRemoved()) return;
    // currentUrl() changes right away, before the listener runs. Errors leave it alone, so it
    // still names the last address reported without one.
    if (!event.isError() && !event.url.empty()) view.current_ = event.url;
    std::weak_ptr<NativeView> weak = view.shared_from_this();
    loop_.post(
        [weak, event = std::move(event)] {
            auto v = weak.lock();
            if (!v || v->isRemoved()) return;
            auto& w = static_cast<WebView&>(*v);
            if (w.listener_) {
                // The copy keeps the function alive if the listener calls setListener while it
                // runs.
                auto listener = w.listener_;
                listener(event);
            }
        },
        0, view.watch());
}

// ---- Activity indicator and alerts -------------------------------------------------------------

Group& NativeViews::layer() {
    // The group is built on first use and put back if it has lost its parent, so callers can
    // insert into the result without checking.
    if (!layer_) {
        layer_ = std::make_shared<Group>();
        layer_->name = "platform.top";
    }
    if (!layer_->parent()) stage_.insert(layer_);
    layer_->toFront();
    return *layer_;
}

void NativeViews::buildIndicator() {
    indicator_ = alerts::makeIndicator(stage_.area().width, stage_.area().height);
    layer().insert(indicator_);
    // The indicator was just inserted above an alert that may be showing; the alert has to stay on
    // top of it.
    if (alertGroup_) alertGroup_->toFront();
}

void NativeViews::setActivityIndicator(bool on) {
    if (on == indicatorOn_) return;
    indicatorOn_ = on;
    // The loop may be idle, and the hook asks for frames only while there is something to turn.
    if (on) loop_.wake();
    if (on) {
        buildIndicator();
        // Turned once here so that it has the right angle before the first frame hook runs.
        alerts::turnIndicator(*indicator_, loop_.now());
    } else if (indicator_) {
        indicator_->removeSelf();
        indicator_.reset();
    }
}

AlertId NativeViews::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                               std::function<void(const AlertResult&)> callback) {
    Alert a{{nextAlert_++, std::move(title), std::move(message), std::move(buttons)}, std::move(callback)};
    const AlertId id = a.info.id;
    queue_.push_back(std::move(a));
    // With no alert up, the new one is shown before this call returns; otherwise it waits its
    // turn.
    if (!current_) showNextAlert();
    return id;
}

void NativeViews::showNextAlert() {
    if (current_ || queue_.empty()) return;
    current_ = std::move(queue_.front());
    queue_.pop_front();
    buildAlert();
}

void NativeViews::buildAlert() {
    const AlertInfo info = current_->info;
    const AlertId id = info.id;
    // A press closes the alert on the next turn of the loop, outside the touch dispatch that is
    // still walking the alert's objects.
    alertGroup_ = alerts::makeAlert(info, stage_.area().width, stage_.area().height, [this, id](int index) {
        loop_.post(
            [this, id, index] {
                if (current_ && current_->info.id == id) pressAlertButton(index);
            },
            0, life_.watch());
    });
    layer().insert(alertGroup_);
}

void NativeViews::closeAlert(AlertResult result) {
    if (!current_) return;
    // The alert is moved out and its group removed before the callback, which may itself call
    // showAlert. That new alert joins the back of the queue and the front one is shown; the
    // showNextAlert below then finds the slot taken and returns.
    Alert a = std::move(*current_);
    current_.reset();
    if (alertGroup_) {
        alertGroup_->removeSelf();
        alertGroup_.reset();
    }
    if (a.callback) a.callback(result);
    showNextAlert();
}

void NativeViews::cancelAlert(AlertId id) {
    if (current_ && current_->info.id == id) {
        closeAlert({0, true});
        return;
    }
    auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Alert& a) { return a.info.id == id; });
    if (it == queue_.end()) return;
    Alert a = std::move(*it);
    // Erased before the callback runs, because the callback may change the queue. The alert on
    // screen is not touched, and an unknown id is ignored.
    queue_.erase(it);
    if (a.callback) a.callback({0, true});
}

std::optional<AlertInfo> NativeViews::currentAlert() const {
    if (!current_) return std::nullopt;
    return current_->info;
}

bool NativeViews::pressAlertButton(int index) {
    // Indexes are 1-based: with two buttons, 1 and 2 are accepted, while 0 and 3 return false and
    // leave the alert open.
    if (!current_ || index < 1 || index > static_cast<int>(current_->info.buttons.size())) return false;
    closeAlert({index, false});
    return true;
}

bool NativeViews::pressAlertButton(std::string_view label) {
    if (!current_) return false;
    const auto& b = current_->info.buttons;
    auto it = std::find(b.begin(), b.end(), label);
    if (it == b.end()) return false;
    // The offset found is 0-based, so "OK" in {"Cancel", "OK"} gives 1 and becomes index 2. With
    // equal labels the first one is pressed.
    return pressAlertButton(static_cast<int>(it - b.begin()) + 1);
}

bool NativeViews::dismissAlert() {
    if (!current_) return false;
    closeAlert({0, true});
    return true;
}

}  // namespace platform
